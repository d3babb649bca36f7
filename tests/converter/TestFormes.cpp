// What a sum and a rank read. Like a number, a conversion reads each word at the moment it is
// needed, with the choice of writing riding along with its first read; the currency's words come
// together, in one read. So a sum or a rank reads at most two words more than the same text
// written as a number.
#include "OutilsPays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace {

using OutilsTest::LexiquesPays;
using OutilsTest::Pays;

struct CasLectures {
    const char* nom;
    Forme forme;
    std::u16string_view nb;
    const char* lectures;
};

void PrintTo(const CasLectures& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class LecturesDesFormes : public LexiquesPays, public testing::WithParamInterface<CasLectures> {};

TEST_P(LecturesDesFormes, UneParMotLaMonnaieEnUne) {
    Choisir(Pays::France, false);
    Convertir(GetParam().nb, GetParam().forme);
    EXPECT_EQ(lectures_, GetParam().lectures);
}

// France's lexicon. The first read, the first word, brings the choice; the first word of the
// currency brings the others (un euro et un centime: Liaison and SousUnite are not read again).
// France builds 71 from 60 and 11: the first read, of 70, is the choice's one extra. A rank
// spelt without any word (centième) reads the choice alone.
INSTANTIATE_TEST_SUITE_P(
    France, LecturesDesFormes,
    testing::Values(CasLectures{"UnEuroEtUnCentime", Forme::Montant, u"1,01", "1 M:Unite 1"},
                    CasLectures{"DouzeEurosEtSoixanteDixCentimes", Forme::Montant, u"12,7",
                                "12 M:Unites 60 10"},
                    CasLectures{"ZeroEuro", Forme::Montant, u"0", "0 M:Unite"},
                    CasLectures{"CinquanteCentimes", Forme::Montant, u"0,5", "50 M:SousUnites"},
                    CasLectures{"UnMillionDEuros", Forme::Montant, u"1000000", "1 M:Complement"},
                    CasLectures{"Premier", Forme::Rang, u"1", "R1"},
                    CasLectures{"VingtEtUnieme", Forme::Rang, u"21", "20 1"},
                    CasLectures{"SoixanteEtOnzieme", Forme::Rang, u"71", "70 60 11"},
                    CasLectures{"Centieme", Forme::Rang, u"100", "G"}),
    [](const testing::TestParamInfo<CasLectures>& cas) { return std::string(cas.param.nom); });

// Over every number to 2,000, sums with centimes and long numbers, with each country's lexicon
// in both spellings and the shipped one: a sum or a rank reads at most two words more than the
// same text as a number. One case a lexicon and a spelling, so that they run side by side: under
// Wine each read of the file is slow.
class LecturesParLexique : public LexiquesPays,
                           public testing::WithParamInterface<std::tuple<Pays, bool>> {};

TEST_P(LecturesParLexique, AuPlusDeuxMotsDePlusQuUnNombre) {
    std::vector<std::u16string> nombres;
    for (std::size_t n = 0; n <= 2000; ++n) {
        nombres.push_back(ModuleTexte::Decimal(n));
    }
    for (std::size_t c = 0; c < 100; ++c) {
        const std::u16string centimes = ModuleTexte::Decimal(c);
        for (const std::u16string_view entier : {u"", u"1", u"12", u"71", u"80", u"1000000"}) {
            nombres.push_back(std::u16string(entier) + u"," + centimes);
            nombres.push_back(std::u16string(entier) + u",0" + centimes);
        }
    }
    for (const std::u16string_view nb :
         {u"1000000", u"2000000", u"21000000", u"999999999999", u"100000100", u"1001000000",
          u"200000000", u"80000000080", u"999999999999,99"}) {
        nombres.emplace_back(nb);
    }
    const auto compter = [](const std::string& lectures) {
        return lectures.empty() ? 0 : 1 + std::count(lectures.begin(), lectures.end(), ' ');
    };
    const auto [pays, rectifiee] = GetParam();
    Choisir(pays, rectifiee);
    for (const std::u16string& nb : nombres) {
        Convertir(nb, Forme::Nombre);
        const auto nombre = compter(lectures_);
        for (const Forme forme : {Forme::Montant, Forme::Rang}) {
            const std::u16string mots = Convertir(nb, forme);
            EXPECT_LE(compter(lectures_), nombre + 2)
                << ModuleTexte::VersUtf8(nb) << " « " << ModuleTexte::VersUtf8(mots)
                << " » : " << lectures_;
        }
    }
}

std::string NomLexique(const testing::TestParamInfo<std::tuple<Pays, bool>>& cas) {
    constexpr std::array<const char*, 4> Noms{"France", "Belgique", "Suisse", "Livre"};
    return std::string(Noms[static_cast<std::size_t>(std::get<0>(cas.param))]) +
           (std::get<1>(cas.param) ? "Rectifiee" : "TelQuel");
}

INSTANTIATE_TEST_SUITE_P(Lexiques, LecturesParLexique,
                         testing::Combine(testing::Values(Pays::France, Pays::Belgique,
                                                          Pays::Suisse, Pays::Livre),
                                          testing::Bool()),
                         NomLexique);

// Every word of a sum comes from one version of the lexicon: the file replaced between two
// reads, the sum starts again, wholly in the new words.
TEST_F(LexiquesPays, LaMonnaieEtLesChiffresDUneMemeVersion) {
    const std::string octets = OutilsTest::LireOctets(OutilsTest::LexiquePays(Pays::Suisse));
    Ecrire(OutilsTest::LireOctets(OutilsTest::LexiquePays(Pays::France)));
    OutilsTest::EcrireOctets(dossier_ / "nouveau.ini", octets);
    int lues = 0;
    observateur_ = [&](std::u16string_view, std::u16string_view) {
        if (++lues == 2) {
            std::filesystem::rename(dossier_ / "nouveau.ini", ModuleVbn::CheminIni);
        }
    };
    EXPECT_EQ(Convertir(u"80,5", Forme::Montant), u"huitante francs et cinquante centimes");
}

} // namespace
