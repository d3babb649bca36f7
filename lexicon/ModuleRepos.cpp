#include "lexicon/ModuleRepos.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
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

constexpr std::int64_t Marge =
    std::chrono::duration_cast<std::chrono::seconds>(MargeHorloges).count() * UniteParSeconde;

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

// What this process saw of one file: the last version it read whole, since when, and whether it
// judged it settled; or, while the file is missing, since when it has been.
struct Observation {
    std::filesystem::path fichier;
    Empreinte empreinte;
    bool lue = false;                             // a version was read whole
    std::chrono::steady_clock::time_point depuis; // when this fingerprint was first seen
    bool repose = false;                          // seen the same TempsDeRepos apart
    // The fingerprints of its first bytes, shared with the threads that read it since.
    std::shared_ptr<const std::vector<std::uint64_t>> jalons;
    // Missing at every look since `absenteDepuis`, the last one at `absenteVue`.
    std::optional<std::chrono::steady_clock::time_point> absenteDepuis;
    std::chrono::steady_clock::time_point absenteVue;
};
constexpr std::size_t MaxObservations = 8;

std::mutex Garde;
std::array<Observation, MaxObservations> Observations;
std::size_t ProchaineRemplacee = 0;

Observation* Trouver(const std::filesystem::path& fichier) {
    for (Observation& observation : Observations) {
        // The names as the system holds them: a lookup compares them at each word.
        if (observation.fichier.native() == fichier.native()) {
            return &observation;
        }
    }
    return nullptr;
}

// The observation of that file, or a new one (the oldest made given up), and whether it existed.
Observation& ObservationDe(const std::filesystem::path& fichier, bool& connue) {
    if (Observation* vue = Trouver(fichier)) {
        connue = true;
        return *vue;
    }
    connue = false;
    Observation& nouvelle = Observations[ProchaineRemplacee];
    ProchaineRemplacee = (ProchaineRemplacee + 1) % MaxObservations;
    nouvelle.fichier = fichier;
    nouvelle.empreinte.version = {};
    nouvelle.empreinte.contenu = 0;
    nouvelle.jalons.reset();
    nouvelle.lue = false;
    nouvelle.repose = false;
    nouvelle.absenteDepuis.reset();
    return nouvelle;
}

// A settled version seen again with that status.
Observation* Reposee(const std::filesystem::path& fichier,
                     const ModuleProfil::VersionFichier& version) {
    Observation* vue = Trouver(fichier);
    return vue != nullptr && vue->repose && vue->empreinte.version == version ? vue : nullptr;
}

} // namespace

void Hachage::Ajouter(std::string_view octets) {
    if (!avecJalons_) {
        AjouterMorceau(octets);
        return;
    }
    while (!octets.empty()) {
        const auto jusquAuJalon = static_cast<std::size_t>(pas_ - longueur_ % pas_);
        const std::size_t morceau = std::min(jusquAuJalon, octets.size());
        AjouterMorceau(octets.substr(0, morceau));
        octets.remove_prefix(morceau);
        if (longueur_ % pas_ != 0) {
            continue;
        }
        jalons_.push_back(Valeur());
        if (jalons_.size() > MaxJalons) {
            // One step more than kept: the step doubles, and those at its multiples stay.
            for (std::size_t i = 0; 2 * i + 1 < jalons_.size(); ++i) {
                jalons_[i] = jalons_[2 * i + 1];
            }
            jalons_.resize(jalons_.size() / 2);
            pas_ *= 2;
        }
    }
}

