// The background picture spread over the window: every colour kept where it is plain, every
// pixel of the picture counted when it shrinks, edges kept in their place.
#include "window/ModuleEtirement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

std::vector<std::uint8_t> Uni(int largeur, int hauteur, std::uint8_t b, std::uint8_t v,
                              std::uint8_t r) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < largeur * hauteur; ++i) {
        pixels.insert(pixels.end(), {b, v, r, 0x7F});
    }
    return pixels;
}

struct CasTaille {
    int largeurSource, hauteurSource, largeur, hauteur;
};

class TaillesEtirees : public testing::TestWithParam<CasTaille> {};

// Weights that do not add up to one show as a plain picture that is no longer plain: darker
// or lighter at some columns or rows, or at the borders.
TEST_P(TaillesEtirees, UnAplatResteLeMemeAplat) {
    const CasTaille cas = GetParam();
    const auto source = Uni(cas.largeurSource, cas.hauteurSource, 12, 200, 255);
    std::vector<std::uint8_t> cible(std::size_t{4} * static_cast<std::size_t>(cas.largeur) *
                                        static_cast<std::size_t>(cas.hauteur),
                                    0xAA);
    ModuleEtirement::Etirer({source, cas.largeurSource, cas.hauteurSource}, cible, cas.largeur,
                            cas.hauteur);
    for (std::size_t i = 0; i < cible.size(); i += 4) {
        ASSERT_EQ(cible[i], 12) << "pixel " << i / 4;
        ASSERT_EQ(cible[i + 1], 200) << "pixel " << i / 4;
        ASSERT_EQ(cible[i + 2], 255) << "pixel " << i / 4;
        ASSERT_EQ(cible[i + 3], 0) << "pixel " << i / 4;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Etirement, TaillesEtirees,
    testing::Values(CasTaille{854, 568, 427, 284},   // the picture shipped, at 96 dpi
                    CasTaille{854, 568, 641, 426},   // at 144 dpi
                    CasTaille{854, 568, 1708, 1136}, // at 384 dpi, larger than the picture
                    CasTaille{854, 568, 1, 1}, CasTaille{1, 1, 300, 7}, CasTaille{3, 5, 3, 5},
                    CasTaille{1000, 3, 7, 1000}));

// A picture half black, half white, shrunk or enlarged: the edge stays in the middle, black and
// white stay whole away from it, and grey goes only one way across it.
TEST(Etirement, UnBordResteAuMilieu) {
    for (const auto& [largeurSource, largeur] :
         {std::pair{100, 30}, std::pair{30, 100}, std::pair{854, 427}, std::pair{8, 8}}) {
        std::vector<std::uint8_t> source;
        for (int x = 0; x < largeurSource; ++x) {
            const std::uint8_t gris = x < largeurSource / 2 ? 0 : 255;
            source.insert(source.end(), {gris, gris, gris, 0});
        }
        std::vector<std::uint8_t> cible(std::size_t{4} * static_cast<std::size_t>(largeur));
        ModuleEtirement::Etirer({source, largeurSource, 1}, cible, largeur, 1);
        const auto Gris = [&](int x) { return cible[4 * static_cast<std::size_t>(x)]; };
        EXPECT_EQ(Gris(0), 0) << largeurSource << " → " << largeur;
        // Away from the edge by a tenth of the width, or by one pixel at the same size.
        const int marge = largeur / 10 + 1;
        EXPECT_EQ(Gris(largeur / 2 - marge), 0) << largeurSource << " → " << largeur;
        EXPECT_EQ(Gris(largeur / 2 + marge), 255) << largeurSource << " → " << largeur;
        EXPECT_EQ(Gris(largeur - 1), 255) << largeurSource << " → " << largeur;
        for (int x = 1; x < largeur; ++x) {
            EXPECT_LE(Gris(x - 1), Gris(x)) << largeurSource << " → " << largeur << ", x " << x;
        }
    }
}

// Sizes that do not match their spans leave the result untouched rather than read or write past
// them.
TEST(Etirement, TaillesFaussesNEcriventRien) {
    const auto source = Uni(4, 4, 1, 2, 3);
    std::vector<std::uint8_t> cible(4 * 4, 0xAA);
    ModuleEtirement::Etirer({source, 5, 4}, cible, 2, 2);
    ModuleEtirement::Etirer({source, 4, 4}, cible, 3, 2);
    ModuleEtirement::Etirer({source, 4, 4}, cible, 0, 0);
    EXPECT_EQ(cible, std::vector<std::uint8_t>(4 * 4, 0xAA));
}

} // namespace
