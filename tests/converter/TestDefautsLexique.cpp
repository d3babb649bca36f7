// The lexicon as it may be found in the field: gone, replaced, empty, huge, binary, or something
// that is not a file at all. Every case must end with words or a refusal, never a crash or a
// hang, and nothing read earlier may linger.
#include "converter/ClsVerbanum.h"
#include "lexicon/ModuleVbn.h"

#include "OutilsProcessus.h"
#include "OutilsTest.h"
#include "platform/ModuleTexte.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;
namespace fs = std::filesystem;

constexpr std::string_view Lexique = "[Chiffres]\r\n0=z\xE9ro\r\n1=un\r\n2=deux\r\n5=cinq\r\n"
                                     "7=sept\r\n20=vingt\r\n[Decimale]\r\n1=dixi\xE8me\r\n";

// The words, or "refus : " and the message.
std::string Convertir(std::u16string_view nb) {
    try {
        return ModuleTexte::VersUtf8(ClsVerbanum().Conversion(std::u16string(nb)));
    } catch (const ErreurConversion& erreur) {
        return "refus : " + ModuleTexte::VersUtf8(erreur.Message());
    }
}

// Each row of a table names its case.
template <class Cas> std::string NomDuCas(const testing::TestParamInfo<Cas>& cas) {
    return cas.param.nom;
}

class DefautsLexique : public testing::Test {
protected:
    void SetUp() override { ModuleVbn::CheminIni = Chemin(); }
    void TearDown() override { ModuleVbn::CheminIni.clear(); }

    fs::path Chemin() const { return dossier_ / "Vbnum.ini"; }
    std::string MessageLexique() const {
        return "refus : Le lexique « " + Chemin().string() + " » est introuvable ou illisible.";
    }

    DossierTemporaire dossier_;
};

// ---------------------------------------------------------------------------------------------
// Something stands where the lexicon should be, but no word can be read from it.

struct Illisible {
    const char* nom;
    // Puts the thing in place; returns why the case cannot be made here, or nothing.
    std::function<std::string(const fs::path&)> preparer;
};

// The lookup and a conversion run in a child process, so that a reader that blocks for ever is
// reported as a failure instead of stalling the whole run.
using OutilsTest::SousGarde;

void PrintTo(const Illisible& cas, std::ostream* sortie) {
    *sortie << cas.nom;
}

class LexiqueIllisible : public DefautsLexique, public testing::WithParamInterface<Illisible> {};

TEST_P(LexiqueIllisible, DonneLeDefautEtLaConversionLeDit) {
    const std::string raison = GetParam().preparer(Chemin());
    if (!raison.empty()) {
        GTEST_SKIP() << raison;
    }
    const std::string vu = SousGarde([] {
        const bool lisible = ModuleVbn::ChercherMot(u"Chiffres", u"7", ModuleVbn::CheminIni).etat !=
                             ModuleProfil::EtatLecture::Illisible;
        std::string texte = ModuleTexte::VersUtf8(ModuleVbn::LireIni(
                                u"Chiffres", u"7", ModuleVbn::CheminIni, u"défaut")) +
                            (lisible ? " | lisible | " : " | illisible | ") + Convertir(u"21,5");
        // A link is named where it leads, as this process sees it (/proc/self is its own).
        std::error_code erreur;
        const fs::path mene = fs::canonical(ModuleVbn::CheminIni, erreur);
        const std::string lexique = (erreur ? ModuleVbn::CheminIni : mene).string();
        if (const auto i = texte.find("« " + lexique + " »"); i != std::string::npos) {
            texte.replace(i + 3, lexique.size(), "LEXIQUE");
        }
        return texte;
    });
    EXPECT_EQ(vu, "défaut | illisible | refus : Le lexique « LEXIQUE » est introuvable ou "
                  "illisible.");
}

