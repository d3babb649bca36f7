#include "app/ModuleProfil.h"

#include "app/ModuleTexte.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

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

struct FermerFichier {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichier = std::unique_ptr<std::FILE, FermerFichier>;

Fichier Ouvrir(const std::filesystem::path& chemin) {
#ifdef _WIN32
    return Fichier(_wfopen(chemin.c_str(), L"rb"));
#else
    return Fichier(std::fopen(chemin.c_str(), "rb"));
#endif
}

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
    // Only a regular file can be a lexicon. Opening a named pipe would wait for a writer that
    // never comes, and a device such as /dev/zero never ends: either would hang the program on
    // its next word. Only a regular file has a size, so asking for it is the check. (The file may
    // still change between this check and the opening; it is the user's own folder, and the
    // check is for mistakes, not for an adversary.)
    std::error_code erreur;
    std::uintmax_t reste = std::filesystem::file_size(fichier, erreur);
    if (erreur) {
        return {EtatLecture::Illisible, {}};
    }
    const Fichier f = Ouvrir(fichier);
    if (!f) {
        return {EtatLecture::Illisible, {}};
    }
    // Our own buffer is enough; the stream's would only add a copy.
    std::setvbuf(f.get(), nullptr, _IONBF, 0);
    std::array<char, 16 * 1024> tampon;
    AnalyseurProfil analyseur(section, cle);
    for (;;) {
        // Asking for no more than the file holds lets a small lexicon be read in one call; a
        // larger request would take a second one to meet the end. The size is only a hint: a
        // file that has grown since is read on, one that has shrunk ends early.
        const std::size_t voulu =
            (reste > 0 && reste < tampon.size()) ? static_cast<std::size_t>(reste) : tampon.size();
        const std::size_t lus = std::fread(tampon.data(), 1, voulu, f.get());
        if (lus > 0 && !analyseur.Ajouter(std::string_view(tampon.data(), lus))) {
            break;
        }
        if (lus < voulu) {
            if (std::ferror(f.get())) {
                return {EtatLecture::Illisible, {}};
            }
            break;
        }
        reste = (reste > lus) ? reste - lus : 0;
    }
    if (auto valeur = analyseur.Terminer()) {
        return {EtatLecture::Trouvee, std::move(*valeur)};
    }
    return {EtatLecture::Absente, {}};
}

} // namespace ModuleProfil
