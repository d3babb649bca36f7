#include "window/ModuleSaisie.h"

#include "converter/ModuleFormes.h"

#include <algorithm>

namespace ModuleSaisie {

namespace {

// A letter of a word in words: those of Windows-1252, the lexicon's encoding (Latin-1's, but the
// signs × and ÷, and Œ, œ, Š, š, Ž, ž, Ÿ).
bool EstLettre(char16_t unite) {
    return (unite >= u'a' && unite <= u'z') || (unite >= u'A' && unite <= u'Z') ||
           (unite >= 0xC0 && unite <= 0xFF && unite != 0xD7 && unite != 0xF7) || unite == 0x152 ||
           unite == 0x153 || unite == 0x160 || unite == 0x161 || unite == 0x17D || unite == 0x17E ||
           unite == 0x178;
}

bool DansUnTexteEnLettres(char16_t unite) {
    return EstLettre(unite) || unite == u' ' || unite == u'-' || unite == u'\'' ||
           unite == u'\u2019' || unite == 8;
}

} // namespace

// The tests come in this order; the codes that pass are left as they are.
void TxtNombre_KeyPress(std::int16_t& code, Forme forme) {
    TxtNombre_KeyPress(code, ModuleChoix::De(forme));
}

void TxtNombre_KeyPress(std::int16_t& code, const ModuleChoix::Choix& choix) {
    if (choix.lettres) {
        if (!DansUnTexteEnLettres(static_cast<char16_t>(static_cast<std::uint16_t>(code)))) {
            code = 0;
        }
    } else if (choix.gardePoint) {
        // A sum keeps what is typed, as an invoice writes it (1'234.50, 12,50 €, CHF 12.50):
        // the converter reads its separators and its currency's sign, and names what it cannot
        // read. Only the keys that type no character are dropped.
        const auto unite = static_cast<char16_t>(static_cast<std::uint16_t>(code));
        if (unite < 0x20 && unite != 8) {
            code = 0;
        }
    } else if (code == 46) {
        code = std::int16_t{44};
    } else if (code == 8) {
    } else if (code == 44) {
    } else if (code >= 48 && code <= 57) {
    } else {
        code = 0;
    }
}

std::u16string Filtrer(std::u16string_view texte, Forme forme) {
    return Filtrer(texte, ModuleChoix::De(forme));
}

std::u16string Filtrer(std::u16string_view texte, const ModuleChoix::Choix& choix) {
    std::u16string garde;
    garde.reserve(texte.size());
    for (const char16_t unite : texte) {
        auto code = static_cast<std::int16_t>(unite);
        TxtNombre_KeyPress(code, choix);
        if (code != 0) {
            garde.push_back(static_cast<char16_t>(static_cast<std::uint16_t>(code)));
        }
    }
    return garde;
}

std::u16string TexteColle(std::u16string_view texte, Forme forme) {
    return TexteColle(texte, ModuleChoix::De(forme));
}

std::u16string TexteColle(std::u16string_view texte, const ModuleChoix::Choix& choix) {
    if (texte.ends_with(u"\r\n")) {
        texte.remove_suffix(2);
    } else if (texte.ends_with(u'\n') || texte.ends_with(u'\r')) {
        texte.remove_suffix(1);
    }
    std::u16string colle(texte);
    if (!choix.gardePoint) {
        std::replace(colle.begin(), colle.end(), u'.', u',');
    }
    return colle;
}

} // namespace ModuleSaisie
