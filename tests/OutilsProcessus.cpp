#include "OutilsProcessus.h"

#include <stdexcept>
#include <thread>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include <future>
#include <memory>
#else
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace OutilsTest {

#ifdef _WIN32

namespace {

using Horloge = std::chrono::steady_clock;

// Resetting the handle to null makes a second call harmless: Terminer and the destructor both
// close the same members.
void Fermer(HANDLE& poignee) {
    if (poignee != nullptr) {
        CloseHandle(poignee);
        poignee = nullptr;
    }
}

// The first call only counts the UTF-16 units, the second writes them: the two bytes of "é" give n
// = 1. Because the length is passed explicitly, no terminating null is counted. Empty text returns
// early, since the API treats a length of 0 as an error.
std::wstring Large(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring texte(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), texte.data(), n);
    return texte;
}

// One argument of a command line, quoted so that the C runtime's parser gives it back as it was:
// backslashes count only before a quote, where they are doubled.
void AjouterArgument(std::wstring& ligne, const std::wstring& argument) {
    if (!ligne.empty()) {
        ligne += L' ';
    }
    // An empty argument has to be quoted, or it would vanish from the command line and shift those
    // after it.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        ligne += argument;
        return;
    }
    ligne += L'"';
    // Backslashes are held back until the next character shows whether they stand before a quote.
    std::size_t barres = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++barres;
            continue;
        }
        // One backslash before a quote comes out as 2 * 1 + 1 = 3 backslashes and the quote: two
        // for the backslash, one to escape the quote. Before any other character the run is copied
        // unchanged.
        ligne.append(c == L'"' ? 2 * barres + 1 : barres, L'\\');
        barres = 0;
        ligne += c;
    }
    // A run at the very end stands before the closing quote, so it is doubled too: `a b\` becomes
    // `"a b\\"`.
    ligne.append(2 * barres, L'\\');
    ligne += L'"';
}

// What is there to read now, without waiting: 0 when nothing, -1 at the end of the stream.
int LireCeQuiEstLa(HANDLE tube, std::string& tampon) {
    DWORD disponibles = 0;
    // Called without a buffer, this only reports how many bytes are waiting. It fails once the
    // pipe is empty and its write end is closed, which is how the end of the stream shows.
    if (!PeekNamedPipe(tube, nullptr, 0, nullptr, &disponibles, nullptr)) {
        return -1;
    }
    if (disponibles == 0) {
        return 0;
    }
    char octets[65536];
    DWORD lus = 0;
    // Asking for no more than the peek reported keeps ReadFile from blocking.
    if (!ReadFile(tube, octets, std::min<DWORD>(disponibles, sizeof octets), &lus, nullptr) ||
        lus == 0) {
        return -1;
    }
    tampon.append(octets, lus);
    return 1;
}

// Appends what comes; false at the end of the stream or after a silence of Garde. Anonymous
// pipes cannot be waited on with a time limit, so they are looked at every millisecond.
bool LireUnPeu(HANDLE tube, std::string& tampon) {
    // The limit is set once per call, so each successful read gives the next call a full Garde.
    const auto limite = Horloge::now() + Garde;
    for (;;) {
        const int lu = LireCeQuiEstLa(tube, tampon);
        if (lu != 0) {
            return lu > 0;
        }
        if (Horloge::now() > limite) {
            return false;
        }
        Sleep(1);
    }
}

} // namespace

