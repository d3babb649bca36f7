// Reads vbnum's window from outside, as the end-to-end test under Wine needs it: the text of each
// control, whether it shows, has the focus or is drawn as the default button, whether the
// mnemonics show their underlines, how the result breaks its lines and scrolls, the clipboard, the
// names a screen reader hears, and the message shown when the window cannot load. One line per
// fact, UTF-8, for the script to compare.
//
//   vbnum-lecteur etat | msaa | arbre | evenements SECONDES | presse-papiers | message
//                 | ecrire-presse-papiers TEXTE
//                 | ecrire-presse-papiers-long LONGUEUR POSITION CARACTERE
//                 | version PROGRAMME.exe | console PROGRAMME.exe ARGUMENT...
//                 | sans-console PROGRAMME.exe ARGUMENT... | couleurs | nombre
//
// TEXTE takes \n and \r for the line ends. The long text is LONGUEUR zeros but CARACTERE at
// POSITION (from 1): longer than a command line can carry. Exit status 0 when the window (or the
// message) was found, 2 when it was not, 1 on any other failure.
#include "win32/FrmPrincipale.h"
#include "win32/ModulePolices.h"
#include "window/ModuleFenetre.h"

#include <windows.h>

#include <oleacc.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The interface of an accessible object, spelt out: the one the toolchain's library gives is
// only a stub.
constexpr GUID IidIAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// Ties a control's identifier, by which GetDlgItem finds it, to the name printed for it.
struct Nomme {
    int id;
    const char* nom;
};

constexpr Nomme Controles[] = {{IdTxtNombre, "TxtNombre"},
                               {IdCmdConvertir, "CmdConvertir"},
                               {IdCmdFin, "CmdFin"},
                               {IdCmdNewConv, "CmdNewConv"},
                               {IdLabel2, "Label2"},
                               {IdLblConverti, "LblConverti"},
                               {IdPremiereOption, "OptNombre"},
                               {IdPremiereOption + 1, "OptMontant"},
                               {IdPremiereOption + 2, "OptRang"},
                               {IdPremiereOption + 3, "OptVerifier"},
                               {IdPremiereOption + 4, "ChkFeminin"}};

// Converts in two passes: the first call, given no buffer, returns the byte count, and the second
// fills a string of that size. The length is passed explicitly, so the view needs no terminator
// and none is counted: "é" is one unit in and two bytes out. An empty view makes the count 0 and
// gives an empty string.
std::string Utf8(std::wstring_view texte) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string octets(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), octets.data(), n,
                        nullptr, nullptr);
    return octets;
}

// Line ends show as \n and \r, so that one fact stays on one line.
std::string Lisible(std::wstring_view texte) {
    // A text of 7, CR, LF comes out as the five characters 7\r\n. EcrirePressePapiers reads the
    // same notation back.
    std::wstring sur;
    for (const wchar_t c : texte) {
        if (c == L'\n') {
            sur += L"\\n";
        } else if (c == L'\r') {
            sur += L"\\r";
        } else {
            sur += c;
        }
    }
    return Utf8(sur);
}

// WriteFile sends the bytes as they are: no code page conversion touches the UTF-8, and the line
// end stays a lone LF.
void Ecrire(const std::string& ligne) {
    const std::string avecFin = ligne + '\n';
    DWORD ecrits = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), avecFin.data(), static_cast<DWORD>(avecFin.size()),
              &ecrits, nullptr);
}

// GetWindowTextW cannot read the text of a control in another process, hence the messages sent
// directly.
std::wstring Texte(HWND fenetre) {
    // WM_GETTEXT crosses processes; the system copies the text back.
    const auto longueur = static_cast<int>(SendMessageW(fenetre, WM_GETTEXTLENGTH, 0, 0));
    // The announced length leaves out the terminator, while WM_GETTEXT's size counts it: "21,5"
    // announces 4, needs room for 5 and returns 4. The final resize drops the terminator and
    // whatever was not filled.
    std::wstring texte(static_cast<std::size_t>(longueur) + 1, L'\0');
    const auto lus =
        static_cast<int>(SendMessageW(fenetre, WM_GETTEXT, static_cast<WPARAM>(longueur + 1),
                                      reinterpret_cast<LPARAM>(texte.data())));
    texte.resize(static_cast<std::size_t>(lus > 0 ? lus : 0));
    return texte;
}

