// vbnum-cli: the converter of the window program, for batches. One line out for each number in,
// whether it comes as an argument or as a line of standard input.
#include "cli/ModuleConsole.h"
#include "converter/ClsVerbanum.h"
#include "converter/ModuleFormes.h"
#include "converter/ModuleLecture.h"
#include "converter/ModuleVerification.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleDescripteurs.h"
#include "platform/ModuleTexte.h"

#include "VersionVbnum.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// What the exit status says; --help prints the same table.
enum CodeSortie : int {
    ToutConverti = 0,
    UnRefus = 1,
    MauvaisEmploi = 2,
    EntreeSortieImpossible = 3,
    ErreurInterne = 4,
};

// A line of standard input longer than this is no number worth holding: it is refused without
// being kept, and reading goes on after its line end. Leading zeros make long numbers possible,
// so the bound is generous; it keeps the memory of a run at a few MiB whatever comes in.
constexpr std::size_t LongueurMaxLigne = std::size_t{1} << 20;
// A line still without its end after this much is no text at all (/dev/zero, a disk image):
// reading stops there instead of running on for ever.
constexpr std::uint64_t LongueurAbandon = std::uint64_t{1} << 32;
// Bytes asked of standard input at a time, and gathered for standard output before a write.
constexpr std::size_t TailleTampon = std::size_t{1} << 16;

enum class Action { Aide, Version, Verifier, Lexique, Forme, Lire, Feminin };

struct Option {
    std::string_view courte; // empty when there is none
    std::string_view longue;
    std::string_view argument; // as the help shows it, empty when the option takes none
    std::string_view description;
    Action action;
    const ModuleFormes::Ecriture* ecriture = nullptr; // the way of writing it asks for
};

constexpr Option Options[] = {
    {"-h", "--help", "", "affiche cette aide", Action::Aide},
    {"", "--version", "", "affiche la version", Action::Version},
    {"", "--verifier", "[FICHIER]",
     "vérifie le lexique FICHIER (sans FICHIER, celui que\n"
     "lit le programme) et écrit chaque problème trouvé sur\n"
     "une ligne, « FICHIER:LIGNE: problème » ; se donne en\n"
     "premier",
     Action::Verifier},
    {"", "--lexique", "FICHIER",
     "convertit avec le lexique FICHIER au lieu de celui\n"
     "que lit le programme",
     Action::Lexique},
};

// Reading back, and the gender the words are asked in, after the ways of writing in the help.
constexpr Option OptionsApres[] = {
    {"", "--lire", "",
     "lit chaque TEXTE en lettres et écrit son nombre en\n"
     "chiffres (vingt et un euros : 21, avec --montant) ;\n"
     "un texte mal écrit donne ses chiffres, et sa faute\n"
     "avec la bonne écriture sur la sortie d'erreur",
     Action::Lire},
    {"", "--feminin", "",
     "écrit les nombres et les rangs au féminin (21 : vingt\n"
     "et une ; 1 : première) ; un montant prend le genre\n"
     "de sa monnaie",
     Action::Feminin},
};

// The options above, then one for each way of writing the command can ask for, from its row,
// then those of OptionsApres.
const std::vector<Option>& ToutesOptions() {
    static const std::vector<Option> toutes = [] {
        std::vector<Option> options(std::begin(Options), std::end(Options));
        for (const ModuleFormes::Ecriture& ecriture : ModuleFormes::Ecritures()) {
            if (!ecriture.option.empty()) {
                options.push_back(
                    {"", ecriture.option, "", ecriture.aide, Action::Forme, &ecriture});
            }
        }
        options.insert(options.end(), std::begin(OptionsApres), std::end(OptionsApres));
        return options;
    }();
    return toutes;
}

// 1048576 as "1 048 576".
std::string Milliers(std::uint64_t n) {
    std::string chiffres = std::to_string(n);
    for (std::size_t i = chiffres.size(); i > 3; i -= 3) {
        chiffres.insert(i - 3, 1, ' ');
    }
    return chiffres;
}

// The lexicon beside the program, named where its links lead (/etc/vbnum/Vbnum.ini for the
// package): the file a user edits.
std::string LexiqueDuProgramme();

