// Sums of money, with the shipped lexicons of France, Belgium and Switzerland, in the
// traditional spelling and in the 1990 one. Every expected text comes from the authorities
// named beside its rows:
//   [AF]   Académie française, Dictionnaire, 9e édition: "euro", "franc", "centime", "vingt",
//          "cent", "mille", "million", "un";
//   [BU]   Grevisse, Goosse, Le Bon Usage: the noun singular below two (zéro euro, un euro),
//          plural from two; million followed by de, but not by another numeral;
//   [1990] « Les rectifications de l'orthographe », Journal officiel, 6 décembre 1990: every
//          numeral joined by hyphens, million and milliard apart as nouns;
//   [BDF]  the Banque de France's rules for cheques: the sum in words, in euros and centimes
//          (vingt et un euros et cinquante centimes), never rounded;
//   [OQLF] Office québécois de la langue française, Banque de dépannage linguistique, « Écriture
//          des sommes d'argent »: douze dollars cinquante, neither et nor cents after dollars;
//          0,75 $ is soixante-quinze cents; the sign after the sum, 12,50 $ CA;
//   [OMon] Ordonnance (suisse) sur la monnaie, art. 1: franc (fr.), centime (c.), CHF (ISO 4217).
// How digits are typed (dots and apostrophes between groups) is no matter of French grammar:
// the rows name the choice, listed in the README.
#include "OutilsPays.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using OutilsTest::CasPays;
using OutilsTest::LexiquesPays;
using OutilsTest::NomDuCasPays;
using OutilsTest::Pays;

using OutilsTest::B;
using OutilsTest::F;
using OutilsTest::L;
using OutilsTest::S;

class Montant : public LexiquesPays, public testing::WithParamInterface<CasPays> {};

TEST_P(Montant, SelonLesAutorites) {
    EcritSelonLaLigne(GetParam(), Forme::Montant);
}

// The noun is singular below two, plural from two [BU] [AF "euro", "franc"]; the numerals stay
// masculine, with et before un from vingt to soixante and after septante, huitante and nonante,
// never after quatre-vingt [AF "vingt", "un"] [BU].
INSTANTIATE_TEST_SUITE_P(
    NombreDuNom, Montant,
    testing::Values(
        CasPays{"ZeroEuro", F, u"0", u"zéro euro", u""},
        CasPays{"ZeroEuroSansCentimes", F, u"0,00", u"zéro euro", u""},
        CasPays{"ZeroFranc", S, u"0", u"zéro franc", u""},
        CasPays{"UnEuro", F, u"1", u"un euro", u""}, CasPays{"UnFranc", S, u"1", u"un franc", u""},
        CasPays{"DeuxEuros", F, u"2", u"deux euros", u""},
        CasPays{"VingtEtUnEuros", F, u"21", u"vingt et un euros", u"vingt-et-un euros"},
        CasPays{"SoixanteEtOnzeEuros", F, u"71", u"soixante et onze euros",
                u"soixante-et-onze euros"},
        CasPays{"SeptanteEtUnEuros", B, u"71", u"septante et un euros", u"septante-et-un euros"},
        CasPays{"QuatreVingtUnEuros", F, u"81", u"quatre-vingt-un euros", u""},
        CasPays{"QuatreVingtUnEurosBelgique", B, u"81", u"quatre-vingt-un euros", u""},
        CasPays{"HuitanteEtUnFrancs", S, u"81", u"huitante et un francs", u"huitante-et-un francs"},
        CasPays{"VingtEtUnMilleEuros", F, u"21000", u"vingt et un mille euros",
                u"vingt-et-un-mille euros"}),
    NomDuCasPays);

// A multiplied vingt or cent that ends the number keeps its s before the noun; before mille it
// has none [AF "vingt", "cent", "mille"]; huitante is no multiplied vingt [BU].
INSTANTIATE_TEST_SUITE_P(
    VingtEtCent, Montant,
    testing::Values(CasPays{"QuatreVingtsEuros", F, u"80", u"quatre-vingts euros", u""},
                    CasPays{"QuatreVingtsEurosBelgique", B, u"80", u"quatre-vingts euros", u""},
                    CasPays{"HuitanteFrancs", S, u"80", u"huitante francs", u""},
                    CasPays{"DeuxCentsEuros", F, u"200", u"deux cents euros", u"deux-cents euros"},
                    CasPays{"DeuxCentUnEuros", F, u"201", u"deux cent un euros",
                            u"deux-cent-un euros"},
                    CasPays{"DeuxCentMilleEuros", F, u"200000", u"deux cent mille euros",
                            u"deux-cent-mille euros"},
                    CasPays{"DeuxCentMilleEurosGroupes", F, u"200 000", u"deux cent mille euros",
                            u"deux-cent-mille euros"},
                    CasPays{"QuatreVingtMilleEuros", F, u"80000", u"quatre-vingt mille euros",
                            u"quatre-vingt-mille euros"},
                    CasPays{"CentEuros", F, u"100", u"cent euros", u""},
                    CasPays{"MilleEuros", F, u"1000", u"mille euros", u""}),
    NomDuCasPays);

