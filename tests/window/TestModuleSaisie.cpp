// What the box takes: the filter of each character typed, and the paste rule.
#include "window/ModuleSaisie.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct CasCode {
    const char* nom;
    int code;
    int attendu;
};

class FiltreDesCodes : public testing::TestWithParam<CasCode> {};

TEST_P(FiltreDesCodes, CodeGardeRemplaceOuJete) {
    auto code = static_cast<std::int16_t>(GetParam().code);
    ModuleSaisie::TxtNombre_KeyPress(code);
    EXPECT_EQ(code, static_cast<std::int16_t>(GetParam().attendu));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FiltreDesCodes,
    testing::Values(CasCode{"point_devient_virgule", 46, 44}, CasCode{"virgule", 44, 44},
                    CasCode{"retour_arriere", 8, 8}, CasCode{"chiffre_0", 48, 48},
                    CasCode{"chiffre_5", 53, 53}, CasCode{"chiffre_9", 57, 57},
                    CasCode{"barre_oblique_sous_le_0", 47, 0},
                    CasCode{"deux_points_sur_le_9", 58, 0}, CasCode{"trait_d_union", 45, 0},
                    CasCode{"espace", 32, 0}, CasCode{"entree", 13, 0}, CasCode{"echap", 27, 0},
                    CasCode{"tabulation", 9, 0}, CasCode{"lettre", 'a', 0},
                    CasCode{"code_nul", 0, 0}, CasCode{"e_accent_aigu", 0xE9, 0},
                    CasCode{"chiffre_arabe_indien", 0x0663, 0},
                    // U+FFFF is -1 as a signed 16-bit code; the lowest code is U+8000.
                    CasCode{"U_FFFF_negatif", -1, 0}, CasCode{"plus_petit_code", -32768, 0}),
    [](const testing::TestParamInfo<CasCode>& cas) { return std::string(cas.param.nom); });

struct CasTexte {
    const char* nom;
    std::u16string_view texte;
    std::u16string_view attendu;
};

class FiltreDUnTexte : public testing::TestWithParam<CasTexte> {};

TEST_P(FiltreDUnTexte, ChaqueUniteParLeFiltre) {
    EXPECT_EQ(ModuleSaisie::Filtrer(GetParam().texte), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Textes, FiltreDUnTexte,
    testing::Values(CasTexte{"point_en_virgule_lettre_jetee", u"21.5x", u"21,5"},
                    CasTexte{"plusieurs_virgules_gardees", u",1,,2,", u",1,,2,"},
                    CasTexte{"signes_et_espaces_jetes", u"-1 2+3e/", u"123"},
                    // Both halves of a pair are out of range, whatever their sign.
                    CasTexte{"paire_de_substitution_jetee", u"1\U0001D7D82", u"12"},
                    CasTexte{"vide", u"", u""}),
    [](const testing::TestParamInfo<CasTexte>& cas) { return std::string(cas.param.nom); });

class Collage : public testing::TestWithParam<CasTexte> {};

TEST_P(Collage, UneFinDeLigneFinaleSeulement) {
    EXPECT_EQ(ModuleSaisie::TexteColle(GetParam().texte), GetParam().attendu);
}

// A spreadsheet cell copies with one line end after it; but for its full stops nothing else of
// a paste changes, and it is not filtered: the converter names what it cannot read.
INSTANTIATE_TEST_SUITE_P(
    Textes, Collage,
    testing::Values(CasTexte{"CRLF", u"21,5\r\n", u"21,5"}, CasTexte{"LF", u"21,5\n", u"21,5"},
                    CasTexte{"CR", u"7\r", u"7"}, CasTexte{"deux_fins", u"7\n\n", u"7\n"},
                    CasTexte{"LF_puis_CR", u"7\n\r", u"7\n"},
                    CasTexte{"fin_en_tete", u"\n7", u"\n7"},
                    CasTexte{"espace_apres", u"7\n ", u"7\n "},
                    CasTexte{"non_filtre", u"1,5 x", u"1,5 x"}, CasTexte{"fin_seule", u"\r\n", u""},
                    // A full stop is a comma, as when typed; every one, for the converter to count.
                    CasTexte{"point", u"1.5\r\n", u"1,5"}, CasTexte{"points", u"1.2.3", u"1,2,3"},
                    CasTexte{"vide", u"", u""}),
    [](const testing::TestParamInfo<CasTexte>& cas) { return std::string(cas.param.nom); });

// A sum keeps its full stops, typed or pasted, for the converter to read as invoices write them:
// turned to commas, 1.000 would be one euro. A number keeps its rule.
TEST(FiltreMontant, LePointResteDansUnMontant) {
    auto point = static_cast<std::int16_t>(u'.');
    ModuleSaisie::TxtNombre_KeyPress(point, Forme::Montant);
    EXPECT_EQ(point, static_cast<std::int16_t>(u'.'));
    // What an invoice writes is kept whole, for the converter to judge: the Swiss apostrophe,
    // the currency's sign or code, and what it will refuse by name.
    EXPECT_EQ(ModuleSaisie::Filtrer(u"1'234.50 CHF\r", Forme::Montant), u"1'234.50 CHF");
    EXPECT_EQ(ModuleSaisie::Filtrer(u"12,50\u00A0€x", Forme::Montant), u"12,50\u00A0€x");
    EXPECT_EQ(ModuleSaisie::TexteColle(u"1.000\r\n", Forme::Montant), u"1.000");
    EXPECT_EQ(ModuleSaisie::Filtrer(u"1.5", Forme::Rang), u"1,5");
}

// « Vérifier » takes a text in words: the letters a lexicon can hold (capitals and accents,
// œ), spaces, hyphens and both apostrophes pass as typed; digits, signs, the comma and the full
// stop go. A paste is kept whole, full stops and all, for the reading to judge.
class FiltreLettres : public testing::TestWithParam<CasTexte> {};

TEST_P(FiltreLettres, LesMotsSeulement) {
    EXPECT_EQ(ModuleSaisie::Filtrer(GetParam().texte, ModuleChoix::Lecture()), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Textes, FiltreLettres,
    testing::Values(CasTexte{"mots", u"vingt et un", u"vingt et un"},
                    CasTexte{"capitales_et_trait_d_union", u"QUATRE-VINGTS", u"QUATRE-VINGTS"},
                    CasTexte{"apostrophes", u"d'euros d\u2019euros", u"d'euros d\u2019euros"},
                    CasTexte{"accents", u"deuxième Œuvre ÇÀ", u"deuxième Œuvre ÇÀ"},
                    CasTexte{"chiffres_et_signes", u"2,5.€×", u""},
                    CasTexte{"tabulation_et_fin_de_ligne", u"un\tdeux\n", u"undeux"},
                    CasTexte{"hors_de_la_page_de_code", u"\u0434\u03b1", u""}),
    [](const testing::TestParamInfo<CasTexte>& cas) { return std::string(cas.param.nom); });

TEST(CollageLettres, GardeEntier) {
    EXPECT_EQ(ModuleSaisie::TexteColle(u"Vingt et un euros.\r\n", ModuleChoix::Lecture()),
              u"Vingt et un euros.");
}

} // namespace
