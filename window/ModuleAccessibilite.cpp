#include "window/ModuleAccessibilite.h"

#include <algorithm>
#include <cmath>

namespace ModuleAccessibilite {

namespace {

constexpr char16_t Insecable = u'\u00A0';

std::u16string EnChiffres(int n) {
    std::u16string chiffres;
    do {
        chiffres.insert(chiffres.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    } while (n > 0);
    return chiffres;
}

// The relative luminance of a colour of the sRGB screen, from 0 (black) to 1 (white).
double Luminance(const ModuleFenetre::Couleur& couleur) {
    const auto Lineaire = [](std::uint8_t composante) {
        const double c = composante / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Lineaire(couleur.rouge) + 0.7152 * Lineaire(couleur.vert) +
           0.0722 * Lineaire(couleur.bleu);
}

// The frame's border is drawn inside its inner margin, never over its words.
static_assert(BordureRefus <= ModuleFenetre::MargeLblConverti && BordureRefus % 15 == 0);

} // namespace

std::u16string Annonce(std::u16string_view texte, bool refus) {
    if (texte.empty()) {
        return {};
    }
    return refus ? u"Erreur\u00A0: " + std::u16string(texte) : std::u16string(texte);
}

std::u16string DescriptionOption(const ModuleChoix::Choix& choix) {
    const std::span<const ModuleChoix::Choix> tous = ModuleChoix::Tous();
    int rang = 0;
    for (std::size_t i = 0; i < tous.size(); ++i) {
        if (tous[i] == choix) {
            rang = static_cast<int>(i) + 1;
        }
    }
    return std::u16string(NomGroupeFormes) + u", " + EnChiffres(rang) + u" sur " +
           EnChiffres(static_cast<int>(tous.size())) + u". " + std::u16string(choix.description);
}

std::u16string AnnonceAutreConversion() {
    return std::u16string(
               ModuleFenetre::FicheDe(ModuleFenetre::Controle::TxtNombre).accessible.nom) +
           u", vide";
}

double Contraste(const ModuleFenetre::Couleur& texte, const ModuleFenetre::Couleur& fond) {
    const double a = Luminance(texte) + 0.05;
    const double b = Luminance(fond) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

std::u16string Typographie(std::u16string texte) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] != u' ') {
            continue;
        }
        const bool apresGuillemet = i > 0 && texte[i - 1] == u'«';
        const bool avantSigne =
            i + 1 < texte.size() &&
            std::u16string_view(u"»:;!?").find(texte[i + 1]) != std::u16string_view::npos;
        if (apresGuillemet || avantSigne) {
            texte[i] = Insecable;
        }
    }
    return texte;
}

std::u16string_view DescriptionActuelle(const ModuleFenetre::Fiche& fiche, bool refus) {
    return refus && fiche.genre == ModuleFenetre::Genre::Resultat ? DescriptionRefus
                                                                  : fiche.accessible.description;
}

} // namespace ModuleAccessibilite
