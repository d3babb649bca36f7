// The lexicon check on the shipped lexicon with one fault each: it reports that fault, with its
// line, and nothing else.
#include "converter/ModuleVerification.h"

#include "OutilsEcrivains.h"
#include "OutilsLexique.h"
#include "OutilsTest.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#ifndef _WIN32
#include "OutilsProcessus.h"
#include <sys/stat.h>
#endif
#include <string>
#include <string_view>
#include <vector>

namespace {

using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;
using OutilsTest::RemplacerLigne;
using namespace std::string_view_literals;
namespace fs = std::filesystem;

const std::string Livre = OutilsTest::LireOctets(VBNUM_LEXIQUE_LIVRE);

// "ligne N : texte", or the text alone for the file as a whole, as vbnum-cli prints them.
std::vector<std::string> Constats(const std::filesystem::path& fichier) {
    std::vector<std::string> lignes;
    for (const ModuleVerification::Constat& constat :
         ModuleVerification::VerifierLexique(fichier)) {
        lignes.push_back((constat.ligne != 0 ? "ligne " + std::to_string(constat.ligne) + " : "
                                             : std::string()) +
                         ModuleTexte::VersUtf8(constat.texte));
    }
    return lignes;
}

TEST(VerifierLexique, LeLexiqueLivreNAucunProbleme) {
    EXPECT_EQ(Constats(VBNUM_LEXIQUE_LIVRE), std::vector<std::string>());
}

// A lexicon saved again and again, never the same for the settling time: the check says it has
// changed without cease only once it has waited that long for it, never after one read.
TEST(VerifierLexique, UnLexiqueQuiChangeSansCesseEstSignaleApresTroisSecondes) {
    DossierTemporaire dossier;
    const fs::path lexique = dossier / "Vbnum.ini";
    const OutilsTest::EcrivainEnBoucle enregistrements(
        lexique, {Livre, RemplacerLigne(Livre, "7=sept", "7=SEPT")}, OutilsTest::Ecrivain::EnPlace,
        std::chrono::milliseconds(0), std::chrono::milliseconds(10), std::chrono::milliseconds(5));
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(Constats(lexique),
              std::vector<std::string>{"Le lexique « " + lexique.string() +
                                       " » a changé sans cesse pendant 3 secondes : il est sans "
                                       "doute en train d'être enregistré. Vérifiez-le de nouveau "
                                       "dans un instant."});
    EXPECT_GE(std::chrono::steady_clock::now() - debut, ModuleProfil::AttenteMaximale);
}

TEST(VerifierLexique, UnFichierQuiNeSeLitPas) {
    DossierTemporaire dossier;
    for (const auto& fichier : {dossier / "absent.ini", dossier.Chemin()}) {
        EXPECT_EQ(Constats(fichier),
                  std::vector<std::string>{"Le lexique « " + fichier.string() +
                                           " » est introuvable ou illisible : ce n'est pas un "
                                           "fichier que l'on peut lire."});
    }
}

struct Cas {
    std::string nom;
    std::string octets;
    std::vector<std::string> constats;
};

void PrintTo(const Cas& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Faute : public testing::TestWithParam<Cas> {};

TEST_P(Faute, EstSignaleeAvecSaLigne) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "Vbnum.ini", GetParam().octets);
    EXPECT_EQ(Constats(dossier / "Vbnum.ini"), GetParam().constats);
}

Cas Connue(const char* nom, std::vector<std::string> constats) {
    return {nom, OutilsTest::FauteConnue(nom, Livre).octets, std::move(constats)};
}

Cas Ligne(const char* nom, std::string_view ligne, std::string_view par,
          std::vector<std::string> constats) {
    return {nom, RemplacerLigne(Livre, ligne, par), std::move(constats)};
}

