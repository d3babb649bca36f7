// Sums of money, with the shipped lexicons of France, Belgium and Switzerland, in the
// traditional spelling and in the 1990 one. Every expected text comes from the authorities
// named beside its rows:
//   [AF]   Académie française, Dictionnaire, 9e édition: "euro", "franc", "centime", "vingt",
//          "cent", "mille", "million", "un";
//   [BU]   Grevisse, Goosse, Le Bon Usage: the noun singular below two (zéro euro, un euro),
//          plural from two; million followed by de, but not by another numeral;
//   [1990] « Les rectifications de l'orthographe », Journal officiel, 6 décembre 1990: every
//          numeral joined by hyphens, million and milliard apart as nouns;
//   [BDF]  the Banque de France's rules for cheques: the sum in words, in euros and centimes
//          (vingt et un euros et cinquante centimes), never rounded.
#include "OutilsPays.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using OutilsTest::CasPays;
using OutilsTest::LexiquesPays;
using OutilsTest::NomDuCasPays;
using OutilsTest::Pays;

using OutilsTest::B;
using OutilsTest::F;
using OutilsTest::L;
using OutilsTest::S;

class Montant : public LexiquesPays, public testing::WithParamInterface<CasPays> {};

TEST_P(Montant, SelonLesAutorites) {
    EcritSelonLaLigne(GetParam(), Forme::Montant);
}

// The noun is singular below two, plural from two [BU] [AF "euro", "franc"]; the numerals stay
// masculine, with et before un from vingt to soixante and after septante, huitante and nonante,
// never after quatre-vingt [AF "vingt", "un"] [BU].
INSTANTIATE_TEST_SUITE_P(
    NombreDuNom, Montant,
    testing::Values(
        CasPays{"ZeroEuro", F, u"0", u"zéro euro", u""},
        CasPays{"ZeroEuroSansCentimes", F, u"0,00", u"zéro euro", u""},
        CasPays{"ZeroFranc", S, u"0", u"zéro franc", u""},
        CasPays{"UnEuro", F, u"1", u"un euro", u""}, CasPays{"UnFranc", S, u"1", u"un franc", u""},
        CasPays{"DeuxEuros", F, u"2", u"deux euros", u""},
        CasPays{"VingtEtUnEuros", F, u"21", u"vingt et un euros", u"vingt-et-un euros"},
        CasPays{"SoixanteEtOnzeEuros", F, u"71", u"soixante et onze euros",
                u"soixante-et-onze euros"},
        CasPays{"SeptanteEtUnEuros", B, u"71", u"septante et un euros", u"septante-et-un euros"},
        CasPays{"QuatreVingtUnEuros", F, u"81", u"quatre-vingt-un euros", u""},
        CasPays{"QuatreVingtUnEurosBelgique", B, u"81", u"quatre-vingt-un euros", u""},
        CasPays{"HuitanteEtUnFrancs", S, u"81", u"huitante et un francs", u"huitante-et-un francs"},
        CasPays{"VingtEtUnMilleEuros", F, u"21000", u"vingt et un mille euros",
                u"vingt-et-un-mille euros"}),
    NomDuCasPays);

// A multiplied vingt or cent that ends the number keeps its s before the noun; before mille it
// has none [AF "vingt", "cent", "mille"]; huitante is no multiplied vingt [BU].
INSTANTIATE_TEST_SUITE_P(
    VingtEtCent, Montant,
    testing::Values(CasPays{"QuatreVingtsEuros", F, u"80", u"quatre-vingts euros", u""},
                    CasPays{"QuatreVingtsEurosBelgique", B, u"80", u"quatre-vingts euros", u""},
                    CasPays{"HuitanteFrancs", S, u"80", u"huitante francs", u""},
                    CasPays{"DeuxCentsEuros", F, u"200", u"deux cents euros", u"deux-cents euros"},
                    CasPays{"DeuxCentUnEuros", F, u"201", u"deux cent un euros",
                            u"deux-cent-un euros"},
                    CasPays{"DeuxCentMilleEuros", F, u"200000", u"deux cent mille euros",
                            u"deux-cent-mille euros"},
                    CasPays{"DeuxCentMilleEurosGroupes", F, u"200 000", u"deux cent mille euros",
                            u"deux-cent-mille euros"},
                    CasPays{"QuatreVingtMilleEuros", F, u"80000", u"quatre-vingt mille euros",
                            u"quatre-vingt-mille euros"},
                    CasPays{"CentEuros", F, u"100", u"cent euros", u""},
                    CasPays{"MilleEuros", F, u"1000", u"mille euros", u""}),
    NomDuCasPays);

