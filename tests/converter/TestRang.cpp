// Ranks, with the shipped lexicons of France, Belgium and Switzerland, in the traditional
// spelling and in the 1990 one. Every expected text comes from the authorities named beside its
// rows:
//   [AF]   Académie française, Dictionnaire, 9e édition: "premier", "unième", "cinquième",
//          "neuvième", "quatre-vingtième", "centième", "millième", "millionième",
//          "milliardième", "vingt", "cent";
//   [BU]   Grevisse, Goosse, Le Bon Usage, the ordinal numerals: the cardinal with -ième on its
//          last word, whose final e goes; cinquième, neuvième;
//   [1990] « Les rectifications de l'orthographe », Journal officiel, 6 décembre 1990: the
//          cardinal's hyphens stay in the ordinal (vingt-et-unième, deux-cent-millième).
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

class Rang : public LexiquesPays, public testing::WithParamInterface<CasPays> {};

TEST_P(Rang, SelonLesAutorites) {
    EcritSelonLaLigne(GetParam(), Forme::Rang);
}

// Premier for one alone; unième inside a compound, after et where the cardinal has it, never
// after quatre-vingt, cent, mille or million [AF "premier", "unième", "vingt"].
INSTANTIATE_TEST_SUITE_P(
    PremierEtUnieme, Rang,
    testing::Values(
        CasPays{"Premier", F, u"1", u"premier", u""},
        CasPays{"PremierSuisse", S, u"1", u"premier", u""},
        CasPays{"PremierZerosDevant", F, u"001", u"premier", u""},
        CasPays{"VingtEtUnieme", F, u"21", u"vingt et unième", u"vingt-et-unième"},
        CasPays{"SoixanteEtOnzieme", F, u"71", u"soixante et onzième", u"soixante-et-onzième"},
        CasPays{"SeptanteEtUnieme", B, u"71", u"septante et unième", u"septante-et-unième"},
        CasPays{"QuatreVingtUnieme", F, u"81", u"quatre-vingt-unième", u""},
        CasPays{"QuatreVingtOnzieme", F, u"91", u"quatre-vingt-onzième", u""},
        CasPays{"HuitanteEtUnieme", S, u"81", u"huitante et unième", u"huitante-et-unième"},
        CasPays{"CentUnieme", F, u"101", u"cent unième", u"cent-unième"},
        CasPays{"DeuxCentUnieme", F, u"201", u"deux cent unième", u"deux-cent-unième"},
        CasPays{"MilleUnieme", F, u"1001", u"mille unième", u"mille-unième"},
        CasPays{"UnMillionUnieme", F, u"1000001", u"un million unième", u""}),
    NomDuCasPays);

// The last word takes -ième, its final e dropped; cinq takes a u and neuf turns to neuv [BU]
// [AF "cinquième", "neuvième"]. The words are the lexicon's: septantième, huitantième.
INSTANTIATE_TEST_SUITE_P(
    Terminaison, Rang,
    testing::Values(CasPays{"Deuxieme", F, u"2", u"deuxième", u""},
                    CasPays{"Troisieme", F, u"3", u"troisième", u""},
                    CasPays{"Quatrieme", F, u"4", u"quatrième", u""},
                    CasPays{"Cinquieme", F, u"5", u"cinquième", u""},
                    CasPays{"Neuvieme", F, u"9", u"neuvième", u""},
                    CasPays{"Onzieme", F, u"11", u"onzième", u""},
                    CasPays{"Seizieme", F, u"16", u"seizième", u""},
                    CasPays{"DixSeptieme", F, u"17", u"dix-septième", u""},
                    CasPays{"DixNeuvieme", F, u"19", u"dix-neuvième", u""},
                    CasPays{"VingtCinquieme", F, u"25", u"vingt-cinquième", u""},
                    CasPays{"Trentieme", F, u"30", u"trentième", u""},
                    CasPays{"SoixanteDixieme", F, u"70", u"soixante-dixième", u""},
                    CasPays{"SoixanteDixNeuvieme", F, u"79", u"soixante-dix-neuvième", u""},
                    CasPays{"Septantieme", B, u"70", u"septantième", u""},
                    CasPays{"Huitantieme", S, u"80", u"huitantième", u""},
                    CasPays{"QuatreVingtDixNeuvieme", F, u"99", u"quatre-vingt-dix-neuvième", u""},
                    CasPays{"Nonantieme", B, u"90", u"nonantième", u""},
                    CasPays{"Centieme", F, u"100", u"centième", u""},
                    CasPays{"Millieme", F, u"1000", u"millième", u""},
                    CasPays{"DeuxMillieme", F, u"2000", u"deux millième", u"deux-millième"},
                    CasPays{"VingtEtUnMillieme", F, u"21000", u"vingt et un millième",
                            u"vingt-et-un-millième"}),
    NomDuCasPays);

