// The lexicon saved while conversions run, by each kind of writer, at each size that puts a word
// across a boundary a reader reads by: every conversion gives the whole words of the version a
// save ends with; never a word with a piece missing, nor words of two versions, nor a word said
// missing from a file half saved; and a file nobody writes is read, whatever its times say.
#include "converter/ClsVerbanum.h"
#include "lexicon/ModuleProfil.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include "OutilsEcrivains.h"
#include "OutilsTest.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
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

// The file as one version left it long enough ago for any reader to take it at once.
void EcrireRepose(const fs::path& fichier, std::string_view octets) {
    EcrireOctets(fichier, octets);
    std::this_thread::sleep_for(ModuleProfil::TempsDeRepos + 50ms);
}

class AvecLexique : public testing::Test {
protected:
    void SetUp() override { ModuleVbn::CheminIni = dossier_ / "Vbnum.ini"; }
    void TearDown() override { ModuleVbn::CheminIni.clear(); }
    static std::string Refus() {
        return "refus : Le lexique « " +
               ModuleTexte::VersUtf8(ModuleVbn::TexteChemin(ModuleVbn::CheminIni)) + " » ";
    }

    DossierTemporaire dossier_;
};

// A conversion started while a save pauses, once for each kind of save and size: it gives the
// words the save ends with, and only once the save has ended; never the file half saved. (A save
// by rename or by a link changes the lexicon at once, and one that fits in a page makes no pause:
// the conversion comes right after it.)
class SauvegardeEnPause : public AvecLexique,
                          public testing::WithParamInterface<std::tuple<Ecrivain, std::size_t>> {};

TEST_P(SauvegardeEnPause, LaConversionDonneLaVersionQuiLaTermine) {
    const auto [ecrivain, taille] = GetParam();
    EcrireRepose(ModuleVbn::CheminIni, OutilsTest::LexiqueAuxFrontieres(taille, false));
    ASSERT_EQ(Convertir(OutilsTest::NombreAuxFrontieres), OutilsTest::MotsMinuscules);

    // Pauses a little shorter than the time a version takes to settle: a save that pauses longer
    // leaves a version of its own.
    OutilsTest::Enregistreur enregistreur(ModuleVbn::CheminIni, ecrivain,
                                          ModuleProfil::TempsDeRepos / 3);
    std::atomic<bool> enPause{false};
    std::atomic<bool> fini{false};
    std::thread fil([&] {
        EXPECT_TRUE(enregistreur.Enregistrer(OutilsTest::LexiqueAuxFrontieres(taille, true),
                                             [&] { enPause = true; }));
        fini = true;
    });
    // A save that makes no pause at this size (one page) is met right after it.
    while (!(OutilsTest::EcritEnPlace(ecrivain) && enPause) && !fini) {
        std::this_thread::sleep_for(1ms);
    }
    const auto debut = std::chrono::steady_clock::now();
    const std::string vu = Convertir(OutilsTest::NombreAuxFrontieres);
    const bool finiAvant = fini;
    const auto attente = std::chrono::steady_clock::now() - debut;
    fil.join();
    EXPECT_EQ(vu, OutilsTest::MotsCapitales);
    EXPECT_TRUE(finiAvant) << "une réponse avant la fin de l'enregistrement";
    RecordProperty(
        "attenteMs",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(attente).count()));
}

std::string NomCas(const testing::TestParamInfo<std::tuple<Ecrivain, std::size_t>>& cas) {
    return std::string(OutilsTest::NomEcrivain(std::get<0>(cas.param))) + "_" +
           std::to_string(std::get<1>(cas.param));
}

INSTANTIATE_TEST_SUITE_P(Ecrivains, SauvegardeEnPause,
                         testing::Combine(testing::ValuesIn(OutilsTest::TousLesEcrivains),
                                          testing::ValuesIn(OutilsTest::TaillesLexique)),
                         NomCas);

// What conversions on a few threads gave while a writer saved over and over.
struct Bilan {
    std::atomic<long> entieres{0};
    std::atomic<long> manquants{0}; // a word said missing: the file read half saved
    std::atomic<long> refus{0};     // the file never settled
    std::atomic<long> dechirees{0}; // words torn or of two versions
    std::mutex garde;
    std::vector<std::string> exemples;

    void Compter(const std::string& vu, const std::string& debutRefus) {
        switch (OutilsTest::Juger(vu, debutRefus)) {
        case OutilsTest::Issue::Entiere:
            ++entieres;
            return;
        case OutilsTest::Issue::Manquant:
            ++manquants;
            break;
        case OutilsTest::Issue::Refus:
            ++refus;
            break;
        case OutilsTest::Issue::Dechiree:
            ++dechirees;
            break;
        }
        const std::lock_guard<std::mutex> verrou(garde);
        if (exemples.size() < 5) {
            exemples.push_back(vu);
        }
    }
};

