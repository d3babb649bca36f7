// The reader's rules, each on a few bytes written exactly, read whole and one byte at a time.
#include "lexicon/ModuleProfil.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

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

constexpr std::optional<std::u16string_view> Absent = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Lexique, RegleProfil,
    testing::Values(
        CasProfil{"simple", "[Chiffres]\r\n7=sept\r\n", u"Chiffres", u"7", u"sept"},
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
        CasProfil{"blancs_dans_en_tete", " \t[  Chiffres \t]\n1=un\n", u"Chiffres", u"1", u"un"},
        CasProfil{"blancs_autour", "[S]\n  7 \t=  sept  \t\r\n", u"S", u"7", u"sept"},
        CasProfil{"texte_apres_crochet", "[S] reste ; ignore\nk=v\n", u"S", u"k", u"v"},
        CasProfil{"premier_egal", "[S]\nk = a = b\n", u"S", u"k", u"a = b"},
        CasProfil{"ligne_sans_egal", "[S]\nk\n", u"S", u"k", Absent},
        CasProfil{"ligne_sans_egal_puis_entree", "[S]\nk\nk=v\n", u"S", u"k", u"v"},
        CasProfil{"commentaire", "[S]\n;k=v\n  ; k=w\nk=x\n", u"S", u"k", u"x"},
        CasProfil{"commentaire_seul", "[S]\n;k=v\n", u"S", u"k", Absent},
        CasProfil{"guillemets", "[S]\nk=\"sept\"\n", u"S", u"k", u"sept"},
        CasProfil{"apostrophes", "[S]\nk=  'sept '  \n", u"S", u"k", u"sept "},
        CasProfil{"guillemets_dissemblables", "[S]\nk=\"sept'\n", u"S", u"k", u"\"sept'"},
        CasProfil{"une_paire_seulement", "[S]\nk=\"\"x\"\"\n", u"S", u"k", u"\"x\""},
        CasProfil{"guillemet_seul", "[S]\nk=\"\n", u"S", u"k", u"\""},
        CasProfil{"guillemets_interieurs", "[S]\nk=a\"b\"\n", u"S", u"k", u"a\"b\""},
        CasProfil{"valeur_vide", "[S]\nk=\nj=v\n", u"S", u"k", u""},
        CasProfil{"premiere_cle_gagne", "[S]\nk=a\nK=b\n", u"S", u"k", u"a"},
        CasProfil{"premiere_section_seule", "[S]\na=1\n[s]\nk=2\n", u"S", u"k", Absent},
        CasProfil{"autre_section", "[A]\nk=1\n[B]\nj=2\n", u"B", u"k", Absent},
        CasProfil{"section_suivante", "[A]\nk=1\n[B]\nk=2\n", u"B", u"k", u"2"},
        CasProfil{"hors_section", "k=v\n[S]\n", u"S", u"k", Absent},
        CasProfil{"section_absente", "[A]\nk=1\n", u"S", u"k", Absent},
        CasProfil{"nul_termine_valeur", "[S]\nk=ab\0cd\n"sv, u"S", u"k", u"ab"},
        CasProfil{"cr_seul", "[S]\rj=1\rk=v\r", u"S", u"k", u"v"},
        CasProfil{"sans_fin_de_ligne", "[S]\nk=v", u"S", u"k", u"v"},
        CasProfil{"crlf", "[S]\r\n\r\nk=v\r\n", u"S", u"k", u"v"},
        CasProfil{"zero_en_1252", "[Chiffres]\n0=z\xE9ro\n", u"Chiffres", u"0", u"zéro"},
        CasProfil{"plage_c1", "[S]\nk=\x80\x81\x9F\xFF\n", u"S", u"k", u"\u20AC\u0081\u0178\u00FF"},
        CasProfil{"vide", "", u"S", u"k", Absent}),
    [](const testing::TestParamInfo<CasProfil>& cas) { return std::string(cas.param.nom); });

} // namespace
