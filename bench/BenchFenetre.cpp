// vbnum from its start to its window shown and first painted, and its peak memory once it has
// converted a number,
// each beside the least Qt window that shows words (bench/FenetreNue.cpp), started the same way.
// When bench/run.sh gives the Windows build (VBNUM_BENCH_WINE_VBNUM, VBNUM_BENCH_WINE_NUE), the
// same for vbnum.exe under Wine beside the least Win32 window (bench/FenetreNueWin32.cpp), and
// the size of vbnum.exe stripped (VBNUM_BENCH_WINE_DEPOUILLE). Needs an X server (bench/run.sh
// starts Xvfb, and a Wine server that stays up, so that each start finds Wine warm).
//
// "Shown" is the moment the X server maps the program's top-level window: we listen on the root
// window for MapNotify and take the first one whose _NET_WM_PID is our child's. "Painted" is the
// first drawing the server makes inside that window once mapped, as its Damage extension reports
// it on the root window (whose damage takes in every window's): what the user first sees of the
// window, its words and picture drawn, not an empty frame. Nothing in the program is there for
// the benchmark.
#include "ModuleObjectifs.h"

#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    double secondes = -1;       // start to window mapped
    double secondesPeinte = -1; // start to the first drawing inside the mapped window
    long picKio = -1;           // VmHWM after one conversion
};

// Whether a rectangle the server drew on the screen falls inside the window's.
bool DansLaFenetre(const XRectangle& zone, const XWindowAttributes& fenetre) {
    return zone.x < fenetre.x + fenetre.width && zone.x + zone.width > fenetre.x &&
           zone.y < fenetre.y + fenetre.height && zone.y + zone.height > fenetre.y;
}

