// vbnum-cli run as a user runs it: a real process, its arguments or standard input, its two
// output streams and its exit status.
#include "OutilsProcessus.h"
#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;

using OutilsTest::Lancer;
using OutilsTest::Resultat;

const std::filesystem::path Programme = VBNUM_CLI;

TEST(VbnumCli, ConvertitSesArgumentsUnParLigne) {
    const Resultat r = Lancer(Programme, {"21,5", "1.5", "100", ""});
    EXPECT_EQ(r.sortie, "vingt-et une unités cinq dixièmes\nune unité cinq dixièmes\ncent \n\n");
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.code, 0);
}

TEST(VbnumCli, LitLEntreeStandardSansArguments) {
    const Resultat r = Lancer(Programme, {}, "21,5\r\n1,000000000001\n\n2.00\n7");
    EXPECT_EQ(r.sortie, "vingt-et une unités cinq dixièmes\nune unité un billionième\n\n"
                        "deux unités \nsept\n");
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.code, 0);
}

TEST(VbnumCli, UnRefusLaisseUneLigneVideEtLesAutresSontConverties) {
    const Resultat lignes = Lancer(Programme, {}, "1\n1x\n2\n");
    EXPECT_EQ(lignes.sortie, "un\n\ndeux\n");
    EXPECT_EQ(lignes.erreurs, "vbnum-cli : ligne 2 : Caractère non autorisé : « x » en position 2. "
                              "Seuls les chiffres et une virgule sont acceptés.\n");
    EXPECT_EQ(lignes.code, 1);

    const Resultat arguments = Lancer(Programme, {"1", "1,2,3", "2"});
    EXPECT_EQ(arguments.sortie, "un\n\ndeux\n");
    EXPECT_EQ(arguments.erreurs,
              "vbnum-cli : argument 2 : Le nombre contient 2 virgules ; une seule est permise.\n");
    EXPECT_EQ(arguments.code, 1);
}

TEST(VbnumCli, Options) {
    const Resultat version = Lancer(Programme, {"--version"});
    EXPECT_EQ(version.sortie, "1.00\n");
    EXPECT_EQ(version.code, 0);

    const Resultat aide = Lancer(Programme, {"--help"});
    EXPECT_EQ(aide.sortie.rfind("Usage : vbnum-cli", 0), 0u) << aide.sortie;
    EXPECT_EQ(aide.code, 0);

    const Resultat inconnue = Lancer(Programme, {"12", "--vite"});
    EXPECT_EQ(inconnue.sortie, "");
    EXPECT_NE(inconnue.erreurs.find("option inconnue : --vite"), std::string::npos);
    EXPECT_EQ(inconnue.code, 2);
}

// A copy of the command anywhere reads the lexicon beside itself, never the working directory's.
TEST(VbnumCli, LitLeLexiqueASesCotes) {
    DossierTemporaire dossier;
    const auto programme = dossier / "outils" / "vbnum-cli";
    std::filesystem::create_directories(programme.parent_path());
    std::filesystem::copy_file(Programme, programme);
    std::filesystem::create_directories(dossier / "ailleurs");
    EcrireOctets(dossier / "ailleurs" / "Vbnum.ini", "[Chiffres]\n7=leurre\n");

    EcrireOctets(dossier / "outils" / "Vbnum.ini", "[Chiffres]\n7=SEPT\n");
    const Resultat lu = Lancer(programme, {"7"}, {}, dossier / "ailleurs");
    EXPECT_EQ(lu.sortie, "SEPT\n");
    EXPECT_EQ(lu.code, 0);

    std::filesystem::remove(dossier / "outils" / "Vbnum.ini");
    const Resultat absent = Lancer(programme, {"7", ""}, {}, dossier / "ailleurs");
    EXPECT_EQ(absent.sortie, "\n\n");
    EXPECT_EQ(absent.erreurs, "vbnum-cli : argument 1 : Le lexique « " +
                                  (dossier / "outils" / "Vbnum.ini").string() +
                                  " » est introuvable ou illisible.\n");
    EXPECT_EQ(absent.code, 1);
}

} // namespace
