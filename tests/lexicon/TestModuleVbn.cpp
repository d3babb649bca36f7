// The lookup as the converter sees it: the 254 cut, the default, and where the lexicon lies.
#include "lexicon/ModuleVbn.h"

#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;

TEST(LireIni, CoupeUneValeurTropLongueA254Caracteres) {
    DossierTemporaire dossier;
    const auto lexique = dossier / "Vbnum.ini";
    // The first value sits exactly on the limit and must come back whole; the second has 300
    // characters, 299 "b" and a "c", and must lose its last 46.
    EcrireOctets(lexique,
                 "[S]\nlong=" + std::string(254, 'a') + "\nplus=" + std::string(299, 'b') + "c\n");
    EXPECT_EQ(ModuleVbn::LireIni(u"S", u"long", lexique, u""), std::u16string(254, u'a'));
    EXPECT_EQ(ModuleVbn::LireIni(u"S", u"plus", lexique, u""), std::u16string(254, u'b'));
}

TEST(LireIni, DonneLeDefautQuandLeMotManque) {
    DossierTemporaire dossier;
    const auto lexique = dossier / "Vbnum.ini";
    EcrireOctets(lexique, "[Chiffres]\n7=sept\nvide=\n");

    EXPECT_EQ(ModuleVbn::LireIni(u"Chiffres", u"7", lexique, u"?"), u"sept");
    EXPECT_EQ(ModuleVbn::LireIni(u"Chiffres", u"8", lexique, u"?"), u"?");
    // A missing section gives the default just as a missing key does.
    EXPECT_EQ(ModuleVbn::LireIni(u"Decimale", u"7", lexique, u"?"), u"?");
    // Present but empty is a value, not a missing key.
    EXPECT_EQ(ModuleVbn::LireIni(u"Chiffres", u"vide", lexique, u"?"), u"");

    // A readable file without the word is not a missing lexicon.
    EXPECT_EQ(ModuleVbn::ChercherMot(u"Chiffres", u"8", lexique).etat,
              ModuleProfil::EtatLecture::Absente);
}

TEST(LireIni, UnFichierIllisibleDonneLeDefautEtSeDistingue) {
    DossierTemporaire dossier;
    // Two ways to be unreadable: a path where nothing exists, and a path that exists but is a
    // folder.
    for (const auto& fichier : {dossier / "absent.ini", dossier.Chemin()}) {
        EXPECT_EQ(ModuleVbn::LireIni(u"Chiffres", u"7", fichier, u"?"), u"?") << fichier;
        // LireIni gives the same default for a missing word and an unreadable file; only the state
        // from ChercherMot tells them apart.
        EXPECT_EQ(ModuleVbn::ChercherMot(u"Chiffres", u"7", fichier).etat,
                  ModuleProfil::EtatLecture::Illisible)
            << fichier;
    }
}

TEST(LireIni, AtteintUnDossierQueLaPageDeCodeNePeutPasNommer) {
    DossierTemporaire dossier;
    // Windows-1252 has "ü" but neither the two ideographs nor "∑", so a path narrowed to that code
    // page on the way would no longer lead to this folder.
    const auto sousDossier = dossier.Chemin() / std::filesystem::path(u"数字 ∑ ü");
    std::filesystem::create_directories(sousDossier);
    const auto lexique = ModuleVbn::CheminDansDossier(sousDossier, ModuleVbn::NomLexique);
    EcrireOctets(lexique, "[Chiffres]\n7=sept\n");
    EXPECT_EQ(ModuleVbn::LireIni(u"Chiffres", u"7", lexique, u""), u"sept");
}

TEST(CheminDansDossier, UnSeulSeparateur) {
    EXPECT_EQ(ModuleVbn::CheminDansDossier("/opt/outils/nombres", u"Vbnum.ini"),
              std::filesystem::path("/opt/outils/nombres/Vbnum.ini"));
    // The root already ends with its separator, so adding another would give "//Vbnum.ini".
    EXPECT_EQ(ModuleVbn::CheminDansDossier("/", u"Vbnum.ini"), std::filesystem::path("/Vbnum.ini"));
}

