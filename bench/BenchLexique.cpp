// The cost of a word: LireIni beside a bare loop that makes the same system calls, and beside a
// bare open, read and close of the same lexicon; each conversion beside the lookups it makes; the
// reader on files that grow; and the lexicon saved over and over by each kind of writer while
// conversions run, in the library and in vbnum-cli: torn or mixed words, and refusals, counted.
#include "ModuleObjectifs.h"

#include "../tests/OutilsEcrivains.h"

#include "converter/ClsVerbanum.h"
#include "converter/ModuleFormes.h"
#include "converter/ModuleLecture.h"
#include "lexicon/ModuleProfil.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The lexicon as it ships, beside the built executables, and Belgium's: the same words, and a
// [Grammaire] that chooses the traditional spelling.
const fs::path LexiqueLivre = VBNUM_LEXIQUE;
const fs::path LexiqueBelgique = VBNUM_LEXIQUES "/Belgique.ini";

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

// The reader's first calls: the clock, the opening, the status.
int OuvrirCommeLeLecteur(const fs::path& chemin, struct stat& etat) {
    timespec maintenant{};
    clock_gettime(CLOCK_REALTIME_COARSE, &maintenant);
    benchmark::DoNotOptimize(maintenant);
    const int fd = open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    fstat(fd, &etat);
    return fd;
}

// The floor of a lookup that checks it read one version of the file: the same system calls as
// the reader makes, and nothing else. The clock, the opening, the status (the regular file, its
// size and times), one read of the size announced, the status again, the closing.
void AppelsDeLaLecture(const fs::path& chemin) {
    std::array<char, 16 * 1024> tampon;
    struct stat etat {};
    const int fd = OuvrirCommeLeLecteur(chemin, etat);
    auto reste = static_cast<std::size_t>(etat.st_size);
    while (reste > 0) {
        const ssize_t lus = read(fd, tampon.data(), std::min(reste, tampon.size()));
        if (lus <= 0) {
            break;
        }
        benchmark::DoNotOptimize(tampon.data());
        reste -= static_cast<std::size_t>(lus);
    }
    fstat(fd, &etat);
    benchmark::DoNotOptimize(etat);
    close(fd);
}

void BM_AppelsDeLaLecture(benchmark::State& state) {
    for (auto _ : state) {
        AppelsDeLaLecture(LexiqueLivre);
    }
}
BENCHMARK(BM_AppelsDeLaLecture);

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
    ClsVerbanum([&](std::u16string_view section, std::u16string_view cle) {
        lectures.emplace_back(section, cle);
    }).Conversion(nb);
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

// The same text as a number, a sum and a rank, with the shipped lexicon: what the currency's
// words and the ordinal's ending cost beside the number's own words.
void BM_Forme(benchmark::State& state, std::u16string nb, Forme forme) {
    ModuleVbn::CheminIni = LexiqueLivre;
    std::size_t lectures = 0;
    ClsVerbanum([&](std::u16string_view, std::u16string_view) {
        ++lectures;
    }).Conversion(nb, forme);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClsVerbanum().Conversion(nb, forme));
    }
    state.counters["Lectures"] = static_cast<double>(lectures);
}

// The same number's words read back, in turns with its writing: each iteration writes the
// number, then reads the words, each timed alone, so that both see the machine in the same
// state. The benchmark's time is the reading's; the writing's is its counter.
void BM_Relecture(benchmark::State& state, std::u16string nb, Forme forme) {
    ModuleVbn::CheminIni = LexiqueLivre;
    const std::u16string texte = ClsVerbanum().Conversion(nb, forme);
    if (ModuleLecture::Lire(texte, forme).issue != ModuleLecture::Issue::Juste) {
        state.SkipWithError("le texte écrit ne se relit pas juste");
        return;
    }
    double ecriture = 0;
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ClsVerbanum().Conversion(nb, forme));
        const auto milieu = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ModuleLecture::Lire(texte, forme));
        const auto fin = std::chrono::steady_clock::now();
        ecriture += std::chrono::duration<double>(milieu - debut).count();
        state.SetIterationTime(std::chrono::duration<double>(fin - milieu).count());
    }
    state.counters["Ecriture_ns"] = ecriture * 1e9 / static_cast<double>(state.iterations());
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

