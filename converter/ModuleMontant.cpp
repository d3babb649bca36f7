#include "converter/ModuleMontant.h"

#include "converter/ErreurConversion.h"
#include "converter/ModuleGroupes.h"
#include "lexicon/ModuleVbn.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

// Sources of the rules, named where each rule is applied:
//   [AF]   Académie française, Dictionnaire, 9e édition, at "euro", "centime", "franc",
//          "million", "vingt", "cent", "un";
//   [BU]   M. Grevisse, A. Goosse, Le Bon Usage, the chapters on the numerals and on the noun's
//          number after them;
//   [BDF]  the Banque de France's rules for cheques: the sum in words, in euros and centimes,
//          the words prevailing over the figures when the two differ (as in Switzerland, Code
//          des obligations, art. 996);
//   [OQLF] Office québécois de la langue française, Banque de dépannage linguistique, « Écriture
//          des sommes d'argent »: douze dollars cinquante, with neither et nor the subunit's
//          name after the dollars; the sign after the sum (12,50 $), a code to tell dollars
//          apart (12,50 $ CA).
// The numerals are those of ModuleOrthographe, with its sources and its two orthographies.

namespace ModuleMontant {

namespace {

using ModuleOrthographe::Chiffres;
using ModuleOrthographe::Lien;
using ModuleOrthographe::Morceau;

// "troisième" for a third decimal place, up to the twelfth the converter reads.
constexpr std::array<std::u16string_view, 10> Places{
    u"troisième", u"quatrième", u"cinquième", u"sixième", u"septième",
    u"huitième",  u"neuvième",  u"dixième",   u"onzième", u"douzième"};

std::u16string_view SansZerosDevant(std::u16string_view chiffres) {
    const std::size_t premier = chiffres.find_first_not_of(u'0');
    return premier == std::u16string_view::npos ? std::u16string_view() : chiffres.substr(premier);
}

void Ajouter(std::vector<Morceau>& morceaux, std::vector<Morceau> autres) {
    for (Morceau& morceau : autres) {
        morceaux.push_back(std::move(morceau));
    }
}

bool EstChiffre(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// What may stand between a sum and its sign: 12,50 €, 12,50\u00A0€.
bool EstBlanc(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F';
}

std::u16string_view SansBlancs(std::u16string_view texte) {
    while (!texte.empty() && EstBlanc(texte.front())) {
        texte.remove_prefix(1);
    }
    while (!texte.empty() && EstBlanc(texte.back())) {
        texte.remove_suffix(1);
    }
    return texte;
}

// A text that may name a currency: it holds a letter or a currency sign ($, £, €, ¥…). Any
// other text beside the digits (a dash, a stray comma) is left to the number's own refusals.
bool PeutEtreSigne(std::u16string_view texte) {
    return std::any_of(texte.begin(), texte.end(), [](char16_t c) {
        const bool lettre = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                            (c >= u'\u00C0' && c <= u'\u024F' && c != u'\u00D7' && c != u'\u00F7');
        const bool monnaie =
            c == u'$' || (c >= u'\u00A2' && c <= u'\u00A5') || (c >= u'\u20A0' && c <= u'\u20CF');
        return lettre || monnaie;
    });
}

// A sign as it is compared: without its blanks ($ CA is $CA), its ASCII letters in capitals (chf
// is CHF).
std::u16string Forme(std::u16string_view signe) {
    std::u16string forme;
    for (const char16_t c : signe) {
        if (!EstBlanc(c)) {
            forme += c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
        }
    }
    return forme;
}

// The words of a list separated by blanks.
std::vector<std::u16string> Mots(std::u16string_view liste) {
    std::vector<std::u16string> mots;
    std::size_t i = 0;
    while (i < liste.size()) {
        while (i < liste.size() && EstBlanc(liste[i])) {
            ++i;
        }
        std::size_t fin = i;
        while (fin < liste.size() && !EstBlanc(liste[fin])) {
            ++fin;
        }
        if (fin > i) {
            mots.emplace_back(liste.substr(i, fin - i));
        }
        i = fin;
    }
    return mots;
}

// The lexicon's signs, each as compared.
std::vector<std::u16string> SignesDu(std::u16string_view liste) {
    std::vector<std::u16string> signes;
    for (const std::u16string& signe : Mots(liste)) {
        signes.push_back(Forme(signe));
    }
    return signes;
}

// The currencies whose signs and codes people type, to name the one typed when it is not the
// lexicon's (ISO 4217 codes, and the signs in use).
struct Devise {
    std::u16string_view nom; // as "un montant en …" ends
    std::array<std::u16string_view, 4> signes;
};
constexpr std::array<Devise, 9> Devises{{
    {u"euros", {u"€", u"EUR"}},
    {u"dollars", {u"$", u"USD", u"US$", u"$US"}},
    {u"dollars canadiens", {u"CAD", u"$CA", u"CA$", u"$CAN"}},
    {u"francs suisses", {u"CHF", u"FR.", u"SFR."}},
    {u"livres sterling", {u"£", u"GBP"}},
    {u"francs CFA", {u"XOF", u"XAF", u"FCFA", u"CFA"}},
    {u"yens", {u"¥", u"JPY"}},
    {u"dirhams", {u"MAD", u"DH"}},
    {u"dinars", {u"TND", u"DZD"}},
}};

// The lexicon's file, as a refusal names it.
std::u16string LexiqueCite() {
    return ModuleMots::LexiqueCite(ModuleVbn::CheminIni);
}

std::u16string DuLexique() {
    return u" du lexique " + LexiqueCite();
}

// The currency's facts, as the converter gives them: empty in a writing that stops at its first
// word, which writes nothing and refuses nothing.
struct Monnaie {
    bool lue = false;
    bool uniteFeminine = false;
    bool sousUniteFeminine = false;
    std::u16string subdivision;
    std::u16string signes;
};

Monnaie LireMonnaie(const ModuleOrthographe::Lecteur& mot) {
    Monnaie monnaie;
    const std::u16string genre = mot(Section, CleGenre);
    monnaie.lue = !genre.empty();
    monnaie.uniteFeminine = genre == Feminin;
    monnaie.sousUniteFeminine = mot(Section, CleGenreSousUnite) == Feminin;
    monnaie.subdivision = mot(Section, CleSubdivision);
    monnaie.signes = mot(Section, CleSignes);
    return monnaie;
}

// A word of the currency, which a sum cannot do without: an empty one would write a sum without
// its currency's name (deux).
std::u16string MotNonVide(const ModuleOrthographe::Lecteur& mot, std::u16string_view cle,
                          const Monnaie& monnaie) {
    std::u16string texte = mot(Section, cle);
    if (texte.empty() && monnaie.lue) {
        throw ErreurConversion(
            ModuleMots::LeMot(Section, cle, DuLexique(), ModuleMots::Citation(texte)) +
            u" : un montant s'écrirait sans le nom de sa monnaie.");
    }
    return texte;
}

// The sign typed with the sum must be one of the lexicon's: a sum in dollars is not written in
// euros.
void VerifierSigne(std::u16string_view signe, const Monnaie& monnaie,
                   const ModuleOrthographe::Lecteur& mot) {
    if (signe.empty() || !monnaie.lue) {
        return;
    }
    const std::vector<std::u16string> siens = SignesDu(monnaie.signes);
    const std::u16string forme = Forme(signe);
    if (std::find(siens.begin(), siens.end(), forme) != siens.end()) {
        return;
    }
    const std::u16string cite = u"« " + std::u16string(signe) + u" »";
    if (siens.empty()) {
        throw ErreurConversion(u"Le montant est écrit avec " + cite + u", mais le lexique " +
                               LexiqueCite() + u" ne dit pas les signes de sa monnaie (clé " +
                               std::u16string(CleSignes) + u" de la section [" +
                               std::u16string(Section) + u"]) : écrivez le montant sans " + cite +
                               u", ou ajoutez-le à cette clé.");
    }
    const std::vector<std::u16string> tels = Mots(monnaie.signes);
    std::u16string liste;
    for (std::size_t i = 0; i < tels.size(); ++i) {
        liste += i == 0 ? u"« " : i + 1 == tels.size() ? u" et « " : u", « ";
        liste += tels[i] + u" »";
    }
    std::u16string autre;
    for (const Devise& devise : Devises) {
        if (std::find(devise.signes.begin(), devise.signes.end(), forme) != devise.signes.end()) {
            autre = u", celui des " + std::u16string(devise.nom);
            break;
        }
    }
    throw ErreurConversion(u"Le montant est écrit avec " + cite + autre +
                           u", qui n'est pas un signe de la monnaie du lexique " + LexiqueCite() +
                           u" : il écrit des " + MotNonVide(mot, CleUnites, monnaie) +
                           u", dont les signes sont " + liste + u".");
}

} // namespace

Saisie Lire(std::u16string texte) {
    Saisie saisie;
    // After the sum, as France and Canada write it (12,50 €, 12,50 $) [OQLF]; a comma or a dot
    // just after the digits is the sum's (12, €).
    std::size_t fin = texte.size();
    while (fin > 0 && !EstChiffre(texte[fin - 1])) {
        --fin;
    }
    while (fin < texte.size() && (texte[fin] == u',' || texte[fin] == u'.')) {
        ++fin;
    }
    const std::u16string_view apres = SansBlancs(std::u16string_view(texte).substr(fin));
    if (fin > 0 && !apres.empty() && PeutEtreSigne(apres)) {
        saisie.signe = apres;
        texte.resize(fin);
    } else {
        // Before it, as Switzerland and financial tables write it (CHF 12.50, € 12,50); a minus
        // sign or a comma just before the digits is the sum's.
        std::size_t debut = 0;
        while (debut < texte.size() && !EstChiffre(texte[debut])) {
            ++debut;
        }
        while (debut > 0 && (texte[debut - 1] == u'-' || texte[debut - 1] == u',')) {
            --debut;
        }
        const std::u16string_view avant = SansBlancs(std::u16string_view(texte).substr(0, debut));
        if (debut < texte.size() && !avant.empty() && PeutEtreSigne(avant)) {
            saisie.signe = avant;
            texte.erase(0, debut);
        }
    }
    saisie.nombre = ModuleGroupes::SeparateursMontant(std::move(texte));
    return saisie;
}

void Verifier(std::u16string_view nb) {
    const std::size_t virgule = nb.find(u',');
    if (virgule == std::u16string_view::npos) {
        return;
    }
    const std::u16string_view decimales = nb.substr(virgule + 1);
    const std::size_t fin = decimales.find_last_not_of(u'0');
    if (fin == std::u16string_view::npos || fin < 2) {
        return;
    }
    // The first place beyond the subunit that is not zero: 12,5001 names its fourth, 1.
    std::size_t place = 2;
    while (decimales[place] == u'0') {
        ++place;
    }
    throw ErreurConversion(u"Un montant compte au plus deux décimales, celles de la sous-unité "
                           u"(les centimes) : sa " +
                           std::u16string(Places[place - 2]) + u" décimale est " +
                           std::u16string(1, decimales[place]) +
                           u". Un montant n'est jamais arrondi ; écrivez-le au centime près.");
}

std::u16string Ecrire(std::u16string_view nb, std::u16string_view signe,
                      const ModuleOrthographe::Reglages& reglages,
                      const ModuleOrthographe::Lecteur& mot) {
    const std::size_t virgule = nb.find(u',');
    const std::u16string_view entier = SansZerosDevant(nb.substr(0, virgule));
    // Two places read as the subunit: 12,5 is douze euros et cinquante centimes; what lies beyond
    // them is zeros, Verifier having refused the rest.
    std::u16string centimes;
    if (virgule != std::u16string_view::npos) {
        centimes = nb.substr(virgule + 1, 2);
        centimes.resize(2, u'0');
    }
    const std::u16string_view sousUnites = SansZerosDevant(centimes);
    // The numerals agree with the currency, not with what a caller asks of a number.
    ModuleOrthographe::Reglages numeraux = reglages;
    numeraux.genre = ModuleOrthographe::Genre::Masculin;

    std::vector<Morceau> morceaux;
    Monnaie monnaie;
    // A sum of nothing is zéro euro: the noun stays singular below two [BU]. A sum below one
    // has no whole part in words: cinquante centimes, never zéro euro et cinquante centimes
    // [BDF].
    if (entier.empty() && sousUnites.empty()) {
        morceaux.push_back({mot(Chiffres, u"0"), Lien::Numeral});
        std::u16string unite = mot(Section, CleUnite);
        monnaie = LireMonnaie(mot);
        VerifierSigne(signe, monnaie, mot);
        if (unite.empty()) {
            unite = MotNonVide(mot, CleUnite, monnaie);
        }
        morceaux.push_back({std::move(unite), Lien::Nom});
        return ModuleOrthographe::Assembler(morceaux, numeraux);
    }
    if (!entier.empty()) {
        // The numerals agree with the unit: vingt et un euros, vingt et une livres, cent une
        // livres; un before mille stays (vingt et un mille livres), and million is a noun of its
        // own (un million de livres) [AF "un", "euro", "franc", "million"] [BU]. A multiplied
        // vingt or cent ending the number keeps its s before the noun (quatre-vingts euros, deux
        // cents euros) [AF "vingt", "cent"].
        std::vector<Morceau> numeral = ModuleOrthographe::Numeraux(entier, numeraux, mot);
        // Million and milliard are nouns: the currency is their complement, with de, when they
        // end the whole part (un million d'euros, deux millions de francs), and it is not when
        // another numeral follows them (un million deux cent mille euros) [AF "million"] [BU].
        // Otherwise the noun is singular for one and plural from two [BU].
        const bool complement = entier.size() > 6 && entier.ends_with(u"000000");
        const std::u16string_view cle = complement       ? CleComplement
                                        : entier == u"1" ? CleUnite
                                                         : CleUnites;
        std::u16string nom = mot(Section, cle);
        monnaie = LireMonnaie(mot);
        VerifierSigne(signe, monnaie, mot);
        if (nom.empty()) {
            nom = MotNonVide(mot, cle, monnaie);
        }
        if (monnaie.uniteFeminine) {
            ModuleOrthographe::AuFeminin(numeral);
        }
        Ajouter(morceaux, std::move(numeral));
        morceaux.push_back({std::move(nom), Lien::Nom});
    }
    if (sousUnites.empty()) {
        return ModuleOrthographe::Assembler(morceaux, numeraux);
    }
    // The centimes as a whole number of one or two digits: un centime, quatre-vingts centimes
    // [AF "centime", "vingt"]; they agree with the subunit, as the whole part with the unit.
    std::vector<Morceau> numeral = ModuleOrthographe::Numeraux(sousUnites, numeraux, mot);
    const std::u16string_view cleSousUnite = sousUnites == u"1" ? CleSousUnite : CleSousUnites;
    std::u16string nomSousUnite;
    if (entier.empty()) {
        // Below one, the subunit's name is the first word of the currency read.
        nomSousUnite = mot(Section, cleSousUnite);
        monnaie = LireMonnaie(mot);
        VerifierSigne(signe, monnaie, mot);
    }
    // A currency without a subunit has no decimals but zeros: its sum is refused rather than
    // rounded, as any sum [BDF].
    if (monnaie.subdivision == Aucune) {
        throw ErreurConversion(
            u"Un montant en " + MotNonVide(mot, CleUnites, monnaie) +
            u" n'a pas de décimales : cette monnaie n'a pas de sous-unité (clé " +
            std::u16string(CleSubdivision) + u" de la section [" + std::u16string(Section) + u"]" +
            DuLexique() + u" : « " + std::u16string(Aucune) +
            u" »). Écrivez le montant sans décimales.");
    }
    // Canada writes the subunit's number after the dollars, with neither et nor the subunit's
    // name: douze dollars cinquante, un dollar cinq [OQLF]; below one dollar the cents are
    // named (soixante-quinze cents).
    const bool sansNom = monnaie.subdivision == SansNom && !entier.empty();
    if (!entier.empty() && !sansNom) {
        // What joins euros and centimes: et on a cheque as in speech (vingt et un euros et
        // cinquante centimes) [BDF]; a lexicon that wants none leaves the word empty.
        std::u16string liaison = mot(Section, CleLiaison);
        if (!liaison.empty()) {
            morceaux.push_back({std::move(liaison), Lien::Nom});
        }
    }
    if (monnaie.sousUniteFeminine) {
        ModuleOrthographe::AuFeminin(numeral);
    }
    Ajouter(morceaux, std::move(numeral));
    if (!sansNom) {
        if (nomSousUnite.empty()) {
            nomSousUnite = MotNonVide(mot, cleSousUnite, monnaie);
        }
        morceaux.push_back({std::move(nomSousUnite), Lien::Nom});
    }
    return ModuleOrthographe::Assembler(morceaux, numeraux);
}

} // namespace ModuleMontant
