// The shipped lexicons of France, Belgium and Switzerland against ICU's rule-based spellout of
// fr, fr-BE and fr-CH, over numbers spread from 0 to 999 999 999 999: the numbers, and the ranks
// against ICU's masculine ordinals. The words must agree once hyphens and spaces are set aside
// (ICU joins its numerals as the 1990 spelling does, and the lexicons ask for the traditional
// one). Where ICU breaks a rule of the Académie, its text is put right by a named correction
// before the comparison, and each correction is counted.
#include "converter/ClsVerbanum.h"

#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <gtest/gtest.h>
#include <unicode/unum.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::u16string> Mots(std::u16string_view texte) {
    std::vector<std::u16string> mots;
    std::u16string mot;
    for (const char16_t c : texte) {
        if (c == u' ' || c == u'-') {
            if (!mot.empty()) {
                mots.push_back(std::move(mot));
                mot.clear();
            }
        } else {
            mot += c;
        }
    }
    if (!mot.empty()) {
        mots.push_back(std::move(mot));
    }
    return mots;
}

bool EstNomEchelle(const std::u16string& mot) {
    return mot == u"millions" || mot == u"milliards";
}

bool EstMultiplicateur(const std::u16string& mot) {
    for (const std::u16string_view chiffre :
         {u"deux", u"trois", u"quatre", u"cinq", u"six", u"sept", u"huit", u"neuf"}) {
        if (mot == chiffre) {
            return true;
        }
    }
    return false;
}

// ICU's faults, each with the rule it breaks, put right in its words. Gives the corrections made.
std::vector<const char*> Corriger(std::vector<std::u16string>& mots) {
    std::vector<const char*> corrections;
    for (std::size_t i = 0; i + 1 < mots.size(); ++i) {
        // "deux cent millions": a multiplied cent before the noun million or milliard takes its s
        // (deux cents millions) [Académie française, Dictionnaire, 9e édition, "cent"].
        if (mots[i] == u"cent" && i > 0 && EstMultiplicateur(mots[i - 1]) &&
            EstNomEchelle(mots[i + 1])) {
            mots[i] = u"cents";
            corrections.push_back("CentSansSDevantMillion");
        }
        // "quatre-vingt millions": quatre-vingts before the noun million or milliard keeps its
        // s [Académie française, Dictionnaire, 9e édition, "vingt"].
        if (mots[i] == u"vingt" && i > 0 && mots[i - 1] == u"quatre" &&
            EstNomEchelle(mots[i + 1])) {
            mots[i] = u"vingts";
            corrections.push_back("VingtSansSDevantMillion");
        }
        // fr-BE's "quatre-vingts mille": before mille, a numeral, vingt loses its s (quatre-vingt
        // mille) [Académie française, Dictionnaire, 9e édition, "vingt", "mille"].
        if (mots[i] == u"vingts" && mots[i + 1] == u"mille") {
            mots[i] = u"vingt";
            corrections.push_back("VingtsDevantMille");
        }
    }
    return corrections;
}

