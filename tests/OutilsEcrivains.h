// Writers that save the lexicon over and over while the program reads it, each the way some
// editor or command does, and lexicons whose words straddle the sizes a reader reads by (a page,
// the reader's buffer, a larger write). The tests and the benchmark share them.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace OutilsTest {

// How a save is made. Each pauses where such a save may pause: the pause given to the writer.
enum class Ecrivain {
    EnPlace,            // opened truncated, a pause on the empty file, then written at once, as
                        // cat autre.ini > Vbnum.ini does
    TronquerPuisEcrire, // opened, cut to nothing, a pause, then written
    SansTroncature,     // written over from its start, never cut (the size stays the same), a
                        // page at a time with a pause between pages
    ParPages,           // opened truncated, then written 4 KiB at a time, a pause between pages
    ParOctets,          // written over in place a byte at a time, with a pause between two bytes
                        // of each word across a boundary
    Carte,              // written through a shared memory map of the file, with a pause after its
                        // first bytes
    Renommage,          // a new file written beside it, then moved over it, as editors save
    Lien,               // (POSIX) the lexicon a symbolic link, moved by rename onto a new file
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
    case Ecrivain::ParOctets:
        return "ParOctets";
    case Ecrivain::Carte:
        return "Carte";
    case Ecrivain::Renommage:
        return "Renommage";
    case Ecrivain::Lien:
        return "Lien";
    }
    return "?";
}

inline constexpr Ecrivain TousLesEcrivains[] = {
    Ecrivain::EnPlace,   Ecrivain::TronquerPuisEcrire, Ecrivain::SansTroncature,
    Ecrivain::ParPages,  Ecrivain::ParOctets,          Ecrivain::Carte,
    Ecrivain::Renommage,
#ifndef _WIN32
    Ecrivain::Lien,
#endif
};

// Whether the writer changes the file in place, so that a read during its pauses meets the file
// half saved; the others write a file beside it, and the lexicon changes at once.
inline bool EcritEnPlace(Ecrivain ecrivain) {
    return ecrivain != Ecrivain::Renommage && ecrivain != Ecrivain::Lien;
}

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

// One save of `octets` over `cible`, the way `genre` saves, with `pause` wherever it pauses;
// `enPause` is called at the start of each pause. False when the system refused a step.
class Enregistreur {
public:
    Enregistreur(std::filesystem::path cible, Ecrivain genre, std::chrono::microseconds pause)
        : cible_(std::move(cible)), genre_(genre), pause_(pause) {}

    template <class Signal> bool Enregistrer(std::string_view octets, Signal enPause) {
        signal_ = [&enPause] { enPause(); };
        const bool fait = EnregistrerUneFois(octets);
        signal_ = nullptr;
        return fait;
    }
    bool Enregistrer(std::string_view octets) {
        return Enregistrer(octets, [] {});
    }

private:
    void Pause() {
        if (signal_) {
            signal_();
        }
        std::this_thread::sleep_for(pause_);
    }
    // Where a byte-by-byte writer pauses: between two bytes of each word across a boundary.
    static bool PauseEntreOctets(std::size_t i) {
        return i == 4096 || i == 16384 || i == 65536 || i == 300;
    }

#ifdef _WIN32
    bool EcrireTout(HANDLE fichier, std::string_view octets, std::size_t morceau, bool pauses) {
        for (std::size_t i = 0; i < octets.size(); i += morceau) {
            if (pauses && i > 0 && (morceau != 1 || PauseEntreOctets(i))) {
                Pause();
            }
            const auto n = static_cast<DWORD>(std::min(morceau, octets.size() - i));
            DWORD ecrits = 0;
            if (!WriteFile(fichier, octets.data() + i, n, &ecrits, nullptr) || ecrits != n) {
                return false;
            }
        }
        return true;
    }

