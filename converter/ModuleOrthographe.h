// French numbers as their writers write them: the traditional spelling or the 1990 one, with the
// lexicon's words for 70 and 90 (septante, nonante) or France's soixante-dix and quatre-vingt-dix.
// The lexicon's [Grammaire] chooses; without it the converter keeps its original writing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ModuleOrthographe {

// The lexicon's sections of numerals: the words of 0 to 16 and of the tens, and the names of the
// decimal places.
inline constexpr std::u16string_view Chiffres = u"Chiffres";
inline constexpr std::u16string_view Decimale = u"Decimale";

enum class Orthographe {
    Traditionnelle, // the Académie's rules before 1990: vingt et un, deux cent mille
    Rectifiee,      // the 1990 rectifications: every numeral joined, vingt-et-un, deux-cent-mille
};

// The gender of what is counted: un or une, premier or première.
enum class Genre { Masculin, Feminin };

struct Reglages {
    Orthographe orthographe = Orthographe::Traditionnelle;
    // 70 to 79 and 90 to 99 from the words for 60 and 80 and those for 10 to 19, as in France:
    // the keys 70 and 90 are then never asked.
    bool soixanteDix = false;
    // The gender a number or a rank is asked in (vingt et une, première); not the lexicon's
    // choice but its caller's. A sum takes its currency's instead.
    Genre genre = Genre::Masculin;

    friend bool operator==(const Reglages&, const Reglages&) = default;
};

// Whether the word for 80 multiplies vingt (quatre-vingt), which then takes the plural s at the
// end of a number, joins 81 and 91 without et, and builds 90 to 99; huitante and octante do not.
inline constexpr std::u16string_view MotVingt = u"vingt";
inline bool VingtMultiplie(std::u16string_view motQuatreVingt) {
    return motQuatreVingt.ends_with(MotVingt);
}

// A word of the lexicon, for a key of the section "Chiffres" or "Decimale", asked at the moment
// it is needed: the converter's own lookup, with its refusals.
using Lecteur = std::function<std::u16string(std::u16string_view section, std::u16string_view cle)>;

// The words for `nb`: digits and at most one comma, as the converter has checked it (not empty,
// at most twelve significant digits in the whole part, and twelve decimals once the trailing
// zeros are dropped). Words are asked in the order they are written.
std::u16string Ecrire(std::u16string_view nb, const Reglages& reglages, const Lecteur& mot);

// The pieces a text is made of, for the writings built on the numerals (sums, ranks).

// What stands before a piece of the text.
enum class Lien {
    Trait,   // a hyphen in both orthographies: the tens and their unit, dix-sept, quatre-vingt-dix
    Numeral, // between two numerals: a space in the traditional spelling, a hyphen in 1990's
    Nom,     // around million, milliard and the words after the number: a space in both
};

struct Morceau {
    std::u16string texte;
    Lien lien;
    bool un = false; // the word for 1 as the last numeral: it agrees with unité
};

// How a whole number ends: as a cardinal (deux cents, quatre-vingts, deux millions), or as the
// stem of an ordinal, whose last word drops the plural s (deux cent-, quatre-vingt-, deux
// million-) before the ending.
enum class Fin { Cardinal, Ordinal };

// The numerals of a whole number of one to twelve significant digits, leading zeros allowed, not
// zero. Words are asked in the order they are written.
std::vector<Morceau> Numeraux(std::u16string_view chiffres, const Reglages& reglages,
                              const Lecteur& mot, Fin fin = Fin::Cardinal);

// The last numeral un of the pieces as une, which agrees with a feminine noun: une, vingt et une,
// quatre-vingt-une, cent une, un million une. Only the last: un before mille stays (vingt et un
// mille), and million and milliard are masculine nouns of their own (un million de livres).
void AuFeminin(std::vector<Morceau>& morceaux);

// The pieces joined: one space between words, or one hyphen, and nothing at either end.
std::u16string Assembler(const std::vector<Morceau>& morceaux, const Reglages& reglages);

} // namespace ModuleOrthographe
