#include "win32/ModuleCentrage.h"

namespace ModuleCentrage {

namespace {

// The height of a line of the box's font.
int HauteurLigne(HWND boite) {
    const HDC dc = GetDC(boite);
    const HGDIOBJ ancienne =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(boite, WM_GETFONT, 0, 0)));
    TEXTMETRICW mesures{};
    GetTextMetricsW(dc, &mesures);
    SelectObject(dc, ancienne);
    ReleaseDC(boite, dc);
    return mesures.tmHeight;
}

// The border's thickness, and the room between it and the words at the sides, as an edit
// control with a border of its own keeps them.
int Bordure() {
    return GetSystemMetrics(SM_CXBORDER);
}
int Ecart() {
    return Bordure() + 1;
}

// The inner area within the box's outer rectangle (both from the box's outer top-left corner):
// the room at the sides, and the line in the middle of the height, an odd pixel below it.
RECT Interieur(const RECT& cadre, int ligne) {
    RECT interieur = cadre;
    InflateRect(&interieur, -Ecart(), 0);
    const int reste = (cadre.bottom - cadre.top) - ligne;
    if (reste >= 2 * Ecart()) {
        interieur.top = cadre.top + reste / 2;
        interieur.bottom = interieur.top + ligne;
    } else {
        InflateRect(&interieur, 0, -Bordure());
    }
    return interieur;
}

void PeindreCadre(HWND boite) {
    RECT cadre{};
    GetWindowRect(boite, &cadre);
    OffsetRect(&cadre, -cadre.left, -cadre.top);
    RECT interieur{};
    GetClientRect(boite, &interieur);
    MapWindowPoints(boite, nullptr, reinterpret_cast<POINT*>(&interieur), 2);
    RECT fenetre{};
    GetWindowRect(boite, &fenetre);
    OffsetRect(&interieur, -fenetre.left, -fenetre.top);

    const HDC dc = GetWindowDC(boite);
    ExcludeClipRect(dc, interieur.left, interieur.top, interieur.right, interieur.bottom);
    // The room in the box's own background, as its window gives it (its colours, or the
    // system's in high contrast), and the border as the edit control draws its own.
    const auto fond = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(boite), WM_CTLCOLOREDIT,
                                                            reinterpret_cast<WPARAM>(dc),
                                                            reinterpret_cast<LPARAM>(boite)));
    FillRect(dc, &cadre, fond != nullptr ? fond : GetSysColorBrush(COLOR_WINDOW));
    for (int i = 0; i < Bordure(); ++i) {
        RECT trait = cadre;
        InflateRect(&trait, -i, -i);
        FrameRect(dc, &trait, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    ReleaseDC(boite, dc);
}

} // namespace

std::optional<LRESULT> Traiter(HWND boite, UINT message, WPARAM w, LPARAM l, WNDPROC systeme) {
    switch (message) {
    case WM_NCCALCSIZE: {
        // The first rectangle given is the box's outer one, in its parent's coordinates.
        RECT& rectangle = *reinterpret_cast<RECT*>(l);
        const RECT interieur = Interieur(rectangle, HauteurLigne(boite));
        rectangle = interieur;
        return 0;
    }
    case WM_NCPAINT:
        PeindreCadre(boite);
        return 0;
    case WM_NCHITTEST: {
        // A click anywhere within the box is a click in the box.
        const LRESULT ici = CallWindowProcW(systeme, boite, message, w, l);
        return ici == HTNOWHERE ? HTCLIENT : ici;
    }
    case WM_SETFONT: {
        // Another font, another line: the inner area is cut again.
        const LRESULT reponse = CallWindowProcW(systeme, boite, message, w, l);
        SetWindowPos(boite, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return reponse;
    }
    default:
        return std::nullopt;
    }
}

} // namespace ModuleCentrage
