#include "converter/ModuleLecture.h"

#include "converter/ClsVerbanum.h"
#include "converter/ErreurConversion.h"
#include "converter/ModuleGrammaire.h"
#include "converter/ModuleGroupes.h"
#include "converter/ModuleMontant.h"
#include "converter/ModuleOrthographe.h"
#include "converter/ModuleRang.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// The reading is lenient, the judgement exact. The words are first read to digits by the
// grammar's structure alone (hyphens and spaces alike, vingt with or without its s, et where it
// may stand or not): a text that says no single number this way is refused. Those digits are then
// written back by the program's own writings, in each spelling the lexicon admits, and the text
// is right when it is one of them, word for word; otherwise it is faulty, and the first word
// where it leaves the writing closest to it is named.

namespace ModuleLecture {

namespace {

using ModuleFormes::Relecture;
using ModuleGrammaire::Chiffres;
using ModuleGrammaire::Decimale;
using ModuleGrammaire::Grammaire;
using ModuleGrammaire::LexiqueCite;
using Ligne = ModuleFormes::Ecriture;

constexpr int MaxReprises = 4;

// The keys of each section the reading gathers.
constexpr std::array<std::u16string_view, 25> ClesChiffres{
    u"0",  u"1",  u"2",  u"3",  u"4",  u"5",  u"6",  u"7",  u"8",  u"9",  u"10", u"11", u"12",
    u"13", u"14", u"15", u"16", u"20", u"30", u"40", u"50", u"60", u"70", u"80", u"90"};
constexpr std::array<std::u16string_view, 12> ClesDecimale{u"1", u"2", u"3", u"4",  u"5",  u"6",
                                                           u"7", u"8", u"9", u"10", u"11", u"12"};
constexpr std::array<std::u16string_view, 1> ClesRang{u"1"};

struct SectionLue {
    std::u16string_view nom;
    std::span<const std::u16string_view> cles;
};
constexpr std::array<SectionLue, 5> Sections{{
    {Grammaire, ModuleGrammaire::ClesGrammaire},
    {Chiffres, ClesChiffres},
    {Decimale, ClesDecimale},
    {ModuleMontant::Section, ModuleMontant::ClesLues},
    {ModuleRang::Section, ClesRang},
}};

// Where each section's keys start among the keys of every section, and how many keys there are.
constexpr std::size_t DebutSection(std::u16string_view section) {
    std::size_t debut = 0;
    for (const SectionLue& lue : Sections) {
        if (lue.nom == section) {
            break;
        }
        debut += lue.cles.size();
    }
    return debut;
}
constexpr std::size_t NombreCles = DebutSection(u"");

// Every key of every section, in their order.
struct CleLue {
    std::u16string_view section;
    std::u16string_view cle;
};
constexpr std::array<CleLue, NombreCles> ToutesLesCles = [] {
    std::array<CleLue, NombreCles> cles{};
    std::size_t i = 0;
    for (const SectionLue& section : Sections) {
        for (const std::u16string_view cle : section.cles) {
            cles[i++] = {section.nom, cle};
        }
    }
    return cles;
}();

constexpr std::size_t DebutChiffres = DebutSection(Chiffres);
constexpr std::size_t DebutDecimale = DebutSection(Decimale);
constexpr std::size_t DebutMonnaie = DebutSection(ModuleMontant::Section);

// The first key of [Chiffres] that is a ten.
constexpr std::size_t PremiereDizaineLue = 17;
static_assert(ClesChiffres[PremiereDizaineLue] == u"20" && Sections[1].nom == Chiffres &&
              Sections[2].nom == Decimale);

// The file changed between two reads of one text: the reading starts again.
struct AutreVersion {};

// ---- The words of a text.

// One word, cut at blanks and hyphens: its letters in lower case (the typographic apostrophe as
// the straight one), where it stands in the text, and what stands before it.
struct Jeton {
    std::u16string texte;
    std::size_t debut = 0;
    std::size_t longueur = 0;
    // ' ' for blanks, '-' for one hyphen, '?' for anything else between two words; 0 first.
    char16_t lien = 0;
};

char16_t Minuscule(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<char16_t>(c + 0x20);
    }
    if (c == 0x152) {
        return 0x153; // Œ
    }
    if (c == 0x178) {
        return 0xFF; // Ÿ
    }
    if (c == 0x2019) {
        return u'\''; // as word processors write d'euros
    }
    return c;
}

bool EstBlanc(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0xA0 || c == 0x202F;
}

bool EstSeparateur(char16_t c) {
    return EstBlanc(c) || c == u'-';
}

// `point`: a final full stop ends the text, and is no word.
std::vector<Jeton> Decouper(std::u16string_view texte, bool point) {
    std::size_t fin = texte.size();
    while (fin > 0 && EstBlanc(texte[fin - 1])) {
        --fin;
    }
    if (point && fin > 0 && texte[fin - 1] == u'.') {
        --fin;
        while (fin > 0 && EstBlanc(texte[fin - 1])) {
            --fin;
        }
    }
    std::vector<Jeton> jetons;
    std::size_t i = 0;
    while (i < fin) {
        std::size_t blancs = 0;
        std::size_t traits = 0;
        while (i < fin && EstSeparateur(texte[i])) {
            (texte[i] == u'-' ? traits : blancs) += 1;
            ++i;
        }
        if (i == fin) {
            break;
        }
        Jeton jeton;
        jeton.debut = i;
        jeton.lien = jetons.empty()               ? 0
                     : traits == 0                ? u' '
                     : traits == 1 && blancs == 0 ? u'-'
                                                  : u'?';
        while (i < fin && !EstSeparateur(texte[i])) {
            jeton.texte += Minuscule(texte[i]);
            ++i;
        }
        jeton.longueur = i - jeton.debut;
        jetons.push_back(std::move(jeton));
    }
    return jetons;
}

// A word of the lexicon as the vocabulary keys it: its pieces in lower case, one space apart.
void Cle(std::u16string_view mot, std::u16string& cle, std::size_t& pieces) {
    cle.clear();
    pieces = 0;
    bool separe = true;
    for (const char16_t c : mot) {
        if (EstSeparateur(c)) {
            separe = true;
            continue;
        }
        if (separe) {
            if (!cle.empty()) {
                cle += u' ';
            }
            ++pieces;
            separe = false;
        }
        cle += Minuscule(c);
    }
}

// ---- The keys a text's words can be.

// The words French gives the keys of [Chiffres] and [Decimale], in every country's usage, their
// pieces joined by hyphens. A word of the text asks a key when it is a piece of that key's
// word, as it stands or in a form the grammar gives it; a lexicon whose words are others is
// read whole when the text does not read right with the keys asked.
struct MotAttendu {
    std::u16string_view cle;
    std::u16string_view mot;
};
constexpr auto MotsChiffres = std::to_array<MotAttendu>({
    {u"0", u"zéro"},
    {u"1", u"un"},
    {u"2", u"deux"},
    {u"3", u"trois"},
    {u"4", u"quatre"},
    {u"5", u"cinq"},
    {u"6", u"six"},
    {u"7", u"sept"},
    {u"8", u"huit"},
    {u"9", u"neuf"},
    {u"10", u"dix"},
    {u"11", u"onze"},
    {u"12", u"douze"},
    {u"13", u"treize"},
    {u"14", u"quatorze"},
    {u"15", u"quinze"},
    {u"16", u"seize"},
    {u"20", u"vingt"},
    {u"30", u"trente"},
    {u"40", u"quarante"},
    {u"50", u"cinquante"},
    {u"60", u"soixante"},
    {u"70", u"septante"},
    {u"70", u"soixante-dix"},
    {u"80", u"quatre-vingt"},
    {u"80", u"huitante"},
    {u"80", u"octante"},
    {u"90", u"nonante"},
    {u"90", u"quatre-vingt-dix"},
});
constexpr auto MotsDecimale = std::to_array<MotAttendu>({
    {u"1", u"dixième"},
    {u"2", u"centième"},
    {u"3", u"millième"},
    {u"4", u"dix-millième"},
    {u"5", u"cent-millième"},
    {u"6", u"millionième"},
    {u"7", u"dix-millionième"},
    {u"8", u"cent-millionième"},
    {u"9", u"milliardième"},
    {u"10", u"dix-milliardième"},
    {u"11", u"cent-milliardième"},
    {u"12", u"billionième"},
});

// Those words cut into their pieces, each piece with the place of its key in its section.
struct Piece {
    std::size_t cle;
    std::u16string_view texte;
};

template <std::size_t N> constexpr std::size_t NombrePieces(const std::array<MotAttendu, N>& mots) {
    std::size_t n = 0;
    for (const MotAttendu& attendu : mots) {
        n += 1 + static_cast<std::size_t>(std::count(attendu.mot.begin(), attendu.mot.end(), u'-'));
    }
    return n;
}

template <std::size_t P, std::size_t N, std::size_t M>
constexpr std::array<Piece, P> Pieces(const std::array<MotAttendu, N>& mots,
                                      const std::array<std::u16string_view, M>& cles) {
    std::array<Piece, P> pieces{};
    std::size_t n = 0;
    for (const MotAttendu& attendu : mots) {
        std::size_t cle = 0;
        while (cles[cle] != attendu.cle) {
            ++cle;
        }
        for (std::size_t debut = 0; debut <= attendu.mot.size();) {
            std::size_t fin = attendu.mot.find(u'-', debut);
            fin = fin == std::u16string_view::npos ? attendu.mot.size() : fin;
            pieces[n++] = {cle, attendu.mot.substr(debut, fin - debut)};
            debut = fin + 1;
        }
    }
    return pieces;
}

constexpr auto PiecesChiffres = Pieces<NombrePieces(MotsChiffres)>(MotsChiffres, ClesChiffres);
constexpr auto PiecesDecimale = Pieces<NombrePieces(MotsDecimale)>(MotsDecimale, ClesDecimale);

constexpr std::u16string_view FinOrdinale = u"ième";

// Whether `mot`, a word of the text, is `piece` as the grammar may write it: as it is, with the
// plural s, as une, or, for a numeral, as an ordinal (ModuleRang::Ordinal, with or without the
// s it must drop).
bool FormeDe(std::u16string_view mot, std::u16string_view piece, bool numeral) {
    if (mot == piece || (mot.size() == piece.size() + 1 && mot.starts_with(piece) &&
                         (mot.back() == u's' || (piece == u"un" && mot.back() == u'e')))) {
        return true;
    }
    if (!numeral || !mot.ends_with(FinOrdinale)) {
        return false;
    }
    const std::u16string_view racine = mot.substr(0, mot.size() - FinOrdinale.size());
    if (racine.size() == piece.size() + 1 && racine.starts_with(piece) && racine.back() == u's') {
        return true;
    }
    const std::u16string_view sans = piece.substr(0, piece.size() - 1);
    switch (piece.empty() ? u'\0' : piece.back()) {
    case u'e':
        return racine == sans;
    case u'q':
        return racine.size() == piece.size() + 1 && racine.starts_with(piece) &&
               racine.back() == u'u';
    case u'f':
        return racine.size() == piece.size() && racine.starts_with(sans) && racine.back() == u'v';
    default:
        return racine == piece;
    }
}

// A bit for each key (by its place in its section) that one of the words can be a piece of.
template <std::size_t P>
std::uint32_t ClesDevinees(const std::vector<Jeton>& jetons, const std::array<Piece, P>& pieces,
                           bool numeral) {
    std::uint32_t vues = 0;
    for (const Piece& piece : pieces) {
        if ((vues >> piece.cle) & 1) {
            continue;
        }
        for (const Jeton& jeton : jetons) {
            if (jeton.texte.starts_with(piece.texte.front()) &&
                FormeDe(jeton.texte, piece.texte, numeral)) {
                vues |= std::uint32_t{1} << piece.cle;
                break;
            }
        }
    }
    return vues;
}

// The keys of those bits, in their order; how many.
template <std::size_t M>
std::size_t Lister(std::uint32_t bits, const std::array<std::u16string_view, M>& cles,
                   std::array<std::u16string_view, M>& liste) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < M; ++i) {
        if ((bits >> i) & 1) {
            liste[n++] = cles[i];
        }
    }
    return n;
}