namespace {

// The keys the second word of each state is mixed with, so that no common word (spaces, zeros)
// makes the product nothing.
constexpr std::array<std::uint64_t, 4> Cles{0x8EBC6AF09C88C6E3u, 0x589965CC75374CC3u,
                                            0x1D8E4E27C47D124Fu, 0xEB44ACCAB455D165u};

// The product of two words to 128 bits, its halves folded into one word.
std::uint64_t Replier(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
    __extension__ typedef unsigned __int128 Double;
    const Double produit = static_cast<Double>(a) * b;
    return static_cast<std::uint64_t>(produit) ^ static_cast<std::uint64_t>(produit >> 64);
#else
    const std::uint64_t aBas = a & 0xFFFFFFFFu, aHaut = a >> 32;
    const std::uint64_t bBas = b & 0xFFFFFFFFu, bHaut = b >> 32;
    const std::uint64_t basBas = aBas * bBas, hautBas = aHaut * bBas;
    const std::uint64_t basHaut = aBas * bHaut, hautHaut = aHaut * bHaut;
    const std::uint64_t milieu = (basBas >> 32) + (hautBas & 0xFFFFFFFFu) + basHaut;
    const std::uint64_t bas = (milieu << 32) | (basBas & 0xFFFFFFFFu);
    const std::uint64_t haut = hautHaut + (hautBas >> 32) + (milieu >> 32);
    return bas ^ haut;
#endif
}

} // namespace

void Hachage::Blocs(const char* octets, std::size_t blocs) {
    static_assert(Voies == Cles.size());
    // The states held in locals over the run: the bytes read may not be taken for them.
    std::array<std::uint64_t, Voies> voies = voies_;
    for (; blocs > 0; --blocs, octets += attente_.size()) {
        for (std::size_t i = 0; i < Voies; ++i) {
            std::uint64_t premier;
            std::uint64_t second;
            std::memcpy(&premier, octets + 16 * i, sizeof premier);
            std::memcpy(&second, octets + 16 * i + 8, sizeof second);
            // The state kept beside the product: a product that comes to nothing loses no byte
            // before it.
            voies[i] ^= Replier(voies[i] ^ premier, second ^ Cles[i]);
        }
    }
    voies_ = voies;
}

void Hachage::AjouterMorceau(std::string_view octets) {
    longueur_ += octets.size();
    if (enAttente_ != 0) {
        const std::size_t pris = std::min(octets.size(), attente_.size() - enAttente_);
        std::memcpy(attente_.data() + enAttente_, octets.data(), pris);
        enAttente_ += pris;
        octets.remove_prefix(pris);
        if (enAttente_ < attente_.size()) {
            return;
        }
        Blocs(attente_.data(), 1);
        enAttente_ = 0;
    }
    const std::size_t blocs = octets.size() / attente_.size();
    Blocs(octets.data(), blocs);
    octets.remove_prefix(blocs * attente_.size());
    std::memcpy(attente_.data(), octets.data(), octets.size());
    enAttente_ = octets.size();
}

