#include "window/ClsFenetre.h"

#include "window/ModuleAccessibilite.h"

#include <new>

void ClsFenetre::Form_Load() {
    controles_.EcrireNombre(u"");
}

std::u16string ClsFenetre::Resultat(const ClsVerbanum& convertisseur,
                                    const std::u16string& nombre) {
    try {
        return convertisseur.Conversion(nombre);
    } catch (const ErreurConversion& refus) {
        return ModuleAccessibilite::Typographie(refus.Message());
    } catch (const std::bad_alloc&) {
        // What was being built is gone by now, so the message has room again.
        return u"La mémoire a manqué pour écrire ce nombre en lettres.";
    }
}

void ClsFenetre::CmdConvertir_Click() {
    Convertisseur = std::make_unique<ClsVerbanum>();
    const std::u16string nombre = controles_.TexteNombre();
    Convertisseur->NombreChiffres(nombre);
    controles_.EcrireResultat(Resultat(*Convertisseur, nombre));
    controles_.MontrerCmdNewConv(true);
}

void ClsFenetre::CmdNewConv_Click() {
    controles_.EcrireResultat(u"");
    controles_.EcrireNombre(u"");
    // The button that has the focus is about to disappear: the box takes it first.
    controles_.FocusNombre();
    controles_.MontrerCmdNewConv(false);
}

void ClsFenetre::CmdFin_Click() {
    controles_.Terminer();
}
