#include "converter/ModuleGroupes.h"

#include "converter/ErreurConversion.h"
#include "platform/ModuleTexte.h"

#include <string_view>

namespace ModuleGroupes {

namespace {

bool EstChiffre(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool EstSeparateur(char16_t c) {
    return c == u' ' || c == u'\u00A0' || c == u'\u202F';
}

[[noreturn]] void RefuserGroupe(std::u16string_view nb, std::size_t debut, std::size_t fin,
                                bool auPlus) {
    throw ErreurConversion(
        u"Les chiffres sont mal groupés : le groupe « " +
        std::u16string(nb.substr(debut, fin - debut)) + u" », en position " +
        ModuleTexte::Decimal(debut + 1) + u", devrait compter trois chiffres" +
        (auPlus ? u" au plus" : u"") +
        u". Les chiffres se groupent par trois de part et d'autre de la virgule, comme dans "
        u"1 234 567,891 2.");
}

// Checks the groups of one part, from `debut` to `fin` in nb. The whole part (`entiere`) may
// open with a short group; the decimal part may close with one.
void VerifierPartie(std::u16string_view nb, std::size_t debut, std::size_t fin, bool entiere) {
    if (nb.substr(debut, fin - debut).find_first_of(u" \u00A0\u202F") ==
        std::u16string_view::npos) {
        return; // a part without separators is not grouped at all
    }
    std::size_t groupe = debut;
    while (groupe < fin) {
        std::size_t finGroupe = groupe;
        while (finGroupe < fin && EstChiffre(nb[finGroupe])) {
            ++finGroupe;
        }
        const std::size_t taille = finGroupe - groupe;
        const bool premier = groupe == debut;
        const bool dernier = finGroupe == fin;
        if (entiere && premier ? taille > 3 : !entiere && dernier ? taille > 3 : taille != 3) {
            RefuserGroupe(nb, groupe, finGroupe, entiere ? premier : dernier);
        }
        groupe = finGroupe + 1;
    }
}

} // namespace

std::optional<std::size_t> CaractereFautif(std::u16string_view nb) {
    const std::size_t signe = nb.starts_with(u'-') ? 1 : 0;
    bool groupe = false;
    for (std::size_t i = signe + 1; i + 1 < nb.size() && !groupe; ++i) {
        groupe = EstSeparateur(nb[i]) && EstChiffre(nb[i - 1]) && EstChiffre(nb[i + 1]);
    }
    if (!groupe) {
        return std::nullopt;
    }
    for (std::size_t i = signe; i < nb.size(); ++i) {
        if (EstChiffre(nb[i]) || nb[i] == u',') {
            continue;
        }
        if (!EstSeparateur(nb[i])) {
            return i;
        }
        if (i == signe || i + 1 == nb.size() || !EstChiffre(nb[i - 1]) ||
            EstSeparateur(nb[i + 1]) || nb[i + 1] == u',') {
            return i;
        }
    }
    return std::nullopt;
}

std::u16string SansGroupes(std::u16string nb) {
    const std::size_t signe = nb.starts_with(u'-') ? 1 : 0;
    bool groupe = false;
    for (std::size_t i = signe; i < nb.size(); ++i) {
        if (EstSeparateur(nb[i])) {
            // Only a separator between two digits separates groups.
            if (i == signe || i + 1 == nb.size() || !EstChiffre(nb[i - 1]) ||
                !EstChiffre(nb[i + 1])) {
                return nb;
            }
            groupe = true;
        } else if (!EstChiffre(nb[i]) && nb[i] != u',') {
            return nb;
        }
    }
    if (!groupe) {
        return nb;
    }
    const std::size_t virgule = nb.find(u',', signe);
    // With more than one comma the number is refused for its commas, whatever its groups.
    if (virgule == std::u16string::npos || nb.find(u',', virgule + 1) == std::u16string::npos) {
        const std::size_t finEntiere = virgule == std::u16string::npos ? nb.size() : virgule;
        VerifierPartie(nb, signe, finEntiere, true);
        if (virgule != std::u16string::npos) {
            VerifierPartie(nb, virgule + 1, nb.size(), false);
        }
    }
    std::erase_if(nb, EstSeparateur);
    return nb;
}

} // namespace ModuleGroupes
