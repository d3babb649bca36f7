#include "converter/ClsVerbanum.h"

#include "converter/ModuleGrammaire.h"
#include "converter/ModuleGroupes.h"
#include "converter/ModuleOrthographe.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using ModuleGrammaire::Chiffres;
using ModuleGrammaire::Choix;
using ModuleGrammaire::CleOrthographe;
using ModuleGrammaire::ClesGrammaire;
using ModuleGrammaire::Decimale;
using ModuleGrammaire::Grammaire;
using ModuleGrammaire::LexiqueCite;
using ModuleGrammaire::MotUn;
using ModuleGrammaire::MotZero;

constexpr std::size_t MaxChiffres = 12;
constexpr std::u16string_view Mille = u" mille ";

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
    throw ErreurConversion(ModuleGrammaire::ChangeSansCesse(fichier) +
                           u" Réessayez dans un instant.");
}

// The choice of writing, in [Grammaire], read like every word: from the same file, at each
// conversion, never kept from one conversion to the next. Its keys ride along with the
// conversion's first lookup (see Lectures). Each value that counts is judged as a word, then
// refused when it is not among its key's values: a misspelt choice would otherwise give another
// writing than the one asked for, without a word. Nothing when the lexicon chooses no
// orthography: the original writing, to the character.
Choix LireReglages(const std::filesystem::path& fichier,
                   std::vector<std::optional<std::u16string>> lus) {
    lus.resize(ClesGrammaire.size());
    const auto vue = [](const std::optional<std::u16string>& lu) {
        return lu ? std::u16string_view(*lu) : std::u16string_view();
    };
    const ModuleGrammaire::ChoixGrammaire lu =
        ModuleGrammaire::LireGrammaire(vue(lus[0]), vue(lus[1]));
    for (std::size_t i = 0; i < lu.valeurs.size(); ++i) {
        const ModuleGrammaire::ValeurGrammaire& valeur = lu.valeurs[i];
        if (!valeur.compte || !lus[i]) {
            continue;
        }
        VerifierMot(fichier, Grammaire, valeur.cle, *lus[i]);
        if (!valeur.permise) {
            throw ErreurConversion(
                ModuleGrammaire::RefusReglage(valeur.cle, DuLexique(fichier),
                                              ModuleGrammaire::Citation(valeur.valeur)) +
                u".");
        }
    }
    return lu.choix;
}

} // namespace

// The lookups of one conversion, through its one reading of the lexicon, which keeps every word
// of it from one version of the file.
//
// Which writing runs depends on the choice in [Grammaire], yet reading it apart would cost every
// conversion a read of the file more than its words. So a row's writing starts with no choice,
// and its first word, whatever word it is, also gathers the keys of [Grammaire] in the same pass
// over the file. When they choose nothing, the writing goes on: a conversion reads the file once
// per word. Otherwise the writing is stopped: every later word it asks is the empty word, read
// from nothing, and what it builds is thrown away; it is run again with the choice, and when it
// asks that first word it is given it, once, from the read already made. So the choice costs at
// most that first word, when the writing with the choice does not need it; a writing that asks
// no word has the choice read alone, one read. The words of the row's gathered section come
// together: the first of them asked brings the others, given from that read as they are asked,
// each judged (or refused as missing) only then. The file changed between two words stops the
// writing the same way, and the conversion starts again, its reading pinned to no version.
// A stopped writing is given empty words: one that judges a word itself (the original writing's
// zero) asks Arretee() first.
class ClsVerbanum::Lectures {
public:
    Lectures(ModuleVbn::LectureLexique& lecture, const ModuleFormes::Ecriture& ligne)
        : lecture_(&lecture), fichier_(&lecture.Fichier()), ligne_(ligne) {}
    // Words served by the caller, already read (a reader holding the words of its one read):
    // the original writing alone, which asks no choice.
    Lectures(const ModuleOrthographe::Lecteur& servi, const std::filesystem::path& fichier)
        : servi_(&servi), fichier_(&fichier), ligne_(ModuleFormes::EcritureDe(Forme::Nombre)),
          choix_(Choix()) {}

    const std::filesystem::path& Fichier() const { return *fichier_; }

    // The writing under way is stopped: its words are no longer read.
    bool Arretee() const { return arretee_; }
    // The file changed between two words: the conversion starts again.
    bool AutreVersion() const { return autreVersion_; }

