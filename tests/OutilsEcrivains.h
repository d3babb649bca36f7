// Writers that save the lexicon over and over while the program reads it, each the way some
// editor or command does, and lexicons whose words straddle the sizes a reader reads by (a page,
// the reader's buffer, a larger write). The tests and the benchmark share them.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace OutilsTest {

// How a save is made.
enum class Ecrivain {
    EnPlace,            // opened truncated, then written at once: cat autre.ini > Vbnum.ini
    TronquerPuisEcrire, // opened, cut to nothing, then written
    SansTroncature,     // written over from its start, never cut: the sizes stay the same
    ParPages,           // opened truncated, then written 4 KiB at a time
    Renommage,          // a new file written beside it, then moved over it, as editors save
};

inline const char* NomEcrivain(Ecrivain ecrivain) {
    switch (ecrivain) {
    case Ecrivain::EnPlace:
        return "EnPlace";
    case Ecrivain::TronquerPuisEcrire:
        return "TronquerPuisEcrire";
    case Ecrivain::SansTroncature:
        return "SansTroncature";
    case Ecrivain::ParPages:
        return "ParPages";
    case Ecrivain::Renommage:
        return "Renommage";
    }
    return "?";
}

inline constexpr Ecrivain TousLesEcrivains[] = {Ecrivain::EnPlace, Ecrivain::TronquerPuisEcrire,
                                                Ecrivain::SansTroncature, Ecrivain::ParPages,
                                                Ecrivain::Renommage};

// The sizes tried: the shipped lexicon's, then just past a page, the reader's buffer and a large
// write, with a word across each of those boundaries that the file reaches.
inline constexpr std::size_t TaillesLexique[] = {600, 4096 + 200, 16384 + 200, 65536 + 200};

// A lexicon of exactly `taille` bytes (Windows-1252, CRLF), every word the grammar asks for, in
// lower case or in capitals but zéro and un. The word of key 90 of "Chiffres" straddles byte 4096,
// that of key 9 byte 16384, that of key 2 of "Decimale" byte 65536, when the file reaches them.
// Both cases have the same size and the same layout.
inline std::string LexiqueAuxFrontieres(std::size_t taille, bool capitales) {
    struct Ligne {
        std::string cle;
        std::string mot;
        std::size_t frontiere; // 0: none
    };
    const std::vector<std::pair<std::string, std::vector<Ligne>>> sections{
        {"Chiffres", {{"0", "z\xE9ro", 0},       {"1", "un", 0},
                      {"2", "deux", 0},          {"3", "trois", 0},
                      {"4", "quatre", 0},        {"5", "cinq", 0},
                      {"6", "six", 0},           {"7", "sept", 0},
                      {"8", "huit", 0},          {"10", "dix", 0},
                      {"11", "onze", 0},         {"12", "douze", 0},
                      {"13", "treize", 0},       {"14", "quatorze", 0},
                      {"15", "quinze", 0},       {"16", "seize", 0},
                      {"20", "vingt", 0},        {"30", "trente", 0},
                      {"40", "quarante", 0},     {"50", "cinquante", 0},
                      {"60", "soixante", 0},     {"70", "septante", 0},
                      {"80", "quatre-vingt", 0}, {"90", "nonante", 4096},
                      {"9", "neuf", 16384}}},
        {"Decimale",
         {{"1", "dixi\xE8me", 0}, {"2", "centi\xE8me", 65536}, {"3", "milli\xE8me", 0}}},
    };
    const auto bourrage = [](std::string& texte, std::size_t octets) {
        // A comment line of exactly that many bytes, line end included.
        texte += ';';
        texte.append(octets - 3, '-');
        texte += "\r\n";
    };
    std::string texte;
    for (const auto& [section, lignes] : sections) {
        texte += "[" + section + "]\r\n";
        for (const Ligne& ligne : lignes) {
            const std::size_t debutMot = ligne.cle.size() + 1;
            if (ligne.frontiere != 0 && ligne.frontiere + 200 <= taille) {
                // The boundary falls after the word's third byte.
                const std::size_t avant = ligne.frontiere - 3 - debutMot;
                if (avant < texte.size() + 3) {
                    throw std::logic_error("no room before the boundary");
                }
                bourrage(texte, avant - texte.size());
            }
            std::string mot = ligne.mot;
            if (capitales && ligne.cle != "0" && ligne.cle != "1") {
                for (char& c : mot) {
                    if (c >= 'a' && c <= 'z') {
                        c = static_cast<char>(c - 32);
                    } else if (c == '\xE8' || c == '\xE9') {
                        c = static_cast<char>(c - 0x20); // È, É
                    }
                }
            }
            texte += ligne.cle + "=" + mot + "\r\n";
        }
    }
    if (texte.size() + 3 > taille) {
        throw std::logic_error("lexicon larger than asked");
    }
    bourrage(texte, taille - texte.size());
    return texte;
}

// The number that reads the three words across boundaries, and what it reads in either case.
inline constexpr std::u16string_view NombreAuxFrontieres = u"99,99";
inline constexpr std::string_view MotsMinuscules = "nonante-neuf unités nonante-neuf centièmes";
inline constexpr std::string_view MotsCapitales = "NONANTE-NEUF unités NONANTE-NEUF CENTIÈMEs";