// Starts the program (under Wine when `sousWine`), waits for its window, types a conversion
// into it, reads its peak memory and ends it.
Lancement Lancer(Display* affichage, int evenementsDamage, const char* programme,
                 bool sousWine = false) {
    const Window racine = DefaultRootWindow(affichage);
    XSelectInput(affichage, racine, SubstructureNotifyMask);
    const Damage dommages = XDamageCreate(affichage, racine, XDamageReportRawRectangles);
    XSync(affichage, True);

    Lancement lancement;
    const auto debut = Horloge::now();
    const pid_t enfant = fork();
    if (enfant == 0) {
        if (sousWine) {
            // Wine's loader execs itself in the same process: the window carries this pid.
            execlp("wine", "wine", programme, static_cast<char*>(nullptr));
        } else {
            execl(programme, programme, static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    Window fenetre = 0;
    XWindowAttributes place{};
    pollfd attente{ConnectionNumber(affichage), POLLIN, 0};
    while (lancement.secondesPeinte < 0) {
        while (XPending(affichage) > 0) {
            XEvent evenement;
            XNextEvent(affichage, &evenement);
            if (fenetre == 0 && evenement.type == MapNotify &&
                PidDeFenetre(affichage, evenement.xmap.window) == enfant) {
                lancement.secondes = std::chrono::duration<double>(Horloge::now() - debut).count();
                if (XGetWindowAttributes(affichage, evenement.xmap.window, &place) != 0) {
                    fenetre = evenement.xmap.window;
                }
            } else if (fenetre != 0 && evenement.type == evenementsDamage + XDamageNotify &&
                       DansLaFenetre(reinterpret_cast<XDamageNotifyEvent&>(evenement).area,
                                     place)) {
                lancement.secondesPeinte =
                    std::chrono::duration<double>(Horloge::now() - debut).count();
                break;
            }
        }
        if (lancement.secondesPeinte < 0 && poll(&attente, 1, 30'000) <= 0) {
            break; // no window drawn within thirty seconds
        }
    }
    XDamageDestroy(affichage, dommages);
    XSelectInput(affichage, racine, NoEventMask);
    XSync(affichage, True);
    if (fenetre != 0 && lancement.secondesPeinte >= 0) {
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

double Mediane(std::vector<double> valeurs) {
    std::sort(valeurs.begin(), valeurs.end());
    const std::size_t milieu = valeurs.size() / 2;
    return valeurs.size() % 2 != 0 ? valeurs[milieu] : (valeurs[milieu - 1] + valeurs[milieu]) / 2;
}

// The two programs take turns, run by run, and change places at each iteration, so that the
// machine's drift and whatever one start leaves warm for the next fall on both alike. One
// iteration is one start of each; the figures are the medians over the iterations, after one
// start of each that is not counted (the first reads every file from a cold cache).
// A third program, when given, takes its turn in the same way: the three rotate.
void Alterner(benchmark::State& state, const char* vbnum, const char* nue, bool sousWine,
              const char* troisieme = nullptr) {
    Display* affichage = XOpenDisplay(nullptr);
    if (affichage == nullptr) {
        state.SkipWithError("pas de serveur X (DISPLAY)");
        for (auto _ : state) {
        }
        return;
    }
    int evenementsDamage = 0;
    int erreursDamage = 0;
    if (XDamageQueryExtension(affichage, &evenementsDamage, &erreursDamage) == 0) {
        XCloseDisplay(affichage);
        state.SkipWithError("le serveur X n'a pas l'extension Damage");
        for (auto _ : state) {
        }
        return;
    }
    std::vector<const char*> programmes{vbnum, nue};
    if (troisieme != nullptr) {
        programmes.push_back(troisieme);
    }
    const std::size_t n = programmes.size();
    std::vector<std::vector<double>> secondes(n), peinte(n), picKio(n);
    for (const char* programme : programmes) {
        Lancer(affichage, evenementsDamage, programme, sousWine);
    }
    bool echec = false;
    for (auto _ : state) {
        const auto premier = static_cast<std::size_t>(state.iterations()) % n;
        double cetteFois = 0;
        for (std::size_t tour = 0; tour < n && !echec; ++tour) {
            const std::size_t rang = (premier + tour) % n;
            const Lancement lancement =
                Lancer(affichage, evenementsDamage, programmes[rang], sousWine);
            if (lancement.secondesPeinte < 0 || lancement.picKio < 0) {
                echec = true;
                break;
            }
            secondes[rang].push_back(lancement.secondes);
            peinte[rang].push_back(lancement.secondesPeinte);
            picKio[rang].push_back(static_cast<double>(lancement.picKio));
            cetteFois += lancement.secondesPeinte;
        }
        if (echec) {
            state.SkipWithError("une fenêtre ne s'est pas affichée");
            break;
        }
        state.SetIterationTime(cetteFois);
    }
    XCloseDisplay(affichage);
    if (!echec && !secondes[0].empty()) {
        state.counters["VbnumMs"] = Mediane(secondes[0]) * 1e3;
        state.counters["NueMs"] = Mediane(secondes[1]) * 1e3;
        state.counters["VbnumPeinteMs"] = Mediane(peinte[0]) * 1e3;
        state.counters["NuePeinteMs"] = Mediane(peinte[1]) * 1e3;
        state.counters["VbnumKio"] = Mediane(picKio[0]);
        state.counters["NueKio"] = Mediane(picKio[1]);
        if (n == 3) {
            state.counters["ManifesteMs"] = Mediane(secondes[2]) * 1e3;
            state.counters["ManifestePeinteMs"] = Mediane(peinte[2]) * 1e3;
        }
    }
}

void BM_FenetresEnAlternance(benchmark::State& state) {
    Alterner(state, VBNUM_FENETRE, VBNUM_FENETRE_NUE, false);
}

// One start of either program scatters by some 15 % on a shared machine (a standard deviation of
// 4 to 7 ms over 30 to 45 ms): with 21 turns the medians' ratio still moved by ± 0.07 from run
// to run, as much as the goal's margin; 81 turns bring that to about ± 0.03.
constexpr int Tours = 81;
BENCHMARK(BM_FenetresEnAlternance)
    ->Iterations(Tours)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A start under Wine, warm, scatters less than its own length; 41 turns keep the ratio steady.
// VBNUM_BENCH_WINE_TOURS sets another number, for a quick look.
const int ToursWine = std::getenv("VBNUM_BENCH_WINE_TOURS") != nullptr
                          ? std::max(1, std::atoi(std::getenv("VBNUM_BENCH_WINE_TOURS")))
                          : 41;
const char* const WineVbnum = std::getenv("VBNUM_BENCH_WINE_VBNUM");
const char* const WineNue = std::getenv("VBNUM_BENCH_WINE_NUE");
// The same least window with vbnum.exe's manifest (the controls' current look, the screens'
// resolution): what the system's common controls cost by themselves.
const char* const WineNueManifeste = std::getenv("VBNUM_BENCH_WINE_NUE_MANIFESTE");

} // namespace

int main(int argc, char** argv) {
    if (WineVbnum != nullptr && WineNue != nullptr) {
        benchmark::RegisterBenchmark("BM_FenetresWineEnAlternance",
                                     [](benchmark::State& state) {
                                         Alterner(state, WineVbnum, WineNue, true,
                                                  WineNueManifeste);
                                     })
            ->Iterations(ToursWine)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    ModuleObjectifs::Rapporteur rapporteur;
    if (!ModuleObjectifs::Lancer(argc, argv, rapporteur)) {
        return 1;
    }

    if (const auto* paire = rapporteur.Trouver(
            "BM_FenetresEnAlternance/iterations:" + std::to_string(Tours) + "/manual_time");
        paire != nullptr && paire->compteurs.count("VbnumMs") != 0) {
        const auto& c = paire->compteurs;
        ModuleObjectifs::Comparer("vbnum, du lancement à la fenêtre peinte", c.at("VbnumPeinteMs"),
                                  c.at("NuePeinteMs"), 1.12, "ms");
        ModuleObjectifs::Afficher("vbnum, du lancement à la fenêtre affichée", c.at("VbnumMs"),
                                  c.at("NueMs"), "ms");
        ModuleObjectifs::Comparer("vbnum, pic mémoire après une conversion", c.at("VbnumKio"),
                                  c.at("NueKio"), 1.12, "Kio");
    }
    // Under Wine only when bench/run.sh gave the Windows build.
    if (const auto* paire = WineVbnum == nullptr || WineNue == nullptr
                                ? nullptr
                                : rapporteur.Trouver("BM_FenetresWineEnAlternance/iterations:" +
                                                     std::to_string(ToursWine) + "/manual_time");
        paire != nullptr && paire->compteurs.count("VbnumMs") != 0) {
        const auto& c = paire->compteurs;
        ModuleObjectifs::Comparer("vbnum.exe sous Wine, lancement à fenêtre", c.at("VbnumMs"),
                                  c.at("NueMs"), 1.10, "ms");
        ModuleObjectifs::Afficher("vbnum.exe sous Wine, lancement à fenêtre peinte",
                                  c.at("VbnumPeinteMs"), c.at("NuePeinteMs"), "ms");
        ModuleObjectifs::Afficher("vbnum.exe sous Wine, pic mémoire", c.at("VbnumKio"),
                                  c.at("NueKio"), "Kio");
        if (c.count("ManifesteMs") != 0) {
            ModuleObjectifs::Afficher("fenêtre nue et manifeste de vbnum.exe, sous Wine",
                                      c.at("ManifesteMs"), c.at("NueMs"), "ms");
            ModuleObjectifs::Afficher("vbnum.exe sous Wine, plancher avec ce manifeste",
                                      c.at("VbnumMs"), c.at("ManifesteMs"), "ms");
        }
    }
    // The stripped program against its ceiling, 1.5 MB: one static executable, nothing beside.
    if (const char* depouille = std::getenv("VBNUM_BENCH_WINE_DEPOUILLE"); depouille != nullptr) {
        std::error_code erreur;
        const auto octets = std::filesystem::file_size(depouille, erreur);
        if (!erreur) {
            ModuleObjectifs::Comparer("vbnum.exe dépouillé, taille",
                                      static_cast<double>(octets) / 1024, 1.5e6 / 1024, 1.0, "Kio");
        }
    }
    return ModuleObjectifs::Conclure();
}
