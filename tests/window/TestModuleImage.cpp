// The background picture's checks and their messages: a picture missing or no file, a JPEG cut
// short, the size its header announces, a picture too large for the machine.
#include "window/ModuleImage.h"

#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

struct CasJpeg {
    const char* nom;
    std::string_view octets;
    bool entier;
};

class JpegCoupe : public testing::TestWithParam<CasJpeg> {};

TEST_P(JpegCoupe, MarqueurDeFinApresLeBalayage) {
    const std::string_view o = GetParam().octets;
    const auto* debut = reinterpret_cast<const std::uint8_t*>(o.data());
    EXPECT_EQ(ModuleImage::JpegEntier({debut, o.size()}), GetParam().entier);
}

// Every byte of the literal, NUL bytes included.
template <std::size_t N> constexpr std::string_view Octets(const char (&octets)[N]) {
    return {octets, N - 1};
}

// The start marker, an APP0 segment of two bytes, a scan header of one, compressed data with a
// stuffed 0xFF, then the end marker.
INSTANTIATE_TEST_SUITE_P(
    Octets, JpegCoupe,
    testing::Values(CasJpeg{"entier",
                            Octets("\xFF\xD8\xFF\xE0\x00\x04"
                                   "ab\xFF\xDA\x00\x03\x01\x12\xFF\x00\x34\xFF\xD9"),
                            true},
                    CasJpeg{"coupe_dans_les_donnees",
                            Octets("\xFF\xD8\xFF\xE0\x00\x04"
                                   "ab\xFF\xDA\x00\x03\x01\x12\xFF\x00"),
                            false},
                    // An end marker inside a segment before the scan is no end of the picture.
                    CasJpeg{"fin_dans_un_segment",
                            Octets("\xFF\xD8\xFF\xE0\x00\x04\xFF\xD9\xFF\xDA\x00\x03\x01\x12"),
                            false},
                    CasJpeg{"marqueur_de_debut_seul", Octets("\xFF\xD8"), false},
                    // Bytes that are no JPEG are their decoder's to judge.
                    CasJpeg{"pas_un_jpeg", Octets("GIF89a"), true},
                    CasJpeg{"un_octet", Octets("\xFF"), true}, CasJpeg{"vide", Octets(""), true}),
    [](const testing::TestParamInfo<CasJpeg>& cas) { return std::string(cas.param.nom); });

// The shipped picture is whole; cut where a download may stop, it is not.
TEST(JpegCoupe, ImageLivree) {
    const std::filesystem::path image =
        std::filesystem::path(VBNUM_LEXIQUE_LIVRE).parent_path() / "confetti.jpg";
    std::ifstream entree(image, std::ios::binary);
    const std::vector<std::uint8_t> octets((std::istreambuf_iterator<char>(entree)),
                                           std::istreambuf_iterator<char>());
    ASSERT_GT(octets.size(), 5000U);
    EXPECT_TRUE(ModuleImage::JpegEntier(octets));
    EXPECT_FALSE(ModuleImage::JpegEntier(std::span(octets).first(5000)));
}

TEST(Image, IntrouvableOuPasUnFichier) {
    const OutilsTest::DossierTemporaire dossier;
    const std::filesystem::path absente = dossier / "confetti.jpg";
    try {
        ModuleImage::VerifierImage(absente);
        FAIL() << "une image absente est acceptée";
    } catch (const ModuleImage::ErreurChargement& erreur) {
        const std::string message = erreur.what();
        EXPECT_NE(message.find("introuvable"), std::string::npos) << message;
        EXPECT_NE(message.find("confetti.jpg"), std::string::npos) << message;
    }
    std::filesystem::create_directory(absente);
    EXPECT_THROW(ModuleImage::VerifierImage(absente), ModuleImage::ErreurChargement);
    const std::filesystem::path fichier = dossier / "vraie.jpg";
    OutilsTest::EcrireOctets(fichier, "\xFF\xD8");
    EXPECT_NO_THROW(ModuleImage::VerifierImage(fichier));
}