// ---- The lexicon's words, one read of each section for this text.

class Mots {
public:
    explicit Mots(ModuleVbn::LectureLexique& lecture) : lecture_(lecture) {}

    const std::filesystem::path& Fichier() const { return lecture_.Fichier(); }

    // Reads the sections not yet read, gathering a whole section with each read, and a key of
    // [Grammaire] or [Rang] as the key asked: Chiffres and Grammaire take one read, and each
    // further section one more.
    void Assurer(std::initializer_list<std::u16string_view> voulues) {
        for (;;) {
            const SectionLue* autres = nullptr;
            for (const std::u16string_view nom : voulues) {
                if (nom != Grammaire && nom != ModuleRang::Section && !Lue(nom)) {
                    autres = &SectionNommee(nom);
                    break;
                }
            }
            for (const std::u16string_view nom : {Grammaire, ModuleRang::Section}) {
                if (!autres && Voulue(voulues, nom) && !Lue(nom)) {
                    autres = &SectionNommee(nom);
                }
            }
            Entree* premiere = nullptr;
            for (Entree& entree : entrees_) {
                const std::u16string_view section = Nom(entree).section;
                if (!entree.lue && Voulue(voulues, section) &&
                    (section == Grammaire || section == ModuleRang::Section) &&
                    (!autres || section != autres->nom)) {
                    premiere = &entree;
                    break;
                }
            }
            if (!premiere && autres) {
                premiere = &Trouver(autres->nom, autres->cles.front());
            }
            if (!premiere) {
                return;
            }
            Lire(*premiere, autres);
        }
    }

    // One read: the key asked, and the whole of section `autres` with it, unless both are read.
    void Rassembler(std::u16string_view section, std::u16string_view cle,
                    std::u16string_view autres) {
        Entree& premiere = Trouver(section, cle);
        const SectionLue& groupe = SectionNommee(autres);
        if (!premiere.lue) {
            Lire(premiere, Lue(autres) ? nullptr : &groupe);
        } else if (!Lue(autres)) {
            Lire(Trouver(autres, groupe.cles.front()), &groupe);
        }
    }

    // One read: the key asked, and those keys of section `autres` (views that outlive the read)
    // not yet read with it; nothing when all are read.
    void Rassembler(std::u16string_view section, std::u16string_view cle,
                    std::u16string_view autres, std::span<const std::u16string_view> cles) {
        Entree& premiere = Trouver(section, cle);
        std::array<std::u16string_view, ClesChiffres.size()> manquantes;
        std::size_t n = 0;
        for (const std::u16string_view autre : cles) {
            if (n < manquantes.size() && !Trouver(autres, autre).lue) {
                manquantes[n++] = autre;
            }
        }
        const std::span<const std::u16string_view> voulues = std::span(manquantes).first(n);
        if (!premiere.lue) {
            const SectionLue groupe{autres, voulues};
            Lire(premiere, n == 0 ? nullptr : &groupe);
        } else if (n != 0) {
            const SectionLue reste{autres, voulues.subspan(1)};
            Lire(Trouver(autres, voulues.front()), n == 1 ? nullptr : &reste);
        }
    }

    bool Lue(std::u16string_view section) const {
        std::size_t debut = 0;
        for (const SectionLue& lue : Sections) {
            if (lue.nom == section) {
                for (std::size_t i = 0; i < lue.cles.size(); ++i) {
                    if (!entrees_[debut + i].lue) {
                        return false;
                    }
                }
                return true;
            }
            debut += lue.cles.size();
        }
        return true;
    }

    // The word of a key as read, nothing when the lexicon lacks it; the section must be read.
    const std::optional<std::u16string>& Valeur(std::u16string_view section,
                                                std::u16string_view cle) const {
        return const_cast<Mots*>(this)->Trouver(section, cle).valeur;
    }
    // The same by its place among the keys of every section (DebutSection).
    const std::optional<std::u16string>& Valeur(std::size_t indice) const {
        return entrees_[indice].valeur;
    }

    // The word a writing asks, refused as the converter refuses it.
    std::u16string Mot(std::u16string_view section, std::u16string_view cle) {
        Entree& entree = Trouver(section, cle);
        if (!entree.lue) {
            Assurer({section});
        }
        // A fact of the grammar left out or empty has its first value, and a key it makes
        // needless is empty, as when the converter writes; a fact of another value than its
        // values is refused as the converter refuses it.
        if (const ModuleGrammaire::Fait* fait = ModuleGrammaire::FaitDe(section, cle)) {
            if (!entree.valeur || entree.valeur->empty()) {
                return fait->valeurs.empty() ? std::u16string()
                                             : std::u16string(fait->valeurs.front());
            }
            Juger(section, cle, *entree.valeur, entree.coupee);
            if (!fait->valeurs.empty() && std::find(fait->valeurs.begin(), fait->valeurs.end(),
                                                    *entree.valeur) == fait->valeurs.end()) {
                throw ErreurConversion(
                    ModuleGrammaire::RefusFait(section, *fait, DuLexique(),
                                               ModuleGrammaire::Citation(*entree.valeur)) +
                    u".");
            }
            return *entree.valeur;
        }
        if (!entree.valeur && Inutile(section, cle)) {
            return {};
        }
        if (!entree.valeur) {
            throw ErreurConversion(ModuleGrammaire::PasDeMot(Fichier(), section, cle));
        }
        // An empty word would leave a hole in the writing: refused as a missing one, but where
        // the grammar allows none (no joining word).
        if (entree.valeur->empty() && !ModuleGrammaire::VidePermis(section, cle)) {
            throw ErreurConversion(
                ModuleGrammaire::PasDeMot(Fichier(), section, cle, ModuleGrammaire::ValeurVide));
        }
        Juger(section, cle, *entree.valeur, entree.coupee);
        return *entree.valeur;
    }

    // The lexicon's choice of writing, as the converter reads it: each value that counts judged
    // as a word, then refused when it is not among its key's; nothing for the original writing.
    // Soixante-dix is read only beside an orthography, the only place it counts.
    ModuleGrammaire::Choix Choix() {
        const std::u16string orthographe = Reglage(ModuleGrammaire::CleOrthographe);
        const std::u16string soixanteDix =
            orthographe.empty() ? std::u16string() : Reglage(ModuleGrammaire::CleSoixanteDix);
        const ModuleGrammaire::ChoixGrammaire lu =
            ModuleGrammaire::LireGrammaire(orthographe, soixanteDix);
        for (const ModuleGrammaire::ValeurGrammaire& valeur : lu.valeurs) {
            if (!valeur.compte || valeur.valeur.empty()) {
                continue;
            }
            Juger(Grammaire, valeur.cle, valeur.valeur);
            if (!valeur.permise) {
                Refuser(valeur.cle, valeur.valeur);
            }
        }
        return lu.choix;
    }

private:
    // A key that a fact of its section, read with it, makes needless (no subunit's name for a
    // currency without one).
    bool Inutile(std::u16string_view section, std::u16string_view cle) {
        for (const SectionLue& lue : Sections) {
            if (lue.nom != section) {
                continue;
            }
            for (const std::u16string_view autre : lue.cles) {
                const ModuleGrammaire::Fait* fait = ModuleGrammaire::FaitDe(section, autre);
                if (fait == nullptr || fait->valeurSans.empty()) {
                    continue;
                }
                const Entree& entree = Trouver(section, autre);
                if (entree.valeur && *entree.valeur == fait->valeurSans &&
                    std::find(fait->clesSans.begin(), fait->clesSans.end(), cle) !=
                        fait->clesSans.end()) {
                    return true;
                }
            }
        }
        return false;
    }

    struct Entree {
        std::optional<std::u16string> valeur;
        bool lue = false;
        bool coupee = false; // by a NUL: the value is what stands before it
    };

    // The section and key of an entry, by its place.
    const CleLue& Nom(const Entree& entree) const {
        return ToutesLesCles[static_cast<std::size_t>(&entree - entrees_.data())];
    }

    static bool Voulue(std::initializer_list<std::u16string_view> voulues,
                       std::u16string_view nom) {
        for (const std::u16string_view voulue : voulues) {
            if (voulue == nom) {
                return true;
            }
        }
        return false;
    }

