// The units of a text a screen reader asks for: a character, a word, a sentence, a line, a
// paragraph, around a position, before it and after it, at every position up to the very end.
#include "window/ModuleBornes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using ModuleBornes::Etendue;
using ModuleBornes::Unite;

constexpr Etendue Aucune{};

struct CasBornes {
    const char* nom;
    std::u16string_view texte;
    int position;
    Unite unite;
    Etendue avant;
    Etendue autour;
    Etendue apres;
};

class Bornes : public testing::TestWithParam<CasBornes> {};

TEST_P(Bornes, UniteAvantAutourApres) {
    const CasBornes& cas = GetParam();
    EXPECT_EQ(ModuleBornes::Avant(cas.texte, cas.position, cas.unite), cas.avant);
    EXPECT_EQ(ModuleBornes::Autour(cas.texte, cas.position, cas.unite), cas.autour);
    EXPECT_EQ(ModuleBornes::Apres(cas.texte, cas.position, cas.unite), cas.apres);
}

INSTANTIATE_TEST_SUITE_P(
    Textes, Bornes,
    testing::Values(
        // The end of a number: the word and the sentence are the whole number, the character
        // after its last one is none.
        CasBornes{"mot_a_la_fin", u"21,5", 4, Unite::Mot, Aucune, {0, 4}, Aucune},
        CasBornes{"phrase_a_la_fin", u"21,5", 4, Unite::Phrase, Aucune, {0, 4}, Aucune},
        CasBornes{"ligne_a_la_fin", u"12,505", 6, Unite::Ligne, Aucune, {0, 6}, Aucune},
        CasBornes{"paragraphe_a_la_fin", u"12,505", 6, Unite::Paragraphe, Aucune, {0, 6}, Aucune},
        CasBornes{"caractere_a_la_fin", u"21,5", 4, Unite::Caractere, {3, 4}, {4, 4}, Aucune},
        CasBornes{"caractere_au_milieu", u"21,5", 2, Unite::Caractere, {1, 2}, {2, 3}, {3, 4}},
        // An empty text has an empty unit at its start, and nothing around it.
        CasBornes{"vide_mot", u"", 0, Unite::Mot, Aucune, {0, 0}, Aucune},
        CasBornes{"vide_caractere", u"", 0, Unite::Caractere, Aucune, {0, 0}, Aucune},
        CasBornes{"hors_du_texte", u"21,5", 5, Unite::Mot, Aucune, Aucune, Aucune},
        CasBornes{"avant_le_texte", u"21,5", -1, Unite::Ligne, Aucune, Aucune, Aucune},
        // A word keeps the spaces after it; spaces before the first word are a unit of their own.
        CasBornes{"mot_et_ses_espaces", u"vingt et un", 6, Unite::Mot, {0, 6}, {6, 9}, {9, 11}},
        CasBornes{"espaces_en_tete", u"  un deux", 1, Unite::Mot, Aucune, {0, 2}, {2, 5}},
        CasBornes{
            "mot_insecable", u"virgules\u00A0; une", 9, Unite::Mot, {0, 9}, {9, 11}, {11, 14}},
        // A sentence ends after the spaces that follow its full stop; a comma ends none.
        CasBornes{"deux_phrases",
                  u"Erreur. Une seule, ici ! Fin",
                  10,
                  Unite::Phrase,
                  {0, 8},
                  {8, 25},
                  {25, 28}},
        CasBornes{"point_sans_espace", u"1.2 et 3", 2, Unite::Phrase, Aucune, {0, 8}, Aucune},
        CasBornes{
            "paragraphes", u"un\ndeux\u2029trois", 4, Unite::Paragraphe, {0, 3}, {3, 8}, {8, 13}},
        // A pair of UTF-16 units is one character, from either half.
        CasBornes{"paire", u"a\U0001F600b", 2, Unite::Caractere, {0, 1}, {1, 3}, {3, 4}}));

// The lines as the control lays them out.
TEST(Bornes, LignesDuControle) {
    const std::u16string_view texte = u"vingt et un mille deux cents";
    const std::array<int, 2> debuts{9, 18};
    EXPECT_EQ(ModuleBornes::Autour(texte, 12, Unite::Ligne, debuts), (Etendue{9, 18}));
    EXPECT_EQ(ModuleBornes::Avant(texte, 12, Unite::Ligne, debuts), (Etendue{0, 9}));
    EXPECT_EQ(ModuleBornes::Apres(texte, 12, Unite::Ligne, debuts), (Etendue{18, 28}));
    EXPECT_EQ(ModuleBornes::Autour(texte, 28, Unite::Ligne, debuts), (Etendue{18, 28}));
    EXPECT_EQ(ModuleBornes::Autour(texte, 0, Unite::Ligne, debuts), (Etendue{0, 9}));
    // Starts that do not fit the text (an older layout) give one line, never a wrong one.
    const std::array<int, 1> perimes{40};
    EXPECT_EQ(ModuleBornes::Autour(texte, 3, Unite::Ligne, perimes), (Etendue{0, 28}));
}

// At every position of texts of every kind, the units of each kind follow each other without a
// gap or an overlap, and each one holds its position: a reader walking them by « before » or
// « after » ends, at either end of the text.
TEST(Bornes, ChaqueUniteSuitLaPrecedente) {
    std::u16string long_;
    while (long_.size() < 4000) {
        long_ += u"12,505 21,5. 7\u00A0000\n";
    }
    const std::vector<std::u16string> textes{u"",        u"21,5", u"12,505", u" ",
                                             u"a. b  c", u"\n\n", long_};
    for (const std::u16string& texte : textes) {
        const auto n = static_cast<int>(texte.size());
        for (const Unite unite :
             {Unite::Caractere, Unite::Mot, Unite::Phrase, Unite::Ligne, Unite::Paragraphe}) {
            for (int p = 0; p <= n; ++p) {
                const Etendue ici = ModuleBornes::Autour(texte, p, unite);
                ASSERT_GE(ici.debut, 0);
                ASSERT_LE(ici.debut, p);
                ASSERT_TRUE(p == n || ici.fin > p) << p;
                const Etendue avant = ModuleBornes::Avant(texte, p, unite);
                const Etendue apres = ModuleBornes::Apres(texte, p, unite);
                ASSERT_EQ(avant == Aucune, ici.debut == 0) << p;
                ASSERT_TRUE(avant == Aucune || avant.fin == ici.debut) << p;
                ASSERT_EQ(apres == Aucune, ici.fin >= n) << p;
                ASSERT_TRUE(apres == Aucune || apres.debut == ici.fin) << p;
            }
        }
    }
}

} // namespace
