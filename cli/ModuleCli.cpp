// vbnum-cli: the converter of the window program, for batches. One line out for each number in,
// whether it comes as an argument or as a line of standard input.
#include "converter/ClsVerbanum.h"
#include "lexicon/ModuleTexte.h"
#include "lexicon/ModuleVbn.h"
#include "lexicon/ModuleVerification.h"

#include "VersionVbnum.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Aide =
    "Usage : vbnum-cli [NOMBRE]...\n"
    "        vbnum-cli --verifier [FICHIER]\n"
    "Écrit chaque NOMBRE en lettres, un par ligne. Sans NOMBRE, lit un nombre par ligne\n"
    "sur l'entrée standard.\n"
    "\n"
    "Un nombre s'écrit avec des chiffres, et au plus une virgule suivie des décimales ;\n"
    "un point compte pour une virgule. Les mots viennent du lexique Vbnum.ini, à côté\n"
    "de l'exécutable.\n"
    "\n"
    "Un nombre refusé donne une ligne vide, et sa raison sur la sortie d'erreur.\n"
    "\n"
    "  --help      affiche cette aide\n"
    "  --version   affiche la version\n"
    "  --verifier [FICHIER]\n"
    "              vérifie le lexique FICHIER (sans FICHIER, celui à côté de l'exécutable)\n"
    "              et écrit chaque problème trouvé sur une ligne, avec son numéro de ligne\n"
    "\n"
    "Code de sortie : 0 si tout est converti, 1 si un nombre au moins est refusé,\n"
    "2 si la commande est mal employée.\n"
    "Avec --verifier : 0 si le lexique ne présente aucun problème, 1 sinon.\n";

class Lot {
public:
    // Writes the words of one input, or an empty line and the reason it was refused.
    void Convertir(std::string_view entree, std::string_view origine, std::size_t numero) {
        std::u16string nb = ModuleTexte::DepuisUtf8(entree);
        std::replace(nb.begin(), nb.end(), u'.', u',');
        ClsVerbanum convertisseur;
        convertisseur.NombreChiffres(nb);
        try {
            std::cout << ModuleTexte::VersUtf8(convertisseur.Conversion(nb)) << '\n';
        } catch (const ErreurConversion& erreur) {
            std::cout << '\n';
            std::cerr << "vbnum-cli : " << origine << ' ' << numero << " : " << erreur.what()
                      << '\n';
            refus_ = true;
        }
    }

    bool Refus() const { return refus_; }

private:
    bool refus_ = false;
};

// vbnum-cli --verifier [FICHIER]: each finding of the check on a line of its own.
int VerifierLexique(const std::vector<std::string_view>& arguments) {
    if (arguments.size() > 2) {
        std::cerr << "vbnum-cli : --verifier prend au plus un fichier.\n"
                     "Essayez « vbnum-cli --help ».\n";
        return 2;
    }
    const std::filesystem::path fichier =
        arguments.size() == 2
            ? std::filesystem::path(arguments[1])
            : ModuleVbn::CheminDansDossier(ModuleVbn::DossierProgramme(), ModuleVbn::NomLexique);
    const auto constats = ModuleVerification::VerifierLexique(fichier);
    for (const ModuleVerification::Constat& constat : constats) {
        if (constat.ligne != 0) {
            std::cout << "ligne " << constat.ligne << " : ";
        }
        std::cout << ModuleTexte::VersUtf8(constat.texte) << '\n';
    }
    if (constats.empty()) {
        std::cout << "Le lexique « " << ModuleTexte::VersUtf8(ModuleVbn::TexteChemin(fichier))
                  << " » ne présente aucun problème.\n";
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "vbnum-cli : écriture impossible sur la sortie standard.\n";
        return 1;
    }
    return constats.empty() ? 0 : 1;
}

int Executer(const std::vector<std::string_view>& arguments) {
    if (!arguments.empty() && arguments.front() == "--verifier") {
        return VerifierLexique(arguments);
    }
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            std::cout << Aide;
            return 0;
        }
        if (argument == "--version") {
            std::cout << VersionVbnum::Affichee << '\n';
            return 0;
        }
        if (argument == "--verifier") {
            std::cerr << "vbnum-cli : --verifier se donne en premier, suivi au plus d'un "
                         "fichier.\nEssayez « vbnum-cli --help ».\n";
            return 2;
        }
        // No number begins with a minus sign, so anything else that does is a mistyped option.
        if (argument.size() > 1 && argument.front() == '-') {
            std::cerr << "vbnum-cli : option inconnue : " << argument
                      << "\nEssayez « vbnum-cli --help ».\n";
            return 2;
        }
    }

    ModuleVbn::CheminIni =
        ModuleVbn::CheminDansDossier(ModuleVbn::DossierProgramme(), ModuleVbn::NomLexique);

    Lot lot;
    if (!arguments.empty()) {
        std::size_t numero = 0;
        for (const std::string_view argument : arguments) {
            lot.Convertir(argument, "argument", ++numero);
        }
    } else {
        std::string ligne;
        std::size_t numero = 0;
        for (;;) {
            // Output is flushed only when reading might wait, so that a pipe stays fast and a
            // person at a terminal still sees each answer at once.
            if (std::cin.rdbuf()->in_avail() <= 0) {
                std::cout.flush();
            }
            if (!std::getline(std::cin, ligne)) {
                break;
            }
            if (!ligne.empty() && ligne.back() == '\r') {
                ligne.pop_back();
            }
            lot.Convertir(ligne, "ligne", ++numero);
        }
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "vbnum-cli : écriture impossible sur la sortie standard.\n";
        return 1;
    }
    return lot.Refus() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    try {
        return Executer(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const std::exception& erreur) {
        std::cerr << "vbnum-cli : " << erreur.what() << '\n';
        return 2;
    }
}
