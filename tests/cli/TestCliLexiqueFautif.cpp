// vbnum-cli beside a lexicon its user got wrong: each number gives its right words, or an empty
// line, the reason on standard error and exit status 1; never words with a piece missing.
#include "OutilsLexique.h"
#include "lexicon/ModuleProfil.h"

#include "OutilsProcessus.h"
#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;
namespace fs = std::filesystem;

// A copy of the command in a folder of its own, beside the lexicon it is given.
class CliACote {
public:
    CliACote() { fs::copy_file(VBNUM_CLI, Programme()); }
    fs::path Programme() const { return dossier_ / "vbnum-cli"; }
    fs::path Lexique() const { return dossier_ / "Vbnum.ini"; }
    const DossierTemporaire& Dossier() const { return dossier_; }

private:
    DossierTemporaire dossier_;
};

struct CasFaute {
    const char* faute;
    std::vector<std::string> nombres;
    std::string sortie;
    // What standard error says of each refused argument; LEXIQUE stands for the lexicon's path.
    std::vector<std::string> erreurs;
};

void PrintTo(const CasFaute& cas, std::ostream* flux) {
    *flux << cas.faute;
}

class VbnumCliLexiqueFautif : public testing::TestWithParam<CasFaute> {};

TEST_P(VbnumCliLexiqueFautif, DonneLesBonsMotsOuRefuse) {
    const CasFaute& cas = GetParam();
    CliACote cli;
    EcrireOctets(
        cli.Lexique(),
        OutilsTest::FauteConnue(cas.faute, OutilsTest::LireOctets(VBNUM_LEXIQUE_LIVRE)).octets);
    const OutilsTest::Resultat r = OutilsTest::Lancer(cli.Programme(), cas.nombres);
    EXPECT_EQ(r.sortie, cas.sortie);
    std::string erreurs;
    for (std::string ligne : cas.erreurs) {
        ligne.replace(ligne.find("LEXIQUE"), 7, cli.Lexique().string());
        erreurs += ligne + "\n";
    }
    EXPECT_EQ(r.erreurs, erreurs);
    EXPECT_EQ(r.code, 1);
}

const std::string SansSept =
    " : Le lexique « LEXIQUE » n'a pas de mot pour la clé 7 de la section [Chiffres].";

INSTANTIATE_TEST_SUITE_P(
    Faute, VbnumCliLexiqueFautif,
    testing::Values(
        CasFaute{"Cle7Supprimee",
                 {"7", "17", "700", "0,7", "21,5"},
                 "\n\n\n\nvingt-et une unités cinq dixièmes\n",
                 {"vbnum-cli : nombre 1" + SansSept, "vbnum-cli : nombre 2" + SansSept,
                  "vbnum-cli : nombre 3" + SansSept, "vbnum-cli : nombre 4" + SansSept}},
        CasFaute{"SectionMalNommee",
                 {"42", "0,5"},
                 "\n\n",
                 {"vbnum-cli : nombre 1 : Le lexique « LEXIQUE » n'a pas de mot pour la clé 40 "
                  "de la section [Chiffres].",
                  "vbnum-cli : nombre 2 : Le lexique « LEXIQUE » n'a pas de mot pour la clé 5 "
                  "de la section [Chiffres]."}},
        CasFaute{"Utf8SansMarque",
                 {"20", "72"},
                 "\nseptante-deux\n",
                 {"vbnum-cli : nombre 1 : Le mot de la clé 0 de la section [Chiffres] du "
                  "lexique « LEXIQUE » est « zÃ©ro » : le lexique semble enregistré en UTF-8 sans "
                  "marque, au lieu de Windows-1252."}},
        CasFaute{"ZeroSansAccent",
                 {"20", "21"},
                 "\nvingt-et un\n",
                 {"vbnum-cli : nombre 1 : Le mot de la clé 0 de la section [Chiffres] du "
                  "lexique « LEXIQUE » est « zero » et non exactement « zéro » : 20 s'écrirait "
                  "« vingt-zero »."}},
        CasFaute{"CommentaireEnLigne",
                 {"72", "62"},
                 "\nsoixante-deux\n",
                 {"vbnum-cli : nombre 1 : Le mot de la clé 70 de la section [Chiffres] du "
                  "lexique « LEXIQUE » est « septante ; usage belge » : il semble porter un "
                  "commentaire."}}),
    [](const testing::TestParamInfo<CasFaute>& cas) { return std::string(cas.param.faute); });

#ifndef _WIN32 // the rewriting loop is a POSIX shell
// Another process saves the lexicon in place over and over, as `cat autre.ini > Vbnum.ini` does,
// while the command converts lines of its standard input; each save leaves the file alone a
// little longer than it takes to settle. Every line is the whole words: the empty file between
// the truncation and the write is never read as a lexicon without words. Both files give the
// same words; the lines are many, so that the command meets several saves.
TEST(VbnumCliLexique, RecritEnPlacePendantLaLecture) {
    CliACote cli;
    const std::string livre = OutilsTest::LireOctets(VBNUM_LEXIQUE_LIVRE);
    EcrireOctets(cli.Dossier() / "a.ini", livre);
    // The same words with other line ends and without the comments.
    std::string autre;
    for (const char c : livre.substr(livre.find('['))) {
        if (c != '\r') {
            autre.push_back(c);
        }
    }
    EcrireOctets(cli.Dossier() / "b.ini", autre);
    EcrireOctets(cli.Lexique(), livre);

    constexpr int Lignes = 40'000;
    std::string entree;
    for (int i = 0; i < Lignes; ++i) {
        entree += "21,5\n";
    }
    OutilsTest::Resultat r;
    {
        const OutilsTest::ReecritureEnBoucle reecriture(
            cli.Lexique(), {cli.Dossier() / "a.ini", cli.Dossier() / "b.ini"},
            ModuleProfil::TempsDeRepos + std::chrono::milliseconds(100));
        r = OutilsTest::Lancer(cli.Programme(), {}, entree);
    }

    std::size_t autres = 0;
    std::string exemple;
    std::size_t debut = 0;
    for (int i = 0; i < Lignes; ++i) {
        const std::size_t fin = r.sortie.find('\n', debut);
        ASSERT_NE(fin, std::string::npos) << "ligne " << i + 1 << " manquante";
        const std::string ligne = r.sortie.substr(debut, fin - debut);
        debut = fin + 1;
        if (ligne != "vingt-et une unités cinq dixièmes") {
            ++autres;
            exemple = ligne;
        }
    }
    EXPECT_EQ(autres, 0u) << "par exemple « " << exemple << " »";
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.code, 0);
}
#endif

} // namespace
