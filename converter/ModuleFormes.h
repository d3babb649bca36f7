// The ways of writing a number, one row each: a number (12,5: douze unités et cinq dixièmes), a
// sum of money in the lexicon's currency (douze euros et cinquante centimes), a rank (12:
// douzième). Each row says how it is shown and asked for (the window's option button, the
// command's option), what it refuses before any word is read, how it writes, which of its
// sections it reads at once, and how its text is read back; nothing else chooses between forms by
// name. A new way of writing is a new file, a row here, and its section of the lexicon in
// ModuleGrammaire.
#pragma once

#include "converter/ModuleMontant.h"
#include "converter/ModuleOrthographe.h"

#include <span>
#include <string>
#include <string_view>

enum class Forme { Nombre, Montant, Rang };

namespace ModuleFormes {

// How a text of a writing stands, for its reading back: a number and its decimal places (vingt et
// une unités et cinq dixièmes), a sum and its currency (douze euros et cinquante centimes), an
// ordinal (vingt et unième, premier). A new way of writing of one of these kinds is read back
// with no line of the reading's own.
enum class Relecture { Decimales, Somme, Ordinal };

// A number as typed: its digits, and the sign or code of a currency typed with it.
using Saisie = ModuleMontant::Saisie;

struct Ecriture {
    Forme forme;
    // Its name, as the window's option button is heard and as a reading announces it.
    std::u16string_view nom;
    // The option button's caption; "&" marks the letter Alt presses.
    std::u16string_view legende;
    // What the option button does, for a screen reader.
    std::u16string_view description;
    // The command's option that asks for it, empty for the writing used when none is given;
    // and what the command's help says of it (its lines ending with LF, at most 54 columns).
    std::string_view option;
    std::string_view aide;
    // Whether the window's box keeps a typed full stop, for `saisir` to read (a sum's dots are
    // read as invoices write them); elsewhere it becomes a comma as it is typed.
    bool gardePoint;
    // How it takes the text as typed, before the converter's own checks: its number, and the
    // sign of a currency typed with it (a sum reads its dots as invoices write them; elsewhere a
    // full stop is a comma). Throws ErreurConversion for what the form cannot hold.
    Saisie (*saisir)(std::u16string texte);
    // What it refuses before any word is read, by throwing ErreurConversion: `nb` as the
    // converter has checked it (digits and at most one comma, not too many of them).
    void (*verifier)(std::u16string_view nb);
    // Its writing, in the orthography the lexicon's [Grammaire] chooses: the number as checked by
    // the converter and by `verifier`, not empty; words asked in the order they are written.
    std::u16string (*ecrire)(const Saisie& saisie, const ModuleOrthographe::Reglages& reglages,
                             const ModuleOrthographe::Lecteur& mot);
    // Where [Grammaire] chooses nothing: the converter's original writing (true), or `ecrire`
    // in the traditional orthography.
    bool origine;
    // A section whose words go together: the first of them asked brings the others of `cles`
    // in the same pass over the file. Empty for none.
    std::u16string_view rassemblee;
    std::span<const std::u16string_view> cles;
    // How its text is read back, and the section of the words only its texts hold (the decimal
    // places, the currency, premier), read when a text turns out to need them.
    Relecture relecture;
    std::u16string_view section;
    // Whether it writes in the gender asked (vingt et une, première); a sum takes its currency's.
    bool prendGenre;
};

// Every way of writing, in the order the window and the help show them; the first is the
// default.
std::span<const Ecriture> Ecritures();
const Ecriture& EcritureDe(Forme forme);

} // namespace ModuleFormes