    static const SectionLue& SectionNommee(std::u16string_view nom) {
        for (const SectionLue& section : Sections) {
            if (section.nom == nom) {
                return section;
            }
        }
        return Sections.front();
    }

    Entree& Trouver(std::u16string_view section, std::u16string_view cle) {
        // A numeral's key and a decimal place's are found by their number.
        if (section == Chiffres || section == Decimale) {
            unsigned n = 0;
            bool chiffres = !cle.empty() && cle.size() <= 2;
            for (const char16_t c : cle) {
                chiffres = chiffres && c >= u'0' && c <= u'9';
                n = n * 10 + static_cast<unsigned>(c - u'0');
            }
            const bool decimale = section == Decimale;
            const std::size_t i = decimale ? n - 1 : n <= 16 ? n : PremiereDizaineLue + n / 10 - 2;
            const SectionLue& lue = Sections[decimale ? 2 : 1];
            if (chiffres && i < lue.cles.size() && lue.cles[i] == cle) {
                return entrees_[(decimale ? DebutDecimale : DebutChiffres) + i];
            }
        }
        std::size_t debut = 0;
        for (const SectionLue& lue : Sections) {
            if (lue.nom.size() == section.size() && lue.nom == section) {
                for (std::size_t i = 0; i < lue.cles.size(); ++i) {
                    if (lue.cles[i].size() == cle.size() && lue.cles[i] == cle) {
                        return entrees_[debut + i];
                    }
                }
                break;
            }
            debut += lue.cles.size();
        }
        throw ErreurConversion(u"La clé " + std::u16string(cle) + u" de la section [" +
                               std::u16string(section) + u"] n'est pas un mot des nombres.");
    }

    void Lire(Entree& premiere, const SectionLue* autres) {
        ModuleProfil::ResultatLecture lu =
            autres ? lecture_.ChercherMot(Nom(premiere).section, Nom(premiere).cle,
                                          ModuleProfil::AutresCles{autres->nom, autres->cles})
                   : lecture_.ChercherMot(Nom(premiere).section, Nom(premiere).cle);
        switch (lu.etat) {
        case ModuleProfil::EtatLecture::Illisible:
            throw ErreurConversion(ModuleGrammaire::Illisible(Fichier()));
        case ModuleProfil::EtatLecture::Changeant:
            throw ErreurConversion(ModuleGrammaire::ChangeSansCesse(Fichier()) +
                                   u" Réessayez dans un instant.");
        case ModuleProfil::EtatLecture::AutreVersion:
            throw AutreVersion{};
        case ModuleProfil::EtatLecture::Trouvee:
        case ModuleProfil::EtatLecture::Absente:
            break;
        }
        if (autres) {
            lu.autres.resize(autres->cles.size());
            // The keys asked stand in their section's order: each is looked for from the last.
            const std::size_t debut = DebutSection(autres->nom);
            const std::size_t fin = debut + SectionNommee(autres->nom).cles.size();
            std::size_t j = debut;
            for (std::size_t i = 0; i < autres->cles.size(); ++i) {
                for (std::size_t tours = 1;
                     ToutesLesCles[j].cle != autres->cles[i] && tours < fin - debut; ++tours) {
                    j = j + 1 == fin ? debut : j + 1;
                }
                Entree& entree = ToutesLesCles[j].cle == autres->cles[i]
                                     ? entrees_[j]
                                     : Trouver(autres->nom, autres->cles[i]);
                entree.valeur = std::move(lu.autres[i]);
                entree.lue = true;
                entree.coupee = i < 64 && ((lu.autresCoupees >> i) & 1) != 0;
            }
        }
        premiere.lue = true;
        premiere.coupee = lu.coupee;
        premiere.valeur = lu.etat == ModuleProfil::EtatLecture::Trouvee
                              ? std::optional<std::u16string>(std::move(lu.valeur))
                              : std::nullopt;
    }

    // Where a refusal names the file: " du lexique « … »".
    std::u16string DuLexique() const { return u" du lexique " + LexiqueCite(Fichier()); }

    // A word that cannot be what its author meant is refused, as the converter refuses it.
    void Juger(std::u16string_view section, std::u16string_view cle, std::u16string_view mot,
               bool coupee = false) {
        if (coupee) {
            throw ErreurConversion(
                ModuleGrammaire::LeMot(section, cle, DuLexique(), ModuleGrammaire::Citation(mot)) +
                u" : " + std::u16string(ModuleGrammaire::RaisonCoupeParNul) + u".");
        }
        if (const std::optional<ModuleGrammaire::Faute> faute = ModuleGrammaire::JugerMot(mot)) {
            throw ErreurConversion(
                ModuleGrammaire::LeMot(
                    section, cle, DuLexique(),
                    ModuleGrammaire::Citation(faute->invisible ? ModuleTexte::EnClair(mot) : mot)) +
                u" : " + faute->raison + u".");
        }
    }

    // A value of [Grammaire] as the lexicon holds it, empty for an absent key.
    std::u16string Reglage(std::u16string_view cle) {
        Entree& entree = Trouver(Grammaire, cle);
        if (!entree.lue) {
            Assurer({Grammaire});
        }
        return entree.valeur.value_or(std::u16string());
    }

    [[noreturn]] void Refuser(std::u16string_view cle, std::u16string_view valeur) {
        throw ErreurConversion(
            ModuleGrammaire::RefusReglage(cle, DuLexique(), ModuleGrammaire::Citation(valeur)) +
            u".");
    }

    ModuleVbn::LectureLexique& lecture_;
    std::array<Entree, NombreCles> entrees_;
};

// ---- The vocabulary of a form: what each word says.

enum class Genre {
    Nombre,      // a word of [Chiffres]: its value
    Et,          // the grammar's et
    Cent,        // cent, cents
    Mille,       // mille
    Million,     // million, millions
    Milliard,    // milliard, milliards
    Unite,       // unité, unités, d'unités
    Place,       // a decimal place of [Decimale]: its number
    Monnaie,     // the currency's unit, in any of its three forms
    SousMonnaie, // the subunit
    Liaison,     // the word joining the two parts of a sum
    Premier,     // the rank 1 of [Rang]
    Etranger,    // a word of another way of writing: `relecture` says which
};

struct Sens {
    Genre genre;
    unsigned valeur = 0;
    bool ordinal = false;
    Relecture relecture = Relecture::Decimales;
    // A numeral that is also the subunit's name (Canada's cent, cents): the subunit when it
    // ends a sum.
    bool sousMonnaie = false;
};

// Words and what they say: the few a text can meet, looked for one by one.
class Carte {
public:
    using Entree = std::pair<std::u16string, Sens>;

    const Sens* Trouver(std::u16string_view cle) const {
        for (const Entree& entree : entrees_) {
            if (entree.first == cle) {
                return &entree.second;
            }
        }
        return nullptr;
    }

    // The meaning kept for `cle`, the first given; whether it is new.
    std::pair<Sens*, bool> Ajouter(std::u16string_view cle, const Sens& sens) {
        for (Entree& entree : entrees_) {
            if (entree.first == cle) {
                return {&entree.second, false};
            }
        }
        entrees_.emplace_back(std::u16string(cle), sens);
        return {&entrees_.back().second, true};
    }

private:
    std::vector<Entree> entrees_;
};

// The words of one text's vocabulary: only those that begin with one of its words are kept,
// since no other can be met in it.
struct Vocabulaire {
    explicit Vocabulaire(const std::vector<Jeton>& jetons) : jetons_(jetons) {
        for (const Jeton& jeton : jetons) {
            ordinaux = ordinaux || jeton.texte.ends_with(u"ième");
            initiales_ |= Initiale(jeton.texte.front());
        }
    }

    // The form's own words first; the words of the other forms only where none of them fits.
    Carte propres;
    Carte etrangers;
    std::size_t piecesMax = 1;
    bool ordinaux = false; // a word of the text ends like an ordinal

    void Ajouter(std::u16string_view mot, Sens sens, bool propre) {
        if (!Rencontree(mot)) {
            return;
        }
        std::size_t pieces = 0;
        Cle(mot, cle_, pieces);
        const std::u16string_view premiere = std::u16string_view(cle_).substr(0, cle_.find(u' '));
        bool rencontree = false;
        for (const Jeton& jeton : jetons_) {
            rencontree = rencontree || jeton.texte == premiere;
        }
        if (cle_.empty() || !rencontree) {
            return;
        }
        piecesMax = std::max(piecesMax, pieces);
        const auto [entree, nouveau] = (propre ? propres : etrangers).Ajouter(cle_, sens);
        if (!nouveau && sens.genre == Genre::SousMonnaie) {
            entree->sousMonnaie = true;
        }
    }

    // Whether the ordinal of `mot` (ModuleRang::Ordinal) may be met in the text: a word of
    // several pieces keeps its first, and a word of one the letter it starts with.
    bool OrdinalRencontre(std::u16string_view mot) const {
        if (!ordinaux) {
            return false;
        }
        std::size_t debut = 0;
        while (debut < mot.size() && EstSeparateur(mot[debut])) {
            ++debut;
        }
        for (std::size_t i = debut; i < mot.size(); ++i) {
            if (EstSeparateur(mot[i])) {
                return Rencontree(mot);
            }
        }
        if (mot.size() - debut < 2) {
            return true;
        }
        for (const Jeton& jeton : jetons_) {
            if (jeton.texte.ends_with(FinOrdinale) &&
                jeton.texte.front() == Minuscule(mot[debut])) {
                return true;
            }
        }
        return false;
    }

private:
    // A bit for a letter, the same for a few: no word starts with a letter none of the text's
    // words starts with.
    static std::uint64_t Initiale(char16_t c) { return std::uint64_t{1} << (Minuscule(c) % 64); }

    // Whether the word's first piece is one of the text's words.
    bool Rencontree(std::u16string_view mot) const {
        std::size_t debut = 0;
        while (debut < mot.size() && EstSeparateur(mot[debut])) {
            ++debut;
        }
        if (debut == mot.size() || (initiales_ & Initiale(mot[debut])) == 0) {
            return false;
        }
        std::size_t fin = debut;
        while (fin < mot.size() && !EstSeparateur(mot[fin])) {
            ++fin;
        }
        for (const Jeton& jeton : jetons_) {
            if (jeton.texte.size() == fin - debut) {
                std::size_t i = 0;
                while (i < jeton.texte.size() && jeton.texte[i] == Minuscule(mot[debut + i])) {
                    ++i;
                }
                if (i == jeton.texte.size()) {
                    return true;
                }
            }
        }
        return false;
    }

