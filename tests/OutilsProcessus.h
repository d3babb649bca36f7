// The one way the tests start child processes: a program with its arguments, its three standard
// streams on pipes, in a working folder of the test's choosing; or a piece of the test itself
// run in a child, under a guard, so that a hang fails the test instead of stalling the run.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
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

// A running program, fed and read while it runs.
class Processus {
public:
    // With `sortieVers`, standard output goes to that file, made anew, instead of a pipe.
    Processus(const std::filesystem::path& programme, const std::vector<std::string>& arguments,
              const std::filesystem::path& courant = {},
              const std::filesystem::path& sortieVers = {});
    ~Processus();
    Processus(const Processus&) = delete;
    Processus& operator=(const Processus&) = delete;

    // Writes to its standard input; false when the program no longer reads it.
    bool Ecrire(std::string_view octets);
    void FermerEntree();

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

// Runs `travail` in a child copy of the test and gives back the text it returned, or a text
// beginning with "bloqué" when it gave no answer within Garde.
std::string SousGarde(const std::function<std::string()>& travail);

} // namespace OutilsTest
