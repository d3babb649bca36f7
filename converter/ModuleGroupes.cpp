#include "converter/ModuleGroupes.h"

#include "converter/ErreurConversion.h"
#include "platform/ModuleTexte.h"

#include <algorithm>
#include <string_view>

namespace ModuleGroupes {

namespace {

bool EstChiffre(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool EstSeparateur(char16_t c) {
    return c == u' ' || c == u'\u00A0' || c == u'\u202F';
}

// The apostrophe of Swiss sums, typed straight or curly: 1'234.50.
bool EstApostrophe(char16_t c) {
    return c == u'\'' || c == u'\u2019';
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

// The digits of `nb` in the form a message shows them, the dot written as typed.
std::u16string Lecture(std::u16string_view nb, std::size_t point, char16_t par) {
    std::u16string lecture(nb);
    lecture[point] = par;
    return lecture;
}

} // namespace

std::u16string NomCaractere(std::u16string_view texte, std::size_t i) {
    const ModuleTexte::Caractere caractere = ModuleTexte::CaractereEn(texte, i);
    const std::u16string_view nomme = ModuleTexte::NomInvisible(caractere.point);
    return !nomme.empty() ? std::u16string(nomme)
           : ModuleTexte::EstVisible(caractere.point)
               ? u"« " + std::u16string(texte.substr(i, caractere.unites)) + u" »"
               : ModuleTexte::CodeCaractere(caractere.point);
}

void RefuserCaractere(std::u16string_view nb, std::size_t i) {
    throw ErreurConversion(u"Caractère non autorisé : " + NomCaractere(nb, i) + u" en position " +
                           ModuleTexte::Decimal(i + 1) +
                           u". Seuls les chiffres et une virgule sont acceptés.");
}

std::u16string SeparateursMontant(std::u16string nb) {
    const std::size_t signe = nb.starts_with(u'-') ? 1 : 0;
    std::size_t virgule = std::u16string::npos;
    std::size_t points = 0;
    std::size_t point = 0;
    bool autresGroupes = false; // spaces or apostrophes between groups
    for (std::size_t i = signe; i < nb.size(); ++i) {
        const char16_t c = nb[i];
        if (c == u',') {
            virgule = std::min(virgule, i);
        } else if (c == u'.' || EstApostrophe(c)) {
            if (virgule != std::u16string::npos) {
                throw ErreurConversion(
                    u"Le montant a " + std::u16string(c == u'.' ? u"un point" : u"une apostrophe") +
                    u" après sa virgule, en position " + ModuleTexte::Decimal(i + 1) +
                    u" : avec une virgule pour les décimales, le point et l'apostrophe ne "
                    u"séparent que les groupes de trois chiffres de la partie entière, comme "
                    u"dans 1.234,50 ou 1'234,50.");
            }
            if (c == u'.') {
                ++points;
                point = i;
            } else {
                autresGroupes = true;
            }
        } else if (EstSeparateur(c)) {
            autresGroupes = autresGroupes || virgule == std::u16string::npos;
        } else if (!EstChiffre(c)) {
            RefuserCaractere(nb, i);
        }
    }
    // One dot alone marks the decimals when one or two digits follow it, or when the digits
    // before it are grouped otherwise; before three digits and nothing else it could be either.
    bool decimal = false;
    if (virgule == std::u16string::npos && points == 1) {
        const std::u16string_view apres = std::u16string_view(nb).substr(point + 1);
        const bool groupesApres = apres.find_first_not_of(u"0123456789") != std::u16string::npos;
        const bool groupesAvant = autresGroupes && !groupesApres;
        // A negative sum is refused as such, and ",500" has no thousands to separate.
        if (!groupesAvant && !groupesApres && apres.size() == 3 && signe == 0 && point > 0) {
            const std::u16string_view chiffres = std::u16string_view(nb).substr(signe);
            const std::size_t p = point - signe;
            throw ErreurConversion(
                u"Le montant " + std::u16string(chiffres) +
                u" est ambigu : son point peut séparer les milliers (" +
                Lecture(chiffres, p, u' ') + u") ou marquer les décimales (" +
                Lecture(chiffres, p, u',') + u"). Écrivez " + Lecture(chiffres, p, u' ') + u" ou " +
                std::u16string(chiffres.substr(0, p)) + std::u16string(chiffres.substr(p + 1)) +
                u" pour le premier, " + Lecture(chiffres, p, u',') + u" pour le second.");
        }
        decimal = groupesAvant || !groupesApres;
    }
    for (std::size_t i = signe; i < nb.size(); ++i) {
        if (nb[i] == u'.') {
            nb[i] = decimal ? u',' : u' ';
        } else if (EstApostrophe(nb[i])) {
            nb[i] = u' ';
        }
    }
    return nb;
}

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
