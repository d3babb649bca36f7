// The background picture at the window's size, whatever its proportions: each pixel of a smaller
// one is the average of the part of the picture it covers, and a larger one is interpolated
// between the picture's pixels. For the
// front ends whose toolkit does not do it well and fast (the Win32 one: GDI's stretch is blocky
// unless asked for its halftone mode, which costs more at each start than this).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace ModuleEtirement {

// Pixels of four bytes each, rows one after the other with no gap. The first three bytes of a
// pixel are its colours, in any order; the fourth is zero in the result.
struct Image {
    std::span<const std::uint8_t> octets;
    int largeur;
    int hauteur;
};

// Writes `source` spread over `largeur` × `hauteur` pixels into `cible`, which holds exactly
// that many pixels. Nothing is written when a size is zero or the spans do not match them.
void Etirer(const Image& source, std::span<std::uint8_t> cible, int largeur, int hauteur);

} // namespace ModuleEtirement
