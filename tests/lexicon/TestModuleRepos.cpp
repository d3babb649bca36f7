// When a version of the lexicon may be used: the file's times against a clock that may be ahead
// of theirs or behind, this process's own observation, a name gone for a moment, and a file read
// whole by the check while it changes.
#include "lexicon/ModuleProfil.h"
#include "lexicon/ModuleRepos.h"
#include "lexicon/ModuleVbn.h"

#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ModuleProfil::EtatLecture;
using ModuleProfil::TempsDeRepos;
using ModuleProfil::VersionFichier;
using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;

#ifdef _WIN32
constexpr std::int64_t ParSeconde = 10'000'000; // file times count 100 ns
#else
constexpr std::int64_t ParSeconde = 1'000'000'000;
#endif

// A moment of the system clock that is no whole second, and its file times so many seconds
// before it (after it when negative).
constexpr std::int64_t Maintenant = 1'800'000'000 * ParSeconde + ParSeconde / 3;
VersionFichier Changee(double secondesAvant, std::uint64_t taille = 600) {
    const std::int64_t temps = Maintenant - static_cast<std::int64_t>(secondesAvant * ParSeconde);
    return {1, 2, taille, temps, temps};
}

// The file's times as a reader whose clock differs from the file's sees them. Only a change older
// than any such difference counts; the rest is for this process's own observation.
struct CasTemps {
    const char* nom;
    VersionFichier version;
    bool ancien;
};

class TempsDuFichier : public testing::TestWithParam<CasTemps> {};

TEST_P(TempsDuFichier, SeulUnChangementPlusVieuxQueToutEcartDHorlogesCompte) {
    EXPECT_EQ(ModuleRepos::AncienSelonSesTemps(GetParam().version, Maintenant), GetParam().ancien);
}

constexpr double Heure = 3600;
constexpr double Marge = std::chrono::duration<double>(ModuleRepos::MargeHorloges).count();

// Times in whole seconds: a file system that stamps the start of the second (FAT two).
VersionFichier SecondeEntiere(double secondesAvant) {
    VersionFichier version = Changee(secondesAvant);
    version.changement -= version.changement % ParSeconde;
    version.modification = version.changement;
    return version;
}

INSTANTIATE_TEST_SUITE_P(
    Horloges, TempsDuFichier,
    testing::Values(
        // A save caught halfway by a reader whose clock runs ahead of the file's, or behind.
        CasTemps{"LecteurEnAvanceDe300ms", Changee(0.3), false},
        CasTemps{"LecteurEnAvanceDe2s", Changee(2), false},
        CasTemps{"LecteurEnRetardDe300ms", Changee(-0.3), false},
        CasTemps{"LecteurEnRetardDe2s", Changee(-2), false},
        // A clock set to the wrong time zone, up to the widest gap between two zones.
        CasTemps{"FuseauHoraireFaux", Changee(26 * Heure), false},
        CasTemps{"JusteAvantLaMarge", Changee(Marge - 1), false},
        CasTemps{"AuDelaDeLaMarge", Changee(Marge + 1), true},
        CasTemps{"UneAnneeAvant", Changee(365 * 24 * Heure), true},
        // A truncation shows the size a moment before the times.
        CasTemps{"VideMemeAncien", Changee(365 * 24 * Heure, 0), false},
        CasTemps{"SecondesEntieresDansLeurGrain", SecondeEntiere(Marge + 1), false},
        CasTemps{"SecondesEntieresAuDelaDuGrain", SecondeEntiere(Marge + 3), true}),
    [](const testing::TestParamInfo<CasTemps>& cas) { return std::string(cas.param.nom); });

// This process's own observation, on the monotonic clock: a path of its own for each test, since
// the observations last for the process's life.
class Observation : public testing::Test {
protected:
    // A read of the whole file with that status and those bytes, `apres` after the first.
    bool Juger(const VersionFichier& version, std::uint64_t contenu,
               std::chrono::milliseconds apres) {
        std::chrono::steady_clock::time_point prochain;
        return ModuleRepos::Juger(fichier_, {version, contenu, {}}, Maintenant, debut_ + apres,
                                  prochain);
    }

    const fs::path fichier_ =
        fs::path("observation") / testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::chrono::steady_clock::time_point debut_ = std::chrono::steady_clock::now();
};

TEST_F(Observation, UnFichierRecentEstLuApresLeTempsDeRepos) {
    const VersionFichier recente = Changee(0.05);
    EXPECT_FALSE(Juger(recente, 7, 0ms));
    EXPECT_FALSE(Juger(recente, 7, TempsDeRepos - 1ms));
    EXPECT_TRUE(Juger(recente, 7, TempsDeRepos));
    EXPECT_TRUE(ModuleRepos::Connue(fichier_, recente));
    // Another version starts the count again, and so do other bytes under the same status.
    EXPECT_FALSE(Juger(Changee(0.01), 8, TempsDeRepos + 10ms));
    EXPECT_FALSE(Juger(Changee(0.01), 9, 2 * TempsDeRepos + 10ms));
    EXPECT_TRUE(Juger(Changee(0.01), 9, 3 * TempsDeRepos + 10ms));
}

