// The tables of texts in words read back, faulty or refused (tests/converter/lecture/), one row a
// line, and the lexicon each row is read with. The converter's tests, vbnum-cli's and the real
// windows' read the same files, so that a row added there is tried everywhere.
#pragma once

#include "OutilsLexique.h"
#include "OutilsTest.h"

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace OutilsTest {

// A faulty text: its digits, the word at fault and its position (from 1), the right writing.
struct LigneFaute {
    std::string nom;
    std::string lexique;
    std::string forme; // nombre, montant or rang
    std::string texte;
    std::string chiffres;
    std::string mot;
    std::size_t position;
    std::string juste;
};

// A refused text: the word named (none when empty, at position 0) and a piece of the reason.
struct LigneRefus {
    std::string nom;
    std::string lexique;
    std::string forme; // the form asked
    bool autreForme;   // refused for being of another form than the one asked
    std::string texte;
    std::string mot;
    std::size_t position;
    std::string raison;
};

inline void PrintTo(const LigneFaute& ligne, std::ostream* flux) {
    *flux << ligne.nom;
}
inline void PrintTo(const LigneRefus& ligne, std::ostream* flux) {
    *flux << ligne.nom;
}

inline std::filesystem::path DossierTablesLecture() {
    return VBNUM_TABLES_LECTURE;
}

// The rows of a table, each its fields between tabs; comments and blank lines skipped.
inline std::vector<std::vector<std::string>> LireTable(const std::string& nom, std::size_t champs) {
    const std::string octets = LireOctets(DossierTablesLecture() / nom);
    std::vector<std::vector<std::string>> lignes;
    std::size_t debut = 0;
    while (debut < octets.size()) {
        std::size_t fin = octets.find('\n', debut);
        if (fin == std::string::npos) {
            fin = octets.size();
        }
        const std::string_view ligne(octets.data() + debut, fin - debut);
        debut = fin + 1;
        if (ligne.empty() || ligne.front() == '#') {
            continue;
        }
        std::vector<std::string> valeurs;
        std::size_t champ = 0;
        for (std::size_t tab = ligne.find('\t'); tab != std::string_view::npos;
             tab = ligne.find('\t', champ)) {
            valeurs.emplace_back(ligne.substr(champ, tab - champ));
            champ = tab + 1;
        }
        valeurs.emplace_back(ligne.substr(champ));
        if (valeurs.size() != champs) {
            throw std::runtime_error(nom + ": the row " + std::string(ligne) + " has " +
                                     std::to_string(valeurs.size()) + " fields, not " +
                                     std::to_string(champs));
        }
        lignes.push_back(std::move(valeurs));
    }
    return lignes;
}

inline std::vector<LigneFaute> LignesFautes() {
    std::vector<LigneFaute> lignes;
    for (const auto& l : LireTable("Fautes.tsv", 8)) {
        lignes.push_back({l[0], l[1], l[2], l[3], l[4], l[5], std::stoul(l[6]), l[7]});
    }
    return lignes;
}

inline std::vector<LigneRefus> LignesRefus() {
    std::vector<LigneRefus> lignes;
    for (const auto& l : LireTable("Refus.tsv", 7)) {
        const bool autre = l[2].ends_with('!');
        lignes.push_back({l[0], l[1], autre ? l[2].substr(0, l[2].size() - 1) : l[2], autre, l[3],
                          l[4], std::stoul(l[5]), l[6]});
    }
    return lignes;
}

// The bytes of a row's lexicon: a country's as shipped (France, Belgique, Suisse), the shipped
// Vbnum.ini (Livre), or France's with a currency's [Monnaie] from Monnaie-NAME.ini; "-1990" after
// the name, the same in the 1990 spelling.
inline std::string LexiqueLecture(std::string nom) {
    const bool rectifiee = nom.ends_with("-1990");
    if (rectifiee) {
        nom.resize(nom.size() - 5);
    }
    const std::filesystem::path pays(VBNUM_LEXIQUES);
    std::string octets;
    if (nom == "Livre") {
        octets = LireOctets(VBNUM_LEXIQUE_LIVRE);
        // The shipped lexicon says no spelling: its original writing, or the one it is given.
        return rectifiee ? "[Grammaire]\r\nOrthographe=rectifi\xE9"
                           "e\r\n" +
                               octets
                         : octets;
    }
    if (nom == "France" || nom == "Belgique" || nom == "Suisse") {
        octets = LireOctets(pays / (nom + ".ini"));
    } else {
        octets = LireOctets(pays / "France.ini");
        octets = octets.substr(0, octets.find("[Monnaie]")) +
                 LireOctets(DossierTablesLecture() / ("Monnaie-" + nom + ".ini"));
    }
    return rectifiee ? RemplacerLigne(octets, "Orthographe=traditionnelle",
                                      "Orthographe=rectifi\xE9"
                                      "e")
                     : octets;
}

// Where a row's lexicon lies: the shipped file itself when the row reads a country's as shipped
// (a refusal names the lexicon's file), else its bytes written as Vbnum.ini in `dossier`.
inline std::filesystem::path CheminLexiqueLecture(const std::string& nom,
                                                  const std::filesystem::path& dossier) {
    if (nom == "France" || nom == "Belgique" || nom == "Suisse") {
        return std::filesystem::path(VBNUM_LEXIQUES) / (nom + ".ini");
    }
    const std::filesystem::path chemin = dossier / "Vbnum.ini";
    EcrireOctets(chemin, LexiqueLecture(nom));
    return chemin;
}

} // namespace OutilsTest
