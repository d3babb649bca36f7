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
// then follows). oleacc is loaded the first time a screen reader asks, never at start. The ways
// of writing are heard as one group, each in its place; the result has no shortcut of its own
// (the system would give it the label's, which is the box's), and is described as a refusal
// while `refus`.
LRESULT Repondre(HWND fenetre, WPARAM w, LPARAM l, const ModuleFenetre::Fiche& fiche,
                 bool refus = false);

// The message the window posts itself to raise the result's live-region event: handled once the
// message that changed the result is done, and so after the focus events it caused (an option
// chosen by its letter takes the focus, then writes the number again), which a reader speaks
// first and would cut the new result short with.
inline constexpr UINT MessageRegionVivante = WM_APP + 34;
void AnnoncerRegionVivante(HWND resultat);

} // namespace ModuleAccessible
