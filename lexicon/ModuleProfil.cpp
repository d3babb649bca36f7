#include "lexicon/ModuleProfil.h"

#include <array>
#include <cstdint>
#include <optional>

#include <algorithm>
#include <chrono>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ModuleProfil {

namespace {

// The lexicon, opened for reading only when it is a regular file. A named pipe would make the
// opening wait for a writer that never comes, and a device such as /dev/zero never ends: either
// would hang the program on its next word. The file is opened without waiting and then asked
// what it is, so that what is checked is what gets read. On Windows it is shared for reading,
// writing and deleting: an editor that saves it by rename, or in place, is never refused.
class Source {
public:
    explicit Source(const std::filesystem::path& chemin) {
#ifdef _WIN32
        poignee_ = CreateFileW(
            chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (poignee_ != INVALID_HANDLE_VALUE &&
            (GetFileType(poignee_) != FILE_TYPE_DISK || !Etat(version_))) {
            CloseHandle(poignee_);
            poignee_ = INVALID_HANDLE_VALUE;
        }
#else
        descripteur_ = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descripteur_ >= 0 && !Etat(version_)) {
            ::close(descripteur_);
            descripteur_ = -1;
        }
#endif
    }

    ~Source() {
#ifdef _WIN32
        if (poignee_ != INVALID_HANDLE_VALUE) {
            CloseHandle(poignee_);
        }
#else
        if (descripteur_ >= 0) {
            ::close(descripteur_);
        }
#endif
    }

    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    bool Ouverte() const {
#ifdef _WIN32
        return poignee_ != INVALID_HANDLE_VALUE;
#else
        return descripteur_ >= 0;
#endif
    }

    // The file as it stood when opened, or when last told by Retenir.
    const VersionFichier& Version() const {
        return version_;
    }
    void Retenir(const VersionFichier& version) {
        version_ = version;
    }

