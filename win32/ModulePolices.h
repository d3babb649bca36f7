// The window's fonts on Windows: outline faces only (TrueType or OpenType), drawn smooth at any
// size. Every Windows has a bitmap face of some of the names the older systems used ("MS Sans
// Serif"), which would be drawn unsmoothed and blocky: a bitmap face is never taken.
#pragma once

#include "window/ModuleFenetre.h"

#include <windows.h>

#include <span>
#include <string_view>

namespace ModulePolices {

// The first face of the list that the system has as an outline face; none (empty) when it has
// none of them, and the system then chooses an outline face of its own.
std::u16string_view Famille(std::span<const std::u16string_view> familles);

// The font of that face (or of the system's choice, for none), at its size in points for this
// resolution, an outline face whatever the name; slanted when asked.
HFONT Creer(const ModuleFenetre::Police& modele, std::u16string_view famille, UINT pointsParPouce,
            bool italique = false);

} // namespace ModulePolices
