// Qt's own texts in French: the box's context menu, the buttons of message boxes.
#pragma once

class QTranslator;

namespace ModuleTraductions {

// Loads Qt's French translations from where Qt keeps them, whatever the system's language, and
// installs them in the application. False when they are not there: Qt then speaks English.
// The translator must live as long as it serves.
bool ChargerQtFrancais(QTranslator& traducteur);

} // namespace ModuleTraductions
