#include "window/ModuleCoupure.h"

#include <algorithm>

namespace ModuleCoupure {

namespace {

bool EstChiffre(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

bool EstSeparateur(std::u16string_view texte, std::size_t i) {
    if (i >= texte.size() || texte[i] != u' ') {
        return false;
    }
    std::size_t debut = i;
    while (debut > 0 && texte[debut - 1] == u' ') {
        --debut;
    }
    const std::size_t fin = std::min(texte.find_first_not_of(u' ', i), texte.size());
    return !(debut > 0 && fin < texte.size() && EstChiffre(texte[debut - 1]) &&
             EstChiffre(texte[fin]));
}

bool CoupureApres(std::u16string_view texte, std::size_t i) {
    return EstSeparateur(texte, i) && i + 1 < texte.size() && texte[i + 1] != u' ';
}

std::size_t DebutDuMot(std::u16string_view texte, std::size_t position) {
    std::size_t debut = std::min(position, texte.size());
    while (debut > 0 && EstSeparateur(texte, debut - 1)) {
        --debut;
    }
    while (debut > 0 && !EstSeparateur(texte, debut - 1)) {
        --debut;
    }
    return debut;
}

std::size_t MotSuivant(std::u16string_view texte, std::size_t position) {
    std::size_t fin = std::min(position, texte.size());
    while (fin < texte.size() && !EstSeparateur(texte, fin)) {
        ++fin;
    }
    while (fin < texte.size() && EstSeparateur(texte, fin)) {
        ++fin;
    }
    return fin;
}

} // namespace ModuleCoupure
