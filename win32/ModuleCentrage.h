// The number box's line of text in the middle of its height, as the Qt window draws it. A
// one-line edit control draws its line at the top of its inner area, however tall the box: the
// box is made without a border of its own, and its frame, outside that inner area, is ours: the
// border, then the room on either side of the line, above it and below it, painted in the box's
// background and clicked as the box itself.
#pragma once

#include <windows.h>

#include <optional>

namespace ModuleCentrage {

// The box's answer to a message, for the messages that make its frame; nothing for the others,
// which go on to `systeme`, the edit control's own procedure.
std::optional<LRESULT> Traiter(HWND boite, UINT message, WPARAM w, LPARAM l, WNDPROC systeme);

} // namespace ModuleCentrage