// If the call fails the buffer stays zeroed, and the empty name matches neither "Button" nor
// "Static" in the callers.
std::wstring NomDeClasse(HWND fenetre) {
    wchar_t nom[256] = {};
    GetClassNameW(fenetre, nom, 256);
    return nom;
}

// Built once, on first use, and kept as a wstring so that FindWindowW gets a terminated wide
// string. The main window and the message box are both looked up by it.
const std::wstring& Titre() {
    static const std::wstring titre(ModuleFenetre::Titre.begin(), ModuleFenetre::Titre.end());
    return titre;
}

// Class and title must both match, and a window that exists but is still hidden counts as not
// found; main turns the null into status 2.
HWND TrouverFenetre() {
    const HWND fenetre = FindWindowW(ClasseFrmPrincipale, Titre().c_str());
    return fenetre != nullptr && IsWindowVisible(fenetre) ? fenetre : nullptr;
}

// How many threads the process that shows the window runs.
int Fils(HWND fenetre) {
    DWORD processus = 0;
    GetWindowThreadProcessId(fenetre, &processus);
    // A thread snapshot covers the whole system, whatever process is passed, so the loop has to
    // compare the owner of each entry.
    const HANDLE instantane = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    int nombre = 0;
    THREADENTRY32 fil{};
    // Thread32First fails unless the structure's size is set beforehand.
    fil.dwSize = sizeof fil;
    for (BOOL suite = Thread32First(instantane, &fil); suite != 0;
         suite = Thread32Next(instantane, &fil)) {
        nombre += fil.th32OwnerProcessID == processus ? 1 : 0;
    }
    CloseHandle(instantane);
    return nombre;
}

