#include "lexicon/ModuleVbn.h"

#include "lexicon/ModuleProfil.h"
#include "platform/ModuleTexte.h"

#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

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

constexpr int MaxRelecturesLigneOuverte = 6;

// A word of the lexicon is given its first LongueurMaxMot characters, and so are the other keys.
void Couper(ModuleProfil::ResultatLecture& lu) {
    if (lu.valeur.size() > LongueurMaxMot) {
        lu.valeur.resize(LongueurMaxMot);
    }
    for (std::optional<std::u16string>& autre : lu.autres) {
        if (autre && autre->size() > LongueurMaxMot) {
            autre->resize(LongueurMaxMot);
        }
    }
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

std::filesystem::path CheminIniParDefaut() {
    return CheminDansDossier(DossierProgramme(), NomLexique);
}

std::u16string TexteChemin(const std::filesystem::path& chemin) {
#ifdef _WIN32
    return std::u16string(chemin.native().begin(), chemin.native().end());
#else
    // Names on this system are bytes, usually UTF-8; bytes that are not show as U+FFFD.
    return ModuleTexte::DepuisUtf8(chemin.native());
#endif
}

std::u16string TexteLexique(const std::filesystem::path& fichier) {
#ifdef _WIN32
    // The system follows the links and junctions when it opens the file, and says where it
    // arrived, written "\\?\C:\..." or "\\?\UNC\serveur\...".
    const HANDLE poignee =
        CreateFileW(fichier.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (poignee == INVALID_HANDLE_VALUE) {
        return TexteChemin(fichier);
    }
    std::wstring nom(MAX_PATH, L'\0');
    DWORD longueur = 0;
    for (;;) {
        longueur = GetFinalPathNameByHandleW(poignee, nom.data(), static_cast<DWORD>(nom.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (longueur < nom.size()) {
            break;
        }
        nom.resize(longueur + 1);
    }
    CloseHandle(poignee);
    if (longueur == 0) {
        return TexteChemin(fichier);
    }
    nom.resize(longueur);
    if (nom.starts_with(L"\\\\?\\UNC\\")) {
        nom.replace(0, 8, L"\\\\");
    } else if (nom.starts_with(L"\\\\?\\")) {
        nom.erase(0, 4);
    }
    // Where no link led elsewhere, the path as the user gave it, relative or not.
    std::error_code erreur;
    const std::wstring absolu = std::filesystem::absolute(fichier, erreur).lexically_normal();
    if (!erreur && CompareStringOrdinal(absolu.c_str(), -1, nom.c_str(), -1, TRUE) == CSTR_EQUAL) {
        return TexteChemin(fichier);
    }
    return TexteChemin(nom);
#else
    std::error_code erreur;
    std::filesystem::path reel = fichier;
    // A bounded walk: a loop of links ends it like a missing one.
    for (int saut = 0; saut < 40; ++saut) {
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(reel, erreur))) {
            break;
        }
        const std::filesystem::path cible = std::filesystem::read_symlink(reel, erreur);
        if (erreur) {
            break;
        }
        reel = reel.parent_path() / cible; // an absolute target replaces the whole path
    }
    // The folders' own links, and the ".." a relative target brings.
    const std::filesystem::path canonique = std::filesystem::weakly_canonical(reel, erreur);
    if (erreur) {
        return TexteChemin(reel);
    }
    // Where no link led elsewhere, the path as the user gave it, relative or not.
    std::error_code autre;
    if (reel == fichier &&
        std::filesystem::absolute(fichier, autre).lexically_normal() == canonique && !autre) {
        return TexteChemin(fichier);
    }
    return TexteChemin(canonique);
#endif
}

ModuleProfil::ResultatLecture ChercherMot(std::u16string_view section, std::u16string_view cle,
                                          const std::filesystem::path& fichier,
                                          const ModuleProfil::AutresCles& autres) {
    ModuleProfil::ResultatLecture lu = ModuleProfil::LireProfilPrive(section, cle, fichier, autres);
    Couper(lu);
    return lu;
}

LectureLexique::LectureLexique(std::filesystem::path fichier, Observateur observateur)
    : fichier_(std::move(fichier)), observateur_(std::move(observateur)) {}

ModuleProfil::ResultatLecture LectureLexique::ChercherMot(std::u16string_view section,
                                                          std::u16string_view cle,
                                                          const ModuleProfil::AutresCles& autres) {
    if (observateur_) {
        observateur_(section, cle);
    }
    ModuleProfil::ResultatLecture lu =
        ModuleProfil::LireProfilPrive(section, cle, fichier_, autres);
    // The disk may have made the writer wait half way through its save.
    for (int essai = 1; lu.coupeRecente; ++essai) {
        if (essai == MaxRelecturesLigneOuverte) {
            return {ModuleProfil::EtatLecture::Changeant, {}, lu.version};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        lu = ModuleProfil::LireProfilPrive(section, cle, fichier_, autres);
    }
    if (lu.etat == ModuleProfil::EtatLecture::Trouvee ||
        lu.etat == ModuleProfil::EtatLecture::Absente) {
        if (!version_) {
            version_ = lu.version;
        } else if (!(*version_ == lu.version)) {
            return {ModuleProfil::EtatLecture::AutreVersion, {}, lu.version};
        }
    }
    Couper(lu);
    return lu;
}

std::u16string LireIni(std::u16string_view section, std::u16string_view cle,
                       const std::filesystem::path& fichier, std::u16string_view defaut) {
    ModuleProfil::ResultatLecture lu = ChercherMot(section, cle, fichier);
    return lu.etat == ModuleProfil::EtatLecture::Trouvee ? std::move(lu.valeur)
                                                         : std::u16string(defaut);
}

} // namespace ModuleVbn
