// The grammar against a lexicon of known words: each case checks the words and the lookups the
// conversion made, in their order.
#include "converter/ClsVerbanum.h"

#include "OutilsConversion.h"
#include "OutilsLexique.h"
#include "OutilsTest.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace {

using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;

// A case's name from the text it converts, as CTest lists it: letters and digits as they are, a
// comma as "v", a space as "_", a dash as "moins", any other character by its code
// ("7_U00A0_"), the empty text as "vide".
std::string NomDuTexte(std::u16string_view texte) {
    if (texte.empty()) {
        return "vide";
    }
    std::string nom;
    for (const char16_t c : texte) {
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            nom += static_cast<char>(c);
        } else if (c == u',') {
            nom += 'v';
        } else if (c == u' ') {
            nom += '_';
        } else if (c == u'-') {
            nom += "moins";
        } else {
            char code[12];
            std::snprintf(code, sizeof code, "_U%04X_", static_cast<unsigned>(c));
            nom += code;
        }
    }
    return nom;
}

// Windows-1252 bytes, as the lexicon ships: é is 0xE9.
constexpr std::string_view LexiqueOrdinaire =
    "[Chiffres]\r\n"
    "0=z\xE9ro\r\n1=un\r\n2=deux\r\n3=trois\r\n4=quatre\r\n5=cinq\r\n6=six\r\n7=sept\r\n"
    "8=huit\r\n9=neuf\r\n10=dix\r\n11=onze\r\n12=douze\r\n13=treize\r\n14=quatorze\r\n"
    "15=quinze\r\n16=seize\r\n20=vingt\r\n30=trente\r\n40=quarante\r\n50=cinquante\r\n"
    "60=soixante\r\n70=septante\r\n80=quatre-vingt\r\n90=nonante\r\n"
    "[Decimale]\r\n1=dixi\xE8me\r\n2=centi\xE8me\r\n3=milli\xE8me\r\n12=billioni\xE8me\r\n";

// Writes a lexicon, points the converter at it, and records every lookup of a word as "20" for
// "Chiffres" and "D1" for "Decimale"; a lookup made for the choice of writing alone, in
// [Grammaire], is recorded apart, in `reglages_`.
class Conversion : public testing::Test {
protected:
    void SetUp() override {
        Lexique(LexiqueOrdinaire);
        suivi_ = [this](std::u16string_view section, std::u16string_view cle) {
            std::string& suivi = section == u"Grammaire" ? reglages_ : lectures_;
            if (!suivi.empty()) {
                suivi += ' ';
            }
            suivi += (section == u"Decimale" ? "D" : "") + ModuleTexte::VersUtf8(cle);
        };
    }
    void TearDown() override { ModuleVbn::CheminIni.clear(); }

    void Lexique(std::string_view octets) {
        EcrireOctets(dossier_ / "Vbnum.ini", octets);
        ModuleVbn::CheminIni = dossier_ / "Vbnum.ini";
    }

    // The words, or the refusal's message after "refus : ", the lexicon's path in it written
    // "LEXIQUE" so that a table can hold it.
    std::u16string Convertir(std::u16string_view nb) {
        lectures_.clear();
        reglages_.clear();
        return OutilsTest::ConvertirOuRefus(nb, suivi_);
    }

    DossierTemporaire dossier_;
    ModuleVbn::Observateur suivi_;
    std::string lectures_;
    std::string reglages_;
};

struct Cas {
    std::u16string_view nb;
    const char* lectures;
    std::u16string_view mots;
};

void PrintTo(const Cas& cas, std::ostream* flux) {
    *flux << ModuleTexte::VersUtf8(cas.nb);
}

class ConversionTable : public Conversion, public testing::WithParamInterface<Cas> {};

