#include "cli/ModuleConsole.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <streambuf>
#endif

namespace ModuleConsole {

#ifdef _WIN32

namespace {

std::string Utf8(const wchar_t* texte) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, texte, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) {
        return {};
    }
    std::string octets(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texte, -1, octets.data(), n, nullptr, nullptr);
    octets.pop_back();
    return octets;
}

// A console's stream: UTF-8 in, characters out. A character cut between two writes waits for
// its end.
class TamponConsole : public std::streambuf {
public:
    explicit TamponConsole(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        octets_.push_back(traits_type::to_char_type(c));
        if (c == '\n') {
            Vider();
        }
        return c;
    }

    std::streamsize xsputn(const char* texte, std::streamsize n) override {
        octets_.append(texte, static_cast<std::size_t>(n));
        if (octets_.find('\n') != std::string::npos) {
            Vider();
        }
        return n;
    }

    int sync() override { return Vider() ? 0 : -1; }

private:
    bool Vider() {
        // What ends in the middle of a character stays for the next write.
        std::size_t bout = octets_.size();
        for (std::size_t recul = 1; recul <= 3 && recul <= octets_.size(); ++recul) {
            const auto octet = static_cast<unsigned char>(octets_[octets_.size() - recul]);
            if ((octet & 0xC0) != 0x80) {
                const std::size_t longueur = octet >= 0xF0   ? 4
                                             : octet >= 0xE0 ? 3
                                             : octet >= 0xC0 ? 2
                                                             : 1;
                if (longueur > recul) {
                    bout = octets_.size() - recul;
                }
                break;
            }
        }
        if (bout == 0) {
            return true;
        }
        const int n =
            MultiByteToWideChar(CP_UTF8, 0, octets_.data(), static_cast<int>(bout), nullptr, 0);
        std::wstring texte(static_cast<std::size_t>(n), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, octets_.data(), static_cast<int>(bout), texte.data(), n);
        octets_.erase(0, bout);
        DWORD ecrits = 0;
        return WriteConsoleW(console_, texte.data(), static_cast<DWORD>(texte.size()), &ecrits,
                             nullptr) != 0;
    }

    HANDLE console_;
    std::string octets_;
};

bool EstConsole(HANDLE poignee) {
    DWORD mode = 0;
    return poignee != nullptr && poignee != INVALID_HANDLE_VALUE &&
           GetConsoleMode(poignee, &mode) != 0;
}

} // namespace

std::vector<std::string> Arguments(int, char**) {
    std::vector<std::string> arguments;
    int nombre = 0;
    wchar_t** mots = CommandLineToArgvW(GetCommandLineW(), &nombre);
    for (int i = 1; mots != nullptr && i < nombre; ++i) {
        arguments.push_back(Utf8(mots[i]));
    }
    LocalFree(mots);
    return arguments;
}

void PreparerFlux() {
    _setmode(_fileno(stdin), _O_BINARY);
    if (EstConsole(GetStdHandle(STD_INPUT_HANDLE))) {
        SetConsoleCP(CP_UTF8);
    }
    static TamponConsole sortie(GetStdHandle(STD_OUTPUT_HANDLE));
    static TamponConsole erreurs(GetStdHandle(STD_ERROR_HANDLE));
    if (EstConsole(GetStdHandle(STD_OUTPUT_HANDLE))) {
        std::cout.rdbuf(&sortie);
    } else {
        _setmode(_fileno(stdout), _O_BINARY);
    }
    if (EstConsole(GetStdHandle(STD_ERROR_HANDLE))) {
        std::cerr.rdbuf(&erreurs);
    } else {
        _setmode(_fileno(stderr), _O_BINARY);
    }
}

#else

std::vector<std::string> Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PreparerFlux() {}

#endif

} // namespace ModuleConsole
