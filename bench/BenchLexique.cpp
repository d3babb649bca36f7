// The cost of a word: LireIni beside a bare open, read and close of the same lexicon; each
// conversion beside the lookups it makes; and the reader on files that grow.
#include "ModuleObjectifs.h"

#include "converter/ClsVerbanum.h"
#include "lexicon/ModuleProfil.h"
#include "lexicon/ModuleVbn.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The lexicon as it ships, beside the built executables.
const fs::path LexiqueLivre = VBNUM_LEXIQUE;

// The floor of any lookup: the file opened, read to its end and closed, and nothing else.
void LectureNue(const fs::path& chemin) {
    std::array<char, 16 * 1024> tampon;
    const int fd = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    while (read(fd, tampon.data(), tampon.size()) > 0) {
        benchmark::DoNotOptimize(tampon.data());
    }
    close(fd);
}

void BM_LectureNue(benchmark::State& state) {
    for (auto _ : state) {
        LectureNue(LexiqueLivre);
    }
}
BENCHMARK(BM_LectureNue);

// One key in the middle of "Chiffres", and the last key of the file.
void BM_LireIni(benchmark::State& state, std::u16string section, std::u16string cle) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ModuleVbn::LireIni(section, cle, LexiqueLivre, u""));
    }
}
BENCHMARK_CAPTURE(BM_LireIni, Chiffres_7, u"Chiffres", u"7");
BENCHMARK_CAPTURE(BM_LireIni, Decimale_12, u"Decimale", u"12");

// The lookups a conversion makes, in its order, found once outside any timed loop.
std::vector<std::pair<std::u16string, std::u16string>> Lectures(const std::u16string& nb) {
    std::vector<std::pair<std::u16string, std::u16string>> lectures;
    ModuleVbn::SuiviLectures = [&](std::u16string_view section, std::u16string_view cle) {
        lectures.emplace_back(section, cle);
    };
    ClsVerbanum().Conversion(nb);
    ModuleVbn::SuiviLectures = nullptr;
    return lectures;
}

// A conversion, and beside it the same lookups made bare through LireIni: what the conversion
// would cost if the grammar around the words were free.
void BM_Conversion(benchmark::State& state, std::u16string nb) {
    ModuleVbn::CheminIni = LexiqueLivre;
    const auto lectures = Lectures(nb);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClsVerbanum().Conversion(nb));
    }
    state.counters["Lectures"] = static_cast<double>(lectures.size());
}

void BM_LecturesSeules(benchmark::State& state, std::u16string nb) {
    ModuleVbn::CheminIni = LexiqueLivre;
    const auto lectures = Lectures(nb);
    for (auto _ : state) {
        for (const auto& [section, cle] : lectures) {
            benchmark::DoNotOptimize(ModuleVbn::LireIni(section, cle, LexiqueLivre, u""));
        }
    }
    state.counters["Lectures"] = static_cast<double>(lectures.size());
}

// Registered from main, one pair for each of these.
const std::vector<std::pair<std::string, std::u16string>> Nombres{
    {"1_chiffre", u"7"},       {"2_chiffres", u"71"},        {"3_chiffres", u"871"},
    {"6_chiffres", u"987654"}, {"9_chiffres", u"987654321"}, {"12_chiffres", u"987654321987"},
    {"decimal", u"21,05"},
};

// Files of growing size, the sections at their end after lines of other sections. The bare read
// of the same file is the floor; the reader's cost must grow as the file does, and no faster.
fs::path FichierDeTaille(std::size_t octets) {
    const fs::path chemin =
        fs::temp_directory_path() / ("vbnum-bench-" + std::to_string(octets) + ".ini");
    if (fs::exists(chemin) && fs::file_size(chemin) >= octets) {
        return chemin;
    }
    std::ofstream sortie(chemin, std::ios::binary | std::ios::trunc);
    const std::string bloc = "[Autre]\r\ncle=une valeur qui ne sert pas\r\n; commentaire\r\n";
    for (std::size_t ecrits = 0; ecrits < octets; ecrits += bloc.size()) {
        sortie << bloc;
    }
    std::ifstream lexique(LexiqueLivre, std::ios::binary);
    sortie << lexique.rdbuf();
    return chemin;
}

void BM_GrandFichier_Lecteur(benchmark::State& state) {
    const auto taille = static_cast<std::size_t>(state.range(0));
    const fs::path chemin = FichierDeTaille(taille);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ModuleVbn::LireIni(u"Decimale", u"12", chemin, u""));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_GrandFichier_Lecteur)
    ->RangeMultiplier(4)
    ->Range(64 << 10, 64 << 20)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void BM_GrandFichier_LectureNue(benchmark::State& state) {
    const fs::path chemin = FichierDeTaille(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        LectureNue(chemin);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_GrandFichier_LectureNue)
    ->RangeMultiplier(4)
    ->Range(64 << 10, 64 << 20)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) {
    for (const auto& [nom, nb] : Nombres) {
        benchmark::RegisterBenchmark(("BM_Conversion/" + nom).c_str(), BM_Conversion, nb);
        benchmark::RegisterBenchmark(("BM_LecturesSeules/" + nom).c_str(), BM_LecturesSeules, nb);
    }
    ModuleObjectifs::Rapporteur rapporteur;
    if (!ModuleObjectifs::Lancer(argc, argv, rapporteur)) {
        return 1;
    }

    using ModuleObjectifs::Comparer;
    const auto* nue = rapporteur.Trouver("BM_LectureNue");
    for (const char* cle : {"BM_LireIni/Chiffres_7", "BM_LireIni/Decimale_12"}) {
        if (const auto* lire = rapporteur.Trouver(cle); lire && nue) {
            Comparer(cle, lire->nanosecondes, nue->nanosecondes, 1.2, "ns");
        }
    }
    for (const auto& [nom, nb] : Nombres) {
        const auto* conversion = rapporteur.Trouver("BM_Conversion/" + nom);
        const auto* seules = rapporteur.Trouver("BM_LecturesSeules/" + nom);
        if (conversion && seules) {
            const std::string quoi = "Conversion " + nom + " (" +
                                     std::to_string(int(conversion->compteurs.at("Lectures"))) +
                                     " lectures)";
            Comparer(quoi.c_str(), conversion->nanosecondes, seules->nanosecondes, 1.10, "ns");
        }
    }
    for (long taille = 64 << 10; taille <= (64 << 20); taille *= 4) {
        const auto* lecteur =
            rapporteur.Trouver("BM_GrandFichier_Lecteur/" + std::to_string(taille));
        const auto* brut =
            rapporteur.Trouver("BM_GrandFichier_LectureNue/" + std::to_string(taille));
        if (lecteur && brut) {
            const std::string quoi = "Lecteur, fichier de " + std::to_string(taille >> 10) + " Kio";
            // No goal against the bare read here: the line shows what parsing adds to reading.
            ModuleObjectifs::Afficher(quoi.c_str(), lecteur->nanosecondes / 1e3,
                                      brut->nanosecondes / 1e3, "µs");
        }
    }
    return ModuleObjectifs::Conclure();
}
