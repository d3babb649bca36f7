// The program's module: where the lexicon lies, and the one routine that reads words from it.
#pragma once

#include "lexicon/ModuleProfil.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ModuleVbn {

inline constexpr std::u16string_view NomLexique = u"Vbnum.ini";

// A word of the lexicon is at most this long; a longer value gives its first characters.
inline constexpr std::size_t LongueurMaxMot = 254;

// Full path of the lexicon file: the program's folder and "Vbnum.ini" (CheminIniParDefaut), or
// the file the user names. Set once by each program's entry, before any word is looked up; each
// conversion reads it once, when it makes its LectureLexique.
inline std::filesystem::path CheminIni;

// The folder that holds the running executable, as the system reports it; never the working
// directory. Throws std::runtime_error, with a French message, when the system cannot tell.
std::filesystem::path DossierProgramme();

// A file directly in a folder. A root folder already ends with its separator and gets no second.
std::filesystem::path CheminDansDossier(const std::filesystem::path& dossier,
                                        std::u16string_view nom);

// The lexicon beside the program: "Vbnum.ini" in the program's folder. Throws as
// DossierProgramme does.
std::filesystem::path CheminIniParDefaut();

// A path as text for messages, whatever bytes or code units the system uses for it.
std::u16string TexteChemin(const std::filesystem::path& chemin);

// The lexicon's path as messages give it: the file a user must edit, its links followed as they
// stand at this moment. An edit made through a link is easily lost (an editor that replaces the
// file it saves turns the link into a file of its own, which the next install puts back), so a
// message names where the words really lie. A link whose target is missing is followed too:
// that target is the file to create. A path that no link leads elsewhere, and what cannot be
// followed, are named as given, relative or not.
std::u16string TexteLexique(const std::filesystem::path& fichier);

// The value of the key in that section of the file, cut to LongueurMaxMot characters, or the
// default when the file, the section or the key is missing. The file is opened, read and closed
// at each call: nothing is cached, so an edit of the lexicon shows at the next word.
std::u16string LireIni(std::u16string_view section, std::u16string_view cle,
                       const std::filesystem::path& fichier, std::u16string_view defaut);

// The same lookup, telling what it found: the word (cut the same way), or that the file was read
// but lacks the section or the key, that it cannot be read at all, or that it kept changing while
// it was read. The converter needs the difference, since each is refused with its own message.
// The `autres` keys come with the word, from the same read (and so the same version), cut the
// same way.
ModuleProfil::ResultatLecture ChercherMot(std::u16string_view section, std::u16string_view cle,
                                          const std::filesystem::path& fichier,
                                          const ModuleProfil::AutresCles& autres = {});

// Told of each lookup of a LectureLexique, before the file is read: its section and key. Only
// the tests and the benchmarks give one, to see which words a conversion asks for, in which order.
using Observateur = std::function<void(std::u16string_view section, std::u16string_view cle)>;

// One conversion's reading of the lexicon: the file, the version of it that the conversion's
// first word came from, and who is told of each lookup. A conversion makes one, and gives it to
// each of its lookups, so that its words all come from one version of the file: once a word is
// read, a word from another version (the same file, size and times) is not given, and the answer
// is AutreVersion; the conversion then starts again with a new reading. Nothing of the words is
// kept, only which version gave them.
class LectureLexique {
public:
    explicit LectureLexique(std::filesystem::path fichier, Observateur observateur = {});

    const std::filesystem::path& Fichier() const noexcept { return fichier_; }

    // The conversion starts again: its next word may come from any version of the file.
    void Recommencer() noexcept { version_.reset(); }

    // ChercherMot for this conversion. A word on the last line of a file just saved, a line no
    // line end closes, may be a save caught half way: it is read again a moment later, and given
    // once the line ends or the file is a tenth of a second old.
    ModuleProfil::ResultatLecture ChercherMot(std::u16string_view section, std::u16string_view cle,
                                              const ModuleProfil::AutresCles& autres = {});

private:
    std::filesystem::path fichier_;
    Observateur observateur_;
    std::optional<ModuleProfil::VersionFichier> version_;
};

} // namespace ModuleVbn
