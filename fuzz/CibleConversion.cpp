// libFuzzer target: Conversion on any UTF-16 text, lone surrogates and NULs included, as a
// number, a sum and a rank. The input's bytes are read as little-endian UTF-16 code units; an odd
// last byte is dropped.
//
// A finding is a crash, a hang, a leak, an exception other than ErreurConversion, or one of the
// checks below failing, in each form: the same text answers the same way twice; a text the
// converter must refuse is refused; a plain number of up to twelve significant digits is spelled
// (as a sum, with at most two decimals; as a rank, from 1 and without a comma); and words never
// carry a digit or a comma through from the input.
#include "ModuleFuzz.h"
#include "converter/ClsVerbanum.h"
#include "converter/ModuleFormes.h"
#include "lexicon/ModuleVbn.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using ModuleFuzz::Echec;

std::filesystem::path DossierLexique;

// The words of the shipped lexicon, as Windows-1252 bytes.
constexpr std::string_view Lexique =
    "[Chiffres]\r\n"
    "0=z\xE9ro\r\n1=un\r\n2=deux\r\n3=trois\r\n4=quatre\r\n5=cinq\r\n6=six\r\n7=sept\r\n"
    "8=huit\r\n9=neuf\r\n10=dix\r\n11=onze\r\n12=douze\r\n13=treize\r\n14=quatorze\r\n"
    "15=quinze\r\n16=seize\r\n20=vingt\r\n30=trente\r\n40=quarante\r\n50=cinquante\r\n"
    "60=soixante\r\n70=septante\r\n80=quatre-vingt\r\n90=nonante\r\n"
    "[Decimale]\r\n1=dixi\xE8me\r\n2=centi\xE8me\r\n3=milli\xE8me\r\n4=dix-milli\xE8me\r\n"
    "5=cent-milli\xE8me\r\n6=millioni\xE8me\r\n7=dix-millioni\xE8me\r\n8=cent-millioni\xE8me\r\n"
    "9=milliardi\xE8me\r\n10=dix-milliardi\xE8me\r\n11=cent-milliardi\xE8me\r\n"
    "12=billioni\xE8me\r\n"
    "[Monnaie]\r\nUnite=euro\r\nUnites=euros\r\nComplement=d'euros\r\nSousUnite=centime\r\n"
    "SousUnites=centimes\r\nLiaison=et\r\n"
    "[Rang]\r\n1=premier\r\n";

struct Reponse {
    bool refus = false;
    std::u16string texte; // the words, or the refusal's message
    bool operator==(const Reponse&) const = default;
};

Reponse Convertir(const std::u16string& nb, Forme forme) {
    try {
        return {false, ClsVerbanum().Conversion(nb, forme)};
    } catch (const ErreurConversion& erreur) {
        return {true, erreur.Message()};
    }
}

// A text whose digits are grouped by three, as French writes them: a space, a no-break space or a
// narrow no-break space between groups of three, the first group of the whole part and the last
// of the decimals one to three digits long ("1 234 567,891 2"). Its digits, the separators
// dropped; nothing when the text holds no separator or is not so grouped.
std::optional<std::u16string> Degroupe(std::u16string_view nb) {
    std::string forme; // each digit "0", each separator " ", the comma ",", anything else "?"
    std::u16string chiffres;
    for (const char16_t c : nb) {
        if (c >= u'0' && c <= u'9') {
            forme += '0';
            chiffres += c;
        } else if (c == u' ' || c == u'\u00A0' || c == u'\u202F') {
            forme += ' ';
        } else {
            forme += c == u',' ? ',' : '?';
            chiffres += c;
        }
    }
    static const std::regex Groupes("(0{1,3}( 000)+|0*)(,((000 )+0{1,3}|0*))?");
    if (forme.find(' ') == std::string::npos || !std::regex_match(forme, Groupes)) {
        return std::nullopt;
    }
    return chiffres;
}