    const std::vector<Jeton>& jetons_;
    std::uint64_t initiales_ = 0;
    std::u16string cle_;
};

unsigned ValeurCle(std::u16string_view cle) {
    unsigned n = 0;
    for (const char16_t c : cle) {
        n = n * 10 + static_cast<unsigned>(c - u'0');
    }
    return n;
}

// Each word is the text's own when its kind of text is the row's, a word of another writing
// otherwise.
Vocabulaire Construire(const Mots& mots, const Ligne& ligne, const std::vector<Jeton>& jetons) {
    Vocabulaire vocabulaire(jetons);
    const auto propre = [&ligne](Relecture sienne) { return sienne == ligne.relecture; };
    const auto sens = [&propre](Genre genre, Relecture sienne, unsigned valeur = 0,
                                bool ordinal = false) {
        return propre(sienne) ? Sens{genre, valeur, ordinal, sienne}
                              : Sens{Genre::Etranger, valeur, ordinal, sienne};
    };
    // The numerals: the lexicon's words for 0 to 16 and the tens, the plural s that vingt takes,
    // the feminine une; then the grammar's own words.
    // Each with its ordinal, the last numeral with the ending -ième as the rank writes it, with
    // or without the plural s it must drop (quatre-vingtsième), when the text has one.
    std::u16string numeralLu;
    const auto numeral = [&](std::u16string_view mot, const Sens& sien) {
        vocabulaire.Ajouter(mot, sien, true);
        if (vocabulaire.OrdinalRencontre(mot)) {
            vocabulaire.Ajouter(ModuleRang::Ordinal(std::u16string(mot)),
                                sens(sien.genre, Relecture::Ordinal, sien.valeur, true),
                                propre(Relecture::Ordinal));
        }
    };
    for (std::size_t i = 0; i < ClesChiffres.size(); ++i) {
        const std::u16string_view cle = ClesChiffres[i];
        const std::optional<std::u16string>& lu = mots.Valeur(DebutChiffres + i);
        if (!lu || lu->empty()) {
            continue;
        }
        const Sens nombre{Genre::Nombre, ValeurCle(cle)};
        numeral(*lu, nombre);
        numeralLu = *lu;
        numeralLu += u's';
        numeral(numeralLu, nombre);
        if (cle == u"1") {
            numeralLu.back() = u'e';
            numeral(numeralLu, nombre);
        }
    }
    static constexpr std::array<std::pair<std::u16string_view, Genre>, 8> MotsGrammaire{{
        {u"cent", Genre::Cent},
        {u"cents", Genre::Cent},
        {u"mille", Genre::Mille},
        {u"milles", Genre::Mille},
        {u"million", Genre::Million},
        {u"millions", Genre::Million},
        {u"milliard", Genre::Milliard},
        {u"milliards", Genre::Milliard},
    }};
    for (const auto& [grammaire, genre] : MotsGrammaire) {
        numeral(grammaire, Sens{genre});
    }
    vocabulaire.Ajouter(u"et", Sens{Genre::Et}, true);

    // A number's unit word and the names of its decimal places.
    for (const std::u16string_view mot : {u"unité", u"unités", u"d'unité", u"d'unités"}) {
        vocabulaire.Ajouter(mot, sens(Genre::Unite, Relecture::Decimales),
                            propre(Relecture::Decimales));
    }
    for (std::size_t i = 0; i < ClesDecimale.size(); ++i) {
        const std::u16string_view cle = ClesDecimale[i];
        if (const std::optional<std::u16string>& mot = mots.Valeur(DebutDecimale + i)) {
            const Sens place = sens(Genre::Place, Relecture::Decimales, ValeurCle(cle));
            vocabulaire.Ajouter(*mot, place, propre(Relecture::Decimales));
            vocabulaire.Ajouter(*mot + u's', place, propre(Relecture::Decimales));
        }
    }
    // The currency's words.
    // Its words stand first among the keys a sum reads.
    static_assert(std::equal(ModuleMontant::Cles.begin(), ModuleMontant::Cles.end(),
                             ModuleMontant::ClesLues.begin()));
    for (std::size_t i = 0; i < ModuleMontant::Cles.size(); ++i) {
        const std::u16string_view cle = ModuleMontant::Cles[i];
        const std::optional<std::u16string>& mot = mots.Valeur(DebutMonnaie + i);
        if (!mot || mot->empty()) {
            continue;
        }
        const Genre genre =
            cle == ModuleMontant::CleLiaison ? Genre::Liaison
            : cle == ModuleMontant::CleSousUnite || cle == ModuleMontant::CleSousUnites
                ? Genre::SousMonnaie
                : Genre::Monnaie;
        // The joining word of another form's text is the grammar's et, or nothing.
        if (genre != Genre::Liaison || propre(Relecture::Somme)) {
            vocabulaire.Ajouter(*mot, sens(genre, Relecture::Somme), propre(Relecture::Somme));
        }
    }
    // Premier, the rank no rule makes, and its feminine.
    if (const std::optional<std::u16string>& premier = mots.Valeur(ModuleRang::Section, u"1")) {
        vocabulaire.Ajouter(*premier, sens(Genre::Premier, Relecture::Ordinal),
                            propre(Relecture::Ordinal));
        vocabulaire.Ajouter(ModuleRang::Premiere(*premier),
                            sens(Genre::Premier, Relecture::Ordinal), propre(Relecture::Ordinal));
    }
    return vocabulaire;
}

// ---- The reading of a text in one form.

// What stops a reading: the text says no single number in this form.
struct Refus {
    std::u16string message;
    std::optional<std::size_t> jeton; // the word it names
};

struct Lexeme {
    Sens sens;
    std::size_t premier; // its first and last words
    std::size_t dernier;
};

// A writing's name inside a sentence: « un montant ».
std::u16string NomForme(const Ligne& ligne) {
    std::u16string nom;
    for (const char16_t c : ligne.nom) {
        nom += Minuscule(c);
    }
    return nom;
}

// The first row whose texts stand this way.
const Ligne& LigneDe(Relecture relecture) {
    for (const Ligne& ligne : ModuleFormes::Ecritures()) {
        if (ligne.relecture == relecture) {
            return ligne;
        }
    }
    return ModuleFormes::Ecritures().front();
}

constexpr std::u16string_view PasUnNombre = u" : le texte ne dit pas un seul nombre.";

class Analyse {
public:
    Analyse(std::u16string_view texte, const std::vector<Jeton>& jetons, const Ligne& ligne)
        : texte_(texte), jetons_(jetons), ligne_(ligne) {}

    // Refus(jeton) when a word is none of the vocabulary's.
    std::vector<Lexeme> Lexemes(const Vocabulaire& vocabulaire, const Mots& mots) const {
        std::vector<Lexeme> lexemes;
        std::size_t i = 0;
        while (i < jetons_.size()) {
            std::optional<Lexeme> trouve;
            for (const auto* carte : {&vocabulaire.propres, &vocabulaire.etrangers}) {
                std::u16string cle;
                std::size_t longueur = 0;
                for (std::size_t n = 0; n < vocabulaire.piecesMax && i + n < jetons_.size(); ++n) {
                    cle += n == 0 ? u"" : u" ";
                    cle += jetons_[i + n].texte;
                    if (const Sens* sens = carte->Trouver(cle)) {
                        trouve = Lexeme{*sens, i, i + n};
                        longueur = n + 1;
                    }
                }
                if (longueur != 0) {
                    break;
                }
            }
            if (!trouve) {
                throw Refus{Cite(i) + u" n'est pas un mot du lexique " +
                                LexiqueCite(mots.Fichier()) + u", ni de la grammaire des nombres.",
                            i};
            }
            i = trouve->dernier + 1;
            lexemes.push_back(*trouve);
        }
        return lexemes;
    }

    // The digits of the text, or Refus.
    std::u16string Chiffres(const std::vector<Lexeme>& lexemes, const Mots& mots) {
        lexemes_ = &lexemes;
        for (std::size_t i = 0; i < lexemes.size(); ++i) {
            if (lexemes[i].sens.genre == Genre::Etranger) {
                throw Refus{Cite(lexemes[i].premier) + u" est un mot de " +
                                NomForme(LigneDe(lexemes[i].sens.relecture)) +
                                u" : le texte n'est pas un " + NomForme(ligne_) + u".",
                            lexemes[i].premier};
            }
        }
        switch (ligne_.relecture) {
        case Relecture::Somme:
            return Montant(mots);
        case Relecture::Ordinal:
            return Rang();
        case Relecture::Decimales:
            break;
        }
        return Nombre();
    }

private:
    std::size_t Taille() const { return lexemes_->size(); }
    const Lexeme& L(std::size_t i) const { return (*lexemes_)[i]; }
    Genre G(std::size_t i) const { return L(i).sens.genre; }

    std::size_t Premier(Genre genre, std::size_t debut = 0) const {
        for (std::size_t i = debut; i < Taille(); ++i) {
            if (G(i) == genre) {
                return i;
            }
        }
        return npos;
    }

    // "« vingt », en position 7": a word as the text has it.
    std::u16string Cite(std::size_t jeton) const {
        const Jeton& j = jetons_[jeton];
        return u"Le mot « " + std::u16string(texte_.substr(j.debut, j.longueur)) +
               u" », en position " + ModuleTexte::Decimal(j.debut + 1) + u",";
    }
    std::u16string Mot(std::size_t jeton) const {
        const Jeton& j = jetons_[jeton];
        return u"« " + std::u16string(texte_.substr(j.debut, j.longueur)) + u" »";
    }

