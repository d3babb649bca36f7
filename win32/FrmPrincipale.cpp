#include "win32/FrmPrincipale.h"

#include "win32/ModuleAccessible.h"
#include "win32/ModuleCentrage.h"
#include "win32/ModulePolices.h"
#include "window/ModuleAccessibilite.h"
#include "window/ModuleCoupure.h"
#include "window/ModuleImage.h"
#include "window/ModuleSaisie.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <utility>

namespace {

using ModuleFenetre::Controle;
using ModuleFenetre::Fiche;
using ModuleFenetre::Genre;

constexpr DWORD StyleFenetre = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

const wchar_t* Large(std::u16string_view texte) {
    return reinterpret_cast<const wchar_t*>(texte.data());
}

std::wstring TexteLarge(std::u16string_view texte) {
    return std::wstring(texte.begin(), texte.end());
}

COLORREF Couleur(const ModuleFenetre::Couleur& couleur) {
    return RGB(couleur.rouge, couleur.vert, couleur.bleu);
}

RECT Rectangle(const ModuleFenetre::Place& place, UINT pointsParPouce) {
    const int dpi = static_cast<int>(pointsParPouce);
    const int gauche = ModuleFenetre::Pixels(place.gauche, dpi);
    const int haut = ModuleFenetre::Pixels(place.haut, dpi);
    return {gauche, haut, gauche + ModuleFenetre::Pixels(place.largeur, dpi),
            haut + ModuleFenetre::Pixels(place.hauteur, dpi)};
}

void Placer(HWND controle, const ModuleFenetre::Place& place, UINT pointsParPouce) {
    const RECT r = Rectangle(place, pointsParPouce);
    SetWindowPos(controle, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window's outer size for an inner area of these twips, at this resolution.
SIZE TailleFenetre(int largeur, int hauteur, UINT pointsParPouce) {
    const int dpi = static_cast<int>(pointsParPouce);
    RECT cadre{0, 0, ModuleFenetre::Pixels(largeur, dpi), ModuleFenetre::Pixels(hauteur, dpi)};
    AdjustWindowRectExForDpi(&cadre, StyleFenetre, FALSE, 0, pointsParPouce);
    return {cadre.right - cadre.left, cadre.bottom - cadre.top};
}

// Under Wine the desktop's window manager is told no smallest size, and a drag of its border
// gives the window less: the window keeps its own (the system holds it to its smallest), but its
// frame on the screen stays as small, cutting the controls. A size asked below the smallest is
// given back to the screen once the manager's move is done (MessageTailleMinimale). A manager that
// asks the same size again and again is let be after a few answers, so that none is answered
// without end.
constexpr UINT MessageTailleMinimale = WM_APP + 35;
constexpr int EssaisTailleMinimale = 3;

// `refusee` is the last size given back, and `essais` how many times running it was asked.
void GarderTailleMinimale(HWND fenetre, const WINDOWPOS& position, SIZE& refusee, int& essais) {
    if ((position.flags & SWP_NOSIZE) != 0 || IsIconic(fenetre) || IsZoomed(fenetre)) {
        return;
    }
    const SIZE minimale = TailleFenetre(ModuleFenetre::LargeurMinimale,
                                        ModuleFenetre::HauteurMinimale, GetDpiForWindow(fenetre));
    if (position.cx >= minimale.cx && position.cy >= minimale.cy) {
        return;
    }
    if (position.cx == refusee.cx && position.cy == refusee.cy) {
        if (++essais > EssaisTailleMinimale) {
            return;
        }
    } else {
        refusee = {position.cx, position.cy};
        essais = 1;
    }
    PostMessageW(fenetre, MessageTailleMinimale, 0, 0);
}

void RendreTaille(HWND fenetre) {
    if (IsIconic(fenetre) || IsZoomed(fenetre)) {
        return;
    }
    RECT cadre{};
    GetWindowRect(fenetre, &cadre);
    SetWindowPos(fenetre, nullptr, 0, 0, cadre.right - cadre.left, cadre.bottom - cadre.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The window's outer frame for its inner area in twips at this resolution, centred on the
// screen's work area.
RECT CadreCentre(HMONITOR moniteur, UINT pointsParPouce) {
    const SIZE taille = TailleFenetre(ModuleFenetre::LargeurInterieure,
                                      ModuleFenetre::HauteurInterieure, pointsParPouce);
    MONITORINFO ecran{};
    ecran.cbSize = sizeof ecran;
    GetMonitorInfoW(moniteur, &ecran);
    const LONG gauche =
        ecran.rcWork.left + (ecran.rcWork.right - ecran.rcWork.left - taille.cx) / 2;
    const LONG haut = ecran.rcWork.top + (ecran.rcWork.bottom - ecran.rcWork.top - taille.cy) / 2;
    return {gauche, haut, gauche + taille.cx, haut + taille.cy};
}

// The result's words keep the frame's inner margin on every side. The edit control gives them
// its whole inner area again whenever it is resized or given a font: this comes after both.
void Marger(HWND resultat, UINT pointsParPouce) {
    const int marge =
        ModuleFenetre::Pixels(ModuleFenetre::MargeLblConverti, static_cast<int>(pointsParPouce));
    // The control's own margins, which it takes from the font, would come on top of the frame's.
    SendMessageW(resultat, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    RECT zone{};
    GetClientRect(resultat, &zone);
    InflateRect(&zone, -marge, -marge);
    SendMessageW(resultat, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&zone));
}

void Remplacer(HFONT& police, HFONT nouvelle) {
    if (police != nullptr) {
        DeleteObject(police);
    }
    police = nouvelle;
}

// The user's high-contrast setting: then every control follows the system's colours, none of
// them the window's own.
bool ContrasteEleve() {
    HIGHCONTRASTW contraste{};
    contraste.cbSize = sizeof contraste;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contraste, &contraste, 0) != 0 &&
           (contraste.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

// The result's word-break procedure (EM_SETWORDBREAKPROC): the window layer's rule, in place of
// the control's own, which also breaks after a hyphen and between the groups of a number.
int CALLBACK Coupure(LPWSTR texte, int position, int longueur, int action) {
    if (texte == nullptr || longueur <= 0) {
        return 0;
    }
    const std::u16string_view mots(reinterpret_cast<const char16_t*>(texte),
                                   static_cast<std::size_t>(longueur));
    const auto ici = static_cast<std::size_t>(position < 0 ? 0 : position);
    switch (action) {
    case WB_ISDELIMITER:
        return ModuleCoupure::EstSeparateur(mots, ici) ? TRUE : FALSE;
    case WB_LEFT:
        return static_cast<int>(ModuleCoupure::DebutDuMot(mots, ici));
    case WB_RIGHT:
        return static_cast<int>(ModuleCoupure::MotSuivant(mots, ici));
    default:
        return 0;
    }
}

// A control's identifier: in the order the window layer names its controls, an option button's
// by its row, and the controls named after the option buttons after the last of them.
int IdentifiantDe(const Fiche& fiche) {
    const std::span<const ModuleChoix::Choix> tous = ModuleChoix::Tous();
    const std::ptrdiff_t ligne = fiche.choix != nullptr ? fiche.choix - tous.data()
                                 : fiche.controle > Controle::Option
                                     ? static_cast<std::ptrdiff_t>(tous.size()) - 1
                                     : 0;
    return IdCmdNewConv + static_cast<int>(fiche.controle) + static_cast<int>(ligne);
}
static_assert(IdCmdNewConv + static_cast<int>(Controle::LblConverti) == IdLblConverti &&
              IdCmdNewConv + static_cast<int>(Controle::Option) == IdPremiereOption);

const Fiche* FicheNumero(int identifiant) {
    for (const Fiche& fiche : ModuleFenetre::Fiches()) {
        if (IdentifiantDe(fiche) == identifiant) {
            return &fiche;
        }
    }
    return nullptr;
}

} // namespace

FrmPrincipale::FrmPrincipale() : logique_(*this) {}

FrmPrincipale::~FrmPrincipale() {
    if (fenetre_ != nullptr) {
        DestroyWindow(fenetre_);
    }
    for (const auto& [modele, police] : polices_) {
        DeleteObject(police);
    }
    if (policeRefus_ != nullptr) {
        DeleteObject(policeRefus_);
    }
    for (HBRUSH pinceau : {fondResultat_, fondFenetre_}) {
        if (pinceau != nullptr) {
            DeleteObject(pinceau);
        }
    }
}

void FrmPrincipale::Charger() {
    ImgFond.Charger(ModuleImage::CheminImage());

    WNDCLASSEXW classe{};
    classe.cbSize = sizeof classe;
    classe.style = CS_HREDRAW | CS_VREDRAW;
    classe.lpfnWndProc = ProcFenetre;
    classe.hInstance = Instance();
    classe.hIcon = LoadIconW(Instance(), MAKEINTRESOURCEW(1));
    classe.hIconSm = static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), 0));
    classe.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    classe.lpszClassName = ClasseFrmPrincipale;
    RegisterClassExW(&classe);

    fondResultat_ = CreateSolidBrush(Couleur(ModuleFenetre::FondResultat));
    fondFenetre_ = CreateSolidBrush(Couleur(ModuleFenetre::FondFenetre));
    // The window is made at its place and size for the main screen's resolution, the one it
    // opens on; only if its own resolution proves another is it placed again.
    const UINT pointsParPouce = GetDpiForSystem();
    const RECT cadre =
        CadreCentre(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), pointsParPouce);
    const std::wstring titre = TexteLarge(ModuleFenetre::Titre);
    fenetre_ = CreateWindowExW(0, ClasseFrmPrincipale, titre.c_str(), StyleFenetre, cadre.left,
                               cadre.top, cadre.right - cadre.left, cadre.bottom - cadre.top,
                               nullptr, nullptr, Instance(), this);
    if (fenetre_ == nullptr) {
        throw ErreurChargement("La fenêtre ne peut pas être créée.");
    }
    // The icon on the window itself too, where the title bar and the task bar ask for it.
    SendMessageW(fenetre_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(classe.hIcon));
    SendMessageW(fenetre_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(classe.hIconSm));
    pointsParPouce_ = GetDpiForWindow(fenetre_);
    CreerControles();
    // As a dialog starts: the mnemonics' underlines and the focus frame show as the user set
    // them, by default once the keyboard is used (Alt shows the underlines).
    SendMessageW(fenetre_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);
    Disposer(pointsParPouce_);
    if (pointsParPouce_ != pointsParPouce) {
        const RECT place =
            CadreCentre(MonitorFromWindow(fenetre_, MONITOR_DEFAULTTOPRIMARY), pointsParPouce_);
        SetWindowPos(fenetre_, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Form_Resize();
    logique_.Form_Load();
}

void FrmPrincipale::Montrer() {
    ShowWindow(fenetre_, SW_SHOW);
    SetFocus(TxtNombre);
    SuivreBoutonParDefaut();
    UpdateWindow(fenetre_);
}

bool FrmPrincipale::TraiterMessage(MSG& message) {
    if (fenetre_ == nullptr) {
        return false;
    }
    const bool pris = IsDialogMessageW(fenetre_, &message) != 0;
    // The dialog keys move the focus and set the buttons' styles their own way: the rule of
    // the window has the last word.
    if (fenetre_ != nullptr) {
        SuivreBoutonParDefaut();
    }
    return pris;
}

// The controls in the window layer's reading order, which Tab follows: the label of the box
// just before it, so that a screen reader names the box by it, the ways of writing one group
// (Tab stops at the checked one, the arrows move between them), and the result last: it takes
// the focus on a click, and Tab reaches it while it holds words.
void FrmPrincipale::CreerControles() {
    const Fiche* precedente = nullptr;
    for (const Fiche& fiche : ModuleFenetre::Fiches()) {
        if (fiche.genre == Genre::Resultat) {
            LblConverti = CreerResultat(false);
            continue;
        }
        // A group begins with the first option button, and again after the last.
        const bool groupe = (fiche.genre == Genre::Option) !=
                            (precedente != nullptr && precedente->genre == Genre::Option);
        DWORD style = WS_CHILD | (fiche.montre ? WS_VISIBLE : 0) | (groupe ? WS_GROUP : 0);
        const wchar_t* classe = L"BUTTON";
        // Each control's messages come to the window first, then go on to the system's
        // procedure of its kind.
        WNDPROC procedure = &ProcBouton;
        WNDPROC* systeme = &procBouton_;
        switch (fiche.genre) {
        case Genre::Etiquette:
            // Its words centred on its height, as the Qt label draws them: on the line of the
            // box's.
            classe = L"STATIC";
            style |= SS_LEFT | SS_CENTERIMAGE;
            procedure = &ProcEtiquette;
            systeme = &procEtiquette_;
            break;
        case Genre::Saisie:
            // Its border is drawn around its line (ModuleCentrage).
            classe = L"EDIT";
            style |= WS_TABSTOP | ES_AUTOHSCROLL;
            procedure = &ProcNombre;
            systeme = &procEdition_;
            break;
        case Genre::Option:
            style |= BS_AUTORADIOBUTTON;
            break;
        case Genre::Case:
            style |= WS_TABSTOP | BS_AUTOCHECKBOX;
            break;
        case Genre::Bouton:
            // Drawn as the default button from the box, where the focus starts.
            style |= WS_TABSTOP | static_cast<DWORD>(ModuleFenetre::BoutonParDefaut(
                                                         Controle::TxtNombre) == fiche.controle
                                                         ? BS_DEFPUSHBUTTON
                                                         : BS_PUSHBUTTON);
            break;
        case Genre::Resultat:
            break;
        }
        const std::u16string legende(fiche.legende);
        const HWND controle =
            CreateWindowExW(0, classe, Large(legende), style, 0, 0, 0, 0, fenetre_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdentifiantDe(fiche))),
                            Instance(), nullptr);
        *systeme = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(controle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
        precedente = &fiche;
    }
    CmdNewConv = ControleDe(ModuleFenetre::FicheDe(Controle::CmdNewConv));
    CmdFin = ControleDe(ModuleFenetre::FicheDe(Controle::CmdFin));
    CmdConvertir = ControleDe(ModuleFenetre::FicheDe(Controle::CmdConvertir));
    TxtNombre = ControleDe(ModuleFenetre::FicheDe(Controle::TxtNombre));
    Label2 = ControleDe(ModuleFenetre::FicheDe(Controle::Label2));
    // A paste of any length is kept whole, for the converter to read or to refuse.
    SendMessageW(TxtNombre, EM_SETLIMITTEXT,
                 static_cast<WPARAM>(ModuleSaisie::LongueurMaximaleTxtNombre), 0);
}

HWND FrmPrincipale::ControleDe(const Fiche& fiche) const {
    return GetDlgItem(fenetre_, IdentifiantDe(fiche));
}

// The result: a read-only text, selectable and copied as the converter wrote it, its lines
// broken at spaces. Its scroll bar shows only when the words do not fit; the control cannot
// take or drop one once made, so the frame is made again with or without it.
HWND FrmPrincipale::CreerResultat(bool defilement) {
    const HWND resultat = CreateWindowExW(
        0, L"EDIT", L"",
        WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
            (defilement ? WS_VSCROLL : 0),
        0, 0, 0, 0, fenetre_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdLblConverti)),
        Instance(), nullptr);
    SendMessageW(resultat, EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(&Coupure));
    SetWindowLongPtrW(resultat, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ProcResultat));
    if (policeResultat_ != nullptr) {
        SendMessageW(resultat, WM_SETFONT,
                     reinterpret_cast<WPARAM>(refus_ ? policeRefus_ : policeResultat_), FALSE);
        Placer(resultat, ModuleFenetre::FicheDe(Controle::LblConverti).place, pointsParPouce_);
        Marger(resultat, pointsParPouce_);
    }
    return resultat;
}

