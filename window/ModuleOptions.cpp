#include "window/ModuleOptions.h"

#include "lexicon/ModuleVbn.h"
#include "platform/ModuleDescripteurs.h"
#include "platform/ModuleTexte.h"

#include "VersionVbnum.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace ModuleOptions {

namespace {

// The help, around the lexicon's name: the file the program reads, where its links lead
// (/etc/vbnum/Vbnum.ini for the package), the one a user edits.
constexpr std::string_view AideAvantLexique =
    "Usage : vbnum [--help | --version]\n"
    "Ouvre la fenêtre « Conversion de nombres en lettres » : tapez un nombre,\n"
    "puis Entrée ou « Convertir », et lisez-le en lettres. Les mots viennent du\n"
    "lexique Vbnum.ini à côté du programme, ici :\n"
    "  ";
// Windows has its own lines: no links lead elsewhere, and no Qt options are taken.
constexpr std::string_view Aide =
#ifndef _WIN32
    "\n"
    "(là où mènent ses liens : c'est ce fichier qu'on modifie).\n"
    "\n"
    "  -h, --help     affiche cette aide\n"
    "      --version  affiche la version\n"
    "\n"
    "Les options de Qt (-platform, -display...) sont acceptées aussi. Pour\n"
    "convertir des nombres en série : vbnum-cli --help.\n";
#else
    "\n"
    "(c'est ce fichier qu'on modifie).\n"
    "\n"
    "  -h, --help     affiche cette aide\n"
    "      --version  affiche la version\n"
    "\n"
    "Pour convertir des nombres en série : vbnum-cli --help.\n";
#endif

} // namespace

std::optional<std::string> ReponseAuxOptions(std::span<const std::string_view> arguments) {
    for (const std::string_view argument : arguments) {
        if (argument == "--") {
            break;
        }
        if (argument == "--help" || argument == "-h") {
            return std::string(AideAvantLexique) +
                   ModuleTexte::VersUtf8(ModuleVbn::TexteLexique(ModuleVbn::CheminIniParDefaut())) +
                   std::string(Aide);
        }
        if (argument == "--version") {
            return std::string(VersionVbnum::Affichee) + '\n';
        }
    }
    return std::nullopt;
}

std::optional<std::string> MessageOptionInconnue(std::span<const std::string_view> restants) {
    for (const std::string_view argument : restants) {
        if (argument == "--") {
            break;
        }
        if (argument.size() > 1 && argument.front() == '-') {
            // Worded as vbnum-cli words it.
            return "vbnum : option inconnue : " + std::string(argument) +
                   "\nEssayez « vbnum --help ».\n";
        }
    }
    return std::nullopt;
}

std::optional<int> RepondreAuxOptions(std::span<const std::string_view> arguments,
                                      bool sortieFermee) {
    const std::optional<std::string> reponse = ReponseAuxOptions(arguments);
    if (!reponse) {
        return std::nullopt;
    }
    const int erreur = sortieFermee ? EBADF : ModuleDescripteurs::Ecrire(1, *reponse);
    if (erreur != 0) {
        // C's stream, not std::cerr: C++'s standard streams would be set up at every start.
        std::fprintf(stderr, "vbnum : écriture impossible sur la sortie standard : %s.\n",
                     ModuleTexte::VersUtf8(ModuleDescripteurs::Raison(erreur)).c_str());
        return 3;
    }
    return EXIT_SUCCESS;
}

std::optional<int> RefuserOptionsInconnues(std::span<const std::string_view> restants) {
    const std::optional<std::string> message = MessageOptionInconnue(restants);
    if (!message) {
        return std::nullopt;
    }
    // Straight to the descriptor, as the answers are: a Windows program given its console only
    // once started has no C error stream on it.
    ModuleDescripteurs::Ecrire(2, *message);
    return 2;
}

std::string MessageSansAffichage(std::string_view affichage) {
    std::string message = "aucun affichage graphique n'est accessible";
    if (affichage.empty()) {
        message += " (la variable DISPLAY n'est pas définie)";
    } else {
        message += " (DISPLAY vaut « ";
        message += affichage;
        message += " »)";
    }
    message += " : la fenêtre ne peut pas s'ouvrir. Lancez vbnum depuis une session de bureau, "
               "ou convertissez les nombres avec vbnum-cli.";
    return message;
}

} // namespace ModuleOptions
