// The program's module: where the lexicon lies, and the one routine that reads words from it.
#pragma once

#include "lexicon/ModuleProfil.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ModuleVbn {

inline constexpr std::u16string_view NomLexique = u"Vbnum.ini";

// A word of the lexicon is at most this long; a longer value gives its first characters.
inline constexpr std::size_t LongueurMaxMot = 254;

// Full path of the lexicon file: the program's folder and "Vbnum.ini". Set once at start-up,
// before any word is looked up, and passed as the file of every lookup.
inline std::filesystem::path CheminIni;

// Called before each lookup with its section and key, when set. Only the tests set it, to see
// which words a conversion asks for and in which order.
inline std::function<void(std::u16string_view section, std::u16string_view cle)> SuiviLectures;

// The folder that holds the running executable, as the system reports it; never the working
// directory. Throws std::runtime_error, with a French message, when the system cannot tell.
std::filesystem::path DossierProgramme();

// A file directly in a folder. A root folder already ends with its separator and gets no second.
std::filesystem::path CheminDansDossier(const std::filesystem::path& dossier,
                                        std::u16string_view nom);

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
// While a MemeVersion lives on this thread, a word from another version of the file than the
// earlier words is not given: the answer is AutreVersion. The `autres` keys come with the word,
// from the same read (and so the same version), cut the same way.
ModuleProfil::ResultatLecture ChercherMot(std::u16string_view section, std::u16string_view cle,
                                          const std::filesystem::path& fichier,
                                          const ModuleProfil::AutresCles& autres = {});

// The words of one conversion come from one version of the lexicon. While an object of this
// class lives, every ChercherMot of its thread compares the version it read (the same file, size
// and times, and the same bytes where a fingerprint was taken) with the one the first word came
// from; a conversion that meets AutreVersion starts
// again, under a new MemeVersion. Nothing of the words is kept, only which version gave them.
class MemeVersion {
public:
    MemeVersion() noexcept;
    ~MemeVersion();
    MemeVersion(const MemeVersion&) = delete;
    MemeVersion& operator=(const MemeVersion&) = delete;

private:
    friend ModuleProfil::ResultatLecture ChercherMot(std::u16string_view, std::u16string_view,
                                                     const std::filesystem::path&,
                                                     const ModuleProfil::AutresCles&);
    std::optional<ModuleProfil::VersionFichier> version_;
    std::uint64_t empreinte_ = 0; // the file's fingerprint, when a read took one
    MemeVersion* englobante_;
};

} // namespace ModuleVbn
