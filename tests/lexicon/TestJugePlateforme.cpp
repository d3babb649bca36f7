// The platform's own reader as the judge of ours. For the same files, LireIni is asked what the
// platform's GetPrivateProfileStringW and GetPrivateProfileStringA are asked, and every answer
// must agree: the value, and whether the default came back. The platform's reader is a black box
// here: what it does is known only from what it answers.
//
// Two sources of files: a table of small fixtures written byte for byte, each showing one family
// of the format, and a seeded generator of random files assembled from the same tricky pieces.
// Each file gets a name of its own, since the platform's reader may keep what it read of a file
// under its name.
//
// Where we differ on purpose, the case is set aside by name, counted and reported:
//   - CheminHorsPageDeCode: a path the 8-bit code page cannot hold reaches our reader, opened
//     natively, but cannot even be given to GetPrivateProfileStringA; only the W answer counts.
//   - OctetImpairUtf16: a UTF-16 file of an odd size. Its last byte is half a unit, which we drop;
//     the platform's reader makes a unit of it with a byte from beyond the file, which changes
//     from run to run. The platform is given the same file without that byte, and must then
//     answer as we do on the whole file.
//   - GuillemetsA254: a value in quotes of exactly 254 characters loses its last character in
//     the platform's reader (253 come back); we give all 254, as any other value of 254.
// And the 8-bit answer is compared with ours narrowed to the code page as the platform narrows
// its own (a character the code page lacks becomes "?" or a look-alike); ours keeps the character,
// as the wide answer does.
#include "lexicon/ModuleProfil.h"
#include "lexicon/ModuleRepos.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include "OutilsLexique.h"
#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
namespace fs = std::filesystem;
using OutilsTest::DossierTemporaire;
using OutilsTest::EcrireOctets;

// No value of any file here holds it, so it tells the default from a value.
constexpr std::u16string_view Sentinelle = u"\x7F<défaut>\x7F";
constexpr DWORD Taille = 255; // the buffer the program gives the platform's reader

std::string Echappe(std::string_view octets) {
    std::string texte;
    for (const char c : octets) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet >= 0x20 && octet < 0x7F && octet != '\\') {
            texte += c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", octet);
            texte += code;
        }
    }
    return texte;
}

std::string Echappe(std::u16string_view texte) {
    std::string sortie;
    for (const char16_t c : texte) {
        if (c >= 0x20 && c < 0x7F && c != u'\\') {
            sortie += static_cast<char>(c);
        } else {
            char code[10];
            std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
            sortie += code;
        }
    }
    return sortie;
}

std::wstring Large(std::u16string_view texte) {
    return std::wstring(texte.begin(), texte.end());
}

