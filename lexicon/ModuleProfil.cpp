#include "lexicon/ModuleProfil.h"

#include "lexicon/ModuleRepos.h"
#include "lexicon/ModuleTexte.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <type_traits>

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

// Where the line that goes on at `debut` ends, or npos. Every lookup scans the lexicon up to its
// word, so this loop is most of a lookup's own cost: Windows-1252 text is looked at eight bytes at
// a time, a word at once telling whether it holds a CR or a LF.
std::size_t FinDeLigne(std::string_view texte, std::size_t debut) {
    constexpr std::uint64_t Uns = 0x0101010101010101u;
    constexpr std::uint64_t Hauts = 0x8080808080808080u;
    std::size_t i = debut;
    for (; i + sizeof(std::uint64_t) <= texte.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t mot;
        std::memcpy(&mot, texte.data() + i, sizeof mot);
        // A byte of `lf` (or `cr`) is zero where the text holds a LF (or a CR).
        const std::uint64_t lf = mot ^ (Uns * '\n');
        const std::uint64_t cr = mot ^ (Uns * '\r');
        // The lowest bit set marks the first such byte exactly: a false mark can only stand
        // above a true one.
        const std::uint64_t marques = (((lf - Uns) & ~lf) | ((cr - Uns) & ~cr)) & Hauts;
        if (marques != 0) {
            if constexpr (std::endian::native == std::endian::little) {
                return i + static_cast<std::size_t>(std::countr_zero(marques)) / 8;
            }
            break;
        }
    }
    for (; i < texte.size(); ++i) {
        if (texte[i] == '\n' || texte[i] == '\r') {
            return i;
        }
    }
    return std::string_view::npos;
}

std::size_t FinDeLigne(std::u16string_view texte, std::size_t debut) {
    for (std::size_t i = debut; i < texte.size(); ++i) {
        if (texte[i] == u'\n' || texte[i] == u'\r') {
            return i;
        }
    }
    return std::u16string_view::npos;
}

template <typename Unite> bool EstBlanc(Unite unite) {
    return EstBlancProfil(static_cast<char16_t>(static_cast<std::make_unsigned_t<Unite>>(unite)));
}

template <typename Unite>
std::basic_string_view<Unite> SansBlancs(std::basic_string_view<Unite> texte) {
    while (!texte.empty() && EstBlanc(texte.front())) {
        texte.remove_prefix(1);
    }
    while (!texte.empty() && EstBlanc(texte.back())) {
        texte.remove_suffix(1);
    }
    return texte;
}

// A NUL ends a name or a value: what follows it on the line is not read. Names and values are
// short: a plain loop costs less than a call.
template <typename Unite>
std::basic_string_view<Unite> AvantNul(std::basic_string_view<Unite> texte) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == Unite(0)) {
            return texte.substr(0, i);
        }
    }
    return texte;
}

// The first `unite` in `texte`, or npos: a plain loop, for the same reason.
template <typename Unite> std::size_t Trouver(std::basic_string_view<Unite> texte, Unite unite) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == unite) {
            return i;
        }
    }
    return texte.npos;
}

char16_t Caractere(char octet) {
    const auto code = static_cast<unsigned char>(octet);
    return code < 0x80 ? char16_t(code) : ModuleTexte::DepuisWindows1252(code);
}
char16_t Caractere(char16_t unite) {
    return unite;
}

char16_t MinusculeAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// Names in the file are Windows-1252 bytes or UTF-16 units; the names asked for are UTF-16.
template <typename Unite> bool MemeNom(std::basic_string_view<Unite> lu, std::u16string_view nom) {
    if (lu.size() != nom.size()) {
        return false;
    }
    for (std::size_t i = 0; i < nom.size(); ++i) {
        if (MinusculeAscii(Caractere(lu[i])) != MinusculeAscii(nom[i])) {
            return false;
        }
    }
    return true;
}

std::u16string Texte(std::string_view octets) {
    return ModuleTexte::DepuisWindows1252(octets);
}
std::u16string Texte(std::u16string_view unites) {
    return std::u16string(unites);
}

// A name asked for is read as the platform reads it: up to a NUL, without its blanks.
std::u16string_view NomVu(std::u16string_view nom) {
    return SansBlancs(AvantNul(nom));
}
std::u16string NomDemande(std::u16string_view nom) {
    return std::u16string(NomVu(nom));
}

constexpr char16_t Remplacement = 0xFFFD;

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

