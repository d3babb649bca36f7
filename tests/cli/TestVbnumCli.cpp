// vbnum-cli run as a user runs it: a real process, its arguments or standard input, its two
// output streams and its exit status.
#include "OutilsLexique.h"
#include "OutilsProcessus.h"
#include "OutilsTest.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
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

// Digits grouped by three, as a French text or a spreadsheet writes them, from the arguments
// and from standard input alike.
TEST(VbnumCli, LitLesGroupesDeChiffres) {
    const Resultat r = Lancer(Programme, {"1 000", "1\u00A0000.5"}, "");
    EXPECT_EQ(r.sortie, "mille \nmille  unités cinq dixièmes\n");
    EXPECT_EQ(r.code, 0);
    const Resultat lignes = Lancer(Programme, {}, "1\u202F000\n12 34\n");
    EXPECT_EQ(lignes.sortie, "mille \n\n");
    EXPECT_NE(lignes.erreurs.find("ligne 2 : Les chiffres sont mal groupés"), std::string::npos)
        << lignes.erreurs;
    EXPECT_EQ(lignes.code, 1);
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
              "vbnum-cli : nombre 2 : Le nombre contient 2 virgules ; une seule est permise.\n");
    EXPECT_EQ(arguments.code, 1);
}

TEST(VbnumCli, Options) {
    const Resultat version = Lancer(Programme, {"--version"});
    EXPECT_EQ(version.sortie, "1.00\n");
    EXPECT_EQ(version.code, 0);

    const Resultat aide = Lancer(Programme, {"--help"});
    EXPECT_EQ(aide.sortie.rfind("Usage : vbnum-cli", 0), 0u) << aide.sortie;
    EXPECT_EQ(aide.code, 0);
    // Every option the command takes, and the table of its exit statuses.
    for (const char* texte : {"\n  -h, --help ", "\n      --version ", "\n  -- ", "\n  0  ",
                              "\n  1  ", "\n  2  ", "\n  3  ", "\n  4  "}) {
        EXPECT_NE(aide.sortie.find(texte), std::string::npos) << texte;
    }
    EXPECT_EQ(Lancer(Programme, {"-h"}).sortie, aide.sortie);
}

// What is an option and what is an input: a dash and a letter, or two dashes and a name, is an
// option; "--" ends them; anything else is an input, converted or refused on its own.
struct CasArguments {
    std::vector<std::string> arguments;
    std::string sortie;
    std::string erreurs;
    int code;
};

void PrintTo(const CasArguments& cas, std::ostream* flux) {
    for (const std::string& argument : cas.arguments) {
        *flux << "[" << argument << "]";
    }
}

class Arguments : public testing::TestWithParam<CasArguments> {};

TEST_P(Arguments, OptionsEtNombres) {
    const CasArguments& cas = GetParam();
    const Resultat r = Lancer(Programme, cas.arguments);
    EXPECT_EQ(r.sortie, cas.sortie);
    EXPECT_EQ(r.erreurs, cas.erreurs);
    EXPECT_EQ(r.code, cas.code);
}

constexpr std::string_view Negatif =
    " : Le nombre est négatif : les nombres négatifs ne sont pas lus.\n";
constexpr std::string_view Tiret = " : Caractère non autorisé : « - » en position 1. Seuls les "
                                   "chiffres et une virgule sont acceptés.\n";

std::string Message(std::string_view numero, std::string_view raison) {
    return "vbnum-cli : nombre " + std::string(numero) + std::string(raison);
}

