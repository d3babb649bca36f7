#include "lexicon/ModuleProfil.h"

#include "lexicon/ModuleRepos.h"

#include <array>
#include <cstdint>
#include <optional>

#include <algorithm>
#include <chrono>
#include <thread>
#include <type_traits>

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
        if (poignee_ == INVALID_HANDLE_VALUE) {
            // A file deleted while another program holds it open is refused to a new opening
            // until that program closes it.
            const DWORD erreur = GetLastError();
            absente_ = erreur == ERROR_FILE_NOT_FOUND || erreur == ERROR_PATH_NOT_FOUND ||
                       erreur == ERROR_ACCESS_DENIED;
        }
        if (poignee_ != INVALID_HANDLE_VALUE &&
            (GetFileType(poignee_) != FILE_TYPE_DISK || !Etat(version_))) {
            CloseHandle(poignee_);
            poignee_ = INVALID_HANDLE_VALUE;
        }
#else
        descripteur_ = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        absente_ = descripteur_ < 0 && errno == ENOENT;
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

    // Whether the opening failed because no file has that name (at this moment).
    bool Absente() const {
        return absente_;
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
    bool absente_ = false;
};

// Waits until that moment, and at least a millisecond: a file being saved is given time.
void PatienterJusqua(std::chrono::steady_clock::time_point moment) {
    std::this_thread::sleep_until(
        std::max(moment, std::chrono::steady_clock::now() + std::chrono::milliseconds(1)));
}

// After a read that saw the file change under it, the next look comes this much later; and while
// a version is awaited, its status is looked at this often.
constexpr std::chrono::milliseconds PauseApresChangement{10};

// A version awaited is watched until it settles, so that a change is seen when it is made and
// the version that follows is observed from then, not from the end of a wait. A file up to this
// size is read again whole at each look (its bytes may change under the same status: writes
// through a memory map); a larger one has its status looked at, its bytes read at the end.
constexpr std::uint64_t SuiviParOctets = 256 * 1024;