// Windows-1252 bytes as an editor saves them in "Unicode", after the byte-order mark it writes.
std::string EnUtf16(std::string_view octets, bool petitBoutiste) {
    return (petitBoutiste ? "\xFF\xFE" : "\xFE\xFF") +
           OutilsTest::UnitesUtf16(ModuleTexte::DepuisWindows1252(octets), !petitBoutiste);
}

// The whole lexicon with each CRLF made a lone CR.
std::string FinsEnCr(std::string octets) {
    for (std::size_t i = 0; (i = octets.find("\r\n", i)) != std::string::npos;) {
        octets.erase(i + 1, 1);
    }
    return octets;
}

std::string Marque(const char* nom) {
    return std::string("Le lexique commence par la marque d'ordre des octets ") + nom +
           " : il est lu en " + nom +
           ", comme la marque l'indique, et ses mots se lisent correctement. Le format prévu "
           "reste le Windows-1252 sans marque, celui du lexique livré.";
}

const std::string CinqEnDouble = "ligne 11 : La clé 5 de la section [Chiffres] est déjà définie "
                                 "ligne 10 ; c'est la ligne 10 qui est lue (« cinq »).";

const std::string Cle8Manque = "ligne 4 : Il manque la clé 8 de la section [Chiffres] : les "
                               "nombres qui en ont besoin seront refusés.";

const std::string Commentaire = "Le mot de la clé 70 de la section [Chiffres] est « septante ; "
                                "usage belge » : il semble porter un commentaire. Le programme "
                                "lit la valeur entière et refusera ce mot : un commentaire se met "
                                "seul sur sa ligne, qui commence par « ; ».";

// The faults users met: each is found.
INSTANTIATE_TEST_SUITE_P(
    Connues, Faute,
    testing::Values(
        Connue("Cle7Supprimee", {"ligne 4 : Il manque la clé 7 de la section [Chiffres] : les "
                                 "nombres qui en ont besoin seront refusés."}),
        Connue("SectionMalNommee",
               {"Le lexique n'a pas de section [Chiffres] : les clés 0 à 16, 20, 30, … 90 "
                "manquent. La section [Chifres] de la ligne 4 porte-t-elle une faute de frappe ? "
                "Les nombres qui en ont besoin seront refusés."}),
        Connue("Utf8SansMarque",
               {"ligne 1 : Des octets forment de l'UTF-8 (22 lignes en tout) : le lexique semble "
                "enregistré en UTF-8 sans marque d'ordre des octets ; ses mots se liront comme "
                "« zÃ©ro », et le programme les refusera. Enregistrez-le en Windows-1252.",
                "ligne 5 : Le mot de la clé 0 de la section [Chiffres] est « zÃ©ro » et non "
                "exactement « zéro » : le programme ne le reconnaît qu'à ces lettres, et refusera "
                "d'écrire 20, 30, … 90 (sinon 20 s'écrirait « vingt-zÃ©ro »)."}),
        Connue("ZeroSansAccent",
               {"ligne 5 : Le mot de la clé 0 de la section [Chiffres] est « zero » et non "
                "exactement « zéro » : le programme ne le reconnaît qu'à ces lettres, et refusera "
                "d'écrire 20, 30, … 90 (sinon 20 s'écrirait « vingt-zero »)."}),
        Connue("CommentaireEnLigne", {"ligne 27 : " + Commentaire})),
    [](const testing::TestParamInfo<Cas>& cas) { return cas.param.nom; });

