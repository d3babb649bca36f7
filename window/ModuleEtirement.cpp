#include "window/ModuleEtirement.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ModuleEtirement {

namespace {

// Weights in 1/16384ths: their sum is exactly one for every pixel made, so a plain area stays
// the very same colour.
constexpr int BitsPoids = 14;
constexpr int Un = 1 << BitsPoids;

// For each pixel of the result along one axis, the first source pixel it takes from and the
// weights of that pixel and of those after it.
struct Contributions {
    std::vector<int> debut;
    std::vector<int> nombre;
    std::vector<int> poids; // `largeurFiltre` weights per result pixel
    std::size_t largeurFiltre = 0;
};

// Shrinking, each result pixel is the average of the source's area it covers, each source pixel
// weighed by the part of it inside; enlarging, it is interpolated between the two source pixels
// nearest its centre. Source pixel k covers [k, k + 1).
Contributions Calculer(int tailleSource, int taille) {
    Contributions c;
    const double echelle = static_cast<double>(tailleSource) / taille;
    c.largeurFiltre = static_cast<std::size_t>(std::ceil(echelle)) + 2;
    c.debut.resize(static_cast<std::size_t>(taille));
    c.nombre.resize(static_cast<std::size_t>(taille));
    c.poids.assign(static_cast<std::size_t>(taille) * c.largeurFiltre, 0);
    std::vector<double> bruts(c.largeurFiltre);
    for (int i = 0; i < taille; ++i) {
        int premier = 0;
        int n = 0;
        if (echelle > 1) {
            const double debut = i * echelle;
            const double fin = std::min<double>(tailleSource, (i + 1) * echelle);
            premier = static_cast<int>(std::floor(debut));
            for (int k = premier; k < fin && static_cast<std::size_t>(n) < c.largeurFiltre;
                 ++k, ++n) {
                bruts[static_cast<std::size_t>(n)] =
                    std::min<double>(k + 1, fin) - std::max<double>(k, debut);
            }
        } else {
            // Beyond the first and last centres, the border pixel alone.
            const double position = std::clamp((i + 0.5) * echelle - 0.5, 0.0, tailleSource - 1.0);
            premier = static_cast<int>(std::floor(position));
            const double fraction = position - premier;
            bruts[0] = 1 - fraction;
            n = 1;
            if (fraction > 0 && premier + 1 < tailleSource) {
                bruts[1] = fraction;
                n = 2;
            }
        }
        double somme = 0;
        for (int j = 0; j < n; ++j) {
            somme += bruts[static_cast<std::size_t>(j)];
        }
        // Rounded one by one, the remainder on the heaviest, so that the sum stays exact.
        int* const ligne = &c.poids[static_cast<std::size_t>(i) * c.largeurFiltre];
        int total = 0;
        int lourd = 0;
        for (int j = 0; j < n; ++j) {
            ligne[j] =
                static_cast<int>(std::lround(bruts[static_cast<std::size_t>(j)] / somme * Un));
            total += ligne[j];
            lourd = ligne[j] > ligne[lourd] ? j : lourd;
        }
        ligne[lourd] += Un - total;
        c.debut[static_cast<std::size_t>(i)] = premier;
        c.nombre[static_cast<std::size_t>(i)] = n;
    }
    return c;
}

std::uint8_t Octet(int somme) {
    return static_cast<std::uint8_t>(std::clamp((somme + Un / 2) >> BitsPoids, 0, 255));
}

// One pixel of the result at `vers`: the weighted sum of `n` pixels, `pas` bytes apart from
// `pixel` on (the next ones across a row, or down a column).
void Melanger(const std::uint8_t* pixel, std::size_t pas, const int* poids, int n,
              std::uint8_t* vers) {
    int b = 0, v = 0, r = 0;
    for (int j = 0; j < n; ++j, pixel += pas) {
        b += poids[j] * pixel[0];
        v += poids[j] * pixel[1];
        r += poids[j] * pixel[2];
    }
    vers[0] = Octet(b);
    vers[1] = Octet(v);
    vers[2] = Octet(r);
    vers[3] = 0;
}

} // namespace

void Etirer(const Image& source, std::span<std::uint8_t> cible, int largeur, int hauteur) {
    if (source.largeur <= 0 || source.hauteur <= 0 || largeur <= 0 || hauteur <= 0 ||
        source.octets.size() != std::size_t{4} * static_cast<std::size_t>(source.largeur) *
                                    static_cast<std::size_t>(source.hauteur) ||
        cible.size() != std::size_t{4} * static_cast<std::size_t>(largeur) *
                            static_cast<std::size_t>(hauteur)) {
        return;
    }
    const Contributions colonnes = Calculer(source.largeur, largeur);
    const Contributions lignes = Calculer(source.hauteur, hauteur);
    const auto largeurSource = static_cast<std::size_t>(source.largeur);
    const auto largeurCible = static_cast<std::size_t>(largeur);

    // Across first, every source row to the result's width; then down.
    std::vector<std::uint8_t> travers(std::size_t{4} * largeurCible *
                                      static_cast<std::size_t>(source.hauteur));
    for (std::size_t y = 0; y < static_cast<std::size_t>(source.hauteur); ++y) {
        const std::uint8_t* const depuis = &source.octets[4 * largeurSource * y];
        std::uint8_t* const vers = &travers[4 * largeurCible * y];
        for (std::size_t x = 0; x < largeurCible; ++x) {
            Melanger(depuis + 4 * static_cast<std::size_t>(colonnes.debut[x]), 4,
                     &colonnes.poids[x * colonnes.largeurFiltre], colonnes.nombre[x], vers + 4 * x);
        }
    }
    const std::size_t pas = 4 * largeurCible;
    for (std::size_t y = 0; y < static_cast<std::size_t>(hauteur); ++y) {
        const int* const poids = &lignes.poids[y * lignes.largeurFiltre];
        const std::uint8_t* const premiere =
            &travers[pas * static_cast<std::size_t>(lignes.debut[y])];
        std::uint8_t* const vers = &cible[pas * y];
        for (std::size_t i = 0; i < pas; i += 4) {
            Melanger(premiere + i, pas, poids, lignes.nombre[y], vers + i);
        }
    }
}

} // namespace ModuleEtirement
