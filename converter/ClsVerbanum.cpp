#include "converter/ClsVerbanum.h"

#include "converter/ModuleGrammaire.h"
#include "converter/ModuleGroupes.h"
#include "converter/ModuleMontant.h"
#include "converter/ModuleOrthographe.h"
#include "converter/ModuleRang.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace {

using ModuleGrammaire::Chiffres;
using ModuleGrammaire::CleOrthographe;
using ModuleGrammaire::ClesGrammaire;
using ModuleGrammaire::CleSoixanteDix;
using ModuleGrammaire::Decimale;
using ModuleGrammaire::Grammaire;
using ModuleGrammaire::MotUn;
using ModuleGrammaire::MotZero;

constexpr std::size_t MaxChiffres = 12;
constexpr std::u16string_view Mille = u" mille ";

std::u16string LexiqueCite(const std::filesystem::path& fichier) {
    return u"« " + ModuleVbn::TexteLexique(fichier) + u" »";
}

// Where a refusal names the file: " du lexique « … »".
std::u16string DuLexique(const std::filesystem::path& fichier) {
    return u" du lexique " + LexiqueCite(fichier);
}

// A word that cannot be what its author meant is refused rather than written out.
void VerifierMot(const std::filesystem::path& fichier, std::u16string_view section,
                 std::u16string_view cle, std::u16string_view mot) {
    if (const std::optional<ModuleGrammaire::Faute> faute = ModuleGrammaire::JugerMot(mot)) {
        throw ErreurConversion(
            ModuleGrammaire::LeMot(
                section, cle, DuLexique(fichier),
                ModuleGrammaire::Citation(faute->invisible ? ModuleTexte::EnClair(mot) : mot)) +
            u" : " + faute->raison + u".");
    }
}

constexpr int MaxReprises = 4;

// A lexicon that never stayed the same long enough to be read: refused, as being saved.
[[noreturn]] void RefuserChangeant(const std::filesystem::path& fichier) {
    throw ErreurConversion(
        u"Le lexique " + LexiqueCite(fichier) + u" a changé sans cesse pendant " +
        ModuleTexte::Decimal(static_cast<std::size_t>(ModuleProfil::AttenteMaximale.count())) +
        u" secondes : il est sans doute en train d'être enregistré. Réessayez dans un instant.");
}

// The choice of writing, in [Grammaire], read like every word: from the same file, at each
// conversion, never kept from one conversion to the next. Its keys ride along with the
// conversion's first lookup (see Lectures). Soixante-dix counts only when Orthographe chooses
// an orthography. Any value but those allowed stops the conversion: a misspelt choice would
// otherwise give another writing than the one asked for, without a word.
[[noreturn]] void RefuserReglage(const std::filesystem::path& fichier, std::u16string_view cle,
                                 std::u16string_view valeur) {
    throw ErreurConversion(
        ModuleGrammaire::RefusReglage(cle, DuLexique(fichier), ModuleGrammaire::Citation(valeur)) +
        u".");
}

// A key of [Grammaire] as the read found it: empty when the key or the section is absent.
std::u16string Reglage(const std::filesystem::path& fichier, std::u16string_view cle,
                       std::optional<std::u16string> lu) {
    if (!lu) {
        return {};
    }
    VerifierMot(fichier, Grammaire, cle, *lu);
    return std::move(*lu);
}

// Nothing when the lexicon chooses no orthography: the original writing, to the character.
std::optional<ModuleOrthographe::Reglages>
LireReglages(const std::filesystem::path& fichier, std::vector<std::optional<std::u16string>> lus) {
    lus.resize(ClesGrammaire.size());
    const std::u16string orthographe = Reglage(fichier, CleOrthographe, std::move(lus[0]));
    if (orthographe.empty()) {
        return std::nullopt;
    }
    ModuleOrthographe::Reglages reglages;
    if (orthographe == ModuleGrammaire::Traditionnelle) {
        reglages.orthographe = ModuleOrthographe::Orthographe::Traditionnelle;
    } else if (orthographe == ModuleGrammaire::Rectifiee) {
        reglages.orthographe = ModuleOrthographe::Orthographe::Rectifiee;
    } else {
        RefuserReglage(fichier, CleOrthographe, orthographe);
    }
    const std::u16string soixanteDix = Reglage(fichier, CleSoixanteDix, std::move(lus[1]));
    if (soixanteDix == ModuleGrammaire::Oui) {
        reglages.soixanteDix = true;
    } else if (!soixanteDix.empty() && soixanteDix != ModuleGrammaire::Non) {
        RefuserReglage(fichier, CleSoixanteDix, soixanteDix);
    }
    return reglages;
}

} // namespace