int Etat(HWND fenetre) {
    GUITHREADINFO fil{};
    fil.cbSize = sizeof fil;
    GetGUIThreadInfo(GetWindowThreadProcessId(fenetre, nullptr), &fil);
    RECT interieur{};
    GetClientRect(fenetre, &interieur);
    // Whether the buttons draw their mnemonics' underlines now.
    const auto indices = static_cast<DWORD>(
        SendMessageW(GetDlgItem(fenetre, IdCmdConvertir), WM_QUERYUISTATE, 0, 0));
    Ecrire("fenetre titre=" + Utf8(Texte(fenetre)) +
           " interieur=" + std::to_string(interieur.right) + "x" +
           std::to_string(interieur.bottom) + " active=" + (fil.hwndActive == fenetre ? "1" : "0") +
           " fils=" + std::to_string(Fils(fenetre)) +
           " soulignes=" + ((indices & UISF_HIDEACCEL) != 0 ? "0" : "1"));
    for (const Nomme& controle : Controles) {
        const HWND poignee = GetDlgItem(fenetre, controle.id);
        if (poignee == nullptr) {
            Ecrire(std::string(controle.nom) + " absent");
            continue;
        }
        const auto style = static_cast<DWORD>(GetWindowLongW(poignee, GWL_STYLE));
        std::string ligne = std::string(controle.nom) +
                            " visible=" + (IsWindowVisible(poignee) ? "1" : "0") +
                            " focus=" + (fil.hwndFocus == poignee ? "1" : "0") +
                            " tab=" + ((style & WS_TABSTOP) != 0 ? "1" : "0");
        if (NomDeClasse(poignee) == L"Button" && ((style & BS_TYPEMASK) == BS_AUTORADIOBUTTON ||
                                                  (style & BS_TYPEMASK) == BS_AUTOCHECKBOX)) {
            ligne += std::string(" actif=") + (IsWindowEnabled(poignee) ? "1" : "0") + " coche=" +
                     (SendMessageW(poignee, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0");
        } else if (NomDeClasse(poignee) == L"Button") {
            ligne +=
                std::string(" defaut=") + ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? "1" : "0");
        }
        if (controle.id == IdLblConverti) {
            const auto lignes = SendMessageW(poignee, EM_GETLINECOUNT, 0, 0);
            std::string debuts;
            for (LRESULT i = 1; i < lignes; ++i) {
                debuts +=
                    (i > 1 ? "," : "") +
                    std::to_string(SendMessageW(poignee, EM_LINEINDEX, static_cast<WPARAM>(i), 0));
            }
            DWORD debut = 0, fin = 0;
            SendMessageW(poignee, EM_GETSEL, reinterpret_cast<WPARAM>(&debut),
                         reinterpret_cast<LPARAM>(&fin));
            ligne += " lectureseule=" + std::string((style & ES_READONLY) != 0 ? "1" : "0") +
                     " defilement=" + ((style & WS_VSCROLL) != 0 ? "1" : "0") +
                     " lignes=" + std::to_string(lignes) + " premiere=" +
                     std::to_string(SendMessageW(poignee, EM_GETFIRSTVISIBLELINE, 0, 0)) +
                     " debuts=" + (debuts.empty() ? "-" : debuts) +
                     " selection=" + std::to_string(debut) + "," + std::to_string(fin);
            // Where its first character is drawn, from the frame's inner corner: its margin.
            if (!Texte(poignee).empty()) {
                const auto point = static_cast<DWORD>(SendMessageW(poignee, EM_POSFROMCHAR, 0, 0));
                ligne += " origine=" + std::to_string(static_cast<short>(LOWORD(point))) + "," +
                         std::to_string(static_cast<short>(HIWORD(point)));
            }
        }
        // The text last: it may hold spaces.
        Ecrire(ligne + " texte=" + Lisible(Texte(poignee)));
    }
    return 0;
}

// Where the box's line of text lies in the box, in pixels from its outer edges: the room above
// the line and below it (the box's height less the line's), before its first character, its
// font's line height at the
// window's resolution, that resolution, and the box's outer height. The line is the one the
// box's first character is drawn on, made again here in the box's font: a font does not cross
// processes.
int Nombre(HWND fenetre) {
    const HWND boite = GetDlgItem(fenetre, IdTxtNombre);
    if (boite == nullptr || Texte(boite).empty()) {
        return 1;
    }
    const UINT dpi = GetDpiForWindow(fenetre);
    const HFONT police =
        ModulePolices::Creer(ModuleFenetre::FicheDe(ModuleFenetre::Controle::TxtNombre).police,
                             ModulePolices::Famille(ModuleFenetre::FamillesSansSerif), dpi);
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ ancienne = SelectObject(dc, police);
    TEXTMETRICW mesures{};
    GetTextMetricsW(dc, &mesures);
    SelectObject(dc, ancienne);
    ReleaseDC(nullptr, dc);
    DeleteObject(police);
    RECT cadre{};
    GetWindowRect(boite, &cadre);
    const auto point = static_cast<DWORD>(SendMessageW(boite, EM_POSFROMCHAR, 0, 0));
    POINT ligne{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    ClientToScreen(boite, &ligne);
    const LONG haut = ligne.y - cadre.top;
    const LONG bas = cadre.bottom - ligne.y - mesures.tmHeight;
    Ecrire("nombre haut=" + std::to_string(haut) + " bas=" + std::to_string(bas) + " gauche=" +
           std::to_string(ligne.x - cadre.left) + " ligne=" + std::to_string(mesures.tmHeight) +
           " dpi=" + std::to_string(dpi) + " hauteur=" + std::to_string(cadre.bottom - cadre.top));
    return 0;
}

// What a screen reader hears of a control: its name, its description, its role and state.
struct Entendu {
    std::string nom = "(aucun objet)";
    std::string description = "(sans description)";
    std::string raccourci = "(aucun)";
    long role = 0;
    long etat = 0;
};

Entendu NomAccessible(HWND controle) {
    Entendu entendu;
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(controle, static_cast<DWORD>(OBJID_CLIENT),
                                          IidIAccessible, reinterpret_cast<void**>(&accessible))) ||
        accessible == nullptr) {
        return entendu;
    }
    VARIANT soi{};
    soi.vt = VT_I4;
    soi.lVal = CHILDID_SELF;
    BSTR nom = nullptr;
    entendu.nom = "(sans nom)";
    if (SUCCEEDED(accessible->get_accName(soi, &nom)) && nom != nullptr) {
        entendu.nom = Utf8(std::wstring_view(nom, SysStringLen(nom)));
        SysFreeString(nom);
    }
    BSTR description = nullptr;
    if (SUCCEEDED(accessible->get_accDescription(soi, &description)) && description != nullptr) {
        entendu.description = Utf8(std::wstring_view(description, SysStringLen(description)));
        SysFreeString(description);
    }
    BSTR raccourci = nullptr;
    if (accessible->get_accKeyboardShortcut(soi, &raccourci) == S_OK && raccourci != nullptr) {
        entendu.raccourci = Utf8(std::wstring_view(raccourci, SysStringLen(raccourci)));
        SysFreeString(raccourci);
    }
    VARIANT genre{};
    if (SUCCEEDED(accessible->get_accRole(soi, &genre)) && genre.vt == VT_I4) {
        entendu.role = genre.lVal;
    }
    VARIANT etat{};
    if (SUCCEEDED(accessible->get_accState(soi, &etat)) && etat.vt == VT_I4) {
        entendu.etat = etat.lVal;
    }
    accessible->Release();
    return entendu;
}

