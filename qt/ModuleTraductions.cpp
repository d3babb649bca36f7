/*
 * Fills the caller's translator from Qt's own catalogue, then installs it, stopping at the first
 * failure.
 */
#include "qt/ModuleTraductions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ModuleTraductions {

bool ChargerQtFrancais(QTranslator& traducteur) {
    if (!traducteur.load(QStringLiteral("qtbase_fr"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    // The application object must already exist; Qt keeps only the pointer and asks the latest
    // installed translator first.
    return QCoreApplication::installTranslator(&traducteur);
}

} // namespace ModuleTraductions
