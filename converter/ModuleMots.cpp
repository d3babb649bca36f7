#include "converter/ModuleMots.h"

#include "lexicon/ModuleVbn.h"

namespace ModuleMots {

std::u16string Citation(std::u16string_view mot) {
    return mot.empty() ? std::u16string(u"vide") : u"« " + std::u16string(mot) + u" »";
}

std::u16string LeMot(std::u16string_view section, std::u16string_view cle, std::u16string_view ou,
                     std::u16string_view citation) {
    return u"Le mot de la clé " + std::u16string(cle) + u" de la section [" +
           std::u16string(section) + u"]" + std::u16string(ou) + u" est " +
           std::u16string(citation);
}

std::u16string LexiqueCite(const std::filesystem::path& fichier) {
    return u"« " + ModuleVbn::TexteLexique(fichier) + u" »";
}

} // namespace ModuleMots
