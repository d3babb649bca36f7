// The window program's entry: Qt first, then the program's own start-up, then the window's
// events until the window is closed.
#include "lexicon/ModuleVbn.h"
#include "ui/FrmPrincipale.h"
#include "ui/ModuleTraductions.h"

#include "VersionVbnum.h"

#include <QApplication>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

// The program's one window, kept for the whole run.
std::unique_ptr<FrmPrincipale> Fenetre;

// Widgets must go before the application object does; the window reference is a global, so
// it is emptied on every way out of main.
struct LiberationFenetre {
    ~LiberationFenetre() { Fenetre.reset(); }
};

} // namespace

// Showing loads the window; it is loaded first, on its own, so that a failure to load (its
// picture above all) comes back here and never passes through Qt's show().
void ModuleVbn::Main() {
    Fenetre = std::make_unique<FrmPrincipale>();
    CheminIni = CheminDansDossier(DossierProgramme(), NomLexique);
    Fenetre->Charger();
    Fenetre->show();
}

int main(int argc, char* argv[]) {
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
