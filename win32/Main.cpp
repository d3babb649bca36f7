// The window program's entry on Windows: the standard descriptors, then the window layer's
// start-up over the system's window API (the options that need no window, the window, its
// messages until it is closed). One thread throughout.
#include "platform/ModuleDescripteurs.h"
#include "platform/ModuleTexte.h"
#include "win32/FrmPrincipale.h"
#include "window/ModuleDemarrage.h"
#include "window/ModuleFenetre.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The program's one window, kept for the whole run.
std::unique_ptr<FrmPrincipale> Fenetre;

// Text between the system's wide strings and UTF-8, through the library's own conversions.
std::string Utf8(const wchar_t* texte) {
    const std::wstring_view large(texte);
    return ModuleTexte::VersUtf8(std::u16string(large.begin(), large.end()));
}

std::wstring Large(std::string_view utf8) {
    const std::u16string texte = ModuleTexte::DepuisUtf8(utf8);
    return std::wstring(texte.begin(), texte.end());
}

// The arguments after the program's name, as the C runtime cut the wide command line, in UTF-8.
std::vector<std::string> Arguments(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(Utf8(argv[i]));
    }
    return arguments;
}

// The system's own window API, as the window layer's start-up asks for it. No toolkit takes
// options of its own here: every option left is judged.
class BoiteWin32 : public ModuleDemarrage::BoiteAOutils {
public:
    explicit BoiteWin32(std::span<const std::string_view> arguments)
        : arguments_(arguments.begin(), arguments.end()) {}

    std::vector<std::string_view> Demarrer() override { return arguments_; }
    void CreerFenetre() override { Fenetre = std::make_unique<FrmPrincipale>(); }
    // A picture that cannot be read stops the program before any window exists.
    void ChargerFenetre() override { Fenetre->Charger(); }
    void MontrerFenetre() override { Fenetre->Montrer(); }
    void Signaler(const std::string& message) override {
        Fenetre.reset();
        const std::wstring titre(ModuleFenetre::Titre.begin(), ModuleFenetre::Titre.end());
        MessageBoxW(nullptr, Large(message).c_str(), titre.c_str(),
                    MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    }
    int Boucle() override {
        MSG message{};
        BOOL recu = 0;
        while ((recu = GetMessageW(&message, nullptr, 0, 0)) != 0 && recu != -1) {
            if (!Fenetre->TraiterMessage(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        Fenetre.reset();
        return recu == -1 ? EXIT_FAILURE : static_cast<int>(message.wParam);
    }

private:
    std::vector<std::string_view> arguments_;
};

} // namespace

// The wide entry (-municode): the arguments come as the command line holds them, whatever the
// 8-bit code page.
int wmain(int argc, wchar_t** argv) {
    const ModuleDescripteurs::Fermes fermes = ModuleDescripteurs::OuvrirDescripteursStandard();
    // The answers and messages are bytes as on Linux: a line ends with a lone LF, as
    // vbnum-cli's do.
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
    const std::vector<std::string> textes = Arguments(argc, argv);
    const std::vector<std::string_view> arguments(textes.begin(), textes.end());
    BoiteWin32 boite(arguments);
    return ModuleDemarrage::Executer(arguments, fermes.sortie, boite);
}
