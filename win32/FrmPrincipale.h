// The program's only window on Windows: a number box, the ways of writing it, the words of the
// number, and three buttons, drawn by the system's own controls.
#pragma once

#include "win32/ImgEtiree.h"
#include "window/ClsFenetre.h"
#include "window/ModuleDemarrage.h"
#include "window/ModuleFenetre.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using ModuleDemarrage::ErreurChargement;

// Each control's identifier: what WM_COMMAND names, and what a program that reads the window
// from outside (the tests) looks its controls up by. They follow the order in which the window
// layer names its controls; the option buttons take one each from IdPremiereOption on, in the
// order of the ways of writing.
enum IdentifiantControle : int {
    IdCmdNewConv = 101,
    IdCmdFin = 102,
    IdCmdConvertir = 103,
    IdTxtNombre = 104,
    IdLabel2 = 105,
    IdLblConverti = 106,
    IdPremiereOption = 107,
};

// The window's class name, which the tests find it by, with its title.
inline constexpr wchar_t ClasseFrmPrincipale[] = L"vbnum.FrmPrincipale";

// The window drawn by the Win32 API: its controls bound to what the window layer decides.
class FrmPrincipale : private Controles {
public:
    FrmPrincipale();
    ~FrmPrincipale() override;
    FrmPrincipale(const FrmPrincipale&) = delete;
    FrmPrincipale& operator=(const FrmPrincipale&) = delete;

    // Loads the window (Form_Load): its background picture first, then the window and its
    // controls, not shown, and the box emptied. A picture that cannot be loaded throws
    // ErreurChargement before any window exists.
    void Charger();

    // Shows the window, centred on its screen, with the focus in the box.
    void Montrer();

    // A message of the loop, given to the window's dialog keys first (Tab, Enter, Escape): true
    // when they took it, and it must not be dispatched again.
    bool TraiterMessage(MSG& message);

private:
    static LRESULT CALLBACK ProcFenetre(HWND fenetre, UINT message, WPARAM w, LPARAM l);
    static FrmPrincipale& De(HWND controle);
    static LRESULT CALLBACK ProcNombre(HWND fenetre, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ProcResultat(HWND fenetre, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ProcBouton(HWND fenetre, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ProcEtiquette(HWND fenetre, UINT message, WPARAM w, LPARAM l);
    LRESULT Traiter(UINT message, WPARAM w, LPARAM l);
    LRESULT TraiterNombre(HWND fenetre, UINT message, WPARAM w, LPARAM l);
    LRESULT TraiterResultat(HWND fenetre, UINT message, WPARAM w, LPARAM l);
    // What every control answers itself: a screen reader's question (WM_GETOBJECT).
    std::optional<LRESULT> TraiterControle(HWND controle, UINT message, WPARAM w, LPARAM l) const;

    void CreerControles();
    HWND CreerResultat(bool defilement);
    // The result in the Tab order, or out of it, by what it holds.
    void PlacerDansLOrdreDeTabulation(std::u16string_view resultat);
    void AnnoncerResultat(std::u16string_view resultat);
    void DessinerCadre(HWND resultat) const;
    // Places every control and sets its font for the window's resolution.
    void Disposer(UINT pointsParPouce);
    void Form_Resize();
    void Coller();
    // The button drawn as the default one, and that Enter presses, follows the focus.
    void SuivreBoutonParDefaut();
    const ModuleFenetre::Fiche* FicheDuFocus() const;
    // The window layer's record of one of the window's controls, and the control of a record.
    const ModuleFenetre::Fiche* FicheDe(HWND controle) const;
    HWND ControleDe(const ModuleFenetre::Fiche& fiche) const;
    // The font made for one of the records' fonts.
    HFONT PoliceDe(const ModuleFenetre::Police& modele) const;

    // The controls, as the window layer's handlers use them.
    std::u16string TexteNombre() const override;
    void EcrireNombre(std::u16string_view texte) override;
    void EcrireResultat(std::u16string_view texte, Nature nature) override;
    void FocusNombre() override;
    void MontrerCmdNewConv(bool visible) override;
    void CocherChoix(const ModuleChoix::Choix& choix) override;
    void MontrerFeminin(bool coche, bool actif) override;
    void Terminer() override;

    HWND fenetre_ = nullptr;
    // The edit control's own procedure, which the box and the result hand their messages on to,
    // the button's, which the buttons hand theirs on to, and the label's.
    WNDPROC procEdition_ = nullptr;
    WNDPROC procBouton_ = nullptr;
    WNDPROC procEtiquette_ = nullptr;
    HWND CmdNewConv = nullptr;
    HWND CmdFin = nullptr;
    HWND CmdConvertir = nullptr;
    HWND TxtNombre = nullptr;
    HWND Label2 = nullptr;
    HWND LblConverti = nullptr;
    // The result holds the converter's refusal, not words.
    bool refus_ = false;
    bool remarque_ = false;
    // The result's last double click, for the third click that selects it all.
    DWORD doubleClic_ = 0;
    POINT pointDoubleClic_{};
    // The picture, spread over the whole inner area and drawn as the window's background.
    ImgEtiree ImgFond;

    // The control that had the focus when the window was last active, given it back on return.
    HWND focusGarde_ = nullptr;
    UINT pointsParPouce_ = 96;
    int hauteurLigne_ = 1;
    // The last size asked below the window's smallest and given back to the screen, and how
    // many times running.
    SIZE tailleRefusee_{};
    int essaisTaille_ = 0;
    // One font for each font the records name, at the window's resolution.
    std::vector<std::pair<ModuleFenetre::Police, HFONT>> polices_;
    HFONT policeResultat_ = nullptr;
    // The result's font slanted, for a refusal.
    HFONT policeRefus_ = nullptr;
    HBRUSH fondResultat_ = nullptr;
    HBRUSH fondFenetre_ = nullptr;

    ClsFenetre logique_;
};
