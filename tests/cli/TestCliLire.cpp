// vbnum-cli --lire: texts in words read back to their digits, one line each; a faulty text gets
// its digits and its remark, a refused one an empty line and its reason, and the status says so.
// The writings judged right or faulty are the Académie française's (Dictionnaire, 9e édition,
// "vingt", "cent", "centime", "unième", "un", "premier"); the shipped lexicon's own is its
// original writing. The faulty and refused texts of the converter's tables (lecture/, their
// authorities beside their rows) are each read here too, with the form asked.
#include "OutilsProcessus.h"
#include "OutilsTablesLecture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using OutilsTest::Lancer;
using OutilsTest::Resultat;

const std::filesystem::path Programme = VBNUM_CLI;
const std::string France = std::string(VBNUM_LEXIQUES) + "/France.ini";

struct CasLire {
    const char* nom;
    std::vector<std::string> arguments;
    std::string entree; // standard input, when no text is an argument
    std::string sortie;
    std::string erreurs;
    int code;
};

void PrintTo(const CasLire& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Lire : public testing::TestWithParam<CasLire> {};

TEST_P(Lire, ChiffresRemarquesEtRefus) {
    const CasLire& cas = GetParam();
    const Resultat r = Lancer(Programme, cas.arguments, cas.entree);
    EXPECT_EQ(r.sortie, cas.sortie);
    EXPECT_EQ(r.erreurs, cas.erreurs);
    EXPECT_EQ(r.code, cas.code);
}

INSTANTIATE_TEST_SUITE_P(
    LigneDeCommande, Lire,
    testing::Values(
        // The shipped lexicon's original writing, and the traditional one, both right.
        CasLire{"Livre",
                {"--lire", "vingt-et une unités cinq dixièmes", "vingt et un", "CENT."},
                "",
                "21,5\n21\n100\n",
                "",
                0},
        // Right, faulty (quatre-vingts ends the number), refused: each its line, in order.
        CasLire{"JusteFautifRefuse",
                {"--lire", "--lexique", France, "cinq centièmes", "quatre-vingt", "vingt vingt"},
                "",
                "0,05\n80\n\n",
                "vbnum-cli : nombre 2 : Faute au mot « vingt », en position 8 : on écrit "
                "« quatre-vingts ».\n"
                "vbnum-cli : nombre 3 : Le mot « vingt », en position 7, ne peut pas venir après "
                "« vingt » : le texte ne dit pas un seul nombre.\n",
                1},
        // Sums from standard input: two decimals with centimes, none without.
        CasLire{"Montants",
                {"--lexique", France, "--montant", "--lire"},
                "vingt et un euros et cinquante centimes\r\nvingt et un euros\ncinq centimes\n"
                "un million d\xE2\x80\x99"
                "euros",
                "21,50\n21\n0,05\n1000000\n",
                "",
                0},
        CasLire{
            "Rangs",
            {"--lire", "--rang", "--lexique", France, "vingt et unième", "premier", "vingt-unième"},
            "",
            "21\n1\n21\n",
            "vbnum-cli : nombre 3 : Faute au mot « unième », en position 7 : on écrit « vingt "
            "et unième ».\n",
            1},
        // A number and a rank in the feminine are right [AF "un", "premier"].
        CasLire{"AuFeminin",
                {"--lire", "--lexique", France, "vingt et une", "quatre-vingt-une"},
                "",
                "21\n81\n",
                "",
                0},
        CasLire{"RangAuFeminin",
                {"--lire", "--rang", "--lexique", France, "première", "vingt et unième"},
                "",
                "1\n21\n",
                "",
                0},
        // A text of another form is refused, saying which it is.
        CasLire{"AutreForme",
                {"--lire", "--montant", "--lexique", France, "vingt et un"},
                "",
                "\n",
                "vbnum-cli : nombre 1 : Ce texte est un nombre, non un montant.\n",
                1},
        CasLire{"LignesVides",
                {"--lire", "--lexique", France},
                "\nsept\n",
                "\n7\n",
                "vbnum-cli : ligne 1 : Le texte est vide : il ne dit aucun nombre.\n",
                1}),
    [](const testing::TestParamInfo<CasLire>& cas) { return std::string(cas.param.nom); });

// The form asked, as the options ask it.
std::vector<std::string> Arguments(const std::string& forme, const std::filesystem::path& lexique,
                                   const std::string& texte) {
    std::vector<std::string> arguments{"--lire", "--lexique", lexique.string()};
    if (forme != "nombre") {
        arguments.push_back("--" + forme);
    }
    arguments.push_back(texte);
    return arguments;
}

class LireFautif : public testing::TestWithParam<OutilsTest::LigneFaute> {
protected:
    OutilsTest::DossierTemporaire dossier_;
};

// Its digits on standard output, the remark on standard error, naming the word, its position
// and the right writing; the status says so.
TEST_P(LireFautif, ChiffresEtRemarque) {
    const OutilsTest::LigneFaute& cas = GetParam();
    const Resultat r = Lancer(
        Programme,
        Arguments(cas.forme, OutilsTest::CheminLexiqueLecture(cas.lexique, dossier_.Chemin()),
                  cas.texte));
    EXPECT_EQ(r.sortie, cas.chiffres + "\n");
    EXPECT_TRUE(r.erreurs.starts_with("vbnum-cli : nombre 1 : ")) << r.erreurs;
    EXPECT_NE(r.erreurs.find("« " + cas.mot + " », en position " + std::to_string(cas.position)),
              std::string::npos)
        << r.erreurs;
    EXPECT_NE(r.erreurs.find("« " + cas.juste + " »"), std::string::npos) << r.erreurs;
    EXPECT_EQ(r.code, 1);
}

INSTANTIATE_TEST_SUITE_P(SelonLesAutorites, LireFautif,
                         testing::ValuesIn(OutilsTest::LignesFautes()),
                         [](const testing::TestParamInfo<OutilsTest::LigneFaute>& cas) {
                             return cas.param.nom;
                         });

class LireRefuse : public testing::TestWithParam<OutilsTest::LigneRefus> {
protected:
    OutilsTest::DossierTemporaire dossier_;
};

// An empty line on standard output, the reason on standard error; the status says so.
TEST_P(LireRefuse, LigneVideEtRaison) {
    const OutilsTest::LigneRefus& cas = GetParam();
    const Resultat r = Lancer(
        Programme,
        Arguments(cas.forme, OutilsTest::CheminLexiqueLecture(cas.lexique, dossier_.Chemin()),
                  cas.texte));
    EXPECT_EQ(r.sortie, "\n");
    EXPECT_TRUE(r.erreurs.starts_with("vbnum-cli : nombre 1 : ")) << r.erreurs;
    EXPECT_NE(r.erreurs.find(cas.raison), std::string::npos) << r.erreurs;
    if (!cas.mot.empty()) {
        EXPECT_NE(r.erreurs.find("en position " + std::to_string(cas.position)), std::string::npos)
            << r.erreurs;
    }
    EXPECT_EQ(r.code, 1);
}

INSTANTIATE_TEST_SUITE_P(PasUnSeulNombre, LireRefuse, testing::ValuesIn(OutilsTest::LignesRefus()),
                         [](const testing::TestParamInfo<OutilsTest::LigneRefus>& cas) {
                             return cas.param.nom;
                         });

} // namespace
