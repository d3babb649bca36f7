// Our own reader of private-profile (INI) files, giving the answers the platform's reader gives
// on the same bytes. The file is Windows-1252 text; only the value asked for is decoded.
#pragma once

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

// The blanks of the format, around names and values alike: tab, line feed, vertical tab, form
// feed, carriage return, Ctrl-Z and space. No other character is one, in any encoding: not the
// no-break space, nor the other separators of Unicode.
constexpr bool EstBlancProfil(char16_t c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A;
}

// How the file's bytes are read: a byte-order mark at its very start decides, and without one the
// file is Windows-1252.
enum class CodageProfil { Windows1252, Utf8, Utf16Le, Utf16Be };

struct TexteProfil {
    CodageProfil codage = CodageProfil::Windows1252;
    std::u16string texte; // every character after the mark, decoded as a lookup decodes it
};

// The whole file as a lookup sees it, for the lexicon check, which reads its lines itself. In
// Windows-1252 each byte gives one character, so a character's place is its byte's.
TexteProfil DecoderProfil(std::string_view octets);

// A line is kept up to this many characters, whatever its length: what lies beyond is read past,
// so that a line of any length costs a bounded buffer. No lexicon's line comes near it.
inline constexpr std::size_t LongueurMaxLigne = std::size_t{64} << 10;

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
    // (see ModuleVbn::MemeVersion); given by ModuleVbn::ChercherMot only.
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
    // For Trouvee and Absente, a fingerprint of the whole file read: two versions under the same
    // status (a file system whose times did not move) differ by it.
    std::uint64_t empreinte = 0;
    // For Trouvee and Absente, one per key of the AutresCles asked with it, in their order: its
    // value, or nullopt when the section or the key is absent (or the key has no "=").
    std::vector<std::optional<std::u16string>> autres = {};
};

// Looks for one key of one section in bytes fed piece by piece, so that a file of any size is
// read in one pass with bounded buffers. The rules are those the platform's own reader follows on
// the same bytes (README, "The lexicon"); in short:
//   - the file is Windows-1252, unless it opens with a byte-order mark: EF BB BF for UTF-8,
//     FF FE for UTF-16 LE, FE FF for UTF-16 BE;
//   - lines end at CR or LF; blanks are tab, vertical tab, form feed, Ctrl-Z (0x1A) and space;
//   - a line whose first non-blank is "[" and that holds a "]" opens a section, named by what
//     lies between the "[" and the last "]"; what follows that "]" is ignored;
//   - any other non-blank line is an entry: its key is what comes before its first "=", or the
//     whole line when it has none (such a key has no value, and a lookup of it gives the default);
//   - names match without regard to ASCII letter case, blanks around them do not count, and a NUL
//     ends them; the first section of a name is the only one searched, and its first entry of the
//     key wins; lines before any section are a section with the empty name;
//   - the value loses its blanks around it, ends at a NUL, then loses one pair of matching
//     quotes ('…' or "…") around it.
//
// The other keys, when asked, are looked for by the same rules in the same pass, which then goes
// on past the answer until their section has been read; each line is still kept only once.
class AnalyseurProfil {
public:
    // The names of `autres` are kept as views: they must outlive the analyser.
    AnalyseurProfil(std::u16string_view section, std::u16string_view cle,
                    const AutresCles& autres = {});

    // Feeds the next bytes. Returns false once the answer is known and no more bytes are needed.
    bool Ajouter(std::string_view morceau);

    // Ends the input: gives the value when the key was found with one.
    std::optional<std::u16string> Terminer();

    // After Terminer: the values of the other keys, one per key, in their order.
    std::vector<std::optional<std::u16string>>& Autres() { return autres_; }

    // Whether the value, or one of the other keys' values, came from the file's last line, which
    // no line end closed: a file cut there by a save under way looks the same.
    bool SurLigneOuverte() const { return surLigneOuverte_; }

private:
    friend TexteProfil DecoderProfil(std::string_view octets);
    friend class DecodeurProfil;