std::string TexteAide() {
    std::string aide =
        "Usage : vbnum-cli [OPTION]... [--] [NOMBRE]...\n"
        "        vbnum-cli --lire [OPTION]... [--] [TEXTE]...\n"
        "        vbnum-cli --verifier [FICHIER]\n"
        "Écrit chaque NOMBRE en lettres, un par ligne. Sans NOMBRE, lit un nombre\n"
        "par ligne sur l'entrée standard et écrit chaque réponse dès que sa ligne\n"
        "est complète.\n"
        "\n"
        "Un nombre s'écrit avec des chiffres, et au plus une virgule suivie des\n"
        "décimales ; un point compte pour une virgule. Les chiffres peuvent être\n"
        "groupés par trois, séparés par des espaces (1 234 567,5). Les nombres\n"
        "négatifs ne sont pas lus. Un montant s'écrit aussi comme sur une facture :\n"
        "1.234,50, 1'234.50, 12.50 € ; un seul point suivi de trois chiffres (1.000)\n"
        "le fait refuser, faute de savoir s'il sépare des milliers ou des décimales.\n"
        "\n"
        "Les mots viennent du lexique que lit le programme, Vbnum.ini à côté de\n"
        "lui, ici :\n"
        "  " +
        LexiqueDuProgramme() +
        "\n"
        "(là où mènent ses liens : c'est ce fichier qu'on modifie), ou du fichier\n"
        "donné par --lexique. Avec --montant, chaque nombre est une somme d'argent ;\n"
        "avec --rang, un rang.\n"
        "\n"
        "Avec --lire, chaque argument, ou chaque ligne de l'entrée standard, est un\n"
        "TEXTE en lettres, lu avec les mots du lexique : un nombre (21,5), un montant\n"
        "avec --montant (21,50), un rang avec --rang (21). Un texte est juste quand\n"
        "il s'écrit exactement comme le programme écrit son nombre, en orthographe\n"
        "traditionnelle ou de 1990 ; les majuscules, les espaces en trop, un point\n"
        "final et l'apostrophe typographique ne sont pas des fautes.\n"
        "\n"
        "Sur l'entrée standard, une ligne finit par un saut de ligne, un retour\n"
        "chariot, ou les deux à la suite. Une ligne de plus de " +
        Milliers(LongueurMaxLigne) +
        " octets est\n"
        "refusée sans être lue, et la lecture reprend à la ligne suivante. Une ligne\n"
        "toujours sans fin après " +
        std::to_string(LongueurAbandon >> 30) +
        " Gio arrête la lecture : l'entrée n'est pas un texte.\n"
        "\n"
        "Un nombre refusé donne une ligne vide, et sa raison sur la sortie d'erreur ;\n"
        "avec --lire, un texte qui ne dit pas un seul nombre aussi.\n"
        "\n"
        "Options :\n";
    // The names in one column, the descriptions in the next; names too wide for theirs have
    // their description on the lines below.
    constexpr std::size_t Colonne = 18;
    for (const Option& option : ToutesOptions()) {
        std::string noms = "  " + std::string(option.courte.empty() ? "    " : "") +
                           std::string(option.courte) + (option.courte.empty() ? "" : ", ") +
                           std::string(option.longue);
        if (!option.argument.empty()) {
            noms += ' ' + std::string(option.argument);
        }
        if (noms.size() + 2 > Colonne) {
            noms += '\n';
            noms.append(Colonne, ' ');
        } else {
            noms.resize(Colonne, ' ');
        }
        aide += noms;
        for (const char c : option.description) {
            aide += c;
            if (c == '\n') {
                aide.append(Colonne, ' ');
            }
        }
        aide += '\n';
    }
    aide += "  --              termine les options : ce qui suit est un NOMBRE, même s'il\n"
            "                  commence par un tiret\n"
            "\n"
            "Un argument qui commence par un tiret suivi d'une lettre est une option ;\n"
            "« -5 » est un nombre (négatif, donc refusé).\n"
            "\n"
            "Code de sortie :\n"
            "  0  tout est converti\n"
            "  1  un nombre au moins est refusé (avec --lire : un texte au moins est\n"
            "     refusé ou mal écrit)\n"
            "  2  la commande est mal employée (une option inconnue, par exemple)\n"
            "  3  l'entrée ne peut pas être lue, ou la sortie ne peut pas être écrite\n"
            "  4  erreur interne (mémoire épuisée, dossier du programme introuvable...)\n"
            "Avec --verifier : 0 si le lexique ne présente aucun problème, 1 sinon ;\n"
            "2, 3 et 4 comme ci-dessus.\n";
    return aide;
}

