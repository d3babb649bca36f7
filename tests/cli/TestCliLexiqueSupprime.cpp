// vbnum-cli keeps running while its lexicon disappears and comes back: each line is converted
// with the lexicon as it is at that moment, and a missing one is reported, not fatal.
#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;
namespace fs = std::filesystem;

// A running vbnum-cli fed line by line through pipes.
class Processus {
public:
    explicit Processus(const fs::path& programme) {
        int entree[2], sortie[2], erreurs[2];
        if (pipe(entree) != 0 || pipe(sortie) != 0 || pipe(erreurs) != 0) {
            throw std::runtime_error("pipe");
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(entree[0], 0);
            dup2(sortie[1], 1);
            dup2(erreurs[1], 2);
            for (const int fd :
                 {entree[0], entree[1], sortie[0], sortie[1], erreurs[0], erreurs[1]}) {
                close(fd);
            }
            execl(programme.c_str(), programme.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(entree[0]);
        close(sortie[1]);
        close(erreurs[1]);
        entree_ = entree[1];
        sortie_ = sortie[0];
        erreurs_ = erreurs[0];
    }
    ~Processus() {
        FermerEntree();
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(sortie_);
        close(erreurs_);
    }
    Processus(const Processus&) = delete;
    Processus& operator=(const Processus&) = delete;

    void Ecrire(const std::string& ligne) {
        if (write(entree_, ligne.data(), ligne.size()) != static_cast<ssize_t>(ligne.size())) {
            throw std::runtime_error("write");
        }
    }
    // One line of standard output or standard error, its "\n" included; what came before a
    // silence of thirty seconds when the program stops answering.
    std::string LigneSortie() { return Ligne(sortie_, tamponSortie_); }
    std::string LigneErreurs() { return Ligne(erreurs_, tamponErreurs_); }

    void FermerEntree() {
        if (entree_ >= 0) {
            close(entree_);
            entree_ = -1;
        }
    }
    // The exit status, or -1 when the program was killed by a signal.
    int Attendre() {
        FermerEntree();
        int statut = 0;
        waitpid(pid_, &statut, 0);
        pid_ = -1;
        return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    }

private:
    static std::string Ligne(int fd, std::string& tampon) {
        for (;;) {
            if (const auto fin = tampon.find('\n'); fin != std::string::npos) {
                std::string ligne = tampon.substr(0, fin + 1);
                tampon.erase(0, fin + 1);
                return ligne;
            }
            pollfd attente{fd, POLLIN, 0};
            char octets[4096];
            const ssize_t lus = poll(&attente, 1, 30'000) > 0 ? read(fd, octets, sizeof octets) : 0;
            if (lus <= 0) {
                return std::exchange(tampon, std::string());
            }
            tampon.append(octets, static_cast<std::size_t>(lus));
        }
    }

    pid_t pid_ = -1;
    int entree_ = -1, sortie_ = -1, erreurs_ = -1;
    std::string tamponSortie_, tamponErreurs_;
};

TEST(VbnumCliLexique, UnLexiqueSupprimePuisRemisEnPlacePendantLaLecture) {
    DossierTemporaire dossier;
    const fs::path programme = dossier / "vbnum-cli";
    const fs::path lexique = dossier / "Vbnum.ini";
    fs::copy_file(VBNUM_CLI, programme);
    EcrireOctets(lexique, "[Chiffres]\r\n1=un\r\n5=cinq\r\n7=sept\r\n20=vingt\r\n");

    Processus cli(programme);
    cli.Ecrire("7\n");
    EXPECT_EQ(cli.LigneSortie(), "sept\n");

    fs::remove(lexique);
    cli.Ecrire("21\n");
    EXPECT_EQ(cli.LigneSortie(), "\n");
    EXPECT_EQ(cli.LigneErreurs(), "vbnum-cli : ligne 2 : Le lexique « " + lexique.string() +
                                      " » est introuvable ou illisible.\n");

    EcrireOctets(lexique, "[Chiffres]\r\n5=five\r\n");
    cli.Ecrire("5\n");
    EXPECT_EQ(cli.LigneSortie(), "five\n");

    // One line was refused, so the status says so; the program ended on its own.
    EXPECT_EQ(cli.Attendre(), 1);
}

} // namespace