// Million and milliard are nouns: the currency is their complement, with de, when they end the
// whole part, and not when a numeral follows them [AF "million"] [BU]; they stand apart in the
// 1990 spelling too [1990].
INSTANTIATE_TEST_SUITE_P(
    MillionDe, Montant,
    testing::Values(CasPays{"UnMillionDEuros", F, u"1000000", u"un million d'euros", u""},
                    CasPays{"UnMillionDEurosGroupes", F, u"1 000 000", u"un million d'euros", u""},
                    CasPays{"DeuxMillionsDEuros", F, u"2000000", u"deux millions d'euros", u""},
                    CasPays{"DeuxMillionsDeFrancs", S, u"2000000", u"deux millions de francs", u""},
                    CasPays{"UnMilliardDEuros", F, u"1000000000", u"un milliard d'euros", u""},
                    CasPays{"DeuxCentsMillionsDEuros", F, u"200000000",
                            u"deux cents millions d'euros", u"deux-cents millions d'euros"},
                    CasPays{"QuatreVingtsMilliardsDEuros", B, u"80000000000",
                            u"quatre-vingts milliards d'euros", u""},
                    CasPays{"UnMillionDeuxCentMilleEuros", F, u"1200000",
                            u"un million deux cent mille euros",
                            u"un million deux-cent-mille euros"},
                    CasPays{"UnMillionUnEuros", F, u"1000001", u"un million un euros", u""},
                    CasPays{"UnMillionDEurosEtCinquanteCentimes", F, u"1000000,50",
                            u"un million d'euros et cinquante centimes", u""}),
    NomDuCasPays);

// The decimals are the centimes, two places, read as a whole number of centimes: 12,5 is douze
// euros et cinquante centimes; et joins the two parts; a sum below one is its centimes alone,
// and a round sum has no zéro centime [BDF] [AF "centime"]. Trailing zeros are no centimes.
INSTANTIATE_TEST_SUITE_P(
    Centimes, Montant,
    testing::Values(
        CasPays{"UnCentime", F, u"0,01", u"un centime", u""},
        CasPays{"CinquanteCentimes", F, u"0,5", u"cinquante centimes", u""},
        CasPays{"CinquanteCentimesSansZero", F, u",50", u"cinquante centimes", u""},
        CasPays{"UnEuroEtUnCentime", F, u"1,01", u"un euro et un centime", u""},
        CasPays{"UnEuroEtCinquanteCentimes", F, u"1,5", u"un euro et cinquante centimes", u""},
        CasPays{"DouzeEurosEtCinquanteCentimes", F, u"12,50", u"douze euros et cinquante centimes",
                u""},
        CasPays{"QuatreVingtsEtQuatreVingts", F, u"80,80",
                u"quatre-vingts euros et quatre-vingts centimes", u""},
        CasPays{"VingtEtUnCentimes", F, u"0,21", u"vingt et un centimes", u"vingt-et-un centimes"},
        CasPays{"SoixanteDixCentimes", F, u"0,7", u"soixante-dix centimes", u""},
        CasPays{"SeptanteCentimes", B, u"0,7", u"septante centimes", u""},
        CasPays{"SoixanteEtOnzeDeuxFois", F, u"71,71",
                u"soixante et onze euros et soixante et onze centimes",
                u"soixante-et-onze euros et soixante-et-onze centimes"},
        CasPays{"UnFrancEtCinqCentimes", S, u"1,05", u"un franc et cinq centimes", u""},
        CasPays{"DouzeEurosRonds", F, u"12,00", u"douze euros", u""},
        CasPays{"ZerosAuDelaDesCentimes", F, u"12,5000", u"douze euros et cinquante centimes", u""},
        CasPays{"VirguleSeule", F, u"5,", u"cinq euros", u""}),
    NomDuCasPays);

// A sum is never rounded: a third decimal that is not zero is refused, naming it [BDF].
INSTANTIATE_TEST_SUITE_P(
    Refus, Montant,
    testing::Values(
        CasPays{"TroisiemeDecimale", F, u"12,505",
                u"refus : Un montant compte au plus deux décimales, celles de la sous-unité (les "
                u"centimes) : sa troisième décimale est 5. Un montant n'est jamais arrondi ; "
                u"écrivez-le au centime près.",
                u""},
        CasPays{"QuatriemeDecimale", F, u"12,5001",
                u"refus : Un montant compte au plus deux décimales, celles de la sous-unité (les "
                u"centimes) : sa quatrième décimale est 1. Un montant n'est jamais arrondi ; "
                u"écrivez-le au centime près.",
                u""},
        CasPays{"Negatif", F, u"-5",
                u"refus : Le nombre est négatif : les nombres négatifs ne sont pas lus.", u""}),
    NomDuCasPays);

