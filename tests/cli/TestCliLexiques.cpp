// The lexicons shipped for each country, checked clean and used through --lexique, and
// --lexique itself: another lexicon than the one beside the program, read by the same rules.
#include "OutilsProcessus.h"
#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;
using OutilsTest::Lancer;
using OutilsTest::Resultat;

const std::filesystem::path Programme = VBNUM_CLI;
const std::filesystem::path Lexiques = VBNUM_LEXIQUES;

struct Pays {
    const char* fichier;
    // One line for each number, in that order, compared as a single string with the whole standard
    // output.
    const char* sortie; // for 71 80 91 200000000 1200000 21,5: what the authorities write
};

class LexiqueDuPays : public testing::TestWithParam<Pays> {};

TEST_P(LexiqueDuPays, SansProblemeEtSesMots) {
    const std::string lexique = (Lexiques / GetParam().fichier).string();
    // The lexicon is checked before it is used, so a fault in the file itself shows up apart from
    // a wrong conversion.
    const Resultat verification = Lancer(Programme, {"--verifier", lexique});
    EXPECT_EQ(verification.sortie, "Le lexique « " + lexique + " » ne présente aucun problème.\n");
    EXPECT_EQ(verification.code, 0);

    const Resultat r =
        Lancer(Programme, {"--lexique", lexique, "71", "80", "91", "200000000", "1200000", "21,5"});
    EXPECT_EQ(r.sortie, GetParam().sortie);
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.code, 0);
}

// Only the first three lines tell the countries apart: 71 and 91 set France against the other two,
// and 80 sets Switzerland against the other two. The last three lines are the same for all.
INSTANTIATE_TEST_SUITE_P(
    Livres, LexiqueDuPays,
    testing::Values(Pays{"France.ini", "soixante et onze\nquatre-vingts\nquatre-vingt-onze\n"
                                       "deux cents millions\nun million deux cent mille\n"
                                       "vingt et une unités et cinq dixièmes\n"},
                    Pays{"Belgique.ini", "septante et un\nquatre-vingts\nnonante et un\n"
                                         "deux cents millions\nun million deux cent mille\n"
                                         "vingt et une unités et cinq dixièmes\n"},
                    Pays{"Suisse.ini", "septante et un\nhuitante\nnonante et un\n"
                                       "deux cents millions\nun million deux cent mille\n"
                                       "vingt et une unités et cinq dixièmes\n"}),
    [](const testing::TestParamInfo<Pays>& pays) {
        // GoogleTest refuses a dot in a test name, so the extension is cut: "France.ini" gives
        // "France".
        const std::string nom = pays.param.fichier;
        return nom.substr(0, nom.find('.'));
    });

// Sums and ranks with each country's lexicon, from the arguments and from standard input:
// vingt et un euros, quatre-vingts euros et quatre-vingts centimes, deux millions de francs,
// premier, vingt et unième, deux centième, as the Académie française's dictionary writes them
// (at "vingt", "million", "premier", "unième", "centième") and as a cheque gives a sum.
struct FormesDuPays {
    const char* fichier;
    std::vector<std::string> montants;
    const char* sommes;
    const char* rangs; // also given on standard input
    const char* enRangs;
};

void PrintTo(const FormesDuPays& pays, std::ostream* flux) {
    *flux << pays.fichier;
}

class Formes : public testing::TestWithParam<FormesDuPays> {};