// Waits until that moment, and at least a millisecond: a file being saved is given time.
void PatienterJusqua(std::chrono::steady_clock::time_point moment) {
    std::this_thread::sleep_until(
        std::max(moment, std::chrono::steady_clock::now() + std::chrono::milliseconds(1)));
}

// After a read that saw the file change under it, the next look comes this much later.
constexpr std::chrono::milliseconds PauseApresChangement{10};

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
    : section_(NomDemande(section)), cle_(NomDemande(cle)),
      // Lines before the first section belong to a section of their own, with the empty name.
      dansSection_(section_.empty()) {
    if (autres.cles.empty()) {
        return;
    }
    // The names are the caller's, for the time of the lookup: only the answers are allocated.
    autreSection_ = NomVu(autres.section);
    autresCles_ = autres.cles.first(std::min(autres.cles.size(), MaxAutresCles));
    autres_.resize(autresCles_.size());
    dansAutre_ = autreSection_.empty();
    autresConnues_ = false;
}

bool AnalyseurProfil::Ajouter(std::string_view morceau) {
    if (fini_) {
        return false;
    }
    // Up to three bytes wait here until they tell whether the file opens with a byte-order mark.
    while (codage_ == Codage::Inconnu && !morceau.empty()) {
        debut_.push_back(morceau.front());
        morceau.remove_prefix(1);
        Decider(false);
    }
    switch (codage_) {
    case Codage::Inconnu:
        break;
    case Codage::Windows1252:
        Analyser(morceau);
        break;
    default:
        Decoder(morceau);
        Analyser(std::u16string_view(unites_));
        break;
    }
    return !fini_;
}

std::optional<std::u16string> AnalyseurProfil::Terminer() {
    if (!fini_ && codage_ == Codage::Inconnu) {
        Decider(true);
    }
    if (!fini_ && codage_ != Codage::Windows1252) {
        FinirDecodage();
        Analyser(std::u16string_view(unites_));
    }
    if (!fini_ && mode_ == Mode::Garder) {
        derniereLigne_ = true;
        if (codage_ == Codage::Windows1252) {
            TraiterLigne(std::string_view(ligne_));
        } else {
            TraiterLigne(std::u16string_view(ligne16_));
        }
    }
    fini_ = true;
    return valeur_;
}

AnalyseurProfil::Codage AnalyseurProfil::CodageDe(std::string_view debut, bool finDuFichier) {
    const auto octet = [debut](std::size_t i) { return static_cast<unsigned char>(debut[i]); };
    const std::size_t n = debut.size();
    if (n >= 1 && octet(0) != 0xEF && octet(0) != 0xFF && octet(0) != 0xFE) {
        return Codage::Windows1252;
    }
    if (n >= 2 && octet(0) == 0xFF) {
        return octet(1) == 0xFE ? Codage::Utf16Le : Codage::Windows1252;
    }
    if (n >= 2 && octet(0) == 0xFE) {
        return octet(1) == 0xFF ? Codage::Utf16Be : Codage::Windows1252;
    }
    if (n >= 2 && octet(1) != 0xBB) {
        return Codage::Windows1252;
    }
    if (n >= 3) {
        return octet(2) == 0xBF ? Codage::Utf8 : Codage::Windows1252;
    }
    return finDuFichier ? Codage::Windows1252 : Codage::Inconnu;
}

std::size_t AnalyseurProfil::LongueurMarque(Codage codage) {
    return codage == Codage::Utf8 ? 3 : codage == Codage::Windows1252 ? 0 : 2;
}

void AnalyseurProfil::Decider(bool finDuFichier) {
    const Codage codage = CodageDe(debut_, finDuFichier);
    if (codage == Codage::Inconnu) {
        return;
    }
    codage_ = codage;
    const std::string debut = std::move(debut_);
    debut_.clear();
    const std::string_view reste = std::string_view(debut).substr(LongueurMarque(codage));
    if (codage_ == Codage::Windows1252) {
        Analyser(reste);
    } else {
        Decoder(reste);
        Analyser(std::u16string_view(unites_));
    }
}

