// Reading back: every text the program writes reads back to its digits, with no remark; a text
// written otherwise is faulty, with the word at fault and the right writing; a text that says no
// single number is refused, naming its word. The faulty and refused rows are the tables of
// lecture/, with their authorities; the others' come from the authorities named beside them:
//   [AF]   Académie française, Dictionnaire, 9e édition: "vingt", "cent", "mille", "million",
//          "un", "centime", "quatre-vingtième", "centième", "unième", "dix-sept", "premier",
//          "penny";
//   [BU]   Grevisse, Goosse, Le Bon Usage, the numerals: septante and nonante in Belgium and
//          Switzerland, the noun after million with de;
//   [1990] « Les rectifications de l'orthographe », Journal officiel, 6 décembre 1990: every
//          numeral joined by hyphens;
//   [OQLF] Office québécois de la langue française, Banque de dépannage linguistique, « Écriture
//          des sommes d'argent »: douze dollars cinquante, neither et nor cents after dollars.
#include "OutilsPays.h"
#include "OutilsTablesLecture.h"
#include "converter/ModuleLecture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ModuleLecture::Issue;
using ModuleOrthographe::Genre;
using OutilsTest::LexiquesPays;
using OutilsTest::Pays;

enum class Ecriture { Origine, Traditionnelle, Rectifiee };

struct CasLexique {
    const char* nom;
    Pays pays;
    Ecriture ecriture;
};

std::u16string Attendus(const std::u16string& nb, Forme forme);

class Relecture : public LexiquesPays {
protected:
    // The words the program writes for `nb` read back to its digits, with no remark.
    void LitSonEcriture(const std::u16string& nb, Forme forme, Genre genre = Genre::Masculin) {
        const std::u16string texte = Convertir(nb, forme, genre);
        ASSERT_FALSE(texte.starts_with(u"refus")) << ModuleTexte::VersUtf8(nb);
        const ModuleLecture::Resultat lu = ModuleLecture::Lire(texte, forme);
        EXPECT_EQ(lu.issue, Issue::Juste)
            << ModuleTexte::VersUtf8(texte) << " : " << ModuleTexte::VersUtf8(lu.message);
        EXPECT_EQ(lu.chiffres, Attendus(nb, forme)) << ModuleTexte::VersUtf8(texte);
        EXPECT_EQ(lu.forme, forme);
    }
};

class Lecture : public Relecture, public testing::WithParamInterface<CasLexique> {
protected:
    void SetUp() override {
        LexiquesPays::SetUp();
        const CasLexique& cas = GetParam();
        if (cas.pays == Pays::Livre && cas.ecriture == Ecriture::Traditionnelle) {
            Ecrire("[Grammaire]\r\nOrthographe=traditionnelle\r\n" +
                   OutilsTest::LireOctets(OutilsTest::LexiquePays(Pays::Livre)));
        } else {
            Choisir(cas.pays, cas.ecriture == Ecriture::Rectifiee);
        }
    }
};

// The digits a text written for `nb` says: the whole part without its leading zeros, the
// decimals without their trailing ones (a comma left alone keeps a 0: the unit word is said);
// a sum to its two decimals, none when it has no centimes.
std::u16string Attendus(const std::u16string& nb, Forme forme) {
    const std::size_t virgule = nb.find(u',');
    std::u16string entier = nb.substr(0, virgule);
    entier.erase(0, entier.find_first_not_of(u'0'));
    std::u16string decimales = virgule == std::u16string::npos ? u"" : nb.substr(virgule + 1);
    if (entier.empty()) {
        entier = u"0";
    }
    if (forme == Forme::Montant) {
        decimales.resize(2, u'0');
        return decimales == u"00" ? entier : entier + u',' + decimales;
    }
    decimales.erase(decimales.find_last_not_of(u'0') + 1);
    if (virgule == std::u16string::npos || (entier == u"0" && decimales.empty())) {
        return entier;
    }
    return entier + u',' + (decimales.empty() ? u"0" : decimales);
}

