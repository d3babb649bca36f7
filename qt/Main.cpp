// The window program's entry: the standard descriptors and the options that need no window
// first, then Qt, then the program's own start-up, then the window's events until the window
// is closed.
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleDescripteurs.h"
#include "platform/ModuleTexte.h"
#include "qt/FrmPrincipale.h"
#include "qt/ModuleTraductions.h"
#include "window/ModuleFenetre.h"

#include "VersionVbnum.h"

#include <QApplication>
#include <QMessageBox>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The program's one window, kept for the whole run.
std::unique_ptr<FrmPrincipale> Fenetre;

// While Qt connects to the display, its messages are its own English ones, and a display it
// cannot reach ends the program with an abort. The program says it in French instead, and ends
// as a failure: the display was the only thing Qt could not do without.
void PendantLaConnexion(QtMsgType type, const QMessageLogContext& /*contexte*/,
                        const QString& /*texte*/) {
    if (type == QtFatalMsg) {
        const char* affichage = std::getenv("DISPLAY");
        std::fprintf(
            stderr, "vbnum : %s\n",
            ModuleFenetre::MessageSansAffichage(affichage != nullptr ? affichage : "").c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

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
    CheminIni = CheminIniParDefaut();
    Fenetre->Charger(std::move(image));
    Fenetre->show();
}

int main(int argc, char* argv[]) {
    const ModuleDescripteurs::Fermes fermes = ModuleDescripteurs::OuvrirDescripteursStandard();
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    if (const std::optional<int> code =
            ModuleFenetre::RepondreAuxOptions(arguments, fermes.sortie)) {
        return *code;
    }
    const QtMessageHandler gestionnaire = qInstallMessageHandler(PendantLaConnexion);
    QApplication application(argc, argv);
    qInstallMessageHandler(gestionnaire);
    // Qt took its own options (-platform, -display…) out of the arguments; what is left that
    // looks like an option is none of ours.
    const std::vector<std::string_view> restants(argv + std::min(argc, 1), argv + argc);
    if (const std::optional<int> code = ModuleFenetre::RefuserOptionsInconnues(restants)) {
        return *code;
    }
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
        QMessageBox::critical(
            nullptr,
            QString::fromUtf16(ModuleFenetre::Titre.data(),
                               static_cast<qsizetype>(ModuleFenetre::Titre.size())),
            QString::fromUtf8(erreur.what()));
        return EXIT_FAILURE;
    }
    return QApplication::exec();
}