    bool EnregistrerCarte(std::string_view octets) {
        HANDLE fichier = CreateFileW(cible_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (fichier == INVALID_HANDLE_VALUE) {
            return false;
        }
        LARGE_INTEGER taille;
        taille.QuadPart = static_cast<LONGLONG>(octets.size());
        bool fait = SetFilePointerEx(fichier, taille, nullptr, FILE_BEGIN) && SetEndOfFile(fichier);
        HANDLE carte =
            fait ? CreateFileMappingW(fichier, nullptr, PAGE_READWRITE, 0, 0, nullptr) : nullptr;
        void* vue = carte ? MapViewOfFile(carte, FILE_MAP_WRITE, 0, 0, 0) : nullptr;
        if (vue != nullptr) {
            CopierAvecPause(static_cast<char*>(vue), octets);
            fait = FlushViewOfFile(vue, 0) != 0;
            UnmapViewOfFile(vue);
        } else {
            fait = false;
        }
        if (carte) {
            CloseHandle(carte);
        }
        CloseHandle(fichier);
        return fait;
    }

    bool EnregistrerUneFois(std::string_view octets) {
        if (genre_ == Ecrivain::Carte) {
            return EnregistrerCarte(octets);
        }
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
        if (genre_ == Ecrivain::EnPlace || genre_ == Ecrivain::TronquerPuisEcrire) {
            Pause();
        }
        fait = fait &&
               EcrireTout(fichier, octets, Morceau(octets),
                          genre_ != Ecrivain::EnPlace && genre_ != Ecrivain::TronquerPuisEcrire);
        CloseHandle(fichier);
        if (fait && genre_ == Ecrivain::Renommage) {
            fait = MoveFileExW(chemin.c_str(), cible_.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
        }
        return fait;
    }
#else
    bool EcrireTout(int fichier, std::string_view octets, std::size_t morceau, bool pauses) {
        for (std::size_t i = 0; i < octets.size();) {
            if (pauses && i > 0 && (morceau != 1 || PauseEntreOctets(i))) {
                Pause();
            }
            const ssize_t n =
                ::write(fichier, octets.data() + i, std::min(morceau, octets.size() - i));
            if (n <= 0) {
                return false;
            }
            i += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool EnregistrerCarte(std::string_view octets) {
        const int fichier = ::open(cible_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fichier < 0) {
            return false;
        }
        bool fait = ::ftruncate(fichier, static_cast<off_t>(octets.size())) == 0;
        void* vue =
            fait ? ::mmap(nullptr, octets.size(), PROT_READ | PROT_WRITE, MAP_SHARED, fichier, 0)
                 : MAP_FAILED;
        if (vue != MAP_FAILED) {
            CopierAvecPause(static_cast<char*>(vue), octets);
            fait = ::msync(vue, octets.size(), MS_SYNC) == 0;
            ::munmap(vue, octets.size());
        } else {
            fait = false;
        }
        ::close(fichier);
        return fait;
    }

    // A new file for each save, three in turn, and a link to it moved over the lexicon.
    bool EnregistrerLien(std::string_view octets) {
        const std::filesystem::path version =
            cible_.string() + ".v" + std::to_string(versionLien_++ % 3);
        const std::filesystem::path lien = cible_.string() + ".lien";
        const int fichier = ::open(version.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fichier < 0) {
            return false;
        }
        bool fait = EcrireTout(fichier, octets, Morceau(octets), true);
        ::close(fichier);
        ::unlink(lien.c_str());
        fait = fait && ::symlink(version.filename().c_str(), lien.c_str()) == 0;
        return fait && std::rename(lien.c_str(), cible_.c_str()) == 0;
    }

    bool EnregistrerUneFois(std::string_view octets) {
        if (genre_ == Ecrivain::Carte) {
            return EnregistrerCarte(octets);
        }
        if (genre_ == Ecrivain::Lien) {
            return EnregistrerLien(octets);
        }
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
        if (genre_ == Ecrivain::EnPlace || genre_ == Ecrivain::TronquerPuisEcrire) {
            Pause();
        }
        fait = fait &&
               EcrireTout(fichier, octets, Morceau(octets),
                          genre_ != Ecrivain::EnPlace && genre_ != Ecrivain::TronquerPuisEcrire);
        ::close(fichier);
        if (fait && genre_ == Ecrivain::Renommage) {
            fait = std::rename(chemin.c_str(), cible_.c_str()) == 0;
        }
        return fait;
    }
#endif

    // How many bytes each write takes: a page, a byte, or all at once.
    std::size_t Morceau(std::string_view octets) const {
        switch (genre_) {
        case Ecrivain::SansTroncature:
        case Ecrivain::ParPages:
            return 4096;
        case Ecrivain::ParOctets:
            return 1;
        default:
            return octets.size() + 1;
        }
    }

    // The first bytes, a pause, then the rest: the writes of a map move the file's times at the
    // first write of each stretch of the file the map holds (a large one), and not after.
    void CopierAvecPause(char* vue, std::string_view octets) {
        const std::size_t debut = std::min<std::size_t>(octets.size(), 100);
        std::memcpy(vue, octets.data(), debut);
        Pause();
        std::memcpy(vue + debut, octets.data() + debut, octets.size() - debut);
    }

    std::filesystem::path cible_;
    Ecrivain genre_;
    std::chrono::microseconds pause_;
    std::function<void()> signal_;
    unsigned versionLien_ = 0;
};

// Saves `cible` from each version in turn, on a thread of its own, until destroyed, with a pause
// drawn between `pauseMin` and `pauseMax` after each save, and `pauseInterne` wherever the writer
// pauses inside a save; `apres`, when given, runs after each save (to set the file's times). The
// first save is done when the constructor returns. Counts the saves, and those the system refused.
class EcrivainEnBoucle {
public:
    EcrivainEnBoucle(std::filesystem::path cible, std::vector<std::string> versions, Ecrivain genre,
                     std::chrono::microseconds pauseMin, std::chrono::microseconds pauseMax,
                     std::chrono::microseconds pauseInterne = std::chrono::milliseconds(20),
                     std::function<void()> apres = nullptr)
        : enregistreur_(std::move(cible), genre, pauseInterne), versions_(std::move(versions)),
          apres_(std::move(apres)) {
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
        if (!enregistreur_.Enregistrer(octets)) {
            ++echecs_;
        }
        if (apres_) {
            apres_();
        }
        ++enregistrements_;
    }

    Enregistreur enregistreur_;
    std::vector<std::string> versions_;
    std::function<void()> apres_;
    std::atomic<bool> arret_{false};
    std::atomic<long> enregistrements_{0};
    std::atomic<long> echecs_{0};
    std::thread fil_;
};

// What one answer was, against the two versions of LexiqueAuxFrontieres.
// Whole words of one version; a word said missing, from a lexicon read empty or half saved; a
// refusal for one that never settled; or anything else: words torn or mixed, another message.
enum class Issue { Entiere, Manquant, Refus, Dechiree };

inline Issue Juger(std::string_view vu, std::string_view refus) {
    if (vu == MotsMinuscules || vu == MotsCapitales) {
        return Issue::Entiere;
    }
    if (vu.starts_with(refus) && vu.find("n'a pas de mot pour la clé") != std::string_view::npos) {
        return Issue::Manquant;
    }
    for (const std::string_view raison :
         {"a changé sans cesse pendant", "a changé pendant chaque"}) {
        if (vu.starts_with(refus) && vu.find(raison) != std::string_view::npos) {
            return Issue::Refus;
        }
    }
    return Issue::Dechiree;
}

} // namespace OutilsTest