    // The file as it stands now; false when it cannot be told, or it is no regular file.
    bool Etat(VersionFichier& version) const {
#ifdef _WIN32
        BY_HANDLE_FILE_INFORMATION information{};
        FILE_BASIC_INFO base{};
        if (!GetFileInformationByHandle(poignee_, &information) ||
            (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
            !GetFileInformationByHandleEx(poignee_, FileBasicInfo, &base, sizeof base)) {
            return false;
        }
        const auto double_mot = [](DWORD haut, DWORD bas) {
            return (std::uint64_t{haut} << 32) | bas;
        };
        version = {information.dwVolumeSerialNumber,
                   double_mot(information.nFileIndexHigh, information.nFileIndexLow),
                   double_mot(information.nFileSizeHigh, information.nFileSizeLow),
                   base.LastWriteTime.QuadPart, base.ChangeTime.QuadPart};
        return true;
#else
        struct stat etat {};
        if (::fstat(descripteur_, &etat) != 0 || !S_ISREG(etat.st_mode)) {
            return false;
        }
        const auto nanosecondes = [](const timespec& t) {
            return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
        };
        version = {static_cast<std::uint64_t>(etat.st_dev), static_cast<std::uint64_t>(etat.st_ino),
                   static_cast<std::uint64_t>(etat.st_size), nanosecondes(etat.st_mtim),
                   nanosecondes(etat.st_ctim)};
        return true;
#endif
    }

    // Up to `voulu` bytes: how many were read, 0 at the end of the file, nullopt on a failure.
    std::optional<std::size_t> Lire(char* tampon, std::size_t voulu) {
#ifdef _WIN32
        DWORD lus = 0;
        if (!ReadFile(poignee_, tampon, static_cast<DWORD>(std::min<std::size_t>(voulu, 1 << 30)),
                      &lus, nullptr)) {
            return std::nullopt;
        }
        return lus;
#else
        for (;;) {
            const ssize_t lus = ::read(descripteur_, tampon, voulu);
            if (lus >= 0) {
                return static_cast<std::size_t>(lus);
            }
            if (errno != EINTR) {
                return std::nullopt;
            }
        }
#endif
    }

    // Back to the start, for another pass over the same open file.
    bool Rembobiner() {
#ifdef _WIN32
        return SetFilePointerEx(poignee_, LARGE_INTEGER{}, nullptr, FILE_BEGIN) != 0;
#else
        return ::lseek(descripteur_, 0, SEEK_SET) == 0;
#endif
    }

private:
#ifdef _WIN32
    HANDLE poignee_ = INVALID_HANDLE_VALUE;
#else
    int descripteur_ = -1;
#endif
    VersionFichier version_;
};

// ---------------------------------------------------------------------------------------------
// One version of the file. A writer changes the file's times at each write, but only to the
// clock's current tick: a write within the tick of the file's last change leaves the times as
// they were. So a read is trusted only when the file last changed before the tick it began in;
// a younger file is left to age a little, then read again.

constexpr int MaxEssais = 4;

#ifdef _WIN32
// File times count 100 ns since 1601, on the clock GetSystemTimeAsFileTime reads, which ticks
// every 15.6 ms by default.
constexpr std::int64_t UniteParMilliseconde = 10'000;
constexpr std::int64_t Tic = 16 * UniteParMilliseconde;
constexpr std::int64_t UniteParSeconde = 10'000'000;

// The clock's value moves by steps this long; the condition on a file's age already covers one.
std::int64_t Pas() {
    return 0;
}

std::int64_t Maintenant() {
    FILETIME maintenant;
    GetSystemTimeAsFileTime(&maintenant);
    return static_cast<std::int64_t>((std::uint64_t{maintenant.dwHighDateTime} << 32) |
                                     maintenant.dwLowDateTime);
}
#else
// File times are nanoseconds, taken from the coarse clock the kernel stamps files with (or
// finer, never coarser): a file changed before the coarse clock's current value is one whose
// next write changes its times.
constexpr std::int64_t UniteParMilliseconde = 1'000'000;
constexpr std::int64_t Tic = 1;
constexpr std::int64_t UniteParSeconde = 1'000'000'000;

// The coarse clock's value moves by steps this long (a kernel tick).
std::int64_t Pas() {
    timespec pas{};
    clock_getres(CLOCK_REALTIME_COARSE, &pas);
    return std::int64_t{pas.tv_sec} * UniteParSeconde + pas.tv_nsec;
}

std::int64_t Maintenant() {
    timespec maintenant{};
    clock_gettime(CLOCK_REALTIME_COARSE, &maintenant);
    return std::int64_t{maintenant.tv_sec} * UniteParSeconde + maintenant.tv_nsec;
}
#endif

// How long to wait before the file is old enough for a read to be trusted (or, when asked, at
// least `ageVoulu` old); 0 when it is. A file system that keeps whole seconds (or FAT's two) ticks
// that slowly.
std::int64_t Jeunesse(const VersionFichier& version, std::int64_t debut,
                      std::int64_t ageVoulu = 0) {
    const std::int64_t changement = std::max(version.changement, version.modification);
    const bool secondes =
        version.changement % UniteParSeconde == 0 && version.modification % UniteParSeconde == 0;
    const std::int64_t resolution = std::max(secondes ? 2 * UniteParSeconde : Tic, ageVoulu);
    const std::int64_t age = debut - changement;
    return age >= resolution ? 0 : std::min(resolution - age + Pas(), 20 * UniteParMilliseconde);
}

void Patienter(std::int64_t unites) {
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::max<std::int64_t>(unites / (UniteParMilliseconde / 1000), 1000)));
}

