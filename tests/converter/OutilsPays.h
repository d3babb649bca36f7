// The shipped lexicons of each country, in their traditional spelling and in the 1990 one, for
// the tables of sums and ranks: a conversion's words, or its refusal, and the reads it made.
#pragma once

#include "OutilsLexique.h"
#include "OutilsTest.h"
#include "converter/ClsVerbanum.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace OutilsTest {

enum class Pays { France, Belgique, Suisse, Livre };

inline std::filesystem::path LexiquePays(Pays pays) {
    const std::filesystem::path dossier(VBNUM_LEXIQUES);
    switch (pays) {
    case Pays::France:
        return dossier / "France.ini";
    case Pays::Belgique:
        return dossier / "Belgique.ini";
    case Pays::Suisse:
        return dossier / "Suisse.ini";
    case Pays::Livre:
        break;
    }
    return VBNUM_LEXIQUE_LIVRE;
}

// A row of a table: the text typed, its words in the traditional spelling, and in the 1990 one.
struct CasPays {
    const char* nom;
    Pays pays;
    std::u16string_view nb;
    std::u16string_view traditionnelle;
    std::u16string_view rectifiee; // empty: the same as the traditional spelling
};

// The countries as the tables name them.
constexpr Pays B = Pays::Belgique;
constexpr Pays F = Pays::France;
constexpr Pays S = Pays::Suisse;
constexpr Pays L = Pays::Livre;

class LexiquesPays : public testing::Test {
protected:
    void SetUp() override {
        // Each read of the file: "20" for Chiffres, "D1" for Decimale, "G" for [Grammaire]
        // alone, "M:Unites" for Monnaie, "R1" for Rang.
        observateur_ = [this](std::u16string_view section, std::u16string_view cle) {
            const std::string nom = ModuleTexte::VersUtf8(cle);
            lectures_ += lectures_.empty() ? "" : " ";
            lectures_ += section == u"Grammaire"  ? "G"
                         : section == u"Decimale" ? "D" + nom
                         : section == u"Monnaie"  ? "M:" + nom
                         : section == u"Rang"     ? "R" + nom
                                                  : nom;
        };
    }
    void TearDown() override { ModuleVbn::CheminIni.clear(); }

    // The country's shipped lexicon, or a copy of it in the 1990 spelling.
    void Choisir(Pays pays, bool rectifiee) {
        ModuleVbn::CheminIni = LexiquePays(pays);
        if (rectifiee) {
            std::string octets = LireOctets(ModuleVbn::CheminIni);
            octets = pays == Pays::Livre ? "[Grammaire]\r\nOrthographe=rectifi\xE9"
                                           "e\r\n" +
                                               octets
                                         : RemplacerLigne(octets, "Orthographe=traditionnelle",
                                                          "Orthographe=rectifi\xE9"
                                                          "e");
            EcrireOctets(dossier_ / "Vbnum.ini", octets);
            ModuleVbn::CheminIni = dossier_ / "Vbnum.ini";
        }
    }

    // A lexicon of these bytes.
    void Ecrire(std::string_view octets) {
        EcrireOctets(dossier_ / "Vbnum.ini", octets);
        ModuleVbn::CheminIni = dossier_ / "Vbnum.ini";
    }

    // The words, or the refusal's message after "refus : ", the lexicon's path written LEXIQUE.
    std::u16string Convertir(std::u16string_view nb, Forme forme,
                             ModuleOrthographe::Genre genre = ModuleOrthographe::Genre::Masculin) {
        lectures_.clear();
        try {
            return ClsVerbanum(observateur_).Conversion(std::u16string(nb), forme, genre);
        } catch (const ErreurConversion& erreur) {
            std::u16string message = erreur.Message();
            const std::u16string chemin = ModuleVbn::TexteChemin(ModuleVbn::CheminIni);
            if (const auto i = message.find(chemin); i != std::u16string::npos) {
                message.replace(i, chemin.size(), u"LEXIQUE");
            }
            return u"refus : " + message;
        }
    }

    // A row's words with the country's lexicon as shipped, then in the 1990 spelling.
    void EcritSelonLaLigne(const CasPays& cas, Forme forme,
                           ModuleOrthographe::Genre genre = ModuleOrthographe::Genre::Masculin) {
        Choisir(cas.pays, false);
        EXPECT_EQ(Convertir(cas.nb, forme, genre), cas.traditionnelle);
        Choisir(cas.pays, true);
        EXPECT_EQ(Convertir(cas.nb, forme, genre),
                  cas.rectifiee.empty() ? cas.traditionnelle : cas.rectifiee);
    }

    DossierTemporaire dossier_;
    std::string lectures_;
    // What each conversion tells of its lookups: by default, each one written into lectures_.
    ModuleVbn::Observateur observateur_;
};

inline void PrintTo(const CasPays& cas, std::ostream* flux) {
    *flux << cas.nom << " " << ModuleTexte::VersUtf8(cas.nb);
}

inline std::string NomDuCasPays(const testing::TestParamInfo<CasPays>& cas) {
    return cas.param.nom;
}

} // namespace OutilsTest
