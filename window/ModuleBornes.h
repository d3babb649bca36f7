// Where the units of a text that a screen reader asks for begin and end: a character, a word, a
// sentence, a line, a paragraph, around a position, before it or after it. Written here once,
// for every control whose text a reader reviews or a braille display shows, so that no question
// about a text ever depends on the toolkit's own answer, and every answer comes from a bounded
// walk of the text around the position.
#pragma once

#include <span>
#include <string_view>

namespace ModuleBornes {

enum class Unite { Caractere, Mot, Phrase, Ligne, Paragraphe };

// The characters [debut, fin) of the text. Both -1 when there is no such unit.
struct Etendue {
    int debut = -1;
    int fin = -1;
    friend bool operator==(const Etendue&, const Etendue&) = default;
};

// The text's lines as its control lays them out: the position where each line after the first
// begins, in order. Empty for a control of one line.
using DebutsDeLignes = std::span<const int>;

// The unit that holds `position` (0 to the text's length). At the very end of the text, the last
// unit of its kind, but for a character, which is an empty unit there (its start and end both
// the length). A word is a run of characters other than spaces and the spaces after it (the
// spaces before the first word are a unit of their own); a sentence ends after the spaces that
// follow « . », « ! », « ? » or « … »; a paragraph after a line feed or a paragraph separator. A
// character is a whole UTF-16 pair. Of an empty text, an empty unit at 0; outside the text, none.
Etendue Autour(std::u16string_view texte, int position, Unite unite, DebutsDeLignes lignes = {});
// The unit right before the one that holds `position`; no unit when that one is the first.
Etendue Avant(std::u16string_view texte, int position, Unite unite, DebutsDeLignes lignes = {});
// The unit right after the one that holds `position`; no unit when that one is the last.
Etendue Apres(std::u16string_view texte, int position, Unite unite, DebutsDeLignes lignes = {});

} // namespace ModuleBornes