INSTANTIATE_TEST_SUITE_P(
    Defauts, LexiqueIllisible,
    testing::Values(
        Illisible{"Absent", [](const fs::path&) { return std::string(); }},
        Illisible{"Dossier",
                  [](const fs::path& p) {
                      fs::create_directory(p);
                      fs::create_directory(p / "[Chiffres]");
                      return std::string();
                  }},
        // Opening a pipe for reading waits for a writer, which never comes.
        Illisible{"Tube",
                  [](const fs::path& p) {
                      return mkfifo(p.c_str(), 0600) == 0 ? std::string() : "mkfifo impossible";
                  }},
        // A device that never ends would be read for ever.
        Illisible{"PeripheriqueSansFin",
                  [](const fs::path& p) {
                      fs::create_symlink("/dev/zero", p);
                      return std::string();
                  }},
        // Root reads past any permission, but not the unmapped first page of a process's memory:
        // opening works, the first read fails. Checked here rather than assumed.
        Illisible{"LectureQuiEchoue",
                  [](const fs::path& p) {
                      const int fd = open("/proc/self/mem", O_RDONLY);
                      char octet;
                      const bool echoue = fd >= 0 && read(fd, &octet, 1) < 0;
                      if (fd >= 0) {
                          close(fd);
                      }
                      if (!echoue) {
                          return std::string("/proc/self/mem se lit ici : pas de fichier "
                                             "qui s'ouvre mais ne se lit pas");
                      }
                      fs::create_symlink("/proc/self/mem", p);
                      return std::string();
                  }},
        Illisible{"SansDroitDeLecture",
                  [](const fs::path& p) {
                      EcrireOctets(p, Lexique);
                      fs::permissions(p, fs::perms::none);
                      if (access(p.c_str(), R_OK) == 0) {
                          return std::string("ce compte lit sans tenir compte des droits "
                                             "(root) : le cas LectureQuiEchoue le remplace");
                      }
                      return std::string();
                  }}),
    NomDuCas<Illisible>);

// ---------------------------------------------------------------------------------------------
// A readable file that holds no words: the lookup gives its default, and a conversion that needs
// a word is refused, naming the first word it lacks.

std::string Brouillage(std::size_t taille, unsigned graine) {
    std::minstd_rand hasard(graine);
    std::string octets(taille, '\0');
    for (char& octet : octets) {
        octet = static_cast<char>(hasard() & 0xFF);
    }
    return octets;
}

struct SansMots {
    const char* nom;
    std::string octets;
};

void PrintTo(const SansMots& cas, std::ostream* sortie) {
    *sortie << cas.nom;
}

class LexiqueSansMots : public DefautsLexique, public testing::WithParamInterface<SansMots> {};

TEST_P(LexiqueSansMots, DonneLeDefautEtLaConversionEstRefusee) {
    EcrireOctets(Chemin(), GetParam().octets);
    EXPECT_EQ(ModuleVbn::ChercherMot(u"Chiffres", u"7", Chemin()).etat,
              ModuleProfil::EtatLecture::Absente);
    EXPECT_EQ(ModuleVbn::LireIni(u"Chiffres", u"7", Chemin(), u"défaut"), u"défaut");
    const std::string lexique = "refus : Le lexique « " + Chemin().string() + " »";
    EXPECT_EQ(Convertir(u"7"), lexique + " n'a pas de mot pour la clé 7 de la section [Chiffres].");
    // No word is left out of the grammar's own joins: the first one missing stops it.
    EXPECT_EQ(Convertir(u"27"),
              lexique + " n'a pas de mot pour la clé 20 de la section [Chiffres].");
}

INSTANTIATE_TEST_SUITE_P(Defauts, LexiqueSansMots,
                         testing::Values(SansMots{"Vide", ""},
                                         SansMots{"Binaire", Brouillage(1 << 16, 7)},
                                         SansMots{"NulsSeulement", std::string(4096, '\0')}),
                         NomDuCas<SansMots>);

