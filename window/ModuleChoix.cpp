#include "window/ModuleChoix.h"

#include <algorithm>
#include <vector>

namespace ModuleChoix {

namespace {

constexpr Choix Lire{u"Vérifier",
                     u"&Vérifier",
                     u"Lit un nombre écrit en lettres, donne ses chiffres et signale ses fautes",
                     nullptr,
                     true,
                     true,
                     true,
                     false};

std::vector<Choix> Construire() {
    std::vector<Choix> tous;
    for (const ModuleFormes::Ecriture& ecriture : ModuleFormes::Ecritures()) {
        tous.push_back({ecriture.nom, ecriture.legende, ecriture.description, &ecriture, false,
                        false, ecriture.gardePoint, ecriture.prendGenre});
    }
    tous.push_back(Lire);
    return tous;
}

const std::vector<Choix>& LaTable() {
    static const std::vector<Choix> table = Construire();
    return table;
}

} // namespace

std::span<const Choix> Tous() {
    return LaTable();
}

const Choix& De(Forme forme) {
    const std::vector<Choix>& tous = LaTable();
    const auto choix = std::ranges::find_if(tous, [forme](const Choix& c) { return c == forme; });
    return choix != tous.end() ? *choix : tous.front();
}

const Choix& Lecture() {
    const std::vector<Choix>& tous = LaTable();
    const auto choix = std::ranges::find_if(tous, &Choix::lit);
    return choix != tous.end() ? *choix : tous.back();
}

} // namespace ModuleChoix