// Saves `cible` from each version in turn, on a thread of its own, until destroyed, with a pause
// drawn between `pauseMin` and `pauseMax` after each save. The first save is done when the
// constructor returns. Counts the saves, and those the system refused.
class EcrivainEnBoucle {
public:
    EcrivainEnBoucle(std::filesystem::path cible, std::vector<std::string> versions, Ecrivain genre,
                     std::chrono::microseconds pauseMin, std::chrono::microseconds pauseMax)
        : cible_(std::move(cible)), versions_(std::move(versions)), genre_(genre) {
        Enregistrer(versions_.front());
        fil_ = std::thread([this, pauseMin, pauseMax] {
            std::minstd_rand hasard(17);
            std::uniform_int_distribution<long long> pause(pauseMin.count(), pauseMax.count());
            for (std::size_t i = 1; !arret_; ++i) {
                Enregistrer(versions_[i % versions_.size()]);
                std::this_thread::sleep_for(std::chrono::microseconds(pause(hasard)));
            }
        });
    }
    ~EcrivainEnBoucle() {
        arret_ = true;
        fil_.join();
    }
    EcrivainEnBoucle(const EcrivainEnBoucle&) = delete;
    EcrivainEnBoucle& operator=(const EcrivainEnBoucle&) = delete;

    long Enregistrements() const { return enregistrements_; }
    long Echecs() const { return echecs_; }

private:
    void Enregistrer(std::string_view octets) {
        ++enregistrements_;
        if (!EnregistrerUneFois(octets)) {
            ++echecs_;
        }
    }

#ifdef _WIN32
    static bool EcrireTout(HANDLE fichier, std::string_view octets, std::size_t morceau) {
        for (std::size_t i = 0; i < octets.size(); i += morceau) {
            const auto n = static_cast<DWORD>(std::min(morceau, octets.size() - i));
            DWORD ecrits = 0;
            if (!WriteFile(fichier, octets.data() + i, n, &ecrits, nullptr) || ecrits != n) {
                return false;
            }
        }
        return true;
    }

    bool EnregistrerUneFois(std::string_view octets) {
        const std::filesystem::path chemin = genre_ == Ecrivain::Renommage
                                                 ? std::filesystem::path(cible_.wstring() + L".tmp")
                                                 : cible_;
        const bool tronque = genre_ == Ecrivain::EnPlace || genre_ == Ecrivain::ParPages ||
                             genre_ == Ecrivain::Renommage;
        HANDLE fichier = CreateFileW(
            chemin.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, tronque ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (fichier == INVALID_HANDLE_VALUE) {
            return false;
        }
        bool fait = genre_ != Ecrivain::TronquerPuisEcrire || SetEndOfFile(fichier);
        fait = fait &&
               EcrireTout(fichier, octets, genre_ == Ecrivain::ParPages ? 4096 : octets.size() + 1);
        CloseHandle(fichier);
        if (fait && genre_ == Ecrivain::Renommage) {
            fait = MoveFileExW(chemin.c_str(), cible_.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
        }
        return fait;
    }
#else
    static bool EcrireTout(int fichier, std::string_view octets, std::size_t morceau) {
        for (std::size_t i = 0; i < octets.size();) {
            const ssize_t n =
                ::write(fichier, octets.data() + i, std::min(morceau, octets.size() - i));
            if (n <= 0) {
                return false;
            }
            i += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool EnregistrerUneFois(std::string_view octets) {
        const std::filesystem::path chemin = genre_ == Ecrivain::Renommage
                                                 ? std::filesystem::path(cible_.string() + ".tmp")
                                                 : cible_;
        const bool tronque = genre_ == Ecrivain::EnPlace || genre_ == Ecrivain::ParPages ||
                             genre_ == Ecrivain::Renommage;
        const int fichier =
            ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (tronque ? O_TRUNC : 0), 0644);
        if (fichier < 0) {
            return false;
        }
        bool fait = genre_ != Ecrivain::TronquerPuisEcrire || ::ftruncate(fichier, 0) == 0;
        fait = fait &&
               EcrireTout(fichier, octets, genre_ == Ecrivain::ParPages ? 4096 : octets.size() + 1);
        ::close(fichier);
        if (fait && genre_ == Ecrivain::Renommage) {
            fait = std::rename(chemin.c_str(), cible_.c_str()) == 0;
        }
        return fait;
    }
#endif

    std::filesystem::path cible_;
    std::vector<std::string> versions_;
    Ecrivain genre_;
    std::atomic<bool> arret_{false};
    std::atomic<long> enregistrements_{0};
    std::atomic<long> echecs_{0};
    std::thread fil_;
};

// What one answer was, against the two versions of LexiqueAuxFrontieres.
enum class Issue { Entiere, Refus, Dechiree };

// Whole words of one version; a refusal for a lexicon read empty or half saved (a missing word)
// or for one that kept changing; or anything else: words torn or mixed, or another message.
inline Issue Juger(std::string_view vu, std::string_view refus) {
    if (vu == MotsMinuscules || vu == MotsCapitales) {
        return Issue::Entiere;
    }
    for (const std::string_view raison :
         {"n'a pas de mot pour la clé", "changeait à chaque lecture", "a changé pendant chaque"}) {
        if (vu.starts_with(refus) && vu.find(raison) != std::string_view::npos) {
            return Issue::Refus;
        }
    }
    return Issue::Dechiree;
}

} // namespace OutilsTest