    enum class Codage { Inconnu, Windows1252, Utf8, Utf16Le, Utf16Be };
    enum class Mode { DebutDeLigne, Sauter, Garder };

    // What the first bytes say, or Inconnu while more of them are needed.
    static Codage CodageDe(std::string_view debut, bool finDuFichier);
    static std::size_t LongueurMarque(Codage codage);
    void Decider(bool finDuFichier);
    void Decoder(std::string_view octets);
    void DecoderUtf8(std::string_view octets, bool finDuFichier);
    void FinirDecodage();
    template <typename Unite> void Analyser(std::basic_string_view<Unite> unites);
    template <typename Unite> void TraiterLigne(std::basic_string_view<Unite> ligne);

    std::u16string section_;
    std::u16string cle_;
    Codage codage_ = Codage::Inconnu;
    std::string debut_; // the first bytes, until they tell whether a byte-order mark is there
    Mode mode_ = Mode::DebutDeLigne;
    bool dansSection_ = false; // in the section asked for, its key not yet met
    bool cleConnue_ = false;   // the key was met, or its section ended without it
    bool fini_ = false;        // nothing more to look for
    std::u16string_view autreSection_;
    std::span<const std::u16string_view> autresCles_;
    std::vector<std::optional<std::u16string>> autres_;
    std::uint64_t autresVues_ = 0; // a bit for each other key whose first entry was met
    bool dansAutre_ = false;       // in the other section, a key of it not yet met
    bool autresConnues_ = true;    // every other key was met, or their section ended
    bool derniereLigne_ = false;   // the file's last line, which no line end closed, is read
    std::string ligne_;            // a kept line, in Windows-1252
    std::u16string ligne16_;       // a kept line, from UTF-8 or UTF-16
    std::u16string unites_;        // what the last bytes decoded to
    std::string retenue_; // UTF-8: the last bytes, decoded once it is known whether the end follows
    char32_t sequence_ = 0;                  // UTF-8: the bits of the sequence under way
    int attendus_ = 0;                       // UTF-8: how many continuation bytes it still needs
    unsigned char bas_ = 0x80, haut_ = 0xBF; // UTF-8: the range of its next byte
    int octetImpair_ = -1; // UTF-16: the first byte of a unit whose second is yet to come
    std::optional<std::u16string> valeur_;
    bool surLigneOuverte_ = false;
};

// The same decoding, piece by piece, for a check that reads a file of any size in one pass.
class DecodeurProfil {
public:
    // The characters the next bytes decode to, valid until the next call.
    std::u16string_view Ajouter(std::string_view octets);
    // The last characters, once the file has ended.
    std::u16string_view Terminer();
    // How the file is read; Windows-1252 until a byte-order mark is seen whole.
    CodageProfil Codage() const;

private:
    std::u16string_view Decoder(std::string_view octets);
    AnalyseurProfil analyseur_{u"", u""};
    std::string debut_;
    std::u16string texte_;
};

// Reads the whole file, finding the answer (and the other keys') on the way, and closes it.
// The path is opened natively (wide on Windows), never narrowed through a code page; on Windows
// the file is shared for reading, writing and deleting, so that an editor can save it by rename
// meanwhile.
//
// A read counts only when it saw one settled version of the file: its status before and after
// the read agree (the same file, size and times), the bytes read are those the size announced,
// and the file had stayed the same for TempsDeRepos (ModuleRepos). Otherwise the file is read
// again, once it may have settled, until AttenteMaximale has passed; then the answer is
// Changeant. Nothing is locked or written; of the file, only fingerprints are kept.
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
    template <class Traitement> EtatLecture Parcourir(Traitement traiter) {
        return ParcourirPieces(
            [](void* contexte, std::string_view piece) {
                return (*static_cast<Traitement*>(contexte))(piece);
            },
            &traiter);
    }

private:
    EtatLecture ParcourirPieces(bool (*traiter)(void*, std::string_view), void* contexte);
    struct Ouvert;
    Ouvert* ouvert_;
};

} // namespace ModuleProfil