// ICU's faults in its ordinals, beyond those of its cardinals, each with the rule it breaks.
std::vector<const char*> CorrigerRang(std::vector<std::u16string>& mots) {
    std::vector<const char*> corrections;
    // "cinq million cinq cent unième": before the last word the ordinal is the cardinal, whose
    // million and milliard are nouns, plural from two (cinq millions cinq cent unième)
    // [Académie française, Dictionnaire, 9e édition, "million"] [Grevisse, Goosse, Le Bon Usage,
    // the ordinals].
    for (std::size_t i = 1; i < mots.size(); ++i) {
        const bool unSeul = mots[i - 1] == u"un" &&
                            (i == 1 || mots[i - 2] == u"milliard" || mots[i - 2] == u"milliards");
        if ((mots[i] == u"million" || mots[i] == u"milliard") && !unSeul) {
            mots[i] += u's';
            corrections.push_back("MillionSansS");
        }
    }
    for (const char* correction : Corriger(mots)) {
        corrections.push_back(correction);
    }
    // "un millionième", "un milliardième": the rank of one million is millionième, as that of
    // one thousand is millième [Académie française, Dictionnaire, 9e édition, "millionième",
    // "milliardième"].
    if (mots.size() == 2 && mots[0] == u"un" &&
        (mots[1] == u"millionième" || mots[1] == u"milliardième")) {
        mots.erase(mots.begin());
        corrections.push_back("UnDevantMillionieme");
    }
    for (std::size_t i = 1; i + 1 < mots.size(); ++i) {
        if (mots[i] != u"et") {
            continue;
        }
        // "quatre-vingt-et-unième": no et after quatre-vingt, quatre-vingt-unième as
        // quatre-vingt-un [Académie française, Dictionnaire, 9e édition, "vingt", "unième"].
        if (mots[i - 1] == u"vingt" && i >= 2 && mots[i - 2] == u"quatre") {
            mots.erase(mots.begin() + static_cast<std::ptrdiff_t>(i));
            corrections.push_back("EtApresQuatreVingt");
        } else if (mots[i - 1] == u"cent") {
            // "cent-et-unième": no et after cent, cent unième as cent un [Académie française,
            // Dictionnaire, 9e édition, "cent", "unième"].
            mots.erase(mots.begin() + static_cast<std::ptrdiff_t>(i));
            corrections.push_back("EtApresCent");
        } else if (mots[i - 1] == u"mille") {
            // "mille-et-unième": the rank of mille un is mille unième; mille et un is a set phrase
            // for a great many [Académie française, Dictionnaire, 9e édition, "mille"].
            mots.erase(mots.begin() + static_cast<std::ptrdiff_t>(i));
            corrections.push_back("EtApresMille");
        } else if (EstNomEchelle(mots[i - 1]) || mots[i - 1] == u"million" ||
                   mots[i - 1] == u"milliard") {
            // "million-et-unième": no et after million or milliard, un million unième as un
            // million un [Académie française, Dictionnaire, 9e édition, "million", "unième"].
            mots.erase(mots.begin() + static_cast<std::ptrdiff_t>(i));
            corrections.push_back("EtApresMillion");
        }
    }
    for (std::size_t i = 0; i + 1 < mots.size(); ++i) {
        // fr-BE's "quatre-vingts millième", "quatre-vingts millionième": before the ordinal
        // that ends the number vingt loses its s, as it does before mille [Académie française,
        // Dictionnaire, 9e édition, "vingt"] [Grevisse, Goosse, Le Bon Usage, the ordinals].
        if (mots[i] == u"vingts" && mots[i + 1].starts_with(u"milli") &&
            mots[i + 1].ends_with(u"ième")) {
            mots[i] = u"vingt";
            corrections.push_back("VingtsDevantOrdinal");
        }
    }
    return corrections;
}

class FormatIcu {
public:
    // The spellout of `langue`; with `regles`, that set of its rules (an ordinal's).
    explicit FormatIcu(const char* langue, const char16_t* regles = nullptr) {
        UErrorCode etat = U_ZERO_ERROR;
        format_ = unum_open(UNUM_SPELLOUT, nullptr, 0, langue, nullptr, &etat);
        if (U_FAILURE(etat)) {
            format_ = nullptr;
            return;
        }
        if (regles != nullptr) {
            unum_setTextAttribute(format_, UNUM_DEFAULT_RULESET,
                                  reinterpret_cast<const UChar*>(regles), -1, &etat);
            if (U_FAILURE(etat)) {
                unum_close(format_);
                format_ = nullptr;
            }
        }
    }
    ~FormatIcu() {
        if (format_ != nullptr) {
            unum_close(format_);
        }
    }
    FormatIcu(const FormatIcu&) = delete;
    FormatIcu& operator=(const FormatIcu&) = delete;

    bool Ouvert() const { return format_ != nullptr; }

    std::u16string Ecrire(std::int64_t n) const {
        UChar texte[512];
        UErrorCode etat = U_ZERO_ERROR;
        const int32_t longueur = unum_formatInt64(format_, n, texte, 512, nullptr, &etat);
        if (U_FAILURE(etat)) {
            return u"(erreur ICU)";
        }
        return std::u16string(reinterpret_cast<const char16_t*>(texte),
                              static_cast<std::size_t>(longueur));
    }

private:
    UNumberFormat* format_ = nullptr;
};

// Every number up to 2 000, then numbers of one to twelve digits, whose groups of three are
// often zero or round, so that mille, millions and milliards meet cent and vingt in every way.
std::vector<std::uint64_t> Nombres() {
    std::vector<std::uint64_t> nombres;
    for (std::uint64_t n = 0; n <= 2000; ++n) {
        nombres.push_back(n);
    }
    std::mt19937_64 hasard(20261224);
    for (std::uint64_t k = 0; k < 10000; ++k) {
        std::uint64_t n = 0;
        for (int groupe = 0; groupe < 4; ++groupe) {
            std::uint64_t valeur = hasard() % 1000;
            switch (hasard() % 6) {
            case 0:
            case 1:
                valeur = 0;
                break;
            case 2:
                valeur -= valeur % 100; // 200, 800
                break;
            case 3:
                valeur = valeur % 100; // 80, 21, 71
                break;
            default:
                break;
            }
            n = n * 1000 + valeur;
        }
        // Spread the lengths: one to twelve digits.
        std::uint64_t borne = 10;
        for (std::uint64_t chiffres = 1 + k % 12; chiffres > 1; --chiffres) {
            borne *= 10;
        }
        nombres.push_back(n % borne);
    }
    return nombres;
}

