// Digit groups, as French writes them: "1 234 567,5". The separator between two groups is a
// space, a no-break space or a narrow no-break space; the whole part groups its digits by three
// from the comma leftwards, the decimal part from the comma rightwards ("3,141 59").
#pragma once

#include <string>

namespace ModuleGroupes {

// The number without its group separators, when each separator lies between two digits and the
// rest of the text is digits and commas (and a minus sign in front). Any other text comes back
// as it is, for the converter to refuse by its own rules. Throws ErreurConversion, naming the
// group, for digits grouped other than by three ("12 34").
std::u16string SansGroupes(std::u16string nb);

} // namespace ModuleGroupes