TEST_P(ConversionTable, MotsEtLectures) {
    const Cas& cas = GetParam();
    EXPECT_EQ(Convertir(cas.nb), cas.mots);
    EXPECT_EQ(lectures_, cas.lectures);
    // The choice of writing comes with the first word, from the same read: the file is read once
    // per word. Only a number that needs no word at all reads [Grammaire] alone, once.
    EXPECT_EQ(reglages_, !cas.nb.empty() && *cas.lectures == '\0' ? "Orthographe" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Entiers, ConversionTable,
    testing::Values(
        Cas{u"", "", u""}, Cas{u"007", "7", u"sept"}, Cas{u"10", "10", u"dix"},
        Cas{u"16", "16", u"seize"}, Cas{u"17", "10 7", u"dix-sept"},
        Cas{u"19", "10 9", u"dix-neuf"}, Cas{u"20", "20 0", u"vingt"},
        Cas{u"21", "20 1", u"vingt-et un"}, Cas{u"45", "40 5", u"quarante-cinq"},
        Cas{u"71", "70 1", u"septante-et un"}, Cas{u"72", "70 2", u"septante-deux"},
        Cas{u"80", "80 0", u"quatre-vingt"}, Cas{u"81", "80 1", u"quatre-vingt-et un"},
        Cas{u"99", "90 9", u"nonante-neuf"}, Cas{u"1", "1", u"un"}, Cas{u"11", "11", u"onze"},
        Cas{u"100", "", u"cent "}, Cas{u"101", "1", u"cent un"}, Cas{u"110", "10", u"cent dix"},
        Cas{u"120", "20 0", u"cent vingt"}, Cas{u"200", "2", u"deux cents"},
        Cas{u"201", "2 1", u"deux cent un"}, Cas{u"1000", "1", u"mille "},
        Cas{u"1001", "1 1", u"mille un"}, Cas{u"1100", "1", u"mille cent "},
        Cas{u"2000", "2", u"deux mille "}, Cas{u"21000", "20 1", u"vingt-et un mille "},
        Cas{u"100000", "", u"cent  mille "}, Cas{u"200000", "2", u"deux cents mille "},
        Cas{u"1000000", "1", u"un million "}, Cas{u"1000001", "1 1", u"un million un"},
        Cas{u"1001000", "1 1", u"un million mille "}, Cas{u"2000000", "2", u"deux millions "},
        Cas{u"1000000000", "1", u"un milliard "}, Cas{u"2000000000", "2", u"deux milliards "},
        Cas{u"999999999999", "9 90 9 9 90 9 9 90 9 9 90 9",
            u"neuf cent nonante-neuf milliards neuf cent nonante-neuf millions neuf "
            u"cent nonante-neuf mille neuf cent nonante-neuf"},
        // Leading zeros do not count towards the twelve digits.
        Cas{u"0000000000001", "1", u"un"}),
    [](const testing::TestParamInfo<Cas>& cas) { return NomDuTexte(cas.param.nb); });

INSTANTIATE_TEST_SUITE_P(
    Decimaux, ConversionTable,
    testing::Values(Cas{u"12", "12", u"douze"}, Cas{u"1,5", "1 5 D1", u"une unité cinq dixièmes"},
                    Cas{u"01,5", "1 5 D1", u"une unité cinq dixièmes"},
                    Cas{u"0,5", "5 D1", u"cinq dixièmes"}, Cas{u",5", "5 D1", u"cinq dixièmes"},
                    Cas{u"1,1", "1 1 D1", u"une unité un dixième"},
                    Cas{u"1,10", "1 1 D1", u"une unité un dixième"},
                    Cas{u"2,50", "2 5 D1", u"deux unités cinq dixièmes"},
                    Cas{u"1,05", "1 5 D2", u"une unité cinq centièmes"},
                    Cas{u"1,001", "1 1 D3", u"une unité un millième"},
                    Cas{u"21,21", "20 1 20 1 D2", u"vingt-et une unités vingt-et un centièmes"},
                    Cas{u"21,5", "20 1 5 D1", u"vingt-et une unités cinq dixièmes"},
                    Cas{u"100,5", "5 D1", u"cent  unités cinq dixièmes"},
                    Cas{u"1000,5", "1 5 D1", u"mille  unités cinq dixièmes"},
                    // The place of the last significant decimal names the part, zeros included.
                    Cas{u"1,000000000001", "1 1 D12", u"une unité un billionième"},
                    // A place the lexicon does not name stops the conversion at its name.
                    Cas{u"1,0005", "1 5 D4",
                        u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé 4 de la "
                        u"section [Decimale]."}),
    [](const testing::TestParamInfo<Cas>& cas) { return NomDuTexte(cas.param.nb); });

// Where the grammar alone would give nothing, or words for a lone place name.
INSTANTIATE_TEST_SUITE_P(
    SansMotsOuSansDecimales, ConversionTable,
    testing::Values(Cas{u"0", "0", u"zéro"}, Cas{u"000", "0", u"zéro"}, Cas{u"0,0", "0", u"zéro"},
                    Cas{u"0,", "0", u"zéro"}, Cas{u",0", "0", u"zéro"},
                    Cas{u"5,", "5", u"cinq unités "}, Cas{u"2,00", "2", u"deux unités "},
                    Cas{u"1,0", "1", u"une unité "}, Cas{u"100,0", "", u"cent  unités "}),
    [](const testing::TestParamInfo<Cas>& cas) { return NomDuTexte(cas.param.nb); });

struct CasRefus {
    std::u16string_view nb;
    std::u16string message;
};

// Characters that cannot be seen show as their code, so that each case has a name of its own.
void PrintTo(const CasRefus& cas, std::ostream* flux) {
    for (std::size_t i = 0; i < cas.nb.size();) {
        const ModuleTexte::Caractere c = ModuleTexte::CaractereEn(cas.nb, i);
        if (c.point <= 0x20 || (c.point >= 0x7F && c.point <= 0xA0) ||
            (c.point >= 0x2000 && c.point <= 0x206F) || c.point == 0xFEFF ||
            ModuleTexte::EstSurrogat(c.point)) {
            char code[12];
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c.point));
            *flux << code;
        } else {
            *flux << ModuleTexte::VersUtf8(cas.nb.substr(i, c.unites));
        }
        i += c.unites;
    }
}

