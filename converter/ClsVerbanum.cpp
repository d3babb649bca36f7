#include "converter/ClsVerbanum.h"

#include "converter/ModuleGroupes.h"
#include "converter/ModuleMontant.h"
#include "converter/ModuleOrthographe.h"
#include "converter/ModuleRang.h"
#include "lexicon/ModuleTexte.h"
#include "lexicon/ModuleVbn.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t MaxChiffres = 12;
constexpr std::u16string_view Chiffres = u"Chiffres";
constexpr std::u16string_view Decimale = u"Decimale";
constexpr std::u16string_view Un = u"un";
constexpr std::u16string_view Mille = u" mille ";

std::u16string LexiqueCite() {
    return u"« " + ModuleVbn::TexteLexique(ModuleVbn::CheminIni) + u" »";
}

// "Le mot de la clé 7 de la section [Chiffres] du lexique « … » est « sept »", or "est vide".
std::u16string LeMot(std::u16string_view section, std::u16string_view cle,
                     std::u16string_view mot) {
    std::u16string texte = u"Le mot de la clé " + std::u16string(cle) + u" de la section [" +
                           std::u16string(section) + u"] du lexique " + LexiqueCite() + u" est ";
    return texte + (mot.empty() ? u"vide" : u"« " + std::u16string(mot) + u" »");
}

// A word that cannot be what its author meant is refused rather than written out. The tests are
// narrow: no French word in Windows-1252 holds a UTF-8 sequence, a blank before a ";", a control
// character, or a character its encoding could not read.
void VerifierMot(std::u16string_view section, std::u16string_view cle, std::u16string_view mot) {
    for (std::size_t i = 0; i < mot.size();) {
        const ModuleTexte::Caractere c = ModuleTexte::CaractereEn(mot, i);
        if (c.point == 0xFFFD) {
            throw ErreurConversion(LeMot(section, cle, ModuleTexte::EnClair(mot)) +
                                   u" : il contient le caractère de remplacement U+FFFD, mis à la "
                                   u"place d'octets que le codage du lexique ne permet pas de "
                                   u"lire.");
        }
        if (ModuleTexte::EstSurrogat(c.point)) {
            throw ErreurConversion(LeMot(section, cle, ModuleTexte::EnClair(mot)) +
                                   u" : il est coupé au milieu d'un caractère, à la limite de " +
                                   ModuleTexte::Decimal(ModuleVbn::LongueurMaxMot) +
                                   u" caractères d'un mot.");
        }
        if ((c.point < 0x20 && c.point != u'\t') || (c.point >= 0x7F && c.point <= 0x9F)) {
            throw ErreurConversion(LeMot(section, cle, ModuleTexte::EnClair(mot)) +
                                   u" : il contient le caractère de contrôle " +
                                   ModuleTexte::CodeCaractere(c.point) +
                                   u", qui ne s'écrit pas dans un mot.");
        }
        i += c.unites;
    }
    if (ModuleTexte::PremiereSuiteUtf8(ModuleTexte::VersWindows1252(mot)) !=
        std::string_view::npos) {
        throw ErreurConversion(LeMot(section, cle, mot) +
                               u" : le lexique semble enregistré en UTF-8 sans marque, au lieu "
                               u"de Windows-1252.");
    }
    if (mot.find(u" ;") != std::u16string_view::npos ||
        mot.find(u"\t;") != std::u16string_view::npos) {
        throw ErreurConversion(LeMot(section, cle, mot) + u" : il semble porter un commentaire.");
    }
}

// The lexicon changed between two words of one conversion: the conversion starts again.
struct AutreVersion {};
constexpr int MaxReprises = 4;

// A lexicon that changed under a read: the conversion starts again when it changed between two
// words, and is refused when it changed during each try of one read.
[[noreturn]] void RefuserChangeant(ModuleProfil::EtatLecture etat) {
    if (etat == ModuleProfil::EtatLecture::AutreVersion) {
        throw AutreVersion{};
    }
    throw ErreurConversion(u"Le lexique " + LexiqueCite() +
                           u" changeait à chaque lecture : il est sans doute en train d'être "
                           u"enregistré. Réessayez dans un instant.");
}

