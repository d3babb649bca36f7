#include "window/ModuleFenetre.h"

#include "window/ModuleAccessibilite.h"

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

// A French message naming the file, set as French typography sets it, as UTF-8 for what().
ErreurChargement Erreur(std::u16string_view avant, const std::filesystem::path& chemin,
                        std::u16string_view apres) {
    std::u16string message(avant);
    message += ModuleVbn::TexteChemin(chemin);
    message += apres;
    return ErreurChargement(ModuleTexte::VersUtf8(ModuleAccessibilite::Typographie(message)));
}

} // namespace

std::filesystem::path CheminImage() {
    return ModuleVbn::CheminDansDossier(ModuleVbn::DossierProgramme(), NomImage);
}

void VerifierImage(const std::filesystem::path& chemin) {
    std::error_code erreur;
    const std::filesystem::file_status etat = std::filesystem::status(chemin, erreur);
    if (etat.type() == std::filesystem::file_type::not_found) {
        throw Erreur(u"L'image de fond « ", chemin,
                     u" » est introuvable. Réinstallez le programme pour retrouver l'image "
                     u"d'origine.");
    }
    if (!std::filesystem::is_regular_file(etat)) {
        throw ImageIllisible(chemin);
    }
}

namespace {

bool EstJpeg(std::span<const std::uint8_t> octets) {
    return octets.size() >= 2 && octets[0] == 0xFF && octets[1] == 0xD8;
}

// The segments of a JPEG before its first scan, each marker with the place of its 0xFF, until
// `surSegment` answers true or the scan's header is passed. Gives the place the walk stopped at:
// the first byte after the scan's header when it went that far.
template <class Visiteur>
std::size_t ParcourirSegments(std::span<const std::uint8_t> octets, Visiteur surSegment) {
    std::size_t i = 2;
    while (i + 4 <= octets.size() && octets[i] == 0xFF) {
        const std::uint8_t marqueur = octets[i + 1];
        if (marqueur == 0xFF) {
            ++i;
            continue;
        }
        if (surSegment(marqueur, i)) {
            return i;
        }
        i += 2 + (std::size_t{octets[i + 2]} << 8 | octets[i + 3]);
        if (marqueur == 0xDA) {
            break;
        }
    }
    return i;
}

} // namespace

bool JpegEntier(std::span<const std::uint8_t> octets) {
    if (!EstJpeg(octets)) {
        return true;
    }
    // Inside compressed data a 0xFF byte is followed by 0 or a restart marker only, so the
    // end-of-image marker found there is the picture's own.
    for (std::size_t i = ParcourirSegments(octets, [](std::uint8_t, std::size_t) { return false; });
         i + 1 < octets.size(); ++i) {
        if (octets[i] == 0xFF && octets[i + 1] == 0xD9) {
            return true;
        }
    }
    return false;
}

ErreurChargement ImageIllisible(const std::filesystem::path& chemin) {
    return Erreur(u"L'image de fond « ", chemin,
                  u" » ne peut pas être lue. Vérifiez que vous avez le droit de la lire, ou "
                  u"réinstallez le programme pour retrouver l'image d'origine.");
}

ErreurChargement ImageInvalide(const std::filesystem::path& chemin) {
    return Erreur(u"Le fichier « ", chemin,
                  u" » n'est pas une image lisible : l'image de fond doit être un JPEG. "
                  u"Réinstallez le programme pour retrouver l'image d'origine.");
}

ErreurChargement ImageEndommagee(const std::filesystem::path& chemin) {
    return Erreur(u"L'image de fond « ", chemin,
                  u" » est endommagée : elle ne se lit pas jusqu'au bout. Réinstallez le "
                  u"programme pour retrouver l'image d'origine.");
}

std::optional<DimensionsImage> DimensionsJpeg(std::span<const std::uint8_t> octets) {
    if (!EstJpeg(octets)) {
        return std::nullopt;
    }
    // The frame header is one of the segments before the first scan.
    std::optional<DimensionsImage> dimensions;
    ParcourirSegments(octets, [&](std::uint8_t marqueur, std::size_t i) {
        // SOF0 to SOF15, but DHT (C4), JPG (C8) and DAC (CC): precision, height, width.
        if (marqueur >= 0xC0 && marqueur <= 0xCF && marqueur != 0xC4 && marqueur != 0xC8 &&
            marqueur != 0xCC) {
            if (i + 9 <= octets.size()) {
                dimensions = DimensionsImage{std::uint32_t{octets[i + 7]} << 8 | octets[i + 8],
                                             std::uint32_t{octets[i + 5]} << 8 | octets[i + 6]};
            }
            return true;
        }
        return marqueur == 0xDA || marqueur == 0xD9;
    });
    return dimensions;
}

