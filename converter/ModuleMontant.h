// A sum of money in words, in the lexicon's currency: vingt et un euros et cinquante centimes.
// The numerals are those of ModuleOrthographe, in the orthography the lexicon chooses; the
// currency's words, and the facts of its grammar, come from the lexicon's section [Monnaie].
#pragma once

#include "converter/ModuleMots.h"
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

// The facts of the currency's grammar, each with its values, the first one the value of a lexicon
// that leaves the key out: the gender of the unit and of the subunit (une livre, un euro), whether
// there is a subunit and whether its name is written after a whole part (douze dollars
// cinquante), and the signs and codes a sum may be typed with (€ EUR), separated by spaces.
inline constexpr std::u16string_view CleGenre = u"Genre";
inline constexpr std::u16string_view CleGenreSousUnite = u"GenreSousUnite";
inline constexpr std::u16string_view CleSubdivision = u"Subdivision";
inline constexpr std::u16string_view CleSignes = u"Signes";
inline constexpr std::u16string_view Masculin = u"masculin";
inline constexpr std::u16string_view Feminin = u"féminin";
inline constexpr std::u16string_view Nommee = u"nommée";
inline constexpr std::u16string_view SansNom = u"sans nom";
inline constexpr std::u16string_view Aucune = u"aucune";
inline constexpr std::array<std::u16string_view, 2> Genres{Masculin, Feminin};
inline constexpr std::array<std::u16string_view, 3> Subdivisions{Nommee, SansNom, Aucune};
// A currency without a subunit needs neither its names nor the word that joins it.
inline constexpr std::array<std::u16string_view, 3> ClesSousUnite{CleSousUnite, CleSousUnites,
                                                                  CleLiaison};
inline constexpr std::array<ModuleMots::Fait, 4> Faits{
    {{CleGenre, Genres},
     {CleGenreSousUnite, Genres},
     {CleSubdivision, Subdivisions, Aucune, ClesSousUnite},
     {CleSignes, {}}}};

// Every key a sum reads, its words and its facts, read together in one pass over the file.
inline constexpr std::array<std::u16string_view, 10> ClesLues{
    CleUnite,   CleUnites, CleComplement,     CleSousUnite,   CleSousUnites,
    CleLiaison, CleGenre,  CleGenreSousUnite, CleSubdivision, CleSignes};

// A sum as it was typed: its number, and the sign or code of its currency typed before or after
// it (12,50 €, CHF 12.50, 12 $ CA), without the blanks between them; empty when none was typed.
struct Saisie {
    std::u16string nombre;
    std::u16string signe;
};

// The sum typed, its currency's sign apart and its separators read as ModuleGroupes'
// SeparateursMontant reads them. Throws ErreurConversion for what a sum cannot hold.
Saisie Lire(std::u16string texte);

// Refuses, before any word is read, a sum with a non-zero third decimal or beyond: a sum is
// written to the subunit, and never rounded. `nb` is as the converter has checked it.
void Verifier(std::u16string_view nb);

// The words for the sum `nb` (digits and at most one comma, checked by the converter and by
// Verifier, not empty), typed with the sign `signe` (empty for none), which must be one of the
// lexicon's. Words are asked in the order they are written; the converter gives each fact of
// Faits that the lexicon leaves out its first value, so that a fact is empty only in a writing
// that stops at its first word. Throws ErreurConversion for a sum the currency cannot write.
std::u16string Ecrire(std::u16string_view nb, std::u16string_view signe,
                      const ModuleOrthographe::Reglages& reglages,
                      const ModuleOrthographe::Lecteur& mot);

} // namespace ModuleMontant