int Msaa(HWND fenetre) {
    for (const Nomme& controle : Controles) {
        const Entendu entendu = NomAccessible(GetDlgItem(fenetre, controle.id));
        // Whether it is checked, of the state's flags.
        Ecrire("msaa " + std::string(controle.nom) + " role=" + std::to_string(entendu.role) +
               " coche=" + ((entendu.etat & STATE_SYSTEM_CHECKED) != 0 ? "1" : "0") +
               " nom=" + entendu.nom);
        Ecrire("msaa-description " + std::string(controle.nom) + " " + entendu.description);
        Ecrire("msaa-raccourci " + std::string(controle.nom) + " " + entendu.raccourci);
    }
    return 0;
}

// The window's accessible children in the order a screen reader walks them, by their controls'
// names (or "?" for a child that is none of them).
int Arbre(HWND fenetre) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(fenetre, static_cast<DWORD>(OBJID_CLIENT), IidIAccessible,
                                          reinterpret_cast<void**>(&accessible))) ||
        accessible == nullptr) {
        return 1;
    }
    long nombre = 0;
    accessible->get_accChildCount(&nombre);
    std::vector<VARIANT> enfants(static_cast<std::size_t>(nombre));
    long obtenus = 0;
    std::string ligne = "arbre";
    if (nombre > 0 &&
        SUCCEEDED(AccessibleChildren(accessible, 0, nombre, enfants.data(), &obtenus))) {
        for (long i = 0; i < obtenus; ++i) {
            VARIANT& enfant = enfants[static_cast<std::size_t>(i)];
            std::string nom = "?";
            if (enfant.vt == VT_DISPATCH && enfant.pdispVal != nullptr) {
                IAccessible* objet = nullptr;
                HWND controle = nullptr;
                if (SUCCEEDED(enfant.pdispVal->QueryInterface(IidIAccessible,
                                                              reinterpret_cast<void**>(&objet))) &&
                    objet != nullptr) {
                    WindowFromAccessibleObject(objet, &controle);
                    objet->Release();
                }
                for (const Nomme& nomme : Controles) {
                    if (controle != nullptr && GetDlgCtrlID(controle) == nomme.id) {
                        nom = nomme.nom;
                    }
                }
                enfant.pdispVal->Release();
            }
            ligne += " " + nom;
        }
    }
    accessible->Release();
    Ecrire(ligne);
    return 0;
}

