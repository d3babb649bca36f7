// What the window is, whatever toolkit draws it: each of its controls as one record (its place in
// twips, its caption and the letter Alt presses with it, its font, what a screen reader says of
// it, and its rank in the reading and Tab order), its size and colours, and the button Enter
// presses. Both front ends (Qt on Linux, Win32 on Windows) make their controls by walking the
// records; the option buttons come from the window's choices, one for each row.
#pragma once

#include "converter/ModuleFormes.h"
#include "window/ModuleChoix.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ModuleFenetre {

// A rectangle of the layout, in twips from the top-left corner of the window's inner area.
struct Place {
    int gauche;
    int haut;
    int largeur;
    int hauteur;
};

// Twips in pixels at a resolution in dots per inch, rounded to the nearest pixel as the systems
// do: 15 twips make one pixel at 96 dots per inch.
constexpr int Pixels(int twips, int pointsParPouce = 96) {
    const long long produit = static_cast<long long>(twips) * pointsParPouce;
    return static_cast<int>((produit >= 0 ? produit + 720 : produit - 720) / 1440);
}

inline constexpr int LargeurInterieure = 6405;
inline constexpr int HauteurInterieure = 4260;

// The background picture's place. It holds only until the first resize, which spreads the
// picture over the whole inner area: decoration, which no reader and no key reaches, it is none
// of the controls.
inline constexpr Place PlaceImgFond{240, 3600, 1095, 495};

// The smallest inner size the window can be given: every control whole, with the margin the
// controls keep at the left (240 twips) on the right, and 150 twips below the lowest.
inline constexpr int LargeurMinimale = 6405;
inline constexpr int HauteurMinimale = 4245;

// The inner margin of the result frame, between its edge and its words, in twips.
inline constexpr int MargeLblConverti = 45;

inline constexpr std::u16string_view Titre = u"Conversion de nombres en lettres";

// A font: the faces to try in order, its size in points and its weight. The system's own face
// for its windows first ("Segoe UI", then the faces older systems use for theirs); where none
// is there (Linux), the nearest sans-serif faces. On Windows only outline (TrueType or OpenType)
// faces are taken: a bitmap face of one of these names is passed over. Every font of the window
// tries these faces, in this order.
struct Police {
    std::array<std::u16string_view, 5> familles;
    double points;
    bool grasse;
    constexpr bool operator==(const Police&) const = default;
};

inline constexpr std::array<std::u16string_view, 5> FamillesSansSerif{
    u"Segoe UI", u"Tahoma", u"Microsoft Sans Serif", u"DejaVu Sans", u"Liberation Sans"};
// The window's own font, which its buttons and option buttons take: the one such a window gives
// its buttons when none is named, whatever the desktop's, so that their captions fit them at any
// desktop font.
inline constexpr Police PoliceBoutons{FamillesSansSerif, 8.25, false};

struct Couleur {
    std::uint8_t rouge;
    std::uint8_t vert;
    std::uint8_t bleu;
};

// The grey window, and the result as navy words in a white frame, whether empty or not.
inline constexpr Couleur FondFenetre{224, 224, 224};
inline constexpr Couleur FondResultat{255, 255, 255};
inline constexpr Couleur TexteResultat{0, 0, 128};

// The window's controls, each named once. They are named in the order the controls of old were
// made (which the Win32 window's identifiers follow); the option buttons, one for each choice,
// are all Option, each told by its row; « Au féminin » came after them.
enum class Controle {
    CmdNewConv,
    CmdFin,
    CmdConvertir,
    TxtNombre,
    Label2,
    LblConverti,
    Option,
    ChkFeminin
};

// What sort of control a front end makes for a record.
enum class Genre {
    Etiquette, // a caption that takes no focus; its letter gives the focus to the next control
    Saisie,    // the number box
    Option,    // an option button of a group, the choices of what "Convertir" does
    Case,      // a check box, on or off
    Bouton,    // a push button
    Resultat   // the result frame: read-only words, selectable, which scroll
};

// What a screen reader says of a control: its own name, then what it does. The result frame is
// named by itself, never by the label beside the box; its words are its text. The label is heard
// as the box it names.
struct Accessible {
    std::u16string_view nom;
    std::u16string_view description;
};

// One control of the window.
struct Fiche {
    Controle controle;
    Genre genre;
    // Its name in the program: the name its object takes in a toolkit that names them.
    std::u16string_view nom;
    Place place;
    // Its caption as it stands (empty for the box and the result). A "&" marks the letter that
    // Alt and that letter press (the label's gives the focus to the box), as both toolkits read
    // it; each letter is taken once.
    std::u16string_view legende;
    Police police;
    Accessible accessible;
    // Shown as the window opens ("Autre conversion" shows once a result does).
    bool montre = true;
    // Its rank in the reading order: its place among the records.
    std::size_t rang = 0;
    // An option button's choice, whose row gives its caption and accessible texts; nothing for
    // the other controls.
    const ModuleChoix::Choix* choix = nullptr;
    // The way of writing of an option button that writes; nothing for the others.
    const ModuleFormes::Ecriture* ecriture = nullptr;

    // The letter Alt presses with it, as a capital; 0 when its caption marks none.
    constexpr char16_t Raccourci() const {
        const std::size_t et = legende.find(u'&');
        if (et == std::u16string_view::npos || et + 1 >= legende.size()) {
            return 0;
        }
        const char16_t lettre = legende[et + 1];
        return lettre >= u'a' && lettre <= u'z' ? static_cast<char16_t>(lettre - u'a' + u'A')
                                                : lettre;
    }
};

// Every control, in the order a screen reader walks them and Tab goes through them: the label
// right before the box it names, then the box, the choices one under the other in the order of
// their rows, « Au féminin », "Convertir", "FIN", "Autre conversion", and the result last (Tab
// reaches it last, once it holds words; the label Tab never reaches). Each record's rank is its
// place here.
std::span<const Fiche> Fiches();

// The record of a control the window has one of; for Option, the first option button.
const Fiche& FicheDe(Controle controle);
// The option button of a way of writing, and of a choice.
const Fiche& FicheDe(Forme forme);
const Fiche& FicheDe(const ModuleChoix::Choix& choix);
// The control of that name, or nothing.
const Fiche* FicheNommee(std::u16string_view nom);

// The button Enter presses, drawn as the default one, while `focus` has the keyboard focus, as in
// a dialog: from the box and from the result, "Convertir"; a focused button is that button
// itself, and "Convertir" is then drawn as an ordinary one.
Controle BoutonParDefaut(Controle focus);

// The result is reached by Tab once it holds words, so that a keyboard alone can select and copy
// them; empty, it takes the focus on a click only.
constexpr bool ResultatAtteintParTab(std::u16string_view resultat) {
    return !resultat.empty();
}

} // namespace ModuleFenetre
