// vbnum-cli against what a hostile user, or an unlucky script, puts on its standard streams:
// a folder or a closed descriptor as its input, a full device or a departed reader as its
// output, lines of any length, an input without end. Every failure stops the work with its own
// status and a French message; nothing is claimed as success.
#include "OutilsProcessus.h"
#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using OutilsTest::Demarrage;
using OutilsTest::DossierTemporaire;
using OutilsTest::Flux;
using OutilsTest::Lancer;
using OutilsTest::Processus;
using OutilsTest::Resultat;
namespace fs = std::filesystem;

const fs::path Programme = VBNUM_CLI;

constexpr int Refus = 1;
constexpr int EntreeSortie = 3;
constexpr int Interne = 4;

constexpr std::size_t Mio = std::size_t{1} << 20;

struct CasFlux {
    const char* nom;
    std::vector<std::string> arguments;
    Demarrage demarrage;
    int code;
    std::string sortie;
    std::string erreurs;
};

void PrintTo(const CasFlux& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Descripteurs : public testing::TestWithParam<CasFlux> {};

TEST_P(Descripteurs, ChaqueEchecADonneSonCodeEtSonMessage) {
    const CasFlux& cas = GetParam();
    DossierTemporaire dossier;
    Demarrage demarrage = cas.demarrage;
    if (demarrage.entree.fichier == "DOSSIER") {
        demarrage.entree.fichier = dossier.Chemin();
    }
    const Resultat r = Lancer(Programme, cas.arguments, "7\n", demarrage);
    EXPECT_EQ(r.code, cas.code);
    EXPECT_EQ(r.sortie, cas.sortie);
    EXPECT_EQ(r.erreurs, cas.erreurs);
}

const std::string Plein = "vbnum-cli : écriture impossible sur la sortie standard : plus de place "
                          "sur le support.\n";
const std::string SortieFermee =
    "vbnum-cli : écriture impossible sur la sortie standard : elle est fermée.\n";

INSTANTIATE_TEST_SUITE_P(
    EntreeEtSortie, Descripteurs,
    testing::Values(
        CasFlux{"DossierEnEntree",
                {},
                {.entree = Flux::Fichier("DOSSIER")},
                EntreeSortie,
                "",
                "vbnum-cli : lecture impossible sur l'entrée standard : c'est un dossier, pas un "
                "fichier.\n"},
        CasFlux{"EntreeFermee",
                {},
                {.entree = Flux::Ferme()},
                EntreeSortie,
                "",
                "vbnum-cli : lecture impossible sur l'entrée standard : elle est fermée.\n"},
        // With arguments the command needs no input.
        CasFlux{"EntreeFermeeAvecArguments", {"5"}, {.entree = Flux::Ferme()}, 0, "cinq\n", ""},
        CasFlux{"EntreeVide", {}, {.entree = Flux::Fichier("/dev/null")}, 0, "", ""},
        CasFlux{
            "SortiePleine", {"5"}, {.sortie = Flux::Fichier("/dev/full")}, EntreeSortie, "", Plein},
        CasFlux{"SortiePleineEnLisant",
                {},
                {.sortie = Flux::Fichier("/dev/full")},
                EntreeSortie,
                "",
                Plein},
        CasFlux{"SortieFermee", {"5"}, {.sortie = Flux::Ferme()}, EntreeSortie, "", SortieFermee},
        CasFlux{"AidePleine",
                {"--help"},
                {.sortie = Flux::Fichier("/dev/full")},
                EntreeSortie,
                "",
                Plein},
        CasFlux{"VersionPleine",
                {"--version"},
                {.sortie = Flux::Fichier("/dev/full")},
                EntreeSortie,
                "",
                Plein},
        CasFlux{"VerificationPleine",
                {"--verifier"},
                {.sortie = Flux::Fichier("/dev/full")},
                EntreeSortie,
                "",
                Plein},
        CasFlux{
            "AideSansSortie", {"-h"}, {.sortie = Flux::Ferme()}, EntreeSortie, "", SortieFermee},
        // Without standard error the messages are lost, but not the status.
        CasFlux{"ErreursFermees", {"5", "x"}, {.erreurs = Flux::Ferme()}, Refus, "cinq\n\n", ""}));

// Feeds the program `bloc` again and again, `fois` times or until it stops reading, from a
// thread of its own, then closes its input.
std::thread Alimenter(Processus& processus, std::string bloc, std::size_t fois = SIZE_MAX) {
    return std::thread([&processus, bloc = std::move(bloc), fois] {
        for (std::size_t i = 0; i < fois && processus.Ecrire(bloc); ++i) {
        }
        processus.FermerEntree();
    });
}

std::string Repete(std::string_view ligne, std::size_t taille) {
    std::string bloc;
    while (bloc.size() + ligne.size() <= taille) {
        bloc += ligne;
    }
    return bloc;
}

// yes 21,5 | vbnum-cli | head -1: the reader goes after one answer. SIGPIPE ends the command
// as it ends any filter; where a parent left SIGPIPE ignored, the failed write stops it.
TEST(VbnumCliFlux, LeLecteurDeLaSortieSEnVa) {
    for (const bool ignore : {true, false}) {
        SCOPED_TRACE(ignore ? "SIGPIPE ignoré" : "SIGPIPE par défaut");
        Processus cli(Programme, {}, Demarrage{.sigpipeIgnore = ignore});
        std::thread alimentation = Alimenter(cli, Repete("21,5\n", 1 << 16));
        EXPECT_EQ(cli.LigneSortie(), "vingt-et une unités cinq dixièmes\n");
        cli.FermerSortie();
        const Resultat r = cli.Terminer();
        alimentation.join();
        if (ignore) {
            EXPECT_EQ(r.code, EntreeSortie);
            EXPECT_EQ(r.erreurs, "vbnum-cli : écriture impossible sur la sortie standard : le "
                                 "programme qui la lisait l'a fermée.\n");
        } else {
            EXPECT_EQ(r.code, -1) << "la fin par SIGPIPE, comme tout filtre";
            EXPECT_EQ(r.erreurs, "");
        }
    }
}

// yes 7 | vbnum-cli > /dev/full: the first write that fails ends the run, while input still
// comes.
TEST(VbnumCliFlux, UneSortiePleineArreteLaLectureAussitot) {
    Processus cli(Programme, {}, Demarrage{.sortie = Flux::Fichier("/dev/full")});
    std::thread alimentation = Alimenter(cli, Repete("7\n", 1 << 16));
    const Resultat r = cli.Terminer();
    alimentation.join();
    EXPECT_EQ(r.code, EntreeSortie);
    EXPECT_EQ(r.erreurs, Plein);
}

// A line of up to 1 MiB is read, leading zeros and all; one byte more and it is refused
// without being kept, and the next line is read as usual.
TEST(VbnumCliFlux, UneLigneDePlusDUnMioEstRefusee) {
    const std::string auBord = std::string(Mio - 4, '0') + "21,5";
    const std::string auDela = std::string(Mio, '0') + "1";
    const std::string entree = "7\n" + auBord + "\r\n" + auDela + "\r" + "2\n" + auDela;
    const Resultat r = Lancer(Programme, {}, entree);
    EXPECT_EQ(r.sortie, "sept\nvingt-et une unités cinq dixièmes\n\ndeux\n\n");
    const std::string raison =
        " : La ligne compte plus de 1 048 576 octets ; elle est refusée sans être lue.\n";
    EXPECT_EQ(r.erreurs, "vbnum-cli : ligne 3" + raison + "vbnum-cli : ligne 5" + raison);
    EXPECT_EQ(r.code, Refus);
}

// A line of a thousand million bytes between two good lines, streamed as it is made: both good
// lines are converted, and the long one is refused with its number.
TEST(VbnumCliFlux, UneLigneDUnGigaOctetEntreDeuxBonnes) {
    Processus cli(Programme, {});
    std::thread alimentation([&cli] {
        const std::string chiffres(Mio, '1');
        cli.Ecrire("5\n");
        for (std::size_t envoye = 0; envoye < 1'000'000'000; envoye += chiffres.size()) {
            if (!cli.Ecrire(chiffres)) {
                break;
            }
        }
        cli.Ecrire("\n7\n");
        cli.FermerEntree();
    });
    EXPECT_EQ(cli.LigneSortie(), "cinq\n");
    // The refusal is told while the line still comes.
    EXPECT_EQ(cli.LigneErreurs(), "vbnum-cli : ligne 2 : La ligne compte plus de 1 048 576 "
                                  "octets ; elle est refusée sans être lue.\n");
    const Resultat r = cli.Terminer();
    alimentation.join();
    EXPECT_EQ(r.sortie, "\nsept\n");
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.code, Refus);
}

