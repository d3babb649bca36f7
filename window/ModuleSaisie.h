// What the number box takes, whatever toolkit draws it: the filter of each character typed, and
// what a paste puts in it, of any length.
#pragma once

#include "converter/ModuleFormes.h"
#include "window/ModuleChoix.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ModuleSaisie {

// The box takes a text of any length, typed or pasted, for the converter to read or to refuse
// by its own rules: the toolkits' own limits (30,000 characters in a Win32 edit control, 32,767
// in a Qt line edit) are raised to the most both can hold.
inline constexpr int LongueurMaximaleTxtNombre = 0x7FFFFFFE;

// The filter of every character typed into the box, by its UTF-16 code: a full stop becomes a
// comma, backspace, the comma and the digits pass, anything else becomes 0 and is dropped. A
// way of writing that keeps the full stop (a sum, for the converter to read as invoices write it:
// 1.234,50 is a thousand and more, 12.50 twelve and a half, 1.000 either) keeps every character
// typed, its separators and its currency's sign with it, for the converter to judge.
void TxtNombre_KeyPress(std::int16_t& code, Forme forme = Forme::Nombre);
// The filter for a choice: a text in words, to be read back, takes the letters (those a lexicon
// of Windows-1252 can hold, capitals too), spaces, hyphens, apostrophes (the typewriter's and the
// typographic one) and backspace; a writing takes the number's characters as above.
void TxtNombre_KeyPress(std::int16_t& code, const ModuleChoix::Choix& choix);

// Each UTF-16 unit of a typed text through the filter, in order; those it sets to 0 are dropped.
std::u16string Filtrer(std::u16string_view texte, Forme forme = Forme::Nombre);
std::u16string Filtrer(std::u16string_view texte, const ModuleChoix::Choix& choix);

// What a paste puts into the box: the pasted text, unfiltered, without one line end at its very
// end (copying a spreadsheet cell adds one), and each full stop a comma, as when typed (but where
// the way of writing keeps it). Nothing else of it changes: the converter names what it cannot
// read.
std::u16string TexteColle(std::u16string_view texte, Forme forme = Forme::Nombre);
// The same for a choice: a text in words keeps its full stops, as a sum does.
std::u16string TexteColle(std::u16string_view texte, const ModuleChoix::Choix& choix);

} // namespace ModuleSaisie