// Waits until `moment`: at once back for a small file, which the next read watches; for a larger
// one, looking at its status meanwhile, back when `inchange` says it moved.
template <class Inchange>
void Guetter(std::uint64_t taille, std::chrono::steady_clock::time_point moment,
             Inchange inchange) {
    if (taille <= SuiviParOctets) {
        PatienterJusqua(std::min(moment, std::chrono::steady_clock::now() + PauseApresChangement));
        return;
    }
    for (;;) {
        const auto maintenant = std::chrono::steady_clock::now();
        if (maintenant >= moment) {
            return;
        }
        PatienterJusqua(std::min(moment, maintenant + PauseApresChangement));
        if (!inchange()) {
            return;
        }
    }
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
    : recherche_(NomProfil(section), NomProfil(cle), autres), lignes_(recherche_.Debut()) {}

AnalyseurProfil::Recherche::Recherche(std::u16string_view sectionCherchee,
                                      std::u16string_view cleCherchee, const AutresCles& demandees)
    : section(sectionCherchee), cle(cleCherchee),
      // Lines before the first section belong to a section of their own, with the empty name.
      dansSection(sectionCherchee.empty()) {
    if (!demandees.cles.empty()) {
        // The names are the caller's, for the time of the lookup: only the answers are allocated.
        autreSection = NomProfil(demandees.section);
        autresCles = demandees.cles.first(std::min(demandees.cles.size(), MaxAutresCles));
        autres.resize(autresCles.size());
        dansAutre = autreSection.empty();
        autresConnues = false;
    }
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
        dansSection = !cleConnue && MemeNom(ligne.nom, section.Vue());
        dansAutre = !autresConnues && MemeNom(ligne.nom, autreSection);
        return Debut();
    }
    // The first entry of a key is the answer, even one without "=" that has no value.
    if (dansSection && MemeNom(ligne.nom, cle.Vue())) {
        dansSection = false;
        cleConnue = true;
        if (ligne.egal != ligne.texte.npos) {
            valeur = TexteUtf16(ligne.Valeur());
            coupee = ligne.ValeurCoupee();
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
                    if (ligne.ValeurCoupee()) {
                        autresCoupees |= vue;
                    }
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
        octetsLus_ = 0;
        return false;
    }
    octetsLus_ = morceau.size();
    decodeur_.Ajouter(morceau, [this, morceau](auto texte) {
        if (lignes_.Fini()) {
            return;
        }
        lignes_.Ajouter(texte, recherche_);
        // Windows-1252 text given in place: its units are the piece's bytes, from its start.
        if constexpr (std::is_same_v<decltype(texte), std::string_view>) {
            if (lignes_.Fini() && texte.data() == morceau.data()) {
                octetsLus_ = lignes_.Arret();
            }
        }
    });
    return !lignes_.Fini();
}

std::optional<std::u16string> AnalyseurProfil::Terminer() {
    if (!lignes_.Fini()) {
        decodeur_.Terminer([this](auto texte) { lignes_.Ajouter(texte, recherche_); });
        lignes_.Terminer(recherche_);
    }
    // Given once: the answer is moved out, not copied.
    return std::move(recherche_.valeur);
}

namespace {

// A file seen missing is looked for again this often, while ModuleRepos::Absente gives time.
constexpr std::chrono::milliseconds PauseSansFichier{5};

// Whether to look again for a file found missing by that opening, after waiting for it.
bool AttendreLeFichier(const Source& source, const std::filesystem::path& fichier) {
    if (source.Ouverte() || !source.Absente()) {
        return false;
    }
    const auto moment = std::chrono::steady_clock::now();
    const auto jusqua = ModuleRepos::Absente(fichier, moment);
    if (!jusqua) {
        return false;
    }
    PatienterJusqua(std::min(*jusqua, moment + PauseSansFichier));
    return true;
}

} // namespace

ResultatLecture LireProfilPrive(std::u16string_view section, std::u16string_view cle,
                                const std::filesystem::path& fichier, const AutresCles& autres) {
    // A version judged settled is read up to the word, and asks no clock; another is read whole
    // and judged, until it settles or AttenteMaximale has passed.
    bool juger = false;
    std::optional<std::chrono::steady_clock::time_point> limite;
    const auto TempsEcoule = [&] {
        const auto maintenant = std::chrono::steady_clock::now();
        if (!limite) {
            limite = maintenant + AttenteMaximale;
        }
        return maintenant >= *limite;
    };
    for (;;) {
        // The clock first: the file's last change must come before the moment it is looked at.
        const std::int64_t debut = juger ? ModuleRepos::Maintenant() : 0;
        const auto moment =
            juger ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
        Source source(fichier);
        if (!source.Ouverte()) {
            if (AttendreLeFichier(source, fichier)) {
                continue;
            }
            return {EtatLecture::Illisible, {}, {}};
        }
        AnalyseurProfil analyseur(section, cle, autres);
        // The answer of a version judged settled: the word found, or its absence, and the other
        // keys read with it.
        const auto Reponse = [&analyseur](const VersionFichier& version, std::uint64_t contenu) {
            auto valeur = analyseur.Terminer();
            return ResultatLecture{valeur ? EtatLecture::Trouvee : EtatLecture::Absente,
                                   valeur ? std::move(*valeur) : std::u16string(),
                                   version,
                                   contenu,
                                   std::move(analyseur.Autres()),
                                   analyseur.Coupee(),
                                   analyseur.AutresCoupees()};
        };
        if (!juger) {
            if (!ModuleRepos::Connue(fichier, source.Version())) {
                juger = true;
                continue;
            }
            // A version judged settled: the bytes up to the word, fingerprinted up to the first
            // fingerprint kept of its first bytes at or after the last byte the answer needed,
            // which they must match. Each byte is fingerprinted once, and no more of them.
            const std::uint64_t pas = ModuleRepos::PasDesJalons(source.Version().taille);
            ModuleRepos::Hachage hachage;
            std::uint64_t jusqua = UINT64_MAX;
            bool encore = true;
            const EtatLecture etat = Passer(source, [&](std::string_view piece) {
                if (encore && !analyseur.Ajouter(piece)) {
                    encore = false;
                    const std::uint64_t lus = hachage.Longueur() + analyseur.OctetsLus();
                    jusqua = (lus + pas - 1) / pas * pas;
                }
                hachage.Ajouter(piece.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(
                                                    piece.size(), jusqua - hachage.Longueur()))));
                return hachage.Longueur() < jusqua;
            });
            if (etat == EtatLecture::Illisible) {
                return {EtatLecture::Illisible, {}, {}};
            }
            std::uint64_t contenu = 0;
            if (etat == EtatLecture::Trouvee &&
                ModuleRepos::Verifiee(fichier, source.Version(), hachage.Longueur(),
                                      hachage.Valeur(), contenu)) {
                return Reponse(source.Version(), contenu);
            }
            // Other bytes under the same status: the file is read whole and judged, at once. A
            // change meanwhile: it is given a moment first.
            juger = true;
            if (etat != EtatLecture::Trouvee) {
                if (TempsEcoule()) {
                    return {EtatLecture::Changeant, {}, {}};
                }
                PatienterJusqua(
                    std::min(std::chrono::steady_clock::now() + PauseApresChangement, *limite));
            }
            continue;
        }
        // The whole file, for its fingerprints; the analyser stops where its answer is.
        ModuleRepos::Hachage hachage(true);
        bool encore = true;
        const EtatLecture etat = Passer(source, [&](std::string_view piece) {
            encore = encore && analyseur.Ajouter(piece);
            hachage.Ajouter(piece);
            return true;
        });
        if (etat == EtatLecture::Illisible) {
            return {EtatLecture::Illisible, {}, {}};
        }
        auto prochain = moment + PauseApresChangement;
        if (etat == EtatLecture::Trouvee) {
            const std::uint64_t contenu = hachage.Valeur();
            if (ModuleRepos::Juger(fichier,
                                   {source.Version(), contenu, std::move(hachage.Jalons())}, debut,
                                   moment, prochain)) {
                return Reponse(source.Version(), contenu);
            }
        }
        if (TempsEcoule()) {
            return {EtatLecture::Changeant, {}, {}};
        }
        const VersionFichier vue = source.Version();
        Guetter(vue.taille, std::min(prochain, *limite), [&] {
            const Source autre(fichier);
            return autre.Ouverte() && autre.Version() == vue;
        });
    }
}

