// What the window does when its buttons are pressed, whatever toolkit draws it. A front end
// gives its controls through Controles and calls the handlers on its toolkit's events.
#pragma once

#include "converter/ClsVerbanum.h"

#include <memory>
#include <string>
#include <string_view>

// What the result frame shows: the number's words, or the converter's French message when it
// refused the number. The front end draws a refusal so that it is not read as words.
enum class Nature { Mots, Refus };

// The window's controls, as the handlers use them.
class Controles {
public:
    virtual ~Controles() = default;

    virtual std::u16string TexteNombre() const = 0;
    virtual void EcrireNombre(std::u16string_view texte) = 0;
    virtual void EcrireResultat(std::u16string_view texte, Nature nature) = 0;
    virtual void FocusNombre() = 0;
    virtual void MontrerCmdNewConv(bool visible) = 0;
    // Checks the option button of this way of writing, and unchecks the others.
    virtual void CocherForme(Forme forme) = 0;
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

    // The window is loading: its box starts empty, "Nombre" chosen. Nothing of a former run is
    // kept. (The picture is the front end's.)
    void Form_Load();
    void CmdConvertir_Click();
    void CmdNewConv_Click();
    void CmdFin_Click();
    // An option button was chosen (by a click, its letter or the arrows): the number is written
    // that way from now on, and what the box holds is converted again if a result shows.
    void OptForme_Click(Forme forme);

    // The way of writing chosen.
    Forme FormeChoisie() const { return forme_; }

    // The words for a number as the window shows them: the converter's text as it comes, or its
    // French message when it refuses the number, or when memory ran out on the way.
    static Affiche Resultat(const ClsVerbanum& convertisseur, const std::u16string& nombre,
                            Forme forme = Forme::Nombre);

private:
    Controles& controles_;
    // The converter of the last conversion; each conversion makes a new one.
    std::unique_ptr<ClsVerbanum> Convertisseur;
    Forme forme_ = Forme::Nombre;
    // A conversion's result shows, until "Autre conversion" empties the window.
    bool resultatMontre_ = false;
};