struct Pays {
    const char* langue;  // ICU's
    const char* lexique; // ours, in data/lexiques
};

void PrintTo(const Pays& pays, std::ostream* flux) {
    *flux << pays.langue;
}

class ContreIcu : public testing::TestWithParam<Pays> {
protected:
    void TearDown() override { ModuleVbn::CheminIni.clear(); }
};

TEST_P(ContreIcu, MemesMots) {
    const FormatIcu icu(GetParam().langue);
    ASSERT_TRUE(icu.Ouvert()) << "ICU n'a pas de règles d'écriture pour " << GetParam().langue;
    ModuleVbn::CheminIni = std::filesystem::path(VBNUM_LEXIQUES) / GetParam().lexique;
    std::map<std::string, std::size_t> corrections;
    std::size_t ecarts = 0;
    const std::vector<std::uint64_t> nombres = Nombres();
    ASSERT_GE(nombres.size(), 10000u);
    for (const std::uint64_t n : nombres) {
        const std::u16string chiffres = ModuleTexte::Decimal(n);
        std::u16string notre;
        try {
            notre = ClsVerbanum().Conversion(chiffres);
        } catch (const ErreurConversion& erreur) {
            notre = u"refus : " + erreur.Message();
        }
        const std::u16string sien = icu.Ecrire(static_cast<std::int64_t>(n));
        std::vector<std::u16string> attendus = Mots(sien);
        for (const char* correction : Corriger(attendus)) {
            ++corrections[correction];
        }
        if (Mots(notre) != attendus && ++ecarts <= 20) {
            ADD_FAILURE() << n << " : « " << ModuleTexte::VersUtf8(notre) << " », ICU « "
                          << ModuleTexte::VersUtf8(sien) << " »";
        }
    }
    EXPECT_EQ(ecarts, 0u);
    std::string resume;
    for (const auto& [nom, nombre] : corrections) {
        resume += " " + nom + "=" + std::to_string(nombre);
    }
    std::cout << GetParam().langue << " : " << nombres.size()
              << " nombres, fautes d'ICU écartées :" << resume << "\n";
}

// The ranks, from 1: ICU's %spellout-ordinal-masculine, its faults put right by name.
TEST_P(ContreIcu, MemesRangs) {
    const FormatIcu icu(GetParam().langue, u"%spellout-ordinal-masculine");
    ASSERT_TRUE(icu.Ouvert()) << "ICU n'a pas d'ordinaux pour " << GetParam().langue;
    ModuleVbn::CheminIni = std::filesystem::path(VBNUM_LEXIQUES) / GetParam().lexique;
    std::map<std::string, std::size_t> corrections;
    std::size_t ecarts = 0;
    std::size_t rangs = 0;
    for (const std::uint64_t n : Nombres()) {
        if (n == 0) {
            continue;
        }
        ++rangs;
        const std::u16string chiffres = ModuleTexte::Decimal(n);
        std::u16string notre;
        try {
            notre = ClsVerbanum().Conversion(chiffres, Forme::Rang);
        } catch (const ErreurConversion& erreur) {
            notre = u"refus : " + erreur.Message();
        }
        const std::u16string sien = icu.Ecrire(static_cast<std::int64_t>(n));
        std::vector<std::u16string> attendus = Mots(sien);
        for (const char* correction : CorrigerRang(attendus)) {
            ++corrections[correction];
        }
        if (Mots(notre) != attendus && ++ecarts <= 20) {
            ADD_FAILURE() << n << " : « " << ModuleTexte::VersUtf8(notre) << " », ICU « "
                          << ModuleTexte::VersUtf8(sien) << " »";
        }
    }
    EXPECT_GE(rangs, 10000u);
    EXPECT_EQ(ecarts, 0u);
    std::string resume;
    for (const auto& [nom, nombre] : corrections) {
        resume += " " + nom + "=" + std::to_string(nombre);
    }
    std::cout << GetParam().langue << " : " << rangs << " rangs, fautes d'ICU écartées :" << resume
              << "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Pays, ContreIcu,
    testing::Values(Pays{"fr", "France.ini"}, Pays{"fr_BE", "Belgique.ini"},
                    Pays{"fr_CH", "Suisse.ini"}),
    [](const testing::TestParamInfo<Pays>& pays) {
        return std::string(pays.param.lexique).substr(0, std::string(pays.param.lexique).find('.'));
    });

} // namespace