// Every other kind of finding, one fault at a time.
INSTANTIATE_TEST_SUITE_P(
    Autres, Faute,
    testing::Values(
        // A mark is followed: the words read right, and the lines are found where they are.
        Cas{"MarqueUtf8", "\xEF\xBB\xBF" + OutilsTest::EnUtf8(Livre), {Marque("UTF-8")}},
        Cas{"MarqueUtf16Le", EnUtf16(Livre, true), {Marque("UTF-16 LE")}},
        Cas{"MarqueUtf16BeEtCleEnDouble",
            EnUtf16(RemplacerLigne(Livre, "5=cinq", "5=cinq\r\n5=CINQ"), false),
            {Marque("UTF-16 BE"), CinqEnDouble}},
        // Half a character at the end of a UTF-16 file: dropped by the reader, and said.
        Cas{"Utf16OctetFinalSeul",
            EnUtf16(Livre, true) + "\n",
            {Marque("UTF-16 LE"),
             "Le lexique, en UTF-16, finit par un octet seul : chaque caractère y tient deux "
             "octets, et ce dernier, la moitié d'un caractère, est ignoré. Le fichier est sans "
             "doute coupé."}},
        Cas{"FinsDeLigneCr",
            FinsEnCr(RemplacerLigne(Livre, "5=cinq", "5=cinq\r\n5=CINQ")),
            {CinqEnDouble}},
        // Tab, vertical tab, form feed, Ctrl-Z and space are the blanks, around names and values.
        Cas{"BlancsDuFormat",
            RemplacerLigne(RemplacerLigne(Livre, "[Decimale]", "\v\f\x1A [Decimale]\t\x1A"),
                           "7=sept",
                           "\x1A"
                           "7\f=\vsept\t"),
            {}},
        // Lines that begin with ";" are keys no lookup asks for: comments, in effect.
        Ligne("LignesEnPointVirgule", "16=seize", "16=seize\r\n;17=dix-sept\r\n; sans egal", {}),
        Ligne("SansEnTete", "[Chiffres]", "",
              {"Le lexique n'a pas de section [Chiffres] : les clés 0 à 16, 20, 30, … 90 "
               "manquent. Les nombres qui en ont besoin seront refusés.",
               "ligne 4 : Les 25 entrées des lignes 4 à 28 précèdent tout en-tête de section : "
               "aucune n'est lue."}),
        Ligne("CleVide", "7=sept", "7=",
              {"ligne 12 : La valeur de la clé 7 de la section [Chiffres] est vide : les nombres "
               "qui en ont besoin seront refusés."}),
        // The reader ends a value at a NUL: the rest of the word is lost, and the check says so.
        Ligne("NulDansLaValeur", "7=sept", "7=se\0pt"sv,
              {"ligne 12 : La valeur de la clé 7 de la section [Chiffres] contient un caractère "
               "nul, où sa lecture s'arrête : elle se lit « se ». Retirez ce caractère."}),
        Ligne("NulEnTeteDeValeur", "7=sept", "7=\0sept"sv,
              {"ligne 12 : La valeur de la clé 7 de la section [Chiffres] contient un caractère "
               "nul, où sa lecture s'arrête : elle se lit vide. Retirez ce caractère.",
               "ligne 12 : La valeur de la clé 7 de la section [Chiffres] est vide : les nombres "
               "qui en ont besoin seront refusés."}),
        Ligne("UnMajuscule", "1=un", "1=Un",
              {"ligne 6 : Le mot de la clé 1 de la section [Chiffres] est « Un » et non "
               "exactement « un » : le programme ne le reconnaît qu'à ces lettres, et 21 s'écrira "
               "« vingt-Un » au lieu de « vingt-et un », 1000 « Un mille » au lieu de « mille », "
               "et 1,5 sans « une unité »."}),
        // The reader says which of the two is read.
        Ligne("CleEnDouble", "5=cinq", "5=cinq\r\n5=CINQ", {CinqEnDouble}),
        Ligne("SectionEnDouble", "12=billioni\xE8me", "12=billioni\xE8me\r\n[chiffres]\r\n7=SEPT",
              {"ligne 44 : La section [chiffres] est déjà ouverte ligne 4 ; seule la première est "
               "lue : les entrées de celle-ci sont ignorées.",
               "ligne 45 : La clé 7 de la section [chiffres] est déjà définie ligne 12 ; c'est la "
               "ligne 12 qui est lue (« sept »)."}),
        Ligne("SansEgal", "8=huit", "8 huit",
              {Cle8Manque, "ligne 13 : La ligne « 8 huit » n'a pas de « = » : elle se lit comme "
                           "une clé sans valeur, dont le programme ne lit aucun mot."}),
        // The reader stops at the first line of the key, even one without value.
        Ligne("SansEgalCacheLaSuite", "8=huit", "8\r\n8=huit\r\n8=HUIT",
              {Cle8Manque, "ligne 13 : La ligne « 8 » n'a pas de « = » : elle se lit comme une "
                           "clé sans valeur, dont le programme ne lit aucun mot. Elle cache les 2 "
                           "entrées de la même clé qui la suivent, dès la ligne 14 : aucune n'est "
                           "lue."}),
        Ligne("TexteApresLeCrochet", "[Decimale]", "[Decimale] ; les noms des places",
              {"ligne 31 : Le texte « ; les noms des places » après le « ] » de [Decimale] est "
               "ignoré."}),
        // The section is named up to the last "]".
        Ligne("EnTeteJusquAuDernierCrochet", "[Decimale]", "[Decimale]]",
              {"Le lexique n'a pas de section [Decimale] : les clés 1 à 12 manquent. La section "
               "[Decimale]] de la ligne 31 porte-t-elle une faute de frappe ? Les nombres qui en "
               "ont besoin seront refusés."}),
        // Its entries are read in [Chiffres], where keys 1 to 12 are already: one finding for all.
        Ligne("EnTeteSansCrochet", "[Decimale]", "[Decimale",
              {"Le lexique n'a pas de section [Decimale] : les clés 1 à 12 manquent. Les nombres "
               "qui en ont besoin seront refusés.",
               "ligne 31 : La ligne « [Decimale » n'a pas de « ] » : ce n'est pas un en-tête, et "
               "la section [Decimale] ne commence pas là. Elle se lit comme une entrée de la "
               "section [Chiffres], comme les lignes qui la suivent jusqu'au prochain en-tête. "
               "Terminez-la par « ] »."}),
        Ligne("ValeurTropLongue", "9=neuf", "9=neuf" + std::string(300, 'f'),
              {"ligne 14 : La valeur de la clé 9 de la section [Chiffres] compte 304 caractères : "
               "seuls les 254 premiers sont lus."}),
        Cas{"EntreeHorsSection",
            "7=sept\r\n" + Livre,
            {"ligne 1 : L'entrée « 7=sept » précède tout en-tête de section : elle n'est lue "
             "dans aucune section."}},
        // A control in a word is refused by the program, and never echoed raw.
        Ligne("ControleDansUnMot", "7=sept", "7=se\x1B[2Jpt",
              {"ligne 12 : Le mot de la clé 7 de la section [Chiffres] est « se‹U+001B›[2Jpt » : "
               "il contient le caractère de contrôle U+001B, qui ne s'écrit pas dans un mot. Le "
               "programme refusera ce mot."}),
        Ligne("NomAvecEchappement", "[Decimale]",
              "[Decimal\x1B"
              "e]",
              {"Le lexique n'a pas de section [Decimale] : les clés 1 à 12 manquent. La section "
               "[Decimal‹U+001B›e] de la ligne 31 porte-t-elle une faute de frappe ? Les nombres "
               "qui en ont besoin seront refusés."}),
        Ligne("NulApresUnEnTete", "[Decimale]", std::string("[Decimale] \0x", 13),
              {"ligne 31 : Le texte « ‹caractère nul›x » après le « ] » de [Decimale] est "
               "ignoré."}),
        // A file cut by a save under way ends inside a line; the shipped one ends with its CRLF.
        Cas{"DerniereLigneSansFin",
            Livre.substr(0, Livre.size() - 2),
            {"ligne 61 : La dernière ligne n'a pas de fin de ligne : le fichier semble coupé, "
             "peut-être au milieu d'un enregistrement. Vérifiez que rien n'y manque, puis "
             "enregistrez-le de nouveau."}}),
    [](const testing::TestParamInfo<Cas>& cas) { return cas.param.nom; });