// Million and milliard are nouns: the currency is their complement, with de, when they end the
// whole part, and not when a numeral follows them [AF "million"] [BU]; they stand apart in the
// 1990 spelling too [1990].
INSTANTIATE_TEST_SUITE_P(
    MillionDe, Montant,
    testing::Values(CasPays{"UnMillionDEuros", F, u"1000000", u"un million d'euros", u""},
                    CasPays{"UnMillionDEurosGroupes", F, u"1 000 000", u"un million d'euros", u""},
                    CasPays{"DeuxMillionsDEuros", F, u"2000000", u"deux millions d'euros", u""},
                    CasPays{"DeuxMillionsDeFrancs", S, u"2000000", u"deux millions de francs", u""},
                    CasPays{"UnMilliardDEuros", F, u"1000000000", u"un milliard d'euros", u""},
                    CasPays{"DeuxCentsMillionsDEuros", F, u"200000000",
                            u"deux cents millions d'euros", u"deux-cents millions d'euros"},
                    CasPays{"QuatreVingtsMilliardsDEuros", B, u"80000000000",
                            u"quatre-vingts milliards d'euros", u""},
                    CasPays{"UnMillionDeuxCentMilleEuros", F, u"1200000",
                            u"un million deux cent mille euros",
                            u"un million deux-cent-mille euros"},
                    CasPays{"UnMillionUnEuros", F, u"1000001", u"un million un euros", u""},
                    CasPays{"UnMillionDEurosEtCinquanteCentimes", F, u"1000000,50",
                            u"un million d'euros et cinquante centimes", u""}),
    NomDuCasPays);

// The decimals are the centimes, two places, read as a whole number of centimes: 12,5 is douze
// euros et cinquante centimes; et joins the two parts; a sum below one is its centimes alone,
// and a round sum has no zéro centime [BDF] [AF "centime"]. Trailing zeros are no centimes.
INSTANTIATE_TEST_SUITE_P(
    Centimes, Montant,
    testing::Values(
        CasPays{"UnCentime", F, u"0,01", u"un centime", u""},
        CasPays{"CinquanteCentimes", F, u"0,5", u"cinquante centimes", u""},
        CasPays{"CinquanteCentimesSansZero", F, u",50", u"cinquante centimes", u""},
        CasPays{"UnEuroEtUnCentime", F, u"1,01", u"un euro et un centime", u""},
        CasPays{"UnEuroEtCinquanteCentimes", F, u"1,5", u"un euro et cinquante centimes", u""},
        CasPays{"DouzeEurosEtCinquanteCentimes", F, u"12,50", u"douze euros et cinquante centimes",
                u""},
        CasPays{"QuatreVingtsEtQuatreVingts", F, u"80,80",
                u"quatre-vingts euros et quatre-vingts centimes", u""},
        CasPays{"VingtEtUnCentimes", F, u"0,21", u"vingt et un centimes", u"vingt-et-un centimes"},
        CasPays{"SoixanteDixCentimes", F, u"0,7", u"soixante-dix centimes", u""},
        CasPays{"SeptanteCentimes", B, u"0,7", u"septante centimes", u""},
        CasPays{"SoixanteEtOnzeDeuxFois", F, u"71,71",
                u"soixante et onze euros et soixante et onze centimes",
                u"soixante-et-onze euros et soixante-et-onze centimes"},
        CasPays{"UnFrancEtCinqCentimes", S, u"1,05", u"un franc et cinq centimes", u""},
        CasPays{"DouzeEurosRonds", F, u"12,00", u"douze euros", u""},
        CasPays{"ZerosAuDelaDesCentimes", F, u"12,5000", u"douze euros et cinquante centimes", u""},
        CasPays{"VirguleSeule", F, u"5,", u"cinq euros", u""}),
    NomDuCasPays);

