// The window program's command line, answered the same under every toolkit: --help and
// --version, an option that is none of the program's, and what it says when no display can be
// reached.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ModuleOptions {

// The window program's --help and --version, answered before any window toolkit starts, so that
// they work without a display. `arguments` are the program's, UTF-8, without its own name.
// Gives the exit status when one of them was asked for (its answer written on standard output,
// or a French message on standard error when that cannot be written), nothing otherwise: the
// window then opens.
std::optional<int> RepondreAuxOptions(std::span<const std::string_view> arguments,
                                      bool sortieFermee);

// The arguments left once the toolkit took its own options: an option among them (a dash and
// something, before any "--") is none of the program's. Names the first on standard error, in
// French, and gives the status of a misused command (2); nothing when there is none. Other
// arguments are ignored.
std::optional<int> RefuserOptionsInconnues(std::span<const std::string_view> restants);

// What those two say, for a front end that shows it elsewhere (a message box, where no console
// is to be had): the answer to --help or --version, or the message naming an unknown option
// (its lines ending with LF); nothing when there is none.
std::optional<std::string> ReponseAuxOptions(std::span<const std::string_view> arguments);
std::optional<std::string> MessageOptionInconnue(std::span<const std::string_view> restants);

// What the window program says, UTF-8 and without the program's name, when no display can be
// reached: `affichage` is the X display it was given (DISPLAY), empty when none.
std::string MessageSansAffichage(std::string_view affichage);

} // namespace ModuleOptions
