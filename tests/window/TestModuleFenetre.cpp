// What the window is, toolkit-free: its controls' records (the layout's pixels, the captions,
// what a screen reader says of each, the ways of writing's buttons), and the default button.
#include "window/ModuleAccessibilite.h"
#include "window/ModuleFenetre.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using ModuleFenetre::Controle;
using ModuleFenetre::FicheDe;
using ModuleFenetre::Fiches;

// 15 twips a pixel at 96 dots per inch; other resolutions round to the nearest pixel.
TEST(Disposition, PixelsSelonLaResolution) {
    EXPECT_EQ(ModuleFenetre::Pixels(ModuleFenetre::LargeurInterieure), 427);
    EXPECT_EQ(ModuleFenetre::Pixels(ModuleFenetre::HauteurInterieure), 284);
    EXPECT_EQ(ModuleFenetre::Pixels(FicheDe(Controle::LblConverti).place.largeur), 387);
    EXPECT_EQ(ModuleFenetre::Pixels(FicheDe(Controle::CmdNewConv).place.largeur, 144), 170);
    EXPECT_EQ(ModuleFenetre::Pixels(375, 120), 31);   // 31.25
    EXPECT_EQ(ModuleFenetre::Pixels(6405, 120), 534); // 533.75
    EXPECT_EQ(ModuleFenetre::Pixels(1695, 192), 226);
    EXPECT_EQ(ModuleFenetre::Pixels(0, 192), 0);
}

// Every control lies inside the window's inner area, and none covers another but the picture:
// however many ways of writing there are, their buttons one under the other.
TEST(Disposition, ControlesDansLaFenetre) {
    using ModuleFenetre::Place;
    std::vector<Place> places;
    for (const ModuleFenetre::Fiche& fiche : Fiches()) {
        places.push_back(fiche.place);
        // Whole pixels at 96 dots per inch, and whole in the smallest window.
        EXPECT_EQ(fiche.place.haut % 15, 0) << std::string(fiche.nom.begin(), fiche.nom.end());
        EXPECT_LE(fiche.place.haut + fiche.place.hauteur, ModuleFenetre::HauteurMinimale);
    }
    for (const Place& p : places) {
        EXPECT_LE(p.gauche + p.largeur, ModuleFenetre::LargeurInterieure);
        EXPECT_LE(p.haut + p.hauteur, ModuleFenetre::HauteurInterieure);
        for (const Place& q : places) {
            if (&p != &q) {
                const bool separes = p.gauche + p.largeur <= q.gauche ||
                                     q.gauche + q.largeur <= p.gauche ||
                                     p.haut + p.hauteur <= q.haut || q.haut + q.hauteur <= p.haut;
                EXPECT_TRUE(separes);
            }
        }
    }
}

// As in a dialog: the focused button is the one Enter presses; from the box and the result,
// "Convertir".
TEST(BoutonParDefaut, SelonLeFocus) {
    const std::pair<Controle, Controle> cas[] = {{Controle::TxtNombre, Controle::CmdConvertir},
                                                 {Controle::LblConverti, Controle::CmdConvertir},
                                                 {Controle::CmdConvertir, Controle::CmdConvertir},
                                                 {Controle::CmdFin, Controle::CmdFin},
                                                 {Controle::CmdNewConv, Controle::CmdNewConv},
                                                 {Controle::Option, Controle::CmdConvertir}};
    for (const auto& [focus, attendu] : cas) {
        EXPECT_EQ(ModuleFenetre::BoutonParDefaut(focus), attendu) << static_cast<int>(focus);
    }
}

// Every control has a name and a description of its own; the result is named by itself, not by
// the label beside the box (a screen reader would read it as the box's label).
TEST(Accessibilite, NomsEtDescriptionsPropres) {
    std::vector<std::u16string_view> noms;
    for (const ModuleFenetre::Fiche& fiche : Fiches()) {
        if (fiche.genre == ModuleFenetre::Genre::Etiquette) {
            continue; // heard as the box it names, below
        }
        const ModuleFenetre::Accessible accessible = fiche.accessible;
        EXPECT_FALSE(accessible.nom.empty()) << static_cast<int>(fiche.controle);
        EXPECT_FALSE(accessible.description.empty()) << static_cast<int>(fiche.controle);
        EXPECT_EQ(accessible.nom.find(u'&'), std::u16string_view::npos);
        for (const std::u16string_view autre : noms) {
            EXPECT_NE(accessible.nom, autre);
        }
        noms.push_back(accessible.nom);
    }
    EXPECT_EQ(FicheDe(Controle::LblConverti).accessible.nom, u"Résultat");
    // The label is heard as the box it names, with no colon, and says what it does.
    const ModuleFenetre::Accessible label = FicheDe(Controle::Label2).accessible;
    EXPECT_EQ(label.nom, FicheDe(Controle::TxtNombre).accessible.nom);
    EXPECT_EQ(label.nom.find(u':'), std::u16string_view::npos);
    EXPECT_FALSE(label.description.empty());
}

