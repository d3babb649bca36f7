// What the window is, toolkit-free: the filter, the paste rule, the layout's pixels, the
// options, and the picture's refusals.
#include "window/ModuleAccessibilite.h"
#include "window/ModuleFenetre.h"

#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct CasCode {
    const char* nom;
    int code;
    int attendu;
};

class FiltreDesCodes : public testing::TestWithParam<CasCode> {};

TEST_P(FiltreDesCodes, CodeGardeRemplaceOuJete) {
    auto code = static_cast<std::int16_t>(GetParam().code);
    ModuleFenetre::TxtNombre_KeyPress(code);
    EXPECT_EQ(code, static_cast<std::int16_t>(GetParam().attendu));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FiltreDesCodes,
    testing::Values(CasCode{"point_devient_virgule", 46, 44}, CasCode{"virgule", 44, 44},
                    CasCode{"retour_arriere", 8, 8}, CasCode{"chiffre_0", 48, 48},
                    CasCode{"chiffre_5", 53, 53}, CasCode{"chiffre_9", 57, 57},
                    CasCode{"barre_oblique_sous_le_0", 47, 0},
                    CasCode{"deux_points_sur_le_9", 58, 0}, CasCode{"trait_d_union", 45, 0},
                    CasCode{"espace", 32, 0}, CasCode{"entree", 13, 0}, CasCode{"echap", 27, 0},
                    CasCode{"tabulation", 9, 0}, CasCode{"lettre", 'a', 0},
                    CasCode{"code_nul", 0, 0}, CasCode{"e_accent_aigu", 0xE9, 0},
                    CasCode{"chiffre_arabe_indien", 0x0663, 0},
                    // U+FFFF is -1 as a signed 16-bit code; the lowest code is U+8000.
                    CasCode{"U_FFFF_negatif", -1, 0}, CasCode{"plus_petit_code", -32768, 0}),
    [](const testing::TestParamInfo<CasCode>& cas) { return std::string(cas.param.nom); });

struct CasTexte {
    const char* nom;
    std::u16string_view texte;
    std::u16string_view attendu;
};

class FiltreDUnTexte : public testing::TestWithParam<CasTexte> {};

