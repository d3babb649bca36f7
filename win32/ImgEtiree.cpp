#include "win32/ImgEtiree.h"

#include "window/ModuleFenetre.h"

#include <ocidl.h>
#include <olectl.h>

namespace {

// The whole file into movable global memory, as a stream over it wants; nothing when it cannot
// be opened or read. The path goes to the system wide, as it stands.
HGLOBAL LireFichier(const std::filesystem::path& chemin, DWORD& taille) {
    const HANDLE fichier = CreateFileW(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (fichier == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    LARGE_INTEGER longueur{};
    HGLOBAL memoire = nullptr;
    // A picture of 64 MiB is no background picture any more.
    if (GetFileSizeEx(fichier, &longueur) != 0 && longueur.QuadPart >= 0 &&
        longueur.QuadPart <= (LONGLONG{64} << 20)) {
        taille = static_cast<DWORD>(longueur.QuadPart);
        memoire = GlobalAlloc(GMEM_MOVEABLE, taille == 0 ? 1 : taille);
    }
    if (memoire != nullptr) {
        void* octets = GlobalLock(memoire);
        DWORD lus = 0;
        const bool lu = octets != nullptr &&
                        ReadFile(fichier, octets, taille, &lus, nullptr) != 0 && lus == taille;
        GlobalUnlock(memoire);
        if (!lu) {
            GlobalFree(memoire);
            memoire = nullptr;
        }
    }
    CloseHandle(fichier);
    return memoire;
}

} // namespace

ImgEtiree::~ImgEtiree() {
    if (pinceau_ != nullptr) {
        DeleteObject(pinceau_);
    }
    if (etiree_ != nullptr) {
        DeleteObject(etiree_);
    }
    if (image_ != nullptr) {
        image_->Release();
    }
}

void ImgEtiree::Charger(const std::filesystem::path& chemin) {
    ModuleFenetre::VerifierImage(chemin);
    DWORD taille = 0;
    const HGLOBAL memoire = LireFichier(chemin, taille);
    if (memoire == nullptr) {
        throw ModuleFenetre::ImageIllisible(chemin);
    }
    IStream* flux = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memoire, TRUE, &flux))) {
        GlobalFree(memoire);
        throw ModuleFenetre::ImageIllisible(chemin);
    }
    IPicture* image = nullptr;
    const HRESULT lu = OleLoadPicture(flux, static_cast<LONG>(taille), FALSE, IID_IPicture,
                                      reinterpret_cast<void**>(&image));
    flux->Release();
    short genre = PICTYPE_NONE;
    if (FAILED(lu) || image == nullptr || FAILED(image->get_Type(&genre)) ||
        genre != PICTYPE_BITMAP) {
        if (image != nullptr) {
            image->Release();
        }
        throw ModuleFenetre::ImageInvalide(chemin);
    }
    if (image_ != nullptr) {
        image_->Release();
    }
    image_ = image;
}

void ImgEtiree::Etirer(int largeur, int hauteur) {
    if (image_ == nullptr || largeur <= 0 || hauteur <= 0 ||
        (etiree_ != nullptr && taille_.cx == largeur && taille_.cy == hauteur)) {
        return;
    }
    OLE_HANDLE poignee = 0;
    BITMAP source{};
    if (FAILED(image_->get_Handle(&poignee)) ||
        GetObjectW(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(poignee)), sizeof source,
                   &source) == 0) {
        return;
    }
    const HDC ecran = GetDC(nullptr);
    const HDC depuis = CreateCompatibleDC(ecran);
    const HDC vers = CreateCompatibleDC(ecran);
    const HBITMAP etiree = CreateCompatibleBitmap(ecran, largeur, hauteur);
    ReleaseDC(nullptr, ecran);
    if (etiree != nullptr) {
        const HGDIOBJ ancienneSource =
            SelectObject(depuis, reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(poignee)));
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