// A long-running reader never trusts times over what it saw: a version that replaces one it read
// is observed, however old its times look (a clock far ahead of the file's).
TEST_F(Observation, LesTempsNeComptentQuAuPremierRegard) {
    const VersionFichier ancienne = Changee(Marge + Heure);
    EXPECT_TRUE(Juger(ancienne, 7, 0ms));
    VersionFichier remplacante = ancienne;
    remplacante.inode = 3;
    EXPECT_FALSE(Juger(remplacante, 8, 10ms));
    EXPECT_TRUE(Juger(remplacante, 8, 10ms + TempsDeRepos));
}

// A lookup of a settled version reads up to its word: its first bytes must be the version's.
TEST_F(Observation, UneLectureJusquAuMotSeCompareAuxPremiersOctets) {
    ModuleRepos::Hachage entier(true);
    const std::string octets(3 * ModuleRepos::JalonEmpreinte + 100, 'a');
    entier.Ajouter(octets);
    const VersionFichier version = Changee(Marge + Heure, octets.size());
    std::chrono::steady_clock::time_point prochain;
    ASSERT_TRUE(ModuleRepos::Juger(fichier_, {version, entier.Valeur(), entier.Jalons()},
                                   Maintenant, debut_, prochain));
    const auto debutDe = [&](std::string_view bytes) {
        ModuleRepos::Hachage hachage;
        // In pieces other than the reader's: the fingerprint does not depend on them.
        hachage.Ajouter(bytes.substr(0, 5));
        hachage.Ajouter(bytes.substr(5));
        return hachage.Valeur();
    };
    std::uint64_t contenu = 0;
    const std::size_t jalon = ModuleRepos::JalonEmpreinte;
    EXPECT_TRUE(
        ModuleRepos::Verifiee(fichier_, version, jalon, debutDe(octets.substr(0, jalon)), contenu));
    EXPECT_EQ(contenu, entier.Valeur());
    EXPECT_TRUE(ModuleRepos::Verifiee(fichier_, version, 2 * jalon,
                                      debutDe(octets.substr(0, 2 * jalon)), contenu));
    EXPECT_TRUE(ModuleRepos::Verifiee(fichier_, version, octets.size(), debutDe(octets), contenu));
    std::string autres = octets.substr(0, jalon);
    autres[10] = 'b';
    EXPECT_FALSE(ModuleRepos::Verifiee(fichier_, version, jalon, debutDe(autres), contenu));
    // No fingerprint is kept between two of them: that read cannot be told.
    EXPECT_FALSE(ModuleRepos::Verifiee(fichier_, version, jalon + 1,
                                       debutDe(octets.substr(0, jalon + 1)), contenu));
    VersionFichier autreVersion = version;
    autreVersion.changement += 1;
    EXPECT_FALSE(ModuleRepos::Connue(fichier_, autreVersion));
}

// A file of more steps than fingerprints are kept: they are kept at the coarser step its size
// gives, and a lookup is compared at that step only.
TEST_F(Observation, UnGrandFichierSeCompareAUnPasPlusLarge) {
    std::string octets(3 * ModuleRepos::MaxJalons * ModuleRepos::JalonEmpreinte + 100, '\0');
    for (std::size_t i = 0; i < octets.size(); ++i) {
        octets[i] = static_cast<char>('a' + i % 23);
    }
    ModuleRepos::Hachage entier(true);
    for (std::size_t i = 0; i < octets.size(); i += 1000) {
        entier.Ajouter(std::string_view(octets).substr(i, 1000));
    }
    const std::uint64_t pas = ModuleRepos::PasDesJalons(octets.size());
    ASSERT_EQ(pas, 4 * ModuleRepos::JalonEmpreinte);
    EXPECT_EQ(entier.Jalons().size(), octets.size() / pas);
    const VersionFichier version = Changee(Marge + Heure, octets.size());
    std::chrono::steady_clock::time_point prochain;
    ASSERT_TRUE(ModuleRepos::Juger(fichier_, {version, entier.Valeur(), entier.Jalons()},
                                   Maintenant, debut_, prochain));
    const auto debutDe = [&](std::size_t longueur) {
        ModuleRepos::Hachage hachage;
        hachage.Ajouter(std::string_view(octets).substr(0, longueur));
        return hachage.Valeur();
    };
    std::uint64_t contenu = 0;
    for (const std::size_t longueur : {pas, 7 * pas, octets.size() / pas * pas, octets.size()}) {
        EXPECT_TRUE(ModuleRepos::Verifiee(fichier_, version, longueur, debutDe(longueur), contenu))
            << longueur;
        EXPECT_EQ(contenu, entier.Valeur());
    }
    // The finer step is not kept in so large a file.
    EXPECT_FALSE(ModuleRepos::Verifiee(fichier_, version, ModuleRepos::JalonEmpreinte,
                                       debutDe(ModuleRepos::JalonEmpreinte), contenu));
}

