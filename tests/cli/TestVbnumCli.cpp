// vbnum-cli run as a user runs it: a real process, its arguments or standard input, its two
// output streams and its exit status.
#include "OutilsProcessus.h"
#include "OutilsTest.h"
#include "lexicon/ModuleTexte.h"
#include "lexicon/ModuleVbn.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;

using OutilsTest::Lancer;
using OutilsTest::Processus;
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

// Standard input is bytes as they come, on Windows too: CRLF loses its CR and nothing else, and a
// Ctrl-Z is a character like any other, not the end of the input.
TEST(VbnumCli, UnCtrlZNeFinitPasLEntree) {
    const Resultat r = Lancer(Programme, {}, "7\r\n\x1A\r\n8\r\n");
    EXPECT_EQ(r.sortie, "sept\n\nhuit\n");
    EXPECT_EQ(r.erreurs,
              "vbnum-cli : ligne 2 : Caractère non autorisé : U+001A en position 1. Seuls "
              "les chiffres et une virgule sont acceptés.\n");
    EXPECT_EQ(r.code, 1);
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
    const auto programme = dossier / "outils" / Programme.filename();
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

// On Windows the names of the folder and of the lexicon in it go through no 8-bit code page.
TEST(VbnumCli, UneCopieDansUnDossierQueLaPageDeCodeNePeutPasNommer) {
    DossierTemporaire dossier;
    const auto outils = dossier.Chemin() / std::filesystem::path(u"数字 ∑");
    std::filesystem::create_directories(outils);
    const auto programme = outils / Programme.filename();
    std::filesystem::copy_file(Programme, programme);
    EcrireOctets(outils / "Vbnum.ini", "[Chiffres]\r\n7=sept\r\n");
    const Resultat lu = Lancer(programme, {"7"});
    EXPECT_EQ(lu.sortie, "sept\n");
    EXPECT_EQ(lu.erreurs, "");
    EXPECT_EQ(lu.code, 0);

    std::filesystem::remove(outils / "Vbnum.ini");
    const Resultat absent = Lancer(programme, {"7"});
    EXPECT_EQ(absent.erreurs,
              "vbnum-cli : argument 1 : Le lexique « " +
                  ModuleTexte::VersUtf8(ModuleVbn::TexteChemin(outils / "Vbnum.ini")) +
                  " » est introuvable ou illisible.\n");
    EXPECT_EQ(absent.code, 1);
}

// An argument the 8-bit code page cannot hold arrives whole, and is named whole when refused.
TEST(VbnumCli, UnArgumentArriveEntier) {
    const Resultat r = Lancer(Programme, {"7€", "数", "x y", ""});
    EXPECT_EQ(r.sortie, "\n\n\n\n");
    EXPECT_EQ(r.erreurs,
              "vbnum-cli : argument 1 : Caractère non autorisé : « € » en position 2. Seuls les "
              "chiffres et une virgule sont acceptés.\n"
              "vbnum-cli : argument 2 : Caractère non autorisé : « 数 » en position 1. Seuls les "
              "chiffres et une virgule sont acceptés.\n"
              "vbnum-cli : argument 3 : Caractère non autorisé : « x » en position 1. Seuls les "
              "chiffres et une virgule sont acceptés.\n");
    EXPECT_EQ(r.code, 1);
}

// A file gets the bytes a pipe gets: UTF-8, each line ended by a line feed alone.
TEST(VbnumCli, EcritDansUnFichierLesOctetsDUnTube) {
    DossierTemporaire dossier;
    const auto fichier = dossier / "sortie.txt";
    Processus cli(Programme, {"21,5", "100"}, {}, fichier);
    cli.FermerEntree();
    const Resultat r = cli.Terminer();
    EXPECT_EQ(r.code, 0);
    std::ifstream lu(fichier, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}),
              "vingt-et une unités cinq dixièmes\ncent \n");
}

// The lexicon as it ships, saved again by an editor that writes a byte-order mark: the same
// words come out.
struct Enregistrement {
    const char* nom;
    std::string marque;
    std::string (*encoder)(std::u16string_view);
};

std::string Utf16(std::u16string_view texte, bool grandBoutiste) {
    std::string octets;
    for (const char16_t c : texte) {
        const auto fort = static_cast<char>(c >> 8);
        const auto faible = static_cast<char>(c & 0xFF);
        octets += grandBoutiste ? fort : faible;
        octets += grandBoutiste ? faible : fort;
    }
    return octets;
}

void PrintTo(const Enregistrement& cas, std::ostream* sortie) {
    *sortie << cas.nom;
}

class LexiqueAvecMarque : public testing::TestWithParam<Enregistrement> {};

TEST_P(LexiqueAvecMarque, DonneLesMemesMots) {
    std::ifstream livre(Programme.parent_path() / "Vbnum.ini", std::ios::binary);
    const std::string octets{std::istreambuf_iterator<char>(livre), {}};
    ASSERT_FALSE(octets.empty());
    DossierTemporaire dossier;
    const auto programme = dossier.Chemin() / Programme.filename();
    std::filesystem::copy_file(Programme, programme);
    EcrireOctets(dossier / "Vbnum.ini",
                 GetParam().marque + GetParam().encoder(ModuleTexte::DepuisWindows1252(octets)));
    const std::vector<std::string> nombres{"21,5", "80", "0,000000000017", "1000000"};
    const Resultat r = Lancer(programme, nombres);
    EXPECT_EQ(r.sortie, Lancer(Programme, nombres).sortie);
    EXPECT_EQ(r.sortie.rfind("vingt-et une unités cinq dixièmes\n", 0), 0u) << r.sortie;
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Editeurs, LexiqueAvecMarque,
    testing::Values(Enregistrement{"Utf8", "\xEF\xBB\xBF",
                                   [](std::u16string_view mots) {
                                       return ModuleTexte::VersUtf8(mots);
                                   }},
                    Enregistrement{"Utf16Le", "\xFF\xFE",
                                   [](std::u16string_view mots) { return Utf16(mots, false); }},
                    Enregistrement{"Utf16Be", "\xFE\xFF",
                                   [](std::u16string_view mots) { return Utf16(mots, true); }}),
    [](const testing::TestParamInfo<Enregistrement>& cas) { return std::string(cas.param.nom); });

} // namespace
