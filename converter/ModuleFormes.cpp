#include "converter/ModuleFormes.h"

#include "converter/ModuleMontant.h"
#include "converter/ModuleOrthographe.h"
#include "converter/ModuleRang.h"

#include <array>

namespace ModuleFormes {

namespace {

// A number refuses nothing beyond what the converter refuses of every text.
void RienDePlus(std::u16string_view) {}

constexpr std::array<Ecriture, 3> Lignes{{
    {Forme::Nombre,
     u"Nombre",
     u"N&ombre",
     u"Écrit le nombre en lettres, ses décimales comprises",
     "",
     "",
     RienDePlus,
     ModuleOrthographe::Ecrire,
     true,
     {},
     {}},
    {Forme::Montant, u"Montant", u"&Montant",
     u"Écrit le nombre comme une somme d'argent, dans la monnaie du lexique", "--montant",
     "écrit chaque nombre comme une somme d'argent, dans la\n"
     "monnaie du lexique (12,5 : douze euros et cinquante\n"
     "centimes), avec deux décimales au plus",
     ModuleMontant::Verifier, ModuleMontant::Ecrire, false, ModuleMontant::Section,
     ModuleMontant::Cles},
    {Forme::Rang,
     u"Rang",
     u"&Rang",
     u"Écrit le nombre comme un rang\u00A0: premier, deuxième, troisième…",
     "--rang",
     "écrit chaque nombre comme un rang (21 : vingt et\n"
     "unième), pour un nombre entier à partir de 1",
     ModuleRang::Verifier,
     ModuleRang::Ecrire,
     false,
     {},
     {}},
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
