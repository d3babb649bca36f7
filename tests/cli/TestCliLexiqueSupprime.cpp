// vbnum-cli keeps running while its lexicon disappears and comes back: each line is converted
// with the lexicon as it is at that moment, and a missing one is reported, not fatal.
#include "OutilsProcessus.h"
#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;
using OutilsTest::Processus;
namespace fs = std::filesystem;

TEST(VbnumCliLexique, UnLexiqueSupprimePuisRemisEnPlacePendantLaLecture) {
    DossierTemporaire dossier;
    const fs::path programme = dossier / "vbnum-cli";
    const fs::path lexique = dossier / "Vbnum.ini";
    fs::copy_file(VBNUM_CLI, programme);
    EcrireOctets(lexique, "[Chiffres]\r\n1=un\r\n5=cinq\r\n7=sept\r\n20=vingt\r\n");

    Processus cli(programme, {});
    cli.Ecrire("7\n");
    EXPECT_EQ(cli.LigneSortie(), "sept\n");

    fs::remove(lexique);
    cli.Ecrire("21\n");
    EXPECT_EQ(cli.LigneSortie(), "\n");
    EXPECT_EQ(cli.LigneErreurs(), "vbnum-cli : ligne 2 : Le lexique « " + lexique.string() +
                                      " » est introuvable ou illisible.\n");

    EcrireOctets(lexique, "[Chiffres]\r\n5=five\r\n");
    cli.Ecrire("5\n");
    EXPECT_EQ(cli.LigneSortie(), "five\n");

    // One line was refused, so the status says so; the program ended on its own.
    cli.FermerEntree();
    EXPECT_EQ(cli.Terminer().code, 1);
}

} // namespace
