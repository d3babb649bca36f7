// The reader's rules, each on a few bytes written exactly, read whole and one byte at a time.
// Each answer is the one the platform's own reader gives on the same bytes (the Windows judge
// checks them all again against it).
#include "lexicon/ModuleProfil.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

struct CasProfil {
    const char* nom;
    std::string_view octets;
    std::u16string_view section;
    std::u16string_view cle;
    std::optional<std::u16string_view> attendu; // nullopt: section or key absent
};

void PrintTo(const CasProfil& cas, std::ostream* flux) {
    *flux << cas.nom;
}

std::optional<std::u16string> Lire(const CasProfil& cas, std::size_t tailleMorceau) {
    ModuleProfil::AnalyseurProfil analyseur(cas.section, cas.cle);
    for (std::size_t i = 0; i < cas.octets.size(); i += tailleMorceau) {
        if (!analyseur.Ajouter(cas.octets.substr(i, tailleMorceau))) {
            break;
        }
    }
    return analyseur.Terminer();
}

class RegleProfil : public testing::TestWithParam<CasProfil> {};

TEST_P(RegleProfil, DonneLaValeurAttendue) {
    const CasProfil& cas = GetParam();
    EXPECT_EQ(Lire(cas, cas.octets.size() + 1), cas.attendu) << "lu d'un bloc";
    // A line, a name or a value may straddle two reads of the file.
    EXPECT_EQ(Lire(cas, 1), cas.attendu) << "lu octet par octet";
}

// A lookup of a settled version checks the bytes its answer needed, and no more: whatever
// follows them (nothing, or other text) must leave the answer as it is.
TEST_P(RegleProfil, NeDependQueDesOctetsQuIlALus) {
    const CasProfil& cas = GetParam();
    for (const std::size_t tailleMorceau : {cas.octets.size() + 1, std::size_t{1}}) {
        ModuleProfil::AnalyseurProfil analyseur(cas.section, cas.cle);
        std::optional<std::size_t> lus; // set once the analyser needs no more
        for (std::size_t i = 0; i < cas.octets.size() && !lus; i += tailleMorceau) {
            if (!analyseur.Ajouter(cas.octets.substr(i, tailleMorceau))) {
                lus = i + analyseur.OctetsLus();
            }
        }
        if (!lus) {
            continue; // the answer waited for the end of the file
        }
        ASSERT_LE(*lus, cas.octets.size());
        const std::string debut(cas.octets.substr(0, *lus));
        for (const std::string& suite : {""s, "x"s, "\0="s, "\r\n[S]\r\nAbc=y\r\n7=autre\r\n"s}) {
            const std::string octets = debut + suite;
            const CasProfil autre{cas.nom, octets, cas.section, cas.cle, {}};
            EXPECT_EQ(Lire(autre, autre.octets.size() + 1), cas.attendu)
                << "suivi de « " << suite << " » après " << *lus << " octets";
        }
    }
}

