// What the fuzz targets share: how a finding stops the run, and a private folder for the files a
// target writes, removed when the run ends.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace ModuleFuzz {

// Aborts, so that libFuzzer keeps the input that broke the rule and names the rule.
[[noreturn]] inline void Echec(const char* raison) {
    std::fprintf(stderr, "vbnum-fuzz : %s\n", raison);
    std::abort();
}

inline std::filesystem::path& DossierCourant() {
    static std::filesystem::path dossier;
    return dossier;
}

// A new folder under /tmp, made once at start and removed at exit.
inline const std::filesystem::path& DossierTemporaire() {
    char modele[] = "/tmp/vbnum-fuzz-XXXXXX";
    if (mkdtemp(modele) == nullptr) {
        Echec("dossier temporaire impossible");
    }
    DossierCourant() = modele;
    std::atexit([] {
        std::error_code ignoree;
        std::filesystem::remove_all(DossierCourant(), ignoree);
    });
    return DossierCourant();
}

} // namespace ModuleFuzz
