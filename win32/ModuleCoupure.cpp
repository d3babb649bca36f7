#include "win32/ModuleCoupure.h"

namespace ModuleCoupure {

namespace {

bool EstEspace(wchar_t caractere) {
    return caractere == L' ';
}

} // namespace

int CALLBACK Coupure(LPWSTR texte, int position, int longueur, int action) {
    if (texte == nullptr || longueur <= 0) {
        return 0;
    }
    position = position < 0 ? 0 : (position > longueur ? longueur : position);
    switch (action) {
    case WB_ISDELIMITER:
        return position < longueur && EstEspace(texte[position]) ? TRUE : FALSE;
    case WB_LEFT: {
        // The start of the word before `position`: the control breaks a line that is too long
        // there, so that the word goes whole to the next line.
        int debut = position > 0 ? position - 1 : 0;
        while (debut > 0 && EstEspace(texte[debut])) {
            --debut;
        }
        while (debut > 0 && !EstEspace(texte[debut - 1])) {
            --debut;
        }
        return debut;
    }
    case WB_RIGHT: {
        int fin = position;
        while (fin < longueur && !EstEspace(texte[fin])) {
            ++fin;
        }
        while (fin < longueur && EstEspace(texte[fin])) {
            ++fin;
        }
        return fin;
    }
    default:
        return 0;
    }
}

} // namespace ModuleCoupure
