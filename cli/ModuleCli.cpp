// vbnum-cli: the converter of the window program, for batches. One line out for each number in,
// whether it comes as an argument or as a line of standard input.
#include "cli/ModuleConsole.h"
#include "converter/ClsVerbanum.h"
#include "lexicon/ModuleTexte.h"
#include "lexicon/ModuleVbn.h"

#include "VersionVbnum.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Aide =
    "Usage : vbnum-cli [NOMBRE]...\n"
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
    "\n"
    "Code de sortie : 0 si tout est converti, 1 si un nombre au moins est refusé,\n"
    "2 si la commande est mal employée.\n";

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

int Executer(const std::vector<std::string_view>& arguments) {
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            std::cout << Aide;
            return 0;
        }
        if (argument == "--version") {
            std::cout << VersionVbnum::Affichee << '\n';
            return 0;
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
    ModuleConsole::PreparerFlux();
    try {
        const std::vector<std::string> arguments = ModuleConsole::Arguments(argc, argv);
        return Executer(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    } catch (const std::exception& erreur) {
        std::cerr << "vbnum-cli : " << erreur.what() << '\n';
        return 2;
    }
}