// One pass over the open file, from where it stands, giving `traiter` each piece until it asks
// for no more: Trouvee when the pass saw the version the file had when opened, every byte the
// size announced and no more; Changeant when the file changed meanwhile.
template <class Traitement> EtatLecture Passer(Source& source, Traitement traiter) {
    std::array<char, 16 * 1024> tampon;
    const std::uint64_t taille = source.Version().taille;
    std::uint64_t lus = 0;
    bool changee = false;
    for (;;) {
        const std::uint64_t reste = taille > lus ? taille - lus : 0;
        if (reste == 0 && lus > 0) {
            // Every byte announced is read: whether more came is for the status to say.
            break;
        }
        // Asking for no more than the file holds lets a small lexicon be read in one call.
        const std::size_t voulu =
            (reste > 0 && reste < tampon.size()) ? static_cast<std::size_t>(reste) : tampon.size();
        const std::optional<std::size_t> n = source.Lire(tampon.data(), voulu);
        if (!n) {
            return EtatLecture::Illisible;
        }
        if (*n == 0) {
            changee = lus < taille;
            break;
        }
        lus += *n;
        if (lus > taille) {
            changee = true;
            break;
        }
        if (!traiter(std::string_view(tampon.data(), *n))) {
            break;
        }
    }
    VersionFichier apres;
    if (!source.Etat(apres)) {
        return EtatLecture::Illisible;
    }
    return (changee || !(apres == source.Version())) ? EtatLecture::Changeant
                                                     : EtatLecture::Trouvee;
}

} // namespace

AnalyseurProfil::AnalyseurProfil(std::u16string_view section, std::u16string_view cle,
                                 const AutresCles& autres)
    : lignes_(Suite::Lire) {
    recherche_.section = NomProfil(section);
    recherche_.cle = NomProfil(cle);
    // Lines before the first section belong to a section of their own, with the empty name.
    recherche_.dansSection = recherche_.section.empty();
    if (!autres.cles.empty()) {
        // The names are the caller's, for the time of the lookup: only the answers are allocated.
        recherche_.autreSection = NomProfil(autres.section);
        recherche_.autresCles = autres.cles.first(std::min(autres.cles.size(), MaxAutresCles));
        recherche_.autres.resize(recherche_.autresCles.size());
        recherche_.dansAutre = recherche_.autreSection.empty();
        recherche_.autresConnues = false;
    }
    lignes_ = LignesProfil(recherche_.Debut());
}

Suite AnalyseurProfil::Recherche::Debut() const {
    return dansSection || dansAutre ? Suite::Lire : Suite::Sauter;
}

template <typename Unite> Suite AnalyseurProfil::Recherche::Ligne(const LigneProfil<Unite>& ligne) {
    if (ligne.genre == GenreLigne::EnTete) {
        // A section searched ends without its key: later sections of the same name are not
        // searched.
        if (dansSection) {
            dansSection = false;
            cleConnue = true;
        }
        if (dansAutre) {
            dansAutre = false;
            autresConnues = true;
        }
        if (cleConnue && autresConnues) {
            return Suite::Arreter;
        }
        dansSection = !cleConnue && MemeNom(ligne.nom, section);
        dansAutre = !autresConnues && MemeNom(ligne.nom, autreSection);
        return Debut();
    }
    // The first entry of a key is the answer, even one without "=" that has no value.
    if (dansSection && MemeNom(ligne.nom, cle)) {
        dansSection = false;
        cleConnue = true;
        if (ligne.egal != ligne.texte.npos) {
            valeur = TexteUtf16(ligne.Valeur());
            surLigneOuverte = ligne.derniere;
        }
    }
    if (dansAutre) {
        bool toutes = true;
        for (std::size_t i = 0; i < autresCles.size(); ++i) {
            const std::uint64_t vue = std::uint64_t{1} << i;
            if ((autresVues & vue) == 0 && MemeNom(ligne.nom, NomProfil(autresCles[i]))) {
                autresVues |= vue;
                if (ligne.egal != ligne.texte.npos) {
                    autres[i] = TexteUtf16(ligne.Valeur());
                    surLigneOuverte = surLigneOuverte || ligne.derniere;
                }
            }
            toutes = toutes && (autresVues & vue) != 0;
        }
        if (toutes) {
            dansAutre = false;
            autresConnues = true;
        }
    }
    return cleConnue && autresConnues ? Suite::Arreter : Debut();
}