// The start of a JPEG, up to the frame header that announces its size, after an APP0 segment.
std::vector<std::uint8_t> EnTeteJpeg(std::uint8_t marqueur, std::uint16_t largeur,
                                     std::uint16_t hauteur) {
    std::vector<std::uint8_t> octets{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F'};
    const std::vector<std::uint8_t> trame{0xFF,
                                          marqueur,
                                          0x00,
                                          0x11,
                                          0x08,
                                          static_cast<std::uint8_t>(hauteur >> 8),
                                          static_cast<std::uint8_t>(hauteur),
                                          static_cast<std::uint8_t>(largeur >> 8),
                                          static_cast<std::uint8_t>(largeur),
                                          0x03};
    octets.insert(octets.end(), trame.begin(), trame.end());
    return octets;
}

struct CasDimensions {
    const char* nom;
    std::vector<std::uint8_t> octets;
    std::optional<ModuleImage::DimensionsImage> attendues;
};

class Dimensions : public testing::TestWithParam<CasDimensions> {};

TEST_P(Dimensions, CellesQueLEnTeteAnnonce) {
    EXPECT_EQ(ModuleImage::DimensionsJpeg(GetParam().octets), GetParam().attendues);
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg, Dimensions,
    testing::Values(
        CasDimensions{"Base", EnTeteJpeg(0xC0, 854, 568), ModuleImage::DimensionsImage{854, 568}},
        CasDimensions{"Progressif", EnTeteJpeg(0xC2, 65500, 65500),
                      ModuleImage::DimensionsImage{65500, 65500}},
        // A table of Huffman codes is no frame header, though its marker lies among theirs.
        CasDimensions{"TableAvantTrame",
                      [] {
                          std::vector<std::uint8_t> octets = EnTeteJpeg(0xC0, 10, 20);
                          const std::vector<std::uint8_t> table{0xFF, 0xC4, 0x00, 0x03, 0x00};
                          octets.insert(octets.begin() + 8, table.begin(), table.end());
                          return octets;
                      }(),
                      ModuleImage::DimensionsImage{10, 20}},
        CasDimensions{"PasUnJpeg", {'G', 'I', 'F', '8', '9', 'a'}, std::nullopt},
        CasDimensions{"CoupeDansLEnTete",
                      [] {
                          std::vector<std::uint8_t> octets = EnTeteJpeg(0xC0, 10, 20);
                          octets.resize(13);
                          return octets;
                      }(),
                      std::nullopt}),
    [](const testing::TestParamInfo<CasDimensions>& cas) { return cas.param.nom; });

// A picture its decoder could not read is called too large, by its size and the memory it would
// take, when its header announces more than the machine gives a picture; otherwise nothing is
// said here, and the caller says what it says of a picture it cannot read.
TEST(Image, TropGrandePourLaMachine) {
    const std::filesystem::path chemin = "confetti.jpg";
    try {
        ModuleImage::RefuserSiTropGrande(chemin, EnTeteJpeg(0xC0, 65500, 65500));
        FAIL() << "une image de 65 500 × 65 500 pixels n'est pas dite trop grande";
    } catch (const ModuleImage::ErreurChargement& erreur) {
        EXPECT_EQ(std::string(erreur.what()),
                  "L'image de fond «\u00A0confetti.jpg\u00A0» est trop grande pour cette "
                  "machine\u00A0: "
                  "65\u00A0500 × 65\u00A0500 pixels, qui demanderaient 16\u00A0Gio de mémoire "
                  "pour être affichés.");
    }
    EXPECT_THROW(ModuleImage::RefuserSiTropGrande(chemin, EnTeteJpeg(0xC0, 9000, 8000)),
                 ModuleImage::ErreurChargement);
    EXPECT_NO_THROW(ModuleImage::RefuserSiTropGrande(chemin, EnTeteJpeg(0xC0, 854, 568)));
    EXPECT_NO_THROW(ModuleImage::RefuserSiTropGrande(chemin, {}));
}

} // namespace