// A spread of whole numbers up to 999 999 999 999: every number to 120, each hundred's edges,
// and random numbers of each length.
std::vector<std::u16string> Entiers() {
    std::vector<std::u16string> nombres;
    for (unsigned n = 0; n <= 120; ++n) {
        nombres.push_back(ModuleTexte::Decimal(n));
    }
    for (const char16_t* nb : {u"180", u"200", u"201", u"280", u"999", u"1000", u"1001", u"2000",
                               u"80000", u"200000", u"1000000", u"2000000", u"80000000",
                               u"200000000", u"1000000000", u"1000000001", u"999999999999"}) {
        nombres.emplace_back(nb);
    }
    std::minstd_rand hasard(32);
    for (int chiffres = 2; chiffres <= 12; ++chiffres) {
        for (int i = 0; i < 12; ++i) {
            std::u16string nb(1, static_cast<char16_t>(u'1' + hasard() % 9));
            while (nb.size() < static_cast<std::size_t>(chiffres)) {
                // Zeros often: they make the forms with mille, cents and vingts alone.
                nb += hasard() % 3 == 0 ? u'0' : static_cast<char16_t>(u'0' + hasard() % 10);
            }
            nombres.push_back(nb);
        }
    }
    return nombres;
}

// Every number, with every number of decimal places, reads back from its words.
TEST_P(Lecture, NombreRelu) {
    std::minstd_rand hasard(7);
    for (const std::u16string& entier : Entiers()) {
        LitSonEcriture(entier, Forme::Nombre);
        const std::size_t places = 1 + hasard() % 12;
        std::u16string decimales;
        for (std::size_t i = 0; i < places; ++i) {
            decimales += static_cast<char16_t>(u'0' + hasard() % 10);
        }
        LitSonEcriture(entier + u',' + decimales, Forme::Nombre);
    }
    for (std::size_t places = 1; places <= 12; ++places) {
        LitSonEcriture(u"0," + std::u16string(places - 1, u'0') + u'1', Forme::Nombre);
        LitSonEcriture(u"21," + std::u16string(places, u'0'), Forme::Nombre);
        LitSonEcriture(u"1000000," + std::u16string(places, u'9'), Forme::Nombre);
    }
}

// Every number of centimes, alone and after euros.
TEST_P(Lecture, MontantRelu) {
    for (const std::u16string& entier : Entiers()) {
        LitSonEcriture(entier, Forme::Montant);
    }
    for (unsigned centimes = 0; centimes < 100; ++centimes) {
        const std::u16string c{static_cast<char16_t>(u'0' + centimes / 10),
                               static_cast<char16_t>(u'0' + centimes % 10)};
        LitSonEcriture(u"0," + c, Forme::Montant);
        LitSonEcriture(u"21," + c, Forme::Montant);
        LitSonEcriture(u"2000000," + c, Forme::Montant);
    }
}

TEST_P(Lecture, RangRelu) {
    for (const std::u16string& entier : Entiers()) {
        if (entier != u"0") {
            LitSonEcriture(entier, Forme::Rang);
        }
    }
}

// A number and a rank in the feminine read back as right: they may count a feminine noun
// (vingt et une pages, la première) [AF "un", "premier"].
TEST_P(Lecture, AuFemininRelu) {
    for (const std::u16string& entier : Entiers()) {
        LitSonEcriture(entier, Forme::Nombre, Genre::Feminin);
        if (entier != u"0") {
            LitSonEcriture(entier, Forme::Rang, Genre::Feminin);
        }
    }
    LitSonEcriture(u"21,5", Forme::Nombre, Genre::Feminin);
}

// A text reads whatever its form: the form recognised from its words.
TEST_P(Lecture, FormeReconnue) {
    for (const auto& [nb, forme] :
         std::vector<std::pair<std::u16string, Forme>>{{u"21,5", Forme::Nombre},
                                                       {u"21,5", Forme::Montant},
                                                       {u"21", Forme::Rang},
                                                       {u"20000", Forme::Rang},
                                                       {u"0,003", Forme::Nombre}}) {
        const std::u16string texte = Convertir(nb, forme);
        const ModuleLecture::Resultat lu = ModuleLecture::Lire(texte);
        EXPECT_EQ(lu.issue, Issue::Juste) << ModuleTexte::VersUtf8(texte);
        EXPECT_EQ(lu.forme, forme) << ModuleTexte::VersUtf8(texte);
        EXPECT_EQ(lu.chiffres, Attendus(nb, forme)) << ModuleTexte::VersUtf8(texte);
    }
}