std::uint64_t Hachage::Valeur() const {
    std::uint64_t etat = voies_[0];
    for (std::size_t i = 1; i < Voies; ++i) {
        etat = Melanger(etat, voies_[i]);
    }
    for (std::size_t i = 0; i < enAttente_; i += 8) {
        std::uint64_t mot = 0;
        std::memcpy(&mot, attente_.data() + i, std::min<std::size_t>(8, enAttente_ - i));
        etat = Melanger(etat, mot);
    }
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

namespace {
std::atomic<bool> HorlogeLocale{false};
} // namespace

void HorlogeDesFichiersLocale(bool locale) {
    HorlogeLocale = locale;
}

bool AncienSelonSesTemps(const ModuleProfil::VersionFichier& version, std::int64_t maintenant) {
    const TempsJuge juge = Juge(version);
    const std::int64_t marge =
        HorlogeLocale
            ? std::chrono::duration_cast<std::chrono::milliseconds>(ModuleProfil::TempsDeRepos)
                      .count() *
                  (UniteParSeconde / 1000)
            : Marge;
    // A truncation sets the size a moment before the times: an empty file is caught in that
    // moment with the times of the version it replaces, and so is never judged by them. (No
    // lexicon is empty: observing one costs nothing that matters.) A time in the future fails
    // here too.
    return version.taille > 0 && juge.temps <= maintenant - marge - juge.grain;
}

namespace {

// The settled version this thread last read, so that a lookup of it takes no lock: a copy of
// what the observation held when it was judged. Bytes that match it are that version's bytes,
// whatever the observation has seen since.
struct Souvenir {
    std::filesystem::path::string_type fichier;
    ModuleProfil::VersionFichier version;
    std::uint64_t contenu = 0;
    std::shared_ptr<const std::vector<std::uint64_t>> jalons;
};
thread_local std::optional<Souvenir> Dernier;

bool Souvenu(const std::filesystem::path& fichier, const ModuleProfil::VersionFichier& version) {
    return Dernier && Dernier->version == version && Dernier->fichier == fichier.native();
}

} // namespace

bool Connue(const std::filesystem::path& fichier, const ModuleProfil::VersionFichier& version) {
    if (Souvenu(fichier, version)) {
        return true;
    }
    const std::lock_guard<std::mutex> verrou(Garde);
    const Observation* vue = Reposee(fichier, version);
    if (vue == nullptr) {
        return false;
    }
    Dernier = Souvenir{fichier.native(), version, vue->empreinte.contenu, vue->jalons};
    return true;
}

bool Verifiee(const std::filesystem::path& fichier, const ModuleProfil::VersionFichier& version,
              std::uint64_t longueur, std::uint64_t valeur, std::uint64_t& contenu) {
    if (!Souvenu(fichier, version) && !Connue(fichier, version)) {
        return false;
    }
    static const std::vector<std::uint64_t> Aucun;
    const std::vector<std::uint64_t>& jalons = Dernier->jalons ? *Dernier->jalons : Aucun;
    const std::uint64_t pas = PasDesJalons(version.taille);
    const std::uint64_t jalon = longueur / pas;
    const bool memes = longueur == version.taille
                           ? valeur == Dernier->contenu
                           : longueur % pas == 0 && jalon >= 1 && jalon <= jalons.size() &&
                                 valeur == jalons[static_cast<std::size_t>(jalon - 1)];
    if (memes) {
        contenu = Dernier->contenu;
    } else {
        // Other bytes under that status: the observation decides from now on.
        Dernier.reset();
    }
    return memes;
}

bool Juger(const std::filesystem::path& fichier, Empreinte empreinte, std::int64_t maintenant,
           std::chrono::steady_clock::time_point moment,
           std::chrono::steady_clock::time_point& prochain) {
    const std::lock_guard<std::mutex> verrou(Garde);
    bool connue = false;
    Observation& vue = ObservationDe(fichier, connue);
    vue.absenteDepuis.reset();
    if (vue.lue && vue.empreinte.version == empreinte.version &&
        vue.empreinte.contenu == empreinte.contenu) {
        vue.repose = vue.repose || moment - vue.depuis >= ModuleProfil::TempsDeRepos;
    } else {
        // A file this process has seen before, or seen missing, changed before its eyes: only
        // its own observation tells when the new version has settled. At a first look, the
        // times may tell it at once.
        vue.repose = !connue && AncienSelonSesTemps(empreinte.version, maintenant);
        vue.jalons =
            std::make_shared<const std::vector<std::uint64_t>>(std::move(empreinte.jalons));
        vue.empreinte = std::move(empreinte);
        vue.lue = true;
        vue.depuis = moment;
    }
    prochain = vue.depuis + ModuleProfil::TempsDeRepos;
    return vue.repose;
}

std::optional<std::chrono::steady_clock::time_point>
Absente(const std::filesystem::path& fichier, std::chrono::steady_clock::time_point moment) {
    const std::lock_guard<std::mutex> verrou(Garde);
    bool connue = false;
    Observation& vue = ObservationDe(fichier, connue);
    // Looks more than TempsDeRepos apart may have missed the file in between: a new count.
    if (!vue.absenteDepuis || moment - vue.absenteVue > ModuleProfil::TempsDeRepos) {
        vue.absenteDepuis = moment;
    }
    vue.absenteVue = moment;
    const auto fin = *vue.absenteDepuis + ModuleProfil::TempsDeRepos;
    if (moment >= fin) {
        return std::nullopt;
    }
    return fin;
}

} // namespace ModuleRepos