// /dev/zero never ends a line: the command says so and stops instead of reading for ever, with
// the status of an input that could not be read.
TEST(VbnumCliFlux, UneEntreeSansFinDeLigneArreteLaLecture) {
    const Resultat r = Lancer(Programme, {}, {}, Demarrage{.entree = Flux::Fichier("/dev/zero")});
    EXPECT_EQ(r.sortie, "\n");
    EXPECT_EQ(r.erreurs, "vbnum-cli : ligne 1 : La ligne compte plus de 1 048 576 octets ; elle "
                         "est refusée sans être lue.\n"
                         "vbnum-cli : ligne 1 : Toujours pas de fin de ligne après 4 Gio : "
                         "l'entrée n'est pas un texte, la lecture s'arrête là.\n");
    // The input was not read to its end: not "the others converted".
    EXPECT_EQ(r.code, EntreeSortie);
}

// Memory exhausted: an internal failure, told as such, after the answers already made. The
// limit lets the command start and convert a short number, but not hold the longest line it
// keeps; the sanitizers reserve far more address space than any such limit allows.
TEST(VbnumCliFlux, UneMemoireEpuiseeEstUneErreurInterne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sous les sanitizers, l'espace d'adressage ne peut pas être limité";
#else
    const Demarrage limite{.limiteMemoire = 9 * Mio};
    const Resultat court = Lancer(Programme, {"5"}, {}, limite);
    if (court.code != 0) {
        GTEST_SKIP() << "9 Mio ne suffisent pas ici pour démarrer : " << court.erreurs;
    }
    const Resultat r =
        Lancer(Programme, {}, "7\n" + std::string(Mio - 4, '0') + "21,5\n8\n", limite);
    EXPECT_EQ(r.sortie, "sept\n");
    EXPECT_EQ(r.erreurs, "vbnum-cli : mémoire épuisée : le travail s'arrête là.\n");
    EXPECT_EQ(r.code, Interne);
#endif
}