// UTF-8 and UTF-16 become UTF-16 units here, piece by piece; a sequence may straddle two pieces.
// UTF-8 that is malformed gives U+FFFD as the platform's reader gives it: for a byte that starts
// nothing, for a sequence cut short, and for a lead byte with a second byte out of its range (an
// overlong form, a surrogate, beyond U+10FFFF), the lead and that second byte together.
void AnalyseurProfil::Decoder(std::string_view octets) {
    unites_.clear();
    if (codage_ == Codage::Utf16Le || codage_ == Codage::Utf16Be) {
        for (const char c : octets) {
            const unsigned octet = static_cast<unsigned char>(c);
            if (octetImpair_ < 0) {
                octetImpair_ = static_cast<int>(octet);
                continue;
            }
            const auto premier = static_cast<unsigned>(octetImpair_);
            unites_.push_back(static_cast<char16_t>(
                codage_ == Codage::Utf16Le ? (premier | (octet << 8)) : ((premier << 8) | octet)));
            octetImpair_ = -1;
        }
        return;
    }
    // The last three bytes wait: how they decode is known only once it is known whether the file
    // ends after them.
    if (retenue_.size() + octets.size() <= 3) {
        retenue_.append(octets);
        return;
    }
    if (octets.size() >= 3) {
        DecoderUtf8(retenue_, false);
        DecoderUtf8(octets.substr(0, octets.size() - 3), false);
        retenue_.assign(octets.substr(octets.size() - 3));
    } else {
        const std::string tout = retenue_ + std::string(octets);
        DecoderUtf8(std::string_view(tout).substr(0, tout.size() - 3), false);
        retenue_.assign(tout, tout.size() - 3);
    }
}

// A lead byte whose sequence would run past the end of the file takes all that is left, line
// ends included, into one U+FFFD, as the platform's reader does.
void AnalyseurProfil::DecoderUtf8(std::string_view octets, bool finDuFichier) {
    for (std::size_t i = 0; i < octets.size();) {
        const auto octet = static_cast<unsigned char>(octets[i]);
        if (attendus_ > 0) {
            if (octet < 0x80 || octet > 0xBF) {
                // Cut short: the byte is read again as the start of what follows.
                unites_.push_back(Remplacement);
                attendus_ = 0;
                continue;
            }
            ++i;
            if (octet < bas_ || octet > haut_) {
                unites_.push_back(Remplacement);
                attendus_ = 0;
                continue;
            }
            bas_ = 0x80;
            haut_ = 0xBF;
            sequence_ = (sequence_ << 6) | (octet & 0x3Fu);
            if (--attendus_ == 0) {
                ModuleTexte::AjouterPointDeCode(unites_, sequence_);
            }
            continue;
        }
        const std::size_t longueur = (octet >= 0xC2 && octet <= 0xDF)   ? 2
                                     : (octet >= 0xE0 && octet <= 0xEF) ? 3
                                     : (octet >= 0xF0 && octet <= 0xF4) ? 4
                                                                        : 1;
        if (finDuFichier && longueur > octets.size() - i) {
            unites_.push_back(Remplacement);
            return;
        }
        ++i;
        bas_ = 0x80;
        haut_ = 0xBF;
        if (octet < 0x80) {
            unites_.push_back(octet);
        } else if (octet >= 0xC2 && octet <= 0xDF) {
            attendus_ = 1;
            sequence_ = octet & 0x1Fu;
        } else if (octet >= 0xE0 && octet <= 0xEF) {
            attendus_ = 2;
            sequence_ = octet & 0x0Fu;
            if (octet == 0xE0) {
                bas_ = 0xA0;
            } else if (octet == 0xED) {
                haut_ = 0x9F;
            }
        } else if (octet >= 0xF0 && octet <= 0xF4) {
            attendus_ = 3;
            sequence_ = octet & 0x07u;
            if (octet == 0xF0) {
                bas_ = 0x90;
            } else if (octet == 0xF4) {
                haut_ = 0x8F;
            }
        } else {
            unites_.push_back(Remplacement);
        }
    }
}

void AnalyseurProfil::FinirDecodage() {
    unites_.clear();
    if (codage_ == Codage::Utf8) {
        DecoderUtf8(retenue_, true);
        retenue_.clear();
        if (attendus_ > 0) {
            unites_.push_back(Remplacement);
            attendus_ = 0;
        }
    }
    // UTF-16: a last odd byte is no unit, and is dropped.
}

// Whether nothing but blanks stands between the start of the line that holds `position` and
// `position`; `debut` is where the piece's first line began, or began to be looked at.
template <typename Unite>
bool EnDebutDeLigne(std::basic_string_view<Unite> morceau, std::size_t debut,
                    std::size_t position) {
    for (std::size_t j = position; j > debut; --j) {
        const Unite c = morceau[j - 1];
        if (c == Unite('\n') || c == Unite('\r')) {
            return true;
        }
        if (!EstBlanc(c)) {
            return false;
        }
    }
    return true;
}

