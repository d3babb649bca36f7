// The analyser of lines that the lookup and the lexicon check share: what each line is, its
// number as an editor shows it, and where it stops or passes over a section, the same whether
// the file comes whole or one byte at a time.
#include "lexicon/DecodeurProfil.h"
#include "lexicon/LignesProfil.h"
#include "platform/ModuleTexte.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using ModuleProfil::GenreLigne;
using ModuleProfil::Suite;
using namespace std::string_view_literals;

// Each line given, as "2 k=v": its number, then a header as [nom] (and what follows its "]"
// after a space), an entry as its key and value ("k" alone without "="); "$" marks the file's
// last line, which no line end closes. Sections named in `sauter` are passed over.
class Releve {
public:
    explicit Releve(std::u16string_view sauter) : sauter_(sauter) {}

    template <typename Unite> Suite Ligne(const ModuleProfil::LigneProfil<Unite>& ligne) {
        texte_ += texte_.empty() ? "" : " | ";
        texte_ += std::to_string(ligne.numero) + ' ';
        const std::string nom = ModuleTexte::VersUtf8(ModuleProfil::TexteUtf16(ligne.nom));
        Suite suite = Suite::Lire;
        if (ligne.genre == GenreLigne::EnTete) {
            texte_ += '[' + nom + ']';
            if (!ligne.Apres().empty()) {
                texte_ += ' ' + ModuleTexte::VersUtf8(ModuleProfil::TexteUtf16(ligne.Apres()));
            }
            if (ModuleProfil::MemeNom(ligne.nom, sauter_)) {
                suite = Suite::Sauter;
            }
        } else {
            texte_ += nom;
            if (ligne.egal != ligne.texte.npos) {
                texte_ += '=' + ModuleTexte::VersUtf8(ModuleProfil::TexteUtf16(ligne.Valeur()));
            }
        }
        texte_ += ligne.derniere ? "$" : "";
        return suite;
    }

    std::string texte_;

private:
    std::u16string_view sauter_;
};

struct CasLignes {
    const char* nom;
    std::string_view octets;
    const char* lignes;
    std::size_t ouverte; // the number of a last line no line end closes, or 0
    std::u16string_view sauter = u"";
};

void PrintTo(const CasLignes& cas, std::ostream* flux) {
    *flux << cas.nom;
}

std::string Lignes(const CasLignes& cas, std::size_t tailleMorceau, std::size_t& ouverte) {
    ModuleProfil::DecodeurProfil decodeur;
    ModuleProfil::LignesProfil lignes(Suite::Lire);
    Releve releve(cas.sauter);
    const auto lire = [&](auto texte) { lignes.Ajouter(texte, releve); };
    for (std::size_t i = 0; i < cas.octets.size(); i += tailleMorceau) {
        decodeur.Ajouter(cas.octets.substr(i, tailleMorceau), lire);
    }
    decodeur.Terminer(lire);
    lignes.Terminer(releve);
    ouverte = lignes.LigneOuverte();
    return releve.texte_;
}

class LignesDuProfil : public testing::TestWithParam<CasLignes> {};

TEST_P(LignesDuProfil, ChaqueLigneSonGenreEtSonNumero) {
    const CasLignes& cas = GetParam();
    for (const std::size_t taille : {cas.octets.size() + 1, std::size_t{1}}) {
        std::size_t ouverte = 0;
        EXPECT_EQ(Lignes(cas, taille, ouverte), cas.lignes) << "morceaux de " << taille;
        EXPECT_EQ(ouverte, cas.ouverte) << "morceaux de " << taille;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lignes, LignesDuProfil,
    testing::Values(
        // An editor's numbers: CR LF is one line end, CR or LF alone one each.
        CasLignes{"crlf", "[S]\r\nk=v\r\n\r\nj=w\r\n", "1 [S] | 2 k=v | 4 j=w", 0},
        CasLignes{"cr_et_lf_seuls", "[S]\rk=v\n\nj", "1 [S] | 2 k=v | 4 j$", 4},
        CasLignes{"cr_cr_lf", "a=1\r\r\nb=2\n", "1 a=1 | 3 b=2", 0},
        CasLignes{"lf_cr", "a=1\n\rb=2", "1 a=1 | 3 b=2$", 3},
        // A last line of blanks alone is still a line no line end closes.
        CasLignes{"derniere_ligne_de_blancs", "k=v\n \t", "1 k=v", 2},
        // A "[" line without "]" is an entry; after "]" the text is the header's, not its name.
        CasLignes{"crochet_sans_fin", "[S\nk=v\n", "1 [S | 2 k=v", 0},
        CasLignes{"texte_apres_en_tete", "[ S ] noms \n", "1 [S] noms", 0},
        // Names and values lose their blanks, end at a NUL; a value loses one pair of quotes.
        CasLignes{"blancs_nul_guillemets", "\x1A k = \"a b\" \nj=ab\0cd\nl='x\"\n"sv,
                  "1 k=a b | 2 j=ab | 3 l='x\"", 0},
        CasLignes{"sans_egal", "[S]\ncle seule\n", "1 [S] | 2 cle seule", 0},
        // The same lines from UTF-16, as the byte-order mark says.
        CasLignes{"utf16", "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0v\0"sv, "1 [S] | 2 k=v$", 2},
        // A section passed over: its entries are not given, and numbers are no longer counted.
        CasLignes{"section_sautee", "[A]\nk=1\n[ B ]\nk=2\n", "1 [A] | 0 [B] | 0 k=2", 0, u"a"}));

} // namespace
