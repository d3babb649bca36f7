// A control as a screen reader finds it (MSAA): the system's own accessible object for it, with
// the name and the description the window gives. Everything else (role, state, value, text, the
// place on screen) is the system's.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ModuleAccessible {

// What the window says of one of its controls, asked each time a reader asks.
struct Textes {
    std::u16string nom;
    std::u16string description;
};
using Source = Textes (*)(HWND controle);

// The answer to WM_GETOBJECT for a control's client area: its accessible object, named and
// described by `source`. Nothing for any other object, or when the system's accessibility library
// cannot be had: the control's own procedure answers then. The library is loaded the first time
// a reader asks, never at start.
std::optional<LRESULT> Repondre(HWND controle, WPARAM w, LPARAM l, Source source);

} // namespace ModuleAccessible
