// When a version of the lexicon may be used: once the file has stayed the same for a while. A
// save is a few writes, sometimes with pauses between them (the empty file a truncation leaves,
// a page written, then the next); a file read between two of them is no version its author wrote.
// So a read counts only when the file it saw had not changed for TempsDeRepos.
//
// Two ways tell it, the first costing nothing:
//   - the file's change time, far enough in the past by the system clock (and not in the
//     future): every later write moves it, so the status after the read shows any write made
//     meanwhile;
//   - where the times cannot say (a time in the future, or times kept in whole seconds, or a
//     writer whose writes do not move them), our own observation: the same file, size, times and
//     content seen again after TempsDeRepos, on the monotonic clock.
// Every read fingerprints the whole file, so that a process that has read the file before sees
// new bytes under old times (a memory map's writes move them only at the first write of each
// stretch the map holds, a large one on today's systems) and observes them. A process that has
// never read the file has only the times to go by: a writer through a map that goes on writing
// the same stretch for longer than TempsDeRepos is not seen by it.
#pragma once

#include "lexicon/ModuleProfil.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace ModuleRepos {

// What a read saw: the file's status and a fingerprint of every byte it read.
struct Empreinte {
    ModuleProfil::VersionFichier version;
    std::uint64_t contenu = 0;
    bool operator==(const Empreinte&) const = default;
};

// The fingerprint of bytes fed piece by piece; the pieces' boundaries do not change it.
class Hachage {
public:
    void Ajouter(std::string_view octets);
    std::uint64_t Valeur() const;

private:
    std::uint64_t etat_ = 0x9E3779B97F4A7C15u;
    std::uint64_t longueur_ = 0;
    std::uint64_t attente_ = 0; // the bytes of a word not yet whole
    unsigned enAttente_ = 0;
};

// The system clock, in the unit of the file times, as a lookup reads it before its opening.
std::int64_t Maintenant();

// Whether the file's own times tell that it has not changed since TempsDeRepos before
// `maintenant`; never for an empty file, which a truncation shows, for a moment, with the times
// of the version it replaces. The change time is judged (on POSIX the status change, which nobody
// sets; on Windows the change time, or the last write where the file system keeps no change time);
// times in whole seconds are taken as FAT's, two seconds wide.
bool AncienSelonSesTemps(const ModuleProfil::VersionFichier& version, std::int64_t maintenant);

// How long before the file's times would tell it, as a moment of the monotonic clock; `apres`
// when they never will (a time in the future or a coarse one), so that the caller's observation
// decides first.
std::chrono::steady_clock::time_point MomentDeRepos(const ModuleProfil::VersionFichier& version,
                                                    std::int64_t maintenant,
                                                    std::chrono::steady_clock::time_point apres);

// A read of a file its times tell settled: whether it may be trusted. Not when this process saw
// other bytes under the same times (writes through a memory map move the times only at the first
// write of each stretch of the file a map holds), nor while it observes those times with other
// bytes: our observation then decides, as in Repose. What the read saw is recorded.
bool Reconnue(const std::filesystem::path& fichier, const Empreinte& empreinte,
              std::chrono::steady_clock::time_point moment,
              std::chrono::steady_clock::time_point& prochain);

// Our own observation: records what a read of that file saw at `moment`, and tells whether the
// same was seen TempsDeRepos before (or was already judged settled, and has not changed since).
// `prochain` gets the moment at which the same fingerprint would be settled. The observations
// are kept for a few files, by path, for the process's life; only fingerprints, never words.
bool Repose(const std::filesystem::path& fichier, const Empreinte& empreinte,
            std::chrono::steady_clock::time_point moment,
            std::chrono::steady_clock::time_point& prochain);

} // namespace ModuleRepos
