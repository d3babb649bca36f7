#include "lexicon/ModuleVbn.h"

#include "lexicon/ModuleProfil.h"
#include "lexicon/ModuleTexte.h"

#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace ModuleVbn {

namespace {

std::filesystem::path CheminExecutable() {
#ifdef _WIN32
    std::wstring nom(MAX_PATH, L'\0');
    for (;;) {
        const DWORD longueur =
            GetModuleFileNameW(nullptr, nom.data(), static_cast<DWORD>(nom.size()));
        if (longueur == 0) {
            return {};
        }
        if (longueur < nom.size()) {
            nom.resize(longueur);
            return nom;
        }
        nom.resize(nom.size() * 2);
    }
#else
    std::error_code erreur;
    auto chemin = std::filesystem::read_symlink("/proc/self/exe", erreur);
    return erreur ? std::filesystem::path() : chemin;
#endif
}

} // namespace

std::filesystem::path DossierProgramme() {
    const std::filesystem::path executable = CheminExecutable();
    if (executable.empty() || !executable.has_parent_path()) {
        throw std::runtime_error("Le dossier du programme est introuvable : le système ne "
                                 "donne pas le chemin de l'exécutable.");
    }
    return executable.parent_path();
}

std::filesystem::path CheminDansDossier(const std::filesystem::path& dossier,
                                        std::u16string_view nom) {
    return dossier / std::filesystem::path(std::u16string(nom));
}

std::u16string TexteChemin(const std::filesystem::path& chemin) {
#ifdef _WIN32
    return std::u16string(chemin.native().begin(), chemin.native().end());
#else
    // Names on this system are bytes, usually UTF-8; bytes that are not show as U+FFFD.
    return ModuleTexte::DepuisUtf8(chemin.native());
#endif
}

ModuleProfil::ResultatLecture ChercherMot(std::u16string_view section, std::u16string_view cle,
                                          const std::filesystem::path& fichier) {
    if (SuiviLectures) {
        SuiviLectures(section, cle);
    }
    ModuleProfil::ResultatLecture lu = ModuleProfil::LireProfilPrive(section, cle, fichier);
    if (lu.valeur.size() > LongueurMaxMot) {
        lu.valeur.resize(LongueurMaxMot);
    }
    return lu;
}

std::u16string LireIni(std::u16string_view section, std::u16string_view cle,
                       const std::filesystem::path& fichier, std::u16string_view defaut) {
    ModuleProfil::ResultatLecture lu = ChercherMot(section, cle, fichier);
    return lu.etat == ModuleProfil::EtatLecture::Trouvee ? std::move(lu.valeur)
                                                         : std::u16string(defaut);
}

} // namespace ModuleVbn