std::string Utf8(std::u16string_view texte) {
    return ModuleTexte::VersUtf8(texte);
}

std::string LexiqueDuProgramme() {
    return Utf8(ModuleVbn::TexteLexique(ModuleVbn::CheminIniParDefaut()));
}

// Standard input cannot be read, or standard output written: the work stops here.
class ErreurFlux : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One message on standard error, written at once. Nothing is allocated here, so that even an
// exhausted memory is reported; a failure to write there has nowhere left to be told.
void Signaler(std::string_view message) {
    ModuleConsole::Ecrire(2, "vbnum-cli : ");
    ModuleConsole::Ecrire(2, message);
    ModuleConsole::Ecrire(2, "\n");
}

// Standard output, gathered here and written in large pieces; a write that fails throws.
class Sortie {
public:
    void Ecrire(std::string_view octets) {
        tampon_ += octets;
        if (tampon_.size() >= TailleTampon) {
            Vider();
        }
    }

    void Vider() {
        if (const int erreur = ModuleConsole::Ecrire(1, tampon_); erreur != 0) {
            tampon_.clear();
            throw ErreurFlux("écriture impossible sur la sortie standard : " +
                             Utf8(ModuleDescripteurs::Raison(erreur)) + '.');
        }
        tampon_.clear();
    }

private:
    std::string tampon_;
};

class Lot {
public:
    Lot(Sortie& sortie, Forme forme, ModuleOrthographe::Genre genre, bool lire)
        : sortie_(sortie), forme_(forme), genre_(genre), lire_(lire) {}

    // Writes the words of one input, or an empty line and the reason it was refused.
    void Convertir(std::string_view entree, std::string_view origine, std::size_t numero) {
        if (lire_) {
            Lire(entree, origine, numero);
            return;
        }
        // A dot is the converter's to read: a comma in a number, in a sum as invoices write it.
        std::u16string nb = ModuleTexte::DepuisUtf8(entree);
        ClsVerbanum convertisseur;
        convertisseur.NombreChiffres(nb);
        std::string mots;
        try {
            mots = Utf8(convertisseur.Conversion(std::move(nb), forme_, genre_));
        } catch (const ErreurConversion& erreur) {
            Refuser(origine, numero, erreur.what());
            return;
        }
        mots += '\n';
        sortie_.Ecrire(mots);
    }

    void Refuser(std::string_view origine, std::size_t numero, std::string_view raison) {
        sortie_.Ecrire("\n");
        Expliquer(origine, numero, raison);
    }

    // The reason an input is refused, without its empty line.
    void Expliquer(std::string_view origine, std::size_t numero, std::string_view raison) {
        // What came before is written first, so that answers and messages keep their order
        // when both streams go to one terminal.
        sortie_.Vider();
        Signaler(std::string(origine) + ' ' + std::to_string(numero) + " : " + std::string(raison));
        refus_ = true;
    }

    bool Refus() const { return refus_; }

private:
    // --lire: the digits of one text; a faulty one also its remark, a refused one an empty
    // line and its reason.
    void Lire(std::string_view entree, std::string_view origine, std::size_t numero) {
        const ModuleLecture::Resultat lu =
            ModuleLecture::Lire(ModuleTexte::DepuisUtf8(entree), forme_);
        if (lu.issue == ModuleLecture::Issue::Refusee) {
            Refuser(origine, numero, Utf8(lu.message));
            return;
        }
        sortie_.Ecrire(Utf8(lu.chiffres) + '\n');
        if (lu.issue == ModuleLecture::Issue::Fautive) {
            Expliquer(origine, numero, Utf8(lu.message));
        }
    }