// Every word goes through here, looked up at the moment it is needed. A lexicon that cannot be
// read, a word it lacks, and a word it holds but that cannot be right each stop the conversion
// with their own message; a word present but empty is the empty word, as its author wrote it.
std::u16string Accepter(std::u16string_view section, std::u16string_view cle,
                        ModuleProfil::ResultatLecture lu) {
    switch (lu.etat) {
    case ModuleProfil::EtatLecture::Illisible:
        throw ErreurConversion(u"Le lexique " + LexiqueCite() + u" est introuvable ou illisible.");
    case ModuleProfil::EtatLecture::Absente:
        throw ErreurConversion(u"Le lexique " + LexiqueCite() + u" n'a pas de mot pour la clé " +
                               std::u16string(cle) + u" de la section [" + std::u16string(section) +
                               u"].");
    case ModuleProfil::EtatLecture::Changeant:
    case ModuleProfil::EtatLecture::AutreVersion:
        RefuserChangeant(lu.etat);
    case ModuleProfil::EtatLecture::Trouvee:
        break;
    }
    VerifierMot(section, cle, lu.valeur);
    return std::move(lu.valeur);
}

std::u16string Mot(std::u16string_view section, std::u16string_view cle) {
    return Accepter(section, cle, ModuleVbn::ChercherMot(section, cle, ModuleVbn::CheminIni));
}

// The choice of writing, in [Grammaire], read like every word: from the same file, at each
// conversion, never kept from one conversion to the next. Its keys ride along with the
// conversion's first lookup (see Lectures). Soixante-dix counts only when Orthographe chooses
// an orthography.
constexpr std::u16string_view Grammaire = u"Grammaire";
constexpr std::u16string_view CleOrthographe = u"Orthographe";
constexpr std::u16string_view CleSoixanteDix = u"Soixante-dix";
constexpr std::array<std::u16string_view, 2> ClesGrammaire{CleOrthographe, CleSoixanteDix};

// Any value but those allowed stops the conversion: a misspelt choice would otherwise give
// another writing than the one asked for, without a word.
[[noreturn]] void RefuserReglage(std::u16string_view cle, std::u16string_view valeur,
                                 std::u16string_view permises) {
    throw ErreurConversion(u"La clé " + std::u16string(cle) + u" de la section [" +
                           std::u16string(Grammaire) + u"] du lexique " + LexiqueCite() +
                           u" vaut « " + std::u16string(valeur) +
                           u" » : les valeurs permises sont " + std::u16string(permises) + u".");
}

// A key of [Grammaire] as the read found it: empty when the key or the section is absent.
std::u16string Reglage(std::u16string_view cle, std::optional<std::u16string> lu) {
    if (!lu) {
        return {};
    }
    VerifierMot(Grammaire, cle, *lu);
    return std::move(*lu);
}

// Nothing when the lexicon chooses no orthography: the original writing, to the character.
std::optional<ModuleOrthographe::Reglages>
LireReglages(std::vector<std::optional<std::u16string>> lus) {
    lus.resize(ClesGrammaire.size());
    const std::u16string orthographe = Reglage(CleOrthographe, std::move(lus[0]));
    if (orthographe.empty()) {
        return std::nullopt;
    }
    ModuleOrthographe::Reglages reglages;
    if (orthographe == u"traditionnelle") {
        reglages.orthographe = ModuleOrthographe::Orthographe::Traditionnelle;
    } else if (orthographe == u"rectifiée") {
        reglages.orthographe = ModuleOrthographe::Orthographe::Rectifiee;
    } else {
        RefuserReglage(CleOrthographe, orthographe,
                       u"« traditionnelle » et « rectifiée » (ou aucune valeur, pour l'écriture "
                       u"d'origine du programme)");
    }
    const std::u16string soixanteDix = Reglage(CleSoixanteDix, std::move(lus[1]));
    if (soixanteDix == u"oui") {
        reglages.soixanteDix = true;
    } else if (!soixanteDix.empty() && soixanteDix != u"non") {
        RefuserReglage(CleSoixanteDix, soixanteDix, u"« oui » et « non »");
    }
    return reglages;
}

// The lexicon chose an orthography: the original writing stops at its first word.
struct EcritureChoisie {};