// The events a screen reader hooks, out of the window's process: each live-region change (a new
// result to be said where it is) and each move of the focus, named by the control they come from,
// in the order they come, until SECONDES have passed.
// "pret" once the hook is set.
int Evenements(HWND fenetre, int secondes) {
    static HWND observee = nullptr;
    observee = fenetre;
    const WINEVENTPROC rappel = [](HWINEVENTHOOK, DWORD evenement, HWND controle, LONG objet,
                                   LONG enfant, DWORD, DWORD) {
        if (GetParent(controle) != observee) {
            return;
        }
        for (const Nomme& nomme : Controles) {
            if (GetDlgCtrlID(controle) == nomme.id) {
                Ecrire("evenement " +
                       std::string(evenement == EVENT_OBJECT_FOCUS ? "focus " : "region-vivante ") +
                       nomme.nom + " objet=" + std::to_string(objet) +
                       " enfant=" + std::to_string(enfant));
            }
        }
    };
    const HWINEVENTHOOK crochet =
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        rappel, 0, 0, WINEVENT_OUTOFCONTEXT);
    const HWINEVENTHOOK focus = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
                                                rappel, 0, 0, WINEVENT_OUTOFCONTEXT);
    if (crochet == nullptr || focus == nullptr) {
        return 1;
    }
    Ecrire("pret");
    const ULONGLONG fin = GetTickCount64() + static_cast<ULONGLONG>(secondes) * 1000;
    for (ULONGLONG maintenant = GetTickCount64(); maintenant < fin; maintenant = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(fin - maintenant),
                                  QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
            DispatchMessageW(&message);
        }
    }
    UnhookWinEvent(crochet);
    UnhookWinEvent(focus);
    return 0;
}

int PressePapiers() {
    // Opening fails while another window holds the clipboard open.
    if (OpenClipboard(nullptr) == 0) {
        return 1;
    }
    std::wstring texte;
    // The handle stays the clipboard's property: it is unlocked but not freed, and the text is
    // copied before the clipboard closes. Without text on it, the line is printed with an empty
    // value and the status is still 0.
    if (const HANDLE donnees = GetClipboardData(CF_UNICODETEXT); donnees != nullptr) {
        if (const auto* caracteres = static_cast<const wchar_t*>(GlobalLock(donnees))) {
            texte = caracteres;
            GlobalUnlock(donnees);
        }
    }
    CloseClipboard();
    Ecrire("presse-papiers=" + Lisible(texte));
    return 0;
}