    // A word, for the writing under way.
    std::u16string Mot(std::u16string_view section, std::u16string_view cle) {
        if (arretee_) {
            return {};
        }
        if (servi_ != nullptr) {
            return (*servi_)(section, cle);
        }
        if (!choix_) {
            ModuleProfil::ResultatLecture lu = LireChoix(section, cle);
            if (*choix_ == ecrite_) {
                return Accepter(section, cle, std::move(lu));
            }
            premier_ = Lu{std::u16string(section), std::u16string(cle), std::move(lu)};
            arretee_ = true;
            return {};
        }
        if (premier_ && premier_->section == section && premier_->cle == cle) {
            ModuleProfil::ResultatLecture lu = std::move(premier_->lu);
            premier_.reset();
            return Accepter(section, cle, std::move(lu));
        }
        if (!ligne_.rassemblee.empty() && section == ligne_.rassemblee) {
            return Rassemblee(section, cle);
        }
        return Accepter(section, cle, lecture_->ChercherMot(section, cle));
    }

    // The choice, once the writing has run with none; for a writing that asked no word it is
    // read now, and a lexicon that cannot be read chooses nothing, as it always has for such a
    // number.
    const Choix& ChoixLu() {
        if (!choix_) {
            LireChoix(Grammaire, CleOrthographe);
        }
        return *choix_;
    }

    // The writing runs again, with the choice.
    void Reprendre() {
        ecrite_ = *choix_;
        arretee_ = false;
    }

private:
    // A word read with the keys of [Grammaire], which give the choice.
    ModuleProfil::ResultatLecture LireChoix(std::u16string_view section, std::u16string_view cle) {
        ModuleProfil::ResultatLecture lu =
            lecture_->ChercherMot(section, cle, ModuleProfil::AutresCles{Grammaire, ClesGrammaire});
        if (lu.etat == ModuleProfil::EtatLecture::Changeant) {
            RefuserChangeant(Fichier());
        }
        // The choice is refused before the word is judged, as when it was read first.
        choix_ = lu.etat == ModuleProfil::EtatLecture::Illisible ||
                         lu.etat == ModuleProfil::EtatLecture::AutreVersion
                     ? Choix()
                     : LireReglages(Fichier(), std::move(lu.autres));
        return lu;
    }

    std::u16string Rassemblee(std::u16string_view section, std::u16string_view cle) {
        if (rassemblees_.empty()) {
            ModuleProfil::ResultatLecture lu =
                lecture_->ChercherMot(section, cle, ModuleProfil::AutresCles{section, ligne_.cles});
            if (lu.etat == ModuleProfil::EtatLecture::Trouvee ||
                lu.etat == ModuleProfil::EtatLecture::Absente) {
                lu.autres.resize(ligne_.cles.size());
                for (std::size_t i = 0; i < ligne_.cles.size(); ++i) {
                    rassemblees_.push_back({std::u16string(ligne_.cles[i]), std::move(lu.autres[i]),
                                            ((lu.autresCoupees >> i) & 1) != 0});
                }
            }
            return AccepterFait(section, cle, std::move(lu));
        }
        for (Rassemble& r : rassemblees_) {
            if (r.cle == cle) {
                ModuleProfil::ResultatLecture lu;
                lu.etat = r.valeur ? ModuleProfil::EtatLecture::Trouvee
                                   : ModuleProfil::EtatLecture::Absente;
                lu.valeur = r.valeur.value_or(std::u16string());
                lu.coupee = r.coupee;
                return AccepterFait(section, cle, std::move(lu));
            }
        }
        return Accepter(section, cle, lecture_->ChercherMot(section, cle));
    }