// The lookups of one conversion. The choice of writing must be known before anything is built,
// yet asking it apart would cost every conversion a read of the file more than its words. So the
// original writing runs first, and its first lookup, whatever word it is, also gathers the keys
// of [Grammaire] in the same pass over the file. Without an orthography the original writing
// simply goes on: a conversion reads the file once per word, as it always has. With one, it
// stops there and the chosen writing is built; when that writing asks the same word, it is given
// the word already read, once, from the same version of the file, rather than read twice. So the
// choice costs at most that first word, when the chosen writing does not need it. A number the
// original writing spells without any word (100, cent) has its choice read alone, one read.
class Lectures {
public:
    // A word of the original writing.
    std::u16string Origine(std::u16string_view section, std::u16string_view cle) {
        if (choixLu_) {
            return Mot(section, cle);
        }
        Choisir(section, cle);
        if (reglages_) {
            throw EcritureChoisie{};
        }
        return Choisie(section, cle);
    }

    // A word of the chosen writing.
    std::u16string Choisie(std::u16string_view section, std::u16string_view cle) {
        if (premier_ && premier_->section == section && premier_->cle == cle) {
            ModuleProfil::ResultatLecture lu = std::move(premier_->lu);
            premier_.reset();
            return Accepter(section, cle, std::move(lu));
        }
        return Mot(section, cle);
    }

    // A sum's or a rank's first word: it brings the choice, and is given again, from that
    // read, when the chosen writing asks it.
    void Premier(std::u16string_view section, std::u16string_view cle) { Choisir(section, cle); }

    // A word of a section whose keys go together (the currency's): the first of them asked
    // brings the others of `cles` in the same pass over the file, and they are given from that
    // read, one version, as they are asked; each is judged, or refused as missing, only then.
    std::u16string Rassemblee(std::u16string_view section, std::u16string_view cle,
                              std::span<const std::u16string_view> cles) {
        if (premier_ && premier_->section == section && premier_->cle == cle) {
            return Choisie(section, cle);
        }
        if (rassemblees_.empty()) {
            ModuleProfil::ResultatLecture lu = ModuleVbn::ChercherMot(
                section, cle, ModuleVbn::CheminIni, ModuleProfil::AutresCles{section, cles});
            if (lu.etat == ModuleProfil::EtatLecture::Trouvee ||
                lu.etat == ModuleProfil::EtatLecture::Absente) {
                lu.autres.resize(cles.size());
                for (std::size_t i = 0; i < cles.size(); ++i) {
                    rassemblees_.push_back({std::u16string(section), std::u16string(cles[i]),
                                            std::move(lu.autres[i])});
                }
            }
            return Accepter(section, cle, std::move(lu));
        }
        for (Rassemble& r : rassemblees_) {
            if (r.section == section && r.cle == cle) {
                ModuleProfil::ResultatLecture lu;
                lu.etat = r.valeur ? ModuleProfil::EtatLecture::Trouvee
                                   : ModuleProfil::EtatLecture::Absente;
                lu.valeur = r.valeur.value_or(std::u16string());
                return Accepter(section, cle, std::move(lu));
            }
        }
        return Mot(section, cle);
    }

    // The choice, for a conversion that asked no word; a lexicon that cannot be read chooses
    // nothing, as it always has for such a number.
    const std::optional<ModuleOrthographe::Reglages>& Choix() {
        if (!choixLu_) {
            Choisir(Grammaire, CleOrthographe);
            premier_.reset();
        }
        return reglages_;
    }

private:
    void Choisir(std::u16string_view section, std::u16string_view cle) {
        choixLu_ = true;
        ModuleProfil::ResultatLecture lu = ModuleVbn::ChercherMot(
            section, cle, ModuleVbn::CheminIni, ModuleProfil::AutresCles{Grammaire, ClesGrammaire});
        if (lu.etat == ModuleProfil::EtatLecture::Changeant ||
            lu.etat == ModuleProfil::EtatLecture::AutreVersion) {
            RefuserChangeant(lu.etat);
        }
        if (lu.etat != ModuleProfil::EtatLecture::Illisible) {
            // The choice is refused before the word is judged, as when it was read first.
            reglages_ = LireReglages(std::move(lu.autres));
        }
        premier_ = Lu{std::u16string(section), std::u16string(cle), std::move(lu)};
    }