    [[noreturn]] void Apres(std::size_t i) const {
        if (i == 0) {
            NeSuitAucun(i);
        }
        const std::size_t jeton = L(i).premier;
        throw Refus{Cite(jeton) + u" ne peut pas venir après " + Mot(jeton - 1) +
                        std::u16string(PasUnNombre),
                    jeton};
    }
    [[noreturn]] void NeSuitAucun(std::size_t i) const {
        throw Refus{Cite(L(i).premier) + u" ne suit aucun nombre" + std::u16string(PasUnNombre),
                    L(i).premier};
    }
    [[noreturn]] void Rien(std::size_t i) const {
        throw Refus{Cite(L(i).premier) + u" ne joint rien" + std::u16string(PasUnNombre),
                    L(i).premier};
    }
    [[noreturn]] void Depasse(std::size_t i, std::uint64_t maximum) const {
        throw Refus{u"Le nombre devant " + Mot(L(i).premier) + u", en position " +
                        ModuleTexte::Decimal(jetons_[L(i).premier].debut + 1) + u", dépasse " +
                        ModuleTexte::Decimal(maximum) + std::u16string(PasUnNombre),
                    L(i).premier};
    }

    // 1 to 99, from lexemes [a, b), not empty.
    unsigned Dizaines(std::size_t a, std::size_t b) const {
        std::size_t i = a;
        const auto nombre = [&](std::size_t j, unsigned bas, unsigned haut) {
            return j < b && G(j) == Genre::Nombre && L(j).sens.valeur >= bas &&
                   L(j).sens.valeur <= haut;
        };
        if (G(i) == Genre::Et) {
            Rien(i);
        }
        if (G(i) != Genre::Nombre) {
            Apres(i);
        }
        unsigned v = L(i).sens.valeur;
        if (v == 0) {
            throw Refus{Cite(L(i).premier) + u" ne se compose avec aucun autre nombre" +
                            std::u16string(PasUnNombre),
                        L(i).premier};
        }
        ++i;
        if (v == 10 && nombre(i, 7, 9)) {
            // dix-sept, dix-huit, dix-neuf
            v += L(i).sens.valeur;
            ++i;
        } else if (v >= 20) {
            if (i < b && G(i) == Genre::Et) {
                if (++i == b) {
                    Rien(i - 1);
                }
            }
            if (nombre(i, 1, 9)) {
                v += L(i).sens.valeur;
                ++i;
            } else if ((v == 60 || v == 80) && nombre(i, 10, 16)) {
                // soixante-dix, soixante et onze, quatre-vingt-dix-sept
                v += L(i).sens.valeur;
                ++i;
                if (v % 10 == 0 && nombre(i, 7, 9)) {
                    v += L(i).sens.valeur;
                    ++i;
                }
            }
        }
        if (i < b) {
            Apres(i);
        }
        return v;
    }

    // 1 to 999, from lexemes [a, b), not empty.
    unsigned Groupe(std::size_t a, std::size_t b) const {
        const std::size_t c = Premier(Genre::Cent, a);
        if (c >= b) {
            return Dizaines(a, b);
        }
        unsigned centaines = 1;
        if (c > a) {
            if (c - a != 1 || G(a) != Genre::Nombre || L(a).sens.valeur < 1 ||
                L(a).sens.valeur > 9) {
                Apres(c);
            }
            centaines = L(a).sens.valeur;
        }
        // "cent et un" says 101, though the grammar writes no et there.
        std::size_t d = c + 1;
        if (d + 1 < b && G(d) == Genre::Et) {
            ++d;
        }
        return centaines * 100 + (d < b ? Dizaines(d, b) : 0);
    }

    // A whole number, from lexemes [a, b), not empty: groups before milliard, million and
    // mille, in that order, each once.
    std::uint64_t Entier(std::size_t a, std::size_t b) const {
        if (b - a == 1 && G(a) == Genre::Nombre && L(a).sens.valeur == 0) {
            return 0;
        }
        std::uint64_t total = 0;
        int derniere = 4;
        std::size_t debut = a;
        for (std::size_t i = a; i < b; ++i) {
            const int echelle = G(i) == Genre::Milliard  ? 3
                                : G(i) == Genre::Million ? 2
                                : G(i) == Genre::Mille   ? 1
                                                         : 0;
            if (echelle == 0) {
                continue;
            }
            if (echelle >= derniere) {
                Apres(i);
            }
            const std::uint64_t groupe = debut == i ? 1 : Groupe(debut, i);
            std::uint64_t puissance = 1;
            for (int k = 0; k < echelle; ++k) {
                puissance *= 1000;
            }
            total += groupe * puissance;
            derniere = echelle;
            debut = i + 1;
            // "mille et un" says 1001 the same way.
            if (debut + 1 < b && G(debut) == Genre::Et) {
                ++debut;
            }
        }
        if (debut < b) {
            total += Groupe(debut, b);
        }
        return total;
    }

    // A whole part, a unit word, et, a decimal part and its place; or a whole number alone.
    std::u16string Nombre() const {
        const std::size_t n = Taille();
        const std::size_t u = Premier(Genre::Unite);
        const std::size_t p = Premier(Genre::Place);
        if (p != npos && p + 1 != n) {
            Apres(p + 1);
        }
        if (u != npos && p == npos && u + 1 != n) {
            Apres(u + 1);
        }
        if (u == 0 || p == 0) {
            NeSuitAucun(0);
        }
        if (u == npos && p == npos) {
            return ModuleTexte::Decimal(Entier(0, n));
        }
        std::u16string chiffres = u == npos ? u"0" : ModuleTexte::Decimal(Entier(0, u));
        chiffres += u',';
        if (p == npos) {
            return chiffres + u'0';
        }
        std::size_t debut = u == npos ? 0 : u + 1;
        if (u != npos && debut < p && G(debut) == Genre::Et) {
            ++debut;
        }
        if (debut == p) {
            NeSuitAucun(p);
        }
        const unsigned places = L(p).sens.valeur;
        std::uint64_t limite = 1;
        for (unsigned k = 0; k < places; ++k) {
            limite *= 10;
        }
        const std::uint64_t decimales = Entier(debut, p);
        if (decimales >= limite) {
            Depasse(p, limite - 1);
        }
        const std::u16string d = ModuleTexte::Decimal(decimales);
        return chiffres + std::u16string(places - d.size(), u'0') + d;
    }

    // The whole part and the currency, the joining word, the subunit; or the subunit alone.
    std::u16string Montant(const Mots& mots) const {
        const std::size_t n = Taille();
        const std::size_t m = Premier(Genre::Monnaie);
        const std::size_t s = L(n - 1).sens.sousMonnaie ? n - 1 : Premier(Genre::SousMonnaie);
        if (s != npos && s + 1 != n) {
            Apres(s + 1);
        }
        const auto centimes = [&](std::size_t debut) {
            const std::uint64_t c = Entier(debut, s);
            if (c > 99) {
                Depasse(s, 99);
            }
            return std::u16string{u','} + static_cast<char16_t>(u'0' + c / 10) +
                   static_cast<char16_t>(u'0' + c % 10);
        };
        if (m == npos) {
            if (s == npos) {
                throw Refus{u"Le texte ne nomme pas la monnaie : ce n'est pas un montant.", {}};
            }
            if (s == 0) {
                NeSuitAucun(0);
            }
            return u"0" + centimes(0);
        }
        if (m == 0 || (s != npos && s < m)) {
            Apres(s != npos && s < m ? m : 0);
        }
        std::u16string chiffres = ModuleTexte::Decimal(Entier(0, m));
        std::size_t j = m + 1;
        const bool liaison = j < n && (G(j) == Genre::Liaison || G(j) == Genre::Et);
        if (liaison) {
            ++j;
        }
        if (s == npos) {
            if (j < n) {
                const std::optional<std::u16string>& subdivision =
                    mots.Valeur(ModuleMontant::Section, ModuleMontant::CleSubdivision);
                // A subunit written without its name after the whole part: douze dollars
                // cinquante [OQLF].
                if (subdivision == ModuleMontant::SansNom) {
                    const std::uint64_t c = Entier(j, n);
                    if (c > 99) {
                        throw Refus{u"Le nombre en position " +
                                        ModuleTexte::Decimal(jetons_[L(j).premier].debut + 1) +
                                        u", après " + Mot(L(m).premier) +
                                        u", dépasse 99 : le texte ne dit pas un seul montant.",
                                    L(j).premier};
                    }
                    return chiffres + u',' + static_cast<char16_t>(u'0' + c / 10) +
                           static_cast<char16_t>(u'0' + c % 10);
                }
                if (G(j) != Genre::Nombre) {
                    Apres(j);
                }
                if (subdivision == ModuleMontant::Aucune) {
                    throw Refus{Cite(L(j).premier) + u" suit le nom de la monnaie, qui n'a pas de "
                                                     u"sous-unité : le texte ne dit pas un seul "
                                                     u"montant.",
                                L(j).premier};
                }
                const std::optional<std::u16string>& sous =
                    mots.Valeur(ModuleMontant::Section, ModuleMontant::CleSousUnites);
                throw Refus{Cite(L(j).premier) + u" n'est suivi d'aucun « " +
                                sous.value_or(u"centimes") +
                                u" » : le texte ne dit pas un seul montant.",
                            L(j).premier};
            }
            if (liaison) {
                Rien(m + 1);
            }
            return chiffres;
        }
        if (j == s) {
            if (liaison) {
                Rien(m + 1);
            }
            Apres(s);
        }
        return chiffres + centimes(j);
    }

    // A cardinal whose last word takes the ending, or premier alone.
    std::u16string Rang() const {
        const std::size_t n = Taille();
        for (std::size_t i = 0; i < n; ++i) {
            if (G(i) == Genre::Premier && n > 1) {
                Apres(i == 0 ? 1 : i);
            }
            if (L(i).sens.ordinal && i + 1 < n) {
                Apres(i + 1);
            }
        }
        if (G(n - 1) == Genre::Premier) {
            return u"1";
        }
        if (!L(n - 1).sens.ordinal) {
            throw Refus{u"Le texte ne finit pas par un rang (premier, ou un mot en -ième) : ce "
                        u"n'est pas un rang.",
                        {}};
        }
        const std::uint64_t rang = Entier(0, n);
        if (rang == 0) {
            throw Refus{u"Un rang se compte à partir de 1 (premier) : " + Mot(L(0).premier) +
                            u" n'est pas un rang.",
                        L(0).premier};
        }
        return ModuleTexte::Decimal(rang);
    }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::u16string_view texte_;
    const std::vector<Jeton>& jetons_;
    const Ligne& ligne_;
    const std::vector<Lexeme>* lexemes_ = nullptr;
};