// 12,000 numbers of every length, whole and decimal.
const std::vector<std::u16string>& NombresMelanges() {
    static const auto nombres = [] {
        std::minstd_rand hasard(12);
        std::vector<std::u16string> tous;
        for (int i = 0; i < 12'000; ++i) {
            std::u16string nb;
            const auto chiffres = 1 + hasard() % 12;
            for (unsigned j = 0; j < chiffres; ++j) {
                nb += static_cast<char16_t>(u'0' + hasard() % 10);
            }
            if (hasard() % 3 == 0) {
                nb += u',';
                nb += static_cast<char16_t>(u'1' + hasard() % 9);
            }
            tous.push_back(std::move(nb));
        }
        return tous;
    }();
    return nombres;
}

// The lookups of those numbers, in their order: made through LireIni, and as bare loops of the
// reader's system calls (one each), and of open, read, close.
const std::vector<std::pair<std::u16string, std::u16string>>& LecturesMelangees() {
    static const auto lectures = [] {
        ModuleVbn::CheminIni = LexiqueLivre;
        std::vector<std::pair<std::u16string, std::u16string>> toutes;
        for (const std::u16string& nb : NombresMelanges()) {
            for (auto& lecture : Lectures(nb)) {
                toutes.push_back(std::move(lecture));
            }
        }
        return toutes;
    }();
    return lectures;
}

// The same numbers converted with the shipped lexicon and with Belgique.ini, its words and a
// [Grammaire], in turns within each iteration (each first in one turn out of two), so that both
// meet the same state of the machine: what the choice of writing costs.
void BM_Melange_Grammaire(benchmark::State& state) {
    const std::array<fs::path, 2> lexiques{LexiqueLivre, LexiqueBelgique};
    std::array<double, 2> secondes{};
    std::array<long, 2> lectures{};
    for (const std::size_t i : {0u, 1u}) {
        ModuleVbn::CheminIni = lexiques[i];
        const ClsVerbanum compteur(
            [&](std::u16string_view, std::u16string_view) { ++lectures[i]; });
        for (const std::u16string& nb : NombresMelanges()) {
            compteur.Conversion(nb);
        }
    }
    const ClsVerbanum convertisseur;
    long tour = 0;
    for (auto _ : state) {
        for (const std::size_t k : {0u, 1u}) {
            const std::size_t i = (k + static_cast<std::size_t>(tour)) % 2;
            ModuleVbn::CheminIni = lexiques[i];
            const auto debut = std::chrono::steady_clock::now();
            for (const std::u16string& nb : NombresMelanges()) {
                benchmark::DoNotOptimize(convertisseur.Conversion(nb));
            }
            secondes[i] +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        }
        ++tour;
    }
    ModuleVbn::CheminIni = LexiqueLivre;
    state.counters["Livre_ms"] = secondes[0] * 1e3 / static_cast<double>(tour);
    state.counters["Grammaire_ms"] = secondes[1] * 1e3 / static_cast<double>(tour);
    state.counters["Livre_lectures"] = static_cast<double>(lectures[0]);
    state.counters["Grammaire_lectures"] = static_cast<double>(lectures[1]);
}
BENCHMARK(BM_Melange_Grammaire)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Melange_LireIni(benchmark::State& state) {
    const auto& lectures = LecturesMelangees();
    for (auto _ : state) {
        for (const auto& [section, cle] : lectures) {
            benchmark::DoNotOptimize(ModuleVbn::LireIni(section, cle, LexiqueLivre, u""));
        }
    }
    state.counters["Lectures"] = static_cast<double>(lectures.size());
}
BENCHMARK(BM_Melange_LireIni)->Unit(benchmark::kMillisecond);

void BM_Melange_AppelsDeLaLecture(benchmark::State& state) {
    const auto& lectures = LecturesMelangees();
    for (auto _ : state) {
        for (std::size_t i = 0; i < lectures.size(); ++i) {
            AppelsDeLaLecture(LexiqueLivre);
        }
    }
}
BENCHMARK(BM_Melange_AppelsDeLaLecture)->Unit(benchmark::kMillisecond);

