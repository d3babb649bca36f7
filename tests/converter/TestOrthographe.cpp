// The traditional and the 1990 spellings, and France's soixante-dix, as the lexicon's [Grammaire]
// chooses them. Every expected text comes from the authorities named beside its rows:
//   [AF]   Académie française, Dictionnaire, 9e édition: "vingt", "cent", "mille", "million",
//          "un", "soixante-dix", "quatre-vingt-dix";
//   [1990] « Les rectifications de l'orthographe », Journal officiel, 6 décembre 1990: every
//          numeral of a number joined by hyphens, million and milliard apart as nouns;
//   [BU]   Grevisse, Goosse, Le Bon Usage, on the numerals: septante, huitante, nonante, and
//          septante et un as Belgium and Switzerland write it.
// The decimal rows follow the reading taught in French schools (deux unités et cinq dixièmes).
#include "converter/ClsVerbanum.h"

#include "OutilsConversion.h"
#include "OutilsTest.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;

enum class Pays { Belgique, France, Suisse };

// A lexicon in Windows-1252, with the words of a country and the settings given as lines of
// [Grammaire] (none: no section at all).
std::string Lexique(Pays pays, std::string_view grammaire) {
    std::string octets;
    if (!grammaire.empty()) {
        octets += "[Grammaire]\r\n" + std::string(grammaire);
    }
    octets += "[Chiffres]\r\n"
              "0=z\xE9ro\r\n1=un\r\n2=deux\r\n3=trois\r\n4=quatre\r\n5=cinq\r\n6=six\r\n7=sept\r\n"
              "8=huit\r\n9=neuf\r\n10=dix\r\n11=onze\r\n12=douze\r\n13=treize\r\n14=quatorze\r\n"
              "15=quinze\r\n16=seize\r\n20=vingt\r\n30=trente\r\n40=quarante\r\n50=cinquante\r\n"
              "60=soixante\r\n";
    switch (pays) {
    case Pays::Belgique:
        octets += "70=septante\r\n80=quatre-vingt\r\n90=nonante\r\n";
        break;
    case Pays::France:
        octets += "80=quatre-vingt\r\n";
        break;
    case Pays::Suisse:
        octets += "70=septante\r\n80=huitante\r\n90=nonante\r\n";
        break;
    }
    octets += "[Decimale]\r\n1=dixi\xE8me\r\n2=centi\xE8me\r\n3=milli\xE8me\r\n";
    return octets;
}

std::string Reglages(std::string_view orthographe, Pays pays) {
    return "Orthographe=" + std::string(orthographe) + "\r\n" +
           (pays == Pays::France ? "Soixante-dix=oui\r\n" : "");
}

class Orthographe : public testing::Test {
protected:
    void SetUp() override {
        // Each read of the file: "20" for Chiffres, "D1" for Decimale, "G" for [Grammaire] alone.
        suivi_ = [this](std::u16string_view section, std::u16string_view cle) {
            lectures_ += lectures_.empty() ? "" : " ";
            lectures_ += section == u"Grammaire"  ? "G"
                         : section == u"Decimale" ? "D" + ModuleTexte::VersUtf8(cle)
                                                  : ModuleTexte::VersUtf8(cle);
        };
    }
    void TearDown() override { ModuleVbn::CheminIni.clear(); }

    void Ecrire(std::string_view octets) {
        EcrireOctets(dossier_ / "Vbnum.ini", octets);
        ModuleVbn::CheminIni = dossier_ / "Vbnum.ini";
    }

    // The words, or the refusal's message after "refus : ", the lexicon's path written LEXIQUE.
    std::u16string Convertir(std::u16string_view nb) {
        lectures_.clear();
        return OutilsTest::ConvertirOuRefus(nb, suivi_);
    }

    DossierTemporaire dossier_;
    ModuleVbn::Observateur suivi_;
    std::string lectures_;
};

struct Cas {
    const char* nom;
    Pays pays;
    std::u16string_view nb;
    std::u16string_view traditionnelle;
    std::u16string_view rectifiee; // empty: the same as the traditional spelling
};

