#include "lexicon/ModuleProfil.h"

#include "lexicon/ModuleTexte.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

#ifdef _WIN32
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ModuleProfil {

namespace {

// Where the line that goes on at `debut` ends, or npos. A plain loop: find_first_of with a set
// of two characters costs a call per byte, which made the reader many times slower than reading
// the file, and every lookup scans the lexicon up to its word.
std::size_t FinDeLigne(std::string_view texte, std::size_t debut) {
    for (std::size_t i = debut; i < texte.size(); ++i) {
        if (texte[i] == '\n' || texte[i] == '\r') {
            return i;
        }
    }
    return std::string_view::npos;
}

bool EstBlanc(char c) {
    return c == ' ' || c == '\t';
}

std::string_view SansBlancs(std::string_view texte) {
    while (!texte.empty() && EstBlanc(texte.front())) {
        texte.remove_prefix(1);
    }
    while (!texte.empty() && EstBlanc(texte.back())) {
        texte.remove_suffix(1);
    }
    return texte;
}

char16_t MinusculeAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// Names in the file are Windows-1252 bytes; the names asked for are UTF-16.
bool MemeNom(std::string_view octets, std::u16string_view nom) {
    if (octets.size() != nom.size()) {
        return false;
    }
    for (std::size_t i = 0; i < nom.size(); ++i) {
        const char16_t lu = ModuleTexte::DepuisWindows1252(static_cast<unsigned char>(octets[i]));
        if (MinusculeAscii(lu) != MinusculeAscii(nom[i])) {
            return false;
        }
    }
    return true;
}

// The lexicon, opened for reading only when it is a regular file. A named pipe would make the
// opening wait for a writer that never comes, and a device such as /dev/zero never ends: either
// would hang the program on its next word. The file is opened without waiting and then asked
// what it is, so that what is checked is what gets read.
class Source {
public:
    explicit Source(const std::filesystem::path& chemin) {
#ifdef _WIN32
        fichier_ = _wfopen(chemin.c_str(), L"rb");
        struct _stat64 etat {};
        if (fichier_ != nullptr &&
            (_fstat64(_fileno(fichier_), &etat) != 0 || (etat.st_mode & _S_IFREG) == 0)) {
            std::fclose(fichier_);
            fichier_ = nullptr;
        }
        if (fichier_ != nullptr) {
            // Our own buffer is enough; the stream's would only add a copy.
            std::setvbuf(fichier_, nullptr, _IONBF, 0);
            taille_ = static_cast<std::uintmax_t>(etat.st_size);
        }
#else
        descripteur_ = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat etat {};
        if (descripteur_ >= 0 && (::fstat(descripteur_, &etat) != 0 || !S_ISREG(etat.st_mode))) {
            ::close(descripteur_);
            descripteur_ = -1;
        }
        if (descripteur_ >= 0) {
            taille_ = static_cast<std::uintmax_t>(etat.st_size);
        }
#endif
    }

    ~Source() {
#ifdef _WIN32
        if (fichier_ != nullptr) {
            std::fclose(fichier_);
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
        return fichier_ != nullptr;
#else
        return descripteur_ >= 0;
#endif
    }

    // The size when opened; only a hint, since the file may grow or shrink while it is read.
    std::uintmax_t Taille() const {
        return taille_;
    }

    // Up to `voulu` bytes: how many were read, 0 at the end of the file, nullopt on a failure.
    std::optional<std::size_t> Lire(char* tampon, std::size_t voulu) {
#ifdef _WIN32
        const std::size_t lus = std::fread(tampon, 1, voulu, fichier_);
        if (lus == 0 && std::ferror(fichier_)) {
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

private:
#ifdef _WIN32
    std::FILE* fichier_ = nullptr;
#else
    int descripteur_ = -1;
#endif
    std::uintmax_t taille_ = 0;
};

} // namespace

AnalyseurProfil::AnalyseurProfil(std::u16string_view section, std::u16string_view cle)
    : section_(section), cle_(cle) {}

bool AnalyseurProfil::Ajouter(std::string_view morceau) {
    std::size_t i = 0;
    while (!fini_ && i < morceau.size()) {
        if (mode_ == Mode::DebutDeLigne) {
            const char c = morceau[i];
            if (EstBlanc(c) || c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            // Only headers, and entries of the section we look in, are worth keeping.
            mode_ = (c == '[' || (dansSection_ && c != ';')) ? Mode::Garder : Mode::Sauter;
        }
        const std::size_t fin = FinDeLigne(morceau, i);
        const std::size_t bout = (fin == std::string_view::npos) ? morceau.size() : fin;
        if (mode_ == Mode::Garder) {
            ligne_.append(morceau.substr(i, bout - i));
        }
        i = bout;
        if (fin != std::string_view::npos) {
            if (mode_ == Mode::Garder) {
                TraiterLigne();
            }
            mode_ = Mode::DebutDeLigne;
        }
    }
    return !fini_;
}

std::optional<std::u16string> AnalyseurProfil::Terminer() {
    if (!fini_ && mode_ == Mode::Garder) {
        TraiterLigne();
    }
    fini_ = true;
    return valeur_;
}

void AnalyseurProfil::TraiterLigne() {
    const std::string_view ligne = ligne_;
    if (ligne.front() == '[') {
        if (dansSection_) {
            // The section we searched has ended without the key: later sections of the same
            // name are not searched.
            fini_ = true;
        } else {
            const std::string_view nom = ligne.substr(1, ligne.find(']') - 1);
            dansSection_ = MemeNom(SansBlancs(nom), section_);
        }
    } else if (const std::size_t egal = ligne.find('='); egal != std::string_view::npos) {
        if (MemeNom(SansBlancs(ligne.substr(0, egal)), cle_)) {
            std::string_view valeur = ligne.substr(egal + 1);
            valeur = SansBlancs(valeur.substr(0, valeur.find('\0')));
            if (valeur.size() >= 2 && (valeur.front() == '"' || valeur.front() == '\'') &&
                valeur.back() == valeur.front()) {
                valeur = valeur.substr(1, valeur.size() - 2);
            }
            valeur_ = ModuleTexte::DepuisWindows1252(valeur);
            fini_ = true;
        }
    }
    ligne_.clear();
}

ResultatLecture LireProfilPrive(std::u16string_view section, std::u16string_view cle,
                                const std::filesystem::path& fichier) {
    Source source(fichier);
    if (!source.Ouverte()) {
        return {EtatLecture::Illisible, {}};
    }
    std::array<char, 16 * 1024> tampon;
    std::uintmax_t reste = source.Taille();
    AnalyseurProfil analyseur(section, cle);
    for (;;) {
        // Asking for no more than the file holds lets a small lexicon be read in one call; a
        // larger request would take a second one to meet the end.
        const std::size_t voulu =
            (reste > 0 && reste < tampon.size()) ? static_cast<std::size_t>(reste) : tampon.size();
        const std::optional<std::size_t> lus = source.Lire(tampon.data(), voulu);
        if (!lus) {
            return {EtatLecture::Illisible, {}};
        }
        if (*lus == 0 || !analyseur.Ajouter(std::string_view(tampon.data(), *lus))) {
            break;
        }
        reste = (reste > *lus) ? reste - *lus : 0;
    }
    if (auto valeur = analyseur.Terminer()) {
        return {EtatLecture::Trouvee, std::move(*valeur)};
    }
    return {EtatLecture::Absente, {}};
}

} // namespace ModuleProfil
