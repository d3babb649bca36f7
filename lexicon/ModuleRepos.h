// When a version of the lexicon may be used: once the file has stayed the same for a while. A
// save is a few writes, sometimes with pauses between them (the empty file a truncation leaves,
// a page written, then the next); a file read between two of them is no version its author wrote.
// So a read counts only when the file it saw had not changed for TempsDeRepos.
//
// This process tells it by its own monotonic clock: the same file, size, times and bytes seen
// again TempsDeRepos later. The file's times are never compared with our clock to that end: they
// may come from another clock (a network share, a clock stepped), and a reader whose clock is
// ahead would take a save caught halfway for an old file. They are trusted once only, at the
// first look of this process at that file, and only when they put its last change MargeHorloges
// before our clock: so long before that no difference of two clocks one meets puts it after the
// moment this process could have seen it change. Once this process has seen the file (or seen it
// missing), every new version is observed, whatever its times say.
//
// A version judged settled is kept as its status, the fingerprint of all its bytes and those of
// its first bytes at every step of PasDesJalons: a lookup then reads up to its word and stops, and
// the bytes its answer needed are compared with the settled version's, up to the first step after
// them. Bytes changed under the same status (writes through a memory map move the times only at
// the first write of each stretch of the file the map holds; times kept in whole seconds move
// once a second) are so seen, and observed in turn.
#pragma once

#include "lexicon/ModuleProfil.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace ModuleRepos {

// How far apart the file's clock and ours may be for the file's times to count at a first look.
// Clocks kept in time differ by milliseconds and one left alone drifts by seconds a day; the
// largest gaps one meets are whole hours, a clock set to the wrong time zone (a computer's clock
// kept in local time and read as universal time, a server set to its own zone): at most 26 hours,
// from UTC-12 to UTC+14. Two days leave a day more. What it costs: a lexicon changed within two
// days is observed once by each process, its first lookup waiting TempsDeRepos.
inline constexpr std::chrono::hours MargeHorloges{48};

// The fingerprints of a version's first bytes are taken every JalonEmpreinte bytes (one block of
// the fingerprint), or, in a file of more than MaxJalons such steps, every power of two times
// that which keeps them to MaxJalons (32 KiB of them at most): a lookup fingerprints its bytes
// up to the first step at or after the last byte its answer needed, and no further.
inline constexpr std::size_t JalonEmpreinte = 64;
inline constexpr std::size_t MaxJalons = 4096;

// The step of the fingerprints kept of a version of that size.
constexpr std::uint64_t PasDesJalons(std::uint64_t taille) {
    std::uint64_t pas = JalonEmpreinte;
    while (taille / pas > MaxJalons) {
        pas *= 2;
    }
    return pas;
}

// A fingerprint of bytes fed piece by piece; the pieces' boundaries do not change it. With
// `jalons`, the fingerprint of the first bytes at every step is kept too: the step of
// PasDesJalons for the length fed so far, so that a whole file's are at the step of its size.
class Hachage {
public:
    explicit Hachage(bool jalons = false) : avecJalons_(jalons) {}
    void Ajouter(std::string_view octets);
    std::uint64_t Valeur() const;
    std::uint64_t Longueur() const { return longueur_; }
    std::vector<std::uint64_t>& Jalons() { return jalons_; }

private:
    // Sixteen bytes to each of four states at a time: the two words of a state, one mixed with
    // the state and the other with a key of its own, are multiplied to 128 bits, and the halves
    // folded into the state. The four mixings run side by side, one multiplication for every
    // sixteen bytes. (Four: more states than that no longer fit the registers.)
    static constexpr std::size_t Voies = 4;
    void AjouterMorceau(std::string_view octets);
    void Blocs(const char* octets, std::size_t blocs);

    std::array<std::uint64_t, Voies> voies_{0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu,
                                            0x165667B19E3779F9u, 0x27D4EB2F165667C5u};
    std::uint64_t longueur_ = 0;
    std::array<char, 16 * Voies> attente_{}; // the bytes of a block not yet whole
    std::size_t enAttente_ = 0;
    bool avecJalons_;
    std::uint64_t pas_ = JalonEmpreinte; // the step of the fingerprints kept
    std::vector<std::uint64_t> jalons_;
};

// What a read of the whole file saw: its status, the fingerprint of every byte, and those of its
// first bytes at every step of PasDesJalons for its size.
struct Empreinte {
    ModuleProfil::VersionFichier version;
    std::uint64_t contenu = 0;
    std::vector<std::uint64_t> jalons = {};
};

// The system clock, in the unit of the file times, as a lookup reads it before its opening.
std::int64_t Maintenant();

// For a test that writes every file it reads itself, on this machine and nothing else: the files'
// times then come from this clock, and the margin is TempsDeRepos alone. Nothing else sets it.
void HorlogeDesFichiersLocale(bool locale);

// Whether the file's own times put its last change MargeHorloges before `maintenant`; never for
// an empty file, which a truncation shows, for a moment, with the times of the version it
// replaces. The change time is judged (on POSIX the status change, which nobody sets; on Windows
// the change time, or the last write where the file system keeps no change time); times in whole
// seconds are taken as FAT's, two seconds wide.
bool AncienSelonSesTemps(const ModuleProfil::VersionFichier& version, std::int64_t maintenant);

// Whether the file, seen with that status, is a version this process judged settled: a lookup
// may then read up to its word alone.
bool Connue(const std::filesystem::path& fichier, const ModuleProfil::VersionFichier& version);

// A lookup that read the first `longueur` bytes of a version Connue gave: whether they are the
// settled version's (and then `contenu` gets its fingerprint). False when they are not, or when
// no fingerprint of that many first bytes is kept (`longueur` is neither a step of PasDesJalons
// nor the whole file): the file must then be read whole and judged.
bool Verifiee(const std::filesystem::path& fichier, const ModuleProfil::VersionFichier& version,
              std::uint64_t longueur, std::uint64_t valeur, std::uint64_t& contenu);

// A read of the whole file, made at `moment` (the monotonic clock) with the system clock at
// `maintenant` before the opening: whether that version may be used. It may when this process saw
// the same TempsDeRepos before (or judged it so already), or when this is the first look of this
// process at the file and its times say so (AncienSelonSesTemps). What the read saw is recorded;
// `prochain` gets the moment at which it would be settled. The observations are kept for a few
// files, by path, for the process's life: fingerprints only, never words.
bool Juger(const std::filesystem::path& fichier, Empreinte empreinte, std::int64_t maintenant,
           std::chrono::steady_clock::time_point moment,
           std::chrono::steady_clock::time_point& prochain);

// The file was found missing at `moment`: until when to look for it again, since a save may take
// the name away for a moment (a rename of the old file to a backup, then the new one written; a
// deletion, then a rename), or nothing when it has been missing for TempsDeRepos already, to this
// process's eyes: it is then missing.
std::optional<std::chrono::steady_clock::time_point>
Absente(const std::filesystem::path& fichier, std::chrono::steady_clock::time_point moment);

} // namespace ModuleRepos