TEST_P(FiltreDUnTexte, ChaqueUniteParLeFiltre) {
    EXPECT_EQ(ModuleFenetre::Filtrer(GetParam().texte), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Textes, FiltreDUnTexte,
    testing::Values(CasTexte{"point_en_virgule_lettre_jetee", u"21.5x", u"21,5"},
                    CasTexte{"plusieurs_virgules_gardees", u",1,,2,", u",1,,2,"},
                    CasTexte{"signes_et_espaces_jetes", u"-1 2+3e/", u"123"},
                    // Both halves of a pair are out of range, whatever their sign.
                    CasTexte{"paire_de_substitution_jetee", u"1\U0001D7D82", u"12"},
                    CasTexte{"vide", u"", u""}),
    [](const testing::TestParamInfo<CasTexte>& cas) { return std::string(cas.param.nom); });

class Collage : public testing::TestWithParam<CasTexte> {};

TEST_P(Collage, UneFinDeLigneFinaleSeulement) {
    EXPECT_EQ(ModuleFenetre::TexteColle(GetParam().texte), GetParam().attendu);
}

// A spreadsheet cell copies with one line end after it; but for its full stops nothing else of
// a paste changes, and it is not filtered: the converter names what it cannot read.
INSTANTIATE_TEST_SUITE_P(
    Textes, Collage,
    testing::Values(CasTexte{"CRLF", u"21,5\r\n", u"21,5"}, CasTexte{"LF", u"21,5\n", u"21,5"},
                    CasTexte{"CR", u"7\r", u"7"}, CasTexte{"deux_fins", u"7\n\n", u"7\n"},
                    CasTexte{"LF_puis_CR", u"7\n\r", u"7\n"},
                    CasTexte{"fin_en_tete", u"\n7", u"\n7"},
                    CasTexte{"espace_apres", u"7\n ", u"7\n "},
                    CasTexte{"non_filtre", u"1,5 x", u"1,5 x"}, CasTexte{"fin_seule", u"\r\n", u""},
                    // A full stop is a comma, as when typed; every one, for the converter to count.
                    CasTexte{"point", u"1.5\r\n", u"1,5"}, CasTexte{"points", u"1.2.3", u"1,2,3"},
                    CasTexte{"vide", u"", u""}),
    [](const testing::TestParamInfo<CasTexte>& cas) { return std::string(cas.param.nom); });

// A sum keeps its full stops, typed or pasted, for the converter to read as invoices write them:
// turned to commas, 1.000 would be one euro. A number keeps its rule.
TEST(FiltreMontant, LePointResteDansUnMontant) {
    auto point = static_cast<std::int16_t>(u'.');
    ModuleFenetre::TxtNombre_KeyPress(point, Forme::Montant);
    EXPECT_EQ(point, static_cast<std::int16_t>(u'.'));
    EXPECT_EQ(ModuleFenetre::Filtrer(u"1.234,50x", Forme::Montant), u"1.234,50");
    EXPECT_EQ(ModuleFenetre::TexteColle(u"1.000\r\n", Forme::Montant), u"1.000");
    EXPECT_EQ(ModuleFenetre::Filtrer(u"1.5", Forme::Rang), u"1,5");
}

// 15 twips a pixel at 96 dots per inch; other resolutions round to the nearest pixel.
TEST(Disposition, PixelsSelonLaResolution) {
    EXPECT_EQ(ModuleFenetre::Pixels(ModuleFenetre::LargeurInterieure), 427);
    EXPECT_EQ(ModuleFenetre::Pixels(ModuleFenetre::HauteurInterieure), 284);
    EXPECT_EQ(ModuleFenetre::Pixels(ModuleFenetre::PlaceLblConverti.largeur), 387);
    EXPECT_EQ(ModuleFenetre::Pixels(ModuleFenetre::PlaceCmdNewConv.largeur, 144), 170);
    EXPECT_EQ(ModuleFenetre::Pixels(375, 120), 31);   // 31.25
    EXPECT_EQ(ModuleFenetre::Pixels(6405, 120), 534); // 533.75
    EXPECT_EQ(ModuleFenetre::Pixels(1695, 192), 226);
    EXPECT_EQ(ModuleFenetre::Pixels(0, 192), 0);
}

// Every control lies inside the window's inner area, and none covers another but the picture.
TEST(Disposition, ControlesDansLaFenetre) {
    using ModuleFenetre::Place;
    const Place places[] = {ModuleFenetre::PlaceCmdNewConv,   ModuleFenetre::PlaceCmdFin,
                            ModuleFenetre::PlaceCmdConvertir, ModuleFenetre::PlaceTxtNombre,
                            ModuleFenetre::PlaceLabel2,       ModuleFenetre::PlaceLblConverti,
                            ModuleFenetre::PlaceOptNombre,    ModuleFenetre::PlaceOptMontant,
                            ModuleFenetre::PlaceOptRang};
    for (const Place& p : places) {
        EXPECT_LE(p.gauche + p.largeur, ModuleFenetre::LargeurInterieure);
        EXPECT_LE(p.haut + p.hauteur, ModuleFenetre::HauteurInterieure);
        for (const Place& q : places) {
            if (&p != &q) {
                const bool separes = p.gauche + p.largeur <= q.gauche ||
                                     q.gauche + q.largeur <= p.gauche ||
                                     p.haut + p.hauteur <= q.haut || q.haut + q.hauteur <= p.haut;
                EXPECT_TRUE(separes);
            }
        }
    }
}

// As in a dialog: the focused button is the one Enter presses; from the box and the result,
// "Convertir".
TEST(BoutonParDefaut, SelonLeFocus) {
    using ModuleFenetre::Controle;
    const std::pair<Controle, Controle> cas[] = {{Controle::TxtNombre, Controle::CmdConvertir},
                                                 {Controle::LblConverti, Controle::CmdConvertir},
                                                 {Controle::CmdConvertir, Controle::CmdConvertir},
                                                 {Controle::CmdFin, Controle::CmdFin},
                                                 {Controle::CmdNewConv, Controle::CmdNewConv},
                                                 {Controle::OptNombre, Controle::CmdConvertir},
                                                 {Controle::OptMontant, Controle::CmdConvertir},
                                                 {Controle::OptRang, Controle::CmdConvertir}};
    for (const auto& [focus, attendu] : cas) {
        EXPECT_EQ(ModuleFenetre::BoutonParDefaut(focus), attendu) << static_cast<int>(focus);
    }
}

// Every control has a name and a description of its own; the result is named by itself, not by
// the label beside the box (a screen reader would read it as the box's label).
TEST(Accessibilite, NomsEtDescriptionsPropres) {
    std::vector<std::u16string_view> noms;
    for (const ModuleFenetre::Controle controle : ModuleFenetre::LesControles) {
        const ModuleFenetre::Accessible accessible = ModuleFenetre::AccessibleDe(controle);
        EXPECT_FALSE(accessible.nom.empty()) << static_cast<int>(controle);
        EXPECT_FALSE(accessible.description.empty()) << static_cast<int>(controle);
        EXPECT_EQ(accessible.nom.find(u'&'), std::u16string_view::npos);
        for (const std::u16string_view autre : noms) {
            EXPECT_NE(accessible.nom, autre);
        }
        noms.push_back(accessible.nom);
    }
    EXPECT_EQ(ModuleFenetre::AccessibleDe(ModuleFenetre::Controle::LblConverti).nom, u"Résultat");
    // The label is heard as the box it names, with no colon, and says what it does.
    EXPECT_EQ(ModuleFenetre::AccessibleLabel2.nom,
              ModuleFenetre::AccessibleDe(ModuleFenetre::Controle::TxtNombre).nom);
    EXPECT_EQ(ModuleFenetre::AccessibleLabel2.nom.find(u':'), std::u16string_view::npos);
    EXPECT_FALSE(ModuleFenetre::AccessibleLabel2.description.empty());
}

// What a screen reader says is set in French typography: no ordinary space before « : ; ! ? »
// or after «, where a line could break.
TEST(Accessibilite, DescriptionsEnTypographieFrancaise) {
    std::vector<std::u16string_view> textes{ModuleFenetre::AccessibleLabel2.nom,
                                            ModuleFenetre::AccessibleLabel2.description};
    for (const ModuleFenetre::Controle controle : ModuleFenetre::LesControles) {
        textes.push_back(ModuleFenetre::AccessibleDe(controle).nom);
        textes.push_back(ModuleFenetre::AccessibleDe(controle).description);
    }
    for (std::size_t i = 0; i < textes.size(); ++i) {
        EXPECT_EQ(ModuleAccessibilite::Typographie(std::u16string(textes[i])), textes[i])
            << "text " << i;
    }
}

// A front end that names its controls finds each by its name, and none else.
TEST(Controles, RetrouvesParLeurNom) {
    for (const ModuleFenetre::Controle controle : ModuleFenetre::LesControles) {
        EXPECT_EQ(ModuleFenetre::ControleNomme(ModuleFenetre::NomDe(controle)), controle);
    }
    EXPECT_EQ(ModuleFenetre::NomDe(ModuleFenetre::Controle::OptRang), u"OptRang");
    EXPECT_FALSE(ModuleFenetre::ControleNomme(u"Label2"));
    EXPECT_FALSE(ModuleFenetre::ControleNomme(u""));
    EXPECT_EQ(ModuleFenetre::AccessibleDe(ModuleFenetre::Controle::OptMontant).nom, u"Montant");
}

// Each caption's "&" marks a letter no other caption takes, Alt and that letter reaching one
// control only; the option buttons' names are their captions without it.
TEST(Legendes, RaccourcisUniques) {
    const std::u16string_view legendes[] = {
        ModuleFenetre::LegendeCmdConvertir, ModuleFenetre::LegendeCmdNewConv,
        ModuleFenetre::LegendeCmdFin,       ModuleFenetre::LegendeLabel2,
        ModuleFenetre::LegendeOptNombre,    ModuleFenetre::LegendeOptMontant,
        ModuleFenetre::LegendeOptRang};
    std::u16string lettres;
    for (const std::u16string_view legende : legendes) {
        const std::size_t et = legende.find(u'&');
        ASSERT_NE(et, std::u16string_view::npos);
        ASSERT_LT(et + 1, legende.size());
        char16_t lettre = legende[et + 1];
        if (lettre >= u'a' && lettre <= u'z') {
            lettre = static_cast<char16_t>(lettre - u'a' + u'A');
        }
        EXPECT_EQ(lettres.find(lettre), std::u16string::npos) << static_cast<char>(lettre);
        lettres.push_back(lettre);
    }
    const std::pair<std::u16string_view, ModuleFenetre::Controle> options[] = {
        {ModuleFenetre::LegendeOptNombre, ModuleFenetre::Controle::OptNombre},
        {ModuleFenetre::LegendeOptMontant, ModuleFenetre::Controle::OptMontant},
        {ModuleFenetre::LegendeOptRang, ModuleFenetre::Controle::OptRang}};
    for (const auto& [legende, controle] : options) {
        std::u16string sansEt(legende);
        sansEt.erase(sansEt.find(u'&'), 1);
        EXPECT_EQ(ModuleFenetre::AccessibleDe(controle).nom, sansEt);
    }
}

// Each way of writing has its option button, and each option button its way.
TEST(Formes, UnBoutonParForme) {
    for (const Forme forme : {Forme::Nombre, Forme::Montant, Forme::Rang}) {
        EXPECT_EQ(ModuleFenetre::FormeDe(ModuleFenetre::OptionDe(forme)), forme);
    }
    EXPECT_NE(ModuleFenetre::OptionDe(Forme::Montant), ModuleFenetre::OptionDe(Forme::Rang));
    EXPECT_FALSE(ModuleFenetre::FormeDe(ModuleFenetre::Controle::CmdConvertir));
}

struct CasJpeg {
    const char* nom;
    std::string_view octets;
    bool entier;
};

class JpegCoupe : public testing::TestWithParam<CasJpeg> {};

TEST_P(JpegCoupe, MarqueurDeFinApresLeBalayage) {
    const std::string_view o = GetParam().octets;
    const auto* debut = reinterpret_cast<const std::uint8_t*>(o.data());
    EXPECT_EQ(ModuleFenetre::JpegEntier({debut, o.size()}), GetParam().entier);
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
    EXPECT_TRUE(ModuleFenetre::JpegEntier(octets));
    EXPECT_FALSE(ModuleFenetre::JpegEntier(std::span(octets).first(5000)));
}

TEST(Options, SansOptionLaFenetreSOuvre) {
    const std::string_view aucune[] = {"21,5"};
    EXPECT_FALSE(ModuleFenetre::RepondreAuxOptions({}, false));
    EXPECT_FALSE(ModuleFenetre::RepondreAuxOptions(aucune, false));
    // After "--", an option is a plain argument.
    const std::string_view apres[] = {"--", "--help"};
    EXPECT_FALSE(ModuleFenetre::RepondreAuxOptions(apres, false));
}

// What the toolkit left: an option there is none of the program's, and is named; plain
// arguments, and whatever follows "--", are not.
TEST(Options, OptionInconnueRefusee) {
    struct Cas {
        std::vector<std::string_view> restants;
        std::optional<int> statut;
    };
    const Cas cas[] = {{{}, std::nullopt},
                       {{"21,5", "-"}, std::nullopt},
                       {{"--", "--aide"}, std::nullopt},
                       {{"--aide", "21,5"}, 2},
                       {{"21,5", "-x"}, 2}};
    for (const Cas& c : cas) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(ModuleFenetre::RefuserOptionsInconnues(c.restants), c.statut);
        const std::string erreurs = testing::internal::GetCapturedStderr();
        if (c.statut) {
            EXPECT_EQ(erreurs, std::string("vbnum : option inconnue : ") +
                                   (c.restants.front() == "--aide" ? "--aide" : "-x") +
                                   "\nEssayez « vbnum --help ».\n");
        } else {
            EXPECT_EQ(erreurs, "");
        }
    }
}