// The lookups of one conversion, through its one reading of the lexicon. The choice of writing
// must be known before anything is built, yet asking it apart would cost every conversion a read
// of the file more than its words. So the original writing runs first, and its first lookup,
// whatever word it is, also gathers the keys of [Grammaire] in the same pass over the file.
// Without an orthography the original writing simply goes on: a conversion reads the file once
// per word, as it always has. With one, the original writing is stopped there: every later word
// it asks is the empty word, read from nothing, and it returns at once; then the chosen writing
// is built, and when it asks the same word it is given the word already read, once, from the
// same version of the file, rather than read twice. So the choice costs at most that first word,
// when the chosen writing does not need it. A number the original writing spells without any
// word (100, cent) has its choice read alone, one read. The file changed between two words stops
// the writing the same way, and the conversion starts again, its reading pinned to no version.
class ClsVerbanum::Lectures {
public:
    explicit Lectures(ModuleVbn::LectureLexique& lecture) : lecture_(lecture) {}

    const std::filesystem::path& Fichier() const { return lecture_.Fichier(); }

    // The writing under way is to stop: its words are no longer read, and what it builds is
    // thrown away.
    bool Arretee() const { return arret_ != Arret::Aucun; }
    // The file changed between two words: the conversion starts again.
    bool AutreVersion() const { return arret_ == Arret::AutreVersion; }

    // A word of the original writing.
    std::u16string Origine(std::u16string_view section, std::u16string_view cle) {
        if (Arretee()) {
            return {};
        }
        if (choixLu_) {
            return Mot(section, cle);
        }
        Choisir(section, cle);
        if (reglages_) {
            arret_ = Arret::EcritureChoisie;
            return {};
        }
        return Choisie(section, cle);
    }

    // A word of the chosen writing.
    std::u16string Choisie(std::u16string_view section, std::u16string_view cle) {
        if (arret_ == Arret::AutreVersion) {
            return {};
        }
        if (premier_ && premier_->section == section && premier_->cle == cle) {
            ModuleProfil::ResultatLecture lu = std::move(premier_->lu);
            premier_.reset();
            return Accepter(section, cle, std::move(lu));
        }
        return Mot(section, cle);
    }

    // The first word of a sum or a rank: it brings the choice, as the original writing's first
    // word does, and the writing stops there; built again with the choice, it is given that word
    // from this read when it asks it.
    std::u16string Premier(std::u16string_view section, std::u16string_view cle) {
        if (!choixLu_) {
            Choisir(section, cle);
        }
        if (arret_ == Arret::Aucun) {
            arret_ = Arret::EcritureChoisie;
        }
        return {};
    }