// ---- The judgement.

struct Ecriture {
    std::u16string texte;
    std::u16string_view nom; // the spelling, as a remark names it
};

// The writings admitted for these digits, the lexicon's own first, each given to `juste` as it
// is made, until one is the text. Each spelling is admitted in the feminine too, where it is
// another writing: a number or a rank may count a feminine noun (vingt et une pages, la
// première) [AF "un", "premier"]; a sum's gender is its currency's, which its writing reads
// from the lexicon whatever it is asked.
template <class Juste>
void Ecritures(const std::u16string& chiffres, const Ligne& ligne, Mots& mots, Juste juste) {
    const std::optional<ModuleOrthographe::Reglages> choix = mots.Choix();
    const ModuleOrthographe::Lecteur lecteur = [&mots](std::u16string_view section,
                                                       std::u16string_view cle) {
        return mots.Mot(section, cle);
    };
    if (ligne.origine && !choix) {
        const std::u16string masculin =
            ClsVerbanum::EcritureOrigine(chiffres, lecteur, mots.Fichier());
        if (juste(Ecriture{masculin, u"d'origine"})) {
            return;
        }
        std::u16string feminin = ClsVerbanum::EcritureOrigine(chiffres, lecteur, mots.Fichier(),
                                                              ModuleOrthographe::Genre::Feminin);
        if (feminin != masculin && juste(Ecriture{std::move(feminin), u"d'origine, au féminin"})) {
            return;
        }
    }
    // The lexicon's own spelling first.
    ModuleOrthographe::Reglages reglages = choix.value_or(ModuleOrthographe::Reglages{});
    for (int i = 0; i < 2; ++i) {
        const bool traditionnelle =
            reglages.orthographe == ModuleOrthographe::Orthographe::Traditionnelle;
        const std::u16string_view nom = traditionnelle ? u"traditionnelle" : u"de 1990";
        reglages.genre = ModuleOrthographe::Genre::Masculin;
        const std::u16string masculin =
            ligne.ecrire(ModuleFormes::Saisie{chiffres, {}}, reglages, lecteur);
        if (juste(Ecriture{masculin, nom})) {
            return;
        }
        reglages.genre = ModuleOrthographe::Genre::Feminin;
        std::u16string feminin =
            ligne.ecrire(ModuleFormes::Saisie{chiffres, {}}, reglages, lecteur);
        if (feminin != masculin &&
            juste(Ecriture{std::move(feminin), traditionnelle ? u"traditionnelle, au féminin"
                                                              : u"de 1990, au féminin"})) {
            return;
        }
        reglages.orthographe =
            reglages.orthographe == ModuleOrthographe::Orthographe::Traditionnelle
                ? ModuleOrthographe::Orthographe::Rectifiee
                : ModuleOrthographe::Orthographe::Traditionnelle;
    }
}

// How many words of the text agree with the writing, hyphens and spaces between them included.
std::size_t Accord(const std::vector<Jeton>& texte, const std::vector<Jeton>& ecriture) {
    std::size_t k = 0;
    while (k < texte.size() && k < ecriture.size() && texte[k].texte == ecriture[k].texte &&
           (k == 0 || texte[k].lien == ecriture[k].lien)) {
        ++k;
    }
    return k;
}

// Whether the writing is the text's words, each joined to the one before as in the text: Accord
// over the whole of both, the writing left uncut.
bool Identique(const std::vector<Jeton>& jetons, std::u16string_view ecriture) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < jetons.size(); ++k) {
        std::size_t blancs = 0;
        std::size_t traits = 0;
        while (i < ecriture.size() && EstSeparateur(ecriture[i])) {
            (ecriture[i] == u'-' ? traits : blancs) += 1;
            ++i;
        }
        const char16_t lien = traits == 0 ? u' ' : traits == 1 && blancs == 0 ? u'-' : u'?';
        if (i == ecriture.size() || (k != 0 && lien != jetons[k].lien)) {
            return false;
        }
        const std::u16string& mot = jetons[k].texte;
        std::size_t j = 0;
        for (; i < ecriture.size() && !EstSeparateur(ecriture[i]); ++i, ++j) {
            if (j == mot.size() || Minuscule(ecriture[i]) != mot[j]) {
                return false;
            }
        }
        if (j != mot.size()) {
            return false;
        }
    }
    while (i < ecriture.size() && EstSeparateur(ecriture[i])) {
        ++i;
    }
    return i == ecriture.size();
}

std::u16string_view NomLien(char16_t lien) {
    return lien == u' '   ? u"une espace"
           : lien == u'-' ? u"un trait d'union"
                          : u"autre chose qu'une espace ou un trait d'union";
}

Resultat Juger(std::u16string_view texte, const std::vector<Jeton>& jetons, std::u16string chiffres,
               const Ligne& ligne, Mots& mots) {
    Resultat resultat;
    resultat.forme = ligne.forme;
    std::vector<Ecriture> ecritures;
    std::size_t meilleure = 0;
    std::size_t accordMeilleur = 0;
    std::vector<Jeton> juste;
    bool trouvee = false;
    Ecritures(chiffres, ligne, mots, [&](Ecriture une) {
        if (Identique(jetons, une.texte)) {
            trouvee = true;
            return true;
        }
        std::vector<Jeton> ecriture = Decouper(une.texte, false);
        const std::size_t accord = Accord(jetons, ecriture);
        ecritures.push_back(std::move(une));
        trouvee = accord == jetons.size() && accord == ecriture.size();
        if (ecritures.size() == 1 || accord > accordMeilleur) {
            meilleure = ecritures.size() - 1;
            accordMeilleur = accord;
            juste = std::move(ecriture);
        }
        return trouvee;
    });
    resultat.chiffres = std::move(chiffres);
    if (trouvee) {
        resultat.issue = Issue::Juste;
        return resultat;
    }
    resultat.issue = Issue::Fautive;
    // The writing in the lexicon's spelling, its spaces as the program's writing would show
    // them once trimmed.
    std::vector<Jeton> propre = Decouper(ecritures.front().texte, false);
    std::u16string ecriture;
    for (const Jeton& jeton : propre) {
        if (jeton.lien != 0) {
            ecriture += jeton.lien;
        }
        ecriture += jeton.texte;
    }
    resultat.ecriture = ecriture;
    std::u16string faute;
    const std::size_t k = accordMeilleur;
    if (k < jetons.size()) {
        const Jeton& j = jetons[k];
        const std::u16string mot = u"« " + std::u16string(texte.substr(j.debut, j.longueur)) +
                                   u" », en position " + ModuleTexte::Decimal(j.debut + 1);
        if (k < juste.size() && j.texte == juste[k].texte) {
            faute = u"Le mot " + mot + u", suit le mot d'avant par " +
                    std::u16string(NomLien(j.lien)) + u" et non par " +
                    std::u16string(NomLien(juste[k].lien));
        } else {
            faute = u"Faute au mot " + mot;
        }
        resultat.endroit = Endroit{j.debut, j.longueur};
    } else {
        faute = u"Il manque « " + juste[k].texte + u" » à la fin";
    }
    faute += u" : on écrit « " + ecriture + u" »";
    if (meilleure != 0) {
        std::u16string autre;
        for (const Jeton& jeton : juste) {
            if (jeton.lien != 0) {
                autre += jeton.lien;
            }
            autre += jeton.texte;
        }
        faute += u" (ou, dans l'écriture " + std::u16string(ecritures[meilleure].nom) + u", « " +
                 autre + u" »)";
    }
    resultat.message = faute + u'.';
    return resultat;
}

// What a writing needs before its first word: the numerals and the choice of writing in one
// read; then, for a chosen writing, Soixante-dix with the row's own section in one more, and the
// section the row gathers (a sum's currency) in one more otherwise, with premier, which a rank
// would read apart. The rest (the decimal places, premier) is read when the text turns out to
// need it.
void AssurerForme(Mots& mots, const Ligne& ligne) {
    mots.Rassembler(Grammaire, ModuleGrammaire::CleOrthographe, Chiffres);
    const std::optional<std::u16string>& orthographe =
        mots.Valeur(Grammaire, ModuleGrammaire::CleOrthographe);
    if (orthographe && !orthographe->empty()) {
        mots.Rassembler(Grammaire, ModuleGrammaire::CleSoixanteDix, ligne.section);
    } else if (!ligne.rassemblee.empty()) {
        mots.Rassembler(ModuleRang::Section, u"1", ligne.rassemblee);
    }
}

void AssurerTout(Mots& mots) {
    mots.Assurer({Chiffres, Decimale, ModuleMontant::Section, Grammaire, ModuleRang::Section});
}

Resultat Refuser(Forme forme, std::u16string message, std::optional<Endroit> endroit = {}) {
    Resultat resultat;
    resultat.issue = Issue::Refusee;
    resultat.forme = forme;
    resultat.message = std::move(message);
    resultat.endroit = endroit;
    return resultat;
}

// A reading in one form, with whether the text holds that form's own words (a currency, an
// ordinal, a unit or a decimal place).
struct Essai {
    Resultat resultat;
    bool marque = false;
};