int PoserPressePapiers(const std::wstring& texte) {
    const std::size_t octets = (texte.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memoire = GlobalAlloc(GMEM_MOVEABLE, octets);
    if (memoire == nullptr || OpenClipboard(nullptr) == 0) {
        return 1;
    }
    CopyMemory(GlobalLock(memoire), texte.c_str(), octets);
    GlobalUnlock(memoire);
    EmptyClipboard();
    const bool pose = SetClipboardData(CF_UNICODETEXT, memoire) != nullptr;
    CloseClipboard();
    return pose ? 0 : 1;
}

int EcrirePressePapiers(std::wstring_view echappe) {
    std::wstring texte;
    for (std::size_t i = 0; i < echappe.size(); ++i) {
        if (echappe[i] == L'\\' && i + 1 < echappe.size() &&
            (echappe[i + 1] == L'n' || echappe[i + 1] == L'r')) {
            texte += echappe[++i] == L'n' ? L'\n' : L'\r';
        } else {
            texte += echappe[i];
        }
    }
    return PoserPressePapiers(texte);
}

int EcrirePressePapiersLong(const wchar_t* longueur, const wchar_t* position,
                            std::wstring_view caractere) {
    const long n = std::wcstol(longueur, nullptr, 10);
    const long p = std::wcstol(position, nullptr, 10);
    if (n <= 0 || p < 1 || p > n || caractere.size() != 1) {
        return 1;
    }
    std::wstring texte(static_cast<std::size_t>(n), L'0');
    texte[static_cast<std::size_t>(p - 1)] = caractere.front();
    return PoserPressePapiers(texte);
}

// Called for each child of the message box, with the address of Message's vector in lignes.
// Buttons and statics without text are passed over; returning TRUE keeps the enumeration going.
BOOL CALLBACK TexteDuMessage(HWND enfant, LPARAM lignes) {
    if (NomDeClasse(enfant) == L"Static" && GetWindowTextLengthW(enfant) > 0) {
        reinterpret_cast<std::vector<std::string>*>(lignes)->push_back(Lisible(Texte(enfant)));
    }
    return TRUE;
}

// The message box of a window that could not load: a dialog with the window's title.
int Message() {
    // #32770 is the system's class for dialogs, message boxes included, so the main window cannot
    // be taken for one despite the shared title.
    const HWND boite = FindWindowW(L"#32770", Titre().c_str());
    if (boite == nullptr || !IsWindowVisible(boite)) {
        return 2;
    }
    std::vector<std::string> lignes;
    EnumChildWindows(boite, TexteDuMessage, reinterpret_cast<LPARAM>(&lignes));
    for (const std::string& ligne : lignes) {
        Ecrire("message texte=" + ligne);
    }
    return 0;
}

// The version record of a program: its language and code page, and its version as shown.
int Version(const wchar_t* programme) {
    DWORD poignee = 0;
    const DWORD taille = GetFileVersionInfoSizeW(programme, &poignee);
    std::vector<char> donnees(taille);
    // A size of 0 means there is no version record to read.
    if (taille == 0 || GetFileVersionInfoW(programme, 0, taille, donnees.data()) == 0) {
        return 2;
    }
    WORD* langue = nullptr;
    UINT longueur = 0;
    // The translation table is a list of pairs of 16-bit values, language then code page; 4 bytes
    // make one pair, and the first is the one used.
    if (VerQueryValueW(donnees.data(), L"\\VarFileInfo\\Translation",
                       reinterpret_cast<void**>(&langue), &longueur) == 0 ||
        longueur < 4) {
        return 2;
    }
    wchar_t bloc[64];
    // The block's name is the pair in four-digit hexadecimal, while the printed line gives it in
    // decimal: 1036 and 1200 look up 040C04B0.
    wsprintfW(bloc, L"\\StringFileInfo\\%04X%04X\\", langue[0], langue[1]);
    std::string ligne =
        "version langue=" + std::to_string(langue[0]) + " page=" + std::to_string(langue[1]);
    for (const wchar_t* cle : {L"FileVersion", L"ProductVersion", L"FileDescription"}) {
        wchar_t* valeur = nullptr;
        const std::wstring chemin = std::wstring(bloc) + cle;
        // The values point into donnees, so they need no freeing but last only as long as it does.
        // A string missing from the record is left out of the line.
        if (VerQueryValueW(donnees.data(), chemin.c_str(), reinterpret_cast<void**>(&valeur),
                           &longueur) != 0 &&
            valeur != nullptr) {
            ligne += " " + Utf8(cle) + "=" + Utf8(valeur);
        }
    }
    Ecrire(ligne);
    return 0;
}

// PROGRAMME run as from a console of its own with no standard handles given, as a command
// prompt starts a Windows program: what it wrote to that console, its lines as they show there,
// then its exit status.
// Without a console (`avecConsole` false), from a process that has none either, as from the
// desktop: only its exit status, once it ends.
int Console(const wchar_t* ligneDeCommande, bool avecConsole) {
    const HANDLE sortie = GetStdHandle(STD_OUTPUT_HANDLE);
    FreeConsole();
    if (avecConsole && AllocConsole() == 0) {
        return 1;
    }
    const HANDLE ecran =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    // No standard handle at all, as a console gives none to a Windows program.
    demarrage.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION processus{};
    std::wstring commande(ligneDeCommande);
    if (CreateProcessW(nullptr, commande.data(), nullptr, nullptr, FALSE,
                       avecConsole ? 0 : DETACHED_PROCESS, nullptr, nullptr, &demarrage,
                       &processus) == 0) {
        return 1;
    }
    WaitForSingleObject(processus.hProcess, avecConsole ? 30000 : 60000);
    DWORD statut = 1;
    GetExitCodeProcess(processus.hProcess, &statut);
    CloseHandle(processus.hThread);
    CloseHandle(processus.hProcess);
    std::string lu;
    if (!avecConsole) {
        lu = "statut=" + std::to_string(statut) + "\n";
        DWORD ecrits = 0;
        WriteFile(sortie, lu.data(), static_cast<DWORD>(lu.size()), &ecrits, nullptr);
        return 0;
    }
    CONSOLE_SCREEN_BUFFER_INFO tampon{};
    GetConsoleScreenBufferInfo(ecran, &tampon);
    for (SHORT ligne = 0; ligne <= tampon.dwCursorPosition.Y; ++ligne) {
        std::wstring texte(static_cast<std::size_t>(tampon.dwSize.X), L' ');
        DWORD n = 0;
        ReadConsoleOutputCharacterW(ecran, texte.data(), static_cast<DWORD>(texte.size()),
                                    COORD{0, ligne}, &n);
        texte.resize(n);
        texte.erase(texte.find_last_not_of(L' ') + 1);
        lu += "console " + Utf8(texte) + "\n";
    }
    lu += "statut=" + std::to_string(statut) + "\n";
    DWORD ecrits = 0;
    WriteFile(sortie, lu.data(), static_cast<DWORD>(lu.size()), &ecrits, nullptr);
    return 0;
}

} // namespace