HFONT FrmPrincipale::PoliceDe(const ModuleFenetre::Police& modele) const {
    for (const auto& [police, faite] : polices_) {
        if (police == modele) {
            return faite;
        }
    }
    return nullptr;
}

void FrmPrincipale::Disposer(UINT pointsParPouce) {
    pointsParPouce_ = pointsParPouce;
    // Every font of the window tries the same faces (the window layer holds to it): the system
    // is asked once.
    const std::u16string_view famille = ModulePolices::Famille(ModuleFenetre::FamillesSansSerif);
    for (const auto& [modele, police] : polices_) {
        DeleteObject(police);
    }
    polices_.clear();
    for (const Fiche& fiche : ModuleFenetre::Fiches()) {
        if (PoliceDe(fiche.police) == nullptr) {
            polices_.emplace_back(fiche.police,
                                  ModulePolices::Creer(fiche.police, famille, pointsParPouce));
        }
    }
    const ModuleFenetre::Police& resultat = ModuleFenetre::FicheDe(Controle::LblConverti).police;
    policeResultat_ = PoliceDe(resultat);
    Remplacer(policeRefus_, ModulePolices::Creer(resultat, famille, pointsParPouce,
                                                 ModuleAccessibilite::ItaliqueRefus));
    for (const Fiche& fiche : ModuleFenetre::Fiches()) {
        const HFONT police = fiche.genre != Genre::Resultat ? PoliceDe(fiche.police)
                             : refus_                       ? policeRefus_
                                                            : policeResultat_;
        SendMessageW(ControleDe(fiche), WM_SETFONT, reinterpret_cast<WPARAM>(police), FALSE);
    }
    for (const Fiche& fiche : ModuleFenetre::Fiches()) {
        Placer(ControleDe(fiche), fiche.place, pointsParPouce);
    }
    Marger(LblConverti, pointsParPouce);
    const HDC dc = GetDC(LblConverti);
    const HGDIOBJ ancienne = SelectObject(dc, policeResultat_);
    TEXTMETRICW mesures{};
    GetTextMetricsW(dc, &mesures);
    SelectObject(dc, ancienne);
    ReleaseDC(LblConverti, dc);
    hauteurLigne_ = mesures.tmHeight > 0 ? mesures.tmHeight : 1;
    InvalidateRect(fenetre_, nullptr, TRUE);
}