    // Every word goes through here, looked up at the moment it is needed. A lexicon that cannot
    // be read, a word it lacks or leaves empty (but where the grammar allows none), and a word it
    // holds but that cannot be right each stop the conversion with their own message.
    std::u16string Accepter(std::u16string_view section, std::u16string_view cle,
                            ModuleProfil::ResultatLecture lu) {
        switch (lu.etat) {
        case ModuleProfil::EtatLecture::Illisible:
            throw ErreurConversion(ModuleGrammaire::Illisible(Fichier()));
        case ModuleProfil::EtatLecture::Absente:
            throw ErreurConversion(ModuleGrammaire::PasDeMot(Fichier(), section, cle));
        case ModuleProfil::EtatLecture::Changeant:
            RefuserChangeant(Fichier());
        case ModuleProfil::EtatLecture::AutreVersion:
            autreVersion_ = true;
            arretee_ = true;
            return {};
        case ModuleProfil::EtatLecture::Trouvee:
            break;
        }
        if (lu.valeur.empty() && !ModuleGrammaire::VidePermis(section, cle)) {
            throw ErreurConversion(
                ModuleGrammaire::PasDeMot(Fichier(), section, cle, ModuleGrammaire::ValeurVide));
        }
        if (lu.coupee) {
            throw ErreurConversion(ModuleGrammaire::LeMot(section, cle, DuLexique(Fichier()),
                                                          ModuleGrammaire::Citation(lu.valeur)) +
                                   u" : " + std::u16string(ModuleGrammaire::RaisonCoupeParNul) +
                                   u".");
        }
        VerifierMot(Fichier(), section, cle, lu.valeur);
        return std::move(lu.valeur);
    }

    // A word, or a fact of the grammar (ModuleGrammaire::Fait): left out or empty, a fact has its
    // first value; any value not among its values stops the conversion.
    std::u16string AccepterFait(std::u16string_view section, std::u16string_view cle,
                                ModuleProfil::ResultatLecture lu) {
        const ModuleGrammaire::Fait* fait = ModuleGrammaire::FaitDe(section, cle);
        if (fait == nullptr) {
            if (lu.etat == ModuleProfil::EtatLecture::Absente && InutileSelonLesFaits(cle)) {
                return {};
            }
            return Accepter(section, cle, std::move(lu));
        }
        const std::u16string_view defaut =
            fait->valeurs.empty() ? std::u16string_view() : fait->valeurs.front();
        if (lu.etat == ModuleProfil::EtatLecture::Absente) {
            return std::u16string(defaut);
        }
        std::u16string valeur = Accepter(section, cle, std::move(lu));
        if (valeur.empty() || AutreVersion()) {
            return std::u16string(defaut);
        }
        if (!fait->valeurs.empty() &&
            std::find(fait->valeurs.begin(), fait->valeurs.end(), valeur) == fait->valeurs.end()) {
            throw ErreurConversion(ModuleGrammaire::RefusFait(section, *fait, DuLexique(Fichier()),
                                                              ModuleGrammaire::Citation(valeur)) +
                                   u".");
        }
        return valeur;
    }

    // A key of the gathered section that a fact read with it makes needless (no subunit's name
    // for a currency without one).
    bool InutileSelonLesFaits(std::u16string_view cle) const {
        for (const Rassemble& r : rassemblees_) {
            const ModuleGrammaire::Fait* fait = ModuleGrammaire::FaitDe(ligne_.rassemblee, r.cle);
            if (fait != nullptr && !fait->valeurSans.empty() && r.valeur == fait->valeurSans &&
                std::find(fait->clesSans.begin(), fait->clesSans.end(), cle) !=
                    fait->clesSans.end()) {
                return true;
            }
        }
        return false;
    }

    struct Lu {
        std::u16string section;
        std::u16string cle;
        ModuleProfil::ResultatLecture lu;
    };
    struct Rassemble {
        std::u16string cle;
        std::optional<std::u16string> valeur;
        bool coupee = false; // by a NUL
    };
    ModuleVbn::LectureLexique* lecture_ = nullptr;
    const ModuleOrthographe::Lecteur* servi_ = nullptr;
    const std::filesystem::path* fichier_;
    const ModuleFormes::Ecriture& ligne_;
    std::optional<Choix> choix_; // the choice, once the first read brought it
    Choix ecrite_;               // the choice the writing under way was given
    bool arretee_ = false;
    bool autreVersion_ = false;
    std::optional<Lu> premier_;          // the first word read, until the writing asks it again
    std::vector<Rassemble> rassemblees_; // the words of the gathered section, read together
};

