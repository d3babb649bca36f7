#include "win32/ImgEtiree.h"

#include "window/ModuleFenetre.h"

#include <wincodec.h>

#include <cstdint>
#include <span>
#include <vector>

// The imaging factory made without COM's activation, which would set up an apartment and look
// the class up in the registry at each start; the toolchain's headers do not declare it.
extern "C" HRESULT WINAPI WICCreateImagingFactory_Proxy(UINT version,
                                                        IWICImagingFactory** fabrique);

namespace {

// 32 bits a pixel, blue, green, red and one unused byte: what a DIB section holds.
constexpr GUID FormatBgr32 = {
    0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0f}};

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

// A JPEG's compressed data ends with its end-of-image marker: a file cut short has none after its
// first scan. Inside compressed data a 0xFF byte is followed by 0 or a restart marker only, so the
// marker found there is that one. Other bytes are left to their decoder.
bool JpegEntier(std::span<const std::uint8_t> octets) {
    if (octets.size() < 2 || octets[0] != 0xFF || octets[1] != 0xD8) {
        return true;
    }
    // The segments before the first scan, each with its length, the scan's header included.
    std::size_t i = 2;
    while (i + 4 <= octets.size() && octets[i] == 0xFF) {
        const std::uint8_t marqueur = octets[i + 1];
        if (marqueur == 0xFF) {
            ++i;
            continue;
        }
        i += 2 + (std::size_t{octets[i + 2]} << 8 | octets[i + 3]);
        if (marqueur == 0xDA) {
            break;
        }
    }
    for (; i + 1 < octets.size(); ++i) {
        if (octets[i] == 0xFF && octets[i + 1] == 0xD9) {
            return true;
        }
    }
    return false;
}

// Releases a COM object when it goes out of scope.
template <typename T> struct Libere {
    T* objet = nullptr;
    ~Libere() {
        if (objet != nullptr) {
            objet->Release();
        }
    }
    T** operator&() { return &objet; }
    T* operator->() const { return objet; }
};

// The picture decoded into a DIB section of its own size, or nothing when the bytes are no
// picture the system can read (`endommagee` then tells whether its pixels were damaged).
HBITMAP Decoder(const std::vector<std::uint8_t>& octets, bool& endommagee) {
    endommagee = false;
    Libere<IWICImagingFactory> fabrique;
    Libere<IWICStream> flux;
    Libere<IWICBitmapDecoder> decodeur;
    Libere<IWICBitmapFrameDecode> image;
    Libere<IWICFormatConverter> conversion;
    UINT largeur = 0, hauteur = 0;
    if (octets.empty() || octets.size() > UINT32_MAX ||
        FAILED(WICCreateImagingFactory_Proxy(WINCODEC_SDK_VERSION, &fabrique)) ||
        FAILED(fabrique->CreateStream(&flux)) ||
        FAILED(flux->InitializeFromMemory(const_cast<BYTE*>(octets.data()),
                                          static_cast<DWORD>(octets.size()))) ||
        FAILED(fabrique->CreateDecoderFromStream(flux.objet, nullptr,
                                                 WICDecodeMetadataCacheOnDemand, &decodeur)) ||
        FAILED(decodeur->GetFrame(0, &image)) ||
        FAILED(fabrique->CreateFormatConverter(&conversion)) ||
        FAILED(conversion->Initialize(image.objet, FormatBgr32, WICBitmapDitherTypeNone, nullptr, 0,
                                      WICBitmapPaletteTypeCustom)) ||
        FAILED(conversion->GetSize(&largeur, &hauteur)) || largeur == 0 || hauteur == 0 ||
        largeur > 16384 || hauteur > 16384) {
        return nullptr;
    }
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = static_cast<LONG>(largeur);
    format.bmiHeader.biHeight = -static_cast<LONG>(hauteur); // from the top row down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
    const UINT pas = largeur * 4;
    if (bitmap == nullptr) {
        return nullptr;
    }
    if (FAILED(conversion->CopyPixels(nullptr, pas, pas * hauteur, static_cast<BYTE*>(pixels)))) {
        DeleteObject(bitmap);
        endommagee = true;
        return nullptr;
    }
    return bitmap;
}

} // namespace

ImgEtiree::~ImgEtiree() {
    for (HGDIOBJ objet : {static_cast<HGDIOBJ>(pinceau_), static_cast<HGDIOBJ>(etiree_),
                          static_cast<HGDIOBJ>(image_)}) {
        if (objet != nullptr) {
            DeleteObject(objet);
        }
    }
}

void ImgEtiree::Charger(const std::filesystem::path& chemin) {
    ModuleFenetre::VerifierImage(chemin);
    std::vector<std::uint8_t> octets;
    if (!LireFichier(chemin, octets)) {
        throw ModuleFenetre::ImageIllisible(chemin);
    }
    // A picture cut short is refused before its decoder sees it, whatever that would make of it.
    bool endommagee = !JpegEntier(octets);
    const HBITMAP image = endommagee ? nullptr : Decoder(octets, endommagee);
    if (image == nullptr) {
        throw endommagee ? ModuleFenetre::ImageEndommagee(chemin)
                         : ModuleFenetre::ImageInvalide(chemin);
    }
    if (image_ != nullptr) {
        DeleteObject(image_);
    }
    image_ = image;
}

void ImgEtiree::Etirer(int largeur, int hauteur) {
    if (image_ == nullptr || largeur <= 0 || hauteur <= 0 ||
        (etiree_ != nullptr && taille_.cx == largeur && taille_.cy == hauteur)) {
        return;
    }
    BITMAP source{};
    if (GetObjectW(image_, sizeof source, &source) == 0) {
        return;
    }
    const HDC ecran = GetDC(nullptr);
    const HDC depuis = CreateCompatibleDC(ecran);
    const HDC vers = CreateCompatibleDC(ecran);
    const HBITMAP etiree = CreateCompatibleBitmap(ecran, largeur, hauteur);
    ReleaseDC(nullptr, ecran);
    if (etiree != nullptr) {
        const HGDIOBJ ancienneSource = SelectObject(depuis, image_);
        const HGDIOBJ ancienneCible = SelectObject(vers, etiree);
        // Every pixel of the picture counts in the smaller one, as a photo viewer shrinks it.
        SetStretchBltMode(vers, HALFTONE);
        SetBrushOrgEx(vers, 0, 0, nullptr);
        StretchBlt(vers, 0, 0, largeur, hauteur, depuis, 0, 0, source.bmWidth, source.bmHeight,
                   SRCCOPY);
        SelectObject(vers, ancienneCible);
        SelectObject(depuis, ancienneSource);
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
    DeleteDC(vers);
    DeleteDC(depuis);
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
