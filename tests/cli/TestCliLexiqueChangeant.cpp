// vbnum-cli while its lexicon is saved over and over, by each kind of writer, at the size that
// puts a word across each boundary a reader reads by: every line is the whole words of one
// version, or an empty line with its reason on standard error.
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

TEST_P(VbnumCliLexiqueChangeant, DesMotsEntiersDUneVersionOuUneLigneVide) {
    OutilsTest::DossierTemporaire dossier;
    const fs::path programme = dossier.Chemin() / fs::path(VBNUM_CLI).filename();
    fs::copy_file(VBNUM_CLI, programme);
    constexpr std::size_t Taille = 65536 + 200;
    const std::vector<std::string> versions{OutilsTest::LexiqueAuxFrontieres(Taille, false),
                                            OutilsTest::LexiqueAuxFrontieres(Taille, true)};
#ifdef _WIN32
    constexpr int Lignes = 60;
#else
    constexpr int Lignes = 150;
#endif
    std::string entree;
    for (int i = 0; i < Lignes; ++i) {
        entree += "99,99\n";
    }
    OutilsTest::Resultat r;
    long echecs = 0;
    {
        const OutilsTest::EcrivainEnBoucle enregistrements(dossier / "Vbnum.ini", versions,
                                                           GetParam(), 0ms, 8ms);
        r = OutilsTest::Lancer(programme, {}, entree);
        echecs = enregistrements.Echecs();
    }
    std::size_t vides = 0;
    std::size_t debut = 0;
    for (int i = 0; i < Lignes; ++i) {
        const std::size_t fin = r.sortie.find('\n', debut);
        ASSERT_NE(fin, std::string::npos) << "ligne " << i + 1 << " manquante";
        const std::string ligne = r.sortie.substr(debut, fin - debut);
        debut = fin + 1;
        if (ligne.empty()) {
            ++vides;
        } else {
            EXPECT_TRUE(ligne == OutilsTest::MotsMinuscules || ligne == OutilsTest::MotsCapitales)
                << "ligne " << i + 1 << " : « " << ligne << " »";
        }
    }
    // Each empty line has its reason, a lexicon read half saved or changing.
    std::size_t raisons = 0;
    for (std::size_t i = 0; (i = r.erreurs.find('\n', i)) != std::string::npos; ++i) {
        ++raisons;
    }
    EXPECT_EQ(raisons, vides) << r.erreurs;
    for (std::size_t i = 0, fin = 0; (fin = r.erreurs.find('\n', i)) != std::string::npos;
         i = fin + 1) {
        const std::string message = r.erreurs.substr(i, fin - i);
        const std::size_t lexique = message.find("Le lexique « ");
        ASSERT_NE(lexique, std::string::npos) << message;
        EXPECT_EQ(OutilsTest::Juger("refus : " + message.substr(lexique), "refus : Le lexique « "),
                  OutilsTest::Issue::Refus)
            << message;
    }
    EXPECT_EQ(r.code, vides == 0 ? 0 : 1);
#ifdef _WIN32
    // Wine refuses to replace a file that a handle holds open, shared for deletion or not.
    RecordProperty("enregistrementsRefuses", static_cast<int>(echecs));
#else
    EXPECT_EQ(echecs, 0);
#endif
    RecordProperty("refus", static_cast<int>(vides));
}

INSTANTIATE_TEST_SUITE_P(Ecrivains, VbnumCliLexiqueChangeant,
                         testing::ValuesIn(OutilsTest::TousLesEcrivains),
                         [](const testing::TestParamInfo<Ecrivain>& cas) {
                             return std::string(OutilsTest::NomEcrivain(cas.param));
                         });

} // namespace