void PrintTo(const Cas& cas, std::ostream* flux) {
    *flux << cas.nom << " " << ModuleTexte::VersUtf8(cas.nb);
}

class Regles : public Orthographe, public testing::WithParamInterface<Cas> {};

TEST_P(Regles, SelonLesAutorites) {
    const Cas& cas = GetParam();
    Ecrire(Lexique(cas.pays, Reglages("traditionnelle", cas.pays)));
    EXPECT_EQ(Convertir(cas.nb), cas.traditionnelle);
    Ecrire(Lexique(cas.pays, Reglages("rectifi\xE9"
                                      "e",
                                      cas.pays)));
    EXPECT_EQ(Convertir(cas.nb), cas.rectifiee.empty() ? cas.traditionnelle : cas.rectifiee);
}

std::string NomDuCas(const testing::TestParamInfo<Cas>& cas) {
    return cas.param.nom;
}

constexpr Pays B = Pays::Belgique;
constexpr Pays F = Pays::France;
constexpr Pays S = Pays::Suisse;

// Et joins un (and, in France, onze) to the tens, never to quatre-vingt [AF "vingt", "un"]
// [BU]; the units and dix join their tens with a hyphen; every numeral is hyphenated in 1990's
// spelling, et included [1990].
INSTANTIATE_TEST_SUITE_P(
    Et, Regles,
    testing::Values(Cas{"VingtEtUn", B, u"21", u"vingt et un", u"vingt-et-un"},
                    Cas{"SoixanteEtUn", B, u"61", u"soixante et un", u"soixante-et-un"},
                    Cas{"SeptanteEtUn", B, u"71", u"septante et un", u"septante-et-un"},
                    Cas{"HuitanteEtUn", S, u"81", u"huitante et un", u"huitante-et-un"},
                    Cas{"NonanteEtUn", B, u"91", u"nonante et un", u"nonante-et-un"},
                    Cas{"QuatreVingtUn", B, u"81", u"quatre-vingt-un", u""},
                    Cas{"QuatreVingtUnFrance", F, u"81", u"quatre-vingt-un", u""},
                    Cas{"SoixanteEtOnze", F, u"71", u"soixante et onze", u"soixante-et-onze"},
                    Cas{"QuatreVingtOnze", F, u"91", u"quatre-vingt-onze", u""},
                    Cas{"Un", B, u"1", u"un", u""}, Cas{"Onze", B, u"11", u"onze", u""},
                    Cas{"DixSept", B, u"17", u"dix-sept", u""},
                    Cas{"VingtDeux", B, u"22", u"vingt-deux", u""},
                    Cas{"SeptanteDeux", B, u"72", u"septante-deux", u""}),
    NomDuCas);

// France builds 70 to 79 and 90 to 99 from soixante and quatre-vingt [AF "soixante-dix",
// "quatre-vingt-dix"].
INSTANTIATE_TEST_SUITE_P(
    SoixanteDix, Regles,
    testing::Values(Cas{"SoixanteDix", F, u"70", u"soixante-dix", u""},
                    Cas{"SoixanteDouze", F, u"72", u"soixante-douze", u""},
                    Cas{"SoixanteDixSept", F, u"77", u"soixante-dix-sept", u""},
                    Cas{"QuatreVingtDix", F, u"90", u"quatre-vingt-dix", u""},
                    Cas{"QuatreVingtDixNeuf", F, u"99", u"quatre-vingt-dix-neuf", u""},
                    Cas{"CentSoixanteEtOnze", F, u"171", u"cent soixante et onze",
                        u"cent-soixante-et-onze"},
                    Cas{"QuatreVingtDixMille", F, u"90000", u"quatre-vingt-dix mille",
                        u"quatre-vingt-dix-mille"}),
    NomDuCas);