INSTANTIATE_TEST_SUITE_P(
    LigneDeCommande, Arguments,
    testing::Values(
        CasArguments{{"5", "-5", "7"}, "cinq\n\nsept\n", Message("2", Negatif), 1},
        CasArguments{{"-1,5", "-1.5"}, "\n\n", Message("1", Negatif) + Message("2", Negatif), 1},
        // After "--" nothing is an option; messages count the numbers, not the options before them.
        CasArguments{{"--", "-5", "--help", "7"},
                     "\n\nsept\n",
                     Message("1", Negatif) + Message("2", Tiret),
                     1},
        CasArguments{{"-", "--5"}, "\n\n", Message("1", Tiret) + Message("2", Tiret), 1},
        // A misused command converts nothing, wherever the mistake stands.
        CasArguments{{"12", "--vite"},
                     "",
                     "vbnum-cli : option inconnue : --vite\nEssayez « vbnum-cli --help ».\n",
                     2},
        CasArguments{{"-x", "--", "5"},
                     "",
                     "vbnum-cli : option inconnue : -x\nEssayez « vbnum-cli --help ».\n",
                     2},
        CasArguments{{"7", "--version"}, "1.00\n", "", 0}));

// "--" alone leaves no number among the arguments: standard input is read.
TEST(VbnumCli, DeuxTiretsSeulsLisentLEntree) {
    const Resultat r = Lancer(Programme, {"--"}, "7\n");
    EXPECT_EQ(r.sortie, "sept\n");
    EXPECT_EQ(r.code, 0);
}

// CR, LF and CRLF each end one line, as in the lexicon.
struct CasLignes {
    std::string entree;
    std::string sortie;
};

// Line ends show as CR and LF, so that each case has a name of its own.
void PrintTo(const CasLignes& cas, std::ostream* flux) {
    *flux << "«";
    for (const char c : cas.entree) {
        *flux << (c == '\r' ? "CR" : c == '\n' ? "LF" : std::string(1, c));
    }
    *flux << "»";
}

class FinsDeLigne : public testing::TestWithParam<CasLignes> {};

TEST_P(FinsDeLigne, CoupentLEntree) {
    const Resultat r = Lancer(Programme, {}, GetParam().entree);
    EXPECT_EQ(r.sortie, GetParam().sortie);
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.code, 0);
}

INSTANTIATE_TEST_SUITE_P(EntreeStandard, FinsDeLigne,
                         testing::Values(CasLignes{"1\r\n2\r\n", "un\ndeux\n"},
                                         CasLignes{"1\r2\r3\r", "un\ndeux\ntrois\n"},
                                         CasLignes{"1\n2\n3", "un\ndeux\ntrois\n"},
                                         // CR then CRLF: two line ends; LF then CR: two as well.
                                         CasLignes{"1\r\r\n2", "un\n\ndeux\n"},
                                         CasLignes{"1\n\r2\n", "un\n\ndeux\n"},
                                         CasLignes{"\r\n", "\n"}, CasLignes{"", ""}));

// Each answer goes out as soon as its line is complete, while the next line is still coming;
// a CRLF split between two writes is still one line end.
TEST(VbnumCli, ReponseDesQueLaLigneEstComplete) {
    OutilsTest::Processus cli(Programme, {});
    cli.Ecrire("1\n2\n3");
    EXPECT_EQ(cli.LigneSortie(), "un\n");
    EXPECT_EQ(cli.LigneSortie(), "deux\n");
    cli.Ecrire("\r");
    EXPECT_EQ(cli.LigneSortie(), "trois\n");
    cli.Ecrire("\n4\n");
    EXPECT_EQ(cli.LigneSortie(), "quatre\n");
    cli.FermerEntree();
    const Resultat fin = cli.Terminer();
    EXPECT_EQ(fin.sortie, "");
    EXPECT_EQ(fin.code, 0);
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
    EXPECT_EQ(absent.erreurs, "vbnum-cli : nombre 1 : Le lexique « " +
                                  (dossier / "outils" / "Vbnum.ini").string() +
                                  " » est introuvable ou illisible.\n");
    EXPECT_EQ(absent.code, 1);
}

