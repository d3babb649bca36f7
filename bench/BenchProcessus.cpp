// vbnum-cli as a batch runs it: numbers per second on a large input, and its peak memory, which
// must not grow with the input. The floors, from the same run: the same numbers converted in
// this process, and the peak memory of the command doing nothing but print its version.
#include "ModuleObjectifs.h"

#include "converter/ClsVerbanum.h"
#include "lexicon/ModuleTexte.h"
#include "lexicon/ModuleVbn.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    Execution execution;
    rusage usage{};
    wait4(enfant, &execution.statut, 0, &usage);
    execution.secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    execution.picKio = usage.ru_maxrss;
    return execution;
}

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
    return ModuleObjectifs::Conclure();
}