class Refus : public Conversion, public testing::WithParamInterface<CasRefus> {};

TEST_P(Refus, NommeLeProblemeSansLireDeMot) {
    const CasRefus& cas = GetParam();
    EXPECT_EQ(Convertir(cas.nb), u"refus : " + cas.message);
    EXPECT_EQ(lectures_, "");
    EXPECT_EQ(reglages_, "");
}

constexpr std::u16string_view Seuls = u". Seuls les chiffres et une virgule sont acceptés.";
constexpr std::u16string_view Groupes =
    u" Les chiffres se groupent par trois de part et d'autre de la virgule, comme dans "
    u"1 234 567,891 2.";
constexpr std::u16string_view Negatif =
    u"Le nombre est négatif : les nombres négatifs ne sont pas lus.";

INSTANTIATE_TEST_SUITE_P(
    Textes, Refus,
    testing::Values(
        CasRefus{u"1a", u"Caractère non autorisé : « a » en position 2" + std::u16string(Seuls)},
        CasRefus{u"-5", std::u16string(Negatif)}, CasRefus{u"-1,5", std::u16string(Negatif)},
        CasRefus{u"-,5", std::u16string(Negatif)},
        // Not a number with a sign in front: the dash is only a character then.
        CasRefus{u"-1,2,3",
                 u"Caractère non autorisé : « - » en position 1" + std::u16string(Seuls)},
        CasRefus{u"-", u"Caractère non autorisé : « - » en position 1" + std::u16string(Seuls)},
        CasRefus{u"5-", u"Caractère non autorisé : « - » en position 2" + std::u16string(Seuls)},
        // What cannot be seen is named as a French reader knows it.
        CasRefus{u" 7", u"Caractère non autorisé : espace en position 1" + std::u16string(Seuls)},
        CasRefus{u"7\u00A0", u"Caractère non autorisé : espace insécable en position 2" +
                                 std::u16string(Seuls)},
        CasRefus{u"\u202F7", u"Caractère non autorisé : espace fine insécable en position 1" +
                                 std::u16string(Seuls)},
        // A space that separates no two digits is no group separator.
        CasRefus{u"1  000",
                 u"Caractère non autorisé : espace en position 2" + std::u16string(Seuls)},
        CasRefus{u"1 ,5", u"Caractère non autorisé : espace en position 2" + std::u16string(Seuls)},
        // In grouped digits, the character at fault is the one named, at its own place.
        CasRefus{u"1 000a",
                 u"Caractère non autorisé : « a » en position 6" + std::u16string(Seuls)},
        CasRefus{u"1 234,56 €",
                 u"Caractère non autorisé : « € » en position 10" + std::u16string(Seuls)},
        CasRefus{u"1 234 ",
                 u"Caractère non autorisé : espace en position 6" + std::u16string(Seuls)},
        CasRefus{u"1 234  567",
                 u"Caractère non autorisé : espace en position 6" + std::u16string(Seuls)},
        CasRefus{u"1 234 ,5",
                 u"Caractère non autorisé : espace en position 6" + std::u16string(Seuls)},
        CasRefus{u"1 234,5 x",
                 u"Caractère non autorisé : « x » en position 9" + std::u16string(Seuls)},
        CasRefus{u"€ 1 234",
                 u"Caractère non autorisé : « € » en position 1" + std::u16string(Seuls)},
        // Digits grouped, but not by three.
        CasRefus{u"12 34", u"Les chiffres sont mal groupés : le groupe « 34 », en position 4, "
                           u"devrait compter trois chiffres." +
                               std::u16string(Groupes)},
        CasRefus{u"1234 567", u"Les chiffres sont mal groupés : le groupe « 1234 », en position "
                              u"1, devrait compter trois chiffres au plus." +
                                  std::u16string(Groupes)},
        CasRefus{u"1 2345,5", u"Les chiffres sont mal groupés : le groupe « 2345 », en position "
                              u"3, devrait compter trois chiffres." +
                                  std::u16string(Groupes)},
        CasRefus{u"1,23 456", u"Les chiffres sont mal groupés : le groupe « 23 », en position 3, "
                              u"devrait compter trois chiffres." +
                                  std::u16string(Groupes)},
        CasRefus{u"1,234 5678", u"Les chiffres sont mal groupés : le groupe « 5678 », en "
                                u"position 7, devrait compter trois chiffres au plus." +
                                    std::u16string(Groupes)},
        CasRefus{u"-1 000", std::u16string(Negatif)},
        CasRefus{u"1 000,5,5", u"Le nombre contient 2 virgules ; une seule est permise."},
        CasRefus{u"21,5\n",
                 u"Caractère non autorisé : saut de ligne en position 5" + std::u16string(Seuls)},
        CasRefus{u"21,5\r",
                 u"Caractère non autorisé : retour chariot en position 5" + std::u16string(Seuls)},
        CasRefus{u"\t7",
                 u"Caractère non autorisé : tabulation en position 1" + std::u16string(Seuls)},
        CasRefus{u"\uFEFF7", u"Caractère non autorisé : marque d'ordre des octets en position 1" +
                                 std::u16string(Seuls)},
        CasRefus{std::u16string_view(u"4\0"
                                     "2",
                                     3),
                 u"Caractère non autorisé : caractère nul en position 2" + std::u16string(Seuls)},
        // Other invisible characters keep their code.
        CasRefus{u"4\u0007",
                 u"Caractère non autorisé : U+0007 en position 2" + std::u16string(Seuls)},
        CasRefus{u"12\xD800",
                 u"Caractère non autorisé : U+D800 en position 3" + std::u16string(Seuls)},
        CasRefus{u"1😀", u"Caractère non autorisé : « 😀 » en position 2" + std::u16string(Seuls)},
        CasRefus{u"１", u"Caractère non autorisé : « １ » en position 1" + std::u16string(Seuls)},
        CasRefus{u"1,2,3", u"Le nombre contient 2 virgules ; une seule est permise."},
        CasRefus{u",,", u"Le nombre contient 2 virgules ; une seule est permise."},
        CasRefus{u",", u"Le nombre ne contient aucun chiffre."},
        CasRefus{u"1000000000000", u"Le nombre compte plus de douze chiffres significatifs ; le "
                                   u"plus grand nombre que l'on peut écrire est 999 999 999 999."},
        CasRefus{u"1000000000000,5",
                 u"La partie entière compte plus de douze chiffres significatifs ; le plus grand "
                 u"nombre que l'on peut écrire est 999 999 999 999."},
        CasRefus{u"1,0000000000001", u"La partie décimale compte plus de douze chiffres ; douze "
                                     u"décimales au plus peuvent être nommées."}),
    [](const testing::TestParamInfo<CasRefus>& cas) { return NomDuTexte(cas.param.nb); });