Essai LireForme(std::u16string_view texte, const std::vector<Jeton>& jetons, const Ligne& ligne,
                Mots& mots) {
    Essai essai;
    Analyse analyse(texte, jetons, ligne);
    try {
        AssurerForme(mots, ligne);
        // A decimal place's name is read with the numerals' section rather than after them.
        if (ligne.relecture == Relecture::Decimales) {
            for (const Jeton& jeton : jetons) {
                if (jeton.texte.ends_with(u"ième") || jeton.texte.ends_with(u"ièmes")) {
                    mots.Assurer({ligne.section});
                    break;
                }
            }
        }
        // A word none of those read so far, or one of another form, may be one of the form's
        // own section, or of another form's: they are read, and the text cut again.
        std::vector<Lexeme> lexemes;
        for (int etape = 0;; ++etape) {
            try {
                lexemes = analyse.Lexemes(Construire(mots, ligne, jetons), mots);
                bool etranger = false;
                for (const Lexeme& lexeme : lexemes) {
                    etranger = etranger || lexeme.sens.genre == Genre::Etranger;
                }
                if (!etranger || etape == 2) {
                    break;
                }
            } catch (const Refus&) {
                if (etape == 2) {
                    throw;
                }
            }
            if (etape == 0) {
                mots.Assurer({ligne.section});
            } else {
                AssurerTout(mots);
            }
        }
        for (const Lexeme& lexeme : lexemes) {
            const Genre genre = lexeme.sens.genre;
            essai.marque =
                essai.marque || (genre != Genre::Etranger &&
                                 (genre == Genre::Monnaie || genre == Genre::SousMonnaie ||
                                  genre == Genre::Premier || genre == Genre::Unite ||
                                  genre == Genre::Place || lexeme.sens.ordinal));
        }
        essai.resultat = Juger(texte, jetons, analyse.Chiffres(lexemes, mots), ligne, mots);
    } catch (const Refus& refus) {
        std::optional<Endroit> endroit;
        if (refus.jeton) {
            endroit = Endroit{jetons[*refus.jeton].debut, jetons[*refus.jeton].longueur};
        }
        essai.resultat = Refuser(ligne.forme, refus.message, endroit);
    } catch (const ErreurConversion& erreur) {
        essai.resultat = Refuser(ligne.forme, erreur.Message());
    }
    return essai;
}

// Whether a word of the text may name a decimal place.
bool APlace(const std::vector<Jeton>& jetons) {
    for (const Jeton& jeton : jetons) {
        if (jeton.texte.ends_with(FinOrdinale) || jeton.texte.ends_with(u"ièmes")) {
            return true;
        }
    }
    return false;
}

// What AssurerForme reads, but of [Chiffres] only the keys the text's words can be, and of
// [Decimale], for a text that may name a decimal place, the same: a read or two as the writing
// of the same number makes, where the whole sections would cost more than its words.
void AssurerDevine(Mots& mots, const Ligne& ligne, const std::vector<Jeton>& jetons) {
    std::uint32_t chiffres = ClesDevinees(jetons, PiecesChiffres, true);
    // The original writing asks zéro beside each ten: vingt is vingt-zéro, the zero gone.
    if ((chiffres >> PremiereDizaineLue) != 0) {
        chiffres |= 1;
    }
    std::array<std::u16string_view, ClesChiffres.size()> cles;
    const std::size_t nombre = Lister(chiffres, ClesChiffres, cles);
    if (nombre == 1) {
        // One numeral: the read the writing of that number makes.
        mots.Rassembler(Chiffres, cles.front(), Grammaire, ModuleGrammaire::ClesGrammaire);
    } else if (nombre == 0 && ligne.section == ModuleRang::Section) {
        // No numeral: a rank is premier, read as its writing reads it.
        mots.Rassembler(ModuleRang::Section, u"1", Grammaire, ModuleGrammaire::ClesGrammaire);
    } else {
        mots.Rassembler(Grammaire, ModuleGrammaire::CleOrthographe, Chiffres,
                        std::span(cles).first(nombre));
    }
    std::array<std::u16string_view, ClesDecimale.size()> places;
    const std::size_t n =
        ligne.section == Decimale && APlace(jetons)
            ? Lister(ClesDevinees(jetons, PiecesDecimale, false), ClesDecimale, places)
            : 0;
    const std::span<const std::u16string_view> lieux = std::span(places).first(n);
    const std::optional<std::u16string>& orthographe =
        mots.Valeur(Grammaire, ModuleGrammaire::CleOrthographe);
    if (orthographe && !orthographe->empty()) {
        if (ligne.section == Decimale) {
            mots.Rassembler(Grammaire, ModuleGrammaire::CleSoixanteDix, Decimale, lieux);
        } else {
            mots.Rassembler(Grammaire, ModuleGrammaire::CleSoixanteDix, ligne.section);
        }
        return;
    }
    if (!ligne.rassemblee.empty()) {
        mots.Rassembler(ModuleRang::Section, u"1", ligne.rassemblee);
    }
    if (n != 0) {
        mots.Rassembler(Decimale, lieux.front(), Decimale, lieux.subspan(1));
    }
}

// A text read with the keys its words can be: right, or nothing when it is not right this way
// (a word of the lexicon that French would not give its key, a fault, a text of another form,
// a lexicon refused), for LireForme to read and judge with the whole sections.
std::optional<Resultat> LireDevine(std::u16string_view texte, const std::vector<Jeton>& jetons,
                                   const Ligne& ligne, Mots& mots) {
    Analyse analyse(texte, jetons, ligne);
    try {
        AssurerDevine(mots, ligne, jetons);
        std::vector<Lexeme> lexemes;
        for (int etape = 0;; ++etape) {
            try {
                lexemes = analyse.Lexemes(Construire(mots, ligne, jetons), mots);
                break;
            } catch (const Refus&) {
                // Premier, which a rank reads apart; the decimal places were read above.
                if (etape == 1 || ligne.section == Decimale) {
                    return std::nullopt;
                }
            }
            mots.Assurer({ligne.section});
        }
        for (const Lexeme& lexeme : lexemes) {
            if (lexeme.sens.genre == Genre::Etranger) {
                return std::nullopt;
            }
        }
        Resultat resultat = Juger(texte, jetons, analyse.Chiffres(lexemes, mots), ligne, mots);
        if (resultat.issue == Issue::Juste) {
            return resultat;
        }
    } catch (const Refus&) {
    } catch (const ErreurConversion&) {
    }
    return std::nullopt;
}

// ---- A text of one word, read as its writing reads it.

// A number from 1 to 16 written alone is its numeral, and its rank (from 2) the numeral's
// ordinal, in every spelling: such a text is right when it is that word, read in the one
// lookup the writing makes. Anything else, or anything the lexicon gives otherwise than plainly
// (a word judged faulty, a choice of writing refused, a file that changed), is read the long way,
// which judges it.
constexpr std::size_t MotSeulMax = 24;
constexpr std::size_t DerniereCleSeule = 16;

// The text without the blanks around it, nor a final full stop and the blanks before it, as
// Decouper trims it; nothing when it is longer than `max`, which no text read lean is.
std::optional<std::u16string_view> SansBords(std::u16string_view texte, std::size_t max) {
    std::size_t debut = 0;
    std::size_t fin = texte.size();
    while (debut < fin && EstBlanc(texte[debut])) {
        ++debut;
    }
    while (fin > debut && EstBlanc(texte[fin - 1])) {
        --fin;
    }
    if (fin > debut && texte[fin - 1] == u'.') {
        --fin;
        while (fin > debut && EstBlanc(texte[fin - 1])) {
            --fin;
        }
    }
    if (fin == debut || fin - debut > max) {
        return std::nullopt;
    }
    return texte.substr(debut, fin - debut);
}

// A text in lower case, as the lexicon's `lexique` would be.
bool Pareil(std::u16string_view ecrit, std::u16string_view lexique) {
    if (ecrit.size() != lexique.size()) {
        return false;
    }
    for (std::size_t i = 0; i < ecrit.size(); ++i) {
        if (Minuscule(lexique[i]) != ecrit[i]) {
            return false;
        }
    }
    return true;
}

// The numeral of `cle` with the keys of [Grammaire], in the writing's first lookup: nothing when
// the lexicon gives it otherwise than plainly (a word judged faulty, a choice of writing
// refused, a file that changed).
std::optional<ModuleProfil::ResultatLecture> NumeralSimple(ModuleVbn::LectureLexique& lecture,
                                                           std::size_t cle) {
    ModuleProfil::ResultatLecture lu =
        lecture.ChercherMot(Chiffres, ClesChiffres[cle],
                            ModuleProfil::AutresCles{Grammaire, ModuleGrammaire::ClesGrammaire});
    if (lu.etat != ModuleProfil::EtatLecture::Trouvee || lu.coupee || lu.autresCoupees != 0 ||
        lu.valeur.empty()) {
        return std::nullopt;
    }
    // The choice of writing as the converter judges it: each value that counts a right word
    // among its key's.
    const auto vue = [&lu](std::size_t i) {
        return i < lu.autres.size() && lu.autres[i] ? std::u16string_view(*lu.autres[i])
                                                    : std::u16string_view();
    };
    const ModuleGrammaire::ChoixGrammaire choix = ModuleGrammaire::LireGrammaire(vue(0), vue(1));
    for (const ModuleGrammaire::ValeurGrammaire& valeur : choix.valeurs) {
        if (valeur.compte && !valeur.valeur.empty() &&
            (!valeur.permise || ModuleGrammaire::JugerMot(valeur.valeur))) {
            return std::nullopt;
        }
    }
    if (ModuleGrammaire::JugerMot(lu.valeur)) {
        return std::nullopt;
    }
    for (const char16_t c : lu.valeur) {
        if (EstSeparateur(c)) {
            return std::nullopt;
        }
    }
    return lu;
}

// A sum of one numeral from un to seize and its currency's unit (sept euros, une livre) is right
// when it is the writing of that number, written by the writing's own function from the two
// lookups it makes: the numeral with [Grammaire], then the currency's words and facts together.
// A word or a fact the writing would judge otherwise than plainly is read the long way.
constexpr std::size_t SommeSeuleMax = 64;
constexpr std::size_t ClesMonnaieMax = 16;

// A text read right by a short way: its form and its digits, nothing else to say.
Resultat Juste(Forme forme, std::u16string_view chiffres) {
    Resultat resultat;
    resultat.issue = Issue::Juste;
    resultat.forme = forme;
    resultat.chiffres = chiffres;
    return resultat;
}

