// What the window does when its buttons are pressed, whatever toolkit draws it. A front end
// gives its controls through Controles and calls the handlers on its toolkit's events.
#pragma once

#include "converter/ClsVerbanum.h"
#include "converter/ModuleOrthographe.h"
#include "window/ModuleChoix.h"

#include <memory>
#include <string>
#include <string_view>

// What the result frame shows: the number's words (or the digits of a text in words read back),
// the converter's French message when it refused the number or the text, or the digits of a
// text in words with the remark on its writing. The front end draws a refusal and a remark so
// that neither is read as words, nor as the other.
enum class Nature { Mots, Refus, Remarque };

// The window's controls, as the handlers use them.
class Controles {
public:
    virtual ~Controles() = default;

    virtual std::u16string TexteNombre() const = 0;
    virtual void EcrireNombre(std::u16string_view texte) = 0;
    virtual void EcrireResultat(std::u16string_view texte, Nature nature) = 0;
    virtual void FocusNombre() = 0;
    virtual void MontrerCmdNewConv(bool visible) = 0;
    // Checks the option button of this choice, and unchecks the others.
    virtual void CocherChoix(const ModuleChoix::Choix& choix) = 0;
    // « Au féminin »: checked or not, and greyed where the choice takes no gender.
    virtual void MontrerFeminin(bool coche, bool actif) = 0;
    // Closes the window and ends the program.
    virtual void Terminer() = 0;

protected:
    Controles() = default;
    Controles(const Controles&) = default;
    Controles& operator=(const Controles&) = default;
};

// The words for a number as the window shows them, and what they are.
struct Affiche {
    std::u16string texte;
    Nature nature;
    friend bool operator==(const Affiche&, const Affiche&) = default;
};

class ClsFenetre {
public:
    explicit ClsFenetre(Controles& controles) : controles_(controles) {}

    // The window is loading: its box starts empty, "Nombre" chosen, « Au féminin » unchecked.
    // Nothing of a former run is kept. (The picture is the front end's.)
    void Form_Load();
    void CmdConvertir_Click();
    void CmdNewConv_Click();
    void CmdFin_Click();
    // An option button was chosen (by a click, its letter or the arrows): the number is written
    // that way from now on, and what the box holds is converted again if a result shows.
    void OptForme_Click(const ModuleChoix::Choix& choix);
    void OptForme_Click(Forme forme) { OptForme_Click(ModuleChoix::De(forme)); }
    // « Au féminin » was checked or unchecked: a number and a rank are written in that gender
    // from now on, and what the box holds is converted again if a result shows and the choice
    // takes a gender.
    void ChkFeminin_Click(bool coche);

    // What the option buttons chose: a way of writing, or reading back.
    const ModuleChoix::Choix& FormeChoisie() const { return *choix_; }

    // The words for a number as the window shows them: the converter's text as it comes, or its
    // French message when it refuses the number, or when memory ran out on the way.
    static Affiche Resultat(const ClsVerbanum& convertisseur, const std::u16string& nombre,
                            Forme forme = Forme::Nombre,
                            ModuleOrthographe::Genre genre = ModuleOrthographe::Genre::Masculin);

    // A text in words read back, as the window shows it: the form read and its digits
    // (« Montant : 21,50 »); for a faulty text, the remark and the right writing after them; a
    // refused text's French reason, as a refusal.
    static Affiche Lecture(std::u16string_view texte);

private:
    Controles& controles_;
    // The converter of the last conversion; each conversion makes a new one.
    std::unique_ptr<ClsVerbanum> Convertisseur;
    const ModuleChoix::Choix* choix_ = &ModuleChoix::Tous().front();
    bool feminin_ = false;
    // A conversion's result shows, until "Autre conversion" empties the window.
    bool resultatMontre_ = false;
};