int main() {
    int nombre = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &nombre);
    if (arguments == nullptr || nombre < 2) {
        return 1;
    }
    const std::wstring_view commande = arguments[1];
    // Every size read in the window's own pixels, at whatever resolution: the system scales
    // those it gives a program that does not follow the resolution.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (commande == L"presse-papiers") {
        return PressePapiers();
    }
    if (commande == L"ecrire-presse-papiers" && nombre == 3) {
        return EcrirePressePapiers(arguments[2]);
    }
    if (commande == L"ecrire-presse-papiers-long" && nombre == 5) {
        return EcrirePressePapiersLong(arguments[2], arguments[3], arguments[4]);
    }
    if (commande == L"version" && nombre == 3) {
        return Version(arguments[2]);
    }
    if ((commande == L"console" || commande == L"sans-console") && nombre >= 3) {
        // The program quoted, for the spaces of its path, and its arguments (none with spaces).
        std::wstring ligne = L"\"" + std::wstring(arguments[2]) + L"\"";
        for (int i = 3; i < nombre; ++i) {
            ligne += L" " + std::wstring(arguments[i]);
        }
        return Console(ligne.c_str(), commande == L"console");
    }
    if (commande == L"couleurs") {
        // The system's colours of a text's background and words, as every program gets them.
        const auto Rvb = [](COLORREF c) {
            return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
                   std::to_string(GetBValue(c));
        };
        Ecrire("couleurs fond=" + Rvb(GetSysColor(COLOR_WINDOW)) +
               " texte=" + Rvb(GetSysColor(COLOR_WINDOWTEXT)));
        return 0;
    }
    if (commande == L"message") {
        return Message();
    }
    const HWND fenetre = TrouverFenetre();
    if (fenetre == nullptr) {
        return 2;
    }
    if (commande == L"etat") {
        return Etat(fenetre);
    }
    if (commande == L"nombre") {
        return Nombre(fenetre);
    }
    if (commande == L"evenements" && nombre == 3) {
        return Evenements(fenetre, _wtoi(arguments[2]));
    }
    if (commande == L"msaa" || commande == L"arbre") {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const int statut = commande == L"msaa" ? Msaa(fenetre) : Arbre(fenetre);
        CoUninitialize();
        return statut;
    }
    return 1;
}
