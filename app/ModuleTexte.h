// Conversions between the library's UTF-16 text and the bytes found at its edges.
#pragma once

#include <string>
#include <string_view>

namespace ModuleTexte {

// The character that one Windows-1252 byte stands for. Every byte has one: the five bytes the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same
// value, which is also what the platform's own converter gives for them.
char16_t DepuisWindows1252(unsigned char octet);
std::u16string DepuisWindows1252(std::string_view octets);

// UTF-16 to UTF-8. A lone surrogate cannot be written in UTF-8 and becomes U+FFFD.
std::string VersUtf8(std::u16string_view texte);

// UTF-8 to UTF-16. Each malformed sequence becomes one U+FFFD, so nothing is silently lost.
std::u16string DepuisUtf8(std::string_view octets);

} // namespace ModuleTexte