INSTANTIATE_TEST_SUITE_P(
    LexiquesLivres, Lecture,
    testing::Values(CasLexique{"FranceTraditionnelle", Pays::France, Ecriture::Traditionnelle},
                    CasLexique{"France1990", Pays::France, Ecriture::Rectifiee},
                    CasLexique{"BelgiqueTraditionnelle", Pays::Belgique, Ecriture::Traditionnelle},
                    CasLexique{"Belgique1990", Pays::Belgique, Ecriture::Rectifiee},
                    CasLexique{"SuisseTraditionnelle", Pays::Suisse, Ecriture::Traditionnelle},
                    CasLexique{"Suisse1990", Pays::Suisse, Ecriture::Rectifiee},
                    CasLexique{"LivreOrigine", Pays::Livre, Ecriture::Origine},
                    CasLexique{"LivreTraditionnelle", Pays::Livre, Ecriture::Traditionnelle},
                    CasLexique{"Livre1990", Pays::Livre, Ecriture::Rectifiee}),
    [](const testing::TestParamInfo<CasLexique>& cas) { return std::string(cas.param.nom); });

// ---- The currencies whose grammar their lexicon says, their [Monnaie] in place of France's: a
// feminine unit (une livre, vingt et une livres, cent une, un million de livres) [AF "un",
// "million"] [BU], a currency without a subunit (the franc CFA), and Canada's cents without their
// name after the dollars (douze dollars cinquante, un dollar cinq) [OQLF].

enum class Devise { Sterling, Cfa, Canada };

// France's lexicon with the currency's [Monnaie], as the tables of faulty and refused texts
// read it.
std::string LexiqueDevise(Devise devise, bool rectifiee) {
    const std::string nom = devise == Devise::Sterling ? "Sterling"
                            : devise == Devise::Cfa    ? "Cfa"
                                                       : "Canada";
    return OutilsTest::LexiqueLecture(rectifiee ? nom + "-1990" : nom);
}

struct CasDevise {
    const char* nom;
    Devise devise;
    bool rectifiee;
};

class LectureDevise : public Relecture, public testing::WithParamInterface<CasDevise> {
protected:
    void SetUp() override {
        Relecture::SetUp();
        Ecrire(LexiqueDevise(GetParam().devise, GetParam().rectifiee));
    }
};

// Every sum, and every number of the subunit where there is one, reads back from its words, and
// is known for a sum by its words alone.
TEST_P(LectureDevise, MontantRelu) {
    for (const std::u16string& entier : Entiers()) {
        LitSonEcriture(entier, Forme::Montant);
    }
    if (GetParam().devise == Devise::Cfa) {
        return;
    }
    for (unsigned centimes = 0; centimes < 100; ++centimes) {
        const std::u16string c{static_cast<char16_t>(u'0' + centimes / 10),
                               static_cast<char16_t>(u'0' + centimes % 10)};
        LitSonEcriture(u"0," + c, Forme::Montant);
        LitSonEcriture(u"21," + c, Forme::Montant);
        LitSonEcriture(u"1000000," + c, Forme::Montant);
    }
    for (const std::u16string nb : {u"1", u"21", u"101", u"12,50", u"1,05"}) {
        const ModuleLecture::Resultat lu = ModuleLecture::Lire(Convertir(nb, Forme::Montant));
        EXPECT_EQ(lu.issue, Issue::Juste) << ModuleTexte::VersUtf8(lu.message);
        EXPECT_EQ(lu.forme, Forme::Montant) << ModuleTexte::VersUtf8(nb);
    }
}

INSTANTIATE_TEST_SUITE_P(Monnaies, LectureDevise,
                         testing::Values(CasDevise{"Sterling", Devise::Sterling, false},
                                         CasDevise{"Sterling1990", Devise::Sterling, true},
                                         CasDevise{"FrancCfa", Devise::Cfa, false},
                                         CasDevise{"Canada", Devise::Canada, false},
                                         CasDevise{"Canada1990", Devise::Canada, true}),
                         [](const testing::TestParamInfo<CasDevise>& cas) {
                             return std::string(cas.param.nom);
                         });