// Digits grouped by three, as French writes them (a space, a no-break space or a narrow no-break
// space between the groups, on both sides of the comma), read as the same digits ungrouped.
class GroupesDeChiffres
    : public Conversion,
      public testing::WithParamInterface<std::pair<std::u16string_view, std::u16string_view>> {};

TEST_P(GroupesDeChiffres, LusCommeSansGroupes) {
    const auto& [groupe, nu] = GetParam();
    const std::u16string attendu = Convertir(nu);
    const std::string lecturesAttendues = lectures_;
    EXPECT_EQ(Convertir(groupe), attendu);
    EXPECT_EQ(lectures_, lecturesAttendues);
    // Words were looked up: the digits were read (a place the lexicon lacks still stops it).
    EXPECT_NE(lecturesAttendues, "");
}

INSTANTIATE_TEST_SUITE_P(
    Francais, GroupesDeChiffres,
    testing::Values(std::pair{u"1 000", u"1000"}, std::pair{u"1\u00A0000", u"1000"},
                    std::pair{u"21\u202F000", u"21000"},
                    std::pair{u"999 999 999 999", u"999999999999"},
                    std::pair{u"1 234 567,5", u"1234567,5"}, std::pair{u"2,001 5", u"2,0015"},
                    std::pair{u"1 000,000 000 000 001", u"1000,000000000001"},
                    std::pair{u",123 45", u",12345"}, std::pair{u"1 000,12345", u"1000,12345"},
                    std::pair{u"12,345 6", u"12,3456"}),
    [](const testing::TestParamInfo<std::pair<std::u16string_view, std::u16string_view>>& cas) {
        return NomDuTexte(cas.param.first);
    });

