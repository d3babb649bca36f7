// Our own reader of private-profile (INI) files, giving the answers the platform's reader gives
// on the same bytes. The file is Windows-1252 text; only the value asked for is decoded. The
// file's text is DecodeurProfil's, its lines LignesProfil's; here are the lookup of one key and
// the reads of one version of the file.
#pragma once

#include "lexicon/DecodeurProfil.h"
#include "lexicon/LignesProfil.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ModuleProfil {

// A version of the file is read only once it has stayed the same this long: longer than the
// pauses a save makes between its writes (ModuleRepos).
inline constexpr std::chrono::milliseconds TempsDeRepos{200};
// A file that never stays the same that long within this time is refused as being saved.
inline constexpr std::chrono::seconds AttenteMaximale{3};

enum class EtatLecture {
    Trouvee,   // the key stands in the section: the value is in `valeur`
    Absente,   // the file was read, but the section or the key is not in it
    Illisible, // the file is missing, is no regular file (a folder, a pipe…), or a read failed
    Changeant, // the file never stayed the same for TempsDeRepos within AttenteMaximale
    // The file read is not the version that the earlier words of the same conversion came from
    // (see ModuleVbn::LectureLexique); given by a LectureLexique only.
    AutreVersion,
};

// Which file a read saw, and as it stood: the same file (device and inode, or volume and index),
// the same size and the same times mean the same version.
struct VersionFichier {
    std::uint64_t peripherique = 0;
    std::uint64_t inode = 0;
    std::uint64_t taille = 0;
    std::int64_t modification = 0; // the times, in the system's own unit
    std::int64_t changement = 0;
    bool operator==(const VersionFichier&) const = default;
};

// Keys of one more section, gathered by the same pass over the file as the key asked for: a
// lookup that needs a few other values of the same version reads the file once for all of them.
// The names must outlive the lookup; beyond MaxAutresCles keys, the others are not looked for.
inline constexpr std::size_t MaxAutresCles = 64;
struct AutresCles {
    std::u16string_view section;
    std::span<const std::u16string_view> cles;
};

struct ResultatLecture {
    EtatLecture etat = EtatLecture::Absente;
    std::u16string valeur;
    VersionFichier version; // the version read, for Trouvee and Absente
    // For Trouvee and Absente, a fingerprint of the whole version read: two versions under the
    // same status (a file system whose times did not move) differ by it.
    std::uint64_t empreinte = 0;
    // For Trouvee and Absente, one per key of the AutresCles asked with it, in their order: its
    // value, or nullopt when the section or the key is absent (or the key has no "=").
    std::vector<std::optional<std::u16string>> autres = {};
    // Whether a NUL cut the value (LigneProfil::ValeurCoupee), and a bit for each other key's.
    bool coupee = false;
    std::uint64_t autresCoupees = 0;
};

// Looks for one key of one section in bytes fed piece by piece, so that a file of any size is
// read in one pass with bounded buffers: the file's text from its DecodeurProfil, its lines from
// its LignesProfil, by the rules the platform's own reader follows on the same bytes. The first
// section of a name is the only one searched, and its first entry of the key wins, even one
// without "=" that has no value. The other sections are passed over.
//
// The other keys, when asked, are looked for by the same rules in the same pass, which then goes
// on past the answer until their section has been read; each line is still kept only once.
class AnalyseurProfil {
    // A name looked for, held in place when short, as every name of a lexicon is: a lookup
    // allocates for its answer alone.
    class Nom {
    public:
        Nom() = default;
        explicit Nom(std::u16string_view nom) : taille_(nom.size()) {
            if (nom.size() <= court_.size()) {
                std::copy(nom.begin(), nom.end(), court_.begin());
            } else {
                long_ = nom;
            }
        }
        std::u16string_view Vue() const {
            return taille_ <= court_.size() ? std::u16string_view(court_.data(), taille_)
                                            : std::u16string_view(long_);
        }

    private:
        std::array<char16_t, 24> court_{};
        std::size_t taille_ = 0;
        std::u16string long_;
    };

public:
    // The names of `autres` are kept as views: they must outlive the analyser.
    AnalyseurProfil(std::u16string_view section, std::u16string_view cle,
                    const AutresCles& autres = {});

    // Feeds the next bytes. Returns false once the answer is known and no more bytes are needed.
    bool Ajouter(std::string_view morceau);

    // Once Ajouter returned false: how many of the bytes it was last given the answer needed (all
    // of them, unless the lines were read in place from those very bytes). The answer depends on
    // no byte after them.
    std::size_t OctetsLus() const { return octetsLus_; }

    // Ends the input: gives the value when the key was found with one. Asked once.
    std::optional<std::u16string> Terminer();

