#include "platform/ModuleTexte.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(Windows1252, ChaqueOctetDonneSonCaractere) {
    // Outside 0x80-0x9F the code page is Latin-1: the byte is the code point.
    for (int octet = 0; octet < 256; ++octet) {
        if (octet < 0x80 || octet > 0x9F) {
            EXPECT_EQ(ModuleTexte::DepuisWindows1252(static_cast<unsigned char>(octet)), octet);
        }
    }
    const std::u16string c1 = ModuleTexte::DepuisWindows1252(
        std::string("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
                    "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F"));
    EXPECT_EQ(c1, u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");
}

TEST(Utf8, AllerRetour) {
    const std::u16string texte = u"zéro € 𝄞 \u0000 fin"s;
    const std::string octets = ModuleTexte::VersUtf8(texte);
    EXPECT_EQ(octets, std::string("z\xC3\xA9ro \xE2\x82\xAC \xF0\x9D\x84\x9E \0 fin", 20));
    EXPECT_EQ(ModuleTexte::DepuisUtf8(octets), texte);
}

TEST(Utf8, CeQuiNeSEcritPasDevientRemplacement) {
    EXPECT_EQ(ModuleTexte::VersUtf8(u"a\xD800"
                                    "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(ModuleTexte::VersUtf8(u"\xDC00"), "\xEF\xBF\xBD");
    // Stray continuation, truncated sequence, overlong form, encoded surrogate, beyond U+10FFFF.
    EXPECT_EQ(ModuleTexte::DepuisUtf8("a\x80"
                                      "b"),
              u"a\uFFFDb");
    EXPECT_EQ(ModuleTexte::DepuisUtf8("\xE2\x82"), u"\uFFFD");
    EXPECT_EQ(ModuleTexte::DepuisUtf8("\xE2\x82"
                                      "1"),
              u"\uFFFD1");
    EXPECT_EQ(ModuleTexte::DepuisUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");
    EXPECT_EQ(ModuleTexte::DepuisUtf8("\xED\xA0\x80"), u"\uFFFD");
    EXPECT_EQ(ModuleTexte::DepuisUtf8("\xF4\x90\x80\x80"), u"\uFFFD");
}

} // namespace