TEST_F(DefautsLexique, DesOctetsQuelconquesAvantLesSectionsNeLesCachentPas) {
    // A line end first, so that the garbage's last line is not the header's line.
    EcrireOctets(Chemin(), Brouillage(1 << 16, 11) + "\n" + std::string(Lexique));
    EXPECT_EQ(Convertir(u"21,5"), "vingt-et une unités cinq dixièmes");
}

// ---------------------------------------------------------------------------------------------
// Long lines and long values: read through, cut where the rules say.

struct LigneLongue {
    const char* nom;
    std::string octets;
    std::u16string attendu; // the word under key 7 of "Chiffres"
};

void PrintTo(const LigneLongue& cas, std::ostream* sortie) {
    *sortie << cas.nom;
}

const std::string UnMega(1 << 20, 'x');

class LexiqueLignesLongues : public DefautsLexique,
                             public testing::WithParamInterface<LigneLongue> {};

TEST_P(LexiqueLignesLongues, TrouveLeMotEtLeCoupeA254) {
    EcrireOctets(Chemin(), GetParam().octets);
    EXPECT_EQ(ModuleVbn::LireIni(u"Chiffres", u"7", Chemin(), u"défaut"), GetParam().attendu);
    EXPECT_EQ(ModuleTexte::DepuisUtf8(Convertir(u"7")), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Defauts, LexiqueLignesLongues,
    testing::Values(
        LigneLongue{"CommentaireDUnMega", ";" + UnMega + "\n[Chiffres]\n7=sept\n", u"sept"},
        LigneLongue{"EnTeteDUnMegaSansCrochet", "[" + UnMega + "\n[Chiffres]\n7=sept\n", u"sept"},
        LigneLongue{"AutreSectionDUnMega", "[" + UnMega + "]\n7=faux\n[Chiffres]\n7=sept\n",
                    u"sept"},
        LigneLongue{"EntreeDUnMegaAvantLaCle", "[Chiffres]\n" + UnMega + "=faux\n7=sept\n",
                    u"sept"},
        LigneLongue{"ValeurDUnMega", "[Chiffres]\n7=" + UnMega + "\n", std::u16string(254, u'x')},
        LigneLongue{"ValeurDUnMegaSansFinDeLigne", "[Chiffres]\r7=" + UnMega,
                    std::u16string(254, u'x')},
        // Each byte is one character, é included: the cut counts characters.
        LigneLongue{"ValeurDeDixMilleCaracteres",
                    "[Chiffres]\r\n7=" + std::string(10'000, '\xE9') + "\r\n8=huit\r\n",
                    std::u16string(254, u'é')}),
    NomDuCas<LigneLongue>);

// Fifty megabytes of other sections, look-alike names included, before the real ones: the words
// are still the right ones, and nothing else is taken for them. (That the cost stays linear is for
// the benchmarks to show.)
TEST_F(DefautsLexique, LesSectionsAuBoutDeCinquanteMegaOctets) {
    std::string octets;
    octets.reserve(51 << 20);
    const std::string bloc = "[Chiffre]\r\n7=faux\r\n[ChiffresX]\r\n7=faux\r\n; [Chiffres]\r\n"
                             "7=faux\r\n" +
                             std::string(1000, 'a') + "=b\r\n";
    while (octets.size() < (50u << 20)) {
        octets += bloc;
    }
    // A later section of the same name is not searched.
    octets += Lexique;
    octets += "[Chiffres]\r\n7=faux\r\n9=faux\r\n";
    EcrireOctets(Chemin(), octets);

    EXPECT_EQ(Convertir(u"21,5"), "vingt-et une unités cinq dixièmes");
    EXPECT_EQ(ModuleVbn::LireIni(u"Chiffres", u"7", Chemin(), u""), u"sept");
    EXPECT_EQ(ModuleVbn::LireIni(u"Chiffres", u"9", Chemin(), u"défaut"), u"défaut");
}

// ---------------------------------------------------------------------------------------------
// Words that cannot be right, whatever the file's encoding: refused with their key named, and
// shown in the message without a raw control.

struct MotFaux {
    const char* nom;
    std::string octets;
    std::u16string nombre;
    std::string raison; // the end of the message, after the word
};

void PrintTo(const MotFaux& cas, std::ostream* sortie) {
    *sortie << cas.nom;
}

class LexiqueMotFaux : public DefautsLexique, public testing::WithParamInterface<MotFaux> {};

TEST_P(LexiqueMotFaux, EstRefuseEnNommantSaCle) {
    EcrireOctets(Chemin(), GetParam().octets);
    EXPECT_EQ(Convertir(GetParam().nombre),
              "refus : Le mot de la clé " +
                  GetParam().raison.substr(0, GetParam().raison.find('|')) + " du lexique « " +
                  Chemin().string() + " » est " +
                  GetParam().raison.substr(GetParam().raison.find('|') + 1));
}

const std::string Marque8 = "\xEF\xBB\xBF";
// 253 letters, then a character beyond U+FFFF: the cut at 254 falls inside its pair.
const std::string PaireCoupee = "[Chiffres]\r\n7=" + std::string(253, 'a') + "\xF0\x9F\x98\x80\r\n";

INSTANTIATE_TEST_SUITE_P(
    Defauts, LexiqueMotFaux,
    testing::Values(
        // Saved as Windows-1252 behind a UTF-8 mark: è is no UTF-8.
        MotFaux{"Windows1252DerriereUneMarqueUtf8",
                Marque8 + "[Chiffres]\r\n5=cinq\r\n[Decimale]\r\n1=dixi\xE8me\r\n", u"0,5",
                "1 de la section [Decimale]|« dixi‹U+FFFD›me » : il contient le caractère de "
                "remplacement U+FFFD, mis à la place d'octets que le codage du lexique ne permet "
                "pas de lire."},
        MotFaux{"PaireCoupeeA254", Marque8 + PaireCoupee, u"7",
                "7 de la section [Chiffres]|« " + std::string(253, 'a') +
                    "‹U+D83D› » : il est coupé au milieu d'un caractère, à la limite de 254 "
                    "caractères d'un mot."},
        // An escape sequence would act on the terminal that shows the words.
        MotFaux{"Echappement", "[Chiffres]\r\n7=se\x1B[31mpt\r\n", u"7",
                "7 de la section [Chiffres]|« se‹U+001B›[31mpt » : il contient le caractère de "
                "contrôle U+001B, qui ne s'écrit pas dans un mot."},
        MotFaux{"Sonnerie", "[Chiffres]\r\n7=sept\a\r\n", u"7",
                "7 de la section [Chiffres]|« sept‹U+0007› » : il contient le caractère de "
                "contrôle U+0007, qui ne s'écrit pas dans un mot."},
        // An unassigned byte of Windows-1252 reads as a C1 control.
        MotFaux{"OctetSansCaractere", "[Chiffres]\r\n7=se\x81pt\r\n", u"7",
                "7 de la section [Chiffres]|« se‹U+0081›pt » : il contient le caractère de "
                "contrôle U+0081, qui ne s'écrit pas dans un mot."}),
    [](const testing::TestParamInfo<MotFaux>& cas) { return std::string(cas.param.nom); });

TEST_F(DefautsLexique, UneTabulationDansUnMotResteUnMot) {
    EcrireOctets(Chemin(), "[Chiffres]\r\n7=se\tpt\r\n");
    EXPECT_EQ(Convertir(u"7"), "se\tpt");
}

// A line of any length costs the reader a bounded buffer: a conversion of a lexicon with a line of
// 128 MiB runs within a 64 MiB address space. The limit is set in a child copy of the test.
TEST_F(DefautsLexique, UneLigneImmenseNePrendPasDeMemoire) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sous les sanitizers, l'espace d'adressage ne peut pas être limité";
#else
    std::string octets = "[Chiffres]\r\n7=sept\r\nx=";
    octets.append(std::size_t{128} << 20, 'x');
    octets += "\r\n8=huit\r\n";
    EcrireOctets(Chemin(), octets);
    const std::string vu = SousGarde([] {
        rlimit limite{std::size_t{64} << 20, std::size_t{64} << 20};
        setrlimit(RLIMIT_AS, &limite);
        try {
            return Convertir(u"8");
        } catch (const std::bad_alloc&) {
            return std::string("mémoire épuisée");
        }
    });
    EXPECT_EQ(vu, "huit");
#endif
}

// ---------------------------------------------------------------------------------------------
// The lexicon changes while the program runs: the next word is read from what is there now.

TEST_F(DefautsLexique, UnLexiqueRemplaceSertDesLaConversionSuivante) {
    EcrireOctets(Chemin(), Lexique);
    ASSERT_EQ(Convertir(u"7"), "sept");

    // Rewritten in place.
    EcrireOctets(Chemin(), "[Chiffres]\n7=seven\n");
    EXPECT_EQ(Convertir(u"7"), "seven");

    // Replaced by another file moved over it, as editors save.
    EcrireOctets(dossier_ / "nouveau.ini", "[Chiffres]\n7=sieben\n");
    fs::rename(dossier_ / "nouveau.ini", Chemin());
    EXPECT_EQ(Convertir(u"7"), "sieben");

    // Deleted: the conversion says so; put back: words again.
    fs::remove(Chemin());
    EXPECT_EQ(Convertir(u"7"), MessageLexique());
    EcrireOctets(Chemin(), Lexique);
    EXPECT_EQ(Convertir(u"7"), "sept");
}

// Another process saves the lexicon in place over and over, as `cat autre.ini > Vbnum.ini` does,
// while conversions run: between the truncation and the write the file is empty for a moment,
// and most of the time it has just changed. Each conversion gives its whole words, or is refused
// for the word it found missing or for a lexicon that kept changing; never words with a piece
// missing. Both files give the same words, so whole words are one text. (The writers of every
// kind, at every size, are tried in TestLexiqueChangeant.)
TEST_F(DefautsLexique, RecritEnPlacePendantLesConversions) {
    EcrireOctets(dossier_ / "a.ini", Lexique);
    EcrireOctets(dossier_ / "b.ini", "; les m\xEAmes mots, autrement \xE9"
                                     "crits\n[Decimale]\n1=dixi\xE8me\n"
                                     "[Chiffres]\n20=\"vingt\"\n7 = sept\n5=cinq\n2=deux\n1=un\n");
    const OutilsTest::ReecritureEnBoucle reecriture(Chemin(),
                                                    {dossier_ / "a.ini", dossier_ / "b.ini"});

    const std::string lexique = "refus : Le lexique « " + Chemin().string() + " » ";
    std::size_t entiers = 0;
    std::size_t refus = 0;
    std::vector<std::string> autres;
    // A conversion refused for a changing lexicon has tried a few times: some milliseconds.
    for (int i = 0; i < 300; ++i) {
        const bool decimal = i % 2 == 0;
        const std::string vu = Convertir(decimal ? u"21,5" : u"27");
        if (vu == (decimal ? "vingt-et une unités cinq dixièmes" : "vingt-sept")) {
            ++entiers;
        } else if (vu.starts_with(lexique + "n'a pas de mot") ||
                   vu.starts_with(lexique + "changeait à chaque lecture") ||
                   vu.starts_with(lexique + "a changé pendant chaque essai")) {
            ++refus;
        } else if (autres.size() < 5) {
            autres.push_back(vu);
        }
    }
    EXPECT_EQ(autres, std::vector<std::string>());
    RecordProperty("refus", static_cast<int>(refus));
    RecordProperty("entiers", static_cast<int>(entiers));
}

} // namespace
