// The converter's answer as the converter tests' tables hold it: the words, or the refusal's
// message after "refus : ", with the lexicon's path in it written "LEXIQUE".
#pragma once

#include "converter/ClsVerbanum.h"
#include "lexicon/ModuleVbn.h"

#include <string>
#include <string_view>
#include <utility>

namespace OutilsTest {

// The observer, when given, is told of each lookup of the conversion.
inline std::u16string ConvertirOuRefus(std::u16string_view nb,
                                       ModuleVbn::Observateur observateur = {}) {
    try {
        return ClsVerbanum(std::move(observateur)).Conversion(std::u16string(nb));
    } catch (const ErreurConversion& erreur) {
        std::u16string message = erreur.Message();
        const std::u16string chemin = ModuleVbn::TexteChemin(ModuleVbn::CheminIni);
        if (const auto i = message.find(chemin); i != std::u16string::npos) {
            message.replace(i, chemin.size(), u"LEXIQUE");
        }
        return u"refus : " + message;
    }
}

} // namespace OutilsTest