    Sortie& sortie_;
    Forme forme_;
    ModuleOrthographe::Genre genre_;
    bool lire_;
    bool refus_ = false;
};

// Standard input cut into lines at CR, LF or CRLF, holding at most LongueurMaxLigne bytes of
// one line.
class LecteurLignes {
public:
    enum class Evenement { Ligne, TropLongue, Abandon, Fin };

    explicit LecteurLignes(Sortie& sortie) : sortie_(sortie) {}

    // The next thing that happens on the input. A line too long is told as soon as it passes
    // the bound, while the rest of it may be long in coming; its end then passes without a
    // word.
    Evenement Suivant() {
        if (rendue_) {
            NouvelleLigne();
        }
        for (;;) {
            if (debut_ == fin_) {
                if (!finEntree_) {
                    Remplir();
                    continue;
                }
                // The last line may lack its line end.
                if (longueur_ == 0 || tropLongue_) {
                    return Evenement::Fin;
                }
                rendue_ = true;
                return Evenement::Ligne;
            }
            if (apresCr_) {
                // The LF of a CRLF ends nothing more.
                apresCr_ = false;
                if (tampon_[debut_] == '\n') {
                    ++debut_;
                    continue;
                }
            }
            const char* const depart = tampon_ + debut_;
            const std::size_t reste = fin_ - debut_;
            const char* finLigne = static_cast<const char*>(std::memchr(depart, '\n', reste));
            const std::size_t avantLf =
                finLigne ? static_cast<std::size_t>(finLigne - depart) : reste;
            if (const void* cr = std::memchr(depart, '\r', avantLf)) {
                finLigne = static_cast<const char*>(cr);
            }
            const std::size_t morceau =
                finLigne ? static_cast<std::size_t>(finLigne - depart) : reste;
            debut_ += morceau;
            longueur_ += morceau;
            if (!tropLongue_) {
                if (ligne_.size() + morceau > LongueurMaxLigne) {
                    tropLongue_ = true;
                    std::string().swap(ligne_);
                    // The line end, if it came, is read at the next call.
                    return Evenement::TropLongue;
                }
                ligne_.append(depart, morceau);
            }
            if (finLigne) {
                ++debut_;
                apresCr_ = *finLigne == '\r';
                if (tropLongue_) {
                    NouvelleLigne();
                    continue;
                }
                rendue_ = true;
                return Evenement::Ligne;
            }
            if (tropLongue_ && longueur_ > LongueurAbandon) {
                return Evenement::Abandon;
            }
        }
    }

    // The text of a Ligne, without its line end.
    std::string_view Ligne() const { return ligne_; }
    // The number of the line that the last event is about, from 1.
    std::size_t Numero() const { return numero_; }

private:
    void NouvelleLigne() {
        rendue_ = false;
        ligne_.clear();
        longueur_ = 0;
        tropLongue_ = false;
        ++numero_;
    }

    void Remplir() {
        // Reading may wait: what is answered so far goes out first.
        sortie_.Vider();
        int erreur = 0;
        const long lus = ModuleDescripteurs::Lire(0, tampon_, sizeof tampon_, erreur);
        if (lus < 0) {
            throw ErreurFlux("lecture impossible sur l'entrée standard : " +
                             Utf8(ModuleDescripteurs::Raison(erreur)) + '.');
        }
        debut_ = 0;
        fin_ = static_cast<std::size_t>(lus);
        finEntree_ = lus == 0;
    }

    Sortie& sortie_;
    char tampon_[TailleTampon];
    std::size_t debut_ = 0;
    std::size_t fin_ = 0;
    bool finEntree_ = false;
    bool apresCr_ = false;
    std::string ligne_;
    std::uint64_t longueur_ = 0; // bytes of the line so far, kept or not
    bool tropLongue_ = false;
    bool rendue_ = false;
    std::size_t numero_ = 1;
};