// A sum is never rounded: a third decimal that is not zero is refused, naming it [BDF].
INSTANTIATE_TEST_SUITE_P(
    Refus, Montant,
    testing::Values(
        CasPays{"TroisiemeDecimale", F, u"12,505",
                u"refus : Un montant compte au plus deux décimales, celles de la sous-unité (les "
                u"centimes) : sa troisième décimale est 5. Un montant n'est jamais arrondi ; "
                u"écrivez-le au centime près.",
                u""},
        CasPays{"QuatriemeDecimale", F, u"12,5001",
                u"refus : Un montant compte au plus deux décimales, celles de la sous-unité (les "
                u"centimes) : sa quatrième décimale est 1. Un montant n'est jamais arrondi ; "
                u"écrivez-le au centime près.",
                u""},
        CasPays{"Negatif", F, u"-5",
                u"refus : Le nombre est négatif : les nombres négatifs ne sont pas lus.", u""}),
    NomDuCasPays);

// A sum as invoices type it. With a comma for the centimes, dots and apostrophes separate the
// groups of three (1.234,50, the Swiss 1'234,50); without one, one or two digits after a single
// dot are the centimes (12.50), several dots separate groups (1.234.567), and Switzerland's
// 1'234.50 is its francs and centimes. The currency's sign or code, before or after, is the
// lexicon's: € and EUR (ISO 4217) for the euro, CHF and fr. for the franc [OMon].
INSTANTIATE_TEST_SUITE_P(
    Factures, Montant,
    testing::Values(
        CasPays{"PointsEntreLesMilliers", F, u"1.234,50",
                u"mille deux cent trente-quatre euros et cinquante centimes",
                u"mille-deux-cent-trente-quatre euros et cinquante centimes"},
        CasPays{"ApostropheEntreLesMilliers", B, u"1'234,50",
                u"mille deux cent trente-quatre euros et cinquante centimes",
                u"mille-deux-cent-trente-quatre euros et cinquante centimes"},
        CasPays{"PointDesCentimes", F, u"12.50", u"douze euros et cinquante centimes", u""},
        CasPays{"PointDUnChiffre", F, u"12.5", u"douze euros et cinquante centimes", u""},
        CasPays{"PlusieursPoints", B, u"1.234.567",
                u"un million deux cent trente-quatre mille cinq cent soixante-sept euros",
                u"un million deux-cent-trente-quatre-mille-cinq-cent-soixante-sept euros"},
        CasPays{"SuisseApostrophePoint", S, u"1'234.50",
                u"mille deux cent trente-quatre francs et cinquante centimes",
                u"mille-deux-cent-trente-quatre francs et cinquante centimes"},
        CasPays{"SuisseEspaceFinePoint", S, u"1\u202F234.05",
                u"mille deux cent trente-quatre francs et cinq centimes",
                u"mille-deux-cent-trente-quatre francs et cinq centimes"},
        CasPays{"EuroApres", F, u"12,50\u00A0€", u"douze euros et cinquante centimes", u""},
        CasPays{"EuroAvant", F, u"€ 12,50", u"douze euros et cinquante centimes", u""},
        CasPays{"CodeColle", B, u"12,50EUR", u"douze euros et cinquante centimes", u""},
        CasPays{"CodeSuisseAvant", S, u"CHF 12.50", u"douze francs et cinquante centimes", u""},
        CasPays{"AbreviationSuisse", S, u"fr. 1'000", u"mille francs", u""},
        CasPays{"CentimesEtSigne", F, u"0,50 EUR", u"cinquante centimes", u""}),
    NomDuCasPays);

