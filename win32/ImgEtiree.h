// The background picture: decoded once, then spread over the window's whole inner area, whatever
// its proportions, and drawn behind every control.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <memory>

class ImgEtiree {
public:
    // The decoder's own memory, given back to it.
    using Pixels = std::unique_ptr<std::uint8_t, void (*)(void*)>;

    ImgEtiree() = default;
    ~ImgEtiree();
    ImgEtiree(const ImgEtiree&) = delete;
    ImgEtiree& operator=(const ImgEtiree&) = delete;

    // Reads and decodes the picture. Throws ModuleDemarrage::ErreurChargement, naming the file,
    // when it is missing, cannot be read, is no picture, or is damaged (cut short above all).
    void Charger(const std::filesystem::path& chemin);

    // The picture at this size, in pixels, as the window will draw it.
    void Etirer(int largeur, int hauteur);

    // Draws the picture at the top-left corner of `dc`, the window's inner area or a part of it
    // whose origin is given in the inner area's coordinates.
    void Dessiner(HDC dc, POINT origine = {0, 0}) const;

    // A brush that paints the picture where it lies under a control at `origine` of the inner
    // area, set on that control's `dc`: a transparent label then shows the picture, not a box.
    HBRUSH Pinceau(HDC dc, POINT origine) const;

private:
    Pixels pixels_{nullptr, nullptr}; // the picture as decoded, in a DIB's order
    SIZE tailleImage_{0, 0};
    HBITMAP etiree_ = nullptr;
    HBRUSH pinceau_ = nullptr;
    SIZE taille_{0, 0};
};