// ---- Faulty writings (lecture/Fautes.tsv): the digits, the word at fault (its first character,
// from 1), and the right writing in the lexicon's spelling; the same when the form is recognised
// from the words, as the windows read them.

Forme FormeDe(const std::string& nom) {
    return nom == "montant" ? Forme::Montant : nom == "rang" ? Forme::Rang : Forme::Nombre;
}

class TexteFautif : public LexiquesPays,
                    public testing::WithParamInterface<OutilsTest::LigneFaute> {};

TEST_P(TexteFautif, ChiffresEtRemarque) {
    const OutilsTest::LigneFaute& cas = GetParam();
    ModuleVbn::CheminIni = OutilsTest::CheminLexiqueLecture(cas.lexique, dossier_.Chemin());
    const std::u16string texte = ModuleTexte::DepuisUtf8(cas.texte);
    const std::u16string mot = ModuleTexte::DepuisUtf8(cas.mot);
    const std::u16string juste = ModuleTexte::DepuisUtf8(cas.juste);
    const ModuleLecture::Resultat lu = ModuleLecture::Lire(texte, FormeDe(cas.forme));
    ASSERT_EQ(lu.issue, Issue::Fautive) << ModuleTexte::VersUtf8(lu.message);
    EXPECT_EQ(lu.chiffres, ModuleTexte::DepuisUtf8(cas.chiffres));
    EXPECT_EQ(lu.ecriture, juste);
    ASSERT_TRUE(lu.endroit);
    EXPECT_EQ(texte.substr(lu.endroit->debut, lu.endroit->longueur), mot);
    EXPECT_EQ(lu.endroit->debut + 1, cas.position);
    EXPECT_NE(lu.message.find(u"« " + mot + u" »"), std::u16string::npos);
    EXPECT_NE(lu.message.find(u"position " + ModuleTexte::Decimal(cas.position)),
              std::u16string::npos);
    EXPECT_NE(lu.message.find(u"« " + juste + u" »"), std::u16string::npos);
    const ModuleLecture::Resultat reconnu = ModuleLecture::Lire(texte);
    EXPECT_EQ(reconnu.issue, Issue::Fautive);
    EXPECT_EQ(reconnu.forme, lu.forme);
    EXPECT_EQ(reconnu.chiffres, lu.chiffres);
    EXPECT_EQ(reconnu.message, lu.message);
}

INSTANTIATE_TEST_SUITE_P(SelonLesAutorites, TexteFautif,
                         testing::ValuesIn(OutilsTest::LignesFautes()),
                         [](const testing::TestParamInfo<OutilsTest::LigneFaute>& cas) {
                             return cas.param.nom;
                         });

// ---- Texts that say no single number (lecture/Refus.tsv): refused whole, the word named where
// there is one. Read with the form recognised from its words, as the windows read it, a text is
// refused the same, unless it was refused for being of another form than the one asked.

class TexteRefuse : public LexiquesPays,
                    public testing::WithParamInterface<OutilsTest::LigneRefus> {};

TEST_P(TexteRefuse, SansChiffres) {
    const OutilsTest::LigneRefus& cas = GetParam();
    ModuleVbn::CheminIni = OutilsTest::CheminLexiqueLecture(cas.lexique, dossier_.Chemin());
    const std::u16string texte = ModuleTexte::DepuisUtf8(cas.texte);
    const std::u16string mot = ModuleTexte::DepuisUtf8(cas.mot);
    const ModuleLecture::Resultat lu = ModuleLecture::Lire(texte, FormeDe(cas.forme));
    ASSERT_EQ(lu.issue, Issue::Refusee) << ModuleTexte::VersUtf8(lu.chiffres);
    EXPECT_TRUE(lu.chiffres.empty());
    EXPECT_NE(lu.message.find(ModuleTexte::DepuisUtf8(cas.raison)), std::u16string::npos)
        << ModuleTexte::VersUtf8(lu.message);
    const ModuleLecture::Resultat reconnu = ModuleLecture::Lire(texte);
    if (cas.autreForme) {
        EXPECT_NE(reconnu.message, lu.message);
    } else {
        EXPECT_EQ(reconnu.issue, Issue::Refusee);
        EXPECT_EQ(reconnu.message, lu.message);
    }
    if (mot.empty()) {
        EXPECT_FALSE(lu.endroit);
        return;
    }
    ASSERT_TRUE(lu.endroit) << ModuleTexte::VersUtf8(lu.message);
    EXPECT_EQ(texte.substr(lu.endroit->debut, lu.endroit->longueur), mot);
    EXPECT_EQ(lu.endroit->debut + 1, cas.position);
    // The message names the word, or the number it starts when the number is at fault.
    const std::u16string position = u"en position " + ModuleTexte::Decimal(cas.position);
    EXPECT_TRUE(lu.message.find(u"« " + mot + u" », " + position) != std::u16string::npos ||
                lu.message.starts_with(u"Le nombre " + position + u","))
        << ModuleTexte::VersUtf8(lu.message);
}