// What cannot be read one way only, or is in another currency, is refused, naming the readings
// or the currency; a number keeps its rule, where a dot is a comma.
INSTANTIATE_TEST_SUITE_P(
    FacturesRefusees, Montant,
    testing::Values(
        CasPays{"UnPointTroisChiffres", F, u"1.000",
                u"refus : Le montant 1.000 est ambigu : son point peut séparer les milliers "
                u"(1 000) ou marquer les décimales (1,000). Écrivez 1 000 ou 1000 pour le "
                u"premier, 1,000 pour le second.",
                u""},
        CasPays{"DouzeMilleTrois", F, u"12.300",
                u"refus : Le montant 12.300 est ambigu : son point peut séparer les milliers "
                u"(12 300) ou marquer les décimales (12,300). Écrivez 12 300 ou 12300 pour le "
                u"premier, 12,300 pour le second.",
                u""},
        CasPays{"PointApresLaVirgule", F, u"1,234.50",
                u"refus : Le montant a un point après sa virgule, en position 6 : avec une "
                u"virgule pour les décimales, le point et l'apostrophe ne séparent que les "
                u"groupes de trois chiffres de la partie entière, comme dans 1.234,50 ou "
                u"1'234,50.",
                u""},
        CasPays{"PointsMalGroupes", F, u"1.23,50",
                u"refus : Les chiffres sont mal groupés : le groupe « 23 », en position 3, devrait "
                u"compter trois chiffres. Les chiffres se groupent par trois de part et d'autre "
                u"de la virgule, comme dans 1 234 567,891 2.",
                u""},
        CasPays{"DollarsEnFrance", F, u"12 $",
                u"refus : Le montant est écrit avec « $ », celui des dollars, qui n'est pas un "
                u"signe de la monnaie du lexique « LEXIQUE » : il écrit des euros, dont les "
                u"signes sont « € » et « EUR ».",
                u""},
        CasPays{"EurosEnSuisse", S, u"EUR 12",
                u"refus : Le montant est écrit avec « EUR », celui des euros, qui n'est pas un "
                u"signe de la monnaie du lexique « LEXIQUE » : il écrit des francs, dont les "
                u"signes sont « CHF » et « Fr. ».",
                u""},
        CasPays{"SigneInconnu", F, u"12 abc",
                u"refus : Le montant est écrit avec « abc », qui n'est pas un signe de la "
                u"monnaie du lexique « LEXIQUE » : il écrit des euros, dont les signes sont « € » "
                u"et « EUR ».",
                u""}),
    NomDuCasPays);

TEST_F(LexiquesPays, UnNombreLitSonPointCommeUneVirgule) {
    Choisir(Pays::France, false);
    EXPECT_EQ(Convertir(u"1.000", Forme::Nombre), u"une unité");
    EXPECT_EQ(Convertir(u"1.5", Forme::Rang),
              u"refus : Un rang est un nombre entier, à partir de 1 : il s'écrit sans virgule ni "
              u"décimales.");
}

// The shipped Vbnum.ini chooses no orthography: its numbers keep the original writing, and its
// sums, which have none, are traditional (vingt et un euros, not the numbers' vingt-et un).
INSTANTIATE_TEST_SUITE_P(
    LexiqueLivre, Montant,
    testing::Values(
        CasPays{"VingtEtUnEuros", L, u"21", u"vingt et un euros", u"vingt-et-un euros"},
        CasPays{"SeptanteEtUnEuros", L, u"71", u"septante et un euros", u"septante-et-un euros"},
        CasPays{"CentMilleEuros", L, u"100000", u"cent mille euros", u"cent-mille euros"},
        CasPays{"QuatreVingtsEuros", L, u"80,8", u"quatre-vingts euros et quatre-vingts centimes",
                u""}),
    NomDuCasPays);

// The refusal of a third decimal comes before any read: no lexicon is needed to say it.
TEST_F(LexiquesPays, LaTroisiemeDecimaleEstRefuseeSansLecture) {
    ModuleVbn::CheminIni = dossier_ / "absent.ini";
    EXPECT_EQ(Convertir(u"0,001", Forme::Montant),
              u"refus : Un montant compte au plus deux décimales, celles de la sous-unité (les "
              u"centimes) : sa troisième décimale est 1. Un montant n'est jamais arrondi ; "
              u"écrivez-le au centime près.");
    EXPECT_EQ(lectures_, "");
}

// The currency's words are the lexicon's, read as every word is: a missing one refuses the sum
// with the key, the section and the file; a word that cannot be right is refused as in a
// number; an empty joining word joins the two parts with nothing.
struct CasMonnaie {
    const char* nom;
    std::string monnaie; // the lines of [Monnaie], or none for no section
    std::u16string_view nb;
    std::u16string_view attendu;
};