struct LectureEntiere::Ouvert {
    explicit Ouvert(const std::filesystem::path& chemin) : fichier(chemin) {
        while (!source.emplace(chemin).Ouverte() && AttendreLeFichier(*source, chemin)) {
        }
    }
    std::filesystem::path fichier;
    std::optional<Source> source;
    std::optional<ModuleRepos::Empreinte> vue; // the version the first whole pass saw
    // A file that never settles is given up at this moment, whatever the passes it took.
    std::chrono::steady_clock::time_point limite =
        std::chrono::steady_clock::now() + AttenteMaximale;
};

LectureEntiere::LectureEntiere(const std::filesystem::path& fichier)
    : ouvert_(new Ouvert(fichier)) {}

LectureEntiere::~LectureEntiere() {
    delete ouvert_;
}

bool LectureEntiere::EncoreUnEssai() const {
    return !ouvert_->vue && std::chrono::steady_clock::now() < ouvert_->limite;
}

// The first pass waits, reading only for fingerprints, until the open file has settled; every
// pass gives `traiter` the file once, and the file must be, all through it, the version settled.
EtatLecture LectureEntiere::ParcourirPieces(bool (*traiter)(void*, std::string_view),
                                            void* contexte) {
    Source& source = *ouvert_->source;
    if (!source.Ouverte()) {
        return EtatLecture::Illisible;
    }
    const auto limite = ouvert_->limite;
    std::optional<ModuleRepos::Empreinte> observee; // the settled version the first pass waited for
    while (!ouvert_->vue && !observee) {
        const std::int64_t debut = ModuleRepos::Maintenant();
        const auto moment = std::chrono::steady_clock::now();
        VersionFichier maintenant;
        if (!source.Etat(maintenant)) {
            return EtatLecture::Illisible;
        }
        if (!source.Rembobiner()) {
            return EtatLecture::Illisible;
        }
        source.Retenir(maintenant);
        ModuleRepos::Hachage hachage(true);
        const EtatLecture etat = Passer(source, [&](std::string_view piece) {
            hachage.Ajouter(piece);
            return true;
        });
        if (etat == EtatLecture::Illisible) {
            return etat;
        }
        auto prochain = moment + PauseApresChangement;
        if (etat == EtatLecture::Trouvee) {
            ModuleRepos::Empreinte empreinte{maintenant, hachage.Valeur(),
                                             std::move(hachage.Jalons())};
            const ModuleRepos::Empreinte vue{empreinte.version, empreinte.contenu};
            if (ModuleRepos::Juger(ouvert_->fichier, std::move(empreinte), debut, moment,
                                   prochain)) {
                observee = vue;
                break;
            }
        }
        if (std::chrono::steady_clock::now() >= limite) {
            return EtatLecture::Changeant;
        }
        Guetter(maintenant.taille, std::min(prochain, limite), [&] {
            VersionFichier encore;
            return source.Etat(encore) && encore == maintenant;
        });
    }
    VersionFichier maintenant;
    if (!source.Etat(maintenant)) {
        return EtatLecture::Illisible;
    }
    if (ouvert_->vue && !(maintenant == ouvert_->vue->version)) {
        // Every pass of one check reads the same version.
        return EtatLecture::Changeant;
    }
    if (!source.Rembobiner()) {
        return EtatLecture::Illisible;
    }
    // Passer compares with the version of the opening; this pass's own comes first.
    source.Retenir(maintenant);
    ModuleRepos::Hachage hachage;
    bool encore = true;
    const EtatLecture etat = Passer(source, [&](std::string_view piece) {
        encore = encore && traiter(contexte, piece);
        hachage.Ajouter(piece);
        return true;
    });
    if (etat != EtatLecture::Trouvee) {
        return etat;
    }
    const auto memeVersion = [&](const ModuleRepos::Empreinte& autre) {
        return maintenant == autre.version && hachage.Valeur() == autre.contenu;
    };
    if ((ouvert_->vue && !memeVersion(*ouvert_->vue)) || (observee && !memeVersion(*observee))) {
        return EtatLecture::Changeant;
    }
    ouvert_->vue = ModuleRepos::Empreinte{maintenant, hachage.Valeur()};
    return EtatLecture::Trouvee;
}

} // namespace ModuleProfil