// What a screen reader says is set in French typography: no ordinary space before « : ; ! ? »
// or after «, where a line could break.
TEST(Accessibilite, DescriptionsEnTypographieFrancaise) {
    std::vector<std::u16string_view> textes;
    for (const ModuleFenetre::Fiche& fiche : Fiches()) {
        textes.push_back(fiche.accessible.nom);
        textes.push_back(fiche.accessible.description);
    }
    for (std::size_t i = 0; i < textes.size(); ++i) {
        EXPECT_EQ(ModuleAccessibilite::Typographie(std::u16string(textes[i])), textes[i])
            << "text " << i;
    }
}

// A front end that names its controls finds each by its name, and none else; each record's rank
// is its place in the reading order.
TEST(Controles, RetrouvesParLeurNom) {
    for (const ModuleFenetre::Fiche& fiche : Fiches()) {
        EXPECT_EQ(ModuleFenetre::FicheNommee(fiche.nom), &fiche);
        EXPECT_EQ(&Fiches()[fiche.rang], &fiche);
    }
    EXPECT_EQ(FicheDe(Forme::Rang).nom, u"OptRang");
    EXPECT_FALSE(ModuleFenetre::FicheNommee(u"ImgFond"));
    EXPECT_FALSE(ModuleFenetre::FicheNommee(u""));
    EXPECT_EQ(FicheDe(Forme::Montant).accessible.nom, u"Montant");
}

// Each caption's "&" marks a letter no other caption takes, Alt and that letter reaching one
// control only; the option buttons' names are their captions without it.
TEST(Legendes, RaccourcisUniques) {
    std::u16string lettres;
    for (const ModuleFenetre::Fiche& fiche : Fiches()) {
        const std::u16string_view legende = fiche.legende;
        if (fiche.genre == ModuleFenetre::Genre::Saisie ||
            fiche.genre == ModuleFenetre::Genre::Resultat) {
            EXPECT_TRUE(legende.empty());
            continue;
        }
        const std::size_t et = legende.find(u'&');
        ASSERT_NE(et, std::u16string_view::npos);
        ASSERT_LT(et + 1, legende.size());
        char16_t lettre = legende[et + 1];
        if (lettre >= u'a' && lettre <= u'z') {
            lettre = static_cast<char16_t>(lettre - u'a' + u'A');
        }
        EXPECT_EQ(fiche.Raccourci(), lettre);
        EXPECT_EQ(lettres.find(lettre), std::u16string::npos) << static_cast<char>(lettre);
        lettres.push_back(lettre);
    }
    EXPECT_EQ(FicheDe(Forme::Nombre).Raccourci(), u'O');
    for (const ModuleFenetre::Fiche& fiche : Fiches()) {
        if (fiche.genre == ModuleFenetre::Genre::Option) {
            std::u16string sansEt(fiche.legende);
            sansEt.erase(sansEt.find(u'&'), 1);
            EXPECT_EQ(fiche.accessible.nom, sansEt);
        }
    }
}

// Each way of writing has its option button, from its row, and each option button its way.
TEST(Formes, UnBoutonParForme) {
    for (const Forme forme : {Forme::Nombre, Forme::Montant, Forme::Rang}) {
        const ModuleFenetre::Fiche& option = FicheDe(forme);
        ASSERT_NE(option.ecriture, nullptr);
        EXPECT_EQ(option.ecriture->forme, forme);
        EXPECT_EQ(option.controle, Controle::Option);
        EXPECT_EQ(option.legende, ModuleFormes::EcritureDe(forme).legende);
        EXPECT_EQ(option.accessible.description, ModuleFormes::EcritureDe(forme).description);
    }
    EXPECT_NE(&FicheDe(Forme::Montant), &FicheDe(Forme::Rang));
    EXPECT_EQ(FicheDe(Controle::CmdConvertir).ecriture, nullptr);
}

} // namespace