// Windows-1252 behind a UTF-8 mark: the mark is followed, but the accented letters do not read;
// the check says so instead of "its words read correctly", and names each word refused.
TEST(VerifierLexique, UneMarqueQuiNeDitPasLeCodage) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "Vbnum.ini", "\xEF\xBB\xBF" + Livre);
    const std::vector<std::string> constats = Constats(dossier / "Vbnum.ini");
    ASSERT_GE(constats.size(), 2u);
    EXPECT_EQ(constats[0], "Le lexique commence par la marque d'ordre des octets UTF-8 : il est lu "
                           "en UTF-8, comme la marque l'indique, mais des octets ne s'y lisent "
                           "pas. Le fichier est sans doute écrit dans un autre codage que celui "
                           "de sa marque : enregistrez-le en Windows-1252, sans marque.");
    EXPECT_TRUE(constats[1].starts_with(
        "ligne 1 : Des octets ne se lisent pas dans le codage du lexique ("))
        << constats[1];
    // zéro and the twelve names of places, each with its è or é, and the currency's signs with
    // the euro's.
    EXPECT_EQ(std::count_if(constats.begin(), constats.end(),
                            [](const std::string& c) {
                                return c.find("contient le caractère de remplacement U+FFFD") !=
                                       std::string::npos;
                            }),
              14);
    EXPECT_NE(std::find(constats.begin(), constats.end(),
                        "ligne 32 : Le mot de la clé 1 de la section [Decimale] est "
                        "« dixi‹U+FFFD›me » : il contient le caractère de remplacement U+FFFD, "
                        "mis à la place d'octets que le codage du lexique ne permet pas de lire. "
                        "Le programme refusera ce mot."),
              constats.end());
}