    struct Lu {
        std::u16string section;
        std::u16string cle;
        ModuleProfil::ResultatLecture lu;
    };
    struct Rassemble {
        std::u16string section;
        std::u16string cle;
        std::optional<std::u16string> valeur;
    };
    bool choixLu_ = false;
    std::optional<ModuleOrthographe::Reglages> reglages_;
    std::optional<Lu> premier_;          // the first word read, until the chosen writing asks it
    std::vector<Rassemble> rassemblees_; // the keys read together, see Rassemblee
};

// A sum or a rank: no original writing to keep, so the lexicon's orthography, and the
// traditional one when it chooses none. The writing is first run until its first word, which
// is read with the choice and given again when the chosen writing asks it; the currency's words
// are read together.
std::u16string EcrireForme(const std::u16string& nb, Forme forme) {
    if (nb.empty()) {
        return {};
    }
    const auto ecrire = [&](const ModuleOrthographe::Reglages& reglages,
                            const ModuleOrthographe::Lecteur& mot) {
        return forme == Forme::Montant ? ModuleMontant::Ecrire(nb, reglages, mot)
                                       : ModuleRang::Ecrire(nb, reglages, mot);
    };
    Lectures lectures;
    try {
        ecrire({},
               [&lectures](std::u16string_view section, std::u16string_view cle) -> std::u16string {
                   lectures.Premier(section, cle);
                   throw EcritureChoisie{};
               });
    } catch (const EcritureChoisie&) {
    }
    const ModuleOrthographe::Reglages reglages =
        lectures.Choix().value_or(ModuleOrthographe::Reglages{});
    return ecrire(reglages, [&lectures](std::u16string_view section, std::u16string_view cle) {
        return section == ModuleMontant::Section
                   ? lectures.Rassemblee(section, cle, ModuleMontant::Cles)
                   : lectures.Choisie(section, cle);
    });
}

bool EstChiffre(char16_t c) {
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void RefuserCaractere(const std::u16string& nb, std::size_t i) {
    const ModuleTexte::Caractere caractere = ModuleTexte::CaractereEn(nb, i);
    const std::u16string_view nomme = ModuleTexte::NomInvisible(caractere.point);
    const std::u16string nom = !nomme.empty() ? std::u16string(nomme)
                               : ModuleTexte::EstVisible(caractere.point)
                                   ? u"« " + nb.substr(i, caractere.unites) + u" »"
                                   : ModuleTexte::CodeCaractere(caractere.point);
    throw ErreurConversion(u"Caractère non autorisé : " + nom + u" en position " +
                           ModuleTexte::Decimal(i + 1) +
                           u". Seuls les chiffres et une virgule sont acceptés.");
}

// A minus sign before what would otherwise be a number.
bool EstNegatif(std::u16string_view nb) {
    if (nb.size() < 2 || nb[0] != u'-') {
        return false;
    }
    const std::u16string_view reste = nb.substr(1);
    return reste.find_first_not_of(u"0123456789,") == std::u16string_view::npos &&
           reste.find_first_of(u"0123456789") != std::u16string_view::npos &&
           std::count(reste.begin(), reste.end(), u',') <= 1;
}

// Refuses, before any word is read, every text the grammar cannot spell.
void Verifier(const std::u16string& nb) {
    if (EstNegatif(nb)) {
        throw ErreurConversion(u"Le nombre est négatif : les nombres négatifs ne sont pas lus.");
    }
    std::size_t virgules = 0;
    for (std::size_t i = 0; i < nb.size(); ++i) {
        if (nb[i] == u',') {
            ++virgules;
        } else if (!EstChiffre(nb[i])) {
            RefuserCaractere(nb, i);
        }
    }
    if (virgules > 1) {
        throw ErreurConversion(u"Le nombre contient " + ModuleTexte::Decimal(virgules) +
                               u" virgules ; une seule est permise.");
    }
    if (!nb.empty() && virgules == nb.size()) {
        throw ErreurConversion(u"Le nombre ne contient aucun chiffre.");
    }
    const std::size_t virgule = nb.find(u',');
    const std::u16string_view entier = std::u16string_view(nb).substr(0, virgule);
    const std::size_t premier = entier.find_first_not_of(u'0');
    if (premier != std::u16string_view::npos && entier.size() - premier > MaxChiffres) {
        throw ErreurConversion(
            std::u16string(virgule == std::u16string::npos ? u"Le nombre" : u"La partie entière") +
            u" compte plus de douze chiffres significatifs ; le plus grand nombre que l'on peut "
            u"écrire est 999 999 999 999.");
    }
    if (virgule != std::u16string::npos) {
        const std::u16string_view decimales = std::u16string_view(nb).substr(virgule + 1);
        const std::size_t dernier = decimales.find_last_not_of(u'0');
        if (dernier != std::u16string_view::npos && dernier + 1 > MaxChiffres) {
            throw ErreurConversion(u"La partie décimale compte plus de douze chiffres ; douze "
                                   u"décimales au plus peuvent être nommées.");
        }
    }
}

} // namespace