// A multiplied vingt and cent take an s when they end the number or stand before a noun
// (million, milliard), not before mille or another numeral [AF "vingt", "cent"]; huitante is
// no multiplied vingt [BU].
INSTANTIATE_TEST_SUITE_P(
    PlurielDeVingtEtCent, Regles,
    testing::Values(
        Cas{"QuatreVingts", B, u"80", u"quatre-vingts", u""},
        Cas{"QuatreVingtsFrance", F, u"80", u"quatre-vingts", u""},
        Cas{"Huitante", S, u"80", u"huitante", u""}, Cas{"Cent", B, u"100", u"cent", u""},
        Cas{"DeuxCents", B, u"200", u"deux cents", u"deux-cents"},
        Cas{"DeuxCentUn", B, u"201", u"deux cent un", u"deux-cent-un"},
        Cas{"DeuxCentQuatreVingts", B, u"280", u"deux cent quatre-vingts",
            u"deux-cent-quatre-vingts"},
        Cas{"QuatreVingtMille", B, u"80000", u"quatre-vingt mille", u"quatre-vingt-mille"},
        Cas{"DeuxCentMille", B, u"200000", u"deux cent mille", u"deux-cent-mille"},
        Cas{"DeuxCentsMillions", B, u"200000000", u"deux cents millions", u"deux-cents millions"},
        Cas{"QuatreVingtsMillions", F, u"80000000", u"quatre-vingts millions", u""},
        Cas{"QuatreVingtsMilliards", B, u"80000000000", u"quatre-vingts milliards", u""},
        Cas{"DeuxCentsMillionsTroisCentMille", B, u"200300000",
            u"deux cents millions trois cent mille", u"deux-cents millions trois-cent-mille"}),
    NomDuCas);

// Mille is invariable and never "un mille"; million and milliard are nouns, with their plural,
// apart from the numerals in 1990's spelling too [AF "mille", "million"] [1990].
INSTANTIATE_TEST_SUITE_P(
    MilleMillionMilliard, Regles,
    testing::Values(
        Cas{"Mille", B, u"1000", u"mille", u""},
        Cas{"MilleUn", B, u"1001", u"mille un", u"mille-un"},
        Cas{"DeuxMille", B, u"2000", u"deux mille", u"deux-mille"},
        Cas{"VingtEtUnMille", B, u"21000", u"vingt et un mille", u"vingt-et-un-mille"},
        Cas{"CentMille", B, u"100000", u"cent mille", u"cent-mille"},
        Cas{"CentUnMille", B, u"101000", u"cent un mille", u"cent-un-mille"},
        Cas{"DeuxCentVingtEtUn", B, u"221", u"deux cent vingt et un", u"deux-cent-vingt-et-un"},
        Cas{"UnMillion", B, u"1000000", u"un million", u""},
        Cas{"DeuxMillions", B, u"2000000", u"deux millions", u""},
        Cas{"UnMillionDeuxCentMille", B, u"1200000", u"un million deux cent mille",
            u"un million deux-cent-mille"},
        Cas{"VingtEtUnMillions", B, u"21000000", u"vingt et un millions", u"vingt-et-un millions"},
        Cas{"UnMilliard", B, u"1000000000", u"un milliard", u""},
        Cas{"UnMilliardUn", B, u"1000000001", u"un milliard un", u""},
        Cas{"LePlusGrand", F, u"999999999999",
            u"neuf cent quatre-vingt-dix-neuf milliards neuf cent quatre-vingt-dix-neuf millions "
            u"neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf",
            u"neuf-cent-quatre-vingt-dix-neuf milliards neuf-cent-quatre-vingt-dix-neuf millions "
            u"neuf-cent-quatre-vingt-dix-neuf-mille-neuf-cent-quatre-vingt-dix-neuf"},
        Cas{"Zero", B, u"0", u"zéro", u""}, Cas{"ZerosDevant", B, u"007", u"sept", u""}),
    NomDuCas);

