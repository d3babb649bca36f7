// The window program's entry on Windows: the standard descriptors, then the window layer's
// start-up over the system's window API (the options that need no window, the window, its
// messages until it is closed). One thread throughout.
#include "platform/ModuleDescripteurs.h"
#include "platform/ModuleTexte.h"
#include "win32/FrmPrincipale.h"
#include "window/ModuleDemarrage.h"
#include "window/ModuleFenetre.h"
#include "window/ModuleOptions.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

// A handle the program can write to: a file, a pipe or a console.
bool Utilisable(DWORD quel) {
    const HANDLE poignee = GetStdHandle(quel);
    return poignee != nullptr && poignee != INVALID_HANDLE_VALUE &&
           GetFileType(poignee) != FILE_TYPE_UNKNOWN;
}

// A Windows program started from a console is given no standard output or error of its own:
// for an option, they go to the console it was started from (its parent's), if any. Gives false
// when there is none and standard output has nowhere to go.
bool SortieVersLaConsole(std::span<const std::string_view> arguments) {
    const bool option = std::any_of(arguments.begin(), arguments.end(), [](std::string_view a) {
        return a.size() > 1 && a.front() == '-';
    });
    if (!option) {
        return true;
    }
    // The answers are UTF-8: the console reads them so while the program runs, and goes back to
    // its own code page when it ends. That holds as well when the program was handed the
    // console itself (as Wine hands its terminal to a window program) as when it finds it below.
    static const struct PageDeCode {
        UINT page = GetConsoleOutputCP();
        PageDeCode() { SetConsoleOutputCP(CP_UTF8); }
        ~PageDeCode() { SetConsoleOutputCP(page); }
        PageDeCode(const PageDeCode&) = delete;
        PageDeCode& operator=(const PageDeCode&) = delete;
    } utf8;
    if (Utilisable(STD_OUTPUT_HANDLE)) {
        return true;
    }
    // Already attached to that console (as Wine attaches a program to its parent's), the call
    // fails, and the console is there all the same: whether CONOUT$ opens tells.
    AttachConsole(ATTACH_PARENT_PROCESS);
    const std::pair<DWORD, int> sorties[] = {{STD_OUTPUT_HANDLE, 1}, {STD_ERROR_HANDLE, 2}};
    for (const auto& [quel, descripteur] : sorties) {
        if (Utilisable(quel)) {
            continue;
        }
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (console == INVALID_HANDLE_VALUE) {
            return false;
        }
        SetStdHandle(quel, console);
        const int ouvert = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_BINARY);
        if (ouvert >= 0 && ouvert != descripteur) {
            _dup2(ouvert, descripteur);
            _close(ouvert);
        }
    }
    return true;
}

// Without a console, the answer to an option shows in a message box titled as the window: the
// help or the version, or the unknown option named. Nothing when no option asks for it.
std::optional<int> RepondreDansUneBoite(std::span<const std::string_view> arguments) {
    const std::wstring titre(ModuleFenetre::Titre.begin(), ModuleFenetre::Titre.end());
    if (const std::optional<std::string> reponse = ModuleOptions::ReponseAuxOptions(arguments)) {
        MessageBoxW(nullptr, Large(*reponse).c_str(), titre.c_str(),
                    MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
        return EXIT_SUCCESS;
    }
    if (const std::optional<std::string> message =
            ModuleOptions::MessageOptionInconnue(arguments)) {
        MessageBoxW(nullptr, Large(*message).c_str(), titre.c_str(),
                    MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
        return 2;
    }
    return std::nullopt;
}

} // namespace

// The wide entry (-municode): the arguments come as the command line holds them, whatever the
// 8-bit code page.
int wmain(int argc, wchar_t** argv) {
    const std::vector<std::string> textes = Arguments(argc, argv);
    const std::vector<std::string_view> arguments(textes.begin(), textes.end());
    if (!SortieVersLaConsole(arguments)) {
        if (const std::optional<int> code = RepondreDansUneBoite(arguments)) {
            return *code;
        }
    }
    const ModuleDescripteurs::Fermes fermes = ModuleDescripteurs::OuvrirDescripteursStandard();
    // The answers and messages are bytes as on Linux: a line ends with a lone LF, as
    // vbnum-cli's do.
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
    BoiteWin32 boite(arguments);
    return ModuleDemarrage::Executer(arguments, fermes.sortie, boite);
}