INSTANTIATE_TEST_SUITE_P(PasUnSeulNombre, TexteRefuse, testing::ValuesIn(OutilsTest::LignesRefus()),
                         [](const testing::TestParamInfo<OutilsTest::LigneRefus>& cas) {
                             return cas.param.nom;
                         });

constexpr Pays F = Pays::France;
constexpr Pays L = Pays::Livre;
constexpr Forme N = Forme::Nombre;
constexpr Forme M = Forme::Montant;

// A character nobody sees is no part of a word: named, with its place, as the conversion of
// digits names it (a file saved with a byte-order mark, a zero-width space pasted from a web
// page); the blanks between words are spaces, the no-break ones too.
struct CasInvisible {
    const char* nom;
    std::u16string_view texte;
    std::u16string_view caractere; // as the message names it; empty: the text reads right
    std::size_t position;
};

class TexteInvisible : public LexiquesPays, public testing::WithParamInterface<CasInvisible> {};

TEST_P(TexteInvisible, CaractereNomme) {
    const CasInvisible& cas = GetParam();
    Choisir(F, false);
    const ModuleLecture::Resultat lu = ModuleLecture::Lire(cas.texte, N);
    if (cas.caractere.empty()) {
        EXPECT_EQ(lu.issue, Issue::Juste) << ModuleTexte::VersUtf8(lu.message);
        EXPECT_EQ(lu.chiffres, u"21");
        return;
    }
    ASSERT_EQ(lu.issue, Issue::Refusee) << ModuleTexte::VersUtf8(lu.chiffres);
    EXPECT_NE(lu.message.find(u"Caractère non autorisé : " + std::u16string(cas.caractere) +
                              u" en position " + ModuleTexte::Decimal(cas.position) + u"."),
              std::u16string::npos)
        << ModuleTexte::VersUtf8(lu.message);
    ASSERT_TRUE(lu.endroit);
    EXPECT_EQ(lu.endroit->debut + 1, cas.position);
    EXPECT_EQ(lu.endroit->longueur, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Caracteres, TexteInvisible,
    testing::Values(
        CasInvisible{"MarqueEnTete", u"\uFEFFvingt et un", u"marque d'ordre des octets", 1},
        CasInvisible{"EspaceSansChasse", u"vingt\u200B et un", u"espace sans chasse", 6},
        CasInvisible{"TraitConditionnel", u"vingt et u\u00ADn", u"trait d'union conditionnel", 11},
        CasInvisible{"Controle", u"vingt et un\x07", u"U+0007", 12},
        CasInvisible{"SautDeLigne", u"vingt\net un", u"saut de ligne", 6},
        CasInvisible{"EspaceInsecable", u"vingt\u00A0et\u202Fun", u"", 0},
        CasInvisible{"Tabulation", u"vingt\tet un", u"", 0}),
    [](const testing::TestParamInfo<CasInvisible>& cas) { return std::string(cas.param.nom); });

// A currency's grammar refuses what it cannot say: decimals without a subunit, and more than 99
// cents after Canada's dollars.
struct CasDeviseRefusee {
    const char* nom;
    Devise devise;
    std::u16string_view texte;
    std::u16string_view mot;
    std::size_t position;
    std::u16string_view raison;
};

void PrintTo(const CasDeviseRefusee& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class DeviseRefusee : public LexiquesPays, public testing::WithParamInterface<CasDeviseRefusee> {};

TEST_P(DeviseRefusee, SansChiffres) {
    const CasDeviseRefusee& cas = GetParam();
    Ecrire(LexiqueDevise(cas.devise, false));
    const ModuleLecture::Resultat lu = ModuleLecture::Lire(cas.texte, Forme::Montant);
    ASSERT_EQ(lu.issue, Issue::Refusee) << ModuleTexte::VersUtf8(lu.chiffres);
    EXPECT_NE(lu.message.find(cas.raison), std::u16string::npos)
        << ModuleTexte::VersUtf8(lu.message);
    ASSERT_TRUE(lu.endroit) << ModuleTexte::VersUtf8(lu.message);
    EXPECT_EQ(cas.texte.substr(lu.endroit->debut, lu.endroit->longueur), cas.mot);
    EXPECT_EQ(lu.endroit->debut + 1, cas.position);
}

INSTANTIATE_TEST_SUITE_P(
    PasUnSeulMontant, DeviseRefusee,
    testing::Values(CasDeviseRefusee{"CfaEtDecimales", Devise::Cfa, u"douze francs CFA cinquante",
                                     u"cinquante", 18, u"pas de sous-unité"},
                    CasDeviseRefusee{"CentDixCents", Devise::Canada, u"douze dollars cent dix",
                                     u"cent", 15, u"dépasse 99"}),
    [](const testing::TestParamInfo<CasDeviseRefusee>& cas) { return std::string(cas.param.nom); });

// A lexicon the converter refuses refuses the reading with the converter's own message.
struct CasLexiqueRefuse {
    const char* nom;
    std::string_view ligne; // a line of France's lexicon, and what replaces it
    std::string_view par;
    Forme forme;
    std::u16string_view texte;
    std::u16string_view nb;   // the digits the converter is asked
    Pays pays = Pays::France; // the lexicon whose line is replaced
};

void PrintTo(const CasLexiqueRefuse& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class LexiqueRefuse : public LexiquesPays, public testing::WithParamInterface<CasLexiqueRefuse> {};

TEST_P(LexiqueRefuse, CommeLeConvertisseur) {
    const CasLexiqueRefuse& cas = GetParam();
    if (cas.ligne.empty()) {
        ModuleVbn::CheminIni = dossier_ / "Absent.ini";
    } else {
        Ecrire(OutilsTest::RemplacerLigne(OutilsTest::LireOctets(OutilsTest::LexiquePays(cas.pays)),
                                          cas.ligne, cas.par));
    }
    std::u16string refus;
    try {
        ClsVerbanum().Conversion(std::u16string(cas.nb), cas.forme);
    } catch (const ErreurConversion& erreur) {
        refus = erreur.Message();
    }
    ASSERT_FALSE(refus.empty());
    const ModuleLecture::Resultat lu = ModuleLecture::Lire(cas.texte, cas.forme);
    EXPECT_EQ(lu.issue, Issue::Refusee);
    EXPECT_EQ(lu.message, refus);
}

INSTANTIATE_TEST_SUITE_P(
    FautesDuLexique, LexiqueRefuse,
    testing::Values(CasLexiqueRefuse{"Absent", "", "", N, u"vingt et un", u"21"},
                    CasLexiqueRefuse{"OrthographeMalEcrite", "Orthographe=traditionnelle",
                                     "Orthographe=traditionelle", N, u"vingt et un", u"21"},
                    CasLexiqueRefuse{"SoixanteDixMalEcrit", "Soixante-dix=oui",
                                     "Soixante-dix=ouais", N, u"soixante-dix", u"70"},
                    CasLexiqueRefuse{"SansLiaison", "Liaison=et", "", M,
                                     u"un euro et cinquante centimes", u"1,50"},
                    CasLexiqueRefuse{"GenreMalEcrit", "Genre=masculin", "Genre=feminin", M,
                                     u"vingt et un euros", u"21"},
                    CasLexiqueRefuse{"GenreMalEcritUnChiffre", "Genre=masculin", "Genre=feminin", M,
                                     u"sept euros", u"7"},
                    CasLexiqueRefuse{"CoupeParNul", "Unites=euros",
                                     std::string_view("Unites=eu\0ros", 14), M, u"deux eu", u"2"},
                    // The original writing of vingt asks the lexicon's zéro, which is not in the
                    // text: left empty, it is refused as the converter refuses it.
                    CasLexiqueRefuse{"ZeroVide", "0=z\xE9ro", "0=", N, u"vingt", u"20", L}),
    [](const testing::TestParamInfo<CasLexiqueRefuse>& cas) { return std::string(cas.param.nom); });

// What is no fault: capitals, several spaces, a final full stop, the typographic apostrophe.
class LectureSimple : public LexiquesPays {};

TEST_F(LectureSimple, PresentationSansFaute) {
    Choisir(Pays::France, false);
    for (const auto& [texte, forme, chiffres] :
         std::vector<std::tuple<std::u16string, Forme, std::u16string>>{
             {u"VINGT ET UN EUROS ET CINQUANTE CENTIMES", M, u"21,50"},
             {u"  vingt   et  un  euros.", M, u"21"},
             {u"Deux millions d’euros.", M, u"2000000"},
             {u"Quatre-vingt-dix-neuf", N, u"99"},
             {u"QUATRE-VINGT-ÉTAIT", N, u""}}) {
        const ModuleLecture::Resultat lu = ModuleLecture::Lire(texte, forme);
        EXPECT_EQ(lu.chiffres, chiffres) << ModuleTexte::VersUtf8(texte);
        EXPECT_EQ(lu.issue, chiffres.empty() ? Issue::Refusee : Issue::Juste)
            << ModuleTexte::VersUtf8(lu.message);
    }
}

// An edited word reads as edited, and the word it replaced is no longer one of the lexicon's.
TEST_F(LectureSimple, MotModifie) {
    Ecrire(OutilsTest::RemplacerLigne(OutilsTest::LireOctets(OutilsTest::LexiquePays(F)),
                                      "80=quatre-vingt", "80=octante"));
    ModuleLecture::Resultat lu = ModuleLecture::Lire(u"octante et un", N);
    EXPECT_EQ(lu.issue, Issue::Juste) << ModuleTexte::VersUtf8(lu.message);
    EXPECT_EQ(lu.chiffres, u"81");
    lu = ModuleLecture::Lire(u"quatre-vingts", N);
    EXPECT_EQ(lu.issue, Issue::Refusee);
}

// Numerals that trade their words read as the lexicon has them, not as French usually does.
TEST_F(LectureSimple, MotsEchanges) {
    Ecrire(OutilsTest::RemplacerLigne(
        OutilsTest::RemplacerLigne(OutilsTest::LireOctets(OutilsTest::LexiquePays(F)), "7=sept",
                                   "7=huit"),
        "8=huit", "8=sept"));
    for (const auto& [texte, chiffres] : std::vector<std::pair<std::u16string, std::u16string>>{
             {u"sept", u"8"}, {u"huit", u"7"}, {u"vingt-sept", u"28"}, {u"dix-huit", u"17"}}) {
        const ModuleLecture::Resultat lu = ModuleLecture::Lire(texte, N);
        EXPECT_EQ(lu.issue, Issue::Juste) << ModuleTexte::VersUtf8(lu.message);
        EXPECT_EQ(lu.chiffres, chiffres) << ModuleTexte::VersUtf8(texte);
    }
}

// A sum reads the currency's words as the lexicon has them: an edited unit, numerals that trade
// their words.
TEST_F(LectureSimple, SommeModifiee) {
    Ecrire(OutilsTest::RemplacerLigne(
        OutilsTest::RemplacerLigne(
            OutilsTest::RemplacerLigne(OutilsTest::LireOctets(OutilsTest::LexiquePays(F)),
                                       "Unites=euros",
                                       "Unites=\xE9"
                                       "cus"),
            "7=sept", "7=huit"),
        "8=huit", "8=sept"));
    for (const auto& [texte, chiffres] :
         std::vector<std::pair<std::u16string, std::u16string>>{{u"sept écus", u"8"},
                                                                {u"huit écus", u"7"},
                                                                {u"sept euros", u""},
                                                                {u"un euro", u"1"}}) {
        const ModuleLecture::Resultat lu = ModuleLecture::Lire(texte, M);
        EXPECT_EQ(lu.chiffres, chiffres) << ModuleTexte::VersUtf8(texte);
        EXPECT_EQ(lu.issue == Issue::Juste, !chiffres.empty()) << ModuleTexte::VersUtf8(texte);
    }
}

} // namespace
