// How the window is heard and seen: what a screen reader is told as the frame changes, the look
// of a refusal, and the French typography of what the frame shows.
#include "window/ClsFenetre.h"
#include "window/ModuleAccessibilite.h"

#include "lexicon/ModuleVbn.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CasTypographie {
    const char* nom;
    std::u16string_view texte;
    std::u16string_view attendu;
};

class Typographie : public testing::TestWithParam<CasTypographie> {};

// French puts a no-break space inside « » and before the high signs; the rest stays as it is.
TEST_P(Typographie, EspacesInsecablesOuLeFrancaisLesMet) {
    EXPECT_EQ(ModuleAccessibilite::Typographie(std::u16string(GetParam().texte)),
              GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, Typographie,
    testing::Values(
        CasTypographie{"guillemets", u"le groupe « 34 », en position 4",
                       u"le groupe «\u00A034\u00A0», en position 4"},
        CasTypographie{"deux_points", u"Caractère non autorisé : « a »",
                       u"Caractère non autorisé\u00A0: «\u00A0a\u00A0»"},
        CasTypographie{"point_virgule_exclamation_question", u"virgules ; une ! deux ?",
                       u"virgules\u00A0; une\u00A0! deux\u00A0?"},
        // Only an ordinary space becomes a no-break one; a text without them keeps its spaces.
        CasTypographie{"deja_insecable", u"a\u00A0: b", u"a\u00A0: b"},
        CasTypographie{"deux_espaces", u"a  : b", u"a \u00A0: b"},
        CasTypographie{"signe_en_tete", u" : a", u"\u00A0: a"},
        CasTypographie{"guillemet_en_fin", u"a «", u"a «"},
        CasTypographie{"sans_signe", u"vingt-et une unités cinq dixièmes",
                       u"vingt-et une unités cinq dixièmes"},
        CasTypographie{"chemin", u"« C:\\Mes essais\\Vbnum.ini »",
                       u"«\u00A0C:\\Mes essais\\Vbnum.ini\u00A0»"}),
    [](const testing::TestParamInfo<CasTypographie>& cas) { return std::string(cas.param.nom); });

// The words are said as they are, a refusal as an error, an emptied frame not at all.
TEST(Annonce, MotsCommeIlsSontRefusCommeErreurVideMuet) {
    EXPECT_EQ(ModuleAccessibilite::Annonce(u"sept", false), u"sept");
    EXPECT_EQ(ModuleAccessibilite::Annonce(u"Le nombre ne contient aucun chiffre.", true),
              u"Erreur\u00A0: Le nombre ne contient aucun chiffre.");
    EXPECT_EQ(ModuleAccessibilite::Annonce(u"", false), u"");
}

// A refusal has its own colour, as legible on the white frame as the words are.
TEST(ApparenceRefus, CouleurPropreEtLisible) {
    const auto& refus = ModuleAccessibilite::TexteRefus;
    const auto& mots = ModuleFenetre::TexteResultat;
    EXPECT_FALSE(refus.rouge == mots.rouge && refus.vert == mots.vert && refus.bleu == mots.bleu);
    EXPECT_GE(ModuleAccessibilite::Contraste(refus, ModuleFenetre::FondResultat), 4.5);
    // The measure itself: black on white is the greatest contrast, a colour on itself none.
    EXPECT_NEAR(ModuleAccessibilite::Contraste({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ModuleAccessibilite::Contraste(refus, refus), 1.0, 1e-9);
}

// A remark looks like neither the words nor a refusal: a colour of its own, as legible, and
// signs that do not rely on colour alone: a border unlike a refusal's, its letters upright.
TEST(ApparenceRemarque, NiMotsNiRefus) {
    const auto& remarque = ModuleAccessibilite::TexteRemarque;
    for (const ModuleFenetre::Couleur& autre :
         {ModuleFenetre::TexteResultat, ModuleAccessibilite::TexteRefus}) {
        EXPECT_FALSE(remarque.rouge == autre.rouge && remarque.vert == autre.vert &&
                     remarque.bleu == autre.bleu);
    }
    EXPECT_GE(ModuleAccessibilite::Contraste(remarque, ModuleFenetre::FondResultat), 4.5);
    EXPECT_NE(ModuleAccessibilite::BordureRemarque, ModuleAccessibilite::BordureRefus);
    EXPECT_NE(ModuleAccessibilite::ItaliqueRemarque, ModuleAccessibilite::ItaliqueRefus);
}

// The frame shows a refusal set in French typography: no line ends on « nor starts with « : ».
TEST(Typographie, RefusDuConvertisseurDansLeCadre) {
    ModuleVbn::CheminIni = VBNUM_LEXIQUE_LIVRE;
    const ClsVerbanum convertisseur;
    EXPECT_EQ(ClsFenetre::Resultat(convertisseur, u"12a").texte,
              u"Caractère non autorisé\u00A0: «\u00A0a\u00A0» en position 3. Seuls les chiffres et "
              u"une virgule sont acceptés.");
    ModuleVbn::CheminIni.clear();
}

// The ways of writing are heard as one group, each option in its place, then what it does.
TEST(Accessibilite, OptionsDansLeurGroupe) {
    EXPECT_EQ(ModuleAccessibilite::DescriptionOption(ModuleChoix::De(Forme::Nombre)),
              u"Écrire comme, 1 sur 4. Écrit le nombre en lettres, ses décimales comprises");
    EXPECT_EQ(ModuleAccessibilite::DescriptionOption(ModuleChoix::De(Forme::Rang)),
              u"Écrire comme, 3 sur 4. Écrit le nombre comme un rang\u00A0: premier, deuxième, "
              u"troisième…");
}

} // namespace
