// Digit groups, as French writes them: "1 234 567,5". The separator between two groups is a
// space, a no-break space or a narrow no-break space; the whole part groups its digits by three
// from the comma leftwards, the decimal part from the comma rightwards ("3,141 59").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ModuleGroupes {

// The number without its group separators, when each separator lies between two digits and the
// rest of the text is digits and commas (and a minus sign in front). Any other text comes back
// as it is, for the converter to refuse by its own rules. Throws ErreurConversion, naming the
// group, for digits grouped other than by three ("12 34").
std::u16string SansGroupes(std::u16string nb);

// In a number whose digits are grouped (a separator between two digits somewhere in it), the
// first character that breaks the rules at its own place: a character that is neither a digit,
// a comma nor a separator (the minus sign in front aside), or a separator that stands first,
// last, after anything but a digit, or before another separator or a comma. A separator before
// any other character is left to that character, which is the one at fault: "1 234,56 €" names
// the euro sign. Nothing when the digits are not grouped, or nothing breaks the rules there.
std::optional<std::size_t> CaractereFautif(std::u16string_view nb);

// The character at `i` as a message names it: its name for one nobody sees ("marque d'ordre
// des octets"), its code for one with no name, itself between quotes otherwise.
std::u16string NomCaractere(std::u16string_view texte, std::size_t i);

// Refuses the character at `i` in the text typed, naming it (or its code, for one nobody sees)
// and its place.
[[noreturn]] void RefuserCaractere(std::u16string_view nb, std::size_t i);

// The separators of a sum as invoices and cheques write it, read into those of a number, the
// text keeping its length and so its positions: a dot or an apostrophe between groups becomes a
// space, a dot that marks the decimals a comma. With a comma, every dot and apostrophe separates
// groups (1.234,50, 1'234,50); without one, several dots do (1.234.567), and one dot marks the
// decimals when one or two digits follow it (12.50), or when spaces or apostrophes group the
// digits before it (1'234.50). One dot before exactly three digits, and nothing else, is refused
// as ambiguous (1.000: a thousand, or one?), as a dot or an apostrophe after the comma is.
// Throws ErreurConversion for those, and names the first character that has no place in a sum.
std::u16string SeparateursMontant(std::u16string nb);

} // namespace ModuleGroupes