// Un agrees with unité, the last numeral only [AF "un"]; after million and milliard the unit is
// their complement, d'unités [AF "million"]; et joins the whole and the decimal parts, whose
// dixièmes and centièmes are masculine, plural from two [AF "un"]; nothing for a whole part of
// zero.
INSTANTIATE_TEST_SUITE_P(
    Decimaux, Regles,
    testing::Values(
        Cas{"VingtEtUneUnites", B, u"21,5", u"vingt et une unités et cinq dixièmes",
            u"vingt-et-une unités et cinq dixièmes"},
        Cas{"UneUnite", B, u"1,5", u"une unité et cinq dixièmes", u""},
        Cas{"DeuxUnites", B, u"2,5", u"deux unités et cinq dixièmes", u""},
        Cas{"CentUneUnites", B, u"101,5", u"cent une unités et cinq dixièmes",
            u"cent-une unités et cinq dixièmes"},
        Cas{"QuatreVingtUneUnites", F, u"81,5", u"quatre-vingt-une unités et cinq dixièmes", u""},
        Cas{"VingtEtUnMilleUnites", B, u"21000,5", u"vingt et un mille unités et cinq dixièmes",
            u"vingt-et-un-mille unités et cinq dixièmes"},
        Cas{"DeuxCentsUnites", B, u"200,5", u"deux cents unités et cinq dixièmes",
            u"deux-cents unités et cinq dixièmes"},
        Cas{"QuatreVingtsUnites", B, u"80,5", u"quatre-vingts unités et cinq dixièmes", u""},
        Cas{"CentUnites", B, u"100,5", u"cent unités et cinq dixièmes", u""},
        Cas{"UnMillionDUnites", B, u"1000000,5", u"un million d'unités et cinq dixièmes", u""},
        Cas{"DeuxMilliardsDUnites", B, u"2000000000,5", u"deux milliards d'unités et cinq dixièmes",
            u""},
        Cas{"UnMillionUneUnites", B, u"1000001,5", u"un million une unités et cinq dixièmes", u""},
        Cas{"SansPartieEntiere", B, u"0,5", u"cinq dixièmes", u""},
        Cas{"VirguleDevant", B, u",5", u"cinq dixièmes", u""},
        Cas{"UnDixieme", B, u"0,1", u"un dixième", u""},
        Cas{"VingtEtUnCentiemes", B, u"0,21", u"vingt et un centièmes", u"vingt-et-un centièmes"},
        Cas{"QuatreVingtUnCentiemes", F, u"0,81", u"quatre-vingt-un centièmes", u""},
        Cas{"UnCentieme", B, u"1,01", u"une unité et un centième", u""},
        Cas{"ZerosApres", B, u"2,50", u"deux unités et cinq dixièmes", u""},
        Cas{"RienApresLaVirgule", B, u"5,", u"cinq unités", u""},
        Cas{"ZerosSeulsApres", B, u"1,00", u"une unité", u""},
        Cas{"ZeroVirguleZero", B, u"0,0", u"zéro", u""}),
    NomDuCas);

// France's writing asks neither 70 nor 90, which its lexicon lacks. The first read of a
// conversion looks for the first word of the original writing (90 here), and brings the choice
// with it; that word's absence stops nothing when the chosen writing does not ask it.
TEST_F(Orthographe, FranceNeDemandePasSoixanteDixNiQuatreVingtDix) {
    Ecrire(Lexique(Pays::France, Reglages("traditionnelle", Pays::France)));
    EXPECT_EQ(Convertir(u"97,71"), u"quatre-vingt-dix-sept unités et soixante et onze centièmes");
    EXPECT_EQ(lectures_, "90 80 10 7 60 11 D2");
}

// What a conversion reads. Without [Grammaire], once per word of the original writing, as before
// the choice existed: its keys come with the first word's read. With it, that first read serves
// the chosen writing too when it needs the same word; the choice costs a read of its own only
// for a number spelt without any word (100), or the first word when the chosen writing has no
// use for it (1000 is mille alone; France builds 71 from 60 and 11). In 1001, mille un, the
// word read first is the one asked last.
struct CasLectures {
    const char* nom;
    Pays pays;
    std::string_view grammaire;
    std::u16string_view nb;
    const char* lectures;
};

void PrintTo(const CasLectures& cas, std::ostream* flux) {
    *flux << cas.nom << " " << ModuleTexte::VersUtf8(cas.nb);
}

class Lectures : public Orthographe, public testing::WithParamInterface<CasLectures> {};

TEST_P(Lectures, UneParMotEtLeChoixAvecLePremier) {
    Ecrire(Lexique(GetParam().pays, GetParam().grammaire));
    Convertir(GetParam().nb);
    EXPECT_EQ(lectures_, GetParam().lectures);
}

