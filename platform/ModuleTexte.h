// Conversions between the library's UTF-16 text and the bytes found at its edges.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ModuleTexte {

// The character that one Windows-1252 byte stands for. Every byte has one: the five bytes the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same
// value, which is also what the platform's own converter gives for them.
char16_t DepuisWindows1252(unsigned char octet);
std::u16string DepuisWindows1252(std::string_view octets);

// The two halves of a character beyond U+FFFF in UTF-16: a high surrogate, then a low one.
// Either alone is no character.
constexpr bool EstSurrogatHaut(char32_t unite) {
    return unite >= 0xD800 && unite <= 0xDBFF;
}
constexpr bool EstSurrogatBas(char32_t unite) {
    return unite >= 0xDC00 && unite <= 0xDFFF;
}
constexpr bool EstSurrogat(char32_t unite) {
    return unite >= 0xD800 && unite <= 0xDFFF;
}
// The character a high and a low surrogate stand for together.
constexpr char32_t PointDeCode(char16_t haut, char16_t bas) {
    return 0x10000 + ((char32_t(haut) - 0xD800) << 10) + (char32_t(bas) - 0xDC00);
}
// The character that begins at `i`, and how many units it takes (1, or 2 for a whole pair). A
// lone surrogate is given as it stands, one unit long.
struct Caractere {
    char32_t point;
    std::size_t unites;
};
constexpr Caractere CaractereEn(std::u16string_view texte, std::size_t i) {
    if (EstSurrogatHaut(texte[i]) && i + 1 < texte.size() && EstSurrogatBas(texte[i + 1])) {
        return {PointDeCode(texte[i], texte[i + 1]), 2};
    }
    return {texte[i], 1};
}

// Each character as its Windows-1252 byte; a character the code page lacks becomes "?".
std::string VersWindows1252(std::u16string_view texte);

// Where the first well-formed UTF-8 sequence of two bytes or more begins, or npos. French words
// in Windows-1252 hold none: an accented letter is one byte, never followed by the bytes that
// would make it a sequence. Such bytes are UTF-8 text read as Windows-1252 ("Ã©" for é).
std::size_t PremiereSuiteUtf8(std::string_view octets);

// Appends one character, as one unit or as a surrogate pair beyond U+FFFF.
void AjouterPointDeCode(std::u16string& texte, char32_t point);

// A count written in decimal digits, with no sign, space or leading zero: a key of the lexicon
// ("12"), or a number in a message.
std::u16string Decimal(std::size_t n);

// Characters in messages. A character nobody can see (a blank, a control, a mark, a lone
// surrogate) cannot be shown between quotes: it is named, in French, when it has a name a reader
// knows it by (NomInvisible: "tabulation", "espace insécable"…), and given by its code otherwise
// (CodeCaractere: "U+001B").
bool EstVisible(char32_t point);
std::u16string_view NomInvisible(char32_t point); // empty when it has no name of its own
std::u16string CodeCaractere(char32_t point);
// The text with each character nobody can see replaced by its name or code between ‹ and ›, so
// that a message shows what a file holds, never a raw escape sequence or control.
std::u16string EnClair(std::u16string_view texte);

// UTF-16 to UTF-8. A lone surrogate cannot be written in UTF-8 and becomes U+FFFD.
std::string VersUtf8(std::u16string_view texte);

// UTF-8 to UTF-16. Each malformed sequence becomes one U+FFFD, so nothing is silently lost.
std::u16string DepuisUtf8(std::string_view octets);

} // namespace ModuleTexte
