#include "lexicon/ModuleRepos.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

namespace ModuleRepos {

namespace {

#ifdef _WIN32
// File times count 100 ns since 1601.
constexpr std::int64_t UniteParSeconde = 10'000'000;
#else
constexpr std::int64_t UniteParSeconde = 1'000'000'000;
#endif
constexpr std::int64_t UniteParMilliseconde = UniteParSeconde / 1000;

constexpr std::int64_t Repos =
    std::chrono::duration_cast<std::chrono::milliseconds>(ModuleProfil::TempsDeRepos).count() *
    UniteParMilliseconde;

// The time judged, and how much later the file may really have changed: a file system that keeps
// whole seconds (FAT keeps two) stamps a write with the start of its second.
struct TempsJuge {
    std::int64_t temps;
    std::int64_t grain;
};

TempsJuge Juge(const ModuleProfil::VersionFichier& version) {
#ifdef _WIN32
    // FAT keeps no change time: its last write is all there is.
    const std::int64_t temps = version.changement != 0 ? version.changement : version.modification;
#else
    // The status change time moves at every write, and no call sets it: an unpacked archive, a
    // `touch -d` or a copy that keeps the times set the modification time alone.
    const std::int64_t temps = version.changement;
#endif
    return {temps, temps % UniteParSeconde == 0 ? 2 * UniteParSeconde : 0};
}

std::uint64_t Melanger(std::uint64_t etat, std::uint64_t mot) {
    etat ^= mot;
    etat *= 0xBF58476D1CE4E5B9u;
    etat ^= etat >> 31;
    return etat;
}

// The observations of this process, a few files' worth: a program reads one lexicon.
struct Observation {
    std::filesystem::path fichier;
    Empreinte empreinte;
    std::chrono::steady_clock::time_point depuis; // when this fingerprint was first seen
    bool repose = false;                          // seen the same TempsDeRepos apart
    bool tempsMuets = false; // other bytes seen under the same times: the times cannot tell
};
constexpr std::size_t MaxObservations = 8;

std::mutex Garde;
std::array<Observation, MaxObservations> Observations;
std::size_t ProchaineRemplacee = 0;

} // namespace

void Hachage::Ajouter(std::string_view octets) {
    longueur_ += octets.size();
    while (enAttente_ != 0 && !octets.empty()) {
        attente_ |= std::uint64_t{static_cast<unsigned char>(octets.front())} << (8 * enAttente_);
        octets.remove_prefix(1);
        if (++enAttente_ == 8) {
            etat_ = Melanger(etat_, attente_);
            attente_ = 0;
            enAttente_ = 0;
        }
    }
    for (; octets.size() >= 8; octets.remove_prefix(8)) {
        std::uint64_t mot = 0;
        for (int i = 7; i >= 0; --i) {
            mot = (mot << 8) | static_cast<unsigned char>(octets[static_cast<std::size_t>(i)]);
        }
        etat_ = Melanger(etat_, mot);
    }
    for (const char octet : octets) {
        attente_ |= std::uint64_t{static_cast<unsigned char>(octet)} << (8 * enAttente_++);
    }
}

std::uint64_t Hachage::Valeur() const {
    std::uint64_t etat = Melanger(etat_, attente_ ^ (std::uint64_t{enAttente_} << 56));
    etat = Melanger(etat, longueur_);
    // Never 0: 0 means "no fingerprint taken".
    return etat == 0 ? 1 : etat;
}

std::int64_t Maintenant() {
#ifdef _WIN32
    FILETIME maintenant;
    GetSystemTimeAsFileTime(&maintenant);
    return static_cast<std::int64_t>((std::uint64_t{maintenant.dwHighDateTime} << 32) |
                                     maintenant.dwLowDateTime);
#else
    // The coarse clock, which the kernel stamps files from (or finer): never ahead of them.
    timespec maintenant{};
    clock_gettime(CLOCK_REALTIME_COARSE, &maintenant);
    return std::int64_t{maintenant.tv_sec} * UniteParSeconde + maintenant.tv_nsec;
#endif
}

bool AncienSelonSesTemps(const ModuleProfil::VersionFichier& version, std::int64_t maintenant) {
    const TempsJuge juge = Juge(version);
    // A truncation sets the size a moment before the times: an empty file is caught in that
    // moment with the times of the version it replaces, and so is never judged by them. (No
    // lexicon is empty: observing one costs nothing that matters.) A time in the future fails
    // here too: the clock has not reached it.
    return version.taille > 0 && juge.temps <= maintenant - Repos - juge.grain;
}

std::chrono::steady_clock::time_point MomentDeRepos(const ModuleProfil::VersionFichier& version,
                                                    std::int64_t maintenant,
                                                    std::chrono::steady_clock::time_point apres) {
    const TempsJuge juge = Juge(version);
    const std::int64_t attente = juge.temps + juge.grain + Repos - maintenant;
    if (version.taille == 0 || juge.temps > maintenant || juge.grain != 0 || attente > Repos) {
        return apres;
    }
    // The coarse clock lags the file's own stamp by up to a kernel tick: a millisecond more.
    const auto duree = std::chrono::microseconds(std::max<std::int64_t>(attente, 0) /
                                                 (UniteParMilliseconde / 1000)) +
                       std::chrono::milliseconds(1);
    return std::min(apres, std::chrono::steady_clock::now() + duree);
}

namespace {

// The observation of that file, or a new one (the oldest made given up), and whether it existed.
Observation& ObservationDe(const std::filesystem::path& fichier, bool& connue) {
    for (Observation& observation : Observations) {
        if (observation.fichier == fichier) {
            connue = true;
            return observation;
        }
    }
    connue = false;
    Observation& nouvelle = Observations[ProchaineRemplacee];
    ProchaineRemplacee = (ProchaineRemplacee + 1) % MaxObservations;
    nouvelle.fichier = fichier;
    return nouvelle;
}

} // namespace

bool Reconnue(const std::filesystem::path& fichier, const Empreinte& empreinte,
              std::chrono::steady_clock::time_point moment,
              std::chrono::steady_clock::time_point& prochain) {
    const std::lock_guard<std::mutex> verrou(Garde);
    bool connue = false;
    Observation& vue = ObservationDe(fichier, connue);
    if (connue && vue.empreinte.version == empreinte.version) {
        if (vue.empreinte.contenu != empreinte.contenu) {
            // Other bytes under the same times: writes through a memory map, which move the times
            // at the first write of each stretch of the file they map, and never after. Only our
            // own observation can tell when such a file has settled.
            vue.empreinte = empreinte;
            vue.depuis = moment;
            vue.repose = false;
            vue.tempsMuets = true;
        } else if (!vue.repose) {
            vue.repose = !vue.tempsMuets || moment - vue.depuis >= ModuleProfil::TempsDeRepos;
        }
        prochain = vue.depuis + ModuleProfil::TempsDeRepos;
        return vue.repose;
    }
    vue.empreinte = empreinte;
    vue.depuis = moment;
    vue.repose = true;
    vue.tempsMuets = false;
    return true;
}

bool Repose(const std::filesystem::path& fichier, const Empreinte& empreinte,
            std::chrono::steady_clock::time_point moment,
            std::chrono::steady_clock::time_point& prochain) {
    const std::lock_guard<std::mutex> verrou(Garde);
    bool connue = false;
    Observation* vue = &ObservationDe(fichier, connue);
    if (!connue) {
        *vue = {fichier, empreinte, moment, false, false};
        prochain = moment + ModuleProfil::TempsDeRepos;
        return false;
    }
    if (!(vue->empreinte == empreinte)) {
        vue->tempsMuets = vue->empreinte.version == empreinte.version;
        vue->empreinte = empreinte;
        vue->depuis = moment;
        vue->repose = false;
    } else if (!vue->repose && moment - vue->depuis >= ModuleProfil::TempsDeRepos) {
        vue->repose = true;
    }
    prochain = vue->depuis + ModuleProfil::TempsDeRepos;
    return vue->repose;
}

} // namespace ModuleRepos
