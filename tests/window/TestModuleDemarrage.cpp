// The window program's run, on a toolkit that only records what it is asked: the same sequence
// starts the Qt and the Win32 window, and ends both the same way when the window cannot load.
#include "window/ModuleDemarrage.h"

#include "lexicon/ModuleVbn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

class BoiteNotee : public ModuleDemarrage::BoiteAOutils {
public:
    std::vector<std::string_view> restants;
    std::optional<std::string> echecOuverture;
    int statutBoucle = 0;
    std::vector<std::string> journal;

    std::vector<std::string_view> Demarrer() override {
        journal.emplace_back("demarrer");
        return restants;
    }
    void CreerFenetre() override { journal.emplace_back("creer"); }
    // The lexicon's place is fixed by then: a conversion may come with the first event.
    void ChargerFenetre() override {
        journal.push_back("charger " + ModuleVbn::CheminIni.filename().string());
        if (echecOuverture) {
            throw ModuleDemarrage::ErreurChargement(*echecOuverture);
        }
    }
    void MontrerFenetre() override { journal.emplace_back("montrer"); }
    void Signaler(const std::string& message) override { journal.push_back("signaler " + message); }
    int Boucle() override {
        journal.emplace_back("boucle");
        return statutBoucle;
    }
};

using Journal = std::vector<std::string>;

TEST(Demarrage, LaFenetreSOuvrePuisSesEvenements) {
    BoiteNotee boite;
    boite.restants = {"21,5"};
    boite.statutBoucle = 4;
    const std::string_view arguments[] = {"21,5"};
    EXPECT_EQ(ModuleDemarrage::Executer(arguments, false, boite), 4);
    EXPECT_EQ(boite.journal,
              (Journal{"demarrer", "creer", "charger Vbnum.ini", "montrer", "boucle"}));
    ModuleVbn::CheminIni.clear();
}

// --version needs no display: no toolkit starts.
TEST(Demarrage, VersionSansBoiteAOutils) {
    BoiteNotee boite;
    const std::string_view arguments[] = {"--version"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(ModuleDemarrage::Executer(arguments, false, boite), EXIT_SUCCESS);
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
    EXPECT_TRUE(boite.journal.empty());
}

// What the toolkit left of the arguments is judged once it started: an option there opens no
// window.
TEST(Demarrage, OptionInconnueSansFenetre) {
    BoiteNotee boite;
    boite.restants = {"--bidule"};
    const std::string_view arguments[] = {"--bidule"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(ModuleDemarrage::Executer(arguments, false, boite), 2);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(boite.journal, (Journal{"demarrer"}));
}

// A window that cannot load says why on standard error and in a message box, in that order,
// never shows, runs no events, and ends as a failure.
TEST(Demarrage, EchecDuChargementDitEtEchoue) {
    BoiteNotee boite;
    boite.echecOuverture = "L'image de fond « /x/confetti.jpg » est introuvable.";
    testing::internal::CaptureStderr();
    EXPECT_EQ(ModuleDemarrage::Executer({}, false, boite), EXIT_FAILURE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vbnum : L'image de fond « /x/confetti.jpg » est introuvable.\n");
    EXPECT_EQ(boite.journal,
              (Journal{"demarrer", "creer", "charger Vbnum.ini",
                       "signaler L'image de fond « /x/confetti.jpg » est introuvable."}));
    ModuleVbn::CheminIni.clear();
}

} // namespace