// The plural s of a multiplied vingt and cent, and of million and milliard, falls when they end
// the number: quatre-vingtième, deux centième, deux millionième; vingt and cent have none before
// mille, nor before millionième; a million that does not end the number keeps its plural
// [AF "quatre-vingtième", "centième", "vingt", "cent", "million"] [BU] [1990].
INSTANTIATE_TEST_SUITE_P(
    PlurielQuiTombe, Rang,
    testing::Values(
        CasPays{"QuatreVingtieme", F, u"80", u"quatre-vingtième", u""},
        CasPays{"QuatreVingtiemeBelgique", B, u"80", u"quatre-vingtième", u""},
        CasPays{"DeuxCentieme", F, u"200", u"deux centième", u"deux-centième"},
        CasPays{"DeuxCentQuatreVingtieme", F, u"280", u"deux cent quatre-vingtième",
                u"deux-cent-quatre-vingtième"},
        CasPays{"DeuxCentMillieme", F, u"200000", u"deux cent millième", u"deux-cent-millième"},
        CasPays{"DeuxCentMilliemeGroupes", F, u"200 000", u"deux cent millième",
                u"deux-cent-millième"},
        CasPays{"QuatreVingtMillieme", F, u"80000", u"quatre-vingt millième",
                u"quatre-vingt-millième"},
        CasPays{"DeuxMillionieme", F, u"2000000", u"deux millionième", u""},
        CasPays{"DeuxMilliardieme", F, u"2000000000", u"deux milliardième", u""},
        CasPays{"DeuxCentMillionieme", F, u"200000000", u"deux cent millionième",
                u"deux-cent millionième"},
        CasPays{"UnMillionDeuxCentMillieme", F, u"1200000", u"un million deux cent millième",
                u"un million deux-cent-millième"},
        CasPays{"DeuxMillionsTroisieme", F, u"2000003", u"deux millions troisième", u""},
        CasPays{"DeuxCentsMillionsUnieme", F, u"200000001", u"deux cents millions unième",
                u"deux-cents millions unième"}),
    NomDuCasPays);

// One million and one milliard make millionième and milliardième, never "un millionième"
// [AF "millionième", "milliardième"].
INSTANTIATE_TEST_SUITE_P(
    Millionieme, Rang,
    testing::Values(CasPays{"Millionieme", F, u"1000000", u"millionième", u""},
                    CasPays{"MillionemeGroupes", S, u"1 000 000", u"millionième", u""},
                    CasPays{"Milliardieme", F, u"1000000000", u"milliardième", u""},
                    CasPays{"UnMilliardUnMillionieme", F, u"1001000000",
                            u"un milliard un millionième", u""}),
    NomDuCasPays);

// Only a whole number from one has a rank.
INSTANTIATE_TEST_SUITE_P(
    Refus, Rang,
    testing::Values(
        CasPays{"Zero", F, u"0",
                u"refus : Un rang se compte à partir de 1 (premier) : 0 n'a pas de rang.", u""},
        CasPays{"Zeros", F, u"000",
                u"refus : Un rang se compte à partir de 1 (premier) : 0 n'a pas de rang.", u""},
        CasPays{"Decimales", F, u"2,5",
                u"refus : Un rang est un nombre entier, à partir de 1 : il s'écrit sans virgule "
                u"ni décimales.",
                u""},
        CasPays{"VirguleSeule", F, u"5,",
                u"refus : Un rang est un nombre entier, à partir de 1 : il s'écrit sans virgule "
                u"ni décimales.",
                u""},
        CasPays{"ZeroApresLaVirgule", F, u"2,0",
                u"refus : Un rang est un nombre entier, à partir de 1 : il s'écrit sans virgule "
                u"ni décimales.",
                u""}),
    NomDuCasPays);

// The shipped Vbnum.ini chooses no orthography: ranks are traditional.
INSTANTIATE_TEST_SUITE_P(
    LexiqueLivre, Rang,
    testing::Values(CasPays{"VingtEtUnieme", L, u"21", u"vingt et unième", u"vingt-et-unième"},
                    CasPays{"Premier", L, u"1", u"premier", u""},
                    CasPays{"QuatreVingtieme", L, u"80", u"quatre-vingtième", u""}),
    NomDuCasPays);

// Premier is the lexicon's, read only for one: a lexicon without it refuses that rank, naming
// the key, the section and the file, and writes every other.
TEST_F(LexiquesPays, PremierVientDuLexique) {
    std::string octets = OutilsTest::LireOctets(OutilsTest::LexiquePays(Pays::France));
    Ecrire(OutilsTest::RemplacerLigne(octets, "1=premier", ""));
    EXPECT_EQ(Convertir(u"1", Forme::Rang),
              u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé 1 de la section "
              u"[Rang].");
    EXPECT_EQ(Convertir(u"21", Forme::Rang), u"vingt et unième");
    Ecrire(OutilsTest::RemplacerLigne(octets, "1=premier", "1=1er"));
    EXPECT_EQ(Convertir(u"1", Forme::Rang), u"1er");
}

// The refusals come before any read.
TEST_F(LexiquesPays, UnRangImpossibleEstRefuseSansLecture) {
    ModuleVbn::CheminIni = dossier_ / "absent.ini";
    for (const std::u16string_view nb : {u"0", u"2,5"}) {
        EXPECT_NE(Convertir(nb, Forme::Rang).find(u"Un rang"), std::u16string::npos);
        EXPECT_EQ(lectures_, "");
    }
}

} // namespace