Processus::Processus(const std::filesystem::path& programme,
                     const std::vector<std::string>& arguments, const Demarrage& reglage) {
    // Here a test may send standard output to a file; the other settings are POSIX's alone.
    if (reglage.entree.genre != Flux::Genre::Tube || reglage.erreurs.genre != Flux::Genre::Tube ||
        reglage.sortie.genre == Flux::Genre::Ferme || reglage.sigpipeIgnore ||
        reglage.limiteMemoire != 0) {
        throw std::logic_error("Processus : réglage sans équivalent sous Windows");
    }
    const std::filesystem::path& courant = reglage.courant;
    const std::filesystem::path sortieVers = reglage.sortie.genre == Flux::Genre::Fichier
                                                 ? reglage.sortie.fichier
                                                 : std::filesystem::path();
    SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // With output sent to a file, sortie[0] is never assigned; its null then becomes sortie_ and
    // means that there is nothing to read.
    HANDLE entree[2], sortie[2] = {nullptr, nullptr}, erreurs[2];
    if (!CreatePipe(&entree[0], &entree[1], &heritable, 0) ||
        !CreatePipe(&erreurs[0], &erreurs[1], &heritable, 0)) {
        throw std::runtime_error("CreatePipe");
    }
    if (sortieVers.empty()) {
        if (!CreatePipe(&sortie[0], &sortie[1], &heritable, 0)) {
            throw std::runtime_error("CreatePipe");
        }
    } else {
        sortie[1] = CreateFileW(sortieVers.wstring().c_str(), GENERIC_WRITE, 0, &heritable,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (sortie[1] == INVALID_HANDLE_VALUE) {
            throw std::runtime_error("CreateFileW");
        }
    }
    // The child inherits only its own ends.
    for (HANDLE notre : {entree[1], sortie[0], erreurs[0]}) {
        // If the program inherited our end of its own input, closing entree_ here would never show
        // it an end of input.
        if (notre != nullptr) {
            SetHandleInformation(notre, HANDLE_FLAG_INHERIT, 0);
        }
    }
    std::wstring ligne;
    // The program's path is the first word of the line, as the C runtime expects for argv[0].
    AjouterArgument(ligne, programme.wstring());
    for (const std::string& argument : arguments) {
        AjouterArgument(ligne, Large(argument));
    }
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    demarrage.dwFlags = STARTF_USESTDHANDLES;
    demarrage.hStdInput = entree[0];
    demarrage.hStdOutput = sortie[1];
    demarrage.hStdError = erreurs[1];
    PROCESS_INFORMATION infos{};
    const std::wstring dossier = courant.wstring();
    // The command line is passed as a writable buffer because CreateProcessW may modify it. The
    // TRUE lets the program inherit the handles still marked inheritable.
    const BOOL lance = CreateProcessW(
        programme.wstring().c_str(), ligne.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
        nullptr, dossier.empty() ? nullptr : dossier.c_str(), &demarrage, &infos);
    // The program has its own copies now. Keeping ours, the output ends above all, would hold the
    // pipes open and hide the end of its streams.
    CloseHandle(entree[0]);
    CloseHandle(sortie[1]);
    CloseHandle(erreurs[1]);
    entree_ = entree[1];
    sortie_ = sortie[0];
    erreurs_ = erreurs[0];
    // The destructor does not run when a constructor throws, so the three kept ends are closed
    // here.
    if (!lance) {
        Fermer(entree_);
        Fermer(sortie_);
        Fermer(erreurs_);
        throw std::runtime_error("CreateProcessW");
    }
    CloseHandle(infos.hThread);
    processus_ = infos.hProcess;
}

Processus::~Processus() {
    Fermer(entree_);
    // Null after Terminer, so only a program still owned is killed; the wait makes sure it has
    // gone before its handle is closed.
    if (processus_ != nullptr) {
        TerminateProcess(processus_, static_cast<UINT>(-1));
        WaitForSingleObject(processus_, INFINITE);
        Fermer(processus_);
    }
    Fermer(sortie_);
    Fermer(erreurs_);
}

bool Processus::Ecrire(std::string_view octets) {
    // A write may take only part of the bytes, so the rest is offered again. Empty input counts as
    // written, even when the stream is closed.
    while (!octets.empty() && entree_ != nullptr) {
        DWORD ecrits = 0;
        if (!WriteFile(entree_, octets.data(), static_cast<DWORD>(octets.size()), &ecrits,
                       nullptr) ||
            ecrits == 0) {
            break;
        }
        octets.remove_prefix(ecrits);
    }
    return octets.empty();
}

Resultat Processus::Terminer() {
    Resultat resultat;
    // Bytes read ahead by LigneSortie or LigneErreurs but not yet handed out come first, so the
    // order of the stream is kept.
    resultat.sortie = std::exchange(tamponSortie_, std::string());
    resultat.erreurs = std::exchange(tamponErreurs_, std::string());
    // Both streams at once: a program that fills one pipe while the other is read would hang.
    auto silence = Horloge::now();
    while (sortie_ != nullptr || erreurs_ != nullptr) {
        bool lu = false;
        for (auto [tube, tampon] :
             {std::pair{&sortie_, &resultat.sortie}, std::pair{&erreurs_, &resultat.erreurs}}) {
            if (*tube == nullptr) {
                continue;
            }
            const int etat = LireCeQuiEstLa(*tube, *tampon);
            if (etat < 0) {
                Fermer(*tube);
            }
            // An end of stream (-1) counts as activity too: it restarts the guard for the stream
            // that remains.
            lu |= etat != 0;
        }
        if (lu) {
            silence = Horloge::now();
        } else if (Horloge::now() - silence > Garde) {
            TerminateProcess(processus_, static_cast<UINT>(-1));
            break;
        } else {
            Sleep(1);
        }
    }
    Fermer(sortie_);
    Fermer(erreurs_);
    WaitForSingleObject(processus_, INFINITE);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(processus_, &code);
    Fermer(processus_);
    // A killed program was given 0xFFFFFFFF as its exit code, which becomes -1 here.
    resultat.code = static_cast<int>(code);
    return resultat;
}

// No fork here: the work runs on a thread of its own, which is left behind if it never answers
// (the test process ends it when it ends).
std::string SousGarde(const std::function<std::string()>& travail) {
    // The thread and this function share the task, so it stays alive if the wait gives up first.
    // The thread may then still be running `travail`: whatever that refers to must outlive this
    // call.
    auto tache = std::make_shared<std::packaged_task<std::string()>>(travail);
    std::future<std::string> reponse = tache->get_future();
    std::thread([tache] { (*tache)(); }).detach();
    if (reponse.wait_for(Garde) != std::future_status::ready) {
        return "bloqué : aucune réponse";
    }
    // An exception thrown by `travail` is kept in the future and thrown again here, in the
    // caller's thread.
    return reponse.get();
}

#else

namespace {

// poll takes its limit as an int in milliseconds: 30 s gives 30000.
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
    // 0 means the guard ran out, a negative value an error. A closed write end also wakes poll,
    // and the read then returns 0 for the end of the stream.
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

// Waits for the child and reaps it, starting again when a signal interrupts the wait. exit(3)
// gives 3; a death by SIGKILL gives -1.
int Statut(int pid) {
    int statut = 0;
    while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

} // namespace

Processus::Processus(const std::filesystem::path& programme,
                     const std::vector<std::string>& arguments, const Demarrage& demarrage) {
    int entree[2], sortie[2], erreurs[2];
    // O_CLOEXEC closes all six pipe ends at exec. The copies dup2 makes on 0, 1 and 2 do not carry
    // the flag, so those are what the program keeps.
    if (::pipe2(entree, O_CLOEXEC) != 0 || ::pipe2(sortie, O_CLOEXEC) != 0 ||
        ::pipe2(erreurs, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    // The argument array is built before the fork because allocating memory is not
    // async-signal-safe. The pointers lead into `mots`, which must not change once they are taken.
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
                sources[i] = ::open(flux[i]->fichier.c_str(),
                                    (i == 0 ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC), 0644);
                // If the test itself runs with descriptor 0 closed, open may return 0; F_DUPFD
                // then gives a copy numbered 3 or more, out of reach of the loop below.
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
        // An ignored signal stays ignored across exec, so the default has to be set explicitly in
        // case the test ignores SIGPIPE.
        action.sa_handler = demarrage.sigpipeIgnore ? SIG_IGN : SIG_DFL;
        ::sigaction(SIGPIPE, &action, nullptr);
        if (demarrage.limiteMemoire != 0) {
            const rlimit limite{demarrage.limiteMemoire, demarrage.limiteMemoire};
            ::setrlimit(RLIMIT_AS, &limite);
        }
        // Done after the files are opened, so their relative paths start from the test's folder,
        // while a relative program path starts from the new one. The child cannot throw to the
        // test: a failed setup shows as exit status 126, a failed exec as 127.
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
        // An interrupted write is tried again; a partial one moves the view forward by what was
        // taken.
        const ssize_t ecrits = ::write(entree_, octets.data(), octets.size());
        if (ecrits < 0 && errno == EINTR) {
            continue;
        }
        if (ecrits <= 0) {
            break;
        }
        octets.remove_prefix(static_cast<std::size_t>(ecrits));
    }
    // The disposition belongs to the whole process, so the previous one is put back.
    std::signal(SIGPIPE, avant);
    return octets.empty();
}

Resultat Processus::Terminer() {
    Resultat resultat;
    resultat.sortie = std::exchange(tamponSortie_, std::string());
    resultat.erreurs = std::exchange(tamponErreurs_, std::string());
    // Both streams at once: a program that fills one pipe while the other is read would hang.
    for (;;) {
        // poll skips negative descriptors, so a stream already closed can keep its place in the
        // array.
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
            // POLLHUP can come while bytes are still waiting, so the stream is closed only when a
            // read finds nothing more.
            if (*descripteur >= 0 && (etat.revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
                !LireUnPeu(*descripteur, *tampon)) {
                Fermer(*descripteur);
            }
        }
    }
    Fermer(sortie_);
    Fermer(erreurs_);
    resultat.code = Statut(pid_);
    // The number may be reused once the child is reaped; -1 keeps the destructor from killing a
    // stranger.
    pid_ = -1;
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
        // The work runs on the child's copy of memory, so the returned text is all that comes
        // back. _exit then leaves without running the test's own exit handlers.
        const std::string texte = travail();
        const ssize_t ecrits = ::write(tube[1], texte.data(), texte.size());
        ::_exit(ecrits == static_cast<ssize_t>(texte.size()) ? 0 : 1);
    }
    ::close(tube[1]);
    std::string texte;
    for (;;) {
        pollfd attente{tube[0], POLLIN, 0};
        // The child writes only once the work is done, so this first wait is the limit on the work
        // itself.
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
                                         const std::vector<std::filesystem::path>& sources,
                                         std::chrono::milliseconds pause) {
    // The loop ends at the first round that finds the stop file; "prêt" once it has begun.
    char secondes[32];
    std::snprintf(secondes, sizeof secondes, "%.3f", static_cast<double>(pause.count()) / 1000);
    std::vector<std::string> arguments{
        "-c",
        "arret=$1; cible=$2; pause=$3; shift 3; premier=1\n"
        "while [ ! -e \"$arret\" ]; do\n"
        "  for source in \"$@\"; do cat \"$source\" > \"$cible\"; sleep \"$pause\"; done\n"
        "  if [ \"$premier\" ]; then echo prêt; premier=; fi\n"
        "done\n",
        "reecriture",
        arret.string(),
        cible.string(),
        secondes};
    for (const std::filesystem::path& source : sources) {
        arguments.push_back(source.string());
    }
    return arguments;
}

} // namespace

ReecritureEnBoucle::ReecritureEnBoucle(const std::filesystem::path& cible,
                                       const std::vector<std::filesystem::path>& sources,
                                       std::chrono::milliseconds pause)
    : arret_(cible.string() + ".arret"),
      boucle_("/bin/sh", ArgumentsBoucle(arret_, cible, sources, pause)) {
    boucle_.LigneSortie();
}

ReecritureEnBoucle::~ReecritureEnBoucle() {
    { std::ofstream(arret_).put('\n'); }
    boucle_.FermerEntree();
    // The loop tests for the stop file only between rounds, so the file must stay until the shell
    // has ended. Its removal reports errors through a code because a destructor must not throw.
    boucle_.Terminer();
    std::error_code ignoree;
    std::filesystem::remove(arret_, ignoree);
}

#endif

// The same on both systems, over each one's own Fermer and LireUnPeu.
void Processus::FermerEntree() {
    Fermer(entree_);
}

// Later reads still return what was buffered, and Terminer skips the stream.
void Processus::FermerSortie() {
    Fermer(sortie_);
}

std::string Processus::LigneSortie() {
    return Ligne(sortie_, tamponSortie_);
}

std::string Processus::LigneErreurs() {
    return Ligne(erreurs_, tamponErreurs_);
}

std::string Processus::Ligne(Poignee& descripteur, std::string& tampon) {
    for (;;) {
        // With "a\nb" buffered, this returns "a\n" and keeps "b" for the next call.
        if (const auto fin = tampon.find('\n'); fin != std::string::npos) {
            std::string ligne = tampon.substr(0, fin + 1);
            tampon.erase(0, fin + 1);
            return ligne;
        }
        // At the end of the stream, further calls return an empty string; a last line without "\n"
        // is returned once as it is.
        if (descripteur == Aucune || !LireUnPeu(descripteur, tampon)) {
            return std::exchange(tampon, std::string());
        }
    }
}

Processus::Processus(const std::filesystem::path& programme,
                     const std::vector<std::string>& arguments,
                     const std::filesystem::path& courant)
    : Processus(programme, arguments, Demarrage{.courant = courant}) {}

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
    // Terminer leaves entree_ alone, so the thread can use it meanwhile. Joining afterwards works
    // even if the program never read its input: once it has gone, a blocked write fails and Ecrire
    // returns.
    ecrivain.join();
    return resultat;
}

} // namespace OutilsTest
