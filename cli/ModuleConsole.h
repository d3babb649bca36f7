// What vbnum-cli needs from the system around it, the same on every system: its arguments in
// UTF-8, and standard streams that carry bytes as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ModuleConsole {

// The arguments after the program's name, in UTF-8. On Windows they come from the wide command
// line, so that a character the 8-bit code page cannot hold still arrives as it was typed.
std::vector<std::string> Arguments(int argc, char** argv);

// Readies the standard descriptors; call it once, before any reading or writing. On Windows
// input and output are bytes, untranslated (no CR added or dropped, Ctrl-Z no end of input).
void PreparerFlux();

// Writes UTF-8 text on a standard descriptor, as ModuleDescripteurs::Ecrire does: 0, or the
// cause of the failure. A pipe or a file gets the bytes as they are, on every system. A Windows
// console gets the same text as characters, so that it shows the accents whatever its code
// page; a character cut between two writes waits there for its end.
int Ecrire(int descripteur, std::string_view octets) noexcept;

} // namespace ModuleConsole