// The picture covers the whole inner area at every size; the controls keep their places.
void FrmPrincipale::Form_Resize() {
    RECT interieur{};
    GetClientRect(fenetre_, &interieur);
    ImgFond.Etirer(interieur.right, interieur.bottom);
    // A hidden window is drawn whole when it shows.
    if (IsWindowVisible(fenetre_) != 0) {
        RedrawWindow(fenetre_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

// By the control's identifier: the windows of others have none of the layer's.
const Fiche* FrmPrincipale::FicheDe(HWND controle) const {
    if (controle == nullptr || GetParent(controle) != fenetre_) {
        return nullptr;
    }
    return FicheNumero(GetDlgCtrlID(controle));
}

const Fiche* FrmPrincipale::FicheDuFocus() const {
    return FicheDe(GetFocus());
}

void FrmPrincipale::SuivreBoutonParDefaut() {
    const Fiche* focus = FicheDuFocus();
    if (focus == nullptr) {
        return;
    }
    const Controle defaut = ModuleFenetre::BoutonParDefaut(focus->controle);
    for (const Fiche& fiche : ModuleFenetre::Fiches()) {
        if (fiche.genre != Genre::Bouton) {
            continue;
        }
        const HWND bouton = ControleDe(fiche);
        const auto voulu =
            static_cast<DWORD>(fiche.controle == defaut ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if ((static_cast<DWORD>(GetWindowLongW(bouton, GWL_STYLE)) & BS_TYPEMASK) != voulu) {
            SendMessageW(bouton, BM_SETSTYLE, voulu, TRUE);
        }
    }
}

LRESULT CALLBACK FrmPrincipale::ProcFenetre(HWND fenetre, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* soi =
            static_cast<FrmPrincipale*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        soi->fenetre_ = fenetre;
        SetWindowLongPtrW(fenetre, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(soi));
    }
    auto* soi = reinterpret_cast<FrmPrincipale*>(GetWindowLongPtrW(fenetre, GWLP_USERDATA));
    if (soi == nullptr) {
        return DefWindowProcW(fenetre, message, w, l);
    }
    return soi->Traiter(message, w, l);
}

LRESULT FrmPrincipale::Traiter(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case ModuleAccessible::MessageRegionVivante:
        ModuleAccessible::AnnoncerRegionVivante(LblConverti);
        return 0;
    case WM_SIZE:
        if (TxtNombre != nullptr) {
            Form_Resize();
        }
        return 0;
    case WM_GETMINMAXINFO: {
        // Never smaller than every control whole, at the window's resolution.
        const SIZE taille =
            TailleFenetre(ModuleFenetre::LargeurMinimale, ModuleFenetre::HauteurMinimale,
                          GetDpiForWindow(fenetre_));
        reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {taille.cx, taille.cy};
        return 0;
    }
    case WM_WINDOWPOSCHANGING:
        GarderTailleMinimale(fenetre_, *reinterpret_cast<const WINDOWPOS*>(l), tailleRefusee_,
                             essaisTaille_);
        return DefWindowProcW(fenetre_, message, w, l);
    case MessageTailleMinimale:
        RendreTaille(fenetre_);
        return 0;
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
        if (ContrasteEleve()) {
            // High contrast: the system's colours everywhere, and no picture under the words.
            RECT interieur{};
            GetClientRect(fenetre_, &interieur);
            FillRect(reinterpret_cast<HDC>(w), &interieur, GetSysColorBrush(COLOR_BTNFACE));
        } else {
            ImgFond.Dessiner(reinterpret_cast<HDC>(w));
        }
        return message == WM_ERASEBKGND ? 1 : 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        // The high-contrast setting or the system's colours changed: every control is drawn
        // again by the new rule.
        RedrawWindow(fenetre_, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        return DefWindowProcW(fenetre_, message, w, l);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (ContrasteEleve()) {
            return DefWindowProcW(fenetre_, message, w, l);
        }
        if (message == WM_CTLCOLOREDIT) {
            // The box in the window's own colours, as every other control: never the only one
            // dark under dark system colours.
            const auto dc = reinterpret_cast<HDC>(w);
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, Couleur(ModuleFenetre::FondResultat));
            return reinterpret_cast<LRESULT>(fondResultat_);
        }
        if (message == WM_CTLCOLORBTN) {
            // Around a button's face, the picture under it.
            POINT origine{0, 0};
            MapWindowPoints(reinterpret_cast<HWND>(l), fenetre_, &origine, 1);
            return reinterpret_cast<LRESULT>(ImgFond.Pinceau(reinterpret_cast<HDC>(w), origine));
        }
        {
            const auto dc = reinterpret_cast<HDC>(w);
            const auto controle = reinterpret_cast<HWND>(l);
            if (controle == LblConverti) {
                SetTextColor(dc, Couleur(refus_      ? ModuleAccessibilite::TexteRefus
                                         : remarque_ ? ModuleAccessibilite::TexteRemarque
                                                     : ModuleFenetre::TexteResultat));
                SetBkColor(dc, Couleur(ModuleFenetre::FondResultat));
                return reinterpret_cast<LRESULT>(fondResultat_);
            }
            // The label's words lie on the picture itself.
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(0, 0, 0));
            POINT origine{0, 0};
            MapWindowPoints(controle, fenetre_, &origine, 1);
            return reinterpret_cast<LRESULT>(ImgFond.Pinceau(dc, origine));
        }
    case WM_COMMAND:
        // Escape (IDCANCEL) names none of the controls, and does nothing.
        if (const Fiche* fiche = FicheNumero(LOWORD(w)); HIWORD(w) == BN_CLICKED && fiche) {
            switch (fiche->controle) {
            case Controle::CmdConvertir:
                logique_.CmdConvertir_Click();
                break;
            case Controle::CmdNewConv:
                logique_.CmdNewConv_Click();
                break;
            case Controle::CmdFin:
                logique_.CmdFin_Click();
                break;
            case Controle::Option:
                // Clicked, by its letter, or reached by the arrows: the one checked, whatever
                // the button did of its own check by then.
                CocherChoix(*fiche->choix);
                logique_.OptForme_Click(*fiche->choix);
                break;
            case Controle::ChkFeminin:
                logique_.ChkFeminin_Click(SendMessageW(ControleDe(*fiche), BM_GETCHECK, 0, 0) ==
                                          BST_CHECKED);
                break;
            case Controle::TxtNombre:
            case Controle::Label2:
            case Controle::LblConverti:
                break;
            }
        }
        return 0;
    case DM_GETDEFID: {
        // Enter presses the button the focus makes the default one.
        const Fiche* focus = FicheDuFocus();
        const Controle defaut = ModuleFenetre::BoutonParDefaut(
            focus != nullptr ? focus->controle : Controle::TxtNombre);
        return MAKELRESULT(IdentifiantDe(ModuleFenetre::FicheDe(defaut)), DC_HASDEFID);
    }
    case DM_SETDEFID:
        return TRUE;
    case WM_NEXTDLGCTL: {
        // The dialog keys ask the window to move the focus, as a dialog would: a label's mnemonic
        // to the control it names (the next one), a text all selected as Tab leaves it.
        const HWND vers = LOWORD(l) != 0 ? reinterpret_cast<HWND>(w)
                                         : GetNextDlgTabItem(fenetre_, GetFocus(), w != 0);
        if (vers != nullptr && IsChild(fenetre_, vers)) {
            SetFocus(vers);
            if ((SendMessageW(vers, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
                SendMessageW(vers, EM_SETSEL, 0, -1);
            }
        }
        return 0;
    }
    case WM_ACTIVATE:
        // As a dialog does: the focus goes back where it was when the window is active again.
        if (LOWORD(w) == WA_INACTIVE) {
            focusGarde_ = GetFocus();
        } else {
            if (focusGarde_ != nullptr && IsWindow(focusGarde_) && IsChild(fenetre_, focusGarde_) &&
                IsWindowVisible(focusGarde_)) {
                SetFocus(focusGarde_);
            } else {
                FocusNombre();
            }
        }
        return 0;
    case WM_SETFOCUS:
        FocusNombre();
        return 0;
    case WM_DPICHANGED: {
        Disposer(HIWORD(w));
        const auto* propose = reinterpret_cast<const RECT*>(l);
        SetWindowPos(fenetre_, nullptr, propose->left, propose->top, propose->right - propose->left,
                     propose->bottom - propose->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        fenetre_ = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(fenetre_, message, w, l);
    }
}

// The box and the result are the system's edit controls, subclassed: their messages come here
// first, then go on to the edit control's own procedure. The window they belong to is found by
// their parent, which holds it.
FrmPrincipale& FrmPrincipale::De(HWND controle) {
    return *reinterpret_cast<FrmPrincipale*>(GetWindowLongPtrW(GetParent(controle), GWLP_USERDATA));
}

LRESULT CALLBACK FrmPrincipale::ProcNombre(HWND fenetre, UINT message, WPARAM w, LPARAM l) {
    return De(fenetre).TraiterNombre(fenetre, message, w, l);
}

LRESULT CALLBACK FrmPrincipale::ProcResultat(HWND fenetre, UINT message, WPARAM w, LPARAM l) {
    return De(fenetre).TraiterResultat(fenetre, message, w, l);
}

LRESULT CALLBACK FrmPrincipale::ProcBouton(HWND fenetre, UINT message, WPARAM w, LPARAM l) {
    const FrmPrincipale& soi = De(fenetre);
    if (const std::optional<LRESULT> reponse = soi.TraiterControle(fenetre, message, w, l)) {
        return *reponse;
    }
    return CallWindowProcW(soi.procBouton_, fenetre, message, w, l);
}

// The label is heard as the box it names, without its caption's colon, and with what it does.
LRESULT CALLBACK FrmPrincipale::ProcEtiquette(HWND fenetre, UINT message, WPARAM w, LPARAM l) {
    const FrmPrincipale& soi = De(fenetre);
    if (const std::optional<LRESULT> reponse = soi.TraiterControle(fenetre, message, w, l)) {
        return *reponse;
    }
    return CallWindowProcW(soi.procEtiquette_, fenetre, message, w, l);
}

// A screen reader hears each control by the name and description the window layer gives it;
// for anything else, and when the system's answer is to be had only from the system, none.
std::optional<LRESULT> FrmPrincipale::TraiterControle(HWND controle, UINT message, WPARAM w,
                                                      LPARAM l) const {
    if (message != WM_GETOBJECT) {
        return std::nullopt;
    }
    const Fiche* fiche = FicheDe(controle);
    if (fiche == nullptr) {
        return std::nullopt;
    }
    const LRESULT reponse = ModuleAccessible::Repondre(controle, w, l, *fiche, refus_);
    return reponse != 0 ? std::optional<LRESULT>(reponse) : std::nullopt;
}

// Every character typed into the box passes the window's filter. The codes below the space are
// the control keys' commands (Backspace, and Ctrl+C, Ctrl+X, Ctrl+Z), which the filter never sees,
// but Ctrl+V, which pastes by the window's rule.
LRESULT FrmPrincipale::TraiterNombre(HWND fenetre, UINT message, WPARAM w, LPARAM l) {
    if (const std::optional<LRESULT> reponse = TraiterControle(fenetre, message, w, l)) {
        return *reponse;
    }
    // Its line in the middle of its height.
    if (const std::optional<LRESULT> reponse =
            ModuleCentrage::Traiter(fenetre, message, w, l, procEdition_)) {
        return *reponse;
    }
    switch (message) {
    case WM_CHAR:
        if (w == 0x16) {
            Coller();
            return 0;
        }
        if (w >= 0x20) {
            auto code = static_cast<std::int16_t>(static_cast<std::uint16_t>(w));
            ModuleSaisie::TxtNombre_KeyPress(code, logique_.FormeChoisie());
            if (code == 0) {
                return 0;
            }
            w = static_cast<std::uint16_t>(code);
        }
        break;
    case WM_PASTE:
        Coller();
        return 0;
    case WM_KEYDOWN:
        if (w == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0) {
            Coller();
            return 0;
        }
        // The box has no use for the page keys: they scroll the result, so that a long one
        // reads to its end without leaving the box.
        if (w == VK_NEXT || w == VK_PRIOR) {
            SendMessageW(LblConverti, EM_SCROLL, w == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP, 0);
            return 0;
        }
        break;
    default:
        break;
    }
    return CallWindowProcW(procEdition_, fenetre, message, w, l);
}

// Enter converts from the result too, and Escape does nothing there either: the result leaves
// those keys to the window, and keeps the arrows, the page keys and its characters (Ctrl+C).
LRESULT FrmPrincipale::TraiterResultat(HWND fenetre, UINT message, WPARAM w, LPARAM l) {
    if (const std::optional<LRESULT> reponse = TraiterControle(fenetre, message, w, l)) {
        return *reponse;
    }
    switch (message) {
    case WM_GETDLGCODE:
        return CallWindowProcW(procEdition_, fenetre, message, w, l) &
               ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_HASSETSEL);
    case WM_LBUTTONDBLCLK:
        doubleClic_ = static_cast<DWORD>(GetMessageTime());
        pointDoubleClic_ = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        break;
    case WM_LBUTTONDOWN: {
        // A third click right after a double click, where it was, selects the whole text, as
        // in the Qt window.
        const POINT point{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        const DWORD ecart = static_cast<DWORD>(GetMessageTime()) - doubleClic_;
        if (doubleClic_ != 0 && ecart <= GetDoubleClickTime() &&
            std::abs(point.x - pointDoubleClic_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
            std::abs(point.y - pointDoubleClic_.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
            doubleClic_ = 0;
            SetFocus(fenetre);
            SendMessageW(fenetre, EM_SETSEL, 0, -1);
            return 0;
        }
        break;
    }
    case WM_PAINT: {
        const LRESULT peint = CallWindowProcW(procEdition_, fenetre, message, w, l);
        DessinerCadre(fenetre);
        return peint;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus frame comes and goes with the focus.
        InvalidateRect(fenetre, nullptr, FALSE);
        break;
    default:
        break;
    }
    return CallWindowProcW(procEdition_, fenetre, message, w, l);
}

// A paste puts the clipboard's text into the box by the window's rule, unfiltered, in place of
// the selection.
void FrmPrincipale::Coller() {
    if (OpenClipboard(fenetre_) == 0) {
        return;
    }
    std::u16string texte;
    if (const HANDLE donnees = GetClipboardData(CF_UNICODETEXT); donnees != nullptr) {
        if (const auto* caracteres = static_cast<const char16_t*>(GlobalLock(donnees));
            caracteres != nullptr) {
            texte = ModuleSaisie::TexteColle(caracteres, logique_.FormeChoisie());
            GlobalUnlock(donnees);
        }
    }
    CloseClipboard();
    SendMessageW(TxtNombre, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(texte.c_str()));
}

std::u16string FrmPrincipale::TexteNombre() const {
    const int longueur = GetWindowTextLengthW(TxtNombre);
    std::u16string texte(static_cast<std::size_t>(longueur) + 1, u'\0');
    const int lus =
        GetWindowTextW(TxtNombre, reinterpret_cast<wchar_t*>(texte.data()), longueur + 1);
    texte.resize(static_cast<std::size_t>(lus > 0 ? lus : 0));
    return texte;
}

void FrmPrincipale::EcrireNombre(std::u16string_view texte) {
    const std::u16string nombre(texte);
    SetWindowTextW(TxtNombre, reinterpret_cast<const wchar_t*>(nombre.c_str()));
}

// Over the words, as the Qt window draws them: a refusal's border, in its colour, within the
// margin; and the focus frame while the result has the focus.
void FrmPrincipale::DessinerCadre(HWND resultat) const {
    RECT zone{};
    GetClientRect(resultat, &zone);
    const HDC dc = GetDC(resultat);
    if (refus_ || remarque_) {
        // A remark's border is thinner than a refusal's, and of its own colour.
        const int bordure = ModuleFenetre::Pixels(remarque_ ? ModuleAccessibilite::BordureRemarque
                                                            : ModuleAccessibilite::BordureRefus,
                                                  static_cast<int>(pointsParPouce_));
        const HBRUSH pinceau = CreateSolidBrush(
            ContrasteEleve() ? GetSysColor(COLOR_WINDOWTEXT)
                             : Couleur(remarque_ ? ModuleAccessibilite::TexteRemarque
                                                 : ModuleAccessibilite::TexteRefus));
        for (int i = 0; i < bordure; ++i) {
            RECT trait = zone;
            InflateRect(&trait, -i, -i);
            FrameRect(dc, &trait, pinceau);
        }
        DeleteObject(pinceau);
    }
    if (GetFocus() == resultat) {
        RECT cadre = zone;
        InflateRect(&cadre, -1, -1);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, Couleur(ModuleFenetre::FondResultat));
        DrawFocusRect(dc, &cadre);
    }
    ReleaseDC(resultat, dc);
}

// A refusal is drawn unlike words (its colour, slanted letters, a border) and named so; a remark
// unlike either (its colour, upright letters, a thinner border); a new text is said by a screen
// reader where it is.
void FrmPrincipale::EcrireResultat(std::u16string_view texte, Nature nature) {
    const std::u16string resultat(texte);
    const auto* large = reinterpret_cast<const wchar_t*>(resultat.c_str());
    remarque_ = nature == Nature::Remarque;
    if (refus_ != (nature == Nature::Refus)) {
        refus_ = nature == Nature::Refus;
        SendMessageW(LblConverti, WM_SETFONT,
                     reinterpret_cast<WPARAM>(refus_ ? policeRefus_ : policeResultat_), FALSE);
        Marger(LblConverti, pointsParPouce_);
    }
    SetWindowTextW(LblConverti, large);
    InvalidateRect(LblConverti, nullptr, TRUE);
    RECT zone{};
    SendMessageW(LblConverti, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&zone));
    const auto lignes = static_cast<LONG>(SendMessageW(LblConverti, EM_GETLINECOUNT, 0, 0));
    const bool defilement = lignes > (zone.bottom - zone.top) / hauteurLigne_;
    const bool aDefilement = (GetWindowLongW(LblConverti, GWL_STYLE) & WS_VSCROLL) != 0;
    if (defilement == aDefilement) {
        PlacerDansLOrdreDeTabulation(resultat);
        AnnoncerResultat(resultat);
        return;
    }
    const bool avaitFocus = GetFocus() == LblConverti;
    const HWND ancien = LblConverti;
    LblConverti = CreerResultat(defilement);
    SetWindowPos(LblConverti, ancien, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowTextW(LblConverti, large);
    PlacerDansLOrdreDeTabulation(resultat);
    if (avaitFocus) {
        SetFocus(LblConverti);
    }
    DestroyWindow(ancien);
    AnnoncerResultat(resultat);
}

// A screen reader says the frame's new text where it is, without the focus moving to it: the
// frame is a live region that changed, told once the message at hand is done.
void FrmPrincipale::AnnoncerResultat(std::u16string_view resultat) {
    if (!resultat.empty()) {
        PostMessageW(fenetre_, ModuleAccessible::MessageRegionVivante, 0, 0);
    }
}

void FrmPrincipale::PlacerDansLOrdreDeTabulation(std::u16string_view resultat) {
    const LONG style = GetWindowLongW(LblConverti, GWL_STYLE);
    SetWindowLongW(LblConverti, GWL_STYLE,
                   ModuleFenetre::ResultatAtteintParTab(resultat) ? (style | WS_TABSTOP)
                                                                  : (style & ~WS_TABSTOP));
}

void FrmPrincipale::FocusNombre() {
    SetFocus(TxtNombre);
}

// The checked button is the group's one tab stop, as in a dialog.
void FrmPrincipale::CocherChoix(const ModuleChoix::Choix& choix) {
    for (const Fiche& fiche : ModuleFenetre::Fiches()) {
        if (fiche.genre != Genre::Option) {
            continue;
        }
        const bool cochee = fiche.choix == &choix;
        const HWND option = ControleDe(fiche);
        SendMessageW(option, BM_SETCHECK, cochee ? BST_CHECKED : BST_UNCHECKED, 0);
        const LONG style = GetWindowLongW(option, GWL_STYLE);
        SetWindowLongW(option, GWL_STYLE, cochee ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
}

// Greyed, it takes no focus and no click: Tab passes it by.
void FrmPrincipale::MontrerFeminin(bool coche, bool actif) {
    const HWND feminin = ControleDe(ModuleFenetre::FicheDe(Controle::ChkFeminin));
    SendMessageW(feminin, BM_SETCHECK, coche ? BST_CHECKED : BST_UNCHECKED, 0);
    EnableWindow(feminin, actif ? TRUE : FALSE);
}

void FrmPrincipale::MontrerCmdNewConv(bool visible) {
    ShowWindow(CmdNewConv, visible ? SW_SHOWNA : SW_HIDE);
}

void FrmPrincipale::Terminer() {
    DestroyWindow(fenetre_);
}
