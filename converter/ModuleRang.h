// A rank in words, the ordinal of a whole number from 1: premier, vingt et unième, deux
// centième. The numerals are those of ModuleOrthographe, in the orthography the lexicon chooses;
// the ordinals that no rule makes come from the lexicon's section [Rang].
#pragma once

#include "converter/ModuleOrthographe.h"

#include <string>
#include <string_view>

namespace ModuleRang {

inline constexpr std::u16string_view Section = u"Rang";

// The last word of a cardinal with the ordinal's ending: quatre, quatrième; cinq, cinquième.
std::u16string Ordinal(std::u16string mot);

// The lexicon's premier in the feminine, as every adjective in -er: première.
std::u16string Premiere(std::u16string premier);

// Refuses, before any word is read, what has no rank: zero, and a number with a comma.
// `nb` is as the converter has checked it.
void Verifier(std::u16string_view nb);

// The words for the rank `nb` (digits, checked by the converter and by Verifier, not empty).
// Words are asked in the order they are written.
std::u16string Ecrire(std::u16string_view nb, const ModuleOrthographe::Reglages& reglages,
                      const ModuleOrthographe::Lecteur& mot);

} // namespace ModuleRang
