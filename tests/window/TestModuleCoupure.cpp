// Where the result's lines may break, as both windows break them.
#include "window/ModuleCoupure.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The places after which a line may end, marked "|" under the text.
std::string Coupures(std::u16string_view texte) {
    std::string marques;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        marques += ModuleCoupure::CoupureApres(texte, i) ? '|' : '.';
    }
    return marques;
}

struct CasCoupure {
    const char* nom;
    std::u16string_view texte;
    const char* coupures;
};

class CoupureDesLignes : public testing::TestWithParam<CasCoupure> {};

TEST_P(CoupureDesLignes, AuxEspacesSeulement) {
    EXPECT_EQ(Coupures(GetParam().texte), GetParam().coupures);
}

INSTANTIATE_TEST_SUITE_P(
    Textes, CoupureDesLignes,
    testing::Values(CasCoupure{"espaces_entre_mots", u"cent deux mille", "....|....|....."},
                    // The hyphens hold the words together, as the grammar wrote them.
                    CasCoupure{"jamais_au_trait_d_union", u"quatre-vingt-deux mille",
                               ".................|....."},
                    // A number in a message stays whole; the words around it do not.
                    CasCoupure{"jamais_entre_deux_chiffres", u"est 999 999 999 999.",
                               "...|................"},
                    CasCoupure{"plusieurs_espaces_entre_chiffres", u"9  9 a", "....|."},
                    CasCoupure{"chiffre_puis_mot", u"en position 12 sur", "..|........|..|..."},
                    // A line's trailing spaces stay on it: the break comes after the last one.
                    CasCoupure{"espaces_en_fin_de_mot", u"cent  unités", ".....|......"},
                    CasCoupure{"espace_final", u"cent ", "....."},
                    // A no-break space (before a colon, in a message) is no place to break.
                    CasCoupure{"espace_insecable", u"lexique\u00A0: absent", ".........|......"},
                    CasCoupure{"vide", u"", ""}),
    [](const testing::TestParamInfo<CasCoupure>& cas) { return std::string(cas.param.nom); });

// The Win32 edit control breaks a line too long at the start of the word it reaches: the word
// goes whole to the next line, a number of a message with it.
TEST(MotsDuControle, DebutEtSuivant) {
    constexpr std::u16string_view texte = u"plus grand est 999 999 999 999. Fin";
    struct Cas {
        std::size_t position;
        std::size_t debut;
        std::size_t suivant;
    };
    const Cas cas[] = {
        {0, 0, 5},    // "plus": the first word
        {7, 5, 11},   // inside "grand"
        {11, 5, 15},  // the start of "est": the word before it is "grand"
        {20, 15, 32}, // inside the number: its first group
        {31, 15, 32}, // right after "999.": still the number's start
        {33, 32, 35}, // inside "Fin", the last word
        {35, 32, 35}, // the end
        {99, 32, 35}, // past the end, as far as the end
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ModuleCoupure::DebutDuMot(texte, c.position), c.debut) << c.position;
        EXPECT_EQ(ModuleCoupure::MotSuivant(texte, c.position), c.suivant) << c.position;
    }
    EXPECT_TRUE(ModuleCoupure::EstSeparateur(texte, 4));
    EXPECT_FALSE(ModuleCoupure::EstSeparateur(texte, 18));
    EXPECT_FALSE(ModuleCoupure::EstSeparateur(texte, 99));
}

} // namespace
