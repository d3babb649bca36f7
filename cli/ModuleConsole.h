// What vbnum-cli needs from the system around it, the same on every system: its arguments in
// UTF-8, and standard streams that carry bytes as they are.
#pragma once

#include <string>
#include <vector>

namespace ModuleConsole {

// The arguments after the program's name, in UTF-8. On Windows they come from the wide command
// line, so that a character the 8-bit code page cannot hold still arrives as it was typed.
std::vector<std::string> Arguments(int argc, char** argv);

// Readies the standard streams; call it once, before any reading or writing. On Windows input
// and output are bytes, untranslated (no CR added or dropped, Ctrl-Z no end of input): UTF-8 to
// a pipe or a file, as on Linux. A console gets the same text as UTF-16, written as characters,
// so that it shows the accents whatever its code page.
void PreparerFlux();

} // namespace ModuleConsole
