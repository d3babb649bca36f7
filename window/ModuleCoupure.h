// Where the result's lines may break, for every toolkit: at spaces only, never at a hyphen
// ("quatre-vingt-deux" stays whole), and never between two digits (a number in a message,
// "999 999 999 999", stays whole). The Qt frame lays out its lines by CoupureApres; the Win32
// edit control asks its word-break procedure, which answers by the three others.
#pragma once

#include <cstddef>
#include <string_view>

namespace ModuleCoupure {

// The character at `i` separates two words: a space, but not one of the spaces between two
// digits.
bool EstSeparateur(std::u16string_view texte, std::size_t i);

// A line may end after the character at `i`: a separator followed by a word. The spaces at a
// line's end stay on it, after its last word.
bool CoupureApres(std::u16string_view texte, std::size_t i);

// Where the word that ends before `position` begins (the separators right before `position`
// skipped): a line too long for its width is broken there, so that the word goes whole to the
// next line. 0 when it is the first word.
std::size_t DebutDuMot(std::u16string_view texte, std::size_t position);

// Where the word after `position` begins: past the rest of the word at `position`, then past
// the separators after it. The text's length when none follows.
std::size_t MotSuivant(std::u16string_view texte, std::size_t position);

} // namespace ModuleCoupure