// Conversions on a few threads until the writer has saved `saves` more times.
void ConvertirPendant(const OutilsTest::EcrivainEnBoucle& ecrivain, long saves, Bilan& bilan,
                      const std::string& refus) {
    const long fin = ecrivain.Enregistrements() + saves;
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f) {
        fils.emplace_back([&] {
            while (ecrivain.Enregistrements() < fin) {
                bilan.Compter(Convertir(OutilsTest::NombreAuxFrontieres), refus);
                std::this_thread::sleep_for(2ms);
            }
        });
    }
    for (std::thread& fil : fils) {
        fil.join();
    }
}

// The lexicon saved over and over by each kind of writer, at each size, while conversions run,
// with a pause between saves a little longer than a version takes to settle: every conversion
// gives the whole words of one version; none says a word is missing, none is refused.
class LexiqueChangeant : public AvecLexique,
                         public testing::WithParamInterface<std::tuple<Ecrivain, std::size_t>> {};

TEST_P(LexiqueChangeant, DesMotsEntiersDUneVersion) {
    const auto [ecrivain, taille] = GetParam();
    const std::vector<std::string> versions{OutilsTest::LexiqueAuxFrontieres(taille, false),
                                            OutilsTest::LexiqueAuxFrontieres(taille, true)};
    ASSERT_EQ(versions[0].size(), taille);
    Bilan bilan;
    {
#ifdef _WIN32
        // Under Wine, on a loaded machine, one conversion's reads may take longer than the 50 ms a
        // shorter pause leaves between a settled version and the next save: four tries in a row
        // could each meet a save, and be refused as a lexicon that never holds still.
        constexpr auto Marge = 300ms;
#else
        constexpr auto Marge = 50ms;
#endif
        const OutilsTest::EcrivainEnBoucle enregistrements(
            ModuleVbn::CheminIni, versions, ecrivain, ModuleProfil::TempsDeRepos + Marge,
            ModuleProfil::TempsDeRepos + Marge + 100ms, 20ms);
        ConvertirPendant(enregistrements, 4, bilan, Refus());
#ifdef _WIN32
        // Wine refuses to replace a file that any handle holds open, shared for deletion or not:
        // a save by rename that meets a read is refused there, and counted.
        RecordProperty("enregistrementsRefuses", static_cast<int>(enregistrements.Echecs()));
#else
        EXPECT_EQ(enregistrements.Echecs(), 0) << "sur " << enregistrements.Enregistrements();
#endif
    }
    EXPECT_EQ(bilan.exemples, std::vector<std::string>());
    EXPECT_EQ(bilan.dechirees, 0);
    EXPECT_EQ(bilan.manquants, 0);
    EXPECT_EQ(bilan.refus, 0);
    EXPECT_GT(bilan.entieres, 0);
    RecordProperty("entieres", static_cast<int>(bilan.entieres));
}

INSTANTIATE_TEST_SUITE_P(Ecrivains, LexiqueChangeant,
                         testing::Combine(testing::ValuesIn(OutilsTest::TousLesEcrivains),
                                          testing::ValuesIn(OutilsTest::TaillesLexique)),
                         NomCas);

// A writer that saves without a pause long enough for a version to settle: the conversion
// waits, then is refused, saying why; it never takes the file as it stands.
TEST_F(AvecLexique, UnLexiqueQuiNeSeReposeJamaisEstRefuse) {
    const OutilsTest::EcrivainEnBoucle enregistrements(
        ModuleVbn::CheminIni,
        {OutilsTest::LexiqueAuxFrontieres(600, false), OutilsTest::LexiqueAuxFrontieres(600, true)},
        Ecrivain::EnPlace, 0ms, 10ms, 5ms);
    EXPECT_EQ(Convertir(OutilsTest::NombreAuxFrontieres),
              Refus() + "a changé sans cesse pendant " +
                  std::to_string(ModuleProfil::AttenteMaximale.count()) +
                  " secondes : il est sans doute en train d'être enregistré. Réessayez dans un "
                  "instant.");
}

// The file's times, as archives, network shares, FAT and scripts leave them: a lexicon nobody
// writes is read, whatever they say, and one saved over and over with such times set after each
// save gives whole words of one version.
struct Temps {
    const char* nom;
    std::chrono::seconds decalage; // from the clock, for the file's modification time
    bool secondeEntiere;           // rounded down to a whole second
};

class TempsDuFichier : public AvecLexique, public testing::WithParamInterface<Temps> {
protected:
    static void Dater(const fs::path& fichier, const Temps& temps) {
        auto moment = fs::file_time_type::clock::now() + temps.decalage;
        if (temps.secondeEntiere) {
            moment = std::chrono::floor<std::chrono::seconds>(moment);
        }
        fs::last_write_time(fichier, moment);
    }
};

TEST_P(TempsDuFichier, UnLexiqueQuePersonneNEcritEstLu) {
    EcrireOctets(ModuleVbn::CheminIni, OutilsTest::LexiqueAuxFrontieres(600, false));
    Dater(ModuleVbn::CheminIni, GetParam());
    // At once, and after the time a version takes to settle.
    EXPECT_EQ(Convertir(OutilsTest::NombreAuxFrontieres), OutilsTest::MotsMinuscules);
    std::this_thread::sleep_for(ModuleProfil::TempsDeRepos + 50ms);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Convertir(OutilsTest::NombreAuxFrontieres), OutilsTest::MotsMinuscules);
    }
}

