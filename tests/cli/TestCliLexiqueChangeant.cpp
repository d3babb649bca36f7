// vbnum-cli while its lexicon is saved over and over, by each kind of writer, at the size that
// puts a word across each boundary a reader reads by, each save leaving the file alone a little
// longer than a version takes to settle: every line is the whole words of one version; no line is
// empty, for a word said missing or a lexicon refused.
#include "lexicon/ModuleProfil.h"

#include "OutilsEcrivains.h"
#include "OutilsProcessus.h"
#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using OutilsTest::Ecrivain;

class VbnumCliLexiqueChangeant : public testing::TestWithParam<Ecrivain> {};

TEST_P(VbnumCliLexiqueChangeant, DesMotsEntiersDUneVersion) {
    OutilsTest::DossierTemporaire dossier;
    const fs::path programme = dossier.Chemin() / fs::path(VBNUM_CLI).filename();
    fs::copy_file(VBNUM_CLI, programme);
    constexpr std::size_t Taille = 65536 + 200;
    const std::vector<std::string> versions{OutilsTest::LexiqueAuxFrontieres(Taille, false),
                                            OutilsTest::LexiqueAuxFrontieres(Taille, true)};
    // Enough lines for the command to meet a few saves.
#ifdef _WIN32
    constexpr int Lignes = 100;
#else
    constexpr int Lignes = 1'000;
#endif
    std::string entree;
    for (int i = 0; i < Lignes; ++i) {
        entree += "99,99\n";
    }
    OutilsTest::Resultat r;
    long echecs = 0;
    {
        const OutilsTest::EcrivainEnBoucle enregistrements(
            dossier / "Vbnum.ini", versions, GetParam(), ModuleProfil::TempsDeRepos + 50ms,
            ModuleProfil::TempsDeRepos + 150ms, 20ms);
        r = OutilsTest::Lancer(programme, {}, entree);
        echecs = enregistrements.Echecs();
    }
    std::size_t autres = 0;
    std::string exemple;
    std::size_t debut = 0;
    for (int i = 0; i < Lignes; ++i) {
        const std::size_t fin = r.sortie.find('\n', debut);
        ASSERT_NE(fin, std::string::npos) << "ligne " << i + 1 << " manquante";
        const std::string ligne = r.sortie.substr(debut, fin - debut);
        debut = fin + 1;
        if (ligne != OutilsTest::MotsMinuscules && ligne != OutilsTest::MotsCapitales) {
            ++autres;
            exemple = ligne;
        }
    }
    EXPECT_EQ(autres, 0u) << "par exemple « " << exemple << " »";
    EXPECT_EQ(r.erreurs.substr(0, 2000), "");
    EXPECT_EQ(r.code, 0);
#ifdef _WIN32
    // Wine refuses to replace a file that a handle holds open, shared for deletion or not.
    RecordProperty("enregistrementsRefuses", static_cast<int>(echecs));
#else
    EXPECT_EQ(echecs, 0);
#endif
}

INSTANTIATE_TEST_SUITE_P(Ecrivains, VbnumCliLexiqueChangeant,
                         testing::ValuesIn(OutilsTest::TousLesEcrivains),
                         [](const testing::TestParamInfo<Ecrivain>& cas) {
                             return std::string(OutilsTest::NomEcrivain(cas.param));
                         });

} // namespace