constexpr std::string_view Traditionnelle = "Orthographe=traditionnelle\r\n";
constexpr std::string_view France = "Orthographe=traditionnelle\r\nSoixante-dix=oui\r\n";

INSTANTIATE_TEST_SUITE_P(
    ParConversion, Lectures,
    testing::Values(CasLectures{"Origine", Pays::Belgique, "", u"21,5", "20 1 5 D1"},
                    CasLectures{"Origine", Pays::Belgique, "", u"20", "20 0"},
                    CasLectures{"Origine", Pays::Belgique, "", u"1000", "1"},
                    CasLectures{"Origine", Pays::Belgique, "", u"100", "G"},
                    CasLectures{"Origine", Pays::Belgique, "", u"", ""},
                    CasLectures{"Traditionnelle", Pays::Belgique, Traditionnelle, u"21,5",
                                "20 1 5 D1"},
                    CasLectures{"Traditionnelle", Pays::Belgique, Traditionnelle, u"20", "20"},
                    CasLectures{"Traditionnelle", Pays::Belgique, Traditionnelle, u"1000", "1"},
                    CasLectures{"Traditionnelle", Pays::Belgique, Traditionnelle, u"1001", "1"},
                    CasLectures{"Traditionnelle", Pays::Belgique, Traditionnelle, u"100", "G"},
                    CasLectures{"Traditionnelle", Pays::Belgique, Traditionnelle, u"", ""},
                    CasLectures{"France", Pays::France, France, u"71", "70 60 11"},
                    CasLectures{"France", Pays::France, France, u"80", "80"}),
    [](const testing::TestParamInfo<CasLectures>& cas) {
        return std::string(cas.param.nom) + "_" + std::to_string(cas.index);
    });

// Over every number to 2,000 and a few long ones, an orthography costs at most one read more
// than the original writing of the same words.
TEST_F(Orthographe, AuPlusUneLectureDePlus) {
    std::vector<std::u16string> nombres;
    for (int n = 0; n <= 2000; ++n) {
        nombres.push_back(ModuleTexte::Decimal(static_cast<std::size_t>(n)));
    }
    for (const std::u16string_view nb : {u"1000000", u"21000000,5", u"999999999999,99",
                                         u"100000100", u"0,000000000001", u"1001,1001"}) {
        nombres.emplace_back(nb);
    }
    const auto compter = [](const std::string& lectures) {
        return lectures.empty() ? 0 : 1 + std::count(lectures.begin(), lectures.end(), ' ');
    };
    const std::filesystem::path origine = dossier_ / "origine.ini";
    const std::array<std::filesystem::path, 2> choisies{dossier_ / "traditionnelle.ini",
                                                        dossier_ / "rectifiee.ini"};
    EcrireOctets(origine, Lexique(Pays::Belgique, ""));
    EcrireOctets(choisies[0], Lexique(Pays::Belgique, Traditionnelle));
    EcrireOctets(choisies[1], Lexique(Pays::Belgique, "Orthographe=rectifi\xE9"
                                                      "e\r\n"));
    for (const std::u16string& nb : nombres) {
        ModuleVbn::CheminIni = origine;
        Convertir(nb);
        const auto lectures = compter(lectures_);
        for (const std::filesystem::path& choisie : choisies) {
            ModuleVbn::CheminIni = choisie;
            Convertir(nb);
            EXPECT_LE(compter(lectures_), lectures + 1)
                << ModuleTexte::VersUtf8(nb) << " : " << lectures_;
        }
    }
}

// The choice comes from the same version of the lexicon as the words: the file replaced between
// the first read and the next one, the conversion starts again, wholly in the new writing.
TEST_F(Orthographe, LeChoixEtLesMotsDUneMemeVersion) {
    Ecrire(Lexique(Pays::Belgique, Traditionnelle));
    EcrireOctets(dossier_ / "nouveau.ini", Lexique(Pays::Belgique, "Orthographe=rectifi\xE9"
                                                                   "e\r\n"));
    int lues = 0;
    suivi_ = [&](std::u16string_view, std::u16string_view) {
        if (++lues == 2) {
            std::filesystem::rename(dossier_ / "nouveau.ini", ModuleVbn::CheminIni);
        }
    };
    EXPECT_EQ(Convertir(u"21,5"), u"vingt-et-une unités et cinq dixièmes");
    // Two reads of the first try, then the four of the second.
    EXPECT_EQ(lues, 6);
}

