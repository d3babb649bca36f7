// Our own reader of private-profile (INI) files, giving the answers the platform's reader gives
// on the same bytes. The file is Windows-1252 text; only the value asked for is decoded.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ModuleProfil {

enum class EtatLecture {
    Trouvee,   // the key stands in the section: the value is in `valeur`
    Absente,   // the file was read, but the section or the key is not in it
    Illisible, // the file is missing, is no regular file (a folder, a pipe…), or a read failed
};

struct ResultatLecture {
    EtatLecture etat = EtatLecture::Absente;
    std::u16string valeur;
};

// Looks for one key of one section in bytes fed piece by piece, so that a file of any size is
// read in one pass with bounded buffers. The rules:
//   - lines end at CR, LF or CRLF; spaces and tabs around names and values do not count;
//   - a line whose first character is ";" is a comment; a line without "=" is no entry;
//   - "[" name "]" opens a section, and what follows the "]" is ignored;
//   - section and key names match without regard to ASCII letter case (é and É differ);
//   - only the first section of the name is searched, and its first matching key wins;
//   - an entry splits at its first "="; a NUL ends the value; one pair of matching quotes
//     ('…' or "…") around the whole value is removed.
class AnalyseurProfil {
public:
    AnalyseurProfil(std::u16string_view section, std::u16string_view cle);

    // Feeds the next bytes. Returns false once the answer is known and no more bytes are needed.
    bool Ajouter(std::string_view morceau);

    // Ends the input: gives the value when the key was found.
    std::optional<std::u16string> Terminer();

private:
    enum class Mode { DebutDeLigne, Sauter, Garder };

    void TraiterLigne();

    std::u16string section_;
    std::u16string cle_;
    Mode mode_ = Mode::DebutDeLigne;
    bool dansSection_ = false;
    bool fini_ = false;
    std::string ligne_;
    std::optional<std::u16string> valeur_;
};

// Reads the file once, from its start until the answer is known, and closes it. The path is
// opened natively (wide on Windows), never narrowed through a code page.
ResultatLecture LireProfilPrive(std::u16string_view section, std::u16string_view cle,
                                const std::filesystem::path& fichier);

} // namespace ModuleProfil
