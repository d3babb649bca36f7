#include "converter/ModuleRang.h"

#include "converter/ErreurConversion.h"

#include <vector>

// Sources of the rules, named where each rule is applied:
//   [AF]   Académie française, Dictionnaire, 9e édition, at "premier", "unième", "cinquième",
//          "neuvième", "quatre-vingtième", "centième", "millième", "millionième",
//          "milliardième", and "Dire, ne pas dire" on the ordinals;
//   [BU]   M. Grevisse, A. Goosse, Le Bon Usage, the chapter on the ordinal numerals: the
//          ordinal is the cardinal with the ending -ième on its last word;
//   [1990] « Les rectifications de l'orthographe », Journal officiel, 6 décembre 1990: the
//          hyphens of the cardinal stay in the ordinal (vingt-et-unième, deux-cent-millième).
// The numerals are those of ModuleOrthographe, with its sources and its two orthographies.

namespace ModuleRang {

namespace {

using ModuleOrthographe::Lien;
using ModuleOrthographe::Morceau;

} // namespace

// The last word of the cardinal with the ending: its final e goes (quatre, quatrième; onze,
// onzième; mille, millième), cinq takes a u (cinquième) and neuf turns its f to v (neuvième);
// every other word takes -ième as it is (deuxième, sixième, vingtième, centième, unième)
// [BU] [AF "cinquième", "neuvième"].
std::u16string Ordinal(std::u16string mot) {
    if (mot.ends_with(u'e')) {
        mot.pop_back();
    } else if (mot.ends_with(u'q')) {
        mot += u'u';
    } else if (mot.ends_with(u'f')) {
        mot.back() = u'v';
    }
    return mot + u"ième";
}

void Verifier(std::u16string_view nb) {
    if (nb.find(u',') != std::u16string_view::npos) {
        throw ErreurConversion(u"Un rang est un nombre entier, à partir de 1 : il s'écrit sans "
                               u"virgule ni décimales.");
    }
    if (!nb.empty() && nb.find_first_not_of(u'0') == std::u16string_view::npos) {
        throw ErreurConversion(u"Un rang se compte à partir de 1 (premier) : 0 n'a pas de rang.");
    }
}

std::u16string Premiere(std::u16string premier) {
    if (premier.ends_with(u"er")) {
        premier.replace(premier.size() - 2, 2, u"ère");
    }
    return premier;
}

std::u16string Ecrire(std::u16string_view nb, const ModuleOrthographe::Reglages& reglages,
                      const ModuleOrthographe::Lecteur& mot) {
    const std::u16string_view entier = nb.substr(nb.find_first_not_of(u'0'));
    // One alone has an ordinal of its own, premier; inside a compound it is unième (vingt et
    // unième, cent unième, quatre-vingt-unième) [AF "premier", "unième"].
    // Premier has a feminine of its own, as every adjective in -er: première [AF "premier"]
    // [BU]; unième and the other ordinals serve both genders (la vingt et unième) [AF "unième"].
    if (entier == u"1") {
        std::u16string premier = mot(Section, u"1");
        return reglages.genre == ModuleOrthographe::Genre::Feminin ? Premiere(std::move(premier))
                                                                   : premier;
    }
    // The cardinal's words, the last one without the plural s that vingt, cent, million and
    // milliard take at the end of a cardinal: quatre-vingtième, deux centième, deux millionième
    // [AF "quatre-vingtième", "centième"] [BU].
    std::vector<Morceau> morceaux =
        ModuleOrthographe::Numeraux(entier, reglages, mot, ModuleOrthographe::Fin::Ordinal);
    // Un million and un milliard make millionième and milliardième, as mille makes millième:
    // the rank of the noun itself, never "un millionième" [AF "millionième", "milliardième"].
    if (entier == u"1000000" || entier == u"1000000000") {
        morceaux.erase(morceaux.begin());
        morceaux.front().lien = Lien::Numeral;
    }
    morceaux.back().texte = Ordinal(std::move(morceaux.back().texte));
    return ModuleOrthographe::Assembler(morceaux, reglages);
}

} // namespace ModuleRang