#ifndef _WIN32
// Laid out as the package lays it: the program folder's lexicon is a link to the one in etc/.
// Every message names the file in etc/, the one to edit, even once it is gone.
TEST(VbnumCli, NommeLeLexiqueOuMeneLeLien) {
    DossierTemporaire dossier;
    const auto racine = std::filesystem::canonical(dossier.Chemin());
    const auto programme = racine / "lib" / "vbnum" / Programme.filename();
    std::filesystem::create_directories(programme.parent_path());
    std::filesystem::create_directories(racine / "etc");
    std::filesystem::copy_file(Programme, programme);
    std::filesystem::create_symlink("../../etc/Vbnum.ini", racine / "lib" / "vbnum" / "Vbnum.ini");
    const std::string lexique = (racine / "etc" / "Vbnum.ini").string();

    EcrireOctets(lexique, "[Chiffres]\n7=sept\n");
    const Resultat manque = Lancer(programme, {"8"});
    EXPECT_EQ(manque.erreurs, "vbnum-cli : nombre 1 : Le lexique « " + lexique +
                                  " » n'a pas de mot pour la clé 8 de la section [Chiffres].\n");
    EcrireOctets(lexique, OutilsTest::LireOctets(VBNUM_LEXIQUE_LIVRE));
    EXPECT_EQ(Lancer(programme, {"--verifier"}).sortie,
              "Le lexique « " + lexique + " » ne présente aucun problème.\n");
    // The help names the file to edit, not the link beside the program.
    EXPECT_NE(Lancer(programme, {"--help"}).sortie.find("\n  " + lexique + "\n"),
              std::string::npos);

    std::filesystem::remove(lexique);
    const Resultat absent = Lancer(programme, {"7"});
    EXPECT_EQ(absent.erreurs, "vbnum-cli : nombre 1 : Le lexique « " + lexique +
                                  " » est introuvable ou illisible.\n");
    EXPECT_EQ(
        Lancer(programme, {"--verifier"}).sortie,
        lexique + ": Le lexique « " + lexique +
            " » est introuvable ou illisible : ce n'est pas un fichier que l'on peut lire.\n");
}
#endif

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
              "vbnum-cli : nombre 1 : Le lexique « " +
                  ModuleTexte::VersUtf8(ModuleVbn::TexteChemin(outils / "Vbnum.ini")) +
                  " » est introuvable ou illisible.\n");
    EXPECT_EQ(absent.code, 1);
}

// An argument the 8-bit code page cannot hold arrives whole, and is named whole when refused.
TEST(VbnumCli, UnArgumentArriveEntier) {
    const Resultat r = Lancer(Programme, {"7€", "数", "x y", ""});
    EXPECT_EQ(r.sortie, "\n\n\n\n");
    EXPECT_EQ(r.erreurs,
              "vbnum-cli : nombre 1 : Caractère non autorisé : « € » en position 2. Seuls les "
              "chiffres et une virgule sont acceptés.\n"
              "vbnum-cli : nombre 2 : Caractère non autorisé : « 数 » en position 1. Seuls les "
              "chiffres et une virgule sont acceptés.\n"
              "vbnum-cli : nombre 3 : Caractère non autorisé : « x » en position 1. Seuls les "
              "chiffres et une virgule sont acceptés.\n");
    EXPECT_EQ(r.code, 1);
}

// A file gets the bytes a pipe gets: UTF-8, each line ended by a line feed alone.
TEST(VbnumCli, EcritDansUnFichierLesOctetsDUnTube) {
    DossierTemporaire dossier;
    const auto fichier = dossier / "sortie.txt";
    Processus cli(Programme, {"21,5", "100"},
                  OutilsTest::Demarrage{.sortie = OutilsTest::Flux::Fichier(fichier)});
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

using OutilsTest::UnitesUtf16;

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
    testing::Values(
        Enregistrement{"Utf8", "\xEF\xBB\xBF",
                       [](std::u16string_view mots) { return ModuleTexte::VersUtf8(mots); }},
        Enregistrement{"Utf16Le", "\xFF\xFE",
                       [](std::u16string_view mots) { return UnitesUtf16(mots, false); }},
        Enregistrement{"Utf16Be", "\xFE\xFF",
                       [](std::u16string_view mots) { return UnitesUtf16(mots, true); }}),
    [](const testing::TestParamInfo<Enregistrement>& cas) { return std::string(cas.param.nom); });

} // namespace