TEST_P(TempsDuFichier, DesEnregistrementsDatesAinsiDonnentDesMotsEntiers) {
    const Temps temps = GetParam();
    const std::vector<std::string> versions{OutilsTest::LexiqueAuxFrontieres(4096 + 200, false),
                                            OutilsTest::LexiqueAuxFrontieres(4096 + 200, true)};
    Bilan bilan;
    {
        OutilsTest::EcrivainEnBoucle enregistrements(
            ModuleVbn::CheminIni, versions, Ecrivain::SansTroncature,
            ModuleProfil::TempsDeRepos + 50ms, ModuleProfil::TempsDeRepos + 150ms, 20ms,
            [&] { Dater(ModuleVbn::CheminIni, temps); });
        ConvertirPendant(enregistrements, 4, bilan, Refus());
    }
    EXPECT_EQ(bilan.exemples, std::vector<std::string>());
    EXPECT_EQ(bilan.dechirees + bilan.manquants + bilan.refus, 0);
}

INSTANTIATE_TEST_SUITE_P(Dates, TempsDuFichier,
                         testing::Values(Temps{"UneHeureEnAvance", std::chrono::hours(1), false},
                                         Temps{"DeuxSecondesEnAvance", 2s, false},
                                         Temps{"SecondesEntieres", 0s, true},
                                         Temps{"SecondesEntieresEnAvance", 2s, true}),
                         [](const testing::TestParamInfo<Temps>& cas) { return cas.param.nom; });

#ifndef _WIN32
// File systems that keep coarse times, as a USB stick's FAT (two seconds) or an ext2 with small
// inodes (whole seconds), on a loop device: where the test runs as root and the system can mount
// them. A lexicon copied there is read at once, not refused while its times are young; one saved
// over and over, in place without its size changing, gives whole words of one version.
struct SystemeDeFichiers {
    const char* nom;
    const char* creation; // the command that makes the file system in the image given as $1
    const char* type;
};

class TempsGrossiers : public AvecLexique, public testing::WithParamInterface<SystemeDeFichiers> {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "il faut être root pour monter une image";
        }
        const fs::path image = dossier_ / "image";
        montage_ = dossier_ / "montage";
        fs::create_directories(montage_);
        const std::string creer = "truncate -s 16M '" + image.string() + "' && sh -c '" +
                                  GetParam().creation + "' creer '" + image.string() +
                                  "' >/dev/null 2>&1";
        if (std::system(creer.c_str()) != 0) {
            GTEST_SKIP() << "pas de " << GetParam().nom << " ici (" << GetParam().creation << ")";
        }
        const std::string monter = std::string("mount -t ") + GetParam().type + " -o loop '" +
                                   image.string() + "' '" + montage_.string() + "' 2>/dev/null";
        if (std::system(monter.c_str()) != 0) {
            GTEST_SKIP() << "le système ne monte pas " << GetParam().nom;
        }
        monte_ = true;
        ModuleVbn::CheminIni = montage_ / "Vbnum.ini";
    }
    void TearDown() override {
        ModuleVbn::CheminIni.clear();
        if (monte_) {
            EXPECT_EQ(std::system(("umount '" + montage_.string() + "'").c_str()), 0);
        }
    }

    fs::path montage_;
    bool monte_ = false;
};

TEST_P(TempsGrossiers, UnLexiqueCopieEstLuAussitot) {
    EcrireOctets(ModuleVbn::CheminIni, OutilsTest::LexiqueAuxFrontieres(600, false));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Convertir(OutilsTest::NombreAuxFrontieres), OutilsTest::MotsMinuscules);
    }
}

TEST_P(TempsGrossiers, DesEnregistrementsDonnentDesMotsEntiers) {
    const std::vector<std::string> versions{OutilsTest::LexiqueAuxFrontieres(4096 + 200, false),
                                            OutilsTest::LexiqueAuxFrontieres(4096 + 200, true)};
    Bilan bilan;
    {
        const OutilsTest::EcrivainEnBoucle enregistrements(
            ModuleVbn::CheminIni, versions, Ecrivain::SansTroncature,
            ModuleProfil::TempsDeRepos + 50ms, ModuleProfil::TempsDeRepos + 150ms, 20ms);
        ConvertirPendant(enregistrements, 4, bilan, Refus());
        EXPECT_EQ(enregistrements.Echecs(), 0);
    }
    EXPECT_EQ(bilan.exemples, std::vector<std::string>());
    EXPECT_EQ(bilan.dechirees + bilan.manquants + bilan.refus, 0);
    EXPECT_GT(bilan.entieres, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Montes, TempsGrossiers,
    testing::Values(SystemeDeFichiers{"Fat", "mkfs.vfat \"$1\"", "vfat"},
                    SystemeDeFichiers{"Ext2PetitsInodes", "mkfs.ext2 -q -F -I 128 \"$1\"", "ext2"}),
    [](const testing::TestParamInfo<SystemeDeFichiers>& cas) { return cas.param.nom; });
#endif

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
