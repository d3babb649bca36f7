// vbnum-cli as a batch runs it: numbers per second on a large input, and its peak memory, which
// must not grow with the input, nor with the length of a line: a line of 2 GiB, a line of 1 GB
// between good ones, /dev/zero. The floors, from the same run: the same numbers converted in
// this process, and the peak memory of the command doing nothing but print its version.
#include "ModuleObjectifs.h"

#include "converter/ClsVerbanum.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

const fs::path Cli = VBNUM_CLI;

// The n-th number of every input: spread over 0 to 999 999, so that a short input and a long
// one hold the same mix of lengths and cost the same per number.
std::string Nombre(long i) {
    return std::to_string((i * 7919) % 1'000'000);
}

fs::path Entree(long lignes) {
    const fs::path chemin =
        fs::temp_directory_path() / ("vbnum-bench-" + std::to_string(lignes) + ".txt");
    if (!fs::exists(chemin)) {
        std::ofstream sortie(chemin);
        for (long i = 0; i < lignes; ++i) {
            sortie << Nombre(i) << '\n';
        }
    }
    return chemin;
}

struct Execution {
    double secondes = 0;
    long picKio = 0; // ru_maxrss of the child: its peak resident memory
    int statut = -1;
};

// Waits for the command started at `debut`: its status, its time and its peak memory.
Execution Attendre(pid_t enfant, std::chrono::steady_clock::time_point debut) {
    Execution execution;
    rusage usage{};
    wait4(enfant, &execution.statut, 0, &usage);
    execution.secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    execution.picKio = usage.ru_maxrss;
    return execution;
}