bool AnalyseurProfil::Ajouter(std::string_view morceau) {
    if (lignes_.Fini()) {
        return false;
    }
    decodeur_.Ajouter(morceau, [this](auto texte) { lignes_.Ajouter(texte, recherche_); });
    return !lignes_.Fini();
}

std::optional<std::u16string> AnalyseurProfil::Terminer() {
    if (!lignes_.Fini()) {
        decodeur_.Terminer([this](auto texte) { lignes_.Ajouter(texte, recherche_); });
        lignes_.Terminer(recherche_);
    }
    return recherche_.valeur;
}

ResultatLecture LireProfilPrive(std::u16string_view section, std::u16string_view cle,
                                const std::filesystem::path& fichier, const AutresCles& autres) {
    std::int64_t attente = 0;
    for (int essai = 0; essai < MaxEssais; ++essai) {
        if (attente > 0) {
            Patienter(attente);
        }
        // The clock first: the file's last change must come before the moment it is looked at.
        const std::int64_t debut = Maintenant();
        Source source(fichier);
        if (!source.Ouverte()) {
            return {EtatLecture::Illisible, {}, {}};
        }
        attente = Jeunesse(source.Version(), debut);
        if (attente > 0) {
            continue;
        }
        AnalyseurProfil analyseur(section, cle, autres);
        switch (Passer(source, [&](std::string_view piece) { return analyseur.Ajouter(piece); })) {
        case EtatLecture::Trouvee:
            break;
        case EtatLecture::Illisible:
            return {EtatLecture::Illisible, {}, {}};
        default:
            attente = UniteParMilliseconde;
            continue;
        }
        auto valeur = analyseur.Terminer();
        const bool coupeRecente = analyseur.SurLigneOuverte() &&
                                  Jeunesse(source.Version(), debut, UniteParSeconde / 10) > 0;
        if (valeur) {
            return {EtatLecture::Trouvee, std::move(*valeur), source.Version(), coupeRecente,
                    std::move(analyseur.Autres())};
        }
        return {EtatLecture::Absente,
                {},
                source.Version(),
                coupeRecente,
                std::move(analyseur.Autres())};
    }
    return {EtatLecture::Changeant, {}, {}};
}

struct LectureEntiere::Ouvert {
    explicit Ouvert(const std::filesystem::path& fichier) : source(fichier) {}
    Source source;
    std::optional<VersionFichier> vue; // the version the first whole pass saw
};

LectureEntiere::LectureEntiere(const std::filesystem::path& fichier)
    : ouvert_(new Ouvert(fichier)) {}

LectureEntiere::~LectureEntiere() {
    delete ouvert_;
}

EtatLecture LectureEntiere::ParcourirPieces(bool (*traiter)(void*, std::string_view),
                                            void* contexte) {
    Source& source = ouvert_->source;
    if (!source.Ouverte()) {
        return EtatLecture::Illisible;
    }
    std::int64_t attente = 0;
    for (int essai = 0; essai < MaxEssais; ++essai) {
        if (attente > 0) {
            Patienter(attente);
        }
        const std::int64_t debut = Maintenant();
        VersionFichier maintenant;
        if (!source.Etat(maintenant)) {
            return EtatLecture::Illisible;
        }
        if (ouvert_->vue && !(maintenant == *ouvert_->vue)) {
            // Every pass of one check reads the same version.
            return EtatLecture::Changeant;
        }
        attente = Jeunesse(maintenant, debut);
        if (attente > 0) {
            continue;
        }
        if (!source.Rembobiner()) {
            return EtatLecture::Illisible;
        }
        // Passer compares with the version of the opening; this pass's own comes first.
        source.Retenir(maintenant);
        const EtatLecture etat =
            Passer(source, [&](std::string_view piece) { return traiter(contexte, piece); });
        if (etat == EtatLecture::Changeant) {
            attente = UniteParMilliseconde;
            continue;
        }
        if (etat == EtatLecture::Trouvee) {
            ouvert_->vue = maintenant;
        }
        return etat;
    }
    return EtatLecture::Changeant;
}

} // namespace ModuleProfil