// Reads standard input to its end; false when it stopped at a line that never ends, so that the
// lines after it, if any, were neither read nor answered.
bool LireEntree(Lot& lot, Sortie& sortie) {
    LecteurLignes lecteur(sortie);
    for (;;) {
        switch (lecteur.Suivant()) {
        case LecteurLignes::Evenement::Ligne:
            lot.Convertir(lecteur.Ligne(), "ligne", lecteur.Numero());
            break;
        case LecteurLignes::Evenement::TropLongue:
            lot.Refuser("ligne", lecteur.Numero(),
                        "La ligne compte plus de " + Milliers(LongueurMaxLigne) +
                            " octets ; elle est refusée sans être lue.");
            break;
        case LecteurLignes::Evenement::Abandon:
            lot.Expliquer("ligne", lecteur.Numero(),
                          "Toujours pas de fin de ligne après " +
                              std::to_string(LongueurAbandon >> 30) +
                              " Gio : l'entrée n'est pas un texte, la lecture s'arrête là.");
            return false;
        case LecteurLignes::Evenement::Fin:
            return true;
        }
    }
}

// An option is a dash and a letter, or two dashes and a name. Anything else that begins with
// a dash ("-5", "-1,5", "-") is an input, which the converter then names for what it is.
bool EstOption(std::string_view argument) {
    const auto lettre = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (argument.size() < 2 || argument[0] != '-') {
        return false;
    }
    return lettre(argument[1]) ||
           (argument[1] == '-' && argument.size() > 2 && lettre(argument[2]));
}

const Option* TrouverOption(std::string_view argument) {
    for (const Option& option : ToutesOptions()) {
        if (argument == option.longue || (!option.courte.empty() && argument == option.courte)) {
            return &option;
        }
    }
    return nullptr;
}

void MalEmployee(std::string_view raison) {
    Signaler(std::string(raison) + "\nEssayez « vbnum-cli --help ».");
}

// A file named on the command line. Arguments are UTF-8 here on every system; the path takes
// them as UTF-8, so that Windows gets its wide name (a std::string would go through the 8-bit
// code page, and 数 or ∑ would name another file), and other systems the bytes as they are.
std::filesystem::path CheminArgument(std::string_view argument) {
    return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
}

// vbnum-cli --verifier [FICHIER]: each finding of the check on a line of its own; status 1 when
// there is any.
int VerifierLexique(const std::vector<std::string>& arguments, Sortie& sortie) {
    const std::filesystem::path fichier =
        arguments.size() == 2 ? CheminArgument(arguments[1]) : ModuleVbn::CheminIniParDefaut();
    const auto constats = ModuleVerification::VerifierLexique(fichier);
    // Each finding as compilers write theirs, "FICHIER:LIGNE: message", which editors and
    // terminals follow to the line; the file named where its links lead, the one to edit.
    const std::string nom = constats.empty() ? "" : Utf8(ModuleVbn::TexteLexique(fichier));
    for (const ModuleVerification::Constat& constat : constats) {
        sortie.Ecrire(nom + ':');
        if (constat.ligne != 0) {
            sortie.Ecrire(std::to_string(constat.ligne) + ':');
        }
        sortie.Ecrire(' ' + Utf8(constat.texte) + '\n');
    }
    if (constats.empty()) {
        sortie.Ecrire("Le lexique « " + Utf8(ModuleVbn::TexteLexique(fichier)) +
                      " » ne présente aucun problème.\n");
    }
    sortie.Vider();
    return constats.empty() ? ToutConverti : UnRefus;
}

