// The faults users have made in the lexicon, each made on a copy of the shipped one, so that the
// command, the window and the check are tried on the same files.
#pragma once

#include "platform/ModuleTexte.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace OutilsTest {

inline std::string LireOctets(const std::filesystem::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux) {
        throw std::runtime_error("cannot read " + chemin.string());
    }
    return std::string(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
}

// The lexicon with one whole line replaced, or removed when `par` is empty. Lines end in CRLF.
inline std::string RemplacerLigne(std::string octets, std::string_view ligne,
                                  std::string_view par) {
    const std::string cherche = "\n" + std::string(ligne) + "\r\n";
    const std::size_t i = octets.find(cherche);
    if (i == std::string::npos) {
        throw std::runtime_error("no line " + std::string(ligne) + " in the lexicon");
    }
    octets.replace(i + 1, ligne.size() + 2, par.empty() ? "" : std::string(par) + "\r\n");
    return octets;
}

// UTF-16 text as its bytes, big- or little-endian, without a byte-order mark.
inline std::string UnitesUtf16(std::u16string_view texte, bool grandBoutiste) {
    std::string octets;
    for (const char16_t c : texte) {
        const auto fort = static_cast<char>(c >> 8);
        const auto faible = static_cast<char>(c & 0xFF);
        octets += grandBoutiste ? fort : faible;
        octets += grandBoutiste ? faible : fort;
    }
    return octets;
}

// Windows-1252 bytes as a UTF-8 editor saves them, without a byte-order mark.
inline std::string EnUtf8(std::string_view octets) {
    return ModuleTexte::VersUtf8(ModuleTexte::DepuisWindows1252(octets));
}

struct Faute {
    std::string nom;
    std::string octets;
};

// Each fault met in the field: key 7 deleted, a typo in a section's name, the file saved as
// UTF-8, zéro written without its accent, a comment written after a word.
inline Faute FauteConnue(std::string_view nom, const std::string& livre) {
    if (nom == "Cle7Supprimee") {
        return {std::string(nom), RemplacerLigne(livre, "7=sept", "")};
    }
    if (nom == "SectionMalNommee") {
        return {std::string(nom), RemplacerLigne(livre, "[Chiffres]", "[Chifres]")};
    }
    if (nom == "Utf8SansMarque") {
        return {std::string(nom), EnUtf8(livre)};
    }
    if (nom == "ZeroSansAccent") {
        return {std::string(nom), RemplacerLigne(livre, "0=z\xE9ro", "0=zero")};
    }
    if (nom == "CommentaireEnLigne") {
        return {std::string(nom),
                RemplacerLigne(livre, "70=septante", "70=septante ; usage belge")};
    }
    throw std::runtime_error("no fault " + std::string(nom));
}

} // namespace OutilsTest
