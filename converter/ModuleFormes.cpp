#include "converter/ModuleFormes.h"

#include "converter/ModuleMontant.h"
#include "converter/ModuleOrthographe.h"
#include "converter/ModuleRang.h"

#include <algorithm>
#include <array>

namespace ModuleFormes {

namespace {

// A number refuses nothing beyond what the converter refuses of every text.
void RienDePlus(std::u16string_view) {}

// A number and a rank take a typed full stop for a comma, as the window's box does.
Saisie PointVirgule(std::u16string texte) {
    std::replace(texte.begin(), texte.end(), u'.', u',');
    return {std::move(texte), {}};
}

// The writings take the number; a sum also the sign it was typed with.
std::u16string EcrireNombre(const Saisie& saisie, const ModuleOrthographe::Reglages& reglages,
                            const ModuleOrthographe::Lecteur& mot) {
    return ModuleOrthographe::Ecrire(saisie.nombre, reglages, mot);
}
std::u16string EcrireMontant(const Saisie& saisie, const ModuleOrthographe::Reglages& reglages,
                             const ModuleOrthographe::Lecteur& mot) {
    return ModuleMontant::Ecrire(saisie.nombre, saisie.signe, reglages, mot);
}
std::u16string EcrireRang(const Saisie& saisie, const ModuleOrthographe::Reglages& reglages,
                          const ModuleOrthographe::Lecteur& mot) {
    return ModuleRang::Ecrire(saisie.nombre, reglages, mot);
}

constexpr std::array<Ecriture, 3> Lignes{{
    {Forme::Nombre,
     u"Nombre",
     u"N&ombre",
     u"Écrit le nombre en lettres, ses décimales comprises",
     "",
     "",
     false,
     PointVirgule,
     RienDePlus,
     EcrireNombre,
     true,
     {},
     {},
     Relecture::Decimales,
     ModuleOrthographe::Decimale,
     true},
    {Forme::Montant, u"Montant", u"&Montant",
     u"Écrit le nombre comme une somme d'argent, dans la monnaie du lexique", "--montant",
     "écrit chaque nombre comme une somme d'argent, dans la\n"
     "monnaie du lexique (12,5 : douze euros et cinquante\n"
     "centimes), avec deux décimales au plus",
     true, ModuleMontant::Lire, ModuleMontant::Verifier, EcrireMontant, false,
     ModuleMontant::Section, ModuleMontant::ClesLues, Relecture::Somme, ModuleMontant::Section,
     false},
    {Forme::Rang,
     u"Rang",
     u"&Rang",
     u"Écrit le nombre comme un rang\u00A0: premier, deuxième, troisième…",
     "--rang",
     "écrit chaque nombre comme un rang (21 : vingt et\n"
     "unième), pour un nombre entier à partir de 1",
     false,
     PointVirgule,
     ModuleRang::Verifier,
     EcrireRang,
     false,
     {},
     {},
     Relecture::Ordinal,
     ModuleRang::Section,
     true},
}};

} // namespace

std::span<const Ecriture> Ecritures() {
    return Lignes;
}

const Ecriture& EcritureDe(Forme forme) {
    for (const Ecriture& ligne : Lignes) {
        if (ligne.forme == forme) {
            return ligne;
        }
    }
    return Lignes.front();
}

} // namespace ModuleFormes
