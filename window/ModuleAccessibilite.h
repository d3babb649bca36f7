// How the window is heard and seen, whatever toolkit draws it: what a screen reader says when the
// result frame changes, how a refusal looks unlike words, and the French typography of what the
// frame shows. Both front ends bind these. (The order in which a reader finds the controls, and
// what it says of each, are the controls' records, in ModuleFenetre.)
#pragma once

#include "window/ModuleChoix.h"
#include "window/ModuleFenetre.h"

#include <string>
#include <string_view>

namespace ModuleAccessibilite {

// What a screen reader says as the frame changes, without the focus moving to it: the words as
// they stand; a refusal as an error, « Erreur : » and its message. Nothing for a frame emptied.
std::u16string Annonce(std::u16string_view texte, bool refus);

// The ways of writing are one group, which a reader names, and in which it places each option:
// an option's description starts with the group's name and its place there (« 2 sur 3 »), then
// says what it does, from the way of writing's row.
inline constexpr std::u16string_view NomGroupeFormes = u"Écrire comme";
std::u16string DescriptionOption(const ModuleChoix::Choix& choix);

// The result's description while it holds a refusal: it then holds no words of a number.
inline constexpr std::u16string_view DescriptionRefus =
    u"Pourquoi le nombre ne s'écrit pas en lettres";
// The description a control has now: its record's, but the result's while it holds a refusal.
std::u16string_view DescriptionActuelle(const ModuleFenetre::Fiche& fiche, bool refus);

// What a screen reader says once « Autre conversion » emptied the box and gave it the focus,
// whether the focus moved or was there already: the box by its name, and that it is empty.
std::u16string AnnonceAutreConversion();

// A refusal does not look like words: its own colour (dark red, as legible on the white frame as
// the navy words), and signs that do not rely on colour alone: slanted letters, and a border
// around the frame as thick as its inner margin.
inline constexpr ModuleFenetre::Couleur TexteRefus{160, 0, 0};
inline constexpr bool ItaliqueRefus = true;
inline constexpr int BordureRefus = 30; // twips, two pixels at 96 dots per inch

// A remark on a text in words read back looks like neither words nor a refusal: its own colour
// (dark brown, as legible on the white frame), upright letters, and a border half as thick as a
// refusal's.
inline constexpr ModuleFenetre::Couleur TexteRemarque{128, 64, 0};
inline constexpr bool ItaliqueRemarque = false;
inline constexpr int BordureRemarque = 15; // twips, one pixel at 96 dots per inch

// How far apart two colours are to the eye, as the ratio of their relative luminances (1 to 21):
// text is legible on its background from 4.5.
double Contraste(const ModuleFenetre::Couleur& texte, const ModuleFenetre::Couleur& fond);

// A message as French typography sets it: a no-break space (U+00A0) after « and before », :, ;,
// ! and ?, where the message has an ordinary space, so that no line of the frame ever ends on a
// « or starts with a colon. Nothing else changes; the text keeps its length.
std::u16string Typographie(std::u16string texte);

} // namespace ModuleAccessibilite