    // After Terminer: the values of the other keys, one per key, in their order.
    std::vector<std::optional<std::u16string>>& Autres() { return recherche_.autres; }

    // After Terminer: whether a NUL cut the value, and a bit for each other key's.
    bool Coupee() const { return recherche_.coupee; }
    std::uint64_t AutresCoupees() const { return recherche_.autresCoupees; }

    // Whether the value, or one of the other keys' values, came from the file's last line, which
    // no line end closed: a file cut there by a save under way looks the same.
    bool SurLigneOuverte() const { return recherche_.surLigneOuverte; }

private:
    // What the lines are looked at for, and what was found.
    struct Recherche {
        Recherche(std::u16string_view sectionCherchee, std::u16string_view cleCherchee,
                  const AutresCles& demandees);
        template <typename Unite> Suite Ligne(const LigneProfil<Unite>& ligne);
        Suite Debut() const;
        // A key begins with its line's first non-blank (or is empty, after an "=" or a NUL):
        // while only the key asked for is looked for, a line that begins with another letter
        // cannot hold it.
        template <typename Unite> bool PeutServir(Unite premier) const {
            const std::u16string_view nom = cle.Vue();
            return dansAutre || nom.empty() ||
                   MinusculeAscii(CaractereProfil(premier)) == MinusculeAscii(nom.front());
        }

        Nom section;
        Nom cle;
        bool dansSection = false; // in the section asked for, its key not yet met
        bool cleConnue = false;   // the key was met, or its section ended without it
        std::u16string_view autreSection;
        std::span<const std::u16string_view> autresCles;
        std::vector<std::optional<std::u16string>> autres;
        std::uint64_t autresVues = 0; // a bit for each other key whose first entry was met
        bool dansAutre = false;       // in the other section, a key of it not yet met
        bool autresConnues = true;    // every other key was met, or their section ended
        std::optional<std::u16string> valeur;
        bool surLigneOuverte = false;
        bool coupee = false;
        std::uint64_t autresCoupees = 0;
    };

    Recherche recherche_;
    DecodeurProfil decodeur_;
    LignesProfil lignes_;
    std::size_t octetsLus_ = 0;
};

// Finds the answer (and the other keys') in the file, and closes it. The path is opened natively
// (wide on Windows), never narrowed through a code page; on Windows the file is shared for
// reading, writing and deleting, so that an editor can save it by rename meanwhile.
//
// A read counts only when it saw one settled version of the file: its status before and after
// the read agree (the same file, size and times), the bytes read are those the size announced,
// and the file had stayed the same for TempsDeRepos (ModuleRepos). A version is judged on the
// whole file, read for its fingerprints; once settled, a lookup reads up to its word and stops,
// and fingerprints no more than its answer needed, up to the next fingerprint kept.
// Otherwise the file is read again, once it may have settled, until AttenteMaximale has passed;
// then the answer is Changeant. A name gone for a moment (a save that moves or deletes the old
// file before the new one takes its name) is looked for up to TempsDeRepos before the file counts
// as missing. Nothing is locked or written; of the file, only fingerprints are kept.
ResultatLecture LireProfilPrive(std::u16string_view section, std::u16string_view cle,
                                const std::filesystem::path& fichier,
                                const AutresCles& autres = {});

// The bytes of one version of the file, read whole by the same rules, for the lexicon check:
// the file is opened once, and `traiter` is given its bytes piece by piece, from its start, as
// many times as a pass is asked for (each pass read again through the same descriptor). Gives
// the state (Trouvee for a file read whole) and the version read.
class LectureEntiere {
public:
    explicit LectureEntiere(const std::filesystem::path& fichier);
    ~LectureEntiere();
    LectureEntiere(const LectureEntiere&) = delete;
    LectureEntiere& operator=(const LectureEntiere&) = delete;

    // One pass over the whole file: `traiter` gets each piece, and returns false to stop early.
    // Trouvee when the pass saw the version the first status did, Illisible or Changeant if not.
    // A first pass that saw the file change under it may be made again (EncoreUnEssai): the
    // check then starts over on the version that follows.
    template <class Traitement> EtatLecture Parcourir(Traitement traiter) {
        return ParcourirPieces(
            [](void* contexte, std::string_view piece) {
                return (*static_cast<Traitement*>(contexte))(piece);
            },
            &traiter);
    }

    // Whether no pass has yet read a settled version whole, and the file may still settle
    // before AttenteMaximale has passed since the opening.
    bool EncoreUnEssai() const;

private:
    EtatLecture ParcourirPieces(bool (*traiter)(void*, std::string_view), void* contexte);
    struct Ouvert;
    Ouvert* ouvert_;
};

} // namespace ModuleProfil