// Messages name the file a user must edit: where the links lead, at the moment of the message.
TEST(TexteLexique, NommeLeFichierOuMenentLesLiens) {
    DossierTemporaire dossier;
    namespace fs = std::filesystem;
    // The temporary folder may itself lie behind a link. Resolving it first means that the
    // expected paths below differ from the results only by the links this test creates.
    const fs::path reel = fs::canonical(dossier.Chemin());
    fs::create_directories(reel / "etc");
    EcrireOctets(reel / "etc" / "Vbnum.ini", "[Chiffres]\n7=sept\n");
    EXPECT_EQ(ModuleVbn::TexteLexique(reel / "etc" / "Vbnum.ini"),
              ModuleVbn::TexteChemin(reel / "etc" / "Vbnum.ini"));
    // What leads nowhere is named as given, and so is a relative name no link leads elsewhere.
    EXPECT_EQ(ModuleVbn::TexteLexique(reel / "absent" / "Vbnum.ini"),
              ModuleVbn::TexteChemin(reel / "absent" / "Vbnum.ini"));
    // The working directory belongs to the whole process, so it is changed just for the call and
    // put back before the result is compared.
    const auto courant = fs::current_path();
    fs::current_path(reel);
    const std::u16string relatif = ModuleVbn::TexteLexique(fs::path("etc") / "Vbnum.ini");
    fs::current_path(courant);
    // The file exists under the working directory, yet the name stays relative: it is not made
    // absolute when no link is involved.
    EXPECT_EQ(relatif, ModuleVbn::TexteChemin(fs::path("etc") / "Vbnum.ini"));
#ifndef _WIN32
    // One link to resolve: a label shown on failure, the path given, and the path the message must
    // name.
    struct Cas {
        const char* quoi;
        fs::path lien;
        fs::path attendu;
    };
    fs::create_directories(reel / "lib" / "vbnum");
    // The package's own link, relative, from the program folder to /etc.
    fs::create_symlink("../../etc/Vbnum.ini", reel / "lib" / "vbnum" / "Vbnum.ini");
    // Two links in a row: chaine.ini leads to lib/vbnum/Vbnum.ini, which leads to etc/Vbnum.ini.
    // Stopping after the first would name a link, not the file to edit.
    fs::create_symlink(reel / "lib" / "vbnum" / "Vbnum.ini", reel / "chaine.ini");
    // Here the link is a folder in the middle of the path, so looking at the last component alone
    // is not enough.
    fs::create_symlink("lib", reel / "dossier-lien");
    // etc/perdu.ini is never created: the message must still name the target, since that is where
    // the file is missing.
    fs::create_symlink("etc/perdu.ini", reel / "pendant.ini");
    // These two links point at each other. Following them must come to an end, and the path is
    // then named as it was given.
    fs::create_symlink("boucle-b.ini", reel / "boucle-a.ini");
    fs::create_symlink("boucle-a.ini", reel / "boucle-b.ini");
    for (const Cas& cas : {
             Cas{"lien relatif", reel / "lib" / "vbnum" / "Vbnum.ini", reel / "etc" / "Vbnum.ini"},
             Cas{"lien vers un lien", reel / "chaine.ini", reel / "etc" / "Vbnum.ini"},
             Cas{"dossier lien", reel / "dossier-lien" / "vbnum" / "Vbnum.ini",
                 reel / "etc" / "Vbnum.ini"},
             Cas{"lien sans cible", reel / "pendant.ini", reel / "etc" / "perdu.ini"},
             Cas{"boucle", reel / "boucle-a.ini", reel / "boucle-a.ini"},
         }) {
        EXPECT_EQ(ModuleVbn::TexteLexique(cas.lien), ModuleVbn::TexteChemin(cas.attendu))
            << cas.quoi;
    }
#endif
}

TEST(DossierProgramme, EstLeDossierDeLExecutableEtNonLeDossierCourant) {
    const auto courant = std::filesystem::current_path();
    DossierTemporaire ailleurs;
    // Moving elsewhere before the call makes the two folders differ, so an answer taken from the
    // working directory would fail.
    std::filesystem::current_path(ailleurs.Chemin());
    const auto dossier = ModuleVbn::DossierProgramme();
    std::filesystem::current_path(courant);
    // Compares the folders themselves and not their spelling, so a link or another form of the
    // same path still passes.
    EXPECT_TRUE(std::filesystem::equivalent(dossier, VBNUM_DOSSIER_TEST)) << dossier;
}

} // namespace
