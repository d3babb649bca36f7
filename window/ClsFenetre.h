// What the window does when its buttons are pressed, whatever toolkit draws it. A front end
// gives its controls through Controles and calls the handlers on its toolkit's events.
#pragma once

#include "converter/ClsVerbanum.h"

#include <memory>
#include <string>
#include <string_view>

// The window's controls, as the handlers use them.
class Controles {
public:
    virtual ~Controles() = default;

    virtual std::u16string TexteNombre() const = 0;
    virtual void EcrireNombre(std::u16string_view texte) = 0;
    virtual void EcrireResultat(std::u16string_view texte) = 0;
    virtual void FocusNombre() = 0;
    virtual void MontrerCmdNewConv(bool visible) = 0;
    // Closes the window and ends the program.
    virtual void Terminer() = 0;

protected:
    Controles() = default;
    Controles(const Controles&) = default;
    Controles& operator=(const Controles&) = default;
};

class ClsFenetre {
public:
    explicit ClsFenetre(Controles& controles) : controles_(controles) {}

    // The window is loading: its box starts empty. (The picture is the front end's.)
    void Form_Load();
    void CmdConvertir_Click();
    void CmdNewConv_Click();
    void CmdFin_Click();

    // The words for a number as the window shows them: the converter's text as it comes, or its
    // French message when it refuses the number, or when memory ran out on the way.
    static std::u16string Resultat(const ClsVerbanum& convertisseur, const std::u16string& nombre);

private:
    Controles& controles_;
    // The converter of the last conversion; each conversion makes a new one.
    std::unique_ptr<ClsVerbanum> Convertisseur;
};
