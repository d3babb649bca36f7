// vbnum-cli --verifier: the check's findings, one a line, and a status that says whether there
// were any. The findings themselves are the check's own tests' (tests/lexicon).
#include "OutilsLexique.h"
#include "OutilsProcessus.h"
#include "OutilsTest.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;
using OutilsTest::Lancer;
using OutilsTest::RemplacerLigne;
using OutilsTest::Resultat;

// Each test starts this program as a separate process through Lancer, so what is checked is its
// exit status and its two output streams, not a return value.
const std::filesystem::path Programme = VBNUM_CLI;

TEST(VbnumCliVerifier, LeLexiqueACoteDuProgrammeSansProbleme) {
    // With no file named, the check takes the Vbnum.ini in the program's own folder.
    const Resultat r = Lancer(Programme, {"--verifier"});
    // The path as the system writes it: on Windows, with its own separators.
    const std::filesystem::path lexique =
        (std::filesystem::path(VBNUM_CLI).parent_path() / "Vbnum.ini").make_preferred();
    EXPECT_EQ(r.sortie, "Le lexique « " + lexique.string() + " » ne présente aucun problème.\n");
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.code, 0);
}

// The run the README shows: each finding as FICHIER:LIGNE: message, which editors follow.
TEST(VbnumCliVerifier, UnFichierFautifDonneUneLigneParProbleme) {
    DossierTemporaire dossier;
    std::string octets = OutilsTest::LireOctets(VBNUM_LEXIQUE_LIVRE);
    octets = RemplacerLigne(octets, "0=z\xE9ro", "0=zero");
    octets = RemplacerLigne(octets, "7=sept", "");
    octets = RemplacerLigne(octets, "70=septante", "70=septante ; usage belge");
    octets = RemplacerLigne(octets, "[Decimale]", "[Decimale] noms des places");
    octets = RemplacerLigne(octets, "12=billioni\xE8me", "12=billioni\xE8me\r\n1=dixieme");
    EcrireOctets(dossier / "faux.ini", octets);

    const Resultat r = Lancer(Programme, {"--verifier", "faux.ini"}, {}, dossier.Chemin());
    EXPECT_EQ(r.sortie,
              "faux.ini:4: Il manque la clé 7 de la section [Chiffres] : les nombres qui en ont "
              "besoin seront refusés.\n"
              "faux.ini:5: Le mot de la clé 0 de la section [Chiffres] est « zero » et non "
              "exactement « zéro » : le programme ne le reconnaît qu'à ces lettres, et refusera "
              "d'écrire 20, 30, … 90 (sinon 20 s'écrirait « vingt-zero »).\n"
              "faux.ini:26: Le mot de la clé 70 de la section [Chiffres] est « septante ; usage "
              "belge » : il semble porter un commentaire. Le programme lit la valeur entière et "
              "refusera ce mot : un commentaire se met seul sur sa ligne, qui commence par « ; ».\n"
              "faux.ini:30: Le texte « noms des places » après le « ] » de [Decimale] est ignoré.\n"
              "faux.ini:43: La clé 1 de la section [Decimale] est déjà définie ligne 31 ; c'est la "
              "ligne 31 qui est lue (« dixième »).\n");
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.code, 1);
}

// On Windows the file named on the command line goes through no 8-bit code page: a folder whose
// name it cannot hold still holds the lexicon, given whole or from the folder above.
TEST(VbnumCliVerifier, UnFichierDansUnDossierQueLaPageDeCodeNePeutPasNommer) {
    DossierTemporaire dossier;
    // The UTF-16 literal gives the path its characters directly. On Windows a narrow literal would
    // be read through the code page.
    const auto sousDossier = dossier.Chemin() / std::filesystem::path(u"数字 ∑");
    std::filesystem::create_directories(sousDossier);
    const auto lexique = sousDossier / "Vbnum.ini";
    EcrireOctets(lexique, OutilsTest::LireOctets(VBNUM_LEXIQUE_LIVRE));
    // The path goes through UTF-16 to UTF-8 because string() would use the code page on Windows.
    const std::string absolu = ModuleTexte::VersUtf8(ModuleVbn::TexteChemin(lexique));
    // The relative form is found only because the process starts in the temporary folder. The
    // message repeats the argument as typed, not the path it resolves to.
    for (const std::string& argument : {absolu, std::string("数字 ∑/Vbnum.ini")}) {
        const Resultat r = Lancer(Programme, {"--verifier", argument}, {}, dossier.Chemin());
        EXPECT_EQ(r.sortie, "Le lexique « " + argument + " » ne présente aucun problème.\n");
        EXPECT_EQ(r.erreurs, "");
        EXPECT_EQ(r.code, 0);
    }
}

TEST(VbnumCliVerifier, UnFichierAbsentEstUnProbleme) {
    DossierTemporaire dossier;
    const Resultat r = Lancer(Programme, {"--verifier", (dossier / "absent.ini").string()});
    EXPECT_EQ(r.sortie, (dossier / "absent.ini").string() + ": Le lexique « " +
                            (dossier / "absent.ini").string() +
                            " » est introuvable ou illisible : ce n'est pas un fichier que l'on "
                            "peut lire.\n");
    EXPECT_EQ(r.code, 1);
}

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
// The check's memory stays flat whatever the file holds: a line of 128 MiB is checked within a
// 64 MiB address space.
TEST(VbnumCliVerifier, UneLigneImmenseSeVerifieSansMemoire) {
    DossierTemporaire dossier;
    std::string octets = RemplacerLigne(OutilsTest::LireOctets(VBNUM_LEXIQUE_LIVRE), "7=sept",
                                        "7=sept\r\nx=" + std::string(std::size_t{128} << 20, 'x'));
    EcrireOctets(dossier / "long.ini", octets);
    const Resultat r = Lancer(
        Programme, {"--verifier", "long.ini"}, {},
        OutilsTest::Demarrage{.courant = dossier.Chemin(), .limiteMemoire = std::size_t{64} << 20});
    EXPECT_EQ(r.sortie, "Le lexique « long.ini » ne présente aucun problème.\n");
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.code, 0);
}
#endif

TEST(VbnumCliVerifier, MalEmployee) {
    for (const auto& arguments : {std::vector<std::string>{"--verifier", "a.ini", "b.ini"},
                                  std::vector<std::string>{"7", "--verifier"}}) {
        const Resultat r = Lancer(Programme, arguments);
        // The 7 that comes before --verifier is not converted either: a misused command writes
        // nothing to standard output.
        EXPECT_EQ(r.sortie, "");
        EXPECT_NE(r.erreurs.find("--verifier"), std::string::npos) << r.erreurs;
        EXPECT_EQ(r.code, 2);
    }
    const Resultat aide = Lancer(Programme, {"--help"});
    // The leading spaces and the line end make this match the option's own entry in the help, not
    // a mention in a sentence.
    EXPECT_NE(aide.sortie.find("  --verifier [FICHIER]\n"), std::string::npos) << aide.sortie;
}

} // namespace