template <typename Unite> void AnalyseurProfil::Analyser(std::basic_string_view<Unite> morceau) {
    std::basic_string<Unite>& ligne = [this]() -> std::basic_string<Unite>& {
        if constexpr (std::is_same_v<Unite, char>) {
            return ligne_;
        } else {
            return ligne16_;
        }
    }();
    const std::size_t n = morceau.size();
    std::size_t i = 0;
    while (!fini_ && i < n) {
        if (mode_ != Mode::DebutDeLigne) {
            // A line begun in an earlier piece: kept to be read, or skipped.
            const std::size_t fin = FinDeLigne(morceau, i);
            const std::size_t bout = (fin == morceau.npos) ? n : fin;
            if (mode_ == Mode::Garder && ligne.size() < LongueurMaxLigne) {
                // A line is kept up to a bound; what lies beyond is read past.
                ligne.append(
                    morceau.substr(i, std::min(bout - i, LongueurMaxLigne - ligne.size())));
            }
            if (fin == morceau.npos) {
                return;
            }
            if (mode_ == Mode::Garder) {
                TraiterLigne(std::basic_string_view<Unite>(ligne));
                ligne.clear();
            }
            mode_ = Mode::DebutDeLigne;
            i = fin;
            continue;
        }
        if (!dansSection_ && !dansAutre_) {
            // Outside the sections searched only a header matters: straight to the next "[",
            // then a look back at whether it begins its line.
            const std::size_t crochet = morceau.find(Unite('['), i);
            if (crochet == morceau.npos) {
                mode_ = EnDebutDeLigne(morceau, i, n) ? Mode::DebutDeLigne : Mode::Sauter;
                return;
            }
            if (!EnDebutDeLigne(morceau, i, crochet)) {
                mode_ = Mode::Sauter;
                i = crochet + 1;
                continue;
            }
            i = crochet;
        } else {
            while (i < n && EstBlanc(morceau[i])) {
                ++i;
            }
            if (i == n) {
                return;
            }
        }
        // A line worth reading begins at i; read in place when this piece holds all of it.
        const std::size_t fin = FinDeLigne(morceau, i);
        if (fin == morceau.npos) {
            ligne.assign(morceau.substr(i, LongueurMaxLigne));
            mode_ = Mode::Garder;
            return;
        }
        TraiterLigne(morceau.substr(i, fin - i));
        i = fin;
    }
}

// A value as the platform gives it: without its blanks, up to a NUL, without one pair of
// matching quotes around it.
template <typename Unite>
std::u16string ValeurDe(std::basic_string_view<Unite> ligne, std::size_t egal) {
    std::basic_string_view<Unite> valeur = AvantNul(SansBlancs(ligne.substr(egal + 1)));
    if (valeur.size() >= 2 && (valeur.front() == Unite('"') || valeur.front() == Unite('\'')) &&
        valeur.back() == valeur.front()) {
        valeur = valeur.substr(1, valeur.size() - 2);
    }
    return Texte(valeur);
}

template <typename Unite> void AnalyseurProfil::TraiterLigne(std::basic_string_view<Unite> ligne) {
    if (ligne.front() == Unite('[')) {
        if (const std::size_t crochet = ligne.rfind(Unite(']')); crochet != ligne.npos) {
            // A section searched ends without its key: later sections of the same name are not
            // searched.
            if (dansSection_) {
                dansSection_ = false;
                cleConnue_ = true;
            }
            if (dansAutre_) {
                dansAutre_ = false;
                autresConnues_ = true;
            }
            fini_ = cleConnue_ && autresConnues_;
            if (fini_) {
                return;
            }
            const auto nom = AvantNul(SansBlancs(ligne.substr(1, crochet - 1)));
            dansSection_ = !cleConnue_ && MemeNom(nom, section_);
            dansAutre_ = !autresConnues_ && MemeNom(nom, autreSection_);
            return;
        }
        // Without a "]" the line is no header, but an entry like any other.
    }
    if (!dansSection_ && !dansAutre_) {
        return;
    }
    const std::size_t egal = Trouver(ligne, Unite('='));
    const auto nom = AvantNul(SansBlancs(ligne.substr(0, egal)));
    // The first entry of a key is the answer, even one without "=" that has no value.
    if (dansSection_ && MemeNom(nom, cle_)) {
        dansSection_ = false;
        cleConnue_ = true;
        if (egal != ligne.npos) {
            valeur_ = ValeurDe(ligne, egal);
            surLigneOuverte_ = derniereLigne_;
        }
    }
    if (dansAutre_) {
        bool toutes = true;
        for (std::size_t i = 0; i < autresCles_.size(); ++i) {
            const std::uint64_t vue = std::uint64_t{1} << i;
            if ((autresVues_ & vue) == 0 && MemeNom(nom, NomVu(autresCles_[i]))) {
                autresVues_ |= vue;
                if (egal != ligne.npos) {
                    autres_[i] = ValeurDe(ligne, egal);
                    surLigneOuverte_ = surLigneOuverte_ || derniereLigne_;
                }
            }
            toutes = toutes && (autresVues_ & vue) != 0;
        }
        if (toutes) {
            dansAutre_ = false;
            autresConnues_ = true;
        }
    }
    fini_ = cleConnue_ && autresConnues_;
}