std::optional<Resultat> LireSommeSeule(std::u16string_view texte, const Ligne& ligne) {
    const std::optional<std::u16string_view> bords = SansBords(texte, SommeSeuleMax);
    if (!bords || ligne.rassemblee.empty() || ligne.cles.size() > ClesMonnaieMax) {
        return std::nullopt;
    }
    std::array<char16_t, SommeSeuleMax> lettres;
    for (std::size_t i = 0; i < bords->size(); ++i) {
        lettres[i] = Minuscule((*bords)[i]);
    }
    const std::u16string_view somme(lettres.data(), bords->size());
    const std::u16string_view premier = somme.substr(0, somme.find(u' '));
    if (premier.size() == somme.size()) {
        return std::nullopt;
    }
    // The key French gives the numeral; une is un before a feminine unit.
    std::size_t cle = premier == u"une" ? 1 : 0;
    for (std::size_t i = 1; i <= DerniereCleSeule && cle == 0; ++i) {
        if (premier == MotsChiffres[i].mot) {
            cle = i;
        }
    }
    if (cle == 0) {
        return std::nullopt;
    }
    ModuleVbn::LectureLexique lecture(ModuleVbn::CheminIni);
    const std::optional<ModuleProfil::ResultatLecture> numeral = NumeralSimple(lecture, cle);
    if (!numeral) {
        return std::nullopt;
    }
    const std::u16string_view section = ligne.rassemblee;
    const ModuleProfil::ResultatLecture monnaie =
        lecture.ChercherMot(section, cle == 1 ? ModuleMontant::CleUnite : ModuleMontant::CleUnites,
                            ModuleProfil::AutresCles{section, ligne.cles});
    if (monnaie.etat != ModuleProfil::EtatLecture::Trouvee || monnaie.coupee ||
        monnaie.autresCoupees != 0 || monnaie.autres.size() != ligne.cles.size()) {
        return std::nullopt;
    }
    // Each word and fact as the writing takes it: a fact left out or empty has its first value,
    // a word left out is missing; any value the writing would judge, or refuse, is read the long
    // way.
    std::array<std::optional<std::u16string_view>, ClesMonnaieMax> valeurs;
    for (std::size_t i = 0; i < ligne.cles.size(); ++i) {
        const ModuleGrammaire::Fait* fait = ModuleGrammaire::FaitDe(section, ligne.cles[i]);
        const std::optional<std::u16string>& lu = monnaie.autres[i];
        if (lu && (ModuleGrammaire::JugerMot(*lu) ||
                   (lu->empty() && !ModuleGrammaire::VidePermis(section, ligne.cles[i])))) {
            return std::nullopt;
        }
        if (fait == nullptr) {
            if (lu) {
                valeurs[i] = *lu;
            }
            continue;
        }
        if (!lu || lu->empty()) {
            valeurs[i] = fait->valeurs.empty() ? std::u16string_view() : fait->valeurs.front();
        } else if (fait->valeurs.empty() || std::find(fait->valeurs.begin(), fait->valeurs.end(),
                                                      *lu) != fait->valeurs.end()) {
            valeurs[i] = *lu;
        } else {
            return std::nullopt;
        }
    }
    bool autre = false;
    const ModuleOrthographe::Lecteur mot = [&](std::u16string_view sien,
                                               std::u16string_view cleMot) -> std::u16string {
        if (sien == Chiffres && cleMot == ClesChiffres[cle]) {
            return numeral->valeur;
        }
        if (sien == section) {
            for (std::size_t i = 0; i < ligne.cles.size(); ++i) {
                if (ligne.cles[i] == cleMot && valeurs[i]) {
                    return std::u16string(*valeurs[i]);
                }
            }
        }
        autre = true;
        return {};
    };
    const auto vue = [&numeral](std::size_t i) {
        return i < numeral->autres.size() && numeral->autres[i]
                   ? std::u16string_view(*numeral->autres[i])
                   : std::u16string_view();
    };
    const ModuleOrthographe::Reglages reglages = ModuleGrammaire::LireGrammaire(vue(0), vue(1))
                                                     .choix.value_or(ModuleOrthographe::Reglages{});
    try {
        if (!Pareil(somme, ModuleMontant::Ecrire(ClesChiffres[cle], {}, reglages, mot)) || autre) {
            return std::nullopt;
        }
    } catch (const ErreurConversion&) {
        return std::nullopt;
    }
    return Juste(ligne.forme, ClesChiffres[cle]);
}

std::optional<Resultat> LireMotSeul(std::u16string_view texte, const Ligne& ligne) {
    if (ligne.relecture == Relecture::Somme) {
        return LireSommeSeule(texte, ligne);
    }
    const bool rang = ligne.relecture == Relecture::Ordinal;
    if (!rang && ligne.relecture != Relecture::Decimales) {
        return std::nullopt;
    }
    const std::optional<std::u16string_view> bords = SansBords(texte, MotSeulMax);
    if (!bords) {
        return std::nullopt;
    }
    std::array<char16_t, MotSeulMax> lettres;
    for (std::size_t i = 0; i < bords->size(); ++i) {
        if (EstSeparateur((*bords)[i])) {
            return std::nullopt;
        }
        lettres[i] = Minuscule((*bords)[i]);
    }
    const std::u16string_view mot(lettres.data(), bords->size());
    if (rang != mot.ends_with(FinOrdinale)) {
        return std::nullopt;
    }
    // The key French gives that word.
    std::size_t cle = 0;
    for (std::size_t i = rang ? 2 : 1; i <= DerniereCleSeule && cle == 0; ++i) {
        if (rang ? FormeDe(mot, MotsChiffres[i].mot, true) : mot == MotsChiffres[i].mot) {
            cle = i;
        }
    }
    if (cle == 0) {
        return std::nullopt;
    }
    ModuleVbn::LectureLexique lecture(ModuleVbn::CheminIni);
    const std::optional<ModuleProfil::ResultatLecture> lu = NumeralSimple(lecture, cle);
    if (!lu || !(rang ? Pareil(mot, ModuleRang::Ordinal(lu->valeur)) : Pareil(mot, lu->valeur))) {
        return std::nullopt;
    }
    return Juste(ligne.forme, ClesChiffres[cle]);
}

// Runs `lire` with one reading of the lexicon, started again when the file changed between two
// of its reads.
template <class Lecture> Resultat AvecLexique(std::u16string_view texte, Lecture lire) {
    // A character nobody sees, but the blanks between words, is no part of a word: named, as
    // the conversion names it, rather than left invisible inside a word quoted.
    for (std::size_t i = 0; i < texte.size();) {
        const ModuleTexte::Caractere c = ModuleTexte::CaractereEn(texte, i);
        if (!ModuleTexte::EstVisible(c.point) && !EstBlanc(texte[i])) {
            return Refuser(ModuleFormes::Ecritures().front().forme,
                           u"Caractère non autorisé : " + ModuleGroupes::NomCaractere(texte, i) +
                               u" en position " + ModuleTexte::Decimal(i + 1) +
                               u". Un nombre en lettres s'écrit de lettres, d'espaces, de traits "
                               u"d'union et d'apostrophes.",
                           Endroit{i, c.unites});
        }
        i += c.unites;
    }
    const std::vector<Jeton> jetons = Decouper(texte, true);
    if (jetons.empty()) {
        return Refuser(ModuleFormes::Ecritures().front().forme,
                       u"Le texte est vide : il ne dit aucun nombre.");
    }
    ModuleVbn::LectureLexique lecture(ModuleVbn::CheminIni);
    for (int reprise = 1;; ++reprise) {
        try {
            Mots mots(lecture);
            return lire(jetons, mots);
        } catch (const AutreVersion&) {
            if (reprise == MaxReprises) {
                return Refuser(
                    ModuleFormes::Ecritures().front().forme,
                    ModuleGrammaire::ChangeAChaqueEssai(lecture.Fichier(), u"la lecture"));
            }
            lecture.Recommencer();
        }
    }
}

} // namespace

Resultat Lire(std::u16string_view texte, Forme forme) {
    const Ligne& ligne = ModuleFormes::EcritureDe(forme);
    if (std::optional<Resultat> juste = LireMotSeul(texte, ligne)) {
        return std::move(*juste);
    }
    return AvecLexique(texte, [&](const std::vector<Jeton>& jetons, Mots& mots) {
        if (std::optional<Resultat> juste = LireDevine(texte, jetons, ligne, mots)) {
            return std::move(*juste);
        }
        const Essai sien = LireForme(texte, jetons, ligne, mots);
        Resultat resultat = sien.resultat;
        if (resultat.issue == Issue::Juste) {
            return resultat;
        }
        // A text of another writing is refused as such, rather than judged in this one.
        for (const Ligne& autre : ModuleFormes::Ecritures()) {
            if (&autre == &ligne) {
                continue;
            }
            const Resultat essai = LireForme(texte, jetons, autre, mots).resultat;
            if (essai.issue == Issue::Juste ||
                (resultat.issue == Issue::Refusee && essai.issue == Issue::Fautive)) {
                std::u16string message =
                    u"Ce texte est un " + NomForme(autre) + u", non un " + NomForme(ligne) + u".";
                // A text with the form's own words, written as the other form writes (un
                // millionième, a fraction, beside the rank millionième), is told the writing it
                // would have in the form asked.
                if (sien.marque && resultat.issue == Issue::Fautive) {
                    message += u" Comme " + NomForme(ligne) + u", on écrirait « " +
                               resultat.ecriture + u" » (" + resultat.chiffres + u").";
                }
                return Refuser(autre.forme, std::move(message));
            }
        }
        return resultat;
    });
}

Resultat Lire(std::u16string_view texte) {
    for (const Ligne& ligne : ModuleFormes::Ecritures()) {
        if (std::optional<Resultat> juste = LireMotSeul(texte, ligne)) {
            return std::move(*juste);
        }
    }
    return AvecLexique(texte, [&](const std::vector<Jeton>& jetons, Mots& mots) {
        const std::span<const Ligne> lignes = ModuleFormes::Ecritures();
        for (const Ligne& ligne : lignes) {
            if (std::optional<Resultat> juste = LireDevine(texte, jetons, ligne, mots)) {
                return std::move(*juste);
            }
        }
        std::vector<Essai> essais;
        for (const Ligne& ligne : lignes) {
            essais.push_back(LireForme(texte, jetons, ligne, mots));
            if (essais.back().resultat.issue == Issue::Juste) {
                return essais.back().resultat;
            }
        }
        for (const Essai& essai : essais) {
            if (essai.resultat.issue == Issue::Fautive) {
                return essai.resultat;
            }
        }
        // Refused in every writing: the reason of the writing whose own words it holds, the
        // others before the default one.
        for (std::size_t i = 1; i <= essais.size(); ++i) {
            if (essais[i % essais.size()].marque) {
                return essais[i % essais.size()].resultat;
            }
        }
        return essais.front().resultat;
    });
}

} // namespace ModuleLecture
