// The lexicon saved over and over while conversions run, by each kind of writer, at each size
// that puts a word across a boundary a reader reads by: every conversion gives the whole words of
// one version, or a refusal; never a word with a piece missing, nor words of two versions.
#include "converter/ClsVerbanum.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include "OutilsEcrivains.h"
#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;
using OutilsTest::Ecrivain;

std::string Convertir(std::u16string_view nb, ModuleVbn::Observateur observateur = {}) {
    try {
        return ModuleTexte::VersUtf8(
            ClsVerbanum(std::move(observateur)).Conversion(std::u16string(nb)));
    } catch (const ErreurConversion& erreur) {
        return "refus : " + ModuleTexte::VersUtf8(erreur.Message());
    }
}

class LexiqueChangeant : public testing::TestWithParam<std::tuple<Ecrivain, std::size_t>> {
protected:
    void SetUp() override { ModuleVbn::CheminIni = dossier_ / "Vbnum.ini"; }
    void TearDown() override { ModuleVbn::CheminIni.clear(); }
    static std::string Refus() {
        return "refus : Le lexique « " +
               ModuleTexte::VersUtf8(ModuleVbn::TexteChemin(ModuleVbn::CheminIni)) + " » ";
    }

    DossierTemporaire dossier_;
};

TEST_P(LexiqueChangeant, DesMotsEntiersDUneVersionOuUnRefus) {
    const auto [ecrivain, taille] = GetParam();
    const std::vector<std::string> versions{OutilsTest::LexiqueAuxFrontieres(taille, false),
                                            OutilsTest::LexiqueAuxFrontieres(taille, true)};
    ASSERT_EQ(versions[0].size(), taille);
    EcrireOctets(ModuleVbn::CheminIni, versions[0]);
    ASSERT_EQ(Convertir(OutilsTest::NombreAuxFrontieres), OutilsTest::MotsMinuscules);

    // Saves a few milliseconds apart: a conversion meets a save often, and a quiet file too.
#ifdef _WIN32
    constexpr int Conversions = 80;
    const OutilsTest::EcrivainEnBoucle enregistrements(ModuleVbn::CheminIni, versions, ecrivain,
                                                       5ms, 40ms);
#else
    constexpr int Conversions = 400;
    const OutilsTest::EcrivainEnBoucle enregistrements(ModuleVbn::CheminIni, versions, ecrivain,
                                                       0ms, 8ms);
#endif
    long entieres = 0;
    long refus = 0;
    std::vector<std::string> dechirees;
    for (int i = 0; i < Conversions; ++i) {
        const std::string vu = Convertir(OutilsTest::NombreAuxFrontieres);
        switch (OutilsTest::Juger(vu, Refus())) {
        case OutilsTest::Issue::Entiere:
            ++entieres;
            break;
        case OutilsTest::Issue::Refus:
            ++refus;
            break;
        case OutilsTest::Issue::Dechiree:
            if (dechirees.size() < 5) {
                dechirees.push_back(vu);
            }
            break;
        }
    }
    EXPECT_EQ(dechirees, std::vector<std::string>());
#ifdef _WIN32
    // Under Wine on a loaded machine a conversion can take longer than the pause between two
    // saves, and then every one meets a save: whole answers are counted there, not required.
    RecordProperty("entieres", static_cast<int>(entieres));
    // The lexicon is opened sharing deletion, which a rename over it needs; Wine still refuses to
    // replace a file that any handle holds open, so a save that meets a read is refused there,
    // and counted.
    RecordProperty("enregistrementsRefuses", static_cast<int>(enregistrements.Echecs()));
#else
    EXPECT_GT(entieres, 0);
    EXPECT_EQ(enregistrements.Echecs(), 0) << "sur " << enregistrements.Enregistrements();
#endif
    RecordProperty("refus", static_cast<int>(refus));
}

INSTANTIATE_TEST_SUITE_P(Ecrivains, LexiqueChangeant,
                         testing::Combine(testing::ValuesIn(OutilsTest::TousLesEcrivains),
                                          testing::ValuesIn(OutilsTest::TaillesLexique)),
                         [](const testing::TestParamInfo<std::tuple<Ecrivain, std::size_t>>& cas) {
                             return std::string(OutilsTest::NomEcrivain(std::get<0>(cas.param))) +
                                    "_" + std::to_string(std::get<1>(cas.param));
                         });

// The file replaced by rename between two words of one conversion: the conversion starts again
// and gives the words of the new file alone; replaced between every two words, it is refused.
class VersionUnique : public testing::Test {
protected:
    void SetUp() override {
        ModuleVbn::CheminIni = dossier_ / "Vbnum.ini";
        EcrireOctets(ModuleVbn::CheminIni, OutilsTest::LexiqueAuxFrontieres(600, false));
        EcrireOctets(dossier_ / "capitales.ini", OutilsTest::LexiqueAuxFrontieres(600, true));
        EcrireOctets(dossier_ / "minuscules.ini", OutilsTest::LexiqueAuxFrontieres(600, false));
    }
    void TearDown() override { ModuleVbn::CheminIni.clear(); }
    // Moves a copy of that version over the lexicon, as an editor saves.
    void Remplacer(const char* version) {
        fs::copy_file(dossier_ / version, dossier_ / "nouveau.ini",
                      fs::copy_options::overwrite_existing);
        fs::rename(dossier_ / "nouveau.ini", ModuleVbn::CheminIni);
    }

    DossierTemporaire dossier_;
};

TEST_F(VersionUnique, UnLexiqueRemplaceEntreDeuxMotsRecommenceLaConversion) {
    int lectures = 0;
    ASSERT_EQ(Convertir(OutilsTest::NombreAuxFrontieres,
                        [&](std::u16string_view, std::u16string_view) { ++lectures; }),
              OutilsTest::MotsMinuscules);
    const int parConversion = lectures;
    lectures = 0;
    EXPECT_EQ(Convertir(OutilsTest::NombreAuxFrontieres,
                        [&](std::u16string_view, std::u16string_view) {
                            if (++lectures == 2) {
                                Remplacer("capitales.ini");
                            }
                        }),
              OutilsTest::MotsCapitales);
    // The first try stopped at its second lookup, the next one read every word.
    EXPECT_EQ(lectures, 2 + parConversion);
}

TEST_F(VersionUnique, UnLexiqueRemplaceSansCesseEstRefuse) {
    int lectures = 0;
    EXPECT_EQ(Convertir(u"99",
                        [&](std::u16string_view, std::u16string_view) {
                            if (++lectures > 1) {
                                Remplacer(lectures % 2 == 0 ? "capitales.ini" : "minuscules.ini");
                            }
                        }),
              "refus : Le lexique « " +
                  ModuleTexte::VersUtf8(ModuleVbn::TexteChemin(ModuleVbn::CheminIni)) +
                  " » a changé pendant chaque essai de la conversion : ses mots ne viendraient pas "
                  "tous de la même version. Réessayez dans un instant.");
}

} // namespace