std::u16string_view DecodeurProfil::Ajouter(std::string_view octets) {
    texte_.clear();
    using Codage = AnalyseurProfil::Codage;
    if (analyseur_.codage_ == Codage::Inconnu) {
        debut_.append(octets);
        const Codage codage = AnalyseurProfil::CodageDe(debut_, false);
        if (codage == Codage::Inconnu) {
            return texte_;
        }
        analyseur_.codage_ = codage;
        const std::string debut = std::move(debut_);
        debut_.clear();
        return Decoder(std::string_view(debut).substr(AnalyseurProfil::LongueurMarque(codage)));
    }
    return Decoder(octets);
}

std::u16string_view DecodeurProfil::Decoder(std::string_view octets) {
    if (analyseur_.codage_ == AnalyseurProfil::Codage::Windows1252) {
        texte_ = ModuleTexte::DepuisWindows1252(octets);
        return texte_;
    }
    analyseur_.Decoder(octets);
    return analyseur_.unites_;
}

std::u16string_view DecodeurProfil::Terminer() {
    using Codage = AnalyseurProfil::Codage;
    if (analyseur_.codage_ == Codage::Inconnu) {
        analyseur_.codage_ = AnalyseurProfil::CodageDe(debut_, true);
        const std::string debut = std::move(debut_);
        debut_.clear();
        texte_ = std::u16string(Decoder(
            std::string_view(debut).substr(AnalyseurProfil::LongueurMarque(analyseur_.codage_))));
    } else {
        texte_.clear();
    }
    if (analyseur_.codage_ != Codage::Windows1252) {
        analyseur_.FinirDecodage();
        texte_ += analyseur_.unites_;
    }
    return texte_;
}

CodageProfil DecodeurProfil::Codage() const {
    using Codage = AnalyseurProfil::Codage;
    switch (analyseur_.codage_) {
    case Codage::Utf8:
        return CodageProfil::Utf8;
    case Codage::Utf16Le:
        return CodageProfil::Utf16Le;
    case Codage::Utf16Be:
        return CodageProfil::Utf16Be;
    default:
        return CodageProfil::Windows1252;
    }
}

TexteProfil DecoderProfil(std::string_view octets) {
    using Codage = AnalyseurProfil::Codage;
    const Codage codage = AnalyseurProfil::CodageDe(octets.substr(0, 3), true);
    if (codage == Codage::Windows1252) {
        return {CodageProfil::Windows1252, Texte(octets)};
    }
    // The same decoder as a lookup's, fed the whole file at once.
    AnalyseurProfil analyseur(u"", u"");
    analyseur.codage_ = codage;
    analyseur.Decoder(octets.substr(AnalyseurProfil::LongueurMarque(codage)));
    std::u16string texte = std::move(analyseur.unites_);
    analyseur.FinirDecodage();
    texte += analyseur.unites_;
    return {codage == Codage::Utf8      ? CodageProfil::Utf8
            : codage == Codage::Utf16Le ? CodageProfil::Utf16Le
                                        : CodageProfil::Utf16Be,
            std::move(texte)};
}