TEST_P(Formes, MontantEtRang) {
    const std::string lexique = (Lexiques / GetParam().fichier).string();
    std::vector<std::string> arguments{"--montant", "--lexique", lexique};
    arguments.insert(arguments.end(), GetParam().montants.begin(), GetParam().montants.end());
    const Resultat sommes = Lancer(Programme, arguments);
    EXPECT_EQ(sommes.sortie, GetParam().sommes);
    EXPECT_EQ(sommes.erreurs, "");
    EXPECT_EQ(sommes.code, 0);
    const Resultat rangs = Lancer(Programme, {"--lexique", lexique, "--rang"}, GetParam().rangs);
    EXPECT_EQ(rangs.sortie, GetParam().enRangs);
    EXPECT_EQ(rangs.erreurs, "");
    EXPECT_EQ(rangs.code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Livres, Formes,
    testing::Values(
        FormesDuPays{"France.ini",
                     {"21", "80.80", "2 000 000", "0,5"},
                     "vingt et un euros\nquatre-vingts euros et quatre-vingts centimes\n"
                     "deux millions d'euros\ncinquante centimes\n",
                     "1\n21\r\n200\n81",
                     "premier\nvingt et unième\ndeux centième\nquatre-vingt-unième\n"},
        FormesDuPays{"Belgique.ini",
                     {"71", "1,01"},
                     "septante et un euros\nun euro et un centime\n",
                     "71\n1000000\n",
                     "septante et unième\nmillionième\n"},
        FormesDuPays{"Suisse.ini",
                     {"80", "2000000", "0"},
                     "huitante francs\ndeux millions de francs\nzéro franc\n",
                     "80\n2000000\n",
                     "huitantième\ndeux millionième\n"}),
    [](const testing::TestParamInfo<FormesDuPays>& pays) {
        const std::string nom = pays.param.fichier;
        return nom.substr(0, nom.find('.'));
    });

// Sums as invoices type them, each with its country's lexicon, and numbers and ranks in the
// feminine: 1.234,50 and Switzerland's 1'234.50 are a thousand and more, 12.50 twelve and a half
// (choices, README); une, vingt et une, vingt et un mille, première [AF "un", "premier"] [BU].
TEST(VbnumCliFormes, FacturesEtFeminin) {
    const std::string france = (Lexiques / "France.ini").string();
    const Resultat sommes =
        Lancer(Programme, {"--montant", "--lexique", france, "1.234,50", "12.50 €", "1.000"});
    EXPECT_EQ(sommes.sortie, "mille deux cent trente-quatre euros et cinquante centimes\n"
                             "douze euros et cinquante centimes\n\n");
    EXPECT_EQ(sommes.erreurs,
              "vbnum-cli : nombre 3 : Le montant 1.000 est ambigu : son point peut séparer les "
              "milliers (1 000) ou marquer les décimales (1,000). Écrivez 1 000 ou 1000 pour le "
              "premier, 1,000 pour le second.\n");
    EXPECT_EQ(sommes.code, 1);
    const Resultat suisse = Lancer(
        Programme, {"--montant", "--lexique", (Lexiques / "Suisse.ini").string()}, "1'234.50\n");
    EXPECT_EQ(suisse.sortie, "mille deux cent trente-quatre francs et cinquante centimes\n");
    EXPECT_EQ(suisse.code, 0);
    const Resultat feminin =
        Lancer(Programme, {"--feminin", "--lexique", france, "1", "21", "21000", "1.5"});
    EXPECT_EQ(feminin.sortie, "une\nvingt et une\nvingt et un mille\nune unité et cinq dixièmes\n");
    EXPECT_EQ(feminin.code, 0);
    const Resultat rangs =
        Lancer(Programme, {"--rang", "--lexique", france, "--feminin", "1", "21"});
    EXPECT_EQ(rangs.sortie, "première\nvingt et unième\n");
    EXPECT_EQ(rangs.code, 0);
}

// A sum or a rank refused leaves its empty line and the reason, and the others are written;
// --montant and --rang together are a misuse.
TEST(VbnumCliFormes, RefusEtMauvaisEmploi) {
    const std::string lexique = (Lexiques / "France.ini").string();
    const Resultat rangs = Lancer(Programme, {"--rang", "--lexique", lexique, "0", "2", "2,5"});
    EXPECT_EQ(rangs.sortie, "\ndeuxième\n\n");
    EXPECT_EQ(rangs.erreurs,
              "vbnum-cli : nombre 1 : Un rang se compte à partir de 1 (premier) : 0 n'a pas de "
              "rang.\nvbnum-cli : nombre 3 : Un rang est un nombre entier, à partir de 1 : il "
              "s'écrit sans virgule ni décimales.\n");
    EXPECT_EQ(rangs.code, 1);
    const Resultat sommes = Lancer(Programme, {"--montant", "--lexique", lexique, "12,505", "12"});
    EXPECT_EQ(sommes.sortie, "\ndouze euros\n");
    EXPECT_EQ(sommes.erreurs,
              "vbnum-cli : nombre 1 : Un montant compte au plus deux décimales, celles de la "
              "sous-unité (les centimes) : sa troisième décimale est 5. Un montant n'est jamais "
              "arrondi ; écrivez-le au centime près.\n");
    EXPECT_EQ(sommes.code, 1);
    const Resultat lesDeux = Lancer(Programme, {"--montant", "--rang", "12"});
    EXPECT_EQ(lesDeux.sortie, "");
    EXPECT_EQ(lesDeux.erreurs, "vbnum-cli : --montant et --rang ne se donnent pas ensemble.\n"
                               "Essayez « vbnum-cli --help ».\n");
    EXPECT_EQ(lesDeux.code, 2);
    // Without either, a number as always.
    EXPECT_EQ(Lancer(Programme, {"--lexique", lexique, "12,5"}).sortie,
              "douze unités et cinq dixièmes\n");
}

// A relative name is found from the working directory; standard input reads with it too; and
// what the lexicon cannot give is refused as with the lexicon beside the program, naming the file.
TEST(VbnumCliLexique, UnAutreLexique) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "essai.ini", "[Grammaire]\r\nOrthographe=rectifi\xE9"
                                        "e\r\n[Chiffres]\r\n1=un\r\n2=deux\r\n20=vingt\r\n");
    const Resultat r =
        Lancer(Programme, {"--lexique", "essai.ini"}, "21\n22000\n3\n", dossier.Chemin());
    EXPECT_EQ(r.sortie, "vingt-et-un\nvingt-deux-mille\n\n");
    EXPECT_EQ(r.erreurs,
              "vbnum-cli : ligne 3 : Le lexique « essai.ini » n'a pas de mot pour la clé "
              "3 de la section [Chiffres].\n");
    EXPECT_EQ(r.code, 1);

    EcrireOctets(dossier / "essai.ini", "[Grammaire]\r\nOrthographe=belge\r\n");
    const Resultat refus = Lancer(Programme, {"--lexique", "essai.ini", "7"}, {}, dossier.Chemin());
    EXPECT_EQ(refus.sortie, "\n");
    EXPECT_EQ(refus.erreurs,
              "vbnum-cli : nombre 1 : La clé Orthographe de la section [Grammaire] du lexique "
              "« essai.ini » vaut « belge » : les valeurs permises sont « traditionnelle » et "
              "« rectifiée » (ou aucune valeur, pour l'écriture d'origine du programme).\n");
    EXPECT_EQ(refus.code, 1);

    const Resultat absent =
        Lancer(Programme, {"7", "--lexique", "absent.ini"}, {}, dossier.Chemin());
    EXPECT_EQ(absent.sortie, "\n");
    EXPECT_EQ(absent.erreurs,
              "vbnum-cli : nombre 1 : Le lexique « absent.ini » est introuvable ou illisible.\n");
    EXPECT_EQ(absent.code, 1);
}

TEST(VbnumCliLexique, MalEmployee) {
    for (const auto& arguments :
         {std::vector<std::string>{"7", "--lexique"},
          std::vector<std::string>{"--lexique", "", "7"},
          std::vector<std::string>{"--lexique", "a.ini", "--lexique", "b.ini", "7"}}) {
        const Resultat r = Lancer(Programme, arguments);
        // No number is converted, even though 7 stands on each command line: misuse gives status 2
        // and no output, where a refused number gives status 1 and an empty line.
        EXPECT_EQ(r.sortie, "");
        EXPECT_NE(r.erreurs.find("--lexique"), std::string::npos) << r.erreurs;
        EXPECT_EQ(r.code, 2);
    }
    // After "--", it is an input like any other.
    const Resultat r = Lancer(Programme, {"--", "--lexique"});
    // The text is taken as a number and refused, hence the empty line and status 1 rather than 2.
    EXPECT_EQ(r.sortie, "\n");
    EXPECT_EQ(r.code, 1);
    const Resultat aide = Lancer(Programme, {"--help"});
    EXPECT_NE(aide.sortie.find("  --lexique FICHIER\n"), std::string::npos) << aide.sortie;
}

} // namespace