// What the converter must accept: digits, at most one comma, at least one digit, at most twelve
// significant digits in the whole part and twelve decimals once trailing zeros are dropped; the
// digits may be grouped by three.
bool Acceptable(std::u16string_view nb) {
    if (const std::optional<std::u16string> chiffres = Degroupe(nb)) {
        return Acceptable(*chiffres);
    }
    std::size_t virgules = 0;
    for (const char16_t c : nb) {
        if (c == u',') {
            ++virgules;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
    }
    if (virgules > 1 || (!nb.empty() && virgules == nb.size())) {
        return false;
    }
    const std::size_t virgule = nb.find(u',');
    std::u16string_view entier = nb.substr(0, virgule);
    entier.remove_prefix(std::min(entier.size(), entier.find_first_not_of(u'0')));
    if (entier.size() > 12) {
        return false;
    }
    if (virgule != std::u16string_view::npos) {
        std::u16string_view decimales = nb.substr(virgule + 1);
        const std::size_t dernier = decimales.find_last_not_of(u'0');
        decimales = decimales.substr(0, dernier == std::u16string_view::npos ? 0 : dernier + 1);
        if (decimales.size() > 12) {
            return false;
        }
    }
    return true;
}

// What a sum or a rank must accept besides: a sum has at most two decimals once trailing zeros
// are dropped; a rank has no comma, and is not zero.
bool AcceptableEn(std::u16string_view nb, Forme forme) {
    if (!Acceptable(nb)) {
        return false;
    }
    const std::u16string chiffres = Degroupe(nb).value_or(std::u16string(nb));
    const std::size_t virgule = chiffres.find(u',');
    if (forme == Forme::Montant && virgule != std::u16string::npos) {
        const std::size_t dernier = chiffres.find_last_not_of(u'0');
        return dernier <= virgule + 2;
    }
    if (forme == Forme::Rang) {
        return virgule == std::u16string::npos &&
               (chiffres.empty() || chiffres.find_first_not_of(u'0') != std::u16string::npos);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    DossierLexique = ModuleFuzz::DossierTemporaire();
    ModuleVbn::CheminIni = DossierLexique / "Vbnum.ini";
    std::ofstream(ModuleVbn::CheminIni, std::ios::binary)
        .write(Lexique.data(), static_cast<std::streamsize>(Lexique.size()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string nb(size / 2, u'\0');
    for (std::size_t i = 0; i < nb.size(); ++i) {
        nb[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    const std::u16string copie = nb;

    for (const ModuleFormes::Ecriture& ecriture : ModuleFormes::Ecritures()) {
        const Forme forme = ecriture.forme;
        const Reponse premiere = Convertir(nb, forme);
        if (nb != copie) {
            Echec("le texte de l'appelant a changé");
        }
        if (!(Convertir(nb, forme) == premiere)) {
            Echec("le même texte donne deux réponses différentes");
        }
        // A full stop is a comma in a number and a rank; a sum reads its dots, apostrophes and
        // currency signs as invoices write them, which its own tests judge: here a sum is judged
        // only when typed as a number is.
        std::u16string vu = nb;
        bool juge = true;
        if (ecriture.gardePoint) {
            juge = vu.find_first_not_of(u"0123456789, \u00A0\u202F-") == std::u16string::npos;
        } else {
            std::replace(vu.begin(), vu.end(), u'.', u',');
        }
        if (juge && premiere.refus == AcceptableEn(vu, forme)) {
            Echec(premiere.refus ? "un nombre lisible est refusé"
                                 : "un texte illisible est accepté");
        }
        if (premiere.refus && premiere.texte.empty()) {
            Echec("un refus sans message");
        }
        if (!premiere.refus &&
            premiere.texte.find_first_of(u"0123456789,") != std::u16string::npos) {
            Echec("des chiffres passent dans les mots");
        }
    }
    return 0;
}