TEST_F(Observation, UnFichierAbsentLEstApresLeTempsDeRepos) {
    const auto absente = [&](std::chrono::milliseconds apres) {
        return ModuleRepos::Absente(fichier_, debut_ + apres);
    };
    EXPECT_EQ(absente(0ms), debut_ + TempsDeRepos);
    EXPECT_EQ(absente(TempsDeRepos / 2), debut_ + TempsDeRepos);
    EXPECT_EQ(absente(TempsDeRepos), std::nullopt);
    // Missing again long after the last look: the file may have been there meanwhile.
    const auto plusTard = 3 * TempsDeRepos;
    EXPECT_EQ(absente(plusTard), debut_ + plusTard + TempsDeRepos);
}

// A save that takes the name away for a moment: a lookup in that moment waits for the new file.
struct CasNomParti {
    const char* nom;
    void (*enlever)(const fs::path& lexique);
    void (*remettre)(const fs::path& lexique);
};

class NomParti : public testing::TestWithParam<CasNomParti> {};

TEST_P(NomParti, LaLectureAttendLeNouveauFichier) {
    DossierTemporaire dossier;
    const fs::path lexique = dossier / "Vbnum.ini";
    EcrireOctets(lexique, "[Chiffres]\r\n7=sept\r\n");
    ASSERT_EQ(ModuleVbn::ChercherMot(u"Chiffres", u"7", lexique).valeur, u"sept");
    GetParam().enlever(lexique);
    std::thread enregistrement([&] {
        std::this_thread::sleep_for(TempsDeRepos / 4);
        GetParam().remettre(lexique);
    });
    const ModuleProfil::ResultatLecture lu = ModuleVbn::ChercherMot(u"Chiffres", u"7", lexique);
    enregistrement.join();
    EXPECT_EQ(lu.etat, EtatLecture::Trouvee);
    EXPECT_EQ(lu.valeur, u"SEPT");
}

INSTANTIATE_TEST_SUITE_P(
    Enregistrements, NomParti,
    testing::Values(
        CasNomParti{
            "RenommeEnCopieDeSecoursPuisEcrit",
            [](const fs::path& lexique) { fs::rename(lexique, lexique.string() + ".bak"); },
            [](const fs::path& lexique) { EcrireOctets(lexique, "[Chiffres]\r\n7=SEPT\r\n"); }},
        CasNomParti{
            "SupprimePuisRenomme",
            [](const fs::path& lexique) {
                EcrireOctets(lexique.string() + ".tmp", "[Chiffres]\r\n7=SEPT\r\n");
                fs::remove(lexique);
            },
            [](const fs::path& lexique) { fs::rename(lexique.string() + ".tmp", lexique); }}),
    [](const testing::TestParamInfo<CasNomParti>& cas) { return std::string(cas.param.nom); });

// A file really absent is still refused, once it has been missing for the settling time.
TEST(NomParti, UnFichierVraimentAbsentResteRefuse) {
    DossierTemporaire dossier;
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(ModuleVbn::ChercherMot(u"Chiffres", u"7", dossier / "absent.ini").etat,
              EtatLecture::Illisible);
    EXPECT_GE(std::chrono::steady_clock::now() - debut, TempsDeRepos);
}

// The check reads the file whole through one opening: a change under its first pass makes it
// start over on the version that follows, not give up.
TEST(LectureEntiere, UnFichierChangePendantSaLectureEstRelu) {
    DossierTemporaire dossier;
    const fs::path lexique = dossier / "Vbnum.ini";
    EcrireOctets(lexique, "[Chiffres]\r\n7=sept\r\n");
    ModuleProfil::LectureEntiere lecture(lexique);
    bool change = false;
    EXPECT_EQ(lecture.Parcourir([&](std::string_view) {
        if (!change) {
            change = true;
            EcrireOctets(lexique, "[Chiffres]\r\n7=SEPT\r\n");
        }
        return true;
    }),
              EtatLecture::Changeant);
    ASSERT_TRUE(lecture.EncoreUnEssai());
    std::string lu;
    EXPECT_EQ(lecture.Parcourir([&](std::string_view piece) {
        lu += piece;
        return true;
    }),
              EtatLecture::Trouvee);
    EXPECT_EQ(lu, "[Chiffres]\r\n7=SEPT\r\n");
    EXPECT_FALSE(lecture.EncoreUnEssai());
}

} // namespace