// The text in the 8-bit code page, as the platform narrows it; nullopt when it does not come
// back the same, so that the 8-bit reader cannot be asked for it.
std::string Etroit(std::u16string_view texte) {
    if (texte.empty()) {
        return {};
    }
    const std::wstring large = Large(texte);
    const int n = WideCharToMultiByte(CP_ACP, 0, large.data(), static_cast<int>(large.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string octets(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, large.data(), static_cast<int>(large.size()), octets.data(), n,
                        nullptr, nullptr);
    return octets;
}

std::optional<std::string> EtroitExact(std::u16string_view texte) {
    std::string octets = Etroit(texte);
    if (ModuleTexte::DepuisWindows1252(octets) != texte) {
        return std::nullopt;
    }
    return octets;
}

// The platform's readers take names up to their first NUL.
std::u16string SansNul(std::u16string_view nom) {
    return std::u16string(nom.substr(0, nom.find(u'\0')));
}

struct Question {
    std::u16string section;
    std::u16string cle;
};

struct Bilan {
    long fichiers = 0;
    long questions = 0;
    long desaccords = 0;
    std::map<std::string, long> misDeCote;
};

// Asks one file one question of all three readers; reports each disagreement with the file's
// bytes, the question and the answers.
//
// `pourLaPlateforme` is the file the platform reads, when it is not the same (see
// OctetImpairUtf16 below).
void Juger(const fs::path& fichier, std::string_view octets, const Question& q, Bilan& bilan,
           bool cheminHorsPageDeCode = false, const fs::path& pourLaPlateforme = {}) {
    ++bilan.questions;
    const fs::path& sien = pourLaPlateforme.empty() ? fichier : pourLaPlateforme;
    const std::u16string notre = ModuleVbn::LireIni(q.section, q.cle, fichier, Sentinelle);
    const auto rapport = [&](const char* lecteur, const std::string& sienne) {
        ++bilan.desaccords;
        // A few are enough to see what went wrong; the count says how many there were.
        if (bilan.desaccords <= 25) {
            ADD_FAILURE() << "désaccord avec " << lecteur << "\n  fichier " << fichier.string()
                          << " : \"" << Echappe(octets) << "\"\n  section \"" << Echappe(q.section)
                          << "\", clé \"" << Echappe(q.cle) << "\"\n  le nôtre : \""
                          << Echappe(notre) << "\"\n  le sien  : \"" << sienne << "\"";
        }
    };
    // The quoted value of exactly 254 characters (our whole value, not a cut one): the platform
    // gives its first 253.
    const auto guillemetsA254 = [&](std::u16string_view sienne) {
        const ModuleProfil::ResultatLecture entier =
            ModuleProfil::LireProfilPrive(q.section, q.cle, fichier);
        return entier.valeur.size() == ModuleVbn::LongueurMaxMot &&
               sienne == std::u16string_view(notre).substr(0, ModuleVbn::LongueurMaxMot - 1);
    };

    std::wstring tampon(Taille + 1, L'\0');
    const std::wstring defautW = Large(Sentinelle);
    GetPrivateProfileStringW(Large(q.section).c_str(), Large(q.cle).c_str(), defautW.c_str(),
                             tampon.data(), Taille, sien.wstring().c_str());
    const std::u16string sienneW(
        tampon.begin(), tampon.begin() + static_cast<std::ptrdiff_t>(wcslen(tampon.c_str())));
    if (sienneW != notre) {
        if (guillemetsA254(sienneW)) {
            ++bilan.misDeCote["GuillemetsA254"];
        } else {
            rapport("GetPrivateProfileStringW", Echappe(sienneW));
        }
    }

    const auto section = EtroitExact(q.section);
    const auto cle = EtroitExact(q.cle);
    if (!section || !cle) {
        return; // the 8-bit reader cannot be asked for such a name
    }
    if (cheminHorsPageDeCode) {
        ++bilan.misDeCote["CheminHorsPageDeCode"];
        return;
    }
    std::string tamponA(Taille + 1, '\0');
    const std::string defautA = Etroit(Sentinelle);
    GetPrivateProfileStringA(section->c_str(), cle->c_str(), defautA.c_str(), tamponA.data(),
                             Taille, Etroit(ModuleVbn::TexteChemin(sien)).c_str());
    const std::string sienneA(tamponA.c_str());
    if (sienneA != Etroit(notre)) {
        if (guillemetsA254(ModuleTexte::DepuisWindows1252(sienneA))) {
            ++bilan.misDeCote["GuillemetsA254"];
        } else {
            rapport("GetPrivateProfileStringA", Echappe(sienneA));
        }
    }
}

// Writes the file; gives the copy the platform is to read instead, when there is one.
fs::path Ecrire(const fs::path& chemin, std::string_view octets, Bilan& bilan) {
    EcrireOctets(chemin, octets);
    ++bilan.fichiers;
    const bool utf16 = octets.size() >= 2 && ((octets[0] == '\xFF' && octets[1] == '\xFE') ||
                                              (octets[0] == '\xFE' && octets[1] == '\xFF'));
    if (!utf16 || octets.size() % 2 == 0) {
        return {};
    }
    ++bilan.misDeCote["OctetImpairUtf16"];
    fs::path copie = chemin;
    copie += "-sans-octet-impair.ini";
    EcrireOctets(copie, octets.substr(0, octets.size() - 1));
    return copie;
}

// The names a file is asked for, and their near misses: other letter case, blanks around, one
// letter more or less, and a name that is nobody's.
std::vector<std::u16string> Voisins(const std::u16string& nom) {
    std::u16string majuscules = nom;
    std::u16string minuscules = nom;
    for (char16_t& c : majuscules) {
        c = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    }
    for (char16_t& c : minuscules) {
        c = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    }
    std::vector<std::u16string> voisins{nom, majuscules, minuscules, u" " + nom + u"\t",
                                        nom + u"x"};
    if (!nom.empty()) {
        voisins.push_back(nom.substr(0, nom.size() - 1));
    }
    return voisins;
}

std::vector<Question> Questions(const std::vector<std::u16string>& sections,
                                const std::vector<std::u16string>& cles) {
    std::set<std::u16string> toutesSections{u"", u"personne"};
    std::set<std::u16string> toutesCles{u"", u"personne"};
    for (const auto& nom : sections) {
        for (auto& voisin : Voisins(nom)) {
            toutesSections.insert(std::move(voisin));
        }
    }
    for (const auto& nom : cles) {
        for (auto& voisin : Voisins(nom)) {
            toutesCles.insert(std::move(voisin));
        }
    }
    std::vector<Question> questions;
    for (const auto& section : toutesSections) {
        for (const auto& cle : toutesCles) {
            questions.push_back({section, cle});
        }
    }
    return questions;
}

TEST(JugePlateforme, LaPageDeCodeEst1252) {
    // The readers' answers are compared through it; a French (or English) system has it.
    EXPECT_EQ(GetACP(), 1252u);
}

// ---------------------------------------------------------------------------------------------
// The fixtures: one family of the format each, asked for its names and their near misses.

struct Famille {
    const char* nom;
    std::string octets;
    std::vector<std::u16string> sections;
    std::vector<std::u16string> cles;
};

using OutilsTest::UnitesUtf16;

// `debut`, lines of padding, then `fin` placed so that its `avant`-th byte is the first of the
// reader's second buffer of 16 KiB: what straddles two reads of the file.
std::string ACheval(std::string_view debut, std::string_view fin, std::size_t avant) {
    constexpr std::size_t Tampon = 16 * 1024;
    std::string octets(debut);
    octets += "[Remplissage]\n";
    while (octets.size() + 100 < Tampon - avant) {
        octets += "r=" + std::string(60, 'r') + "\n";
    }
    octets += "z=" + std::string(Tampon - avant - octets.size() - 3, 'z') + "\n";
    return octets + std::string(fin);
}

std::vector<Famille> Familles() {
    const std::string longue300(300, 'a');
    const std::string longue254(254, 'b');
    const std::string longue253(253, 'c');
    std::vector<Famille> familles{
        {"fins_de_ligne",
         "[S]\r\nk=1\r\n[T]\nk=2\n[U]\rk=3\r[V]\n\rk=4\n\r[W]\r\r\nk=5",
         {u"S", u"T", u"U", u"V", u"W"},
         {u"k"}},
        {"fin_au_milieu_de_ligne", "[S]\nk=v\n[T]\nk=\"q", {u"S", u"T"}, {u"k"}},
        {"fin_sans_egal", "[S]\nk", {u"S"}, {u"k"}},
        {"fin_en_tete", "[S]\nk=v\n[T", {u"S", u"T"}, {u"k"}},
        {"blancs_ascii",
         "\t[ S\t]\x0B\n \x0Bk\x0C\t=\x1A v \t\n\x1A[\x0CT\x1A]\nj\x0B=\x0Cw\x1A\n",
         {u"S", u"T"},
         {u"k", u"j"}},
        {"blancs_de_controle",
         "[S]\n\x01k=v\n\x1Fj=w\nk2\x01=v\x01\n",
         {u"S"},
         {u"k", u"j", u"k2", u"k2\x01"}},
        {"blancs_hors_ascii",
         "[S]\n\xA0k=v\nj\xA0=w\nm=\xA0x\xA0\n",
         {u"S"},
         {u"k", u"j", u"j\u00A0", u"m"}},
        {"blancs_interieurs", "[S  T]\nk  k=v\n", {u"S  T", u"S T"}, {u"k  k", u"k k"}},
        {"en_tetes_et_crochets",
         "[S]x]\na=1\n[[T]]\nb=2\n[U\nc=3\n[V] reste=9\nd=4\n x [W]\ne=5\n[X=1]\nf=6\n[]\ng=7\n[ "
         "]\nh=8\n",
         {u"S", u"S]x", u"[T]", u"[T", u"U", u"[U", u"V", u"W", u"X=1", u""},
         {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"[U", u"x [W]", u"reste"}},
        {"texte_apres_crochet", "[S] ; commentaire\nk=v\n[T]k=w\nk=x\n", {u"S", u"T"}, {u"k"}},
        {"lignes_qui_ne_sont_pas_des_entrees",
         "[S]\nk\nk=1\n j \nj=2\n\n\n=3\n",
         {u"S"},
         {u"k", u"j", u""}},
        {"commentaires",
         "[S]\n;k=1\n ; j=2\n#m=3\nk=4\n//n=5\nrem o=6\n;[T]\np=7\n",
         {u"S", u"T", u";[T]"},
         {u"k", u";k", u"; j", u"j", u"#m", u"m", u"//n", u"rem o", u"p"}},
        {"commentaire_en_fin_de_valeur", "[S]\nk=v ; c\nj=w;c\n", {u"S"}, {u"k", u"j"}},
        {"guillemets",
         "[S]\na=\"v\"\nb='v'\nc=\"v'\nd=\"v\ne=v\"\nf=\"\ng=\"\"\nh=''\ni=\"\"v\"\"\nj= \" v \" \n"
         "k=\"a\"b\"\nl=\"a\" b\nm=`v`\nn=\x93v\x94\n\"o\"=v\n",
         {u"S"},
         {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j", u"k", u"l", u"m", u"n", u"o",
          u"\"o\""}},
        {"sections_deux_fois",
         "[S]\na=1\n[T]\nb=2\n[s]\nc=3\n[S]\na=4\n",
         {u"S", u"T"},
         {u"a", u"b", u"c"}},
        {"cles_deux_fois", "[S]\nk=1\nK=2\n k =3\nj=\nj=4\nm\nm=5\n", {u"S"}, {u"k", u"j", u"m"}},
        {"noms_vides", "=0\nk=1\n[S]\n=2\n =3\n[]\n=4\nk=5\n", {u"S", u""}, {u"", u"k"}},
        {"avant_toute_section", "\n  k=1\nj=2\n[S]\nk=3\n", {u"S", u""}, {u"k", u"j"}},
        {"nul",
         "[S]\na=x\0y\nb\0z=2\n\0c=3\nd=\"x\0\"\ne=x \0 \n[T\0U]\nf=6\n[\0V]\ng=7\nh=\0\n"
         "\0\n=8\n"s,
         {u"S", u"T", u"TU", u""},
         {u"a", u"b", u"bz", u"c", u"", u"d", u"e", u"f", u"g", u"h"}},
        {"nul_dans_une_ligne", "[S]\nj=1\0k=2\nm=3\n"s, {u"S"}, {u"j", u"k", u"m"}},
        {"octets_hauts",
         "[D\xE9"
         "cimale]\n1=dixi\xE8me\n\xC9t\xE9=\x80\x81\x8D\x8F\x90\x9D\xFF\n\x8A=\x9A\n\xE0=\xC0\n",
         {u"Décimale", u"DÉCIMALE", u"décimale"},
         {u"1", u"Été", u"été", u"ÉTÉ", u"Š", u"š", u"à", u"À"}},
        {"tous_les_octets_hauts",
         [] {
             std::string octets = "[S]\nk=";
             for (int c = 0x80; c <= 0xFF; ++c) {
                 octets += static_cast<char>(c);
             }
             return octets + "\n";
         }(),
         {u"S"},
         {u"k"}},
        {"lignes_longues",
         "[S]\na=" + longue300 + "\nb=" + longue254 + "\nc=" + longue253 + "x\nd=\"" + longue253 +
             "\"\ne=\"" + longue300 + "\"\nf=\"" + longue254 + "\"\n" + std::string(300, 'k') +
             "=v\n[" + std::string(300, 's') + "]\nk=w\n",
         {u"S", std::u16string(300, u's'), std::u16string(254, u's')},
         {u"a", u"b", u"c", u"d", u"e", u"f", u"k", std::u16string(300, u'k'),
          std::u16string(254, u'k')}},
        {"ligne_de_soixante_dix_mille",
         "[S]\nk=" + std::string(70000, 'a') + "\nj=w\n",
         {u"S"},
         {u"k", u"j"}},
        {"marque_utf8",
         "\xEF\xBB\xBF[Chiffres]\r\n0=z\xC3\xA9ro\r\n\xC3\xA9=\xE6\x95\xB0\xE5\xAD\x97\r\n"
         "a=\xC4\x81\xC5\x93\xE2\x82\xAC\xF0\x9F\x98\x80\r\n",
         {u"Chiffres", u"\u00EF\u00BB\u00BF[Chiffres]"},
         {u"0", u"é", u"É", u"a"}},
        {"marque_utf8_octets_fautifs",
         "\xEF\xBB\xBF[S]\na=\x80\xBF\xC0\x80\xC1\xBF\xC2\n"
         "b=\xC2"
         "A\xE0\x80\x80\xE0\x9F\xBF\xE0\xA0\xE1\x80\n"
         "c=\xED\xA0\x80\xED\xBF\xBF\xED\xA0\xEF\xBF\xBF\n"
         "d=\xF0\x80\x80\x80\xF0\x90\x80\xF4\x90\x80\x80\xF5\x80\xF8\x88\x80\x80\x80\xFE\xFF\n"
         "e=\xC2\xC2\x80\xE0\xA0\xC2\x80\xF0\x90\x80\xC2\x80\ne2=\xE6\x95",
         {u"S"},
         {u"a", u"b", u"c", u"d", u"e", u"e2"}},
        {"marque_utf8_fin_avalee", "\xEF\xBB\xBF[S]\na=\xE9\xEC\xF1\xC2\xA0", {u"S"}, {u"a"}},
        {"marque_utf8_fin_avalee_ligne_comprise",
         "\xEF\xBB\xBF[S]\na=\xF1\nb=2",
         {u"S"},
         {u"a", u"b"}},
        {"marque_utf8_fin_courte",
         "\xEF\xBB\xBF[S]\na=\xE9"
         "b",
         {u"S"},
         {u"a"}},
        {"marque_utf8_fin_invalide",
         "\xEF\xBB\xBF[S]\na=\xF5\xC0"
         "b",
         {u"S"},
         {u"a"}},
        {"marque_utf8_fin_entiere", "\xEF\xBB\xBF[S]\na=\xE6\x95\xB0", {u"S"}, {u"a"}},
        {"marque_utf8_noms",
         "\xEF\xBB\xBF[\xC3\xA9t\xC3\xA9]\nk=v\n[\xE6\x95\xB0]\nj=w\n",
         {u"été", u"ÉTÉ", u"数"},
         {u"k", u"j"}},
        {"marque_utf8_deux_fois",
         "\xEF\xBB\xBF\xEF\xBB\xBF[S]\nk=v\n",
         {u"S", u"\uFEFF[S]"},
         {u"k"}},
        {"marque_utf8_incomplete",
         "\xEF\xBB[S]\nk=v\n\xEF\xBBj=w\n",
         {u"S", u""},
         {u"k", u"\u00EF\u00BB[S]", u"\u00EF\u00BBj"}},
        {"marque_utf8_ailleurs",
         "[S]\nk=\xEF\xBB\xBFv\n\xEF\xBB\xBF[T]\nj=w\n",
         {u"S", u"T"},
         {u"k", u"j"}},
        {"marque_utf16le",
         "\xFF\xFE" + UnitesUtf16(u"[Chiffres]\r\n0=zéro\r\n1=\u6570\u5B57\r\n\u00E9=\U0001F600\r\n"
                                  u"k=\x1A"
                                  u"a\x0B\r\nj=a\u3000\r\n\u3000m=v\r\nn=\xD800x\r\n",
                                  false),
         {u"Chiffres"},
         {u"0", u"1", u"é", u"É", u"k", u"j", u"m", u"\u3000m", u"n"}},
        {"marque_utf16be",
         "\xFE\xFF" +
             UnitesUtf16(u"[Chiffres]\r\n0=zéro\r\n1=\u6570\u5B57\r\nk=\"v\"\r\nj\r\n", true),
         {u"Chiffres"},
         {u"0", u"1", u"k", u"j"}},
        {"marque_utf16_impaire",
         "\xFF\xFE" + UnitesUtf16(u"[S]\nk=v", false) + "x",
         {u"S"},
         {u"k"}},
        {"marque_utf16_nul",
         "\xFF\xFE" + UnitesUtf16(u"[S]\nk=a\0b\n\0j=c\n"sv, false),
         {u"S"},
         {u"k", u"j", u""}},
        {"marque_utf16_seule", "\xFF\xFE", {u"S", u""}, {u"k", u""}},
        {"marque_utf16be_seule_et_demi", "\xFE\xFF\x00", {u"S"}, {u"k"}},
        {"utf16_sans_marque", UnitesUtf16(u"[S]\r\nk=v\r\n", false), {u"S"}, {u"k"}},
        {"marque_utf32",
         "\xFF\xFE\x00\x00" + UnitesUtf16(u"[\0S\0]\0\n\0k\0=\0v\0\n\0"sv, false),
         {u"S"},
         {u"k"}},
        {"a_cheval_utf8",
         ACheval("\xEF\xBB\xBF", "[S]\na=\xE6\x95\xB0\nb=\xE6\x95\xB0\n", 7),
         {u"S"},
         {u"a", u"b"}},
        {"a_cheval_utf8_fautif",
         ACheval("\xEF\xBB\xBF",
                 "[S]\na=\xE6\x95"
                 "b\nc=\xF1\n",
                 8),
         {u"S"},
         {u"a", u"b", u"c"}},
        {"a_cheval_utf8_fin_avalee",
         ACheval("\xEF\xBB\xBF", "[S]\na=\xF1\nb", 7),
         {u"S"},
         {u"a", u"b"}},
        {"a_cheval_1252", ACheval("", "[S]\nk=\"v\"\r\nj=w", 7), {u"S"}, {u"k", u"j"}},
        {"a_cheval_fin_de_ligne", ACheval("", "[S]\r\nk=v\r\n", 4), {u"S"}, {u"k"}},
        {"vide", "", {u"S", u""}, {u"k", u""}},
        {"un_seul_saut", "\n", {u""}, {u""}},
    };
    return familles;
}

// Each fixture and the lexicon as it ships, each also saved as common editors save it.
TEST(JugePlateforme, LesFamillesDuFormat) {
    DossierTemporaire dossier;
    Bilan bilan;
    // Every file is written first and judged once all have settled, as the random slices do.
    const auto familles = Familles();
    std::vector<std::pair<fs::path, fs::path>> fichiers;
    int numero = 0;
    for (const Famille& famille : familles) {
        const fs::path fichier =
            dossier / ("famille-" + std::to_string(++numero) + "-" + famille.nom + ".ini");
        fichiers.emplace_back(fichier, Ecrire(fichier, famille.octets, bilan));
    }
    std::this_thread::sleep_for(ModuleProfil::TempsDeRepos + std::chrono::milliseconds(50));
    for (std::size_t i = 0; i < familles.size(); ++i) {
        const Famille& famille = familles[i];
        const auto& [fichier, copie] = fichiers[i];
        const long avant = bilan.desaccords;
        for (const Question& q : Questions(famille.sections, famille.cles)) {
            Juger(fichier, famille.octets, q, bilan, false, copie);
        }
        if (bilan.desaccords > avant) {
            std::printf("Juge : %ld désaccords sur la famille %s\n", bilan.desaccords - avant,
                        famille.nom);
        }
    }
    // A missing file and a folder in its place: the default, from every reader.
    for (const fs::path& fichier : {dossier / "absent.ini", dossier.Chemin()}) {
        Juger(fichier, "", {u"S", u"k"}, bilan);
    }
    // The native path: a folder whose name the code page cannot hold.
    const fs::path ailleurs = dossier.Chemin() / fs::path(u"数字 ∑");
    fs::create_directories(ailleurs);
    EcrireOctets(ailleurs / "Vbnum.ini", "[Chiffres]\r\n7=sept\r\n");
    for (const Question& q : Questions({u"Chiffres"}, {u"7"})) {
        Juger(ailleurs / "Vbnum.ini", "[Chiffres]\r\n7=sept\r\n", q, bilan, true);
    }
    std::printf("Juge, familles : %ld fichiers, %ld questions, %ld désaccords", bilan.fichiers,
                bilan.questions, bilan.desaccords);
    for (const auto& [nom, nombre] : bilan.misDeCote) {
        std::printf(", %s mis de côté %ld fois", nom.c_str(), nombre);
    }
    std::printf("\n");
    EXPECT_EQ(bilan.desaccords, 0);
    EXPECT_GT(bilan.misDeCote["CheminHorsPageDeCode"], 0) << "le chemin large n'a pas été jugé";
}

// ---------------------------------------------------------------------------------------------
// The generator: random files assembled from the tricky pieces, each asked for every name it
// defines and for names it does not.

class Generateur {
public:
    explicit Generateur(std::uint32_t graine) : hasard_(graine) {}

    int Tirer(int bas, int haut) { return std::uniform_int_distribution<int>(bas, haut)(hasard_); }

    struct Fichier {
        std::string octets;
        std::vector<std::u16string> sections;
        std::vector<Question> entrees; // each key, with the section it was written under
    };

    Fichier Suivant() {
        Fichier fichier;
        section_.clear();
        const int codage = Tirer(0, 9); // 0-5 Windows-1252, 6-7 UTF-8, 8 UTF-16 LE, 9 UTF-16 BE
        utf_ = codage >= 6;
        std::u16string texte;
        std::string brut; // Windows-1252 or UTF-8 bytes, with malformed pieces
        const int lignes = Tirer(0, 10);
        for (int i = 0; i < lignes; ++i) {
            Morceau ligne = Ligne(fichier);
            texte += ligne.texte;
            brut += codage >= 6 && codage <= 7 ? ligne.utf8 : ligne.octets;
            if (i + 1 < lignes || Tirer(0, 3) > 0) {
                const std::u16string fin = FinDeLigne();
                texte += fin;
                brut += std::string(fin.begin(), fin.end());
            }
        }
        switch (codage) {
        case 6:
        case 7:
            fichier.octets = (Tirer(0, 9) > 0 ? "\xEF\xBB\xBF" : "\xEF\xBB") + brut;
            break;
        case 8:
        case 9:
            fichier.octets =
                (codage == 8 ? "\xFF\xFE" : "\xFE\xFF") + UnitesUtf16(texte, codage == 9);
            if (Tirer(0, 9) == 0) {
                fichier.octets += 'x';
            }
            break;
        default:
            fichier.octets = brut;
            if (Tirer(0, 19) == 0) {
                fichier.octets = "\xEF\xBB\xBF" + fichier.octets; // a mark before 1252 bytes
            }
            break;
        }
        return fichier;
    }

private:
    // The same piece as UTF-16 text, as Windows-1252 bytes, and as UTF-8 bytes.
    struct Morceau {
        std::u16string texte;
        std::string octets;
        std::string utf8;

        Morceau& operator+=(const Morceau& autre) {
            texte += autre.texte;
            octets += autre.octets;
            utf8 += autre.utf8;
            return *this;
        }
    };

    template <typename T> const T& Choisir(const std::vector<T>& choix) {
        return choix[static_cast<std::size_t>(Tirer(0, static_cast<int>(choix.size()) - 1))];
    }

    // ASCII and Windows-1252 text: the same in all three forms.
    static Morceau De1252(std::string_view octets) {
        Morceau morceau{ModuleTexte::DepuisWindows1252(octets), std::string(octets), {}};
        morceau.utf8 = ModuleTexte::VersUtf8(morceau.texte);
        return morceau;
    }

    Morceau Blancs() {
        static const std::vector<std::string> blancs{"",     "",     "",     " ",   "\t",   "  ",
                                                     "\x0B", "\x0C", "\x1A", " \t", "\xA0", "\x01"};
        Morceau morceau = De1252(Choisir(blancs));
        if (utf_ && Tirer(0, 19) == 0) {
            morceau.texte += u"\u3000";
            morceau.utf8 += "\xE3\x80\x80";
            morceau.octets += "?";
        }
        return morceau;
    }

    Morceau Nom() {
        static const std::vector<std::string> noms{
            "",         "a",        "A",  "b",   "k",     "K",    "S",    "s",
            "Chiffres", "CHIFFRES", "1",  "7",   "12",    "\xE9", "\xC9", "a b",
            "k\0x"s,    ";k",       "[S", "S]x", "\"k\"", "\x8A", "\x9A"};
        Morceau nom = De1252(Choisir(noms));
        if (utf_ && Tirer(0, 4) == 0) {
            // Letters whose case other rules would fold: none of them match but themselves.
            static const std::vector<std::u16string> lettres{
                u"数", u"ß", u"ǅ", u"Ω", u"ω", u"K", u"ı", u"İ", u"ā", u"Ā", u"😀", u"ｋ", u"Ｋ"};
            const std::u16string& lettre = Choisir(lettres);
            nom += Morceau{lettre, "?", ModuleTexte::VersUtf8(lettre)};
        }
        return nom;
    }

    Morceau Valeur() {
        switch (Tirer(0, 14)) {
        case 0:
            return De1252("");
        case 1:
            return De1252("\"" + Mot() + "\"");
        case 2:
            return De1252("'" + Mot() + "\"");
        case 3:
            return De1252("\"" + Mot());
        case 4:
            return De1252(Mot() + "\0"s + Mot());
        case 5: {
            static const std::vector<std::size_t> longueurs{252, 253, 254, 255, 256, 300};
            const std::size_t n = Choisir(longueurs);
            return De1252(Tirer(0, 1) ? std::string(n, 'v') : "\"" + std::string(n, 'q') + "\"");
        }
        case 6: {
            std::string octets;
            for (int i = Tirer(1, 6); i > 0; --i) {
                octets += static_cast<char>(Tirer(0x80, 0xFF));
            }
            return De1252(octets);
        }
        case 7:
            if (utf_) {
                static const std::vector<Morceau> larges{
                    {u"数字", "??", "\xE6\x95\xB0\xE5\xAD\x97"},
                    {u"\U0001F600", "??", "\xF0\x9F\x98\x80"},
                    {u"ā€", "a\x80", "\xC4\x81\xE2\x82\xAC"},
                    // Malformed UTF-8: the text form stands for what UTF-16 files hold instead.
                    {u"\xD800x", "?x", "\xED\xA0\x80x"},
                    {u"\xFFFD", "?", "\xC0\x80\xE0\x80\x80\xF0\x90\x80"},
                    {u"\xFFFD", "?", "\xF5\xFF\xC2"},
                };
                return Choisir(larges);
            }
            return De1252("\x80\x81\x8D\x8F\x90\x9D");
        case 8:
            if (utf_) {
                // Anything at all: random units for UTF-16, random bytes for UTF-8.
                Morceau morceau{{}, "?", {}};
                for (int i = Tirer(1, 6); i > 0; --i) {
                    morceau.texte += static_cast<char16_t>(Tirer(1, 0xFFFF));
                    morceau.utf8 += static_cast<char>(Tirer(0x80, 0xFF));
                }
                return morceau;
            }
            return De1252(Mot() + " ;c");
        case 9:
            return De1252("=" + Mot());
        default:
            return De1252(Mot());
        }
    }

    std::string Mot() {
        static const std::vector<std::string> mots{"v",   "sept", "z\xE9ro", "a b", "x",
                                                   "[T]", "\"",   "'",       "un",  "="};
        return Choisir(mots);
    }

    std::u16string FinDeLigne() {
        static const std::vector<std::u16string> fins{u"\r\n", u"\r\n", u"\n",
                                                      u"\r",   u"\n\r", u"\r\n\r\n"};
        return Choisir(fins);
    }

    Morceau Ligne(Fichier& fichier) {
        Morceau ligne = Blancs();
        switch (Tirer(0, 9)) {
        case 0:
        case 1:
        case 2: {
            // A header, now and then without its closing bracket, or with text after it.
            Morceau nom = Nom();
            fichier.sections.push_back(SansNul(nom.texte));
            section_ = fichier.sections.back();
            ligne += De1252("[");
            ligne += Blancs();
            ligne += nom;
            ligne += Blancs();
            static const std::vector<std::string> fins{"]",  "]",   "]", "] x",
                                                       "]]", "]=1", "",  "]k=v"};
            ligne += De1252(Choisir(fins));
            break;
        }
        case 3:
            // A key without "=".
            {
                Morceau cle = Nom();
                fichier.entrees.push_back({section_, SansNul(cle.texte)});
                ligne += cle;
                ligne += Blancs();
            }
            break;
        case 4: {
            // Anything from the tricky characters.
            static const std::vector<std::string> bribes{
                "[", "]", "=", ";", "\"", "'", " ", "\t", "\0"s, "k", "S", "\xE9", "\x1A", "#"};
            for (int i = Tirer(1, 8); i > 0; --i) {
                ligne += De1252(Choisir(bribes));
            }
            break;
        }
        default: {
            Morceau cle = Nom();
            fichier.entrees.push_back({section_, SansNul(cle.texte)});
            ligne += cle;
            ligne += Blancs();
            ligne += De1252(Tirer(0, 9) == 0 ? "==" : "=");
            ligne += Blancs();
            ligne += Valeur();
            ligne += Blancs();
            break;
        }
        }
        return ligne;
    }

    std::mt19937 hasard_;
    bool utf_ = false;
    std::u16string section_;
};

std::uint32_t Graine() {
    if (const char* texte = std::getenv("VBNUM_GRAINE_JUGE")) {
        return static_cast<std::uint32_t>(std::strtoul(texte, nullptr, 10));
    }
    return 20261222;
}

// Ten thousand files in eight slices of their own, which CTest runs side by side: under Wine
// every lookup costs several calls to its server, and a slice is the longest test of the build.
constexpr long FichiersParTranche = 1250;

class JugeHasard : public testing::TestWithParam<int> {};

TEST_P(JugeHasard, FichiersAuHasard) {
    const std::uint32_t graine = Graine() + static_cast<std::uint32_t>(GetParam());
    const auto debut = std::chrono::steady_clock::now();
    DossierTemporaire dossier;
    Generateur generateur(graine);
    Bilan bilan;
    // Every file of the slice is written first and judged once they are all a little older:
    // our reader waits for a file younger than its settling time before it trusts a read, and a
    // wait per file would be most of the slice's time.
    struct Ecrit {
        fs::path chemin;
        std::string octets;
        fs::path copie;
        std::set<std::pair<std::u16string, std::u16string>> questions;
    };
    std::vector<Ecrit> ecrits;
    ecrits.reserve(FichiersParTranche);
    for (long i = 0; i < FichiersParTranche; ++i) {
        const Generateur::Fichier fichier = generateur.Suivant();
        const fs::path chemin =
            dossier / ("hasard-" + std::to_string(GetParam()) + "-" + std::to_string(i) + ".ini");
        const fs::path copie = Ecrire(chemin, fichier.octets, bilan);
        // Every key it defines, under the section it was written in; every section, with a key
        // it lacks; the lines before any section; and near misses of one entry.
        std::set<std::pair<std::u16string, std::u16string>> questions{{u"", u"k"}, {u"S", u"k"}};
        for (const Question& entree : fichier.entrees) {
            questions.insert({entree.section, entree.cle});
        }
        for (const auto& section : fichier.sections) {
            questions.insert({section, u"personne"});
        }
        if (!fichier.entrees.empty()) {
            const Question& entree = fichier.entrees[static_cast<std::size_t>(
                generateur.Tirer(0, static_cast<int>(fichier.entrees.size()) - 1))];
            for (const auto& voisin : Voisins(entree.cle)) {
                questions.insert({entree.section, voisin});
            }
            for (const auto& voisin : Voisins(entree.section)) {
                questions.insert({voisin, entree.cle});
            }
        }
        ecrits.push_back({chemin, fichier.octets, copie, std::move(questions)});
    }
    // This test writes every file it reads, on this machine: their times may count once they
    // are that old, as they did before any clock of another machine was feared.
    ModuleRepos::HorlogeDesFichiersLocale(true);
    std::this_thread::sleep_for(ModuleProfil::TempsDeRepos + std::chrono::milliseconds(50));
    for (const Ecrit& ecrit : ecrits) {
        for (const auto& [section, cle] : ecrit.questions) {
            Juger(ecrit.chemin, ecrit.octets, {section, cle}, bilan, false, ecrit.copie);
        }
        std::error_code ignoree;
        fs::remove(ecrit.chemin, ignoree);
        if (!ecrit.copie.empty()) {
            fs::remove(ecrit.copie, ignoree);
        }
    }
    ModuleRepos::HorlogeDesFichiersLocale(false);
    const auto duree = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut);
    std::printf("Juge, hasard (graine %u) : %ld fichiers, %ld questions, %ld désaccords, %.1f s",
                graine, bilan.fichiers, bilan.questions, bilan.desaccords, duree.count());
    for (const auto& [nom, nombre] : bilan.misDeCote) {
        std::printf(", %s mis de côté %ld fois", nom.c_str(), nombre);
    }
    std::printf("\n");
    EXPECT_EQ(bilan.desaccords, 0) << "graine " << graine;
}

INSTANTIATE_TEST_SUITE_P(DixMilleFichiers, JugeHasard, testing::Range(0, 8));

} // namespace