int Executer(const std::vector<std::string>& arguments, const ModuleDescripteurs::Fermes& fermes,
             Sortie& sortie) {
    // The check takes the command line for itself: the option, then at most one file.
    const bool verifier = !arguments.empty() && arguments.front() == "--verifier";
    if (verifier && arguments.size() > 2) {
        MalEmployee("--verifier prend au plus un fichier.");
        return MauvaisEmploi;
    }
    std::optional<Action> action;
    // How each number is written: the option of one way of writing, or none.
    const ModuleFormes::Ecriture* forme = nullptr;
    // The lexicon given by --lexique, read by the same rules as the one beside the program.
    std::optional<std::filesystem::path> lexique;
    bool feminin = false;
    // --lire: each input is a text in words, read back to its digits.
    bool lire = false;
    // Each input with its rank among the numbers, which messages give (« nombre 1 »), whatever
    // options come before it.
    std::vector<std::pair<std::size_t, std::string_view>> nombres;
    bool options = true;
    for (std::size_t i = 0; i < arguments.size() && !verifier; ++i) {
        const std::string_view argument = arguments[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && EstOption(argument)) {
            const Option* option = TrouverOption(argument);
            if (!option) {
                MalEmployee("option inconnue : " + std::string(argument));
                return MauvaisEmploi;
            }
            if (option->action == Action::Verifier) {
                MalEmployee("--verifier se donne en premier, suivi au plus d'un fichier.");
                return MauvaisEmploi;
            }
            if (option->action == Action::Lexique) {
                if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
                    MalEmployee("--lexique demande un fichier : --lexique FICHIER.");
                    return MauvaisEmploi;
                }
                if (lexique) {
                    MalEmployee("--lexique se donne une seule fois.");
                    return MauvaisEmploi;
                }
                lexique = CheminArgument(arguments[++i]);
                continue;
            }
            if (option->action == Action::Forme) {
                if (forme && forme != option->ecriture) {
                    // Named in the order of the help.
                    const auto [premiere, seconde] = std::minmax(forme, option->ecriture);
                    MalEmployee(std::string(premiere->option) + " et " +
                                std::string(seconde->option) + " ne se donnent pas ensemble.");
                    return MauvaisEmploi;
                }
                forme = option->ecriture;
                continue;
            }
            if (option->action == Action::Feminin) {
                feminin = true;
                continue;
            }
            if (option->action == Action::Lire) {
                lire = true;
                continue;
            }
            action = action.value_or(option->action);
        } else {
            nombres.emplace_back(nombres.size() + 1, argument);
        }
    }

    // Started without a standard output, whatever is written lands on the null device: an
    // answer would be lost and the run would claim success.
    if (fermes.sortie) {
        throw ErreurFlux("écriture impossible sur la sortie standard : elle est fermée.");
    }
    if (verifier) {
        return VerifierLexique(arguments, sortie);
    }
    if (action == Action::Aide) {
        sortie.Ecrire(TexteAide());
        sortie.Vider();
        return ToutConverti;
    }
    if (action == Action::Version) {
        sortie.Ecrire(std::string(VersionVbnum::Affichee) + '\n');
        sortie.Vider();
        return ToutConverti;
    }

    ModuleVbn::CheminIni = lexique ? *lexique : ModuleVbn::CheminIniParDefaut();

    Lot lot(sortie, (forme ? *forme : ModuleFormes::Ecritures().front()).forme,
            feminin ? ModuleOrthographe::Genre::Feminin : ModuleOrthographe::Genre::Masculin, lire);
    if (!nombres.empty()) {
        for (const auto& [position, nombre] : nombres) {
            lot.Convertir(nombre, "nombre", position);
        }
    } else {
        if (fermes.entree) {
            throw ErreurFlux("lecture impossible sur l'entrée standard : elle est fermée.");
        }
        if (!LireEntree(lot, sortie)) {
            // The input was not read to its end: what came after that line is lost.
            sortie.Vider();
            return EntreeSortieImpossible;
        }
    }
    sortie.Vider();
    return lot.Refus() ? UnRefus : ToutConverti;
}

// An internal failure: the answers already made still go out, then the reason the run stops.
int Interrompre(Sortie& sortie, std::string_view raison) {
    try {
        sortie.Vider();
    } catch (const ErreurFlux&) {
    }
    Signaler(raison);
    return ErreurInterne;
}

} // namespace

int main(int argc, char** argv) {
    // First of all: a closed standard descriptor must not be taken by the lexicon's file.
    const ModuleDescripteurs::Fermes fermes = ModuleDescripteurs::OuvrirDescripteursStandard();
    ModuleConsole::PreparerFlux();
    Sortie sortie;
    try {
        return Executer(ModuleConsole::Arguments(argc, argv), fermes, sortie);
    } catch (const ErreurFlux& erreur) {
        Signaler(erreur.what());
        return EntreeSortieImpossible;
    } catch (const std::bad_alloc&) {
        return Interrompre(sortie, "mémoire épuisée : le travail s'arrête là.");
    } catch (const std::exception& erreur) {
        return Interrompre(sortie, erreur.what());
    }
}