TEST_F(Conversion, LexiqueIllisibleRefuseCeQuiDemandeDesMots) {
    ModuleVbn::CheminIni = dossier_ / "absent" / "Vbnum.ini";
    const std::u16string message = u"refus : Le lexique « LEXIQUE » est introuvable ou illisible.";
    EXPECT_EQ(Convertir(u"21,5"), message);
    EXPECT_EQ(lectures_, "20");
    EXPECT_EQ(Convertir(u"0"), message);
    // What needs no word still converts.
    EXPECT_EQ(Convertir(u""), u"");
}

// The grammar looks for "un" exactly; another word for 1 passes through its rules unchanged.
TEST_F(Conversion, AutreMotPourUn) {
    Lexique("[Chiffres]\n0=z\xE9ro\n1=Un\n2=deux\n20=vingt\n[Decimale]\n1=dixi\xE8me\n");
    EXPECT_EQ(Convertir(u"21"), u"vingt-Un");
    EXPECT_EQ(Convertir(u"1000"), u"Un mille ");
    EXPECT_EQ(Convertir(u"1000000"), u"Un millions ");
    EXPECT_EQ(Convertir(u"1,1"), u"Un unités Un dixièmes");
}

// A lexicon as its users may leave it. Each case gives the right words, or a refusal that names
// the key, its section and the file, and says what is wrong with the word; never words with a
// piece missing or a piece that cannot be right.
struct CasLexique {
    const char* nom;
    std::string lexique;
    std::u16string_view nb;
    std::u16string attendu;
};

void PrintTo(const CasLexique& cas, std::ostream* flux) {
    *flux << cas.nom << " " << ModuleTexte::VersUtf8(cas.nb);
}

// The ordinary lexicon with one line replaced (or removed, for an empty replacement).
std::string Remplacer(std::string_view ligne, std::string_view par) {
    std::string octets(LexiqueOrdinaire);
    const std::size_t i = octets.find(std::string(ligne) + "\r\n");
    octets.replace(i, ligne.size() + 2, par.empty() ? "" : std::string(par) + "\r\n");
    return octets;
}

// The ordinary lexicon as a UTF-8 editor saves it, without a byte-order mark.
std::string EnUtf8() {
    return ModuleTexte::VersUtf8(ModuleTexte::DepuisWindows1252(LexiqueOrdinaire));
}

class LexiqueFautif : public Conversion, public testing::WithParamInterface<CasLexique> {};

TEST_P(LexiqueFautif, DonneLesBonsMotsOuRefuse) {
    Lexique(GetParam().lexique);
    EXPECT_EQ(Convertir(GetParam().nb), GetParam().attendu);
}

constexpr std::u16string_view SansSept =
    u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé 7 de la section [Chiffres].";
constexpr std::u16string_view Utf8 =
    u" : le lexique semble enregistré en UTF-8 sans marque, au lieu de Windows-1252.";
constexpr std::u16string_view Commentaire =
    u"refus : Le mot de la clé 70 de la section [Chiffres] du lexique « LEXIQUE » est « septante "
    u"; usage belge » : il semble porter un commentaire.";

