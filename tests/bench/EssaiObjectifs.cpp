// Two benchmarks, a figure and its floor, and a goal any machine meets: what the closing table
// says when a filter leaves either out.
#include "bench/ModuleObjectifs.h"

namespace {

void BM_Sujet(benchmark::State& etat) {
    for (auto _ : etat) {
        benchmark::DoNotOptimize(etat.iterations());
    }
}
BENCHMARK(BM_Sujet);

void BM_Plancher(benchmark::State& etat) {
    for (auto _ : etat) {
        benchmark::DoNotOptimize(etat.iterations());
    }
}
BENCHMARK(BM_Plancher);

} // namespace

int main(int argc, char** argv) {
    ModuleObjectifs::Rapporteur rapporteur;
    if (!ModuleObjectifs::Lancer(argc, argv, rapporteur)) {
        return 1;
    }
    const auto* sujet = rapporteur.Trouver("BM_Sujet");
    const auto* plancher = rapporteur.Trouver("BM_Plancher");
    if (sujet && plancher) {
        ModuleObjectifs::Comparer("Sujet contre plancher", sujet->nanosecondes,
                                  plancher->nanosecondes, 1e6, "ns");
    }
    return ModuleObjectifs::Conclure();
}