void PrintTo(const CasMonnaie& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Monnaie : public LexiquesPays, public testing::WithParamInterface<CasMonnaie> {};

TEST_P(Monnaie, LesMotsDuLexique) {
    std::string octets = OutilsTest::LireOctets(OutilsTest::LexiquePays(Pays::France));
    octets = octets.substr(0, octets.find("[Monnaie]"));
    if (!GetParam().monnaie.empty()) {
        octets += "[Monnaie]\r\n" + GetParam().monnaie;
    }
    Ecrire(octets);
    EXPECT_EQ(Convertir(GetParam().nb, Forme::Montant), GetParam().attendu);
}

const std::string Euros = "Unite=euro\r\nUnites=euros\r\nComplement=d'euros\r\n"
                          "SousUnite=centime\r\nSousUnites=centimes\r\n";

INSTANTIATE_TEST_SUITE_P(
    Lexique, Monnaie,
    testing::Values(
        CasMonnaie{"SansSection", "", u"2",
                   u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé Unites de la "
                   u"section [Monnaie]."},
        CasMonnaie{"SansLiaison", Euros, u"2,5",
                   u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé Liaison de la "
                   u"section [Monnaie]."},
        // A sum that needs no joining word does not need it in the lexicon.
        CasMonnaie{"SansLiaisonPourUnePartie", Euros, u"2", u"deux euros"},
        CasMonnaie{"LiaisonVide", Euros + "Liaison=\r\n", u"12,5",
                   u"douze euros cinquante centimes"},
        CasMonnaie{"SansSousUnite", "Unite=euro\r\nLiaison=et\r\n", u"1,01",
                   u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé SousUnite de la "
                   u"section [Monnaie]."},
        CasMonnaie{"Commentaire", Euros + "Liaison=et ; ou rien\r\n", u"1,5",
                   u"refus : Le mot de la clé Liaison de la section [Monnaie] du lexique « "
                   u"LEXIQUE » est « et ; ou rien » : il semble porter un commentaire."},
        CasMonnaie{"NomsSansCasse", "unite=euro\r\nLIAISON=et\r\nsousunites=centimes\r\n", u"1,5",
                   u"un euro et cinquante centimes"},
        CasMonnaie{"Dollar",
                   "Unite=dollar\r\nUnites=dollars\r\nComplement=de dollars\r\n"
                   "SousUnite=cent\r\nSousUnites=cents\r\nLiaison=et\r\n",
                   u"2000000,01", u"deux millions de dollars et un cent"},
        // An empty name of the currency would write a sum without it.
        CasMonnaie{
            "UnitesVides", "Unite=euro\r\nUnites=\r\n", u"2",
            u"refus : Le lexique « LEXIQUE » n'a pas de mot pour la clé Unites de la section "
            u"[Monnaie] : sa valeur est vide."},
        // A NUL cuts the word: the platform reads « eu », which is no currency's name.
        CasMonnaie{
            "CoupeParNul", std::string("Unite=euro\r\nUnites=eu\0ros\r\n", 27), u"2",
            u"refus : Le mot de la clé Unites de la section [Monnaie] du lexique « LEXIQUE » "
            u"est « eu » : un caractère nul le coupe, et ce qui le suit sur sa ligne n'est "
            u"pas lu."},
        CasMonnaie{"GenreMalEcrit", Euros + "Genre=feminin\r\n", u"2",
                   u"refus : La clé Genre de la section [Monnaie] du lexique « LEXIQUE » vaut « "
                   u"feminin » : les valeurs permises sont « masculin » et « féminin » (ou aucune "
                   u"valeur, pour « masculin »)."},
        CasMonnaie{"SansSignes", Euros + "Liaison=et\r\n", u"12 €",
                   u"refus : Le montant est écrit avec « € », mais le lexique « LEXIQUE » ne dit "
                   u"pas les signes de sa monnaie (clé Signes de la section [Monnaie]) : écrivez "
                   u"le montant sans « € », ou ajoutez-le à cette clé."}),
    [](const testing::TestParamInfo<CasMonnaie>& cas) { return std::string(cas.param.nom); });

// Each currency's grammar, as its lexicon says it. A feminine unit takes une where un is the
// last numeral: une livre, vingt et une livres, quatre-vingt-une, cent une; un before mille may
// stay and stays, and million is a noun of its own, masculine [AF "un", "million"] [BU]; penny,
// pence [AF "penny"]. A currency without a subunit (the franc CFA) has no decimals but zeros.
// Canada writes the cents after the dollars without et nor their name, and names them below one
// dollar [OQLF].
struct CasDevise {
    const char* nom;
    std::u16string_view nb;
    std::u16string_view attendu;
};

void PrintTo(const CasDevise& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Devise : public LexiquesPays, public testing::WithParamInterface<CasDevise> {
protected:
    void Monnaie(const std::string& lignes) {
        std::string octets = OutilsTest::LireOctets(OutilsTest::LexiquePays(Pays::France));
        Ecrire(octets.substr(0, octets.find("[Monnaie]")) + "[Monnaie]\r\n" + lignes);
    }
};

class Livre : public Devise {};
class FrancCfa : public Devise {};
class DollarCanadien : public Devise {};

TEST_P(Livre, AuFeminin) {
    Monnaie("Unite=livre sterling\r\nUnites=livres sterling\r\nComplement=de livres "
            "sterling\r\nSousUnite=penny\r\nSousUnites=pence\r\nLiaison=et\r\n"
            "Genre=f\xE9minin\r\nSignes=\xA3 GBP\r\n");
    EXPECT_EQ(Convertir(GetParam().nb, Forme::Montant), GetParam().attendu);
}

TEST_P(FrancCfa, SansSousUnite) {
    Monnaie("Unite=franc CFA\r\nUnites=francs CFA\r\nComplement=de francs CFA\r\n"
            "Subdivision=aucune\r\nSignes=FCFA XOF\r\n");
    EXPECT_EQ(Convertir(GetParam().nb, Forme::Montant), GetParam().attendu);
}

TEST_P(DollarCanadien, CentsSansLeurNom) {
    Monnaie("Unite=dollar\r\nUnites=dollars\r\nComplement=de dollars\r\nSousUnite=cent\r\n"
            "SousUnites=cents\r\nLiaison=et\r\nSubdivision=sans nom\r\nSignes=$ $CA CAD\r\n");
    EXPECT_EQ(Convertir(GetParam().nb, Forme::Montant), GetParam().attendu);
}

const auto NomDevise = [](const testing::TestParamInfo<CasDevise>& cas) {
    return std::string(cas.param.nom);
};

INSTANTIATE_TEST_SUITE_P(
    Sterling, Livre,
    testing::Values(CasDevise{"Une", u"1", u"une livre sterling"},
                    CasDevise{"VingtEtUne", u"21", u"vingt et une livres sterling"},
                    CasDevise{"QuatreVingtUne", u"81", u"quatre-vingt-une livres sterling"},
                    CasDevise{"CentUne", u"101", u"cent une livres sterling"},
                    CasDevise{"VingtEtUnMille", u"21000", u"vingt et un mille livres sterling"},
                    CasDevise{"UnMillionDe", u"1000000", u"un million de livres sterling"},
                    CasDevise{"UnMillionUne", u"1000001", u"un million une livres sterling"},
                    CasDevise{"ZeroLivre", u"0", u"zéro livre sterling"},
                    CasDevise{"UnPenny", u"1,01 £", u"une livre sterling et un penny"},
                    CasDevise{"VingtEtUnPence", u"GBP 0,21", u"vingt et un pence"}),
    NomDevise);

INSTANTIATE_TEST_SUITE_P(
    Cfa, FrancCfa,
    testing::Values(CasDevise{"Douze", u"12 FCFA", u"douze francs CFA"},
                    CasDevise{"ZerosSeulement", u"12,00", u"douze francs CFA"},
                    CasDevise{"Decimales", u"12,50",
                              u"refus : Un montant en francs CFA n'a pas de décimales : cette "
                              u"monnaie n'a pas de sous-unité (clé Subdivision de la section "
                              u"[Monnaie] du lexique « LEXIQUE » : « aucune »). Écrivez le montant "
                              u"sans décimales."},
                    CasDevise{"SousUnFranc", u"0,50",
                              u"refus : Un montant en francs CFA n'a pas de décimales : cette "
                              u"monnaie n'a pas de sous-unité (clé Subdivision de la section "
                              u"[Monnaie] du lexique « LEXIQUE » : « aucune »). Écrivez le montant "
                              u"sans décimales."}),
    NomDevise);

INSTANTIATE_TEST_SUITE_P(
    Canada, DollarCanadien,
    testing::Values(CasDevise{"DouzeDollarsCinquante", u"12,50 $", u"douze dollars cinquante"},
                    CasDevise{"UnDollarCinq", u"1,05 $ CA", u"un dollar cinq"},
                    CasDevise{"CentsSeuls", u"0,75 $", u"soixante-quinze cents"},
                    CasDevise{"Rond", u"CAD 2000000", u"deux millions de dollars"},
                    CasDevise{"Euros", u"12 €",
                              u"refus : Le montant est écrit avec « € », celui des euros, qui "
                              u"n'est pas un signe de la monnaie du lexique « LEXIQUE » : il écrit "
                              u"des dollars, dont les signes sont « $ », « $CA » et « CAD »."}),
    NomDevise);

} // namespace
