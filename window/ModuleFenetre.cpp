#include "window/ModuleFenetre.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ModuleFenetre {

namespace {

inline constexpr Police PoliceNombre{FamillesSansSerif, 9.75, false};

// The box's name, which its label is heard as too, without the caption's colon.
inline constexpr std::u16string_view NomTxtNombre = u"Nombre à convertir";

// The place of the first option button; each next one lies right under the one before, so that
// four of them end above the result frame.
inline constexpr Place PlacePremiereOption{480, 1140, 1575, 240};
inline constexpr int EcartOptions = 240;

// The controls in their reading order; the one Option record stands for the option buttons, one
// for each way of writing, made from its row.
constexpr Fiche Modeles[] = {
    {Controle::Label2,
     Genre::Etiquette,
     u"Label2",
     {480, 600, 2415, 375},
     u"&Nombre à convertir :",
     {FamillesSansSerif, 9.75, true},
     {NomTxtNombre, u"Le nom de la case du nombre\u00A0; Alt+N y place le curseur"}},
    {Controle::TxtNombre,
     Genre::Saisie,
     u"TxtNombre",
     {3120, 600, 2535, 375},
     u"",
     PoliceNombre,
     {NomTxtNombre,
      u"Chiffres, et une virgule avant les décimales\u00A0; un point devient une virgule"}},
    // The ways of writing the number, one under the other below the label, left of "Convertir":
    // the choice is made before converting, and reads in that order.
    {Controle::Option, Genre::Option, u"Opt", PlacePremiereOption, u"", PoliceBoutons, {}},
    // Under "Convertir", whose number it writes: greyed where the choice takes no gender.
    {Controle::ChkFeminin,
     Genre::Case,
     u"ChkFeminin",
     {2520, 1800, 1575, 240},
     u"A&u féminin",
     PoliceBoutons,
     {u"Au féminin",
      u"Écrit un nombre ou un rang au féminin (vingt et une, première)\u00A0; une somme prend "
      u"le genre de sa monnaie"}},
    {Controle::CmdConvertir,
     Genre::Bouton,
     u"CmdConvertir",
     {2520, 1320, 1215, 375},
     u"&Convertir",
     PoliceBoutons,
     {u"Convertir", u"Écrit le nombre en lettres"}},
    {Controle::CmdFin,
     Genre::Bouton,
     u"CmdFin",
     {5640, 3720, 615, 375},
     u"&FIN",
     PoliceBoutons,
     {u"FIN", u"Ferme la fenêtre et quitte le programme"}},
    {Controle::CmdNewConv,
     Genre::Bouton,
     u"CmdNewConv",
     {3720, 3720, 1695, 375},
     u"&Autre conversion",
     PoliceBoutons,
     {u"Autre conversion", u"Efface le nombre et le résultat pour une nouvelle conversion"},
     false},
    {Controle::LblConverti,
     Genre::Resultat,
     u"LblConverti",
     {240, 2160, 5805, 1320},
     u"",
     {FamillesSansSerif, 12, false},
     {u"Résultat", u"Le nombre écrit en lettres"}}};

// Every figure of the layout is a whole number of pixels at 96 dots per inch, and the smallest
// window still holds every control whole: a figure that breaks either would be a typing error,
// and stops the build. (Where the option buttons after the first lie depends on the rows; the
// window layer's tests walk them all.)
constexpr bool PixelsEntiers(const Place& place) {
    return place.gauche % 15 == 0 && place.haut % 15 == 0 && place.largeur % 15 == 0 &&
           place.hauteur % 15 == 0;
}
constexpr bool Contient(int largeur, int hauteur, const Place& place) {
    return place.gauche + place.largeur <= largeur && place.haut + place.hauteur <= hauteur;
}
static_assert(LargeurInterieure % 15 == 0 && HauteurInterieure % 15 == 0);
static_assert(LargeurMinimale % 15 == 0 && HauteurMinimale % 15 == 0 && MargeLblConverti % 15 == 0);
static_assert(LargeurMinimale <= LargeurInterieure && HauteurMinimale <= HauteurInterieure);
static_assert(PixelsEntiers(PlaceImgFond) && EcartOptions % 15 == 0);
static_assert(std::ranges::all_of(Modeles, [](const Fiche& fiche) {
    return PixelsEntiers(fiche.place) && Contient(LargeurMinimale, HauteurMinimale, fiche.place) &&
           fiche.police.familles == FamillesSansSerif;
}));
static_assert(PoliceBoutons.familles == FamillesSansSerif);

struct Table {
    // The option buttons' names ("OptMontant"), which their records name.
    std::vector<std::u16string> nomsOptions;
    std::vector<Fiche> fiches;
};

Table Construire() {
    const std::span<const ModuleChoix::Choix> tous = ModuleChoix::Tous();
    Table table;
    table.nomsOptions.reserve(tous.size()); // the records keep views of them
    for (const Fiche& modele : Modeles) {
        if (modele.controle != Controle::Option) {
            table.fiches.push_back(modele);
            continue;
        }
        for (std::size_t i = 0; i < tous.size(); ++i) {
            const ModuleChoix::Choix& choix = tous[i];
            // The name without its accent: "OptVerifier".
            std::u16string nom = std::u16string(modele.nom) + std::u16string(choix.nom);
            std::ranges::replace(nom, u'é', u'e');
            table.nomsOptions.push_back(std::move(nom));
            Fiche option = modele;
            option.nom = table.nomsOptions.back();
            option.place.haut += static_cast<int>(i) * EcartOptions;
            option.legende = choix.legende;
            option.accessible = {choix.nom, choix.description};
            option.choix = &choix;
            option.ecriture = choix.ecriture;
            table.fiches.push_back(option);
        }
    }
    for (std::size_t rang = 0; rang < table.fiches.size(); ++rang) {
        table.fiches[rang].rang = rang;
    }
    return table;
}

const Table& LaTable() {
    static const Table table = Construire();
    return table;
}

} // namespace

std::span<const Fiche> Fiches() {
    return LaTable().fiches;
}

const Fiche& FicheDe(Controle controle) {
    const std::span<const Fiche> fiches = Fiches();
    const auto fiche = std::ranges::find(fiches, controle, &Fiche::controle);
    return fiche != fiches.end() ? *fiche : fiches.front();
}

const Fiche& FicheDe(Forme forme) {
    for (const Fiche& fiche : Fiches()) {
        if (fiche.ecriture != nullptr && fiche.ecriture->forme == forme) {
            return fiche;
        }
    }
    return FicheDe(Controle::Option);
}

const Fiche& FicheDe(const ModuleChoix::Choix& choix) {
    for (const Fiche& fiche : Fiches()) {
        if (fiche.choix == &choix) {
            return fiche;
        }
    }
    return FicheDe(Controle::Option);
}

const Fiche* FicheNommee(std::u16string_view nom) {
    const std::span<const Fiche> fiches = Fiches();
    const auto fiche = std::ranges::find(fiches, nom, &Fiche::nom);
    return fiche != fiches.end() ? &*fiche : nullptr;
}

Controle BoutonParDefaut(Controle focus) {
    switch (focus) {
    case Controle::CmdFin:
    case Controle::CmdNewConv:
        return focus;
    case Controle::TxtNombre:
    case Controle::LblConverti:
    case Controle::CmdConvertir:
    case Controle::Label2:
    case Controle::Option:
    case Controle::ChkFeminin:
        break;
    }
    return Controle::CmdConvertir;
}

} // namespace ModuleFenetre