TEST(Options, SortieFermeeEstUnEchec) {
    const std::string_view version[] = {"--version"};
    EXPECT_EQ(ModuleFenetre::RepondreAuxOptions(version, true), 3);
}

TEST(Image, IntrouvableOuPasUnFichier) {
    const OutilsTest::DossierTemporaire dossier;
    const std::filesystem::path absente = dossier / "confetti.jpg";
    try {
        ModuleFenetre::VerifierImage(absente);
        FAIL() << "une image absente est acceptée";
    } catch (const ModuleFenetre::ErreurChargement& erreur) {
        const std::string message = erreur.what();
        EXPECT_NE(message.find("introuvable"), std::string::npos) << message;
        EXPECT_NE(message.find("confetti.jpg"), std::string::npos) << message;
    }
    std::filesystem::create_directory(absente);
    EXPECT_THROW(ModuleFenetre::VerifierImage(absente), ModuleFenetre::ErreurChargement);
    const std::filesystem::path fichier = dossier / "vraie.jpg";
    OutilsTest::EcrireOctets(fichier, "\xFF\xD8");
    EXPECT_NO_THROW(ModuleFenetre::VerifierImage(fichier));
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
    std::optional<ModuleFenetre::DimensionsImage> attendues;
};

class Dimensions : public testing::TestWithParam<CasDimensions> {};

