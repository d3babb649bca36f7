// The lexicon that ships beside the programs: every word the grammar asks for, in Windows-1252.
#include "lexicon/ModuleVbn.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The lookups pass "?" as default, which is none of the expected words, so a missing key or an
// unreadable lexicon fails the comparison instead of slipping through.
TEST(LexiqueLivre, TientTousLesMotsDemandes) {
    const std::filesystem::path lexique = VBNUM_LEXIQUE_LIVRE;
    // 25 keys: 0 to 16, then the tens 20 to 90. There is no entry for 17, 18 or 19.
    const std::vector<std::pair<std::u16string, std::u16string>> chiffres{
        {u"0", u"zéro"},       {u"1", u"un"},        {u"2", u"deux"},      {u"3", u"trois"},
        {u"4", u"quatre"},     {u"5", u"cinq"},      {u"6", u"six"},       {u"7", u"sept"},
        {u"8", u"huit"},       {u"9", u"neuf"},      {u"10", u"dix"},      {u"11", u"onze"},
        {u"12", u"douze"},     {u"13", u"treize"},   {u"14", u"quatorze"}, {u"15", u"quinze"},
        {u"16", u"seize"},     {u"20", u"vingt"},    {u"30", u"trente"},   {u"40", u"quarante"},
        {u"50", u"cinquante"}, {u"60", u"soixante"}, {u"70", u"septante"}, {u"80", u"quatre-vingt"},
        {u"90", u"nonante"}};
    for (const auto& [cle, mot] : chiffres) {
        EXPECT_EQ(ModuleVbn::LireIni(u"Chiffres", cle, lexique, u"?"), mot);
    }
    // The position gives the key: entry i stands under key i + 1, so "dixième" is key 1 and
    // "billionième" is key 12. Inserting or reordering a word shifts the key expected for those
    // after it.
    const std::vector<std::u16string> decimales{
        u"dixième",       u"centième",         u"millième",          u"dix-millième",
        u"cent-millième", u"millionième",      u"dix-millionième",   u"cent-millionième",
        u"milliardième",  u"dix-milliardième", u"cent-milliardième", u"billionième"};
    for (std::size_t i = 0; i < decimales.size(); ++i) {
        // Decimal digits are ASCII, so widening them one char at a time below gives the right
        // UTF-16 key.
        const std::string cle = std::to_string(i + 1);
        EXPECT_EQ(
            ModuleVbn::LireIni(u"Decimale", std::u16string(cle.begin(), cle.end()), lexique, u"?"),
            decimales[i]);
    }
}

} // namespace