    // A word of a section whose keys go together (the currency's): the first of them asked
    // brings the others of `cles` in the same pass over the file, and they are given from that
    // read, one version, as they are asked; each is judged, or refused as missing, only then.
    std::u16string Rassemblee(std::u16string_view section, std::u16string_view cle,
                              std::span<const std::u16string_view> cles) {
        if (arret_ == Arret::AutreVersion) {
            return {};
        }
        if (premier_ && premier_->section == section && premier_->cle == cle) {
            return Choisie(section, cle);
        }
        if (rassemblees_.empty()) {
            ModuleProfil::ResultatLecture lu =
                lecture_.ChercherMot(section, cle, ModuleProfil::AutresCles{section, cles});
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
    enum class Arret { Aucun, EcritureChoisie, AutreVersion };

    std::u16string Mot(std::u16string_view section, std::u16string_view cle) {
        return Accepter(section, cle, lecture_.ChercherMot(section, cle));
    }

    // Every word goes through here, looked up at the moment it is needed. A lexicon that cannot
    // be read, a word it lacks or leaves empty (but where the grammar allows none), and a word it
    // holds but that cannot be right each stop the conversion with their own message.
    std::u16string Accepter(std::u16string_view section, std::u16string_view cle,
                            ModuleProfil::ResultatLecture lu) {
        switch (lu.etat) {
        case ModuleProfil::EtatLecture::Illisible:
            throw ErreurConversion(u"Le lexique " + LexiqueCite(Fichier()) +
                                   u" est introuvable ou illisible.");
        case ModuleProfil::EtatLecture::Absente:
            throw ErreurConversion(u"Le lexique " + LexiqueCite(Fichier()) +
                                   u" n'a pas de mot pour la clé " + std::u16string(cle) +
                                   u" de la section [" + std::u16string(section) + u"].");
        case ModuleProfil::EtatLecture::Changeant:
            RefuserChangeant(Fichier());
        case ModuleProfil::EtatLecture::AutreVersion:
            arret_ = Arret::AutreVersion;
            return {};
        case ModuleProfil::EtatLecture::Trouvee:
            break;
        }
        if (lu.valeur.empty() && !ModuleGrammaire::VidePermis(section, cle)) {
            throw ErreurConversion(u"Le lexique " + LexiqueCite(Fichier()) +
                                   u" n'a pas de mot pour la clé " + std::u16string(cle) +
                                   u" de la section [" + std::u16string(section) +
                                   u"] : sa valeur est vide.");
        }
        VerifierMot(Fichier(), section, cle, lu.valeur);
        return std::move(lu.valeur);
    }

    void Choisir(std::u16string_view section, std::u16string_view cle) {
        choixLu_ = true;
        ModuleProfil::ResultatLecture lu =
            lecture_.ChercherMot(section, cle, ModuleProfil::AutresCles{Grammaire, ClesGrammaire});
        if (lu.etat == ModuleProfil::EtatLecture::Changeant) {
            RefuserChangeant(Fichier());
        }
        if (lu.etat != ModuleProfil::EtatLecture::Illisible &&
            lu.etat != ModuleProfil::EtatLecture::AutreVersion) {
            // The choice is refused before the word is judged, as when it was read first.
            reglages_ = LireReglages(Fichier(), std::move(lu.autres));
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
    ModuleVbn::LectureLexique& lecture_;
    Arret arret_ = Arret::Aucun;
    bool choixLu_ = false;
    std::optional<ModuleOrthographe::Reglages> reglages_;
    std::optional<Lu> premier_;          // the first word read, until the chosen writing asks it
    std::vector<Rassemble> rassemblees_; // the keys read together, see Rassemblee
};

namespace {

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

ClsVerbanum::ClsVerbanum(ModuleVbn::Observateur observateur)
    : observateur_(std::move(observateur)) {}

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
    if (nb.empty()) {
        return {};
    }
    ModuleVbn::LectureLexique lecture(ModuleVbn::CheminIni, observateur_);
    for (int reprise = 1;; ++reprise) {
        Lectures lectures(lecture);
        std::u16string texte = forme == Forme::Nombre ? ConversionVerifiee(nb, lectures)
                                                      : EcritureForme(nb, forme, lectures);
        if (!lectures.AutreVersion()) {
            return texte;
        }
        if (reprise == MaxReprises) {
            throw ErreurConversion(u"Le lexique " + LexiqueCite(lecture.Fichier()) +
                                   u" a changé pendant chaque essai de la conversion : ses "
                                   u"mots ne viendraient pas tous de la même version. "
                                   u"Réessayez dans un instant.");
        }
        lecture.Recommencer();
    }
}

// A sum or a rank: no original writing to keep, so the lexicon's orthography, and the
// traditional one when it chooses none. The writing first runs to its first word, which brings
// the choice and stops it; built again with the choice, it is given that word from the same
// read. The currency's words are read together.
std::u16string ClsVerbanum::EcritureForme(const std::u16string& nb, Forme forme,
                                          Lectures& mot) const {
    const auto ecrire = [&](const ModuleOrthographe::Reglages& reglages,
                            const ModuleOrthographe::Lecteur& lecteur) {
        return forme == Forme::Montant ? ModuleMontant::Ecrire(nb, reglages, lecteur)
                                       : ModuleRang::Ecrire(nb, reglages, lecteur);
    };
    ecrire({}, [&mot](std::u16string_view section, std::u16string_view cle) {
        return mot.Premier(section, cle);
    });
    const ModuleOrthographe::Reglages reglages =
        mot.Choix().value_or(ModuleOrthographe::Reglages{});
    if (mot.AutreVersion()) {
        return {};
    }
    return ecrire(reglages, [&mot](std::u16string_view section, std::u16string_view cle) {
        return section == ModuleMontant::Section ? mot.Rassemblee(section, cle, ModuleMontant::Cles)
                                                 : mot.Choisie(section, cle);
    });
}

// The original writing first; when its first word brought another choice, it stopped there, and
// the chosen writing is built.
std::u16string ClsVerbanum::ConversionVerifiee(const std::u16string& nb, Lectures& mot) const {
    std::u16string texte = EcritureOrigine(nb, mot);
    if (mot.AutreVersion() || !mot.Choix()) {
        return texte;
    }
    return ModuleOrthographe::Ecrire(nb, *mot.Choix(),
                                     [&mot](std::u16string_view section, std::u16string_view cle) {
                                         return mot.Choisie(section, cle);
                                     });
}

// The converter's original writing, to the character.
std::u16string ClsVerbanum::EcritureOrigine(std::u16string nb, Lectures& mot) const {
    // The grammar gives no words for zero; the lexicon has one.
    if (nb.find_first_of(u"123456789") == std::u16string::npos) {
        return mot.Origine(Chiffres, u"0");
    }
    const std::size_t p = nb.find(u',');
    if (p == std::u16string::npos) {
        return ConversionEntier(nb, mot);
    }
    while (nb.back() == u'0') {
        nb.pop_back();
    }
    std::u16string w = ConversionEntier(nb.substr(0, p), mot);
    if (w.ends_with(MotUn)) {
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
    r += mot.Origine(Decimale, ModuleTexte::Decimal(decimales.size()));
    if (d != MotUn) {
        r += u's';
    }
    return r;
}

// Words are read in the order they appear: each lookup is a statement of its own, since the
// operands of one expression may be evaluated in any order.
std::u16string ClsVerbanum::ConversionEntier(std::u16string chiffres, Lectures& mot) const {
    if (mot.Arretee()) {
        return {};
    }
    chiffres.erase(0, chiffres.find_first_not_of(u'0'));
    switch (chiffres.size()) {
    case 0:
        return {};
    case 1:
        return mot.Origine(Chiffres, chiffres);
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

std::u16string ClsVerbanum::DeuxChiffres(const std::u16string& chiffres, Lectures& mot) const {
    const int v = (chiffres[0] - u'0') * 10 + (chiffres[1] - u'0');
    std::u16string texte;
    if (v < 17) {
        texte = mot.Origine(Chiffres, chiffres);
    } else {
        // The tens key is the number less its last digit: 17, 18 and 19 ask for ten.
        const std::u16string dizaine{v < 20 ? u'1' : chiffres[0], u'0'};
        texte = mot.Origine(Chiffres, dizaine);
        const std::u16string unite = mot.Origine(Chiffres, chiffres.substr(1));
        if (mot.Arretee()) {
            return {};
        }
        if (chiffres[1] == u'0' && unite != MotZero) {
            // Only these exact letters tell the zero rule that 20 is vingt alone.
            throw ErreurConversion(ModuleGrammaire::LeMot(Chiffres, u"0", DuLexique(mot.Fichier()),
                                                          ModuleGrammaire::Citation(unite)) +
                                   u" et non exactement " + ModuleGrammaire::Citation(MotZero) +
                                   u" : " + chiffres + u" s'écrirait « " + texte + u"-" + unite +
                                   u" ».");
        }
        texte += u'-';
        texte += unite;
    }
    if (v > 20 && texte.ends_with(MotUn)) {
        // The hyphen stays: vingt-et un.
        texte.erase(texte.size() - MotUn.size());
        texte += u"et ";
        texte += MotUn;
    }
    if (texte.ends_with(MotZero)) {
        // The unit zero goes with the hyphen before it: vingt-zéro is vingt.
        texte.erase(texte.size() - std::min(MotZero.size() + 1, texte.size()));
    }
    return texte;
}

std::u16string ClsVerbanum::Centaines(const std::u16string& chiffres, Lectures& mot) const {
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
                                    std::u16string_view motEchelle, Lectures& mot) const {
    std::u16string texte = ConversionEntier(chiffres.substr(0, chiffres.size() - k), mot);
    texte += motEchelle;
    texte += ConversionEntier(chiffres.substr(chiffres.size() - k), mot);
    if (texte.starts_with(MotUn)) {
        if (motEchelle == Mille) {
            // One thousand is mille alone: "un" and the space after it go.
            texte.erase(0, MotUn.size() + 1);
        } else {
            // One million and one milliard lose their plural s, the last letter of the scale
            // word as it follows "un".
            texte.erase(MotUn.size() + motEchelle.size() - 2, 1);
        }
    }
    return texte;
}