ErreurConversion::ErreurConversion(std::u16string message)
    : std::runtime_error(ModuleTexte::VersUtf8(message)), message_(std::move(message)) {}

std::u16string ClsVerbanum::Conversion(std::u16string nb) const {
    return Conversion(std::move(nb), Forme::Nombre);
}

// Every word of one conversion comes from one version of the lexicon: when the file changes
// between two of its words, the conversion starts again from the first word.
std::u16string ClsVerbanum::Conversion(std::u16string nb, Forme forme) const {
    // In grouped digits, the character at fault is named at its own place.
    if (const std::optional<std::size_t> fautif = ModuleGroupes::CaractereFautif(nb)) {
        RefuserCaractere(nb, *fautif);
    }
    nb = ModuleGroupes::SansGroupes(std::move(nb));
    Verifier(nb);
    if (forme == Forme::Montant) {
        ModuleMontant::Verifier(nb);
    } else if (forme == Forme::Rang) {
        ModuleRang::Verifier(nb);
    }
    for (int reprise = 1;; ++reprise) {
        try {
            const ModuleVbn::MemeVersion memeVersion;
            return forme == Forme::Nombre ? ConversionVerifiee(nb) : EcrireForme(nb, forme);
        } catch (const AutreVersion&) {
            if (reprise == MaxReprises) {
                throw ErreurConversion(u"Le lexique " + LexiqueCite() +
                                       u" a changé pendant chaque essai de la conversion : ses "
                                       u"mots ne viendraient pas tous de la même version. "
                                       u"Réessayez dans un instant.");
            }
        }
    }
}

std::u16string ClsVerbanum::ConversionVerifiee(std::u16string nb) const {
    if (nb.empty()) {
        return {};
    }
    Lectures lectures;
    try {
        std::u16string texte =
            EcritureOrigine(nb, [&lectures](std::u16string_view section, std::u16string_view cle) {
                return lectures.Origine(section, cle);
            });
        if (!lectures.Choix()) {
            return texte;
        }
    } catch (const EcritureChoisie&) {
    }
    return ModuleOrthographe::Ecrire(
        nb, *lectures.Choix(), [&lectures](std::u16string_view section, std::u16string_view cle) {
            return lectures.Choisie(section, cle);
        });
}

// The converter's original writing, to the character.
std::u16string ClsVerbanum::EcritureOrigine(std::u16string nb,
                                            const ModuleOrthographe::Lecteur& mot) const {
    // The grammar gives no words for zero; the lexicon has one.
    if (nb.find_first_of(u"123456789") == std::u16string::npos) {
        return mot(Chiffres, u"0");
    }
    const std::size_t p = nb.find(u',');
    if (p == std::u16string::npos) {
        return ConversionEntier(nb, mot);
    }
    while (nb.back() == u'0') {
        nb.pop_back();
    }
    std::u16string w = ConversionEntier(nb.substr(0, p), mot);
    if (w.ends_with(u"un")) {
        w += u'e';
    }
    if (w == u"une") {
        w += u" unité ";
    } else if (!w.empty()) {
        w += u" unités ";
    }
    const std::u16string decimales = nb.substr(p + 1);
    if (decimales.empty()) {
        // Only zeros after the comma: the whole part and its unit word say it all.
        return w;
    }
    const std::u16string d = ConversionEntier(decimales, mot);
    std::u16string r = std::move(w);
    r += d;
    r += u' ';
    r += mot(Decimale, ModuleTexte::Decimal(decimales.size()));
    if (d != u"un") {
        r += u's';
    }
    return r;
}

