// Reading back: a number written in words gives its digits, and the judgement of its writing.
// The words are the lexicon's and the grammar's own, as the writing uses them: the lexicon is read
// afresh for each text, and never kept. A text is right when it is, letter for letter, what the
// program writes for its number with this lexicon, in the traditional or the 1990 spelling (or
// the original writing, for a lexicon that chooses none), a number or a rank in either gender (a
// sum's gender is its currency's); capitals, several spaces, a final full stop and the
// typographic apostrophe are no faults. A text that says one number written otherwise is faulty:
// its digits, and where it goes wrong. A text that says no single number is refused whole, never
// read in part.
#pragma once

#include "converter/ModuleFormes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ModuleLecture {

enum class Issue { Juste, Fautive, Refusee };

// A word of the text: where it starts (from 0, in UTF-16 code units of the text as given) and
// how many units it spans. A message gives the start from 1, as « en position N ».
struct Endroit {
    std::size_t debut = 0;
    std::size_t longueur = 0;
};

struct Resultat {
    Issue issue = Issue::Refusee;
    // The form read: the one asked, or the one the text turned out to be.
    Forme forme = Forme::Nombre;
    // The digits the text says, as the converter takes them: 21, 21,5, 0,05; a sum with its two
    // decimals when it has centimes (21,50), none when it has none (21); a rank as its number.
    // Empty when refused.
    std::u16string chiffres;
    // Fautive: the remark, naming the first word at fault, its position and the right writing.
    // Refusee: why, in French. Empty when right.
    std::u16string message;
    // Fautive: the number's right writing, in the lexicon's spelling.
    std::u16string ecriture;
    // The word at fault or refused, when the message names one; nothing for an empty text, and
    // for a word missing at the end of the text.
    std::optional<Endroit> endroit;
};

// Reads `texte` as a number in the given form. Every word comes from the lexicon at
// ModuleVbn::CheminIni, read for this text alone; a lexicon the converter would refuse gives a
// refusal with the converter's message. A text of another form is refused, saying which it is.
Resultat Lire(std::u16string_view texte, Forme forme);

// The same, the form recognised from the text: a sum by its currency's words, a rank by its
// ending, otherwise a number.
Resultat Lire(std::u16string_view texte);

} // namespace ModuleLecture
