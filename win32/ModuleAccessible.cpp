#include "win32/ModuleAccessible.h"

#include <oleacc.h>

#include <atomic>
#include <new>

namespace ModuleAccessible {

namespace {

// The interface of an accessible object, spelt out: the toolchain's library gives only a stub.
constexpr GUID IidIAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr GUID IidIDispatch = {
    0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID IidIUnknown = {
    0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The system's accessibility functions, loaded once, when a reader first asks.
struct Bibliotheque {
    using Creer = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using Resultat = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using Chaine = BSTR(WINAPI*)(const OLECHAR*, UINT);
    Creer creer = nullptr;
    Resultat resultat = nullptr;
    Chaine chaine = nullptr;
};

template <typename Fonction> Fonction Trouver(HMODULE module, const char* nom) {
    // A function of a library, by its name: the cast is how such an address is used.
    return reinterpret_cast<Fonction>(reinterpret_cast<void*>(GetProcAddress(module, nom)));
}

const Bibliotheque* Charger() {
    static const Bibliotheque bibliotheque = [] {
        Bibliotheque b;
        const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        const HMODULE oleaut = LoadLibraryW(L"oleaut32.dll");
        const HMODULE ole = LoadLibraryW(L"ole32.dll");
        // The window's thread serves its objects to the readers' processes, as a single-threaded
        // apartment does, through its own messages.
        using Initialiser = HRESULT(WINAPI*)(LPVOID, DWORD);
        const auto initialiser =
            ole != nullptr ? Trouver<Initialiser>(ole, "CoInitializeEx") : nullptr;
        if (initialiser == nullptr || FAILED(initialiser(nullptr, COINIT_APARTMENTTHREADED))) {
            return b;
        }
        if (oleacc != nullptr && oleaut != nullptr) {
            b.creer = Trouver<Bibliotheque::Creer>(oleacc, "CreateStdAccessibleObject");
            b.resultat = Trouver<Bibliotheque::Resultat>(oleacc, "LresultFromObject");
            b.chaine = Trouver<Bibliotheque::Chaine>(oleaut, "SysAllocStringLen");
        }
        return b;
    }();
    return bibliotheque.creer != nullptr && bibliotheque.resultat != nullptr &&
                   bibliotheque.chaine != nullptr
               ? &bibliotheque
               : nullptr;
}

bool Soi(const VARIANT& enfant) {
    return enfant.vt == VT_I4 && enfant.lVal == CHILDID_SELF;
}

// The system's object for the control, every question handed on to it but its name and its
// description, which come from the window, asked at each question. A COM object: it goes with
// its last reference, never through a pointer to its interface, which has no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Objet final : public IAccessible {
public:
    Objet(IAccessible* systeme, HWND controle, Source source, const Bibliotheque& bibliotheque)
        : systeme_(systeme), controle_(controle), source_(source), bibliotheque_(bibliotheque) {}
    Objet(const Objet&) = delete;
    Objet& operator=(const Objet&) = delete;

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
        // The system's object's other interfaces (its window, its children's list) are its own.
        return systeme_->QueryInterface(iid, objet);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG reste = --references_;
        if (reste == 0) {
            systeme_->Release();
            delete this;
        }
        return reste;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
        return systeme_->GetTypeInfoCount(n);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override {
        return systeme_->GetTypeInfo(i, l, t);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* noms, UINT n, LCID l,
                                            DISPID* ids) override {
        return systeme_->GetIDsOfNames(iid, noms, n, l, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID l, WORD f, DISPPARAMS* p,
                                     VARIANT* r, EXCEPINFO* e, UINT* a) override {
        return systeme_->Invoke(id, iid, l, f, p, r, e, a);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT enfant, BSTR* nom) override {
        if (!Soi(enfant) || IsWindow(controle_) == 0) {
            return systeme_->get_accName(enfant, nom);
        }
        return Chaine(source_(controle_).nom, nom);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT enfant, BSTR* description) override {
        if (!Soi(enfant) || IsWindow(controle_) == 0) {
            return systeme_->get_accDescription(enfant, description);
        }
        return Chaine(source_(controle_).description, description);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override {
        return systeme_->get_accParent(p);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override {
        return systeme_->get_accChildCount(n);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT e, IDispatch** c) override {
        return systeme_->get_accChild(e, c);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT e, BSTR* v) override {
        return systeme_->get_accValue(e, v);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT e, VARIANT* r) override {
        return systeme_->get_accRole(e, r);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT e, VARIANT* s) override {
        return systeme_->get_accState(e, s);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT e, BSTR* h) override {
        return systeme_->get_accHelp(e, h);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT e, long* t) override {
        return systeme_->get_accHelpTopic(f, e, t);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT e, BSTR* k) override {
        return systeme_->get_accKeyboardShortcut(e, k);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* f) override {
        return systeme_->get_accFocus(f);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* s) override {
        return systeme_->get_accSelection(s);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT e, BSTR* a) override {
        return systeme_->get_accDefaultAction(e, a);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long f, VARIANT e) override {
        return systeme_->accSelect(f, e);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* l, long* h, VARIANT e) override {
        return systeme_->accLocation(x, y, l, h, e);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long d, VARIANT e, VARIANT* v) override {
        return systeme_->accNavigate(d, e, v);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* v) override {
        return systeme_->accHitTest(x, y, v);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT e) override {
        return systeme_->accDoDefaultAction(e);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT e, BSTR n) override {
        return systeme_->put_accName(e, n);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT e, BSTR v) override {
        return systeme_->put_accValue(e, v);
    }

private:
    ~Objet() = default;

    HRESULT Chaine(const std::u16string& texte, BSTR* sortie) const {
        if (sortie == nullptr) {
            return E_INVALIDARG;
        }
        if (texte.empty()) {
            *sortie = nullptr;
            return S_FALSE;
        }
        *sortie = bibliotheque_.chaine(reinterpret_cast<const OLECHAR*>(texte.data()),
                                       static_cast<UINT>(texte.size()));
        return *sortie != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    IAccessible* systeme_;
    HWND controle_;
    Source source_;
    const Bibliotheque& bibliotheque_;
    std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

} // namespace

std::optional<LRESULT> Repondre(HWND controle, WPARAM w, LPARAM l, Source source) {
    if (static_cast<LONG>(l) != OBJID_CLIENT) {
        return std::nullopt;
    }
    const Bibliotheque* bibliotheque = Charger();
    if (bibliotheque == nullptr) {
        return std::nullopt;
    }
    IAccessible* systeme = nullptr;
    if (FAILED(bibliotheque->creer(controle, OBJID_CLIENT, IidIAccessible,
                                   reinterpret_cast<void**>(&systeme))) ||
        systeme == nullptr) {
        return std::nullopt;
    }
    auto* objet = new (std::nothrow) Objet(systeme, controle, source, *bibliotheque);
    if (objet == nullptr) {
        systeme->Release();
        return std::nullopt;
    }
    const LRESULT reponse = bibliotheque->resultat(IidIAccessible, w, objet);
    objet->Release();
    return reponse;
}

} // namespace ModuleAccessible