INSTANTIATE_TEST_SUITE_P(
    Faute, LexiqueFautif,
    testing::Values(
        CasLexique{"Cle7Supprimee", Remplacer("7=sept", ""), u"7", std::u16string(SansSept)},
        CasLexique{"Cle7Supprimee", Remplacer("7=sept", ""), u"17", std::u16string(SansSept)},
        CasLexique{"Cle7Supprimee", Remplacer("7=sept", ""), u"700", std::u16string(SansSept)},
        CasLexique{"Cle7Supprimee", Remplacer("7=sept", ""), u"0,7", std::u16string(SansSept)},
        CasLexique{"Cle7Supprimee", Remplacer("7=sept", ""), u"21,5",
                   u"vingt-et une unités cinq dixièmes"},
        CasLexique{"SectionMalNommee", Remplacer("[Chiffres]", "[Chifres]"), u"42",
                   u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé 40 de la section "
                   u"[Chiffres]."},
        CasLexique{
            "Utf8SansMarque", EnUtf8(), u"20",
            u"refus : Le mot de la clé 0 de la section [Chiffres] du lexique « LEXIQUE » est "
            u"« zÃ©ro »" +
                std::u16string(Utf8)},
        CasLexique{"Utf8SansMarque", EnUtf8(), u"0,5",
                   u"refus : Le mot de la clé 1 de la section [Decimale] du lexique « LEXIQUE » "
                   u"est « dixiÃ¨me »" +
                       std::u16string(Utf8)},
        // A word without an accent is the same in both encodings.
        CasLexique{"Utf8SansMarque", EnUtf8(), u"72", u"septante-deux"},
        CasLexique{
            "ZeroSansAccent", Remplacer("0=z\xE9ro", "0=zero"), u"20",
            u"refus : Le mot de la clé 0 de la section [Chiffres] du lexique « LEXIQUE » est "
            u"« zero » et non exactement « zéro » : 20 s'écrirait « vingt-zero »."},
        CasLexique{
            "ZeroSansAccent", Remplacer("0=z\xE9ro", "0=zero"), u"80",
            u"refus : Le mot de la clé 0 de la section [Chiffres] du lexique « LEXIQUE » est "
            u"« zero » et non exactement « zéro » : 80 s'écrirait « quatre-vingt-zero »."},
        // The word for 0 alone, and the numbers that do not end in a zero unit, need no rule.
        CasLexique{"ZeroSansAccent", Remplacer("0=z\xE9ro", "0=zero"), u"0", u"zero"},
        CasLexique{"ZeroSansAccent", Remplacer("0=z\xE9ro", "0=zero"), u"107", u"cent sept"},
        CasLexique{"ZeroVide", Remplacer("0=z\xE9ro", "0="), u"30",
                   u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé 0 de la section "
                   u"[Chiffres] : sa valeur est vide."},
        CasLexique{"CommentaireEnLigne", Remplacer("70=septante", "70=septante ; usage belge"),
                   u"72", std::u16string(Commentaire)},
        CasLexique{"CommentaireEnLigne", Remplacer("70=septante", "70=septante\t; usage belge"),
                   u"70",
                   u"refus : Le mot de la clé 70 de la section [Chiffres] du lexique « LEXIQUE » "
                   u"est « septante\t; usage belge » : il semble porter un commentaire."},
        // Present but empty: refused as a missing word, never a text with a hole in it.
        CasLexique{"Cle7Vide", Remplacer("7=sept", "7="), u"17",
                   u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé 7 de la section "
                   u"[Chiffres] : sa valeur est vide."},
        // The refusals stay narrow: a ";" not after a blank, accented letters and a lone byte
        // that only begins a UTF-8 sequence are words like any other.
        CasLexique{"PointVirgule", Remplacer("7=sept", "7=sept;x"), u"7", u"sept;x"},
        CasLexique{"Accents", Remplacer("7=sept", "7=\xE0\xE9\xE8\xEA\xE7\xF4\xFB\x9C"), u"7",
                   u"àéèêçôûœ"},
        CasLexique{"OctetSeul", Remplacer("7=sept", "7=\xC3"), u"7", u"Ã"}),
    [](const testing::TestParamInfo<CasLexique>& cas) {
        return std::string(cas.param.nom) + "_" + std::to_string(cas.index);
    });

