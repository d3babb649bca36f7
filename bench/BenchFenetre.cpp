// vbnum from its start to its window shown, and its peak memory once it has converted a number,
// each beside a bare Qt window of the same size started the same way. Needs an X server
// (bench/run.sh starts Xvfb).
//
// "Shown" is the moment the X server maps the program's top-level window: we listen on the root
// window for MapNotify and take the first one whose _NET_WM_PID is our child's. Nothing in the
// program is there for the benchmark.
#include "ModuleObjectifs.h"

#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Horloge = std::chrono::steady_clock;

long PidDeFenetre(Display* affichage, Window fenetre) {
    const Atom pid = XInternAtom(affichage, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long nombre = 0, reste = 0;
    unsigned char* donnees = nullptr;
    long valeur = -1;
    if (XGetWindowProperty(affichage, fenetre, pid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &nombre, &reste, &donnees) == Success &&
        donnees != nullptr && nombre == 1 && format == 32) {
        valeur = static_cast<long>(*reinterpret_cast<unsigned long*>(donnees));
    }
    if (donnees != nullptr) {
        XFree(donnees);
    }
    return valeur;
}

long VmHWMKio(pid_t pid) {
    std::ifstream statut("/proc/" + std::to_string(pid) + "/status");
    std::string mot;
    while (statut >> mot) {
        if (mot == "VmHWM:") {
            long kio = 0;
            statut >> kio;
            return kio;
        }
    }
    return -1;
}

int Commande(const std::string& commande) {
    return std::system(commande.c_str());
}

struct Lancement {
    double secondes = -1; // start to window mapped
    long picKio = -1;     // VmHWM after one conversion
};

// Starts the program, waits for its window, types a conversion into it, reads its peak memory
// and ends it.
Lancement Lancer(Display* affichage, const char* programme) {
    const Window racine = DefaultRootWindow(affichage);
    XSelectInput(affichage, racine, SubstructureNotifyMask);
    XSync(affichage, True);

    Lancement lancement;
    const auto debut = Horloge::now();
    const pid_t enfant = fork();
    if (enfant == 0) {
        execl(programme, programme, static_cast<char*>(nullptr));
        _exit(127);
    }
    Window fenetre = 0;
    pollfd attente{ConnectionNumber(affichage), POLLIN, 0};
    while (fenetre == 0) {
        while (XPending(affichage) > 0) {
            XEvent evenement;
            XNextEvent(affichage, &evenement);
            if (evenement.type == MapNotify &&
                PidDeFenetre(affichage, evenement.xmap.window) == enfant) {
                fenetre = evenement.xmap.window;
                lancement.secondes = std::chrono::duration<double>(Horloge::now() - debut).count();
                break;
            }
        }
        if (fenetre == 0 && poll(&attente, 1, 30'000) <= 0) {
            break; // no window within thirty seconds
        }
    }
    XSelectInput(affichage, racine, NoEventMask);
    if (fenetre != 0) {
        const std::string id = std::to_string(fenetre);
        Commande("xdotool windowfocus --sync " + id + " type --delay 10 21,5 2>/dev/null");
        Commande("xdotool key --delay 10 Return 2>/dev/null");
        // Let the conversion run and the label repaint before reading the peak.
        usleep(500'000);
        lancement.picKio = VmHWMKio(enfant);
    }
    kill(enfant, SIGTERM);
    waitpid(enfant, nullptr, 0);
    return lancement;
}

void BM_Fenetre(benchmark::State& state, const char* programme) {
    Display* affichage = XOpenDisplay(nullptr);
    if (affichage == nullptr) {
        state.SkipWithError("pas de serveur X (DISPLAY)");
        for (auto _ : state) {
        }
        return;
    }
    double picTotal = 0;
    for (auto _ : state) {
        const Lancement lancement = Lancer(affichage, programme);
        if (lancement.secondes < 0) {
            state.SkipWithError("la fenêtre ne s'est pas affichée");
            break;
        }
        state.SetIterationTime(lancement.secondes);
        picTotal += static_cast<double>(lancement.picKio);
    }
    state.counters["PicKio"] = picTotal / static_cast<double>(state.iterations());
    XCloseDisplay(affichage);
}
BENCHMARK_CAPTURE(BM_Fenetre, vbnum, VBNUM_FENETRE)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Fenetre, nue, VBNUM_FENETRE_NUE)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ModuleObjectifs::Rapporteur rapporteur;
    if (!ModuleObjectifs::Lancer(argc, argv, rapporteur)) {
        return 1;
    }

    const auto* vbnum = rapporteur.Trouver("BM_Fenetre/vbnum/iterations:10/manual_time");
    const auto* nue = rapporteur.Trouver("BM_Fenetre/nue/iterations:10/manual_time");
    if (vbnum && nue) {
        ModuleObjectifs::Comparer("vbnum, du lancement à la fenêtre affichée",
                                  vbnum->nanosecondes / 1e6, nue->nanosecondes / 1e6, 1.3, "ms");
        ModuleObjectifs::Comparer("vbnum, pic mémoire après une conversion",
                                  vbnum->compteurs.at("PicKio"), nue->compteurs.at("PicKio"), 1.3,
                                  "Kio");
    }
    return ModuleObjectifs::Conclure();
}
