#include "OutilsProcessus.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace OutilsTest {

namespace {

constexpr int GardeMs = static_cast<int>(std::chrono::milliseconds(Garde).count());

void Fermer(int& descripteur) {
    if (descripteur >= 0) {
        ::close(descripteur);
        descripteur = -1;
    }
}

// Appends what is there to read; false at the end of the stream or after a silence of Garde.
bool LireUnPeu(int descripteur, std::string& tampon) {
    pollfd attente{descripteur, POLLIN, 0};
    if (::poll(&attente, 1, GardeMs) <= 0) {
        return false;
    }
    char octets[65536];
    ssize_t lus;
    do {
        lus = ::read(descripteur, octets, sizeof octets);
    } while (lus < 0 && errno == EINTR);
    if (lus <= 0) {
        return false;
    }
    tampon.append(octets, static_cast<std::size_t>(lus));
    return true;
}

int Statut(int pid) {
    int statut = 0;
    while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

} // namespace

Processus::Processus(const std::filesystem::path& programme,
                     const std::vector<std::string>& arguments,
                     const std::filesystem::path& courant)
    : Processus(programme, arguments, Demarrage{.courant = courant}) {}

Processus::Processus(const std::filesystem::path& programme,
                     const std::vector<std::string>& arguments, const Demarrage& demarrage) {
    int entree[2], sortie[2], erreurs[2];
    if (::pipe2(entree, O_CLOEXEC) != 0 || ::pipe2(sortie, O_CLOEXEC) != 0 ||
        ::pipe2(erreurs, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    std::vector<std::string> mots{programme.string()};
    mots.insert(mots.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& mot : mots) {
        argv.push_back(mot.data());
    }
    argv.push_back(nullptr);
    const Flux* const flux[3] = {&demarrage.entree, &demarrage.sortie, &demarrage.erreurs};
    const int tubes[3] = {entree[0], sortie[1], erreurs[1]};

    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork");
    }
    if (pid_ == 0) {
        // Only async-signal-safe calls from here on: the test may have threads. Files are
        // opened first, above 2, so that closing a standard descriptor cannot give its number
        // to one of them.
        int sources[3];
        for (int i = 0; i < 3; ++i) {
            sources[i] = tubes[i];
            if (flux[i]->genre == Flux::Genre::Fichier) {
                sources[i] = ::open(flux[i]->fichier.c_str(), (i == 0 ? O_RDONLY : O_WRONLY));
                if (sources[i] < 0 ||
                    (sources[i] < 3 && (sources[i] = ::fcntl(sources[i], F_DUPFD, 3)) < 0)) {
                    ::_exit(126);
                }
            }
        }
        for (int i = 0; i < 3; ++i) {
            if (flux[i]->genre == Flux::Genre::Ferme) {
                ::close(i);
            } else {
                ::dup2(sources[i], i);
            }
        }
        struct sigaction action {};
        action.sa_handler = demarrage.sigpipeIgnore ? SIG_IGN : SIG_DFL;
        ::sigaction(SIGPIPE, &action, nullptr);
        if (demarrage.limiteMemoire != 0) {
            const rlimit limite{demarrage.limiteMemoire, demarrage.limiteMemoire};
            ::setrlimit(RLIMIT_AS, &limite);
        }
        if (!demarrage.courant.empty() && ::chdir(demarrage.courant.c_str()) != 0) {
            ::_exit(126);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(entree[0]);
    ::close(sortie[1]);
    ::close(erreurs[1]);
    entree_ = entree[1];
    sortie_ = sortie[0];
    erreurs_ = erreurs[0];
    // A stream that is no pipe gives the test nothing to read.
    if (demarrage.sortie.genre != Flux::Genre::Tube) {
        Fermer(sortie_);
    }
    if (demarrage.erreurs.genre != Flux::Genre::Tube) {
        Fermer(erreurs_);
    }
}

Processus::~Processus() {
    Fermer(entree_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        Statut(pid_);
    }
    Fermer(sortie_);
    Fermer(erreurs_);
}

bool Processus::Ecrire(std::string_view octets) {
    // A program that stopped reading must not kill the test with SIGPIPE.
    const auto avant = std::signal(SIGPIPE, SIG_IGN);
    while (!octets.empty() && entree_ >= 0) {
        const ssize_t ecrits = ::write(entree_, octets.data(), octets.size());
        if (ecrits < 0 && errno == EINTR) {
            continue;
        }
        if (ecrits <= 0) {
            break;
        }
        octets.remove_prefix(static_cast<std::size_t>(ecrits));
    }
    std::signal(SIGPIPE, avant);
    return octets.empty();
}

void Processus::FermerEntree() {
    Fermer(entree_);
}

void Processus::FermerSortie() {
    Fermer(sortie_);
}

std::string Processus::LigneSortie() {
    return Ligne(sortie_, tamponSortie_);
}

std::string Processus::LigneErreurs() {
    return Ligne(erreurs_, tamponErreurs_);
}

std::string Processus::Ligne(int& descripteur, std::string& tampon) {
    for (;;) {
        if (const auto fin = tampon.find('\n'); fin != std::string::npos) {
            std::string ligne = tampon.substr(0, fin + 1);
            tampon.erase(0, fin + 1);
            return ligne;
        }
        if (descripteur < 0 || !LireUnPeu(descripteur, tampon)) {
            return std::exchange(tampon, std::string());
        }
    }
}

Resultat Processus::Terminer() {
    Resultat resultat;
    resultat.sortie = std::exchange(tamponSortie_, std::string());
    resultat.erreurs = std::exchange(tamponErreurs_, std::string());
    // Both streams at once: a program that fills one pipe while the other is read would hang.
    for (;;) {
        pollfd attente[2] = {{sortie_, POLLIN, 0}, {erreurs_, POLLIN, 0}};
        if (sortie_ < 0 && erreurs_ < 0) {
            break;
        }
        if (::poll(attente, 2, GardeMs) <= 0) {
            ::kill(pid_, SIGKILL);
            break;
        }
        for (auto [descripteur, tampon] :
             {std::pair{&sortie_, &resultat.sortie}, std::pair{&erreurs_, &resultat.erreurs}}) {
            const pollfd& etat = attente[descripteur == &sortie_ ? 0 : 1];
            if (*descripteur >= 0 && (etat.revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
                !LireUnPeu(*descripteur, *tampon)) {
                Fermer(*descripteur);
            }
        }
    }
    Fermer(sortie_);
    Fermer(erreurs_);
    resultat.code = Statut(pid_);
    pid_ = -1;
    return resultat;
}

Resultat Lancer(const std::filesystem::path& programme, const std::vector<std::string>& arguments,
                std::string_view entree, const std::filesystem::path& courant) {
    return Lancer(programme, arguments, entree, Demarrage{.courant = courant});
}

Resultat Lancer(const std::filesystem::path& programme, const std::vector<std::string>& arguments,
                std::string_view entree, const Demarrage& demarrage) {
    Processus processus(programme, arguments, demarrage);
    // Fed from a thread of its own, so that an input larger than a pipe holds cannot stall
    // against an output that nobody reads yet.
    std::thread ecrivain([&processus, entree] {
        processus.Ecrire(entree);
        processus.FermerEntree();
    });
    Resultat resultat = processus.Terminer();
    ecrivain.join();
    return resultat;
}

std::string SousGarde(const std::function<std::string()>& travail) {
    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0) {
        return "pipe impossible";
    }
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::close(tube[0]);
        const std::string texte = travail();
        const ssize_t ecrits = ::write(tube[1], texte.data(), texte.size());
        ::_exit(ecrits == static_cast<ssize_t>(texte.size()) ? 0 : 1);
    }
    ::close(tube[1]);
    std::string texte;
    for (;;) {
        pollfd attente{tube[0], POLLIN, 0};
        if (::poll(&attente, 1, GardeMs) <= 0) {
            ::kill(enfant, SIGKILL);
            texte = "bloqué : aucune réponse";
            break;
        }
        if (!LireUnPeu(tube[0], texte)) {
            break;
        }
    }
    ::close(tube[0]);
    Statut(enfant);
    return texte;
}

namespace {

std::vector<std::string> ArgumentsBoucle(const std::filesystem::path& arret,
                                         const std::filesystem::path& cible,
                                         const std::vector<std::filesystem::path>& sources) {
    // The loop ends at the first round that finds the stop file; "prêt" once it has begun.
    std::vector<std::string> arguments{
        "-c",
        "arret=$1; cible=$2; shift 2; premier=1\n"
        "while [ ! -e \"$arret\" ]; do\n"
        "  for source in \"$@\"; do cat \"$source\" > \"$cible\"; done\n"
        "  if [ \"$premier\" ]; then echo prêt; premier=; fi\n"
        "done\n",
        "reecriture", arret.string(), cible.string()};
    for (const std::filesystem::path& source : sources) {
        arguments.push_back(source.string());
    }
    return arguments;
}

} // namespace

ReecritureEnBoucle::ReecritureEnBoucle(const std::filesystem::path& cible,
                                       const std::vector<std::filesystem::path>& sources)
    : arret_(cible.string() + ".arret"),
      boucle_("/bin/sh", ArgumentsBoucle(arret_, cible, sources)) {
    boucle_.LigneSortie();
}

ReecritureEnBoucle::~ReecritureEnBoucle() {
    { std::ofstream(arret_).put('\n'); }
    boucle_.FermerEntree();
    boucle_.Terminer();
    std::error_code ignoree;
    std::filesystem::remove(arret_, ignoree);
}

} // namespace OutilsTest
