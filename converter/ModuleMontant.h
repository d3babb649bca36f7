// A sum of money in words, in the lexicon's currency: vingt et un euros et cinquante centimes.
// The numerals are those of ModuleOrthographe, in the orthography the lexicon chooses; the
// currency's words come from the lexicon's section [Monnaie].
#pragma once

#include "converter/ModuleOrthographe.h"

#include <array>
#include <string>
#include <string_view>

namespace ModuleMontant {

inline constexpr std::u16string_view Section = u"Monnaie";

// The keys of [Monnaie]: the unit's singular and plural (euro, euros), its form after million and
// milliard, de included (d'euros, de francs), the subunit's singular and plural (centime,
// centimes), and the word that joins the two parts (et; empty for none).
inline constexpr std::u16string_view CleUnite = u"Unite";
inline constexpr std::u16string_view CleUnites = u"Unites";
inline constexpr std::u16string_view CleComplement = u"Complement";
inline constexpr std::u16string_view CleSousUnite = u"SousUnite";
inline constexpr std::u16string_view CleSousUnites = u"SousUnites";
inline constexpr std::u16string_view CleLiaison = u"Liaison";
inline constexpr std::array<std::u16string_view, 6> Cles{CleUnite,     CleUnites,     CleComplement,
                                                         CleSousUnite, CleSousUnites, CleLiaison};

// Refuses, before any word is read, a sum with a non-zero third decimal or beyond: a sum is
// written to the subunit, and never rounded. `nb` is as the converter has checked it.
void Verifier(std::u16string_view nb);

// The words for the sum `nb` (digits and at most one comma, checked by the converter and by
// Verifier, not empty). Words are asked in the order they are written.
std::u16string Ecrire(std::u16string_view nb, const ModuleOrthographe::Reglages& reglages,
                      const ModuleOrthographe::Lecteur& mot);

} // namespace ModuleMontant
