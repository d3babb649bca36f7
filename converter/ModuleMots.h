// A word of the lexicon as the grammar's refusals name it, and the keys of a section that hold
// a fact about its words rather than a word. Below the writings and the grammar's facts, which
// both name words so.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace ModuleMots {

// A key of a section of words that holds a fact about them rather than a word (the gender of a
// currency): a lexicon may leave it out or empty, and it then has its first value; any value but
// its values refuses the conversion that asks it. A fact without values takes any word (the signs
// of a currency), and is empty when left out.
struct Fait {
    std::u16string_view cle;
    std::span<const std::u16string_view> valeurs;
    // With this value, these keys of its section are never needed: a lexicon may leave them
    // out, and they are then empty words (no subunit, no subunit's name).
    std::u16string_view valeurSans = {};
    std::span<const std::u16string_view> clesSans = {};
};

// "« sept »", or "vide": a word as a message quotes it.
std::u16string Citation(std::u16string_view mot);

// The opening of a refusal of a word: "Le mot de la clé 7 de la section [Chiffres]", then `ou`
// (" du lexique « … »" where the message names the file), then " est " and the quoted word.
std::u16string LeMot(std::u16string_view section, std::u16string_view cle, std::u16string_view ou,
                     std::u16string_view citation);

// The lexicon's path as a message names it: "« /etc/vbnum/Vbnum.ini »".
std::u16string LexiqueCite(const std::filesystem::path& fichier);

} // namespace ModuleMots
