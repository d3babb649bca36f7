// The window program's run, the same under every toolkit: the options that need no window, then
// the toolkit, then the window loaded and shown, or the reason it could not load, said on
// standard error and in a message box, and a failure. Each front end's entry gives its toolkit
// through BoiteAOutils and calls Executer.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ModuleDemarrage {

// The window cannot load: its background picture is missing or is no picture, or the window
// could not be made. what() says so in French (UTF-8) and names the file.
class ErreurChargement : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the run asks of a toolkit, in this order.
class BoiteAOutils {
public:
    virtual ~BoiteAOutils() = default;

    // Starts the toolkit, which may take options of its own out of the arguments; gives the
    // arguments left, UTF-8, without the program's name.
    virtual std::vector<std::string_view> Demarrer() = 0;
    // Makes the window, neither loaded nor shown (its picture may start being read meanwhile).
    virtual void CreerFenetre() = 0;
    // Loads it (Form_Load: its picture, the box emptied). Throws when it cannot (its picture
    // above all), and the window is then never shown.
    virtual void ChargerFenetre() = 0;
    virtual void MontrerFenetre() = 0;
    // Shows `message` (UTF-8, French) in a message box titled as the window, until the user
    // dismisses it. Whatever was made of the window is gone by then.
    virtual void Signaler(const std::string& message) = 0;
    // The window's events until it is closed: the program's exit status.
    virtual int Boucle() = 0;

protected:
    BoiteAOutils() = default;
    BoiteAOutils(const BoiteAOutils&) = default;
    BoiteAOutils& operator=(const BoiteAOutils&) = default;
};

// The whole run; gives the program's exit status. `arguments` are the program's, UTF-8, without
// its own name; `sortieFermee` says that standard output was closed when the program started.
int Executer(std::span<const std::string_view> arguments, bool sortieFermee, BoiteAOutils& boite);

// The window program's start-up, once its toolkit is ready, which Executer runs for both front
// ends: makes the window, fixes where the lexicon lies (the program's folder: the lexicon layer
// keeps the path, the window program decides it), loads the window and shows it. Showing loads
// a window; it is loaded first, on its own, so that a failure to load comes back here before
// any window shows. Throws what loading throws.
void Main(BoiteAOutils& boite);

} // namespace ModuleDemarrage
