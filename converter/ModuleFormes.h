// The ways of writing a number, one row each: a number (12,5: douze unités et cinq dixièmes), a
// sum of money in the lexicon's currency (douze euros et cinquante centimes), a rank (12:
// douzième). Each row says how it is shown and asked for (the window's option button, the
// command's option) and how it writes; nothing else chooses between forms by name. A new way of
// writing is a new file and a row here.
#pragma once

#include <span>
#include <string_view>

enum class Forme { Nombre, Montant, Rang };

namespace ModuleFormes {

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
};

// Every way of writing, in the order the window and the help show them; the first is the
// default.
std::span<const Ecriture> Ecritures();
const Ecriture& EcritureDe(Forme forme);

} // namespace ModuleFormes