void BM_Melange_LectureNue(benchmark::State& state) {
    const auto& lectures = LecturesMelangees();
    for (auto _ : state) {
        for (std::size_t i = 0; i < lectures.size(); ++i) {
            LectureNue(LexiqueLivre);
        }
    }
}
BENCHMARK(BM_Melange_LectureNue)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// The cost of a word against the size of the file it stands in, near its start: the shipped
// lexicon followed by other sections, at its own size, 16 KiB, 256 KiB and 1 MiB. Three lookups
// of Decimale 12 take turns within each iteration, each first in one turn out of three, so that
// all meet the same state of the machine: the reader; the reader as it was before versions were
// judged (the opening, the status, reads up to the word, the status again, the closing, nothing
// kept); and the floor, the system calls of a lookup alone (the clock, the opening, the status,
// one read of up to the reader's buffer, the status again, the closing).

constexpr std::size_t TamponLecteur = 16 * 1024;

fs::path LexiqueSuiviDe(std::size_t octets) {
    if (octets == 0) {
        return LexiqueLivre;
    }
    const fs::path chemin =
        fs::temp_directory_path() / ("vbnum-bench-mot-" + std::to_string(octets) + ".ini");
    if (fs::exists(chemin) && fs::file_size(chemin) >= octets) {
        return chemin;
    }
    std::ofstream sortie(chemin, std::ios::binary | std::ios::trunc);
    std::ifstream lexique(LexiqueLivre, std::ios::binary);
    sortie << lexique.rdbuf();
    const std::string bloc = "[Autre]\r\ncle=une valeur qui ne sert pas\r\n; commentaire\r\n";
    for (std::size_t ecrits = fs::file_size(LexiqueLivre); ecrits < octets; ecrits += bloc.size()) {
        sortie << bloc;
    }
    return chemin;
}

std::optional<std::u16string> LecteurSansRepos(const fs::path& chemin) {
    std::array<char, TamponLecteur> tampon;
    const int fd = open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat etat {};
    fstat(fd, &etat);
    ModuleProfil::AnalyseurProfil analyseur(u"Decimale", u"12");
    auto reste = static_cast<std::size_t>(etat.st_size);
    while (reste > 0) {
        const ssize_t lus = read(fd, tampon.data(), std::min(reste, tampon.size()));
        if (lus <= 0) {
            break;
        }
        reste -= static_cast<std::size_t>(lus);
        if (!analyseur.Ajouter(std::string_view(tampon.data(), static_cast<std::size_t>(lus)))) {
            break;
        }
    }
    struct stat apres {};
    fstat(fd, &apres);
    benchmark::DoNotOptimize(apres);
    close(fd);
    return analyseur.Terminer();
}

void AppelsJusquAuMot(const fs::path& chemin) {
    std::array<char, TamponLecteur> tampon;
    struct stat etat {};
    const int fd = OuvrirCommeLeLecteur(chemin, etat);
    benchmark::DoNotOptimize(
        read(fd, tampon.data(), std::min(static_cast<std::size_t>(etat.st_size), tampon.size())));
    benchmark::DoNotOptimize(tampon.data());
    fstat(fd, &etat);
    benchmark::DoNotOptimize(etat);
    close(fd);
}

