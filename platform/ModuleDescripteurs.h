// The three standard descriptors, as both programs use them: opened before anything else, and
// read and written with every failure told, in French, instead of lost.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ModuleDescripteurs {

// Which of the standard descriptors the program was started without.
struct Fermes {
    bool entree = false;
    bool sortie = false;
    bool erreurs = false;
};

// Makes sure descriptors 0, 1 and 2 are open, opening the null device on each one that is not,
// and says which were closed. Called first thing in main: a program started with one of them
// closed would otherwise hand its number to the next file or connection it opens (the X
// connection, the lexicon), and a message meant for standard error would land in that.
Fermes OuvrirDescripteursStandard() noexcept;

// Reads at most `taille` bytes: how many were read, 0 at the end of the input. An interrupted
// read is started again, and a descriptor that would not wait is waited for. Gives -1 on a
// failure, with its cause in `erreur` (an errno value).
long Lire(int descripteur, char* octets, std::size_t taille, int& erreur) noexcept;

// Writes every byte, in as many writes as the system takes. Gives 0, or the cause of the
// failure (an errno value) as soon as one write fails.
int Ecrire(int descripteur, std::string_view octets) noexcept;

// The cause of a failed read or write, as a user reads it: "c'est un dossier", "plus de place
// sur le support"...
std::u16string Raison(int erreur);

} // namespace ModuleDescripteurs
