#include "lexicon/ModuleVbn.h"

#include "lexicon/ModuleProfil.h"
#include "lexicon/ModuleTexte.h"

#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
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

// The MemeVersion of this thread's conversion under way, if any.
thread_local MemeVersion* VersionEnCours = nullptr;

} // namespace

MemeVersion::MemeVersion() noexcept : englobante_(VersionEnCours) {
    VersionEnCours = this;
}

MemeVersion::~MemeVersion() {
    VersionEnCours = englobante_;
}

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
    // A conversion's word on the last line of a file just saved, a line no line end closes, may
    // be a save caught half way, while the disk made the writer wait: the word is read again a
    // moment later, and is given once the line ends or the file is a tenth of a second old.
    for (int essai = 1; VersionEnCours != nullptr && lu.coupeRecente; ++essai) {
        if (essai == MaxRelecturesLigneOuverte) {
            return {ModuleProfil::EtatLecture::Changeant, {}, lu.version};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        lu = ModuleProfil::LireProfilPrive(section, cle, fichier);
    }
    if (VersionEnCours != nullptr && (lu.etat == ModuleProfil::EtatLecture::Trouvee ||
                                      lu.etat == ModuleProfil::EtatLecture::Absente)) {
        if (!VersionEnCours->version_) {
            VersionEnCours->version_ = lu.version;
        } else if (!(*VersionEnCours->version_ == lu.version)) {
            return {ModuleProfil::EtatLecture::AutreVersion, {}, lu.version};
        }
    }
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
