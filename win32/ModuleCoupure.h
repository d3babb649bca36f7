// Where the result's lines may break: at spaces only. The system's edit control also breaks
// after a hyphen ("quatre-" on one line, "vingt-deux" on the next); this rule replaces its own.
#pragma once

#include <windows.h>

namespace ModuleCoupure {

// The edit control's word-break procedure (EM_SETWORDBREAKPROC): words are what lies between
// spaces, hyphens included.
int CALLBACK Coupure(LPWSTR texte, int position, int longueur, int action);

} // namespace ModuleCoupure
