#include "platform/ModuleTexte.h"

#include <array>

namespace ModuleTexte {

namespace {

// 0x80 to 0x9F are the only bytes where Windows-1252 and Latin-1 part ways.
constexpr std::array<char16_t, 32> PlageC1{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t Remplacement = 0xFFFD;

bool EstSuite(unsigned char octet) {
    return (octet & 0xC0) == 0x80;
}

// The length of the well-formed multi-byte sequence that begins at `i`, or 0: no overlong form,
// no surrogate, nothing beyond U+10FFFF.
std::size_t LongueurSuite(std::string_view octets, std::size_t i) {
    const auto octet = [&](std::size_t j) { return static_cast<unsigned char>(octets[j]); };
    const unsigned char premier = octet(i);
    std::size_t longueur = 0;
    unsigned char bas = 0x80;
    unsigned char haut = 0xBF;
    if (premier >= 0xC2 && premier <= 0xDF) {
        longueur = 2;
    } else if (premier >= 0xE0 && premier <= 0xEF) {
        longueur = 3;
        bas = premier == 0xE0 ? 0xA0 : 0x80;
        haut = premier == 0xED ? 0x9F : 0xBF;
    } else if (premier >= 0xF0 && premier <= 0xF4) {
        longueur = 4;
        bas = premier == 0xF0 ? 0x90 : 0x80;
        haut = premier == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + longueur > octets.size() || octet(i + 1) < bas || octet(i + 1) > haut) {
        return 0;
    }
    for (std::size_t j = 2; j < longueur; ++j) {
        if (!EstSuite(octet(i + j))) {
            return 0;
        }
    }
    return longueur;
}

// The characters a user cannot see, and meets: in a number copied from a text, a spreadsheet
// cell or a web page, or in a lexicon. Each has the name a French reader knows it by.
struct NomCaractere {
    char32_t point;
    std::u16string_view nom;
};
constexpr NomCaractere NomsInvisibles[] = {
    {0x0000, u"caractère nul"},
    {0x0009, u"tabulation"},
    {0x000A, u"saut de ligne"},
    {0x000B, u"tabulation verticale"},
    {0x000C, u"saut de page"},
    {0x000D, u"retour chariot"},
    {0x0020, u"espace"},
    {0x0085, u"passage à la ligne"},
    {0x00A0, u"espace insécable"},
    {0x00AD, u"trait d'union conditionnel"},
    {0x2002, u"espace demi-cadratin"},
    {0x2003, u"espace cadratin"},
    {0x2007, u"espace tabulaire"},
    {0x2009, u"espace fine"},
    {0x200A, u"espace ultrafine"},
    {0x200B, u"espace sans chasse"},
    {0x2028, u"séparateur de ligne"},
    {0x2029, u"séparateur de paragraphe"},
    {0x202F, u"espace fine insécable"},
    {0x2060, u"gluon de mots"},
    {0x3000, u"espace idéographique"},
    {0xFEFF, u"marque d'ordre des octets"},
};

} // namespace

// Blanks, controls and lone surrogates cannot be shown between quotes; their code can.
bool EstVisible(char32_t c) {
    return !(c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || (c >= 0x2000 && c <= 0x200F) ||
             (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0xFEFF ||
             EstSurrogat(c) || (c >= 0xFFF0 && c <= 0xFFFF));
}

std::u16string_view NomInvisible(char32_t point) {
    for (const NomCaractere& nomme : NomsInvisibles) {
        if (nomme.point == point) {
            return nomme.nom;
        }
    }
    return {};
}

std::u16string CodeCaractere(char32_t point) {
    constexpr std::u16string_view Chiffres16 = u"0123456789ABCDEF";
    std::u16string texte;
    do {
        texte.insert(texte.begin(), Chiffres16[point % 16]);
        point /= 16;
    } while (point != 0);
    while (texte.size() < 4) {
        texte.insert(texte.begin(), u'0');
    }
    return u"U+" + texte;
}

std::u16string EnClair(std::u16string_view texte) {
    std::u16string clair;
    clair.reserve(texte.size());
    // A space between two visible characters reads as one; at an end, or doubled, it is named.
    for (std::size_t i = 0; i < texte.size();) {
        const Caractere c = CaractereEn(texte, i);
        const bool espaceSimple = c.point == u' ' && i > 0 && i + 1 < texte.size() &&
                                  texte[i - 1] != u' ' && texte[i + 1] != u' ';
        if (EstVisible(c.point) || espaceSimple) {
            clair.append(texte.substr(i, c.unites));
        } else {
            const std::u16string_view nom = NomInvisible(c.point);
            clair += u"‹";
            clair += nom.empty() ? CodeCaractere(c.point) : std::u16string(nom);
            clair += u"›";
        }
        i += c.unites;
    }
    return clair;
}

void AjouterPointDeCode(std::u16string& texte, char32_t point) {
    if (point < 0x10000) {
        texte.push_back(static_cast<char16_t>(point));
    } else {
        point -= 0x10000;
        texte.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
        texte.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    }
}

std::u16string Decimal(std::size_t n) {
    std::u16string texte;
    do {
        texte.insert(texte.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    } while (n != 0);
    return texte;
}

std::string VersWindows1252(std::u16string_view texte) {
    std::string octets;
    octets.reserve(texte.size());
    for (const char16_t c : texte) {
        char octet = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            octet = static_cast<char>(c);
        } else {
            for (std::size_t i = 0; i < PlageC1.size(); ++i) {
                if (PlageC1[i] == c) {
                    octet = static_cast<char>(0x80 + i);
                }
            }
        }
        octets.push_back(octet);
    }
    return octets;
}

std::size_t PremiereSuiteUtf8(std::string_view octets) {
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (LongueurSuite(octets, i) != 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

char16_t DepuisWindows1252(unsigned char octet) {
    if (octet >= 0x80 && octet <= 0x9F) {
        return PlageC1[octet - 0x80u];
    }
    return octet;
}

std::u16string DepuisWindows1252(std::string_view octets) {
    std::u16string texte;
    texte.reserve(octets.size());
    for (char octet : octets) {
        texte.push_back(DepuisWindows1252(static_cast<unsigned char>(octet)));
    }
    return texte;
}

std::string VersUtf8(std::u16string_view texte) {
    std::string octets;
    octets.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        const Caractere caractere = CaractereEn(texte, i);
        i += caractere.unites;
        const char32_t point = EstSurrogat(caractere.point) ? Remplacement : caractere.point;
        if (point < 0x80) {
            octets.push_back(static_cast<char>(point));
        } else if (point < 0x800) {
            octets.push_back(static_cast<char>(0xC0 | (point >> 6)));
            octets.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else if (point < 0x10000) {
            octets.push_back(static_cast<char>(0xE0 | (point >> 12)));
            octets.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            octets.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else {
            octets.push_back(static_cast<char>(0xF0 | (point >> 18)));
            octets.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
            octets.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            octets.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        }
    }
    return octets;
}

std::u16string DepuisUtf8(std::string_view octets) {
    std::u16string texte;
    texte.reserve(octets.size());
    std::size_t i = 0;
    while (i < octets.size()) {
        const auto premier = static_cast<unsigned char>(octets[i]);
        std::size_t longueur = 0;
        char32_t point = 0;
        char32_t minimum = 0;
        if (premier < 0x80) {
            texte.push_back(premier);
            ++i;
            continue;
        } else if (premier >= 0xC2 && premier <= 0xDF) {
            longueur = 2;
            point = premier & 0x1Fu;
            minimum = 0x80;
        } else if (premier >= 0xE0 && premier <= 0xEF) {
            longueur = 3;
            point = premier & 0x0Fu;
            minimum = 0x800;
        } else if (premier >= 0xF0 && premier <= 0xF4) {
            longueur = 4;
            point = premier & 0x07u;
            minimum = 0x10000;
        } else {
            texte.push_back(Remplacement);
            ++i;
            continue;
        }
        std::size_t lus = 1;
        while (lus < longueur && i + lus < octets.size() &&
               EstSuite(static_cast<unsigned char>(octets[i + lus]))) {
            point = (point << 6) | (static_cast<unsigned char>(octets[i + lus]) & 0x3Fu);
            ++lus;
        }
        if (lus < longueur || point < minimum || point > 0x10FFFF || EstSurrogat(point)) {
            // A truncated, overlong or out-of-range sequence: one replacement for what was
            // consumed, and reading resumes at the first byte that did not fit.
            texte.push_back(Remplacement);
            i += lus;
            continue;
        }
        AjouterPointDeCode(texte, point);
        i += longueur;
    }
    return texte;
}

} // namespace ModuleTexte