TEST_P(Dimensions, CellesQueLEnTeteAnnonce) {
    EXPECT_EQ(ModuleFenetre::DimensionsJpeg(GetParam().octets), GetParam().attendues);
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg, Dimensions,
    testing::Values(
        CasDimensions{"Base", EnTeteJpeg(0xC0, 854, 568), ModuleFenetre::DimensionsImage{854, 568}},
        CasDimensions{"Progressif", EnTeteJpeg(0xC2, 65500, 65500),
                      ModuleFenetre::DimensionsImage{65500, 65500}},
        // A table of Huffman codes is no frame header, though its marker lies among theirs.
        CasDimensions{"TableAvantTrame",
                      [] {
                          std::vector<std::uint8_t> octets = EnTeteJpeg(0xC0, 10, 20);
                          const std::vector<std::uint8_t> table{0xFF, 0xC4, 0x00, 0x03, 0x00};
                          octets.insert(octets.begin() + 8, table.begin(), table.end());
                          return octets;
                      }(),
                      ModuleFenetre::DimensionsImage{10, 20}},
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
        ModuleFenetre::RefuserSiTropGrande(chemin, EnTeteJpeg(0xC0, 65500, 65500));
        FAIL() << "une image de 65 500 × 65 500 pixels n'est pas dite trop grande";
    } catch (const ModuleFenetre::ErreurChargement& erreur) {
        EXPECT_EQ(std::string(erreur.what()),
                  "L'image de fond «\u00A0confetti.jpg\u00A0» est trop grande pour cette "
                  "machine\u00A0: "
                  "65\u00A0500 × 65\u00A0500 pixels, qui demanderaient 16\u00A0Gio de mémoire "
                  "pour être affichés.");
    }
    EXPECT_THROW(ModuleFenetre::RefuserSiTropGrande(chemin, EnTeteJpeg(0xC0, 9000, 8000)),
                 ModuleFenetre::ErreurChargement);
    EXPECT_NO_THROW(ModuleFenetre::RefuserSiTropGrande(chemin, EnTeteJpeg(0xC0, 854, 568)));
    EXPECT_NO_THROW(ModuleFenetre::RefuserSiTropGrande(chemin, {}));
}

} // namespace
