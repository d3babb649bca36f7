// What the benchmarks share: a reporter that keeps each figure as it is printed, so that the
// end of the run can set figures beside their floors and goals, all from the same run. A figure
// the run did not give (left out by a filter, or failed) is counted: its goal is not measured,
// and the run cannot claim it is met.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace ModuleObjectifs {

struct Mesure {
    double nanosecondes = 0; // real time per iteration
    std::map<std::string, double> compteurs;
};

class Rapporteur : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred) {
                continue;
            }
            // With --benchmark_repetitions, the fastest repetition stands: it is the one the
            // rest of a shared machine disturbed least.
            const double nanosecondes =
                run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            Mesure& mesure = mesures_[run.benchmark_name()];
            if (mesure.nanosecondes > 0 && mesure.nanosecondes <= nanosecondes) {
                continue;
            }
            mesure.nanosecondes = nanosecondes;
            for (const auto& [nom, compteur] : run.counters) {
                mesure.compteurs[nom] = compteur.value;
            }
        }
    }

    // The figure of a benchmark, or nullptr when the run did not give it; that benchmark is
    // then listed as not measured at the end.
    const Mesure* Trouver(const std::string& nom) const;

private:
    std::map<std::string, Mesure> mesures_;
};

// Runs the benchmarks the command line selects, reporting to `rapporteur`, then opens the closing
// table. False when the command line holds an option Google Benchmark does not know.
inline bool Lancer(int& argc, char** argv, Rapporteur& rapporteur) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return false;
    }
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    benchmark::Shutdown();
    std::printf("\nObjectifs (mêmes mesures que ci-dessus)\n");
    return true;
}

// How many goals of this run were missed so far.
inline int ObjectifsManques = 0;
// The benchmarks a figure or a goal asked for, and this run did not give.
inline std::vector<std::string> NonMesures;

inline const Mesure* Rapporteur::Trouver(const std::string& nom) const {
    const auto it = mesures_.find(nom);
    if (it != mesures_.end()) {
        return &it->second;
    }
    if (std::find(NonMesures.begin(), NonMesures.end(), nom) == NonMesures.end()) {
        NonMesures.push_back(nom);
    }
    return nullptr;
}

// One line of the closing table: the figure, its floor, their ratio and the goal it must meet.
inline bool Comparer(const char* quoi, double mesure, double plancher, double objectif,
                     const char* unite) {
    const double rapport = mesure / plancher;
    const bool tenu = rapport <= objectif;
    if (!tenu) {
        ++ObjectifsManques;
    }
    std::printf("  %-44s %12.1f %s  plancher %12.1f %s  rapport %5.2f  objectif <= %.2f  %s\n",
                quoi, mesure, unite, plancher, unite, rapport, objectif, tenu ? "tenu" : "MANQUÉ");
    return tenu;
}

// A figure beside its floor, where no goal is set.
inline void Afficher(const char* quoi, double mesure, double plancher, const char* unite) {
    std::printf("  %-44s %12.1f %s  plancher %12.1f %s  rapport %5.2f\n", quoi, mesure, unite,
                plancher, unite, mesure / plancher);
}

// Counts where the goal is that nothing goes wrong: conversions run, those that went wrong (torn
// or mixed words, a save refused), and refusals, which are allowed and only reported.
inline bool Compter(const char* quoi, double conversions, double fautes, double manquants,
                    double refus) {
    const bool tenu = fautes == 0 && manquants == 0 && refus == 0;
    if (!tenu) {
        ++ObjectifsManques;
    }
    std::printf("  %-44s %9.0f conversions  %6.0f déchirées ou mêlées  %6.0f mots dits manquants  "
                "%6.0f refus  objectif 0  %s\n",
                quoi, conversions, fautes, manquants, refus, tenu ? "tenu" : "MANQUÉ");
    return tenu;
}

// The last lines of the table, and the status the benchmark ends with: a missed goal is a
// failure, and so is a goal left unmeasured, since nothing then says it is met.
inline int Conclure() {
    for (const std::string& nom : NonMesures) {
        std::printf("  %-44s non mesuré\n", nom.c_str());
    }
    if (ObjectifsManques != 0) {
        std::printf("Un objectif au moins est manqué.\n");
    } else if (!NonMesures.empty()) {
        std::printf("Objectifs non mesurés : %zu mesure%s attendue%s manque%s à ce lancement "
                    "(filtre ou échec) ; rien n'est dit des objectifs qui en dépendent.\n",
                    NonMesures.size(), NonMesures.size() > 1 ? "s" : "",
                    NonMesures.size() > 1 ? "s" : "", NonMesures.size() > 1 ? "nt" : "");
    } else {
        std::printf("Tous les objectifs sont tenus.\n");
    }
    return ObjectifsManques == 0 && NonMesures.empty() ? 0 : 1;
}

} // namespace ModuleObjectifs