// An empty word, wherever a number, a sum or a rank needs one, in the shipped lexicon: refused
// with its key, its section and the file, as a missing one is. Liaison alone may be empty.
struct CasMotVide {
    const char* nom;
    std::string_view ligne; // the line of the shipped lexicon left without its word
    std::string_view vide;
    std::u16string_view nb;
    Forme forme;
    std::u16string_view attendu;
};

void PrintTo(const CasMotVide& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class MotVide : public Conversion, public testing::WithParamInterface<CasMotVide> {};

TEST_P(MotVide, RefuseCommeUnMotManquant) {
    const CasMotVide& cas = GetParam();
    Lexique(OutilsTest::RemplacerLigne(OutilsTest::LireOctets(VBNUM_LEXIQUE_LIVRE), cas.ligne,
                                       cas.vide));
    std::u16string vu;
    try {
        vu = ClsVerbanum().Conversion(std::u16string(cas.nb), cas.forme);
    } catch (const ErreurConversion& erreur) {
        vu = u"refus : " + erreur.Message();
        const std::u16string chemin = ModuleVbn::TexteChemin(ModuleVbn::CheminIni);
        vu.replace(vu.find(chemin), chemin.size(), u"LEXIQUE");
    }
    EXPECT_EQ(vu, cas.attendu);
}

constexpr std::u16string_view SeptVide =
    u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé 7 de la section [Chiffres] : sa "
    u"valeur est vide.";

INSTANTIATE_TEST_SUITE_P(
    Livre, MotVide,
    testing::Values(
        CasMotVide{"Nombre", "7=sept", "7=", u"7", Forme::Nombre, SeptVide},
        CasMotVide{"NombreDecimal", "7=sept", "7=", u"0,7", Forme::Nombre, SeptVide},
        CasMotVide{"Montant", "7=sept", "7=", u"1750", Forme::Montant, SeptVide},
        CasMotVide{"Rang", "7=sept", "7=", u"7", Forme::Rang, SeptVide},
        CasMotVide{"NomDePlace", "1=dixi\xE8me", "1=", u"0,5", Forme::Nombre,
                   u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé 1 de la section "
                   u"[Decimale] : sa valeur est vide."},
        CasMotVide{"Unite", "Unite=euro", "Unite=", u"1", Forme::Montant,
                   u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé Unite de la "
                   u"section [Monnaie] : sa valeur est vide."},
        CasMotVide{"Premier", "1=premier", "1=", u"1", Forme::Rang,
                   u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé 1 de la section "
                   u"[Rang] : sa valeur est vide."},
        // No joining word between euros and centimes is a choice the lexicon may make.
        CasMotVide{"Liaison", "Liaison=et", "Liaison=", u"12,5", Forme::Montant,
                   u"douze euros cinquante centimes"},
        // Nor is a word needed where the number asks for none.
        CasMotVide{"MotQueLeNombreNeDemandePas", "7=sept", "7=", u"21,5", Forme::Nombre,
                   u"vingt-et une unités cinq dixièmes"}),
    [](const testing::TestParamInfo<CasMotVide>& cas) { return std::string(cas.param.nom); });

TEST(ClsVerbanum, ProprietesGardentCeQuOnLeurDonne) {
    ClsVerbanum convertisseur;
    EXPECT_FALSE(convertisseur.NombreChiffres().has_value());
    EXPECT_EQ(convertisseur.NombreLettres(), u"");

    convertisseur.NombreChiffres(std::u16string(u"21,5"));
    EXPECT_EQ(std::any_cast<std::u16string>(convertisseur.NombreChiffres()), u"21,5");
    convertisseur.NombreChiffres(21.5);
    EXPECT_EQ(std::any_cast<double>(convertisseur.NombreChiffres()), 21.5);

    // An object is shared, not copied: a change made through the caller's reference shows.
    auto objet = std::make_shared<std::u16string>(u"avant");
    convertisseur.NombreChiffres(objet);
    *objet = u"après";
    const auto rendu =
        std::any_cast<std::shared_ptr<std::u16string>>(convertisseur.NombreChiffres());
    EXPECT_EQ(rendu, objet);
    EXPECT_EQ(*rendu, u"après");

    std::u16string lettres = u"vingt";
    convertisseur.NombreLettres(lettres);
    lettres += u"-et un";
    EXPECT_EQ(convertisseur.NombreLettres(), u"vingt");
}

} // namespace