Execution Lancer(const fs::path& entree, const char* argument) {
    const auto debut = std::chrono::steady_clock::now();
    const pid_t enfant = fork();
    if (enfant == 0) {
        const int in = open(entree.c_str(), O_RDONLY);
        const int nul = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(nul, 1);
        dup2(nul, 2);
        execl(Cli.c_str(), Cli.c_str(), argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    return Attendre(enfant, debut);
}

// The command fed through a pipe by `alimenter`, which writes into the descriptor it is given
// until it is done or the command stops reading.
Execution LancerAlimente(const std::function<void(int)>& alimenter) {
    int tube[2];
    if (pipe(tube) != 0) {
        return {};
    }
    // The command may stop reading early; that is no reason to end the benchmark.
    std::signal(SIGPIPE, SIG_IGN);
    const auto debut = std::chrono::steady_clock::now();
    const pid_t enfant = fork();
    if (enfant == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        const int nul = open("/dev/null", O_WRONLY);
        dup2(tube[0], 0);
        dup2(nul, 1);
        dup2(nul, 2);
        close(tube[0]);
        close(tube[1]);
        execl(Cli.c_str(), Cli.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(tube[0]);
    alimenter(tube[1]);
    close(tube[1]);
    return Attendre(enfant, debut);
}

// Writes `octets`, then `fois` times `bloc`; false once the command stops reading.
bool Ecrire(int descripteur, std::string_view octets) {
    while (!octets.empty()) {
        const ssize_t ecrits = write(descripteur, octets.data(), octets.size());
        if (ecrits <= 0) {
            return false;
        }
        octets.remove_prefix(static_cast<std::size_t>(ecrits));
    }
    return true;
}

bool EcrireRepete(int descripteur, std::string_view bloc, std::uint64_t taille) {
    for (std::uint64_t envoye = 0; envoye < taille; envoye += bloc.size()) {
        if (!Ecrire(descripteur,
                    bloc.substr(0, std::min<std::uint64_t>(bloc.size(), taille - envoye)))) {
            return false;
        }
    }
    return true;
}

const std::string BlocDeUns(std::size_t{1} << 20, '1');

// Peak memory and bytes per second of one run; the command must end with status 1, a refused
// line, and nothing worse.
void Rapporter(benchmark::State& state, const Execution& execution, double octets) {
    if (!WIFEXITED(execution.statut) || WEXITSTATUS(execution.statut) != 1) {
        state.SkipWithError("vbnum-cli ne rend pas le code 1");
    }
    state.counters["PicKio"] = static_cast<double>(execution.picKio);
    state.counters["OctetsParSeconde"] = octets / execution.secondes;
}

// One line of 2 GiB and no line end.
void BM_CliLigneDeDeuxGio(benchmark::State& state) {
    constexpr std::uint64_t Taille = std::uint64_t{2} << 30;
    Execution execution;
    for (auto _ : state) {
        execution = LancerAlimente([](int tube) { EcrireRepete(tube, BlocDeUns, Taille); });
        state.SetIterationTime(execution.secondes);
    }
    Rapporter(state, execution, static_cast<double>(Taille));
}
BENCHMARK(BM_CliLigneDeDeuxGio)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// A line of a thousand million bytes between two good lines.
void BM_CliGigaOctetEntreDeuxLignes(benchmark::State& state) {
    constexpr std::uint64_t Taille = 1'000'000'000;
    Execution execution;
    for (auto _ : state) {
        execution = LancerAlimente([](int tube) {
            Ecrire(tube, "5\n") && EcrireRepete(tube, BlocDeUns, Taille) && Ecrire(tube, "\n7\n");
        });
        state.SetIterationTime(execution.secondes);
    }
    Rapporter(state, execution, static_cast<double>(Taille));
}
BENCHMARK(BM_CliGigaOctetEntreDeuxLignes)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// /dev/zero: no line end ever; the command gives up after 4 GiB.
void BM_CliZero(benchmark::State& state) {
    Execution execution;
    for (auto _ : state) {
        execution = Lancer("/dev/zero", nullptr);
        state.SetIterationTime(execution.secondes);
    }
    Rapporter(state, execution, static_cast<double>(std::uint64_t{4} << 30));
}
BENCHMARK(BM_CliZero)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The longest line the command keeps, 1 MiB, converted: the most memory a line may take.
void BM_CliLigneLaPlusLongue(benchmark::State& state) {
    const std::string ligne = std::string((std::size_t{1} << 20) - 4, '0') + "21,5\n";
    Execution execution;
    for (auto _ : state) {
        execution = LancerAlimente([&ligne](int tube) { Ecrire(tube, ligne); });
        state.SetIterationTime(execution.secondes);
    }
    if (!WIFEXITED(execution.statut) || WEXITSTATUS(execution.statut) != 0) {
        state.SkipWithError("vbnum-cli refuse la ligne de 1 Mio");
    }
    state.counters["PicKio"] = static_cast<double>(execution.picKio);
}
BENCHMARK(BM_CliLigneLaPlusLongue)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Cli(benchmark::State& state) {
    const long lignes = state.range(0);
    const fs::path entree = Entree(lignes);
    Execution execution;
    for (auto _ : state) {
        execution = Lancer(entree, nullptr);
        state.SetIterationTime(execution.secondes);
    }
    if (execution.statut != 0) {
        state.SkipWithError("vbnum-cli a échoué");
    }
    state.counters["NombresParSeconde"] = static_cast<double>(lignes) / execution.secondes;
    state.counters["PicKio"] = static_cast<double>(execution.picKio);
}
BENCHMARK(BM_Cli)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kSecond);

// The floor of memory: the command started, printing its version and ending.
void BM_CliVersion(benchmark::State& state) {
    Execution execution;
    for (auto _ : state) {
        execution = Lancer("/dev/null", "--version");
        state.SetIterationTime(execution.secondes);
    }
    state.counters["PicKio"] = static_cast<double>(execution.picKio);
}
BENCHMARK(BM_CliVersion)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor of speed: the same numbers converted in this process, with the same lexicon.
void BM_ConversionEnProcessus(benchmark::State& state) {
    ModuleVbn::CheminIni = Cli.parent_path() / "Vbnum.ini";
    const long lignes = state.range(0);
    for (auto _ : state) {
        for (long i = 0; i < lignes; ++i) {
            std::u16string nb = ModuleTexte::DepuisUtf8(Nombre(i));
            benchmark::DoNotOptimize(ModuleTexte::VersUtf8(ClsVerbanum().Conversion(nb)));
        }
    }
    state.counters["NombresParSeconde"] = benchmark::Counter(
        static_cast<double>(lignes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ConversionEnProcessus)->Arg(100'000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    ModuleObjectifs::Rapporteur rapporteur;
    if (!ModuleObjectifs::Lancer(argc, argv, rapporteur)) {
        return 1;
    }

    const auto* court = rapporteur.Trouver("BM_Cli/100000/iterations:1/manual_time");
    const auto* long_ = rapporteur.Trouver("BM_Cli/1000000/iterations:1/manual_time");
    const auto* version = rapporteur.Trouver("BM_CliVersion/iterations:20/manual_time");
    const auto* interne = rapporteur.Trouver("BM_ConversionEnProcessus/100000/iterations:1");
    if (long_ && interne) {
        // Numbers per second: the floor is the faster one, so the ratio is floor over figure.
        const double cli = long_->compteurs.at("NombresParSeconde");
        const double sol = interne->compteurs.at("NombresParSeconde");
        std::printf("  %-44s %12.0f /s  en processus %10.0f /s  (%.0f %% du plancher)\n",
                    "vbnum-cli, 10^6 nombres", cli, sol, 100 * cli / sol);
    }
    if (court && long_ && version) {
        ModuleObjectifs::Afficher("Pic mémoire vbnum-cli, 10^5 nombres",
                                  court->compteurs.at("PicKio"), version->compteurs.at("PicKio"),
                                  "Kio");
        // Flat memory: a million lines may not take more than a hundred thousand, give or take
        // the allocator's noise.
        ModuleObjectifs::Comparer("Pic mémoire vbnum-cli, 10^6 contre 10^5",
                                  long_->compteurs.at("PicKio"), court->compteurs.at("PicKio"),
                                  1.05, "Kio");
    }
    if (version) {
        const double plancher = version->compteurs.at("PicKio");
        // However long a line, the memory stays within a few MiB of the bare start: the most
        // the command keeps of a line is 1 MiB.
        for (const auto& [nom, quoi] :
             {std::pair{"BM_CliLigneDeDeuxGio/iterations:1/manual_time",
                        "Pic mémoire vbnum-cli, ligne de 2 Gio"},
              std::pair{"BM_CliGigaOctetEntreDeuxLignes/iterations:1/manual_time",
                        "Pic mémoire vbnum-cli, 1 Go entre 2 lignes"},
              std::pair{"BM_CliZero/iterations:1/manual_time",
                        "Pic mémoire vbnum-cli, /dev/zero"}}) {
            if (const auto* mesure = rapporteur.Trouver(nom)) {
                ModuleObjectifs::Comparer(quoi, mesure->compteurs.at("PicKio"), plancher, 3.0,
                                          "Kio");
            }
        }
        if (const auto* plus =
                rapporteur.Trouver("BM_CliLigneLaPlusLongue/iterations:5/manual_time")) {
            ModuleObjectifs::Afficher("Pic mémoire vbnum-cli, ligne de 1 Mio lue",
                                      plus->compteurs.at("PicKio"), plancher, "Kio");
        }
    }
    return ModuleObjectifs::Conclure();
}