#ifndef _WIN32
// The check opens the file once and reads what it opened: a link switched meanwhile between the
// lexicon, a named pipe and an endless device never makes it hang or read without end.
TEST(VerifierLexique, UnLienQuiChangeDeCibleNeLaBloquePas) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "livre.ini", Livre);
    ASSERT_EQ(mkfifo((dossier / "tube").c_str(), 0600), 0);
    const fs::path lien = dossier / "Vbnum.ini";
    fs::create_symlink(dossier / "livre.ini", lien);
    // The switching thread starts in the child, after the fork: a thread that held the allocator's
    // lock at the fork would leave the child stuck on it.
    const std::string vu = OutilsTest::SousGarde([&] {
        std::atomic<bool> arret{false};
        std::thread aiguillage([&] {
            const fs::path cibles[] = {dossier / "tube", "/dev/zero", dossier / "livre.ini"};
            for (std::size_t i = 0; !arret; ++i) {
                fs::create_symlink(cibles[i % 3], dossier / "nouveau");
                fs::rename(dossier / "nouveau", lien);
            }
        });
        std::string bilan;
        for (int i = 0; i < 300; ++i) {
            const std::vector<std::string> constats = Constats(lien);
            if (!constats.empty() &&
                constats[0].find("introuvable ou illisible") == std::string::npos) {
                bilan += constats[0] + "\n";
            }
        }
        arret = true;
        aiguillage.join();
        return bilan;
    });
    EXPECT_EQ(vu, "");
}
#endif

