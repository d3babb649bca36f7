// What the window's option buttons choose, one row each: writing the number one of the ways of
// writing (a row for each of ModuleFormes's), or reading a text in words back to its digits. Each
// row says what the box takes, what "Convertir" does and whether « Au féminin » applies; nothing
// in the window chooses between them by name.
#pragma once

#include "converter/ModuleFormes.h"

#include <span>
#include <string_view>

namespace ModuleChoix {

struct Choix {
    // Its name, as the option button is heard; its caption ("&" marks the letter Alt presses);
    // what it does, for a screen reader.
    std::u16string_view nom;
    std::u16string_view legende;
    std::u16string_view description;
    // The way of writing "Convertir" writes the number in; nothing for a reading.
    const ModuleFormes::Ecriture* ecriture;
    // "Convertir" reads the box's text in words back to its digits, rather than writing it.
    bool lit;
    // The box takes a text in words (letters, spaces, hyphens and apostrophes) rather than digits
    // and a comma.
    bool lettres;
    // The box keeps a typed or pasted full stop; elsewhere it becomes a comma.
    bool gardePoint;
    // « Au féminin » applies: the number is written in the gender asked.
    bool feminin;

    // The same row; a row that writes is also told by its way of writing.
    friend bool operator==(const Choix& a, const Choix& b) { return &a == &b; }
    friend bool operator==(const Choix& choix, Forme forme) {
        return choix.ecriture != nullptr && choix.ecriture->forme == forme;
    }
};

// Every choice, in the order the window shows them: the ways of writing in their rows' order,
// then the reading. The first is the one the window opens with.
std::span<const Choix> Tous();
// The choice that writes in this way.
const Choix& De(Forme forme);
// The choice that reads a text in words back.
const Choix& Lecture();

} // namespace ModuleChoix
