#include "converter/ModuleMontant.h"

#include "converter/ErreurConversion.h"

#include <array>
#include <vector>

// Sources of the rules, named where each rule is applied:
//   [AF]   Académie française, Dictionnaire, 9e édition, at "euro", "centime", "franc",
//          "million", "vingt", "cent", "un";
//   [BU]   M. Grevisse, A. Goosse, Le Bon Usage, the chapters on the numerals and on the noun's
//          number after them;
//   [BDF]  the Banque de France's rules for cheques: the sum in words, in euros and centimes,
//          the words prevailing over the figures when the two differ (as in Switzerland, Code
//          des obligations, art. 996).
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

} // namespace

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

std::u16string Ecrire(std::u16string_view nb, const ModuleOrthographe::Reglages& reglages,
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

    std::vector<Morceau> morceaux;
    // A sum of nothing is zéro euro: the noun stays singular below two [BU]. A sum below one
    // has no whole part in words: cinquante centimes, never zéro euro et cinquante centimes
    // [BDF].
    if (entier.empty() && sousUnites.empty()) {
        morceaux.push_back({mot(Chiffres, u"0"), Lien::Numeral});
        morceaux.push_back({mot(Section, CleUnite), Lien::Nom});
        return ModuleOrthographe::Assembler(morceaux, reglages);
    }
    if (!entier.empty()) {
        // The numerals stay masculine, as euro and franc are (vingt et un euros) [AF "euro",
        // "franc"]; a multiplied vingt or cent ending the number keeps its s before the noun
        // (quatre-vingts euros, deux cents euros) [AF "vingt", "cent"].
        Ajouter(morceaux, ModuleOrthographe::Numeraux(entier, reglages, mot));
        // Million and milliard are nouns: the currency is their complement, with de, when they
        // end the whole part (un million d'euros, deux millions de francs), and it is not when
        // another numeral follows them (un million deux cent mille euros) [AF "million"] [BU].
        // Otherwise the noun is singular for one and plural from two [BU].
        const bool complement = entier.size() > 6 && entier.ends_with(u"000000");
        const std::u16string_view cle = complement       ? CleComplement
                                        : entier == u"1" ? CleUnite
                                                         : CleUnites;
        morceaux.push_back({mot(Section, cle), Lien::Nom});
        if (!sousUnites.empty()) {
            // What joins euros and centimes: et on a cheque as in speech (vingt et un euros et
            // cinquante centimes) [BDF]; a lexicon that wants none leaves the word empty.
            std::u16string liaison = mot(Section, CleLiaison);
            if (!liaison.empty()) {
                morceaux.push_back({std::move(liaison), Lien::Nom});
            }
        }
    }
    if (!sousUnites.empty()) {
        // The centimes as a whole number of one or two digits: un centime, quatre-vingts
        // centimes [AF "centime", "vingt"].
        Ajouter(morceaux, ModuleOrthographe::Numeraux(sousUnites, reglages, mot));
        morceaux.push_back(
            {mot(Section, sousUnites == u"1" ? CleSousUnite : CleSousUnites), Lien::Nom});
    }
    return ModuleOrthographe::Assembler(morceaux, reglages);
}

} // namespace ModuleMontant