// The currency of sums and the ordinals no rule makes: the sections and keys a sum or a rank
// asks, judged as every word is; an empty joining word is a choice (no "et"), not a slip.
INSTANTIATE_TEST_SUITE_P(
    SommesEtRangs, Faute,
    testing::Values(
        Ligne("LiaisonVide", "Liaison=et", "Liaison=", {}),
        Ligne("UniteVide", "Unite=euro", "Unite=",
              {"ligne 50 : La valeur de la clé Unite de la section [Monnaie] est vide : les "
               "nombres qui en ont besoin seront refusés."}),
        // A NUL cuts the word: the platform reads « eu », and the program refuses it.
        Ligne("UnitesCoupees", "Unites=euros", std::string_view("Unites=eu\0ros", 13),
              {"ligne 51 : La valeur de la clé Unites de la section [Monnaie] contient un "
               "caractère nul, où sa lecture s'arrête : elle se lit « eu ». Retirez ce "
               "caractère."}),
        // The facts of the currency's grammar: a value not among theirs; a currency without a
        // subunit needs none of its names.
        Ligne("GenreMalEcrit", "Liaison=et", "Liaison=et\r\nGenre=feminin",
              {"ligne 56 : La clé Genre de la section [Monnaie] vaut « feminin » : les valeurs "
               "permises sont « masculin » et « féminin » (ou aucune valeur, pour « masculin ») ; "
               "le programme refusera chaque conversion qui la lit."}),
        Cas{"SansSousUnite",
            RemplacerLigne(RemplacerLigne(RemplacerLigne(Livre, "SousUnite=centime", ""),
                                          "SousUnites=centimes", ""),
                           "Liaison=et", "Subdivision=aucune"),
            {}},
        Ligne("ComplementSupprime", "Complement=d'euros", "",
              {"ligne 45 : Il manque la clé Complement de la section [Monnaie] : les nombres qui "
               "en ont besoin seront refusés."}),
        Ligne("MonnaieMalNommee", "[Monnaie]", "[Monaie]",
              {"Le lexique n'a pas de section [Monnaie] : les clés Unite, Unites, Complement, "
               "SousUnite, SousUnites et Liaison manquent. La section [Monaie] de la ligne 45 "
               "porte-t-elle une faute de frappe ? Les nombres qui en ont besoin seront "
               "refusés."}),
        Ligne("CommentaireApresLaMonnaie", "Unites=euros", "Unites=euros ; au pluriel",
              {"ligne 51 : Le mot de la clé Unites de la section [Monnaie] est « euros ; au "
               "pluriel » : il semble porter un commentaire. Le programme lit la valeur entière "
               "et refusera ce mot : un commentaire se met seul sur sa ligne, qui commence par "
               "« ; »."}),
        Ligne("PremierSupprime", "1=premier", "",
              {"ligne 58 : La section [Rang] n'a pas la clé 1. Les nombres qui en ont besoin "
               "seront refusés."})),
    [](const testing::TestParamInfo<Cas>& cas) { return cas.param.nom; });

// The shipped lexicon with a [Grammaire] section of these lines in front of [Chiffres] (line 4
// is its header), and one more line replaced.
std::string AvecGrammaire(std::string_view grammaire, std::string_view ligne = {},
                          std::string_view par = {}) {
    std::string octets = RemplacerLigne(Livre, "[Chiffres]",
                                        "[Grammaire]\r\n" + std::string(grammaire) + "[Chiffres]");
    return ligne.empty() ? octets : RemplacerLigne(octets, ligne, par);
}

