#include "window/ClsFenetre.h"

#include "window/ModuleAccessibilite.h"

#include <new>

void ClsFenetre::Form_Load() {
    forme_ = Forme::Nombre;
    resultatMontre_ = false;
    controles_.EcrireNombre(u"");
    controles_.CocherForme(forme_);
}

Affiche ClsFenetre::Resultat(const ClsVerbanum& convertisseur, const std::u16string& nombre,
                             Forme forme) {
    try {
        return {convertisseur.Conversion(nombre, forme), Nature::Mots};
    } catch (const ErreurConversion& refus) {
        return {ModuleAccessibilite::Typographie(refus.Message()), Nature::Refus};
    } catch (const std::bad_alloc&) {
        // What was being built is gone by now, so the message has room again.
        return {u"La mémoire a manqué pour écrire ce nombre en lettres.", Nature::Refus};
    }
}

void ClsFenetre::CmdConvertir_Click() {
    Convertisseur = std::make_unique<ClsVerbanum>();
    const std::u16string nombre = controles_.TexteNombre();
    Convertisseur->NombreChiffres(nombre);
    // An empty box would give no words, and a blank frame says nothing: it says what to do.
    const Affiche affiche = nombre.empty()
                                ? Affiche{u"Tapez un nombre dans la case.", Nature::Refus}
                                : Resultat(*Convertisseur, nombre, forme_);
    controles_.EcrireResultat(affiche.texte, affiche.nature);
    controles_.MontrerCmdNewConv(true);
    resultatMontre_ = true;
}

void ClsFenetre::CmdNewConv_Click() {
    controles_.EcrireResultat(u"", Nature::Mots);
    controles_.EcrireNombre(u"");
    // The button that has the focus is about to disappear: the box takes it first.
    controles_.FocusNombre();
    controles_.MontrerCmdNewConv(false);
    resultatMontre_ = false;
}

void ClsFenetre::CmdFin_Click() {
    controles_.Terminer();
}

void ClsFenetre::OptForme_Click(Forme forme) {
    const bool changee = forme != forme_;
    forme_ = forme;
    if (changee && resultatMontre_) {
        CmdConvertir_Click();
    }
}