// The choice is read at each conversion: an edit shows at the next one, and taking the section
// away gives back the original writing.
TEST_F(Orthographe, UneModificationSertALaConversionSuivante) {
    Ecrire(Lexique(Pays::Belgique, "Orthographe=traditionnelle\r\n"));
    EXPECT_EQ(Convertir(u"21,5"), u"vingt et une unités et cinq dixièmes");
    Ecrire(Lexique(Pays::Belgique, "Orthographe=rectifi\xE9"
                                   "e\r\n"));
    EXPECT_EQ(Convertir(u"21,5"), u"vingt-et-une unités et cinq dixièmes");
    Ecrire(Lexique(Pays::Belgique, ""));
    EXPECT_EQ(Convertir(u"21,5"), u"vingt-et une unités cinq dixièmes");
}

struct CasReglage {
    const char* nom;
    std::string grammaire;
    std::u16string attendu; // for 71
};

void PrintTo(const CasReglage& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Reglage : public Orthographe, public testing::WithParamInterface<CasReglage> {};

TEST_P(Reglage, PermisOuRefuse) {
    Ecrire(Lexique(Pays::Belgique, GetParam().grammaire));
    EXPECT_EQ(Convertir(u"71"), GetParam().attendu);
}

constexpr std::u16string_view Orthographes =
    u" » : les valeurs permises sont « traditionnelle » et « rectifiée » (ou aucune valeur, pour "
    u"l'écriture d'origine du programme).";

INSTANTIATE_TEST_SUITE_P(
    Valeurs, Reglage,
    testing::Values(
        CasReglage{"OrthographeVide", "Orthographe=\r\nSoixante-dix=oui\r\n", u"septante-et un"},
        // Without an orthography, Soixante-dix is not asked: the original writing stays.
        CasReglage{"SoixanteDixSeul", "Soixante-dix=peut-\xEAtre\r\n", u"septante-et un"},
        CasReglage{"SoixanteDixNon", "Orthographe=traditionnelle\r\nSoixante-dix=non\r\n",
                   u"septante et un"},
        CasReglage{"NomsSansCasse", "orthographe=traditionnelle\r\n", u"septante et un"},
        CasReglage{"Majuscule", "Orthographe=Traditionnelle\r\n",
                   u"refus : La clé Orthographe de la section [Grammaire] du lexique « LEXIQUE » "
                   u"vaut « Traditionnelle" +
                       std::u16string(Orthographes)},
        CasReglage{"SansAccent", "Orthographe=rectifiee\r\n",
                   u"refus : La clé Orthographe de la section [Grammaire] du lexique « LEXIQUE » "
                   u"vaut « rectifiee" +
                       std::u16string(Orthographes)},
        CasReglage{"EnUtf8",
                   "Orthographe=rectifi\xC3\xA9"
                   "e\r\n",
                   u"refus : Le mot de la clé Orthographe de la section [Grammaire] du lexique « "
                   u"LEXIQUE » est « rectifiÃ©e » : le lexique semble enregistré en UTF-8 sans "
                   u"marque, au lieu de Windows-1252."},
        CasReglage{"Commentaire", "Orthographe=traditionnelle ; France\r\n",
                   u"refus : Le mot de la clé Orthographe de la section [Grammaire] du lexique « "
                   u"LEXIQUE » est « traditionnelle ; France » : il semble porter un "
                   u"commentaire."},
        CasReglage{"SoixanteDixAutre", "Orthographe=traditionnelle\r\nSoixante-dix=1\r\n",
                   u"refus : La clé Soixante-dix de la section [Grammaire] du lexique « LEXIQUE » "
                   u"vaut « 1 » : les valeurs permises sont « oui » et « non »."}),
    [](const testing::TestParamInfo<CasReglage>& cas) { return std::string(cas.param.nom); });

} // namespace