// Without /proc the command cannot find its own folder: an internal failure too. /proc is
// hidden in a mount namespace of the command's own, where this machine allows one; the
// sanitizers' runtime itself cannot start without /proc.
TEST(VbnumCliFlux, SansProcEstUneErreurInterne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "les sanitizers ne démarrent pas sans /proc";
#else
    const fs::path unshare = "/usr/bin/unshare";
    if (!fs::exists(unshare)) {
        GTEST_SKIP() << "unshare est introuvable";
    }
    const Resultat r = Lancer(unshare, {"--user", "--map-root-user", "--mount", "/bin/sh", "-c",
                                        "mount -t tmpfs aucun /proc || exit 77; exec \"$0\" 5",
                                        Programme.string()});
    if (r.code == 77 || r.erreurs.rfind("unshare", 0) == 0) {
        GTEST_SKIP() << "pas d'espace de noms de montage ici : " << r.erreurs;
    }
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs, "vbnum-cli : Le dossier du programme est introuvable : le système ne "
                         "donne pas le chemin de l'exécutable.\n");
    EXPECT_EQ(r.code, Interne);
#endif
}

// Installed deeper than the system can name (a path beyond PATH_MAX), the command cannot find
// its own folder: an internal failure, with its own status, never the one of a misused
// command.
TEST(VbnumCliFlux, UnDossierTropProfondEstUneErreurInterne) {
    DossierTemporaire dossier;
    const std::string texte = OutilsTest::SousGarde([&dossier]() -> std::string {
        // The folders are made and entered one at a time: the whole path is too long for any
        // call that takes it at once.
        if (::chdir(dossier.Chemin().c_str()) != 0) {
            return "chdir";
        }
        const std::string nom(250, 'd');
        constexpr int Niveaux = 18;
        for (int i = 0; i < Niveaux; ++i) {
            if (::mkdir(nom.c_str(), 0700) != 0 || ::chdir(nom.c_str()) != 0) {
                return "mkdir";
            }
        }
        fs::copy_file(Programme, "vbnum-cli");
        const Resultat r = Lancer("./vbnum-cli", {"5"});
        fs::remove("vbnum-cli");
        for (int i = 0; i < Niveaux; ++i) {
            if (::chdir("..") != 0 || ::rmdir(nom.c_str()) != 0) {
                return "rmdir";
            }
        }
        // The sanitizers' runtime says, in its own words, that it could not name the program
        // either; only the command's own lines count.
        std::string messages;
        for (std::size_t debut = 0; debut < r.erreurs.size();) {
            const std::size_t fin = std::min(r.erreurs.find('\n', debut), r.erreurs.size() - 1);
            if (r.erreurs.compare(debut, 10, "vbnum-cli ") == 0) {
                messages += r.erreurs.substr(debut, fin + 1 - debut);
            }
            debut = fin + 1;
        }
        return std::to_string(r.code) + " " + r.sortie + "|" + messages;
    });
    EXPECT_EQ(texte, std::to_string(Interne) +
                         " |vbnum-cli : Le dossier du programme est introuvable : le système ne "
                         "donne pas le chemin de l'exécutable.\n");
}

} // namespace