// The choice of writing: its two keys and their values, and the words that cannot serve it.
INSTANTIATE_TEST_SUITE_P(
    Grammaire, Faute,
    testing::Values(
        Cas{"France",
            AvecGrammaire("Orthographe=traditionnelle\r\nSoixante-dix=oui\r\n", "70=septante", ""),
            {}},
        // France's writing asks neither 70 nor 90, and the orthographies read zéro as a word.
        Cas{"FranceSansSeptanteNiNonanteZeroQuelconque",
            RemplacerLigne(RemplacerLigne(AvecGrammaire("Orthographe=rectifi\xE9"
                                                        "e\r\nSoixante-dix=oui\r\n",
                                                        "70=septante", ""),
                                          "90=nonante", ""),
                           "0=z\xE9ro", "0=zero"),
            {}},
        Cas{"CleInconnue",
            AvecGrammaire("Orthographe=traditionnelle\r\nOrtografe=x\r\n"),
            {"ligne 6 : La clé « Ortografe » de la section [Grammaire] est inconnue : le "
             "programme n'y lit que Orthographe et Soixante-dix."}},
        Cas{"OrthographeInconnue",
            AvecGrammaire("Orthographe=moderne\r\n"),
            {"ligne 5 : La clé Orthographe de la section [Grammaire] vaut « moderne » : les "
             "valeurs "
             "permises sont « traditionnelle » et « rectifiée » (ou aucune valeur, pour l'écriture "
             "d'origine du programme) ; le programme refusera toute conversion qui lit des "
             "mots."}},
        Cas{"SoixanteDixInconnu",
            AvecGrammaire("Orthographe=traditionnelle\r\nSoixante-dix=si\r\n"),
            {"ligne 6 : La clé Soixante-dix de la section [Grammaire] vaut « si » : les valeurs "
             "permises sont « oui » et « non » ; le programme refusera toute conversion qui lit "
             "des mots."}},
        Cas{"SoixanteDixSansOrthographe",
            AvecGrammaire("Soixante-dix=oui\r\n"),
            {"ligne 5 : La clé Soixante-dix de la section [Grammaire] n'a d'effet qu'avec la clé "
             "Orthographe : sans elle, le programme garde son écriture d'origine et n'en tient "
             "pas compte."}},
        Cas{"SoixanteDixCompose",
            RemplacerLigne(Livre, "70=septante", "70=soixante-dix"),
            {"ligne 27 : Le mot de la clé 70 de la section [Chiffres], « soixante-dix », est "
             "composé : 72 s'écrira « soixante-dix-deux ». Pour écrire les nombres comme en "
             "France, mettez « Soixante-dix=oui » et une orthographe "
             "(« Orthographe=traditionnelle ») dans la section [Grammaire]."}},
        Cas{"QuatreVingtDixCompose",
            AvecGrammaire("Orthographe=traditionnelle\r\n", "90=nonante", "90=quatre-vingt-dix"),
            {"ligne 31 : Le mot de la clé 90 de la section [Chiffres], « quatre-vingt-dix », est "
             "composé : 92 s'écrira « quatre-vingt-dix-deux ». Pour écrire les nombres comme en "
             "France, mettez « Soixante-dix=oui » et une orthographe "
             "(« Orthographe=traditionnelle ») dans la section [Grammaire]."}},
        Cas{"SoixanteDixSurHuitante",
            AvecGrammaire("Orthographe=traditionnelle\r\nSoixante-dix=oui\r\n", "80=quatre-vingt",
                          "80=huitante"),
            {"ligne 31 : Avec Soixante-dix=oui, 90 à 99 se forment sur le mot de la clé 80 de la "
             "section [Chiffres], « huitante », qui ne finit pas par « vingt » : 91 s'écrira "
             "« huitante-onze »."}}),
    [](const testing::TestParamInfo<Cas>& cas) { return cas.param.nom; });

// A comment after the word of a key the grammar never asks for is harmless: not reported.
TEST(VerifierLexique, NeJugePasLesClesQueLaGrammaireNeDemandePas) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "Vbnum.ini",
                 RemplacerLigne(Livre, "16=seize", "16=seize\r\n17=dix-sept ; jamais lu"));
    EXPECT_EQ(Constats(dossier / "Vbnum.ini"), std::vector<std::string>());
}

// A file full of repeated names is detailed up to a point, so that the check stays quick; the
// rest is counted in one finding.
TEST(VerifierLexique, LesDoublonsAuDelaDeCentSontComptes) {
    DossierTemporaire dossier;
    std::string octets = Livre + "[Autre]\r\n";
    for (int i = 0; i < 130; ++i) {
        octets += "x" + std::to_string(i) + "=a\r\nx" + std::to_string(i) + "=b\r\n";
    }
    EcrireOctets(dossier / "Vbnum.ini", octets);
    const std::vector<std::string> constats = Constats(dossier / "Vbnum.ini");
    ASSERT_EQ(constats.size(), 101u);
    EXPECT_EQ(constats[99], "ligne 262 : La clé x99 de la section [Autre] est déjà définie ligne "
                            "261 ; c'est la ligne 261 qui est lue (« a »).");
    EXPECT_EQ(constats[100], "ligne 264 : Une section ou une clé déjà définie, et 29 autres plus "
                             "loin, ne sont pas détaillées : corrigez d'abord les précédentes.");
}

