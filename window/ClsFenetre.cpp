#include "window/ClsFenetre.h"

#include "converter/ModuleLecture.h"
#include "window/ModuleAccessibilite.h"

#include <new>

void ClsFenetre::Form_Load() {
    choix_ = &ModuleChoix::Tous().front();
    feminin_ = false;
    resultatMontre_ = false;
    controles_.EcrireNombre(u"");
    controles_.CocherChoix(*choix_);
    controles_.MontrerFeminin(feminin_, choix_->feminin);
}

Affiche ClsFenetre::Resultat(const ClsVerbanum& convertisseur, const std::u16string& nombre,
                             Forme forme, ModuleOrthographe::Genre genre) {
    try {
        return {convertisseur.Conversion(nombre, forme, genre), Nature::Mots};
    } catch (const ErreurConversion& refus) {
        return {ModuleAccessibilite::Typographie(refus.Message()), Nature::Refus};
    } catch (const std::bad_alloc&) {
        // What was being built is gone by now, so the message has room again.
        return {u"La mémoire a manqué pour écrire ce nombre en lettres.", Nature::Refus};
    }
}

Affiche ClsFenetre::Lecture(std::u16string_view texte) {
    try {
        const ModuleLecture::Resultat lu = ModuleLecture::Lire(texte);
        if (lu.issue == ModuleLecture::Issue::Refusee) {
            return {ModuleAccessibilite::Typographie(lu.message), Nature::Refus};
        }
        std::u16string montre(ModuleFormes::EcritureDe(lu.forme).nom);
        montre += u"\u00A0: ";
        montre += lu.chiffres;
        if (lu.issue == ModuleLecture::Issue::Juste) {
            return {std::move(montre), Nature::Mots};
        }
        montre += u". ";
        montre += lu.message;
        montre += u" Écriture juste : ";
        montre += lu.ecriture;
        return {ModuleAccessibilite::Typographie(std::move(montre)), Nature::Remarque};
    } catch (const std::bad_alloc&) {
        return {u"La mémoire a manqué pour lire ce texte.", Nature::Refus};
    }
}

void ClsFenetre::CmdConvertir_Click() {
    Convertisseur = std::make_unique<ClsVerbanum>();
    const std::u16string nombre = controles_.TexteNombre();
    Affiche affiche;
    if (choix_->lit) {
        affiche = Lecture(nombre);
    } else if (nombre.empty()) {
        // An empty box would give no words, and a blank frame says nothing: it says what to do.
        affiche = Affiche{u"Tapez un nombre dans la case.", Nature::Refus};
    } else {
        Convertisseur->NombreChiffres(nombre);
        const ModuleOrthographe::Genre genre = feminin_ && choix_->feminin
                                                   ? ModuleOrthographe::Genre::Feminin
                                                   : ModuleOrthographe::Genre::Masculin;
        affiche = Resultat(*Convertisseur, nombre, choix_->ecriture->forme, genre);
    }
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

void ClsFenetre::OptForme_Click(const ModuleChoix::Choix& choix) {
    const bool changee = &choix != choix_;
    choix_ = &choix;
    controles_.MontrerFeminin(feminin_, choix_->feminin);
    if (changee && resultatMontre_) {
        CmdConvertir_Click();
    }
}

void ClsFenetre::ChkFeminin_Click(bool coche) {
    const bool changee = coche != feminin_;
    feminin_ = coche;
    if (changee && resultatMontre_ && choix_->feminin) {
        CmdConvertir_Click();
    }
}
