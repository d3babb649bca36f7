#include "window/ModuleBornes.h"

#include <algorithm>

namespace ModuleBornes {

namespace {

bool EstEspace(char16_t c) {
    switch (c) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\r':
    case u'\u00A0':
    case u'\u2009':
    case u'\u202F':
    case u'\u2028':
    case u'\u2029':
    case u'\u3000':
        return true;
    default:
        return false;
    }
}

bool FinitUnePhrase(char16_t c) {
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026';
}

bool EstHaute(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool EstBasse(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Whether a unit begins at `b`, strictly inside the text (0 < b < its length).
bool CommenceEn(std::u16string_view texte, std::size_t b, Unite unite) {
    switch (unite) {
    case Unite::Mot:
        return EstEspace(texte[b - 1]) && !EstEspace(texte[b]);
    case Unite::Phrase: {
        if (!EstEspace(texte[b - 1]) || EstEspace(texte[b])) {
            return false;
        }
        std::size_t k = b - 1;
        while (k > 0 && EstEspace(texte[k - 1])) {
            --k;
        }
        return k > 0 && FinitUnePhrase(texte[k - 1]);
    }
    case Unite::Paragraphe:
        return texte[b - 1] == u'\n' || texte[b - 1] == u'\u2029';
    case Unite::Caractere:
    case Unite::Ligne:
        break;
    }
    return false;
}

// The unit that holds character `p` (0 <= p < the text's length).
Etendue Contenant(std::u16string_view texte, std::size_t p, Unite unite, DebutsDeLignes lignes) {
    const std::size_t n = texte.size();
    std::size_t debut = p;
    std::size_t fin = p + 1;
    switch (unite) {
    case Unite::Caractere:
        if (EstBasse(texte[p]) && p > 0 && EstHaute(texte[p - 1])) {
            debut = p - 1;
        } else if (EstHaute(texte[p]) && p + 1 < n && EstBasse(texte[p + 1])) {
            fin = p + 2;
        }
        break;
    case Unite::Ligne: {
        const auto suivante = std::upper_bound(lignes.begin(), lignes.end(), static_cast<int>(p));
        debut = suivante == lignes.begin() ? 0 : static_cast<std::size_t>(*(suivante - 1));
        fin = suivante == lignes.end() ? n : static_cast<std::size_t>(*suivante);
        // A list that does not fit the text counts for one line.
        if (debut > p || fin <= p || fin > n) {
            debut = 0;
            fin = n;
        }
        break;
    }
    case Unite::Mot:
    case Unite::Phrase:
    case Unite::Paragraphe:
        while (debut > 0 && !CommenceEn(texte, debut, unite)) {
            --debut;
        }
        while (fin < n && !CommenceEn(texte, fin, unite)) {
            ++fin;
        }
        break;
    }
    return {static_cast<int>(debut), static_cast<int>(fin)};
}

} // namespace

Etendue Autour(std::u16string_view texte, int position, Unite unite, DebutsDeLignes lignes) {
    const auto n = static_cast<int>(texte.size());
    if (position < 0 || position > n) {
        return {};
    }
    if (n == 0) {
        return {0, 0};
    }
    if (position == n) {
        return unite == Unite::Caractere
                   ? Etendue{n, n}
                   : Contenant(texte, static_cast<std::size_t>(n - 1), unite, lignes);
    }
    return Contenant(texte, static_cast<std::size_t>(position), unite, lignes);
}

Etendue Avant(std::u16string_view texte, int position, Unite unite, DebutsDeLignes lignes) {
    const Etendue ici = Autour(texte, position, unite, lignes);
    if (ici.debut <= 0) {
        return {};
    }
    return Contenant(texte, static_cast<std::size_t>(ici.debut - 1), unite, lignes);
}

Etendue Apres(std::u16string_view texte, int position, Unite unite, DebutsDeLignes lignes) {
    const Etendue ici = Autour(texte, position, unite, lignes);
    if (ici.debut < 0 || ici.fin >= static_cast<int>(texte.size())) {
        return {};
    }
    return Contenant(texte, static_cast<std::size_t>(ici.fin), unite, lignes);
}

} // namespace ModuleBornes