// A file too large for every name written twice to be looked for: those among its first headers
// and entries are still found, and the check says, at the line where it stops, that it looks no
// further; the findings of single lines are detailed up to a point, then counted.
TEST(VerifierLexique, UnFichierImmenseDitOuIlCesseDeChercherLesDoublons) {
    DossierTemporaire dossier;
    const std::size_t lignesLivre =
        static_cast<std::size_t>(std::count(Livre.begin(), Livre.end(), '\n'));
    std::string octets = Livre + "[Autre]\r\nk=a\r\nk=b\r\n";
    for (int i = 0; i < 60'000; ++i) {
        octets += "[S" + std::to_string(i) + "]\r\nk=v\r\n";
    }
    // Past the bound: a repeated section, and lines without "]".
    octets += "[Autre]\r\nk=c\r\n";
    for (int i = 0; i < 1'500; ++i) {
        octets += "[T" + std::to_string(i) + "\r\n";
    }
    EcrireOctets(dossier / "Vbnum.ini", octets);
    const std::vector<std::string> constats = Constats(dossier / "Vbnum.ini");
    const auto ligne = [&](std::size_t apresLivre) {
        return "ligne " + std::to_string(lignesLivre + apresLivre) + " : ";
    };
    EXPECT_NE(std::find(constats.begin(), constats.end(),
                        ligne(3) + "La clé k de la section [Autre] est déjà définie ligne " +
                            std::to_string(lignesLivre + 2) + " ; c'est la ligne " +
                            std::to_string(lignesLivre + 2) + " qui est lue (« a »)."),
              constats.end());
    const auto cesse = std::find_if(constats.begin(), constats.end(), [](const std::string& c) {
        return c.find("Le lexique compte plus de 100\u00A0000 en-têtes et entrées, trop pour y "
                      "chercher chaque nom écrit deux fois : les sections et les clés écrites "
                      "deux fois ne sont plus cherchées à partir d'ici.") != std::string::npos;
    });
    ASSERT_NE(cesse, constats.end());
    EXPECT_EQ(std::count_if(constats.begin(), constats.end(),
                            [](const std::string& c) {
                                return c.find("n'a pas de « ] »") != std::string::npos;
                            }),
              1'000);
    EXPECT_NE(std::find_if(constats.begin(), constats.end(),
                           [](const std::string& c) {
                               return c.find(" : 500 autres lignes, à partir de celle-ci, ont un "
                                             "problème qui n'est pas détaillé") !=
                                      std::string::npos;
                           }),
              constats.end());
}

// Bytes of any kind: findings, never a crash (the sanitizer build runs this too).
TEST(VerifierLexique, DesOctetsQuelconques) {
    DossierTemporaire dossier;
    std::minstd_rand hasard(3);
    for (const std::size_t taille : {1u, 7u, 300u, 65536u}) {
        std::string octets(taille, '\0');
        for (char& octet : octets) {
            // Mostly the characters that mean something to the reader.
            constexpr std::string_view Sens("[]=;\r\n \t\"'\xC3\xA9\0", 13);
            const auto tirage = hasard();
            octet = tirage % 2 == 0 ? Sens[tirage / 2 % Sens.size()] : static_cast<char>(tirage);
        }
        EcrireOctets(dossier / "Vbnum.ini", octets);
        EXPECT_FALSE(Constats(dossier / "Vbnum.ini").empty()) << taille;
    }
}

} // namespace
