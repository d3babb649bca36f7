#include "window/ModuleDemarrage.h"

#include "lexicon/ModuleVbn.h"
#include "window/ModuleOptions.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

namespace ModuleDemarrage {

int Executer(std::span<const std::string_view> arguments, bool sortieFermee, BoiteAOutils& boite) {
    // --help and --version work without a display: no toolkit starts for them.
    if (const std::optional<int> code =
            ModuleOptions::RepondreAuxOptions(arguments, sortieFermee)) {
        return *code;
    }
    const std::vector<std::string_view> restants = boite.Demarrer();
    if (const std::optional<int> code = ModuleOptions::RefuserOptionsInconnues(restants)) {
        return *code;
    }
    std::optional<std::string> raison;
    try {
        Main(boite);
    } catch (const std::exception& erreur) {
        raison = erreur.what();
    }
    if (!raison) {
        return boite.Boucle();
    }
    // The window could not load: say so where a script looks, then where the user looks, and
    // end without a window. C's stream, not std::cerr: C++'s standard streams would be set up
    // at every start.
    std::fprintf(stderr, "vbnum : %s\n", raison->c_str());
    std::fflush(stderr);
    boite.Signaler(*raison);
    return EXIT_FAILURE;
}

void Main(BoiteAOutils& boite) {
    boite.CreerFenetre();
    ModuleVbn::CheminIni = ModuleVbn::CheminIniParDefaut();
    boite.ChargerFenetre();
    boite.MontrerFenetre();
}

} // namespace ModuleDemarrage
