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
    const char* sortie; // for 71 80 91 200000000 1200000 21,5: what the authorities write
};

class LexiqueDuPays : public testing::TestWithParam<Pays> {};

TEST_P(LexiqueDuPays, SansProblemeEtSesMots) {
    const std::string lexique = (Lexiques / GetParam().fichier).string();
    const Resultat verification = Lancer(Programme, {"--verifier", lexique});
    EXPECT_EQ(verification.sortie, "Le lexique « " + lexique + " » ne présente aucun problème.\n");
    EXPECT_EQ(verification.code, 0);

    const Resultat r =
        Lancer(Programme, {"--lexique", lexique, "71", "80", "91", "200000000", "1200000", "21,5"});
    EXPECT_EQ(r.sortie, GetParam().sortie);
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.code, 0);
}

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
        const std::string nom = pays.param.fichier;
        return nom.substr(0, nom.find('.'));
    });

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
        EXPECT_EQ(r.sortie, "");
        EXPECT_NE(r.erreurs.find("--lexique"), std::string::npos) << r.erreurs;
        EXPECT_EQ(r.code, 2);
    }
    // After "--", it is an input like any other.
    const Resultat r = Lancer(Programme, {"--", "--lexique"});
    EXPECT_EQ(r.sortie, "\n");
    EXPECT_EQ(r.code, 1);
    const Resultat aide = Lancer(Programme, {"--help"});
    EXPECT_NE(aide.sortie.find("  --lexique FICHIER\n"), std::string::npos) << aide.sortie;
}

} // namespace