void RefuserSiTropGrande(const std::filesystem::path& chemin,
                         std::span<const std::uint8_t> octets) {
    const std::optional<DimensionsImage> dimensions = DimensionsJpeg(octets);
    if (!dimensions) {
        return;
    }
    const std::uint64_t memoire = std::uint64_t{4} * dimensions->largeur * dimensions->hauteur;
    if (memoire <= MaxOctetsImage) {
        return;
    }
    // In French, digits grouped by three with a no-break space, and the memory in binary units.
    const auto groupe = [](std::uint64_t n) {
        std::u16string chiffres = ModuleTexte::Decimal(static_cast<std::size_t>(n));
        for (std::size_t i = chiffres.size(); i > 3; i -= 3) {
            chiffres.insert(i - 3, 1, u'\u00A0');
        }
        return chiffres;
    };
    constexpr std::uint64_t Gio = std::uint64_t{1} << 30;
    const std::u16string taille = memoire >= Gio
                                      ? groupe((memoire + Gio / 2) / Gio) + u"\u00A0Gio"
                                      : groupe((memoire + (Gio >> 11)) >> 20) + u"\u00A0Mio";
    throw Erreur(u"L'image de fond « ", chemin,
                 u" » est trop grande pour cette machine : " + groupe(dimensions->largeur) +
                     u" × " + groupe(dimensions->hauteur) + u" pixels, qui demanderaient " +
                     taille + u" de mémoire pour être affichés.");
}

ErreurChargement ImageNonDecodee(const std::filesystem::path& chemin, std::string_view debut) {
    // Every JPEG opens with its start-of-image marker and the first byte of the next marker.
    return debut.starts_with("\xFF\xD8\xFF") ? ImageEndommagee(chemin) : ImageInvalide(chemin);
}

// The tests come in this order; the codes that pass are left as they are.
void TxtNombre_KeyPress(std::int16_t& code, Forme forme) {
    if (code == 46) {
        code = forme == Forme::Montant ? code : std::int16_t{44};
    } else if (code == 8) {
    } else if (code == 44) {
    } else if (code >= 48 && code <= 57) {
    } else {
        code = 0;
    }
}

std::u16string Filtrer(std::u16string_view texte, Forme forme) {
    std::u16string garde;
    garde.reserve(texte.size());
    for (const char16_t unite : texte) {
        auto code = static_cast<std::int16_t>(unite);
        TxtNombre_KeyPress(code, forme);
        if (code != 0) {
            garde.push_back(static_cast<char16_t>(static_cast<std::uint16_t>(code)));
        }
    }
    return garde;
}

std::u16string TexteColle(std::u16string_view texte, Forme forme) {
    if (texte.ends_with(u"\r\n")) {
        texte.remove_suffix(2);
    } else if (texte.ends_with(u'\n') || texte.ends_with(u'\r')) {
        texte.remove_suffix(1);
    }
    std::u16string colle(texte);
    if (forme != Forme::Montant) {
        std::replace(colle.begin(), colle.end(), u'.', u',');
    }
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

std::optional<std::string> ReponseAuxOptions(std::span<const std::string_view> arguments) {
    for (const std::string_view argument : arguments) {
        if (argument == "--") {
            break;
        }
        if (argument == "--help" || argument == "-h") {
            return std::string(AideAvantLexique) +
                   ModuleTexte::VersUtf8(ModuleVbn::TexteLexique(ModuleVbn::CheminIniParDefaut())) +
                   std::string(Aide);
        }
        if (argument == "--version") {
            return std::string(VersionVbnum::Affichee) + '\n';
        }
    }
    return std::nullopt;
}

std::optional<std::string> MessageOptionInconnue(std::span<const std::string_view> restants) {
    for (const std::string_view argument : restants) {
        if (argument == "--") {
            break;
        }
        if (argument.size() > 1 && argument.front() == '-') {
            // Worded as vbnum-cli words it.
            return "vbnum : option inconnue : " + std::string(argument) +
                   "\nEssayez « vbnum --help ».\n";
        }
    }
    return std::nullopt;
}

std::optional<int> RepondreAuxOptions(std::span<const std::string_view> arguments,
                                      bool sortieFermee) {
    const std::optional<std::string> reponse = ReponseAuxOptions(arguments);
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
    const std::optional<std::string> message = MessageOptionInconnue(restants);
    if (!message) {
        return std::nullopt;
    }
    // Straight to the descriptor, as the answers are: a Windows program given its console only
    // once started has no C error stream on it.
    ModuleDescripteurs::Ecrire(2, *message);
    return 2;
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
