// The lexicon check, for the people who edit Vbnum.ini: what in the file would make a word
// missing, wrong or refused, each finding with its line and in French.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace ModuleVerification {

struct Constat {
    std::size_t ligne = 0; // 0 when the finding is about the file as a whole
    std::u16string texte;  // one French sentence or two, without the line number
};

// Every finding for the file: those about the file as a whole first, then by line. None when
// the lexicon gives every word the grammar can ask for, as its author meant it. Each word is
// asked of the reader itself, so that the check says what the converter will see.
std::vector<Constat> VerifierLexique(const std::filesystem::path& fichier);

} // namespace ModuleVerification