void BM_CoutDuMot(benchmark::State& state) {
    const fs::path chemin = LexiqueSuiviDe(static_cast<std::size_t>(state.range(0)));
    // The version is judged once, before the timing: what is timed is the cost of each word.
    if (ModuleVbn::LireIni(u"Decimale", u"12", chemin, u"") != *LecteurSansRepos(chemin)) {
        state.SkipWithError("les deux lecteurs ne donnent pas le même mot");
        return;
    }
    constexpr int ParTour = 100;
    std::array<double, 3> secondes{};
    long tour = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t i = (k + static_cast<std::size_t>(tour)) % 3;
            const auto debut = std::chrono::steady_clock::now();
            for (int n = 0; n < ParTour; ++n) {
                switch (i) {
                case 0:
                    benchmark::DoNotOptimize(ModuleVbn::LireIni(u"Decimale", u"12", chemin, u""));
                    break;
                case 1:
                    benchmark::DoNotOptimize(LecteurSansRepos(chemin));
                    break;
                default:
                    AppelsJusquAuMot(chemin);
                }
            }
            secondes[i] +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        }
        ++tour;
    }
    const double lectures = static_cast<double>(tour) * ParTour;
    state.counters["Lecteur_ns"] = secondes[0] * 1e9 / lectures;
    state.counters["Avant_ns"] = secondes[1] * 1e9 / lectures;
    state.counters["Plancher_ns"] = secondes[2] * 1e9 / lectures;
}
BENCHMARK(BM_CoutDuMot)
    ->Arg(0)
    ->Arg(16 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// ---------------------------------------------------------------------------------------------
// The lexicon saved over and over while conversions run: each kind of writer, at each size that
// puts a word across a boundary, with a pause of up to 8 ms between saves. Conversions run on
// several threads at once, since most of a refused one is spent waiting for the file to settle.

constexpr long ConversionsParEcrivain = 100'000;
constexpr int FilsDeConversion = 8;

void BM_Ecrivain(benchmark::State& state, OutilsTest::Ecrivain ecrivain, std::size_t taille) {
    using namespace std::chrono_literals;
    const fs::path dossier = fs::temp_directory_path() / "vbnum-bench-ecrivains";
    fs::create_directories(dossier);
    const fs::path lexique = dossier / "Vbnum.ini";
    const std::string refus = "refus : Le lexique « " + lexique.string() + " » ";
    std::atomic<long> dechirees{0};
    std::atomic<long> manquants{0};
    std::atomic<long> refusees{0};
    std::atomic<long> echecs{0};
    std::string exemple;
    const long conversions =
        ConversionsParEcrivain / static_cast<long>(std::size(OutilsTest::TaillesLexique));
    for (auto _ : state) {
        ModuleVbn::CheminIni = lexique;
        const OutilsTest::EcrivainEnBoucle enregistrements(
            lexique,
            {OutilsTest::LexiqueAuxFrontieres(taille, false),
             OutilsTest::LexiqueAuxFrontieres(taille, true)},
            ecrivain, ModuleProfil::TempsDeRepos + 50ms, ModuleProfil::TempsDeRepos + 150ms, 20ms);
        std::vector<std::thread> fils;
        std::atomic<long> restantes{conversions};
        for (int f = 0; f < FilsDeConversion; ++f) {
            fils.emplace_back([&] {
                while (restantes-- > 0) {
                    std::string vu;
                    try {
                        vu = ModuleTexte::VersUtf8(ClsVerbanum().Conversion(
                            std::u16string(OutilsTest::NombreAuxFrontieres)));
                    } catch (const ErreurConversion& erreur) {
                        vu = "refus : " + ModuleTexte::VersUtf8(erreur.Message());
                    }
                    switch (OutilsTest::Juger(vu, refus)) {
                    case OutilsTest::Issue::Entiere:
                        break;
                    case OutilsTest::Issue::Manquant:
                        ++manquants;
                        break;
                    case OutilsTest::Issue::Refus:
                        ++refusees;
                        break;
                    case OutilsTest::Issue::Dechiree:
                        if (dechirees++ == 0) {
                            exemple = vu;
                        }
                        break;
                    }
                }
            });
        }
        for (std::thread& fil : fils) {
            fil.join();
        }
        echecs += enregistrements.Echecs();
    }
    ModuleVbn::CheminIni = LexiqueLivre;
    if (!exemple.empty()) {
        std::fprintf(stderr, "déchirée : %s\n", exemple.c_str());
    }
    state.counters["Conversions"] = static_cast<double>(conversions);
    state.counters["Dechirees"] = static_cast<double>(dechirees);
    state.counters["Manquants"] = static_cast<double>(manquants);
    state.counters["Refus"] = static_cast<double>(refusees);
    state.counters["EchecsEnregistrement"] = static_cast<double>(echecs);
}

// vbnum-cli under the same writers, at the largest size: a copy of the command beside the
// lexicon, several runs side by side, each converting lines of standard input.
constexpr int LignesCli = 25'000;
constexpr int CommandesCli = 4;

void BM_EcrivainCli(benchmark::State& state, OutilsTest::Ecrivain ecrivain) {
    using namespace std::chrono_literals;
    const fs::path dossier = fs::temp_directory_path() / "vbnum-bench-ecrivains-cli";
    fs::create_directories(dossier);
    const fs::path programme = dossier / "vbnum-cli";
    fs::copy_file(fs::path(VBNUM_LEXIQUE).parent_path() / "vbnum-cli", programme,
                  fs::copy_options::overwrite_existing);
    {
        std::ofstream entree(dossier / "entree.txt", std::ios::binary | std::ios::trunc);
        for (int i = 0; i < LignesCli; ++i) {
            entree << "99,99\n";
        }
    }
    long dechirees = 0;
    long manquants = 0;
    long refusees = 0;
    for (auto _ : state) {
        const OutilsTest::EcrivainEnBoucle enregistrements(
            dossier / "Vbnum.ini",
            {OutilsTest::LexiqueAuxFrontieres(65536 + 200, false),
             OutilsTest::LexiqueAuxFrontieres(65536 + 200, true)},
            ecrivain, ModuleProfil::TempsDeRepos + 50ms, ModuleProfil::TempsDeRepos + 150ms, 20ms);
        std::vector<std::thread> commandes;
        for (int c = 0; c < CommandesCli; ++c) {
            commandes.emplace_back([&, c] {
                const std::string sortie = (dossier / ("sortie" + std::to_string(c))).string();
                // Appended piece by piece: GCC 12 at -O3 sees a false overlap in the chain of
                // operator+ (-Wrestrict).
                std::string commande = "'";
                commande += programme.string();
                commande += "' < '";
                commande += (dossier / "entree.txt").string();
                commande += "' > '";
                commande += sortie;
                commande += "' 2> '";
                commande += sortie;
                commande += ".erreurs'";
                benchmark::DoNotOptimize(std::system(commande.c_str()));
            });
        }
        for (std::thread& commande : commandes) {
            commande.join();
        }
        for (int c = 0; c < CommandesCli; ++c) {
            std::ifstream sortie(dossier / ("sortie" + std::to_string(c)));
            int lignes = 0;
            for (std::string ligne; std::getline(sortie, ligne); ++lignes) {
                if (ligne.empty()) {
                    ++refusees;
                } else if (ligne != OutilsTest::MotsMinuscules &&
                           ligne != OutilsTest::MotsCapitales) {
                    ++dechirees;
                }
            }
            // A line not answered counts as torn: the command must answer each.
            dechirees += LignesCli - lignes;
            // An empty line is a word said missing or a lexicon that never settled.
            std::ifstream erreurs(dossier / ("sortie" + std::to_string(c) + ".erreurs"));
            for (std::string ligne; std::getline(erreurs, ligne);) {
                if (ligne.find("n'a pas de mot pour la clé") != std::string::npos) {
                    ++manquants;
                    --refusees;
                }
            }
        }
    }
    state.counters["Conversions"] = static_cast<double>(LignesCli * CommandesCli);
    state.counters["Dechirees"] = static_cast<double>(dechirees);
    state.counters["Manquants"] = static_cast<double>(manquants);
    state.counters["Refus"] = static_cast<double>(refusees);
}

// Registered from main, one pair for each of these.
const std::vector<std::pair<std::string, std::u16string>> Nombres{
    {"1_chiffre", u"7"},       {"2_chiffres", u"71"},        {"3_chiffres", u"871"},
    {"6_chiffres", u"987654"}, {"9_chiffres", u"987654321"}, {"12_chiffres", u"987654321987"},
    {"decimal", u"21,05"},
};

// A way of writing as the benchmarks' names give it.
std::string NomForme(const ModuleFormes::Ecriture& ecriture) {
    return ModuleTexte::VersUtf8(ecriture.nom);
}

// Whether the way of writing takes the number at all: a decimal number has no rank.
bool Ecrit(const ModuleFormes::Ecriture& ecriture, std::u16string_view nb) {
    try {
        ecriture.verifier(nb);
        return true;
    } catch (const ErreurConversion&) {
        return false;
    }
}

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
        for (const ModuleFormes::Ecriture& ecriture : ModuleFormes::Ecritures()) {
            if (Ecrit(ecriture, nb)) {
                benchmark::RegisterBenchmark(("BM_Forme/" + nom + "/" + NomForme(ecriture)).c_str(),
                                             BM_Forme, nb, ecriture.forme);
                benchmark::RegisterBenchmark(
                    ("BM_Relecture/" + nom + "/" + NomForme(ecriture)).c_str(), BM_Relecture, nb,
                    ecriture.forme)
                    ->UseManualTime();
            }
        }
    }
    for (const OutilsTest::Ecrivain ecrivain : OutilsTest::TousLesEcrivains) {
        for (const std::size_t taille : OutilsTest::TaillesLexique) {
            benchmark::RegisterBenchmark((std::string("BM_Ecrivain/") +
                                          OutilsTest::NomEcrivain(ecrivain) + "/" +
                                          std::to_string(taille))
                                             .c_str(),
                                         BM_Ecrivain, ecrivain, taille)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kSecond);
        }
        benchmark::RegisterBenchmark(
            (std::string("BM_EcrivainCli/") + OutilsTest::NomEcrivain(ecrivain)).c_str(),
            BM_EcrivainCli, ecrivain)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    }
    ModuleObjectifs::Rapporteur rapporteur;
    if (!ModuleObjectifs::Lancer(argc, argv, rapporteur)) {
        return 1;
    }

    using ModuleObjectifs::Comparer;
    // A lookup against the system calls it needs, and beside a bare open, read and close.
    const auto* nue = rapporteur.Trouver("BM_LectureNue");
    const auto* appels = rapporteur.Trouver("BM_AppelsDeLaLecture");
    for (const char* cle : {"BM_LireIni/Chiffres_7", "BM_LireIni/Decimale_12"}) {
        if (const auto* lire = rapporteur.Trouver(cle); lire && appels) {
            Comparer(cle, lire->nanosecondes, appels->nanosecondes, 1.30, "ns");
        }
        if (const auto* lire = rapporteur.Trouver(cle); lire && nue) {
            ModuleObjectifs::Afficher((std::string(cle) + " / ouvrir-lire-fermer").c_str(),
                                      lire->nanosecondes, nue->nanosecondes, "ns");
        }
    }
    // The cost of a word, its turns taken side by side: at the shipped size against the floor
    // of its system calls, and in a large file against the reader before versions were judged.
    for (const long taille : {0L, 16L << 10, 256L << 10, 1L << 20}) {
        const auto* mot =
            rapporteur.Trouver("BM_CoutDuMot/" + std::to_string(taille) + "/min_time:2.000");
        if (!mot) {
            continue;
        }
        const std::string nom =
            taille == 0 ? std::string("livré") : std::to_string(taille >> 10) + " Kio";
        const double lecteur = mot->compteurs.at("Lecteur_ns");
        const double plancher = mot->compteurs.at("Plancher_ns");
        const double avant = mot->compteurs.at("Avant_ns");
        const std::string contrePlancher = "Decimale_12, lexique " + nom + " / appels";
        const std::string contreAvant = "Decimale_12, lexique " + nom + " / lecteur d'avant";
        if (taille == 0) {
            Comparer(contrePlancher.c_str(), lecteur, plancher, 1.20, "ns");
        } else {
            ModuleObjectifs::Afficher(contrePlancher.c_str(), lecteur, plancher, "ns");
        }
        if (taille == (256L << 10)) {
            Comparer(contreAvant.c_str(), lecteur, avant, 1.30, "ns");
        } else {
            ModuleObjectifs::Afficher(contreAvant.c_str(), lecteur, avant, "ns");
        }
    }
    const auto* melange = rapporteur.Trouver("BM_Melange_LireIni");
    const auto* melangeAppels = rapporteur.Trouver("BM_Melange_AppelsDeLaLecture");
    const auto* melangeNue = rapporteur.Trouver("BM_Melange_LectureNue");
    if (melange && melangeAppels) {
        Comparer("12 000 nombres mêlés, leurs lectures", melange->nanosecondes / 1e6,
                 melangeAppels->nanosecondes / 1e6, 1.30, "ms");
    }
    if (melange && melangeNue) {
        ModuleObjectifs::Afficher("12 000 nombres mêlés / ouvrir-lire-fermer",
                                  melange->nanosecondes / 1e6, melangeNue->nanosecondes / 1e6,
                                  "ms");
    }
    // The choice of writing: [Grammaire] against the shipped lexicon, over the same numbers.
    if (const auto* grammaire = rapporteur.Trouver("BM_Melange_Grammaire/min_time:3.000")) {
        Comparer("12 000 nombres mêlés, [Grammaire] / livré",
                 grammaire->compteurs.at("Grammaire_ms"), grammaire->compteurs.at("Livre_ms"), 1.05,
                 "ms");
        // The test of the orthographies holds each conversion to one read more at most.
        ModuleObjectifs::Afficher("12 000 nombres mêlés, lectures [Grammaire]",
                                  grammaire->compteurs.at("Grammaire_lectures"),
                                  grammaire->compteurs.at("Livre_lectures"), "  ");
    }
    // The writers: no word torn or mixed, whatever the count of refusals.
    for (const OutilsTest::Ecrivain ecrivain : OutilsTest::TousLesEcrivains) {
        double conversions = 0;
        double dechirees = 0;
        double manquants = 0;
        double refus = 0;
        double echecs = 0;
        for (const std::size_t taille : OutilsTest::TaillesLexique) {
            if (const auto* m = rapporteur.Trouver(
                    std::string("BM_Ecrivain/") + OutilsTest::NomEcrivain(ecrivain) + "/" +
                    std::to_string(taille) + "/iterations:1/real_time")) {
                conversions += m->compteurs.at("Conversions");
                dechirees += m->compteurs.at("Dechirees");
                manquants += m->compteurs.at("Manquants");
                refus += m->compteurs.at("Refus");
                echecs += m->compteurs.at("EchecsEnregistrement");
            }
        }
        if (conversions > 0) {
            ModuleObjectifs::Compter(
                (std::string("Écrivain ") + OutilsTest::NomEcrivain(ecrivain) + ", bibliothèque")
                    .c_str(),
                conversions, dechirees + echecs, manquants, refus);
        }
        if (const auto* m =
                rapporteur.Trouver(std::string("BM_EcrivainCli/") +
                                   OutilsTest::NomEcrivain(ecrivain) + "/iterations:1/real_time")) {
            ModuleObjectifs::Compter(
                (std::string("Écrivain ") + OutilsTest::NomEcrivain(ecrivain) + ", vbnum-cli")
                    .c_str(),
                m->compteurs.at("Conversions"), m->compteurs.at("Dechirees"),
                m->compteurs.at("Manquants"), m->compteurs.at("Refus"));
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
    // Each sum and rank beside the same text as a number, the three side by side.
    for (const auto& [nom, nb] : Nombres) {
        const auto* nombre = rapporteur.Trouver("BM_Forme/" + nom + "/" +
                                                NomForme(ModuleFormes::Ecritures().front()));
        for (const ModuleFormes::Ecriture& ecriture : ModuleFormes::Ecritures().subspan(1)) {
            if (!Ecrit(ecriture, nb)) {
                continue;
            }
            const std::string nomForme = NomForme(ecriture);
            const auto* autre = rapporteur.Trouver("BM_Forme/" + nom + "/" + nomForme);
            if (nombre && autre) {
                const std::string quoi =
                    nomForme + " " + nom + " (" +
                    std::to_string(int(autre->compteurs.at("Lectures"))) + " lectures, nombre " +
                    std::to_string(int(nombre->compteurs.at("Lectures"))) + ")";
                ModuleObjectifs::Afficher(quoi.c_str(), autre->nanosecondes, nombre->nanosecondes,
                                          "ns");
            }
        }
    }
    // Reading a text back against writing the same number, measured in turns: the reading
    // costs no more than the writing, for every form and length.
    for (const auto& [nom, nb] : Nombres) {
        for (const ModuleFormes::Ecriture& ecriture : ModuleFormes::Ecritures()) {
            if (!Ecrit(ecriture, nb)) {
                continue;
            }
            const std::string nomForme = NomForme(ecriture);
            if (const auto* relecture =
                    rapporteur.Trouver("BM_Relecture/" + nom + "/" + nomForme + "/manual_time")) {
                const std::string quoi = "Relecture " + nomForme + " " + nom + " / écriture";
                Comparer(quoi.c_str(), relecture->nanosecondes,
                         relecture->compteurs.at("Ecriture_ns"), 1.00, "ns");
            }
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
