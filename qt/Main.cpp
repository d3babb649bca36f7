// The window program's entry: the standard descriptors, then the window layer's start-up over
// Qt (the options that need no window, Qt, the window, its events until it is closed).
#include "platform/ModuleDescripteurs.h"
#include "platform/ModuleTexte.h"
#include "qt/FrmPrincipale.h"
#include "qt/ModuleTraductions.h"
#include "window/ModuleDemarrage.h"
#include "window/ModuleFenetre.h"
#include "window/ModuleOptions.h"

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
            ModuleOptions::MessageSansAffichage(affichage != nullptr ? affichage : "").c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

// Qt, as the window layer's start-up asks for it.
class BoiteQt : public ModuleDemarrage::BoiteAOutils {
public:
    BoiteQt(int& argc, char** argv) : argc_(argc), argv_(argv) {}
    // Widgets must go before the application object does.
    ~BoiteQt() override { Fenetre.reset(); }
    BoiteQt(const BoiteQt&) = delete;
    BoiteQt& operator=(const BoiteQt&) = delete;

    std::vector<std::string_view> Demarrer() override {
        const QtMessageHandler gestionnaire = qInstallMessageHandler(PendantLaConnexion);
        application_.emplace(argc_, argv_);
        qInstallMessageHandler(gestionnaire);
        QApplication::setApplicationName(QStringLiteral("vbnum"));
        QApplication::setApplicationVersion(QString::fromUtf8(
            VersionVbnum::Affichee.data(), static_cast<qsizetype>(VersionVbnum::Affichee.size())));
        QGuiApplication::setDesktopFileName(QStringLiteral("vbnum"));
        // Qt took its own options (-platform, -display…) out of the arguments.
        return {argv_ + std::min(argc_, 1), argv_ + argc_};
    }
    // The picture is decoded on a helper thread while the window makes its controls.
    void CreerFenetre() override {
        image_ = FrmPrincipale::LireImageDeFond();
        Fenetre = std::make_unique<FrmPrincipale>();
    }
    void ChargerFenetre() override { Fenetre->Charger(std::move(image_)); }
    // Loaded first, on its own: a failure to load never passes through Qt's show().
    void MontrerFenetre() override { Fenetre->show(); }
    void Signaler(const std::string& message) override {
        Fenetre.reset();
        // The window loads Qt's French texts when it needs them; the message box needs its own.
        QTranslator traducteur;
        ModuleTraductions::ChargerQtFrancais(traducteur);
        QMessageBox::critical(
            nullptr,
            QString::fromUtf16(ModuleFenetre::Titre.data(),
                               static_cast<qsizetype>(ModuleFenetre::Titre.size())),
            QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    }
    int Boucle() override { return QApplication::exec(); }

private:
    int& argc_;
    char** argv_;
    std::optional<QApplication> application_;
    FrmPrincipale::ImageDeFond image_;
};

} // namespace

int main(int argc, char* argv[]) {
    const ModuleDescripteurs::Fermes fermes = ModuleDescripteurs::OuvrirDescripteursStandard();
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    BoiteQt boite(argc, argv);
    return ModuleDemarrage::Executer(arguments, fermes.sortie, boite);
}
