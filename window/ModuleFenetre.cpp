#include "window/ModuleFenetre.h"

#include "lexicon/ModuleVbn.h"
#include "platform/ModuleDescripteurs.h"
#include "platform/ModuleTexte.h"

#include "VersionVbnum.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <system_error>

namespace ModuleFenetre {

namespace {

// Every figure of the layout is a whole number of pixels at 96 dots per inch: one that is not
// would be a typing error, and stops the build.
constexpr bool PixelsEntiers(const Place& place) {
    return place.gauche % 15 == 0 && place.haut % 15 == 0 && place.largeur % 15 == 0 &&
           place.hauteur % 15 == 0;
}
static_assert(LargeurInterieure % 15 == 0 && HauteurInterieure % 15 == 0);
static_assert(PixelsEntiers(PlaceCmdNewConv) && PixelsEntiers(PlaceCmdFin) &&
              PixelsEntiers(PlaceCmdConvertir) && PixelsEntiers(PlaceTxtNombre) &&
              PixelsEntiers(PlaceLabel2) && PixelsEntiers(PlaceLblConverti) &&
              PixelsEntiers(PlaceImgFond) && PixelsEntiers(PlaceOptNombre) &&
              PixelsEntiers(PlaceOptMontant) && PixelsEntiers(PlaceOptRang));

// The smallest window still holds every control whole.
constexpr bool Contient(int largeur, int hauteur, const Place& place) {
    return place.gauche + place.largeur <= largeur && place.haut + place.hauteur <= hauteur;
}
static_assert(LargeurMinimale % 15 == 0 && HauteurMinimale % 15 == 0 && MargeLblConverti % 15 == 0);
static_assert(Contient(LargeurMinimale, HauteurMinimale, PlaceCmdNewConv) &&
              Contient(LargeurMinimale, HauteurMinimale, PlaceCmdFin) &&
              Contient(LargeurMinimale, HauteurMinimale, PlaceCmdConvertir) &&
              Contient(LargeurMinimale, HauteurMinimale, PlaceTxtNombre) &&
              Contient(LargeurMinimale, HauteurMinimale, PlaceLabel2) &&
              Contient(LargeurMinimale, HauteurMinimale, PlaceLblConverti) &&
              Contient(LargeurMinimale, HauteurMinimale, PlaceOptNombre) &&
              Contient(LargeurMinimale, HauteurMinimale, PlaceOptMontant) &&
              Contient(LargeurMinimale, HauteurMinimale, PlaceOptRang));
static_assert(LargeurMinimale <= LargeurInterieure && HauteurMinimale <= HauteurInterieure);

// The help, around the lexicon's name: the file the program reads, where its links lead
// (/etc/vbnum/Vbnum.ini for the package), the one a user edits.
constexpr std::string_view AideAvantLexique =
    "Usage : vbnum [--help | --version]\n"
    "Ouvre la fenêtre « Conversion de nombres en lettres » : tapez un nombre,\n"
    "puis Entrée ou « Convertir », et lisez-le en lettres. Les mots viennent du\n"
    "lexique Vbnum.ini à côté du programme, ici :\n"
    "  ";
constexpr std::string_view Aide =
    "\n"
    "(là où mènent ses liens : c'est ce fichier qu'on modifie).\n"
    "\n"
    "  -h, --help     affiche cette aide\n"
    "      --version  affiche la version\n"
    "\n"
#ifndef _WIN32
    "Les options de Qt (-platform, -display...) sont acceptées aussi. "
#endif
    "Pour\nconvertir des nombres en série : vbnum-cli --help.\n";

// A French message naming the file, as UTF-8 for what().
ErreurChargement Erreur(std::u16string_view avant, const std::filesystem::path& chemin,
                        std::u16string_view apres) {
    std::u16string message(avant);
    message += ModuleVbn::TexteChemin(chemin);
    message += apres;
    return ErreurChargement(ModuleTexte::VersUtf8(message));
}

} // namespace

std::filesystem::path CheminImage() {
    return ModuleVbn::CheminDansDossier(ModuleVbn::DossierProgramme(), NomImage);
}

void VerifierImage(const std::filesystem::path& chemin) {
    std::error_code erreur;
    const std::filesystem::file_status etat = std::filesystem::status(chemin, erreur);
    if (etat.type() == std::filesystem::file_type::not_found) {
        throw Erreur(u"L'image de fond « ", chemin, u" » est introuvable.");
    }
    if (!std::filesystem::is_regular_file(etat)) {
        throw ImageIllisible(chemin);
    }
}

bool JpegEntier(std::span<const std::uint8_t> octets) {
    if (octets.size() < 2 || octets[0] != 0xFF || octets[1] != 0xD8) {
        return true;
    }
    // The segments before the first scan, each with its length, the scan's header included.
    std::size_t i = 2;
    while (i + 4 <= octets.size() && octets[i] == 0xFF) {
        const std::uint8_t marqueur = octets[i + 1];
        if (marqueur == 0xFF) {
            ++i;
            continue;
        }
        i += 2 + (std::size_t{octets[i + 2]} << 8 | octets[i + 3]);
        if (marqueur == 0xDA) {
            break;
        }
    }
    // Inside compressed data a 0xFF byte is followed by 0 or a restart marker only, so the
    // end-of-image marker found there is the picture's own.
    for (; i + 1 < octets.size(); ++i) {
        if (octets[i] == 0xFF && octets[i + 1] == 0xD9) {
            return true;
        }
    }
    return false;
}

ErreurChargement ImageIllisible(const std::filesystem::path& chemin) {
    return Erreur(u"L'image de fond « ", chemin, u" » ne peut pas être lue.");
}

ErreurChargement ImageInvalide(const std::filesystem::path& chemin) {
    return Erreur(u"Le fichier « ", chemin,
                  u" » n'est pas une image lisible : l'image de fond doit être un JPEG.");
}

ErreurChargement ImageEndommagee(const std::filesystem::path& chemin) {
    return Erreur(u"L'image de fond « ", chemin,
                  u" » est endommagée : elle ne se lit pas jusqu'au bout. Réinstallez le "
                  u"programme pour retrouver l'image d'origine.");
}

// The tests come in this order; the codes that pass are left as they are.
void TxtNombre_KeyPress(std::int16_t& code) {
    if (code == 46) {
        code = 44;
    } else if (code == 8) {
    } else if (code == 44) {
    } else if (code >= 48 && code <= 57) {
    } else {
        code = 0;
    }
}

std::u16string Filtrer(std::u16string_view texte) {
    std::u16string garde;
    garde.reserve(texte.size());
    for (const char16_t unite : texte) {
        auto code = static_cast<std::int16_t>(unite);
        TxtNombre_KeyPress(code);
        if (code != 0) {
            garde.push_back(static_cast<char16_t>(static_cast<std::uint16_t>(code)));
        }
    }
    return garde;
}

std::u16string TexteColle(std::u16string_view texte) {
    if (texte.ends_with(u"\r\n")) {
        texte.remove_suffix(2);
    } else if (texte.ends_with(u'\n') || texte.ends_with(u'\r')) {
        texte.remove_suffix(1);
    }
    std::u16string colle(texte);
    std::replace(colle.begin(), colle.end(), u'.', u',');
    return colle;
}

Controle BoutonParDefaut(Controle focus) {
    switch (focus) {
    case Controle::CmdFin:
    case Controle::CmdNewConv:
        return focus;
    case Controle::TxtNombre:
    case Controle::LblConverti:
    case Controle::CmdConvertir:
    case Controle::OptNombre:
    case Controle::OptMontant:
    case Controle::OptRang:
        break;
    }
    return Controle::CmdConvertir;
}

namespace {

// Each control's name in the program, and what a screen reader says of it.
struct Fiche {
    Controle controle;
    std::u16string_view nom;
    Accessible accessible;
};

constexpr Fiche Fiches[] = {
    {Controle::TxtNombre, u"TxtNombre", {NomTxtNombre, DescriptionTxtNombre}},
    {Controle::LblConverti, u"LblConverti", {NomLblConverti, DescriptionLblConverti}},
    {Controle::CmdConvertir, u"CmdConvertir", {NomCmdConvertir, DescriptionCmdConvertir}},
    {Controle::CmdFin, u"CmdFin", {NomCmdFin, DescriptionCmdFin}},
    {Controle::CmdNewConv, u"CmdNewConv", {NomCmdNewConv, DescriptionCmdNewConv}},
    {Controle::OptNombre, u"OptNombre", {NomOptNombre, DescriptionOptNombre}},
    {Controle::OptMontant, u"OptMontant", {NomOptMontant, DescriptionOptMontant}},
    {Controle::OptRang, u"OptRang", {NomOptRang, DescriptionOptRang}}};
static_assert(std::size(Fiches) == LesControles.size());

const Fiche* FicheDe(Controle controle) {
    for (const Fiche& fiche : Fiches) {
        if (fiche.controle == controle) {
            return &fiche;
        }
    }
    return nullptr;
}

} // namespace

Accessible AccessibleDe(Controle controle) {
    const Fiche* fiche = FicheDe(controle);
    return fiche != nullptr ? fiche->accessible : Accessible{};
}

std::u16string_view NomDe(Controle controle) {
    const Fiche* fiche = FicheDe(controle);
    return fiche != nullptr ? fiche->nom : std::u16string_view();
}

std::optional<Controle> ControleNomme(std::u16string_view nom) {
    for (const Fiche& fiche : Fiches) {
        if (fiche.nom == nom) {
            return fiche.controle;
        }
    }
    return std::nullopt;
}

Controle OptionDe(Forme forme) {
    switch (forme) {
    case Forme::Montant:
        return Controle::OptMontant;
    case Forme::Rang:
        return Controle::OptRang;
    case Forme::Nombre:
        break;
    }
    return Controle::OptNombre;
}

std::optional<Forme> FormeDe(Controle controle) {
    switch (controle) {
    case Controle::OptNombre:
        return Forme::Nombre;
    case Controle::OptMontant:
        return Forme::Montant;
    case Controle::OptRang:
        return Forme::Rang;
    default:
        return std::nullopt;
    }
}

std::optional<int> RepondreAuxOptions(std::span<const std::string_view> arguments,
                                      bool sortieFermee) {
    std::optional<std::string> reponse;
    for (const std::string_view argument : arguments) {
        if (argument == "--") {
            break;
        }
        if (argument == "--help" || argument == "-h") {
            reponse =
                std::string(AideAvantLexique) +
                ModuleTexte::VersUtf8(ModuleVbn::TexteLexique(ModuleVbn::CheminIniParDefaut())) +
                std::string(Aide);
        } else if (argument == "--version") {
            reponse = std::string(VersionVbnum::Affichee) + '\n';
        }
        if (reponse) {
            break;
        }
    }
    if (!reponse) {
        return std::nullopt;
    }
    const int erreur = sortieFermee ? EBADF : ModuleDescripteurs::Ecrire(1, *reponse);
    if (erreur != 0) {
        // C's stream, not std::cerr: C++'s standard streams would be set up at every start.
        std::fprintf(stderr, "vbnum : écriture impossible sur la sortie standard : %s.\n",
                     ModuleTexte::VersUtf8(ModuleDescripteurs::Raison(erreur)).c_str());
        return 3;
    }
    return EXIT_SUCCESS;
}

std::optional<int> RefuserOptionsInconnues(std::span<const std::string_view> restants) {
    for (const std::string_view argument : restants) {
        if (argument == "--") {
            break;
        }
        if (argument.size() > 1 && argument.front() == '-') {
            // C's stream, not std::cerr: C++'s standard streams would be set up at every start.
            // Worded as vbnum-cli words it.
            std::fprintf(stderr, "vbnum : option inconnue : %.*s\nEssayez « vbnum --help ».\n",
                         static_cast<int>(argument.size()), argument.data());
            return 2;
        }
    }
    return std::nullopt;
}

std::string MessageSansAffichage(std::string_view affichage) {
    std::string message = "aucun affichage graphique n'est accessible";
    if (affichage.empty()) {
        message += " (la variable DISPLAY n'est pas définie)";
    } else {
        message += " (DISPLAY vaut « ";
        message += affichage;
        message += " »)";
    }
    message += " : la fenêtre ne peut pas s'ouvrir. Lancez vbnum depuis une session de bureau, "
               "ou convertissez les nombres avec vbnum-cli.";
    return message;
}

} // namespace ModuleFenetre
