// The window program's entry: the standard descriptors and the options that need no window
// first, then Qt, then the program's own start-up, then the window's events until the window
// is closed.
#include "lexicon/ModuleDescripteurs.h"
#include "lexicon/ModuleTexte.h"
#include "lexicon/ModuleVbn.h"
#include "ui/FrmPrincipale.h"
#include "ui/ModuleTraductions.h"

#include "VersionVbnum.h"

#include <QApplication>
#include <QMessageBox>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Aide =
    "Usage : vbnum [--help | --version]\n"
    "Ouvre la fenêtre « Conversion de nombres en lettres » : tapez un nombre,\n"
    "puis Entrée ou « Convertir », et lisez-le en lettres. Les mots viennent du\n"
    "lexique Vbnum.ini, à côté de l'exécutable.\n"
    "\n"
    "  -h, --help     affiche cette aide\n"
    "      --version  affiche la version\n"
    "\n"
    "Les options de Qt (-platform, -display...) sont acceptées aussi. Pour\n"
    "convertir des nombres en série : vbnum-cli --help.\n";

// --help and --version are answered before Qt starts, so that they work without a display.
// The exit status when one was asked for; nothing otherwise, and the window opens.
std::optional<int> RepondreAuxOptions(int argc, char* argv[], bool sortieFermee) {
    std::optional<std::string> reponse;
    for (int i = 1; i < argc && !reponse; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            break;
        }
        if (argument == "--help" || argument == "-h") {
            reponse = std::string(Aide);
        } else if (argument == "--version") {
            reponse = std::string(VersionVbnum::Affichee) + '\n';
        }
    }
    if (!reponse) {
        return std::nullopt;
    }
    const int erreur = sortieFermee ? EBADF : ModuleDescripteurs::Ecrire(1, *reponse);
    if (erreur != 0) {
        std::fprintf(stderr, "vbnum : écriture impossible sur la sortie standard : %s.\n",
                     ModuleTexte::VersUtf8(ModuleDescripteurs::Raison(erreur)).c_str());
        return 3;
    }
    return EXIT_SUCCESS;
}

// The program's one window, kept for the whole run.
std::unique_ptr<FrmPrincipale> Fenetre;

// Widgets must go before the application object does; the window reference is a global, so
// it is emptied on every way out of main.
struct LiberationFenetre {
    ~LiberationFenetre() { Fenetre.reset(); }
};

} // namespace

// Showing loads the window; it is loaded first, on its own, so that a failure to load (its
// picture above all) comes back here and never passes through Qt's show(). The picture is
// decoded on a helper thread while the window makes its controls.
void ModuleVbn::Main() {
    FrmPrincipale::ImageDeFond image = FrmPrincipale::LireImageDeFond();
    Fenetre = std::make_unique<FrmPrincipale>();
    CheminIni = CheminDansDossier(DossierProgramme(), NomLexique);
    Fenetre->Charger(std::move(image));
    Fenetre->show();
}

int main(int argc, char* argv[]) {
    const ModuleDescripteurs::Fermes fermes = ModuleDescripteurs::OuvrirDescripteursStandard();
    if (const std::optional<int> code = RepondreAuxOptions(argc, argv, fermes.sortie)) {
        return *code;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vbnum"));
    QApplication::setApplicationVersion(QString::fromUtf8(
        VersionVbnum::Affichee.data(), static_cast<qsizetype>(VersionVbnum::Affichee.size())));
    QGuiApplication::setDesktopFileName(QStringLiteral("vbnum"));

    const LiberationFenetre liberation;
    try {
        ModuleVbn::Main();
    } catch (const std::exception& erreur) {
        // The window could not load (its picture above all): say so where the user looks and
        // where a script looks, and end without a window.
        // C's stream, not std::cerr: C++'s standard streams would be set up at every start.
        std::fprintf(stderr, "vbnum : %s\n", erreur.what());
        // The window loads Qt's French texts when it needs them; the message box needs its own.
        QTranslator traducteur;
        ModuleTraductions::ChargerQtFrancais(traducteur);
        QMessageBox::critical(nullptr, QStringLiteral("vbnum"), QString::fromUtf8(erreur.what()));
        return EXIT_FAILURE;
    }
    return QApplication::exec();
}