constexpr std::optional<std::u16string_view> Absent = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Lexique, RegleProfil,
    testing::Values(
        CasProfil{"simple", "[Chiffres]\r\n7=sept\r\n", u"Chiffres", u"7", u"sept"},
        // Names: ASCII letters without regard to case, nothing else folded.
        CasProfil{"section_sans_casse", "[chiffres]\n7=sept\n", u"CHIFFRES", u"7", u"sept"},
        CasProfil{"cle_sans_casse", "[S]\nAbc=x\n", u"S", u"aBC", u"x"},
        CasProfil{"accent_compte",
                  "[D\xE9"
                  "cimale]\n1=a\n",
                  u"DÉcimale", u"1", Absent},
        CasProfil{"accent_en_1252",
                  "[D\xE9"
                  "cimale]\n1=a\n",
                  u"Décimale", u"1", u"a"},
        // Blanks are tab, vertical tab, form feed, Ctrl-Z and space; not the no-break space.
        CasProfil{"blancs_dans_en_tete", " \t[  Chiffres \t]\n1=un\n", u"Chiffres", u"1", u"un"},
        CasProfil{"blancs_autour", "[S]\n  7 \t=  sept  \t\r\n", u"S", u"7", u"sept"},
        CasProfil{"blancs_de_controle", "\x0B[\x1AS\x0C]\n\x1A\x0Bk\x0C=\x1A\x0Bv\x0C\x1A\n", u"S",
                  u"k", u"v"},
        CasProfil{"blancs_dans_la_valeur_restent",
                  "[S]\nk=a \x1A\x0B"
                  "b\n",
                  u"S", u"k",
                  u"a \x1A\x0B"
                  "b"},
        CasProfil{"espace_insecable_nest_pas_blanc", "[S]\n\xA0k=v\n", u"S", u"k", Absent},
        CasProfil{"nom_demande_sans_blancs", "[S]\nk=v\n", u" S\t", u"\x0Bk ", u"v"},
        // Headers: the name runs to the last "]"; without one the line is an entry.
        CasProfil{"texte_apres_crochet", "[S] reste ; ignore\nk=v\n", u"S", u"k", u"v"},
        CasProfil{"entree_apres_crochet_ignoree", "[S]k=v\nk=w\n", u"S", u"k", u"w"},
        CasProfil{"dernier_crochet", "[S]x]\nk=v\n", u"S]x", u"k", u"v"},
        CasProfil{"crochets_imbriques", "[[S]]\nk=v\n", u"[S]", u"k", u"v"},
        CasProfil{"sans_crochet_fermant_pas_de_section", "[S]\n[T\nk=v\n", u"S", u"k", u"v"},
        CasProfil{"sans_crochet_fermant_une_entree", "[S]\n[T=1\n", u"S", u"[T", u"1"},
        CasProfil{"crochet_apres_texte", "[S]\n x [T]\nk=v\n", u"S", u"k", u"v"},
        // Entries: split at the first "="; a line without one is a key without value.
        CasProfil{"premier_egal", "[S]\nk = a = b\n", u"S", u"k", u"a = b"},
        CasProfil{"ligne_sans_egal", "[S]\nk\n", u"S", u"k", Absent},
        CasProfil{"ligne_sans_egal_cache_la_suite", "[S]\nk\nk=v\n", u"S", u"k", Absent},
        CasProfil{"ligne_vide_nest_rien", "[S]\n\n \t\n=v\n", u"S", u"", u"v"},
        CasProfil{"cle_vide", "[S]\nk=w\n =v\n", u"S", u"", u"v"},
        // No comments: a ";" begins a name like any other character.
        CasProfil{"point_virgule_cle", "[S]\n;k=v\n  ; k=w\nk=x\n", u"S", u"k", u"x"},
        CasProfil{"point_virgule_nom", "[S]\n;k=v\n", u"S", u";k", u"v"},
        CasProfil{"point_virgule_seul", "[S]\n;k=v\n", u"S", u"k", Absent},
        CasProfil{"point_virgule_dans_valeur", "[S]\nk=v ;c\n", u"S", u"k", u"v ;c"},
        CasProfil{"point_virgule_devant_section", ";[S]\nk=v\n", u"S", u"k", Absent},
        // Quotes: one matching pair around the whole value, once its blanks are gone.
        CasProfil{"guillemets", "[S]\nk=\"sept\"\n", u"S", u"k", u"sept"},
        CasProfil{"apostrophes", "[S]\nk=  'sept '  \n", u"S", u"k", u"sept "},
        CasProfil{"guillemets_dissemblables", "[S]\nk=\"sept'\n", u"S", u"k", u"\"sept'"},
        CasProfil{"une_paire_seulement", "[S]\nk=\"\"x\"\"\n", u"S", u"k", u"\"x\""},
        CasProfil{"guillemet_seul", "[S]\nk=\"\n", u"S", u"k", u"\""},
        CasProfil{"guillemets_vides", "[S]\nk=\"\"\n", u"S", u"k", u""},
        CasProfil{"guillemets_interieurs", "[S]\nk=a\"b\"\n", u"S", u"k", u"a\"b\""},
        CasProfil{"guillemets_de_cle_restent", "[S]\n\"k\"=v\n", u"S", u"\"k\"", u"v"},
        CasProfil{"valeur_vide", "[S]\nk=\nj=v\n", u"S", u"k", u""},
        // Sections and keys given twice: the first section of a name, its first entry.
        CasProfil{"premiere_cle_gagne", "[S]\nk=a\nK=b\n", u"S", u"k", u"a"},
        CasProfil{"premiere_section_seule", "[S]\na=1\n[s]\nk=2\n", u"S", u"k", Absent},
        CasProfil{"autre_section", "[A]\nk=1\n[B]\nj=2\n", u"B", u"k", Absent},
        CasProfil{"section_suivante", "[A]\nk=1\n[B]\nk=2\n", u"B", u"k", u"2"},
        CasProfil{"hors_section", "k=v\n[S]\n", u"S", u"k", Absent},
        CasProfil{"section_absente", "[A]\nk=1\n", u"S", u"k", Absent},
        // Lines before the first header are the section with the empty name; "[]" comes later.
        CasProfil{"avant_la_premiere_section", "k=v\n[S]\nk=w\n", u"", u"k", u"v"},
        CasProfil{"section_vide_jamais_trouvee", "[]\nk=v\n", u"", u"k", Absent},
        // A NUL ends a name or a value, but not the line.
        CasProfil{"nul_termine_valeur", "[S]\nk=ab\0cd\n"sv, u"S", u"k", u"ab"},
        CasProfil{"nul_termine_cle", "[S]\nk\0x=v\n"sv, u"S", u"k", u"v"},
        CasProfil{"nul_termine_section", "[S\0x]\nk=v\n"sv, u"S", u"k", u"v"},
        CasProfil{"nul_ne_finit_pas_la_ligne", "[S]\nj=1\0k=v\n"sv, u"S", u"k", Absent},
        CasProfil{"nul_avant_le_guillemet", "[S]\nk=\"a\0\"\n"sv, u"S", u"k", u"\"a"},
        CasProfil{"blancs_avant_nul_restent", "[S]\nk=ab \0 \n"sv, u"S", u"k", u"ab "},
        // Line ends.
        CasProfil{"cr_seul", "[S]\rj=1\rk=v\r", u"S", u"k", u"v"},
        CasProfil{"lf_cr", "[S]\n\rk=v\n\r", u"S", u"k", u"v"},
        CasProfil{"sans_fin_de_ligne", "[S]\nk=v", u"S", u"k", u"v"},
        CasProfil{"crlf", "[S]\r\n\r\nk=v\r\n", u"S", u"k", u"v"},
        // Windows-1252, unless a byte-order mark announces UTF-8 or UTF-16.
        CasProfil{"zero_en_1252", "[Chiffres]\n0=z\xE9ro\n", u"Chiffres", u"0", u"zéro"},
        CasProfil{"plage_c1", "[S]\nk=\x80\x81\x9F\xFF\n", u"S", u"k", u"\u20AC\u0081\u0178\u00FF"},
        CasProfil{"marque_utf8", "\xEF\xBB\xBF[Chiffres]\r\n0=z\xC3\xA9ro\r\n", u"Chiffres", u"0",
                  u"zéro"},
        CasProfil{"marque_utf8_caracteres_hors_1252",
                  "\xEF\xBB\xBF[S]\nk=\xE6\x95\xB0\xF0\x9F\x98\x80\n", u"S", u"k", u"数😀"},
        CasProfil{"marque_utf8_octets_fautifs",
                  "\xEF\xBB\xBF[S]\nk=a\xFF\xC0\x80\xE6\x95"
                  "b\n",
                  u"S", u"k", u"a\uFFFD\uFFFD\uFFFD\uFFFDb"},
        CasProfil{"marque_utf8_second_octet_hors_plage",
                  "\xEF\xBB\xBF[S]\nk=\xED\xA0\x80\xE0\x80\n", u"S", u"k", u"\uFFFD\uFFFD\uFFFD"},
        // A lead byte whose sequence would run past the end of the file takes the rest with it.
        CasProfil{"marque_utf8_fin_avalee", "\xEF\xBB\xBF[S]\nk=\xE9\xEC\xF1\xC2\xA0", u"S", u"k",
                  u"\uFFFD\uFFFD\uFFFD"},
        CasProfil{"marque_utf8_fin_avalee_ligne_comprise", "\xEF\xBB\xBF[S]\nk=\xF1\na", u"S", u"k",
                  u"\uFFFD"},
        CasProfil{"marque_utf8_fin_non_avalee_avant_la_fin",
                  "\xEF\xBB\xBF[S]\nk=\xE9"
                  "ab\n",
                  u"S", u"k", u"\uFFFDab"},
        CasProfil{"marque_utf8_octet_invalide_en_fin",
                  "\xEF\xBB\xBF[S]\nk=\xF5"
                  "a",
                  u"S", u"k", u"\uFFFDa"},
        CasProfil{"marque_utf8_coupee_en_fin", "\xEF\xBB\xBF[S]\nk=\xE6\x95", u"S", u"k",
                  u"\uFFFD"},
        CasProfil{"marque_utf16le", "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0z\0\xE9\0r\0o\0\r\0\n\0"sv,
                  u"S", u"k", u"zéro"},
        CasProfil{"marque_utf16be", "\xFE\xFF\0[\0S\0]\0\n\0k\0=\x65\x70\0\n"sv, u"S", u"k", u"数"},
        CasProfil{"marque_utf16_octet_impair", "\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0x"sv, u"S", u"k",
                  u"v"},
        CasProfil{"utf16_sans_marque", "[\0S\0]\0\n\0k\0=\0v\0\n\0"sv, u"S", u"k", Absent},
        CasProfil{"marque_deux_fois", "\xEF\xBB\xBF\xEF\xBB\xBF[S]\nk=v\n", u"S", u"k", Absent},
        CasProfil{"marque_incomplete",
                  "\xEF\xBB"
                  "k=v\n",
                  u"", u"\u00EF\u00BBk", u"v"},
        CasProfil{"marque_ailleurs_que_au_debut", "[S]\nk=\xEF\xBB\xBFv\n", u"S", u"k",
                  u"\u00EF\u00BB\u00BFv"},
        CasProfil{"vide", "", u"S", u"k", Absent},
        CasProfil{"marque_seule", "\xFF\xFE", u"", u"", Absent}),
    [](const testing::TestParamInfo<CasProfil>& cas) { return std::string(cas.param.nom); });