// The shipped Vbnum.ini chooses no orthography: its numbers keep the original writing, and its
// sums, which have none, are traditional (vingt et un euros, not the numbers' vingt-et un).
INSTANTIATE_TEST_SUITE_P(
    LexiqueLivre, Montant,
    testing::Values(
        CasPays{"VingtEtUnEuros", L, u"21", u"vingt et un euros", u"vingt-et-un euros"},
        CasPays{"SeptanteEtUnEuros", L, u"71", u"septante et un euros", u"septante-et-un euros"},
        CasPays{"CentMilleEuros", L, u"100000", u"cent mille euros", u"cent-mille euros"},
        CasPays{"QuatreVingtsEuros", L, u"80,8", u"quatre-vingts euros et quatre-vingts centimes",
                u""}),
    NomDuCasPays);

// The refusal of a third decimal comes before any read: no lexicon is needed to say it.
TEST_F(LexiquesPays, LaTroisiemeDecimaleEstRefuseeSansLecture) {
    ModuleVbn::CheminIni = dossier_ / "absent.ini";
    EXPECT_EQ(Convertir(u"0,001", Forme::Montant),
              u"refus : Un montant compte au plus deux décimales, celles de la sous-unité (les "
              u"centimes) : sa troisième décimale est 1. Un montant n'est jamais arrondi ; "
              u"écrivez-le au centime près.");
    EXPECT_EQ(lectures_, "");
}

// The currency's words are the lexicon's, read as every word is: a missing one refuses the sum
// with the key, the section and the file; a word that cannot be right is refused as in a
// number; an empty joining word joins the two parts with nothing.
struct CasMonnaie {
    const char* nom;
    std::string monnaie; // the lines of [Monnaie], or none for no section
    std::u16string_view nb;
    std::u16string_view attendu;
};

void PrintTo(const CasMonnaie& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Monnaie : public LexiquesPays, public testing::WithParamInterface<CasMonnaie> {};

TEST_P(Monnaie, LesMotsDuLexique) {
    std::string octets = OutilsTest::LireOctets(OutilsTest::LexiquePays(Pays::France));
    octets = octets.substr(0, octets.find("[Monnaie]"));
    if (!GetParam().monnaie.empty()) {
        octets += "[Monnaie]\r\n" + GetParam().monnaie;
    }
    Ecrire(octets);
    EXPECT_EQ(Convertir(GetParam().nb, Forme::Montant), GetParam().attendu);
}

const std::string Euros = "Unite=euro\r\nUnites=euros\r\nComplement=d'euros\r\n"
                          "SousUnite=centime\r\nSousUnites=centimes\r\n";

INSTANTIATE_TEST_SUITE_P(
    Lexique, Monnaie,
    testing::Values(
        CasMonnaie{"SansSection", "", u"2",
                   u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé Unites de la "
                   u"section [Monnaie]."},
        CasMonnaie{"SansLiaison", Euros, u"2,5",
                   u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé Liaison de la "
                   u"section [Monnaie]."},
        // A sum that needs no joining word does not need it in the lexicon.
        CasMonnaie{"SansLiaisonPourUnePartie", Euros, u"2", u"deux euros"},
        CasMonnaie{"LiaisonVide", Euros + "Liaison=\r\n", u"12,5",
                   u"douze euros cinquante centimes"},
        CasMonnaie{"SansSousUnite", "Unite=euro\r\nLiaison=et\r\n", u"1,01",
                   u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé SousUnite de la "
                   u"section [Monnaie]."},
        CasMonnaie{"Commentaire", Euros + "Liaison=et ; ou rien\r\n", u"1,5",
                   u"refus : Le mot de la clé Liaison de la section [Monnaie] du lexique « "
                   u"LEXIQUE » est « et ; ou rien » : il semble porter un commentaire."},
        CasMonnaie{"NomsSansCasse", "unite=euro\r\nLIAISON=et\r\nsousunites=centimes\r\n", u"1,5",
                   u"un euro et cinquante centimes"},
        CasMonnaie{"Dollar",
                   "Unite=dollar\r\nUnites=dollars\r\nComplement=de dollars\r\n"
                   "SousUnite=cent\r\nSousUnites=cents\r\nLiaison=et\r\n",
                   u"2000000,01", u"deux millions de dollars et un cent"}),
    [](const testing::TestParamInfo<CasMonnaie>& cas) { return std::string(cas.param.nom); });

} // namespace
