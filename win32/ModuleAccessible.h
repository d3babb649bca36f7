// What a screen reader hears of a control through MSAA: the system's own accessible object for
// it (its role, state, value, place), with the name and description the window layer gives it.
// Without this, the system names an edit control by the label before it: the result frame would
// be heard as the box's label.
#pragma once

#include "window/ModuleFenetre.h"

#include <windows.h>

namespace ModuleAccessible {

// The answer to WM_GETOBJECT for the control of `fiche`, whose window is `fenetre`: for its
// client object, the system's own object with the window layer's name and description; 0 for
// any other object, or when the accessibility library cannot be had (the system's default answer
// then follows). oleacc is loaded the first time a screen reader asks, never at start.
LRESULT Repondre(HWND fenetre, WPARAM w, LPARAM l, const ModuleFenetre::Fiche& fiche);

} // namespace ModuleAccessible