// A word and the keys of [Grammaire] gathered in the same pass, by the same rules, wherever the
// section stands; and whether a value came from a last line that no line end closes.
struct CasAutres {
    const char* nom;
    std::string_view octets;
    std::u16string_view section;
    std::u16string_view cle;
    std::optional<std::u16string_view> attendu;
    std::optional<std::u16string_view> orthographe;
    std::optional<std::u16string_view> soixanteDix;
    bool ouverte = false;
};

void PrintTo(const CasAutres& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class AutresCles : public testing::TestWithParam<CasAutres> {};

TEST_P(AutresCles, GlaneesDansLaMemePasse) {
    const CasAutres& cas = GetParam();
    constexpr std::array<std::u16string_view, 2> Cles{u"Orthographe", u"Soixante-dix"};
    for (const std::size_t taille : {cas.octets.size() + 1, std::size_t{1}}) {
        ModuleProfil::AnalyseurProfil analyseur(cas.section, cas.cle, {u"Grammaire", Cles});
        for (std::size_t i = 0; i < cas.octets.size(); i += taille) {
            if (!analyseur.Ajouter(cas.octets.substr(i, taille))) {
                break;
            }
        }
        EXPECT_EQ(analyseur.Terminer(), cas.attendu) << "morceaux de " << taille;
        const std::vector<std::optional<std::u16string>> attendus{
            cas.orthographe ? std::optional<std::u16string>(*cas.orthographe) : std::nullopt,
            cas.soixanteDix ? std::optional<std::u16string>(*cas.soixanteDix) : std::nullopt};
        EXPECT_EQ(analyseur.Autres(), attendus) << "morceaux de " << taille;
        EXPECT_EQ(analyseur.SurLigneOuverte(), cas.ouverte) << "morceaux de " << taille;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grammaire, AutresCles,
    testing::Values(
        CasAutres{"apres_le_mot",
                  "[Chiffres]\n7=sept\n[Grammaire]\nOrthographe=a\nSoixante-dix=oui\n", u"Chiffres",
                  u"7", u"sept", u"a", u"oui"},
        CasAutres{
            "avant_le_mot",
            "[grammaire]\r\n soixante-dix = oui \r\nORTHOGRAPHE='a'\r\n[Chiffres]\r\n7=sept\r\n",
            u"Chiffres", u"7", u"sept", u"a", u"oui"},
        CasAutres{"sans_section", "[Chiffres]\n7=sept\n", u"Chiffres", u"7", u"sept", Absent,
                  Absent},
        CasAutres{"mot_absent", "[Grammaire]\nOrthographe=a\n[Chiffres]\n", u"Chiffres", u"7",
                  Absent, u"a", Absent},
        // Only the first section of the name is searched, and the first entry of a key wins,
        // even one without "=".
        CasAutres{"seconde_section_ignoree",
                  "[Grammaire]\nOrthographe=a\n[Chiffres]\n7=sept\n[Grammaire]\nSoixante-dix=oui\n",
                  u"Chiffres", u"7", u"sept", u"a", Absent},
        CasAutres{"premiere_entree", "[Grammaire]\nOrthographe\nOrthographe=b\n[Chiffres]\n7=s\n",
                  u"Chiffres", u"7", u"s", Absent, Absent},
        CasAutres{"meme_section", "[Grammaire]\nSoixante-dix=oui\nOrthographe=a\n", u"Grammaire",
                  u"Orthographe", u"a", u"a", u"oui"},
        CasAutres{"derniere_ligne_ouverte",
                  "[Chiffres]\n7=sept\n[Grammaire]\nOrthographe=traditionn", u"Chiffres", u"7",
                  u"sept", u"traditionn", Absent, true},
        CasAutres{"mot_sur_la_derniere_ligne", "[Grammaire]\nOrthographe=a\n[Chiffres]\n7=sept",
                  u"Chiffres", u"7", u"sept", u"a", Absent, true}),
    [](const testing::TestParamInfo<CasAutres>& cas) { return std::string(cas.param.nom); });

} // namespace
