// The one way the tests start child processes: a program with its arguments, its three standard
// streams on pipes (or each one closed, or on a file or device), in a working folder of the
// test's choosing; or a piece of the test itself run in a child, under a guard, so that a hang
// fails the test instead of stalling the run.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OutilsTest {

// What a finished program left: its exit status (-1 when a signal ended it, or when it outlived
// the guard and was killed) and everything it wrote on each stream. The arguments, and what the
// program writes, are UTF-8 on every system; on Windows the arguments reach the program as its
// wide command line.
struct Resultat {
    int code = -1;
    std::string sortie;
    std::string erreurs;
};

// Silence on a stream for this long means the program has stopped answering.
inline constexpr std::chrono::seconds Garde{30};

// What one standard descriptor of the program is: a pipe the test holds (the default), closed,
// or a file or device opened on it (read-only for standard input; for an output, write-only,
// made anew when it is a file).
struct Flux {
    enum class Genre { Tube, Ferme, Fichier };
    Genre genre = Genre::Tube;
    std::filesystem::path fichier{};

    static Flux Ferme() { return {Genre::Ferme, {}}; }
    static Flux Fichier(std::filesystem::path chemin) {
        return {Genre::Fichier, std::move(chemin)};
    }
};

// How the program starts: its working folder (the test's when empty), its three standard
// descriptors, whether SIGPIPE is ignored, as a parent may leave it, or left to its default,
// and the most address space it may take, in bytes (no limit when 0).
struct Demarrage {
    std::filesystem::path courant{};
    Flux entree{};
    Flux sortie{};
    Flux erreurs{};
    bool sigpipeIgnore = false;
    std::size_t limiteMemoire = 0;
};

// A running program, fed and read while it runs.
class Processus {
public:
    Processus(const std::filesystem::path& programme, const std::vector<std::string>& arguments,
              const std::filesystem::path& courant = {});
    Processus(const std::filesystem::path& programme, const std::vector<std::string>& arguments,
              const Demarrage& demarrage);
    ~Processus();
    Processus(const Processus&) = delete;
    Processus& operator=(const Processus&) = delete;

    // Writes to its standard input; false when the program no longer reads it.
    bool Ecrire(std::string_view octets);
    void FermerEntree();
    // Stops reading its standard output, as a reader that has had enough (head -1) does.
    void FermerSortie();

    // One line of standard output or standard error, its "\n" included; what came before the
    // end of the stream or a silence of Garde when no whole line comes.
    std::string LigneSortie();
    std::string LigneErreurs();

    // Reads both streams to their end and waits for the program. Close its standard input
    // first, unless it ends on its own.
    Resultat Terminer();

private:
#ifdef _WIN32
    using Poignee = void*; // a HANDLE
    static constexpr Poignee Aucune = nullptr;
    void* processus_ = nullptr;
#else
    using Poignee = int; // a file descriptor
    static constexpr Poignee Aucune = -1;
    int pid_ = -1;
#endif
    std::string Ligne(Poignee& descripteur, std::string& tampon);

    Poignee entree_ = Aucune;
    Poignee sortie_ = Aucune;
    Poignee erreurs_ = Aucune;
    std::string tamponSortie_;
    std::string tamponErreurs_;
};

// Runs the program to its end with `entree` as its whole standard input.
Resultat Lancer(const std::filesystem::path& programme, const std::vector<std::string>& arguments,
                std::string_view entree = {}, const std::filesystem::path& courant = {});
Resultat Lancer(const std::filesystem::path& programme, const std::vector<std::string>& arguments,
                std::string_view entree, const Demarrage& demarrage);

// Runs `travail` in a child copy of the test and gives back the text it returned, or a text
// beginning with "bloqué" when it gave no answer within Garde.
std::string SousGarde(const std::function<std::string()>& travail);

// (POSIX only.) Rewrites `cible` in place, over and over, from each source in turn, as `cat source
// > cible` does, from a shell loop of its own, `pause` after each save: a lexicon being saved while
// the program reads it. Starts once the first rewrite is done; stops, and waits for the loop to
// end, when destroyed.
class ReecritureEnBoucle {
public:
    ReecritureEnBoucle(const std::filesystem::path& cible,
                       const std::vector<std::filesystem::path>& sources,
                       std::chrono::milliseconds pause);
    ~ReecritureEnBoucle();
    ReecritureEnBoucle(const ReecritureEnBoucle&) = delete;
    ReecritureEnBoucle& operator=(const ReecritureEnBoucle&) = delete;

private:
    std::filesystem::path arret_;
    Processus boucle_;
};

} // namespace OutilsTest
