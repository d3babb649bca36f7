#include "converter/ModuleGrammaire.h"

#include "converter/ModuleMontant.h"
#include "converter/ModuleRang.h"

#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

namespace ModuleGrammaire {

namespace {

bool SoixanteDix(const Choix& choix) {
    return choix && choix->soixanteDix;
}

// The words of 0 to 16 and of the tens: 17 is dix and sept, 72 septante and deux. France's
// writing (Soixante-dix=oui) never asks 70 nor 90.
std::vector<std::u16string> ClesChiffres(const Choix& choix) {
    std::vector<std::u16string> cles;
    for (std::size_t cle = 0; cle <= 16; ++cle) {
        cles.push_back(ModuleTexte::Decimal(cle));
    }
    for (std::size_t cle = 20; cle <= 90; cle += 10) {
        if (!SoixanteDix(choix) || (cle != 70 && cle != 90)) {
            cles.push_back(ModuleTexte::Decimal(cle));
        }
    }
    return cles;
}

std::u16string ChiffresEnClair(const Choix& choix) {
    return SoixanteDix(choix) ? u"0 à 16, 20 à 60 et 80" : u"0 à 16, 20, 30, … 90";
}

// The names of the twelve decimal places.
std::vector<std::u16string> ClesDecimale(const Choix&) {
    std::vector<std::u16string> cles;
    for (std::size_t cle = 1; cle <= 12; ++cle) {
        cles.push_back(ModuleTexte::Decimal(cle));
    }
    return cles;
}

std::u16string DecimaleEnClair(const Choix&) {
    return u"1 à 12";
}

// The currency of sums, whose joining word a lexicon may leave empty (no "et" between the two
// parts).
std::vector<std::u16string> ClesMonnaie(const Choix&) {
    return {ModuleMontant::Cles.begin(), ModuleMontant::Cles.end()};
}

// Keys named by their names: "Unite, Unites, … et Liaison".
std::u16string ListeDesCles(const std::vector<std::u16string>& cles) {
    std::u16string liste;
    for (std::size_t i = 0; i < cles.size(); ++i) {
        liste += i == 0 ? u"" : i + 1 == cles.size() ? u" et " : u", ";
        liste += cles[i];
    }
    return liste;
}

std::u16string MonnaieEnClair(const Choix& choix) {
    return ListeDesCles(ClesMonnaie(choix));
}

// The ordinals no rule makes: premier.
std::vector<std::u16string> ClesRang(const Choix&) {
    return {u"1"};
}

std::u16string RangEnClair(const Choix& choix) {
    return ListeDesCles(ClesRang(choix));
}

// A section the grammar comes to read is one more row.
const SectionMots Sections[] = {
    {Chiffres, ClesChiffres, ChiffresEnClair},
    {Decimale, ClesDecimale, DecimaleEnClair},
    {ModuleMontant::Section, ClesMonnaie, MonnaieEnClair, false, ModuleMontant::CleLiaison,
     ModuleMontant::Faits, true},
    {ModuleRang::Section, ClesRang, RangEnClair},
};

} // namespace

std::span<const SectionMots> SectionsMots() {
    return Sections;
}

ChoixGrammaire LireGrammaire(std::u16string_view orthographe, std::u16string_view soixanteDix) {
    ChoixGrammaire lu;
    if (orthographe == Traditionnelle) {
        lu.choix = ModuleOrthographe::Reglages{ModuleOrthographe::Orthographe::Traditionnelle};
    } else if (orthographe == Rectifiee) {
        lu.choix = ModuleOrthographe::Reglages{ModuleOrthographe::Orthographe::Rectifiee};
    }
    if (lu.choix && soixanteDix == Oui) {
        lu.choix->soixanteDix = true;
    }
    lu.valeurs = {{{CleOrthographe, orthographe, true, orthographe.empty() || lu.choix},
                   {CleSoixanteDix, soixanteDix, lu.choix.has_value(),
                    soixanteDix.empty() || soixanteDix == Oui || soixanteDix == Non}}};
    return lu;
}

bool VidePermis(std::u16string_view section, std::u16string_view cle) {
    // A fact left empty has its first value, as when it is left out.
    if (section == Grammaire || FaitDe(section, cle) != nullptr) {
        return true;
    }
    for (const SectionMots& mots : Sections) {
        if (mots.nom == section) {
            return !mots.videPermise.empty() && mots.videPermise == cle;
        }
    }
    return false;
}

std::u16string ChangeSansCesse(const std::filesystem::path& fichier) {
    return u"Le lexique " + LexiqueCite(fichier) + u" a changé sans cesse pendant " +
           ModuleTexte::Decimal(static_cast<std::size_t>(ModuleProfil::AttenteMaximale.count())) +
           u" secondes : il est sans doute en train d'être enregistré.";
}

const Fait* FaitDe(std::u16string_view section, std::u16string_view cle) {
    for (const SectionMots& mots : Sections) {
        if (mots.nom != section) {
            continue;
        }
        for (const Fait& fait : mots.faits) {
            if (fait.cle == cle) {
                return &fait;
            }
        }
    }
    return nullptr;
}

std::u16string RefusFait(std::u16string_view section, const Fait& fait, std::u16string_view ou,
                         std::u16string_view citation) {
    std::u16string permises;
    for (std::size_t i = 0; i < fait.valeurs.size(); ++i) {
        permises += i == 0 ? u"« " : i + 1 == fait.valeurs.size() ? u" et « " : u", « ";
        permises += fait.valeurs[i];
        permises += u" »";
    }
    return u"La clé " + std::u16string(fait.cle) + u" de la section [" + std::u16string(section) +
           u"]" + std::u16string(ou) + u" vaut " + std::u16string(citation) +
           u" : les valeurs permises sont " + permises + u" (ou aucune valeur, pour « " +
           std::u16string(fait.valeurs.front()) + u" »)";
}

std::optional<Faute> JugerMot(std::u16string_view mot, bool utf8) {
    for (std::size_t i = 0; i < mot.size();) {
        const ModuleTexte::Caractere c = ModuleTexte::CaractereEn(mot, i);
        if (c.point == 0xFFFD) {
            return Faute{Faute::Illisible,
                         u"il contient le caractère de remplacement U+FFFD, mis à la place "
                         u"d'octets que le codage du lexique ne permet pas de lire",
                         true};
        }
        if (ModuleTexte::EstSurrogat(c.point)) {
            return Faute{Faute::Coupe,
                         u"il est coupé au milieu d'un caractère, à la limite de " +
                             ModuleTexte::Decimal(ModuleVbn::LongueurMaxMot) +
                             u" caractères d'un mot",
                         true};
        }
        if ((c.point < 0x20 && c.point != u'\t') || (c.point >= 0x7F && c.point <= 0x9F)) {
            return Faute{Faute::Controle,
                         u"il contient le caractère de contrôle " +
                             ModuleTexte::CodeCaractere(c.point) +
                             u", qui ne s'écrit pas dans un mot",
                         true};
        }
        i += c.unites;
    }
    if (utf8 && ModuleTexte::PremiereSuiteUtf8(ModuleTexte::VersWindows1252(mot)) !=
                    std::string_view::npos) {
        return Faute{Faute::Utf8,
                     u"le lexique semble enregistré en UTF-8 sans marque, au lieu de Windows-1252",
                     false};
    }
    if (mot.find(u" ;") != std::u16string_view::npos ||
        mot.find(u"\t;") != std::u16string_view::npos) {
        return Faute{Faute::Commentaire, u"il semble porter un commentaire", false};
    }
    return std::nullopt;
}

std::u16string RefusReglage(std::u16string_view cle, std::u16string_view ou,
                            std::u16string_view citation) {
    const std::u16string permises =
        cle == CleOrthographe
            ? u"« " + std::u16string(Traditionnelle) + u" » et « " + std::u16string(Rectifiee) +
                  u" » (ou aucune valeur, pour l'écriture d'origine du programme)"
            : u"« " + std::u16string(Oui) + u" » et « " + std::u16string(Non) + u" »";
    return u"La clé " + std::u16string(cle) + u" de la section [" + std::u16string(Grammaire) +
           u"]" + std::u16string(ou) + u" vaut " + std::u16string(citation) +
           u" : les valeurs permises sont " + permises;
}

std::u16string Illisible(const std::filesystem::path& fichier) {
    return u"Le lexique " + LexiqueCite(fichier) + u" est introuvable ou illisible.";
}

std::u16string PasDeMot(const std::filesystem::path& fichier, std::u16string_view section,
                        std::u16string_view cle, std::u16string_view pourquoi) {
    return u"Le lexique " + LexiqueCite(fichier) + u" n'a pas de mot pour la clé " +
           std::u16string(cle) + u" de la section [" + std::u16string(section) + u"]" +
           std::u16string(pourquoi) + u".";
}

std::u16string ChangeAChaqueEssai(const std::filesystem::path& fichier, std::u16string_view quoi) {
    return u"Le lexique " + LexiqueCite(fichier) + u" a changé pendant chaque essai de " +
           std::u16string(quoi) +
           u" : ses mots ne viendraient pas tous de la même version. Réessayez dans un instant.";
}

} // namespace ModuleGrammaire