// Words are read in the order they appear: each lookup is a statement of its own, since the
// operands of one expression may be evaluated in any order.
std::u16string ClsVerbanum::ConversionEntier(std::u16string chiffres,
                                             const ModuleOrthographe::Lecteur& mot) const {
    chiffres.erase(0, chiffres.find_first_not_of(u'0'));
    switch (chiffres.size()) {
    case 0:
        return {};
    case 1:
        return mot(Chiffres, chiffres);
    case 2:
        return DeuxChiffres(chiffres, mot);
    case 3:
        return Centaines(chiffres, mot);
    case 4:
    case 5:
    case 6:
        return Echelle(chiffres, 3, Mille, mot);
    case 7:
    case 8:
    case 9:
        return Echelle(chiffres, 6, u" millions ", mot);
    case 10:
    case 11:
    case 12:
        return Echelle(chiffres, 9, u" milliards ", mot);
    default:
        return {};
    }
}

std::u16string ClsVerbanum::DeuxChiffres(const std::u16string& chiffres,
                                         const ModuleOrthographe::Lecteur& mot) const {
    const int v = (chiffres[0] - u'0') * 10 + (chiffres[1] - u'0');
    std::u16string texte;
    if (v < 17) {
        texte = mot(Chiffres, chiffres);
    } else {
        // The tens key is the number less its last digit: 17, 18 and 19 ask for ten.
        const std::u16string dizaine{v < 20 ? u'1' : chiffres[0], u'0'};
        texte = mot(Chiffres, dizaine);
        const std::u16string unite = mot(Chiffres, chiffres.substr(1));
        if (chiffres[1] == u'0' && unite != u"zéro") {
            // Only these exact letters tell the zero rule that 20 is vingt alone.
            throw ErreurConversion(LeMot(Chiffres, u"0", unite) +
                                   u" et non exactement « zéro » : " + chiffres +
                                   u" s'écrirait « " + texte + u"-" + unite + u" ».");
        }
        texte += u'-';
        texte += unite;
    }
    if (v > 20 && texte.ends_with(u"un")) {
        // The hyphen stays: vingt-et un.
        texte.erase(texte.size() - 2);
        texte += u"et un";
    }
    if (texte.ends_with(u"zéro")) {
        // The unit zero goes with the hyphen before it: vingt-zéro is vingt.
        texte.erase(texte.size() - std::min<std::size_t>(5, texte.size()));
    }
    return texte;
}

std::u16string ClsVerbanum::Centaines(const std::u16string& chiffres,
                                      const ModuleOrthographe::Lecteur& mot) const {
    if (chiffres[0] == u'1') {
        return u"cent " + ConversionEntier(chiffres.substr(1), mot);
    }
    std::u16string texte = ConversionEntier(chiffres.substr(0, 1), mot);
    texte += u" cent ";
    texte += ConversionEntier(chiffres.substr(1), mot);
    if (texte.ends_with(u" cent ")) {
        texte.back() = u's';
    }
    return texte;
}

std::u16string ClsVerbanum::Echelle(const std::u16string& chiffres, std::size_t k,
                                    std::u16string_view motEchelle,
                                    const ModuleOrthographe::Lecteur& mot) const {
    std::u16string texte = ConversionEntier(chiffres.substr(0, chiffres.size() - k), mot);
    texte += motEchelle;
    texte += ConversionEntier(chiffres.substr(chiffres.size() - k), mot);
    if (texte.starts_with(Un)) {
        if (motEchelle == Mille) {
            // One thousand is mille alone: "un" and the space after it go.
            texte.erase(0, Un.size() + 1);
        } else {
            // One million and one milliard lose their plural s, the last letter of the scale
            // word as it follows "un".
            texte.erase(Un.size() + motEchelle.size() - 2, 1);
        }
    }
    return texte;
}
