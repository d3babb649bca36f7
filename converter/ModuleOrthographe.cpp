#include "converter/ModuleOrthographe.h"

#include "platform/ModuleTexte.h"

#include <cstdint>
#include <vector>

// Sources of the rules, named where each rule is applied:
//   [AF]   Académie française, Dictionnaire, 9e édition, at "vingt", "cent", "mille", "million",
//          "un", "soixante-dix", "quatre-vingt-dix";
//   [1990] Conseil supérieur de la langue française, « Les rectifications de l'orthographe »,
//          Journal officiel, Documents administratifs n° 100, 6 décembre 1990: the rule on the
//          hyphens of numerals and its examples;
//   [BU]   M. Grevisse, A. Goosse, Le Bon Usage, the chapter on the numerals.
// Where they leave a choice, the choice made is said beside the rule, and in the README.

namespace ModuleOrthographe {

namespace {

class Redaction {
public:
    Redaction(const Reglages& reglages, const Lecteur& mot) : reglages_(reglages), mot_(mot) {}

    // A whole number of one to twelve significant digits, leading zeros allowed.
    void Entier(std::u16string_view chiffres, Fin fin = Fin::Cardinal) {
        std::uint64_t n = 0;
        for (const char16_t c : chiffres) {
            n = n * 10 + static_cast<std::uint64_t>(c - u'0');
        }
        const auto milliards = static_cast<unsigned>(n / 1'000'000'000);
        const auto millions = static_cast<unsigned>(n / 1'000'000 % 1000);
        const auto milliers = static_cast<unsigned>(n / 1000 % 1000);
        const auto unites = static_cast<unsigned>(n % 1000);
        // Million and milliard are nouns: they take the plural s, and a vingt or a cent before
        // them keeps its own (deux cents millions, quatre-vingts milliards) [AF "million"] [BU].
        // The 1990 rule leaves them apart from the numerals around them [1990]. Ending an
        // ordinal, they are no nouns any more but the stem of millionième and milliardième, an
        // ordinal numeral: they drop their s (deux millionième), and a vingt or a cent before
        // them drops its own, as before millième (deux cent millionième) [BU].
        const bool ordinal = fin == Fin::Ordinal;
        if (milliards != 0) {
            const bool dernier = ordinal && n % 1'000'000'000 == 0;
            Groupe(milliards, !dernier, Lien::Numeral);
            Ajouter(milliards == 1 || dernier ? u"milliard" : u"milliards", Lien::Nom);
        }
        if (millions != 0) {
            const bool dernier = ordinal && n % 1'000'000 == 0;
            Groupe(millions, !dernier, Lien::Numeral);
            Ajouter(millions == 1 || dernier ? u"million" : u"millions", Lien::Nom);
        }
        // Mille is a numeral and invariable, never "un mille"; before it vingt and cent lose
        // their s (deux cent mille, quatre-vingt mille) [AF "mille", "cent", "vingt"].
        if (milliers == 1) {
            Ajouter(u"mille", Lien::Numeral);
        } else if (milliers != 0) {
            Groupe(milliers, false, Lien::Numeral);
            Ajouter(u"mille", Lien::Numeral);
        }
        // Ending an ordinal's stem, vingt and cent lose their s: quatre-vingtième, deux
        // centième [AF "vingt", "cent"] [BU].
        if (unites != 0) {
            Groupe(unites, !ordinal, Lien::Numeral);
        }
    }

    std::u16string Mot(std::u16string_view section, std::u16string_view cle) {
        return mot_(section, cle);
    }

    void Ajouter(std::u16string texte, Lien lien, bool un = false) {
        morceaux_.push_back({std::move(texte), lien, un});
    }

    std::vector<Morceau>& Morceaux() { return morceaux_; }

    std::u16string Texte() const { return Assembler(morceaux_, reglages_); }

private:
    std::u16string Chiffre(unsigned n) { return Mot(Chiffres, ModuleTexte::Decimal(n)); }

    // 1 to 999. `pluriel`: the group ends the number, or stands before a noun (million,
    // milliard, unités), where a multiplied cent and vingt take their s [AF "cent", "vingt"].
    void Groupe(unsigned n, bool pluriel, Lien lien) {
        const unsigned centaines = n / 100;
        const unsigned reste = n % 100;
        if (centaines == 0) {
            Dizaines(reste, pluriel, lien);
            return;
        }
        // Cent alone for one hundred, never "un cent" [AF "cent"].
        if (centaines > 1) {
            Ajouter(Chiffre(centaines), lien);
            Ajouter(reste == 0 && pluriel ? u"cents" : u"cent", Lien::Numeral);
        } else {
            Ajouter(u"cent", lien);
        }
        // No et after cent: cent un, deux cent un [AF "cent"]; "cent et un" survives only in set
        // phrases (les Mille et Une Nuits).
        if (reste != 0) {
            Dizaines(reste, pluriel, Lien::Numeral);
        }
    }

    // 1 to 99.
    void Dizaines(unsigned n, bool pluriel, Lien lien) {
        if (n <= 16) {
            Ajouter(Chiffre(n), lien, n == 1);
            return;
        }
        if (n < 20) {
            Ajouter(Chiffre(10), lien);
            Ajouter(Chiffre(n - 10), Lien::Trait);
            return;
        }
        const unsigned dizaine = n / 10;
        if (reglages_.soixanteDix && (dizaine == 7 || dizaine == 9)) {
            // France: soixante-dix, soixante et onze, soixante-douze, quatre-vingt-dix,
            // quatre-vingt-onze, quatre-vingt-dix-neuf [AF "soixante-dix", "quatre-vingt-dix"].
            const unsigned base = (dizaine - 1) * 10;
            const std::u16string mot = Chiffre(base);
            const bool vingtMultiplie = base == 80 && VingtMultiplie(mot);
            Ajouter(mot, lien);
            if (n - base == 11 && !vingtMultiplie) {
                Ajouter(u"et", Lien::Numeral);
                Ajouter(Chiffre(11), Lien::Numeral);
            } else {
                Dizaines(n - base, false, Lien::Trait);
            }
            return;
        }
        std::u16string mot = Chiffre(dizaine * 10);
        // A vingt multiplied by the word for 80 (quatre-vingt); huitante or octante are not.
        const bool vingtMultiplie = dizaine == 8 && VingtMultiplie(mot);
        const unsigned unite = n % 10;
        if (unite == 0) {
            // Quatre-vingts ends the number or stands before a noun; quatre-vingt mille
            // [AF "vingt"].
            if (vingtMultiplie && pluriel) {
                mot += u's';
            }
            Ajouter(std::move(mot), lien);
            return;
        }
        Ajouter(std::move(mot), lien);
        // Et joins un to the tens from vingt to soixante, never to quatre-vingt: vingt et un,
        // soixante et un, quatre-vingt-un [AF "vingt", "un"]; and, as Belgium and Switzerland
        // write them, to septante, huitante (octante) and nonante: septante et un [BU].
        if (unite == 1 && !vingtMultiplie) {
            Ajouter(u"et", Lien::Numeral);
            Ajouter(Chiffre(1), Lien::Numeral, true);
        } else {
            Ajouter(Chiffre(unite), Lien::Trait, unite == 1);
        }
    }

    const Reglages& reglages_;
    const Lecteur& mot_;
    std::vector<Morceau> morceaux_;
};

std::u16string_view SansZerosDevant(std::u16string_view chiffres) {
    const std::size_t premier = chiffres.find_first_not_of(u'0');
    return premier == std::u16string_view::npos ? std::u16string_view() : chiffres.substr(premier);
}

} // namespace

std::vector<Morceau> Numeraux(std::u16string_view chiffres, const Reglages& reglages,
                              const Lecteur& mot, Fin fin) {
    Redaction redaction(reglages, mot);
    redaction.Entier(chiffres, fin);
    return std::move(redaction.Morceaux());
}

// Un agrees with the noun it counts: une livre, vingt et une pages, cent une [AF "un"]; before
// mille it may stay, and stays here: vingt et un mille pages [BU]. Million and milliard are nouns
// and keep their own gender: un million de livres [AF "million"].
void AuFeminin(std::vector<Morceau>& morceaux) {
    if (!morceaux.empty() && morceaux.back().un && morceaux.back().texte.ends_with(u"un")) {
        morceaux.back().texte += u'e';
    }
}

std::u16string Assembler(const std::vector<Morceau>& morceaux, const Reglages& reglages) {
    std::u16string texte;
    for (std::size_t i = 0; i < morceaux.size(); ++i) {
        const Morceau& morceau = morceaux[i];
        if (i > 0) {
            if (morceau.lien == Lien::Nom || morceaux[i - 1].lien == Lien::Nom) {
                texte += u' ';
            } else if (morceau.lien == Lien::Trait ||
                       reglages.orthographe == Orthographe::Rectifiee) {
                texte += u'-';
            } else {
                texte += u' ';
            }
        }
        texte += morceau.texte;
    }
    return texte;
}

std::u16string Ecrire(std::u16string_view nb, const Reglages& reglages, const Lecteur& mot) {
    Redaction redaction(reglages, mot);
    const std::size_t virgule = nb.find(u',');
    const std::u16string_view entier = SansZerosDevant(nb.substr(0, virgule));
    std::u16string_view decimales =
        virgule == std::u16string_view::npos ? std::u16string_view() : nb.substr(virgule + 1);
    decimales = decimales.substr(0, decimales.find_last_not_of(u'0') + 1);
    if (entier.empty() && decimales.empty()) {
        // The grammar has no words for zero; the lexicon has one.
        return redaction.Mot(Chiffres, u"0");
    }
    if (!entier.empty()) {
        redaction.Entier(entier);
    }
    std::vector<Morceau>& morceaux = redaction.Morceaux();
    if (virgule == std::u16string_view::npos) {
        if (reglages.genre == Genre::Feminin) {
            AuFeminin(morceaux);
        }
        return redaction.Texte();
    }
    if (!entier.empty()) {
        // The last un agrees with unité: vingt et une unités, cent une unités [AF "un"]. Only
        // the last: vingt et un mille unités, un million d'unités (mille is invariable, and
        // million a noun of its own).
        AuFeminin(morceaux);
        // After the noun million or milliard, the unit is its complement: un million d'unités,
        // as un million d'euros [AF "million"]. Unité is plural from two [AF "un"].
        if (morceaux.back().lien == Lien::Nom) {
            redaction.Ajouter(u"d'unités", Lien::Nom);
        } else {
            redaction.Ajouter(entier == u"1" ? u"unité" : u"unités", Lien::Nom);
        }
    }
    if (decimales.empty()) {
        return redaction.Texte();
    }
    // Et joins the whole part and the decimal part, as schools read a decimal number (deux
    // unités et cinq dixièmes); a number below one has no whole-part words at all (cinq
    // dixièmes), rather than "zéro unité et". The decimal part counts dixièmes, centièmes…,
    // masculine nouns: vingt et un centièmes, un dixième, and the plural from two [AF "un"].
    if (!entier.empty()) {
        redaction.Ajouter(u"et", Lien::Nom);
    }
    const std::u16string_view d = SansZerosDevant(decimales);
    redaction.Entier(d);
    std::u16string place = redaction.Mot(Decimale, ModuleTexte::Decimal(decimales.size()));
    if (d != u"1") {
        place += u's';
    }
    redaction.Ajouter(std::move(place), Lien::Nom);
    return redaction.Texte();
}

} // namespace ModuleOrthographe