namespace {

bool EstChiffre(char16_t c) {
    return c >= u'0' && c <= u'9';
}

using ModuleGroupes::RefuserCaractere;

// The original writing of the whole number `nb` in the gender asked: its last un as une, as
// before unité: vingt-et une [AF "un"].
std::u16string AuGenre(std::u16string texte, const std::u16string& nb,
                       ModuleOrthographe::Genre genre) {
    if (genre == ModuleOrthographe::Genre::Feminin && nb.find(u',') == std::u16string::npos &&
        texte.ends_with(MotUn)) {
        texte += u'e';
    }
    return texte;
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
    return Conversion(std::move(nb), forme, ModuleOrthographe::Genre::Masculin);
}

std::u16string ClsVerbanum::Conversion(std::u16string texte, Forme forme,
                                       ModuleOrthographe::Genre genre) const {
    const ModuleFormes::Ecriture& ligne = ModuleFormes::EcritureDe(forme);
    ModuleFormes::Saisie saisie = ligne.saisir(std::move(texte));
    std::u16string& nb = saisie.nombre;
    // In grouped digits, the character at fault is named at its own place.
    if (const std::optional<std::size_t> fautif = ModuleGroupes::CaractereFautif(nb)) {
        RefuserCaractere(nb, *fautif);
    }
    nb = ModuleGroupes::SansGroupes(std::move(nb));
    Verifier(nb);
    ligne.verifier(nb);
    if (nb.empty()) {
        return {};
    }
    ModuleVbn::LectureLexique lecture(ModuleVbn::CheminIni, observateur_);
    for (int reprise = 1;; ++reprise) {
        Lectures lectures(lecture, ligne);
        // The writing with no choice first; when its first word brought one, it stopped there,
        // and runs again with it (see Lectures).
        std::u16string ecrit = Ecrire(saisie, ligne, std::nullopt, genre, lectures);
        if (!lectures.AutreVersion() && lectures.ChoixLu()) {
            lectures.Reprendre();
            ecrit = Ecrire(saisie, ligne, lectures.ChoixLu(), genre, lectures);
        }
        if (!lectures.AutreVersion()) {
            return ecrit;
        }
        if (reprise == MaxReprises) {
            throw ErreurConversion(
                ModuleGrammaire::ChangeAChaqueEssai(lecture.Fichier(), u"la conversion"));
        }
        lecture.Recommencer();
    }
}

// The row's writing, every word through the conversion's lookups. Without a choice, a number
// keeps the converter's original writing, and the other forms, which have none to keep, take
// the traditional orthography.
std::u16string ClsVerbanum::Ecrire(const ModuleFormes::Saisie& saisie,
                                   const ModuleFormes::Ecriture& ligne, const Choix& choix,
                                   ModuleOrthographe::Genre genre, Lectures& mot) const {
    if (!choix && ligne.origine) {
        return AuGenre(EcritureOrigine(saisie.nombre, mot), saisie.nombre, genre);
    }
    ModuleOrthographe::Reglages reglages = choix.value_or(ModuleOrthographe::Reglages{});
    reglages.genre = genre;
    return ligne.ecrire(saisie, reglages,
                        [&mot](std::u16string_view section, std::u16string_view cle) {
                            return mot.Mot(section, cle);
                        });
}

std::u16string ClsVerbanum::EcritureOrigine(const std::u16string& nb,
                                            const ModuleOrthographe::Lecteur& mot,
                                            const std::filesystem::path& fichier,
                                            ModuleOrthographe::Genre genre) {
    Lectures lectures(mot, fichier);
    return AuGenre(ClsVerbanum().EcritureOrigine(nb, lectures), nb, genre);
}

// The converter's original writing, to the character.
std::u16string ClsVerbanum::EcritureOrigine(std::u16string nb, Lectures& mot) const {
    // The grammar gives no words for zero; the lexicon has one.
    if (nb.find_first_of(u"123456789") == std::u16string::npos) {
        return mot.Mot(Chiffres, u"0");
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
    r += mot.Mot(Decimale, ModuleTexte::Decimal(decimales.size()));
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
        return mot.Mot(Chiffres, chiffres);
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
        texte = mot.Mot(Chiffres, chiffres);
    } else {
        // The tens key is the number less its last digit: 17, 18 and 19 ask for ten.
        const std::u16string dizaine{v < 20 ? u'1' : chiffres[0], u'0'};
        texte = mot.Mot(Chiffres, dizaine);
        const std::u16string unite = mot.Mot(Chiffres, chiffres.substr(1));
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
