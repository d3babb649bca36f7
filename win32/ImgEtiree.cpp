#include "win32/ImgEtiree.h"

#include "window/ModuleEtirement.h"
#include "window/ModuleImage.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// The picture's decoder is compiled into the program: the system's imaging component would load
// COM and a dozen libraries at each start, for one small picture. JPEG first, and PNG, BMP and GIF,
// the formats a user may put under that name; the bytes are read here, never by the decoder.
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_THREAD_LOCALS
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

// The whole file, or false when it cannot be opened or read. The path goes to the system wide,
// as it stands.
bool LireFichier(const std::filesystem::path& chemin, std::vector<std::uint8_t>& octets) {
    const HANDLE fichier = CreateFileW(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (fichier == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER longueur{};
    DWORD lus = 0;
    // A picture of 64 MiB is no background picture any more.
    const bool lu =
        GetFileSizeEx(fichier, &longueur) != 0 && longueur.QuadPart >= 0 &&
        longueur.QuadPart <= (LONGLONG{64} << 20) &&
        (octets.resize(static_cast<std::size_t>(longueur.QuadPart)), true) &&
        ReadFile(fichier, octets.data(), static_cast<DWORD>(octets.size()), &lus, nullptr) != 0 &&
        lus == octets.size();
    CloseHandle(fichier);
    return lu;
}

// The picture decoded, four bytes a pixel in a DIB's order (blue, green, red, unused), or
// nothing when the bytes are no picture the decoder can read (`endommagee` then tells whether its
// header was sound and its pixels were not).
ImgEtiree::Pixels Decoder(const std::vector<std::uint8_t>& octets, SIZE& taille, bool& endommagee) {
    endommagee = false;
    int largeur = 0, hauteur = 0, canaux = 0;
    if (octets.empty() || octets.size() > INT32_MAX ||
        stbi_info_from_memory(octets.data(), static_cast<int>(octets.size()), &largeur, &hauteur,
                              &canaux) == 0 ||
        largeur <= 0 || hauteur <= 0) {
        return {nullptr, &stbi_image_free};
    }
    ImgEtiree::Pixels pixels(stbi_load_from_memory(octets.data(), static_cast<int>(octets.size()),
                                                   &largeur, &hauteur, &canaux, 4),
                             &stbi_image_free);
    if (pixels == nullptr) {
        endommagee = true;
        return pixels;
    }
    // Red, green, blue and alpha from the decoder, turned in place: the picture is held once.
    const std::size_t octetsImage =
        std::size_t{4} * static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur);
    std::uint8_t* const p = pixels.get();
    for (std::size_t i = 0; i < octetsImage; i += 4) {
        std::swap(p[i], p[i + 2]);
        p[i + 3] = 0;
    }
    taille = {largeur, hauteur};
    return pixels;
}

} // namespace

ImgEtiree::~ImgEtiree() {
    if (pinceau_ != nullptr) {
        DeleteObject(pinceau_);
    }
    if (etiree_ != nullptr) {
        DeleteObject(etiree_);
    }
}

void ImgEtiree::Charger(const std::filesystem::path& chemin) {
    ModuleImage::VerifierImage(chemin);
    std::vector<std::uint8_t> octets;
    if (!LireFichier(chemin, octets)) {
        throw ModuleImage::ImageIllisible(chemin);
    }
    // A picture cut short is refused before its decoder sees it, whatever that would make of it.
    bool endommagee = !ModuleImage::JpegEntier(octets);
    SIZE taille{};
    Pixels pixels =
        endommagee ? Pixels{nullptr, &stbi_image_free} : Decoder(octets, taille, endommagee);
    if (pixels == nullptr) {
        ModuleImage::RefuserSiTropGrande(chemin, octets);
        throw endommagee ? ModuleImage::ImageEndommagee(chemin)
                         : ModuleImage::ImageInvalide(chemin);
    }
    pixels_ = std::move(pixels);
    tailleImage_ = taille;
    taille_ = {0, 0};
}

void ImgEtiree::Etirer(int largeur, int hauteur) {
    if (pixels_ == nullptr || largeur <= 0 || hauteur <= 0 ||
        (etiree_ != nullptr && taille_.cx == largeur && taille_.cy == hauteur)) {
        return;
    }
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = largeur;
    format.bmiHeader.biHeight = -hauteur; // from the top row down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP etiree = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (etiree == nullptr) {
        return;
    }
    ModuleEtirement::Etirer(
        {{pixels_.get(), std::size_t{4} * static_cast<std::size_t>(tailleImage_.cx) *
                             static_cast<std::size_t>(tailleImage_.cy)},
         tailleImage_.cx,
         tailleImage_.cy},
        {static_cast<std::uint8_t*>(bits),
         std::size_t{4} * static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur)},
        largeur, hauteur);
    if (pinceau_ != nullptr) {
        DeleteObject(pinceau_);
    }
    if (etiree_ != nullptr) {
        DeleteObject(etiree_);
    }
    etiree_ = etiree;
    pinceau_ = CreatePatternBrush(etiree_);
    taille_ = {largeur, hauteur};
}

void ImgEtiree::Dessiner(HDC dc, POINT origine) const {
    if (etiree_ == nullptr) {
        return;
    }
    const HDC memoire = CreateCompatibleDC(dc);
    const HGDIOBJ ancienne = SelectObject(memoire, etiree_);
    BitBlt(dc, 0, 0, taille_.cx - origine.x, taille_.cy - origine.y, memoire, origine.x, origine.y,
           SRCCOPY);
    SelectObject(memoire, ancienne);
    DeleteDC(memoire);
}

HBRUSH ImgEtiree::Pinceau(HDC dc, POINT origine) const {
    // A pattern brush starts at the origin of the control's own area; moved back by the
    // control's place, it lines up with the picture under the control.
    SetBrushOrgEx(dc, -origine.x, -origine.y, nullptr);
    return pinceau_ != nullptr ? pinceau_ : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}