ResultatLecture LireProfilPrive(std::u16string_view section, std::u16string_view cle,
                                const std::filesystem::path& fichier, const AutresCles& autres) {
    const auto limite = std::chrono::steady_clock::now() + AttenteMaximale;
    for (;;) {
        // The clock first: the file's last change must come before the moment it is looked at.
        const std::int64_t debut = ModuleRepos::Maintenant();
        const auto moment = std::chrono::steady_clock::now();
        Source source(fichier);
        if (!source.Ouverte()) {
            return {EtatLecture::Illisible, {}, {}};
        }
        // The whole file is read, for its fingerprint; the analyser stops where its answer is.
        const bool ancien = ModuleRepos::AncienSelonSesTemps(source.Version(), debut);
        AnalyseurProfil analyseur(section, cle, autres);
        ModuleRepos::Hachage hachage;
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
            const ModuleRepos::Empreinte empreinte{source.Version(), hachage.Valeur()};
            if (ancien ? ModuleRepos::Reconnue(fichier, empreinte, moment, prochain)
                       : ModuleRepos::Repose(fichier, empreinte, moment, prochain)) {
                auto valeur = analyseur.Terminer();
                return {valeur ? EtatLecture::Trouvee : EtatLecture::Absente,
                        valeur ? std::move(*valeur) : std::u16string(), source.Version(),
                        empreinte.contenu, std::move(analyseur.Autres())};
            }
            if (!ancien) {
                prochain = ModuleRepos::MomentDeRepos(source.Version(), debut, prochain);
            }
        }
        if (std::chrono::steady_clock::now() >= limite) {
            return {EtatLecture::Changeant, {}, {}};
        }
        PatienterJusqua(std::min(prochain, limite));
    }
}

struct LectureEntiere::Ouvert {
    explicit Ouvert(const std::filesystem::path& chemin) : fichier(chemin), source(chemin) {}
    std::filesystem::path fichier;
    Source source;
    std::optional<ModuleRepos::Empreinte> vue; // the version the first whole pass saw
};

LectureEntiere::LectureEntiere(const std::filesystem::path& fichier)
    : ouvert_(new Ouvert(fichier)) {}

LectureEntiere::~LectureEntiere() {
    delete ouvert_;
}

// The first pass waits, reading only for fingerprints, until the open file has settled; every
// pass gives `traiter` the file once, and the file must be, all through it, the version settled.
EtatLecture LectureEntiere::ParcourirPieces(bool (*traiter)(void*, std::string_view),
                                            void* contexte) {
    Source& source = ouvert_->source;
    if (!source.Ouverte()) {
        return EtatLecture::Illisible;
    }
    const auto limite = std::chrono::steady_clock::now() + AttenteMaximale;
    std::optional<ModuleRepos::Empreinte> observee; // the settled version the first pass waited for
    while (!ouvert_->vue && !observee) {
        const std::int64_t debut = ModuleRepos::Maintenant();
        const auto moment = std::chrono::steady_clock::now();
        VersionFichier maintenant;
        if (!source.Etat(maintenant)) {
            return EtatLecture::Illisible;
        }
        const bool vieux = ModuleRepos::AncienSelonSesTemps(maintenant, debut);
        if (!source.Rembobiner()) {
            return EtatLecture::Illisible;
        }
        source.Retenir(maintenant);
        ModuleRepos::Hachage hachage;
        const EtatLecture etat = Passer(source, [&](std::string_view piece) {
            hachage.Ajouter(piece);
            return true;
        });
        if (etat == EtatLecture::Illisible) {
            return etat;
        }
        auto prochain = moment + PauseApresChangement;
        if (etat == EtatLecture::Trouvee) {
            const ModuleRepos::Empreinte empreinte{maintenant, hachage.Valeur()};
            if (vieux ? ModuleRepos::Reconnue(ouvert_->fichier, empreinte, moment, prochain)
                      : ModuleRepos::Repose(ouvert_->fichier, empreinte, moment, prochain)) {
                observee = empreinte;
                break;
            }
            if (!vieux) {
                prochain = ModuleRepos::MomentDeRepos(maintenant, debut, prochain);
            }
        }
        if (std::chrono::steady_clock::now() >= limite) {
            return EtatLecture::Changeant;
        }
        PatienterJusqua(std::min(prochain, limite));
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
    const ModuleRepos::Empreinte empreinte{maintenant, hachage.Valeur()};
    if ((ouvert_->vue && !(empreinte == *ouvert_->vue)) ||
        (observee && !(empreinte == *observee))) {
        return EtatLecture::Changeant;
    }
    ouvert_->vue = empreinte;
    return EtatLecture::Trouvee;
}

} // namespace ModuleProfil
