#include "cli/ModuleConsole.h"

#include "platform/ModuleDescripteurs.h"

#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <array>
#include <cerrno>
#endif

namespace ModuleConsole {

#ifdef _WIN32

namespace {

std::string Utf8(const wchar_t* texte) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, texte, -1, nullptr, 0, nullptr, nullptr);
    // The count includes the terminating zero, so 1 means empty text and 0 a failed conversion.
    if (n <= 1) {
        return {};
    }
    std::string octets(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texte, -1, octets.data(), n, nullptr, nullptr);
    octets.pop_back();
    return octets;
}

HANDLE Poignee(int descripteur) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(descripteur));
}

bool EstConsole(HANDLE poignee) {
    DWORD mode = 0;
    // GetConsoleMode fails on a pipe or a file, which is what tells them from a console.
    return poignee != nullptr && poignee != INVALID_HANDLE_VALUE &&
           GetConsoleMode(poignee, &mode) != 0;
}

// How many of the bytes form whole characters: what ends in the middle of one stays behind.
std::size_t CaracteresEntiers(std::string_view octets) {
    // Looks back for the last lead byte, at most three bytes away. After E2 82, recul is 2 and
    // longueur 3, so both bytes wait.
    for (std::size_t recul = 1; recul <= 3 && recul <= octets.size(); ++recul) {
        const auto octet = static_cast<unsigned char>(octets[octets.size() - recul]);
        if ((octet & 0xC0) != 0x80) {
            const std::size_t longueur = octet >= 0xF0   ? 4
                                         : octet >= 0xE0 ? 3
                                         : octet >= 0xC0 ? 2
                                                         : 1;
            return longueur > recul ? octets.size() - recul : octets.size();
        }
    }
    // Reached when no lead byte is near, as after a complete four-byte character: nothing is held
    // back.
    return octets.size();
}

int EcrireConsole(HANDLE console, std::string& reste, std::string_view octets) noexcept {
    try {
        reste.append(octets);
        const std::size_t bout = CaracteresEntiers(reste);
        if (bout == 0) {
            return 0;
        }
        const int n =
            MultiByteToWideChar(CP_UTF8, 0, reste.data(), static_cast<int>(bout), nullptr, 0);
        std::wstring texte(static_cast<std::size_t>(n), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, reste.data(), static_cast<int>(bout), texte.data(), n);
        // Erased before the write, so a failed write does not send this text again next time.
        reste.erase(0, bout);
        DWORD ecrits = 0;
        return WriteConsoleW(console, texte.data(), static_cast<DWORD>(texte.size()), &ecrits,
                             nullptr) != 0
                   ? 0
                   : EIO;
    } catch (...) {
        // An exception must not leave a noexcept function; a failed allocation becomes an error
        // code.
        return ENOMEM;
    }
}

} // namespace

std::vector<std::string> Arguments(int, char**) {
    std::vector<std::string> arguments;
    int nombre = 0;
    wchar_t** mots = CommandLineToArgvW(GetCommandLineW(), &nombre);
    // Index 0 is the program's name; a failed split gives an empty list.
    for (int i = 1; mots != nullptr && i < nombre; ++i) {
        arguments.push_back(Utf8(mots[i]));
    }
    LocalFree(mots);
    return arguments;
}

void PreparerFlux() {
    for (const int descripteur : {0, 1, 2}) {
        _setmode(descripteur, _O_BINARY);
    }
    if (EstConsole(Poignee(0))) {
        SetConsoleCP(CP_UTF8);
    }
}

int Ecrire(int descripteur, std::string_view octets) noexcept {
    static std::array<std::string, 3> restes;
    const HANDLE poignee = Poignee(descripteur);
    if (descripteur >= 1 && descripteur <= 2 && EstConsole(poignee)) {
        return EcrireConsole(poignee, restes[static_cast<std::size_t>(descripteur)], octets);
    }
    return ModuleDescripteurs::Ecrire(descripteur, octets);
}

#else

std::vector<std::string> Arguments(int argc, char** argv) {
    // With argc at 0 the range is empty, rather than starting past its end.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PreparerFlux() {}

int Ecrire(int descripteur, std::string_view octets) noexcept {
    return ModuleDescripteurs::Ecrire(descripteur, octets);
}

#endif

} // namespace ModuleConsole
