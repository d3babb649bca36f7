#include "window/ModuleSaisie.h"

#include "converter/ModuleFormes.h"

#include <algorithm>

namespace ModuleSaisie {

// The tests come in this order; the codes that pass are left as they are.
void TxtNombre_KeyPress(std::int16_t& code, Forme forme) {
    if (code == 46) {
        code = ModuleFormes::EcritureDe(forme).gardePoint ? code : std::int16_t{44};
    } else if (code == 8) {
    } else if (code == 44) {
    } else if (code >= 48 && code <= 57) {
    } else {
        code = 0;
    }
}

std::u16string Filtrer(std::u16string_view texte, Forme forme) {
    std::u16string garde;
    garde.reserve(texte.size());
    for (const char16_t unite : texte) {
        auto code = static_cast<std::int16_t>(unite);
        TxtNombre_KeyPress(code, forme);
        if (code != 0) {
            garde.push_back(static_cast<char16_t>(static_cast<std::uint16_t>(code)));
        }
    }
    return garde;
}

std::u16string TexteColle(std::u16string_view texte, Forme forme) {
    if (texte.ends_with(u"\r\n")) {
        texte.remove_suffix(2);
    } else if (texte.ends_with(u'\n') || texte.ends_with(u'\r')) {
        texte.remove_suffix(1);
    }
    std::u16string colle(texte);
    if (!ModuleFormes::EcritureDe(forme).gardePoint) {
        std::replace(colle.begin(), colle.end(), u'.', u',');
    }
    return colle;
}

} // namespace ModuleSaisie
