#include "win32/ModuleAccessible.h"

#include "window/ModuleAccessibilite.h"

#include <oleacc.h>

#include <atomic>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace ModuleAccessible {

namespace {

// The interfaces, spelt out: the toolchain's import library holds no IID_IAccessible.
constexpr GUID IidIAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr GUID IidIDispatch = {
    0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID IidIUnknown = {
    0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

using CreerObjetStandard = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using ResultatDObjet = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using AllouerChaine = BSTR(WINAPI*)(const OLECHAR*, UINT);

// The functions of oleacc and oleaut32 the objects need, looked up once, when a screen reader
// first asks: imported, the two libraries and COM's would load at every start.
struct Oleacc {
    CreerObjetStandard creer = nullptr;
    ResultatDObjet resultat = nullptr;
    AllouerChaine chaine = nullptr;
};

template <typename Fonction> Fonction Trouver(const wchar_t* bibliotheque, const char* nom) {
    const HMODULE module = LoadLibraryW(bibliotheque);
    return module != nullptr
               ? reinterpret_cast<Fonction>(reinterpret_cast<void*>(GetProcAddress(module, nom)))
               : nullptr;
}

const Oleacc& Bibliotheque() {
    static const Oleacc oleacc{
        Trouver<CreerObjetStandard>(L"oleacc.dll", "CreateStdAccessibleObject"),
        Trouver<ResultatDObjet>(L"oleacc.dll", "LresultFromObject"),
        Trouver<AllouerChaine>(L"oleaut32.dll", "SysAllocStringLen")};
    return oleacc;
}

BSTR Chaine(std::u16string_view texte) {
    return Bibliotheque().chaine(reinterpret_cast<const OLECHAR*>(texte.data()),
                                 static_cast<UINT>(texte.size()));
}

bool EstSoi(const VARIANT& enfant) {
    return enfant.vt == VT_I4 && enfant.lVal == CHILDID_SELF;
}

// The system's object, its name and description replaced; everything else is its own, but
// that an option button and a check box are one, checked or not, and the label a static text,
// whether the system's object says so or not (Wine's calls every button and label a mere client
// area). A COM object ends itself in Release, never through its interface's destructor, which COM
// leaves without one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Nomme final : public IAccessible {
public:
    // `role` is the object's role when the system's may not say it (0: the system's own).
    // `sansRaccourci`: the object has no keyboard shortcut, whatever the system says.
    Nomme(IAccessible* systeme, HWND controle, std::u16string nom, std::u16string description,
          LONG role, bool sansRaccourci)
        : systeme_(systeme), controle_(controle), nom_(std::move(nom)),
          description_(std::move(description)), role_(role),
          option_(role == ROLE_SYSTEM_RADIOBUTTON || role == ROLE_SYSTEM_CHECKBUTTON),
          sansRaccourci_(sansRaccourci) {}
    Nomme(const Nomme&) = delete;
    Nomme& operator=(const Nomme&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objet) override {
        if (objet == nullptr) {
            return E_POINTER;
        }
        if (IsEqualGUID(iid, IidIUnknown) || IsEqualGUID(iid, IidIDispatch) ||
            IsEqualGUID(iid, IidIAccessible)) {
            *objet = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // The system's other faces of the control (its window, its children's list).
        return systeme_->QueryInterface(iid, objet);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG reste = --references_;
        if (reste == 0) {
            delete this;
        }
        return reste;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
        return systeme_->GetTypeInfoCount(n);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID langue, ITypeInfo** info) override {
        return systeme_->GetTypeInfo(i, langue, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* noms, UINT n, LCID langue,
                                            DISPID* ids) override {
        return systeme_->GetIDsOfNames(iid, noms, n, langue, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID langue, WORD drapeaux,
                                     DISPPARAMS* parametres, VARIANT* resultat, EXCEPINFO* erreur,
                                     UINT* fautif) override {
        return systeme_->Invoke(id, iid, langue, drapeaux, parametres, resultat, erreur, fautif);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT enfant, BSTR* nom) override {
        if (nom != nullptr && EstSoi(enfant)) {
            *nom = Chaine(nom_);
            return *nom != nullptr ? S_OK : E_OUTOFMEMORY;
        }
        return systeme_->get_accName(enfant, nom);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT enfant, BSTR* description) override {
        if (description != nullptr && EstSoi(enfant)) {
            *description = Chaine(description_);
            return *description != nullptr ? S_OK : E_OUTOFMEMORY;
        }
        return systeme_->get_accDescription(enfant, description);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return systeme_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* n) override {
        return systeme_->get_accChildCount(n);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT enfant, IDispatch** objet) override {
        return systeme_->get_accChild(enfant, objet);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT enfant, BSTR* valeur) override {
        return systeme_->get_accValue(enfant, valeur);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT enfant, VARIANT* role) override {
        if (role != nullptr && role_ != 0 && EstSoi(enfant)) {
            role->vt = VT_I4;
            role->lVal = role_;
            return S_OK;
        }
        return systeme_->get_accRole(enfant, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT enfant, VARIANT* etat) override {
        const HRESULT resultat = systeme_->get_accState(enfant, etat);
        if (SUCCEEDED(resultat) && etat != nullptr && option_ && EstSoi(enfant) &&
            etat->vt == VT_I4) {
            const bool coche = SendMessageW(controle_, BM_GETCHECK, 0, 0) == BST_CHECKED;
            etat->lVal = coche ? (etat->lVal | STATE_SYSTEM_CHECKED)
                               : (etat->lVal & ~static_cast<LONG>(STATE_SYSTEM_CHECKED));
        }
        return resultat;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT enfant, BSTR* aide) override {
        return systeme_->get_accHelp(enfant, aide);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* fichier, VARIANT enfant,
                                               LONG* sujet) override {
        return systeme_->get_accHelpTopic(fichier, enfant, sujet);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT enfant, BSTR* raccourci) override {
        if (raccourci != nullptr && sansRaccourci_ && EstSoi(enfant)) {
            *raccourci = nullptr;
            return S_FALSE;
        }
        return systeme_->get_accKeyboardShortcut(enfant, raccourci);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* enfant) override {
        return systeme_->get_accFocus(enfant);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* enfants) override {
        return systeme_->get_accSelection(enfants);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT enfant, BSTR* action) override {
        return systeme_->get_accDefaultAction(enfant, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG drapeaux, VARIANT enfant) override {
        return systeme_->accSelect(drapeaux, enfant);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* l, LONG* h,
                                          VARIANT enfant) override {
        return systeme_->accLocation(x, y, l, h, enfant);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG sens, VARIANT depart, VARIANT* arrivee) override {
        return systeme_->accNavigate(sens, depart, arrivee);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* enfant) override {
        return systeme_->accHitTest(x, y, enfant);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT enfant) override {
        return systeme_->accDoDefaultAction(enfant);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT enfant, BSTR nom) override {
        return systeme_->put_accName(enfant, nom);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT enfant, BSTR valeur) override {
        return systeme_->put_accValue(enfant, valeur);
    }

private:
    ~Nomme() { systeme_->Release(); }

    IAccessible* systeme_;
    HWND controle_;
    std::u16string nom_;
    std::u16string description_;
    LONG role_;
    bool option_;
    bool sansRaccourci_;
    std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

LRESULT RepondreNomme(HWND fenetre, WPARAM w, LPARAM l, std::u16string_view nom,
                      std::u16string_view description, LONG role, bool sansRaccourci = false) {
    if (static_cast<LONG>(l) != static_cast<LONG>(OBJID_CLIENT)) {
        return 0;
    }
    const Oleacc& oleacc = Bibliotheque();
    if (oleacc.creer == nullptr || oleacc.resultat == nullptr || oleacc.chaine == nullptr) {
        return 0;
    }
    IAccessible* systeme = nullptr;
    if (FAILED(oleacc.creer(fenetre, OBJID_CLIENT, IidIAccessible,
                            reinterpret_cast<void**>(&systeme))) ||
        systeme == nullptr) {
        return 0;
    }
    auto* nomme = new (std::nothrow) Nomme(systeme, fenetre, std::u16string(nom),
                                           std::u16string(description), role, sansRaccourci);
    if (nomme == nullptr) {
        systeme->Release();
        return 0;
    }
    const LRESULT resultat = oleacc.resultat(IidIAccessible, w, nomme);
    nomme->Release();
    return resultat;
}

} // namespace

LRESULT Repondre(HWND fenetre, WPARAM w, LPARAM l, const ModuleFenetre::Fiche& fiche, bool refus) {
    switch (fiche.genre) {
    case ModuleFenetre::Genre::Option:
        return RepondreNomme(fenetre, w, l, fiche.accessible.nom,
                             ModuleAccessibilite::DescriptionOption(*fiche.choix),
                             ROLE_SYSTEM_RADIOBUTTON);
    case ModuleFenetre::Genre::Case:
        return RepondreNomme(fenetre, w, l, fiche.accessible.nom, fiche.accessible.description,
                             ROLE_SYSTEM_CHECKBUTTON);
    case ModuleFenetre::Genre::Etiquette:
        return RepondreNomme(fenetre, w, l, fiche.accessible.nom, fiche.accessible.description,
                             ROLE_SYSTEM_STATICTEXT);
    case ModuleFenetre::Genre::Resultat:
        return RepondreNomme(fenetre, w, l, fiche.accessible.nom,
                             ModuleAccessibilite::DescriptionActuelle(fiche, refus), 0, true);
    default:
        return RepondreNomme(fenetre, w, l, fiche.accessible.nom, fiche.accessible.description, 0);
    }
}

void AnnoncerRegionVivante(HWND resultat) {
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, resultat, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace ModuleAccessible
