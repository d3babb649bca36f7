#include "converter/ModuleVerification.h"

#include "converter/ModuleGrammaire.h"
#include "converter/ModuleOrthographe.h"
#include "lexicon/ModuleProfil.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>

namespace ModuleVerification {

namespace {

using ModuleProfil::CodageProfil;
using ModuleProfil::EtatLecture;
using ModuleProfil::ResultatLecture;
using ModuleProfil::TexteUtf16;

using ModuleGrammaire::Chiffres;
using ModuleGrammaire::ClesGrammaire;
using ModuleGrammaire::Grammaire;
using ModuleGrammaire::SectionMots;
constexpr std::u16string_view Orthographe = ModuleGrammaire::CleOrthographe;
constexpr std::u16string_view SoixanteDix = ModuleGrammaire::CleSoixanteDix;

// Section and key names match without regard to ASCII letter case, as the reader matches them.
std::u16string Forme(std::u16string_view nom) {
    std::u16string forme(nom);
    std::transform(forme.begin(), forme.end(), forme.begin(), ModuleProfil::MinusculeAscii);
    return forme;
}

// Text of the file in a finding: a character nobody can see is named or given by its code, never
// written raw (an escape sequence would act on the terminal).
std::u16string Clair(std::u16string_view texte) {
    return ModuleTexte::EnClair(texte);
}

std::u16string Guillemets(std::u16string_view texte) {
    return u"« " + Clair(texte) + u" »";
}

// A text quoted in a finding; a long line shows its beginning only.
std::u16string Extrait(std::u16string_view texte) {
    constexpr std::size_t Montre = 60;
    return texte.size() <= Montre
               ? Guillemets(texte)
               : u"« " +
                     Clair(texte.substr(
                         0, Montre - (ModuleTexte::EstSurrogatHaut(texte[Montre - 1]) ? 1 : 0))) +
                     u"… »";
}

std::u16string LaCle(std::u16string_view cle, std::u16string_view section) {
    return u"la clé " + Clair(cle) + u" de la section [" + Clair(section) + u"]";
}

// ---------------------------------------------------------------------------------------------
// The file's lines as this check sees them. This is the one place where it reads lines itself:
// for what the reader cannot be asked (which lines are headers, entries or neither, and where a
// name stands twice). Every word is asked of the reader.

// What the check keeps of a name or a value: a character more than a word holds, enough to tell
// a long one.
constexpr std::size_t Garde = 255;

struct EnTete {
    std::size_t ligne;
    std::u16string nom;
};

struct Entree {
    std::size_t ligne;
    std::size_t enTete; // its header, in Releve::enTetes
    std::u16string cle;
    // As the reader takes it (without blanks, what follows a NUL, quotes), up to a character past
    // a word's length, and the length it has: a check of any file keeps little of each line.
    std::u16string valeur;
    std::size_t longueur;
    bool sansValeur;      // a line without "=": a key whose lookup gives the default
    bool apresFauxEnTete; // after a "[" line without "]", and before the next header
    bool coupee = false;  // a NUL cuts its value
};

struct Releve {
    std::vector<EnTete> enTetes;
    std::vector<Entree> entrees;
    std::vector<Constat> constats;
    // Without a byte-order mark, the lines that hold a UTF-8 sequence: how many, and the first.
    std::size_t lignesUtf8 = 0;
    std::size_t premiereUtf8 = 0;
    // The lines that hold U+FFFD, bytes the file's encoding could not read: how many, the first.
    std::size_t lignesIllisibles = 0;
    std::size_t premiereIllisible = 0;
    // The last line, when no line end closes it.
    std::size_t derniereOuverte = 0;
    // The first header or entry past MaxReleves, which the check no longer keeps (0: none).
    std::size_t premierNonReleve = 0;
    // The findings of single lines past MaxConstatsLignes: how many, and the first one's line.
    std::size_t constatsOmis = 0;
    std::size_t premierOmis = 0;
};

// A check keeps the headers and entries of a file up to this many, so that its memory stays
// bounded whatever the file (a lexicon holds a few dozen): past them, a name written twice is no
// longer looked for, and the check says so.
constexpr std::size_t MaxReleves = 100'000;
// And the findings of single lines, up to this many; the others are counted.
constexpr std::size_t MaxConstatsLignes = 1'000;

// The file's lines as the reader sees them, given by the reader's own analyser of lines.
class Releveur {
public:
    explicit Releveur(const ModuleProfil::DecodeurProfil& decodeur) : decodeur_(decodeur) {}

    template <typename Unite>
    ModuleProfil::Suite Ligne(const ModuleProfil::LigneProfil<Unite>& lue) {
        Ligne(lue.numero, TexteUtf16(ModuleProfil::SansBlancs(lue.texte)), lue);
        return ModuleProfil::Suite::Lire;
    }

    // `ouverte`: the last line, when no line end closes it.
    Releve Terminer(std::size_t ouverte) {
        releve.derniereOuverte = ouverte;
        if (avant == 1) {
            releve.constats.push_back({premiereAvant, u"L'entrée " + Extrait(premiere) +
                                                          u" précède tout en-tête de section : "
                                                          u"elle n'est lue dans aucune section."});
        } else if (avant > 1) {
            releve.constats.push_back(
                {premiereAvant, u"Les " + ModuleTexte::Decimal(avant) + u" entrées des lignes " +
                                    ModuleTexte::Decimal(premiereAvant) + u" à " +
                                    ModuleTexte::Decimal(derniereAvant) +
                                    u" précèdent tout en-tête de section : aucune n'est lue."});
        }
        return std::move(releve);
    }

private:
    template <typename Unite>
    void Ligne(std::size_t numero, const std::u16string& texte,
               const ModuleProfil::LigneProfil<Unite>& lue) {
        // Without a mark each character is one byte, the same again in Windows-1252.
        if (decodeur_.Codage() == ModuleProfil::CodageProfil::Windows1252 &&
            ModuleTexte::PremiereSuiteUtf8(ModuleTexte::VersWindows1252(texte)) !=
                std::string_view::npos &&
            releve.lignesUtf8++ == 0) {
            releve.premiereUtf8 = numero;
        }
        if (texte.find(u'\xFFFD') != std::u16string_view::npos && releve.lignesIllisibles++ == 0) {
            releve.premiereIllisible = numero;
        }
        // A line that begins with ";" is a key no lookup asks for: in effect, a comment.
        if (texte.front() == u';') {
            return;
        }
        // Past MaxReleves the headers and entries are no longer kept, neither of them, so that
        // no entry is taken for one of the last header kept.
        const bool garder = releve.premierNonReleve == 0 &&
                            releve.enTetes.size() + releve.entrees.size() < MaxReleves;
        if (lue.genre == ModuleProfil::GenreLigne::EnTete) {
            const std::u16string nom = TexteUtf16(lue.nom).substr(0, Garde);
            if (garder) {
                releve.enTetes.push_back({numero, nom});
            } else if (releve.premierNonReleve == 0) {
                releve.premierNonReleve = numero;
            }
            fauxEnTete = false;
            if (const std::u16string apres = TexteUtf16(lue.Apres()); !apres.empty()) {
                Constater(numero, [&] {
                    return u"Le texte " + Extrait(apres) + u" après le « ] » de [" + Clair(nom) +
                           u"] est ignoré.";
                });
            }
            return;
        }
        if (texte.front() == u'[') {
            // Without "]" the line is an entry, and the section it names does not begin.
            const std::u16string ou =
                releve.enTetes.empty()
                    ? std::u16string(u"une entrée d'avant tout en-tête, où rien n'est lu")
                    : u"une entrée de la section [" + Clair(releve.enTetes.back().nom) + u"]";
            Constater(numero, [&] {
                return u"La ligne " + Extrait(texte) +
                       u" n'a pas de « ] » : ce n'est pas un en-tête, et la section [" +
                       Clair(ModuleProfil::NomProfil(std::u16string_view(texte).substr(1))) +
                       u"] ne commence pas là. Elle se lit comme " + ou +
                       u", comme les lignes qui la suivent jusqu'au prochain en-tête. "
                       u"Terminez-la par « ] ».";
            });
            fauxEnTete = true;
            return;
        }
        if (releve.enTetes.empty()) {
            if (avant++ == 0) {
                premiere = texte;
                premiereAvant = numero;
            }
            derniereAvant = numero;
            return;
        }
        if (!garder) {
            if (releve.premierNonReleve == 0) {
                releve.premierNonReleve = numero;
            }
            return;
        }
        std::u16string valeur = TexteUtf16(lue.Valeur());
        if (lue.egal != lue.texte.npos && lue.texte.substr(lue.egal + 1).find(Unite{0}) !=
                                              ModuleProfil::LigneProfil<Unite>::Vue::npos) {
            // The reader ends a value at its first NUL: what follows is lost without a word.
            Constater(numero, [&] {
                return u"La valeur de " +
                       LaCle(TexteUtf16(lue.nom).substr(0, Garde), releve.enTetes.back().nom) +
                       u" contient un caractère nul, où sa lecture s'arrête : elle se lit " +
                       (valeur.empty() ? std::u16string(u"vide") : Extrait(valeur)) +
                       u". Retirez ce caractère.";
            });
        }
        const std::size_t longueur = valeur.size();
        valeur.resize(std::min(longueur, Garde));
        releve.entrees.push_back({numero, releve.enTetes.size() - 1,
                                  TexteUtf16(lue.nom).substr(0, Garde), std::move(valeur), longueur,
                                  lue.egal == lue.texte.npos, fauxEnTete, lue.ValeurCoupee()});
    }

    // A finding of one line, made only while fewer than MaxConstatsLignes are kept.
    template <class Texte> void Constater(std::size_t numero, Texte texte) {
        if (releve.constats.size() < MaxConstatsLignes) {
            releve.constats.push_back({numero, texte()});
        } else if (releve.constatsOmis++ == 0) {
            releve.premierOmis = numero;
        }
    }

    const ModuleProfil::DecodeurProfil& decodeur_;
    Releve releve;
    // Entries before the first header: one finding for them all, since they are often a whole
    // section whose header did not read as one.
    std::size_t avant = 0;
    std::size_t premiereAvant = 0;
    std::size_t derniereAvant = 0;
    std::u16string premiere;
    bool fauxEnTete = false;
};

// ---------------------------------------------------------------------------------------------

// The levenshtein distance of two short names, to suggest the section a typo hides.
std::size_t Distance(std::u16string_view a, std::u16string_view b) {
    std::vector<std::size_t> ligne(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        ligne[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonale = ligne[0];
        ligne[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t haut = ligne[j];
            ligne[j] = std::min(
                {ligne[j] + 1, ligne[j - 1] + 1, diagonale + (a[i - 1] == b[j - 1] ? 0u : 1u)});
            diagonale = haut;
        }
    }
    return ligne[b.size()];
}

class Verification {
public:
    explicit Verification(const std::filesystem::path& fichier)
        : fichier_(fichier), lecture_(fichier) {}

    std::vector<Constat> Constats() {
        if (!Relever()) {
            return std::move(constats_);
        }
        Codage(codage_);
        if (octetIsole_) {
            constats_.push_back(
                {0, u"Le lexique, en UTF-16, finit par un octet seul : chaque caractère y tient "
                    u"deux octets, et ce dernier, la moitié d'un caractère, est ignoré. Le fichier "
                    u"est sans doute coupé."});
        }
        Utf8SansMarque();
        Illisibles();
        for (std::size_t i = 0; i < releve_.entrees.size(); ++i) {
            const Entree& entree = releve_.entrees[i];
            parCle_[Nom(SectionDe(entree), entree.cle)].push_back(i);
        }
        constats_.insert(constats_.end(), releve_.constats.begin(), releve_.constats.end());
        if (releve_.constatsOmis > 0) {
            constats_.push_back(
                {releve_.premierOmis, ModuleTexte::Decimal(releve_.constatsOmis) +
                                          u" autres lignes, à partir de celle-ci, ont un problème "
                                          u"qui n'est pas détaillé : corrigez d'abord les "
                                          u"précédentes."});
        }
        if (releve_.premierNonReleve != 0) {
            constats_.push_back(
                {releve_.premierNonReleve,
                 u"Le lexique compte plus de 100\u00A0000 en-têtes et entrées, trop pour y "
                 u"chercher chaque nom écrit deux fois : "
                 u"les sections et les clés écrites deux fois ne sont plus cherchées à partir "
                 u"d'ici. (Un lexique en compte quelques dizaines.)"});
        }
        if (releve_.derniereOuverte != 0) {
            constats_.push_back(
                {releve_.derniereOuverte,
                 u"La dernière ligne n'a pas de fin de ligne : le fichier semble coupé, peut-être "
                 u"au milieu d'un enregistrement. Vérifiez que rien n'y manque, puis "
                 u"enregistrez-le de nouveau."});
        }
        SansValeur();
        Doublons();
        SectionGrammaire();
        Valeurs();
        ClesAttendues();
        if (change_) {
            return {{0, u"Le lexique " + ModuleGrammaire::LexiqueCite(fichier_) +
                            u" a changé pendant la vérification : vérifiez-le de nouveau une fois "
                            u"son enregistrement terminé."}};
        }
        if (illisible_) {
            return {{0, u"Le lexique " + ModuleGrammaire::LexiqueCite(fichier_) +
                            u" est devenu illisible pendant la vérification."}};
        }
        std::stable_sort(constats_.begin(), constats_.end(),
                         [](const Constat& a, const Constat& b) { return a.ligne < b.ligne; });
        return std::move(constats_);
    }

private:
    // The first pass over the file: its lines, and the reader's answer for every key the grammar
    // asks for, read together. False, with the one finding, when the file cannot be read.
    bool Relever() {
        // A file that changed under the first pass is read again, once it has settled anew.
        EtatLecture etat = ReleverUneFois();
        while (etat == EtatLecture::Changeant && lecture_.EncoreUnEssai()) {
            etat = ReleverUneFois();
        }
        if (etat != EtatLecture::Trouvee) {
            constats_ = {{0, etat == EtatLecture::Changeant
                                 ? ModuleGrammaire::ChangeSansCesse(fichier_) +
                                       u" Vérifiez-le de nouveau dans un instant."
                                 : u"Le lexique " + ModuleGrammaire::LexiqueCite(fichier_) +
                                       u" est introuvable ou illisible : ce n'est pas un fichier "
                                       u"que l'on peut lire."}};
            return false;
        }
        return true;
    }

    // One try of the first pass; what it found is kept only when it read a settled version.
    EtatLecture ReleverUneFois() {
        struct Question {
            std::u16string nom;
            ModuleProfil::AnalyseurProfil analyseur;
            bool encore = true;
        };
        std::vector<Question> questions;
        // Every key the grammar may ask, whichever writing the lexicon chooses (the original one
        // asks them all), and the choice.
        for (const SectionMots& section : ModuleGrammaire::SectionsMots()) {
            for (const std::u16string& cle : section.cles(std::nullopt)) {
                questions.push_back({Nom(section.nom, cle), {section.nom, cle}});
            }
        }
        for (const std::u16string_view cle : ClesGrammaire) {
            questions.push_back({Nom(Grammaire, cle), {Grammaire, cle}});
        }
        ModuleProfil::DecodeurProfil decodeur;
        ModuleProfil::LignesProfil lignes(ModuleProfil::Suite::Lire);
        Releveur releveur(decodeur);
        const auto lire = [&](auto texte) { lignes.Ajouter(texte, releveur); };
        const EtatLecture etat = lecture_.Parcourir([&](std::string_view piece) {
            decodeur.Ajouter(piece, lire);
            for (Question& question : questions) {
                question.encore = question.encore && question.analyseur.Ajouter(piece);
            }
            return true;
        });
        if (etat != EtatLecture::Trouvee) {
            return etat;
        }
        decodeur.Terminer(lire);
        lignes.Terminer(releveur);
        releve_ = releveur.Terminer(lignes.LigneOuverte());
        codage_ = decodeur.Codage();
        octetIsole_ = decodeur.OctetIsole();
        for (Question& question : questions) {
            std::optional<std::u16string> valeur = question.analyseur.Terminer();
            lus_.emplace(question.nom,
                         valeur ? ResultatLecture{EtatLecture::Trouvee, std::move(*valeur), {}}
                                : ResultatLecture{EtatLecture::Absente, {}, {}});
        }
        return EtatLecture::Trouvee;
    }

    static std::u16string Nom(std::u16string_view section, std::u16string_view cle) {
        return Forme(section) + u'\n' + Forme(cle);
    }

    // The reader's answer, asked once for each key.
    const ResultatLecture& Lu(std::u16string_view section, std::u16string_view cle) {
        const std::u16string nom = Nom(section, cle);
        auto trouve = lus_.find(nom);
        if (trouve == lus_.end()) {
            // Another pass over the same open file, which must still be the version checked.
            ModuleProfil::AnalyseurProfil analyseur(section, cle);
            const EtatLecture etat = lecture_.Parcourir(
                [&](std::string_view piece) { return analyseur.Ajouter(piece); });
            change_ = change_ || etat == EtatLecture::Changeant;
            illisible_ = illisible_ || etat == EtatLecture::Illisible;
            std::optional<std::u16string> valeur = analyseur.Terminer();
            trouve =
                lus_.emplace(nom,
                             valeur && etat == EtatLecture::Trouvee
                                 ? ResultatLecture{EtatLecture::Trouvee, std::move(*valeur), {}}
                                 : ResultatLecture{EtatLecture::Absente, {}, {}})
                    .first;
        }
        return trouve->second;
    }

    // The entries of a key, in every section of that name, in the order of the lines.
    const std::vector<std::size_t>& EntreesDe(std::u16string_view section,
                                              std::u16string_view cle) const {
        static const std::vector<std::size_t> aucune;
        const auto trouve = parCle_.find(Nom(section, cle));
        return trouve == parCle_.end() ? aucune : trouve->second;
    }

    std::u16string_view SectionDe(const Entree& entree) const {
        return releve_.enTetes[entree.enTete].nom;
    }

    // The line the reader takes the key from: the first of its entries that holds the value the
    // reader gives. None when the reader finds no value, or one this check cannot place.
    const Entree* EntreeLue(std::u16string_view section, std::u16string_view cle) {
        const ResultatLecture& lu = Lu(section, cle);
        if (lu.etat != EtatLecture::Trouvee) {
            return nullptr;
        }
        for (const std::size_t i : EntreesDe(section, cle)) {
            const Entree& entree = releve_.entrees[i];
            if (!entree.sansValeur && entree.longueur == lu.valeur.size() &&
                entree.valeur == std::u16string_view(lu.valeur).substr(0, Garde)) {
                return &releve_.entrees[i];
            }
        }
        return nullptr;
    }

    // A byte-order mark: the reader follows it, so the words read right; but the lexicon is
    // shipped, and documented, as Windows-1252 without one.
    void Codage(ModuleProfil::CodageProfil codage) {
        using ModuleProfil::CodageProfil;
        if (codage == CodageProfil::Windows1252) {
            return;
        }
        sansMarque_ = false;
        const std::u16string nom = codage == CodageProfil::Utf8      ? u"UTF-8"
                                   : codage == CodageProfil::Utf16Le ? u"UTF-16 LE"
                                                                     : u"UTF-16 BE";
        if (releve_.lignesIllisibles > 0) {
            // Not every byte reads in that encoding: the mark does not tell how the file was
            // written (often Windows-1252 behind a UTF-8 mark).
            constats_.push_back(
                {0, u"Le lexique commence par la marque d'ordre des octets " + nom +
                        u" : il est lu en " + nom +
                        u", comme la marque l'indique, mais des octets ne s'y lisent pas. Le "
                        u"fichier est sans doute écrit dans un autre codage que celui de sa "
                        u"marque : enregistrez-le en Windows-1252, sans marque."});
            return;
        }
        constats_.push_back(
            {0, u"Le lexique commence par la marque d'ordre des octets " + nom +
                    u" : il est lu en " + nom +
                    u", comme la marque l'indique, et ses mots se lisent correctement. Le format "
                    u"prévu reste le Windows-1252 sans marque, celui du lexique livré."});
    }

    // Bytes that the file's encoding cannot read become U+FFFD: a word that holds one is refused.
    void Illisibles() {
        const std::size_t lignes = releve_.lignesIllisibles;
        if (lignes > 0) {
            constats_.push_back(
                {releve_.premiereIllisible,
                 u"Des octets ne se lisent pas dans le codage du lexique (" +
                     ModuleTexte::Decimal(lignes) + (lignes > 1 ? u" lignes" : u" ligne") +
                     u" en tout) : chacun se lit comme le caractère de remplacement U+FFFD, et le "
                     u"programme refusera les mots qui en contiennent."});
        }
    }

    // UTF-8 bytes in a file without a mark: the file was saved as UTF-8.
    void Utf8SansMarque() {
        const std::size_t lignes = releve_.lignesUtf8;
        if (sansMarque_ && lignes > 0) {
            constats_.push_back(
                {releve_.premiereUtf8,
                 u"Des octets forment de l'UTF-8 (" + ModuleTexte::Decimal(lignes) +
                     (lignes > 1 ? u" lignes" : u" ligne") +
                     u" en tout) : le lexique semble enregistré en UTF-8 sans marque "
                     u"d'ordre des octets ; ses mots se liront comme « zÃ©ro », et le "
                     u"programme les refusera. Enregistrez-le en Windows-1252."});
        }
    }

    // A line without "=": a key without value. When it is the first of its key under its header,
    // the reader stops there, and the later entries of the key are hidden.
    void SansValeur() {
        cachee_.assign(releve_.entrees.size(), false);
        for (const auto& [nom, memes] : parCle_) {
            for (std::size_t k = 0; k < memes.size(); ++k) {
                const Entree& entree = releve_.entrees[memes[k]];
                if (!entree.sansValeur) {
                    continue;
                }
                std::u16string texte = u"La ligne " + Extrait(entree.cle) +
                                       u" n'a pas de « = » : elle se lit comme une clé sans "
                                       u"valeur, dont le programme ne lit aucun mot.";
                // The entries of one header are side by side in `memes`, which is in line order.
                std::size_t cachees = 0;
                if (k == 0 || releve_.entrees[memes[k - 1]].enTete != entree.enTete) {
                    for (std::size_t j = k + 1;
                         j < memes.size() && releve_.entrees[memes[j]].enTete == entree.enTete;
                         ++j) {
                        cachee_[memes[j]] = true;
                        ++cachees;
                    }
                }
                const std::u16string premiere =
                    cachees > 0 ? ModuleTexte::Decimal(releve_.entrees[memes[k + 1]].ligne) : u"";
                if (cachees == 1) {
                    texte += u" Elle cache l'entrée de la même clé de la ligne " + premiere +
                             u", qui n'est pas lue.";
                } else if (cachees > 1) {
                    texte += u" Elle cache les " + ModuleTexte::Decimal(cachees) +
                             u" entrées de la même clé qui la suivent, dès la ligne " + premiere +
                             u" : aucune n'est lue.";
                }
                constats_.push_back({entree.ligne, std::move(texte)});
            }
        }
    }

    // Each repeated name costs the reader a reading of the file, so a file full of them is
    // detailed only up to a point, and the rest counted.
    static constexpr std::size_t MaxDoublons = 100;

    bool Detailler(std::size_t ligne) {
        if (doublons_ < MaxDoublons) {
            ++doublons_;
            return true;
        }
        if (nonDetailles_++ == 0) {
            premierNonDetaille_ = ligne;
        }
        return false;
    }

    void Doublons() {
        std::map<std::u16string, std::size_t> premiers;
        for (std::size_t i = 0; i < releve_.enTetes.size(); ++i) {
            const EnTete& enTete = releve_.enTetes[i];
            const auto [premier, nouveau] = premiers.emplace(Forme(enTete.nom), i);
            if (nouveau || !Detailler(enTete.ligne)) {
                continue;
            }
            std::size_t entrees = 0;
            std::size_t lues = 0;
            for (const Entree& entree : releve_.entrees) {
                if (entree.enTete == i) {
                    ++entrees;
                    if (EntreeLue(enTete.nom, entree.cle) == &entree) {
                        ++lues;
                    }
                }
            }
            std::u16string texte =
                u"La section [" + Clair(enTete.nom) + u"] est déjà ouverte ligne " +
                ModuleTexte::Decimal(releve_.enTetes[premier->second].ligne) + u" ; ";
            if (entrees == 0) {
                texte += u"celle-ci est vide.";
            } else if (lues == 0) {
                texte += u"seule la première est lue : les entrées de celle-ci sont ignorées.";
            } else {
                texte += ModuleTexte::Decimal(lues) + u" de ses " + ModuleTexte::Decimal(entrees) +
                         u" entrées sont lues.";
            }
            constats_.push_back({enTete.ligne, std::move(texte)});
        }
        for (std::size_t i = 0; i < releve_.entrees.size(); ++i) {
            const Entree& entree = releve_.entrees[i];
            const std::u16string_view section = SectionDe(entree);
            const std::vector<std::size_t>& memes = EntreesDe(section, entree.cle);
            // A key without value, what it hides, and what follows a "[" line without "]" have
            // findings of their own.
            if (memes.front() == i || entree.sansValeur || cachee_[i] || entree.apresFauxEnTete ||
                !Detailler(entree.ligne)) {
                continue;
            }
            const Entree* premiere = &releve_.entrees[memes.front()];
            std::u16string texte = u"La clé " + Clair(entree.cle) + u" de la section [" +
                                   Clair(section) + u"] est déjà définie ligne " +
                                   ModuleTexte::Decimal(premiere->ligne) + u" ; ";
            const ResultatLecture& lu = Lu(section, entree.cle);
            if (const Entree* lue = EntreeLue(section, entree.cle)) {
                texte += u"c'est la ligne " + ModuleTexte::Decimal(lue->ligne) + u" qui est lue (" +
                         Extrait(lue->valeur) + u").";
            } else if (lu.etat == EtatLecture::Trouvee) {
                texte += u"le mot lu est " + Extrait(lu.valeur) + u".";
            } else {
                texte += u"aucune n'est lue.";
            }
            constats_.push_back({entree.ligne, std::move(texte)});
        }
        if (nonDetailles_ > 0) {
            constats_.push_back(
                {premierNonDetaille_, u"Une section ou une clé déjà définie, et " +
                                          ModuleTexte::Decimal(nonDetailles_ - 1) +
                                          u" autres plus loin, ne sont pas détaillées : corrigez "
                                          u"d'abord les précédentes."});
        }
    }

    // Long values and values with a comment, under the keys the grammar asks for; the others are
    // never read. The entry the reader uses is judged by what the reader gives.
    void Valeurs() {
        for (const SectionMots& section : ModuleGrammaire::SectionsMots()) {
            std::vector<std::u16string> cles = section.cles(Choix());
            for (const ModuleGrammaire::Fait& fait : section.faits) {
                cles.emplace_back(fait.cle);
            }
            for (const std::u16string& cle : cles) {
                for (const std::size_t i : EntreesDe(section.nom, cle)) {
                    Valeur(releve_.entrees[i]);
                }
            }
            for (const ModuleGrammaire::Fait& fait : section.faits) {
                Fait(section, fait);
            }
        }
    }

    // A fact of the grammar whose value is not among its values: every conversion that asks it
    // is refused.
    void Fait(const SectionMots& section, const ModuleGrammaire::Fait& fait) {
        const ResultatLecture& lu = Lu(section.nom, fait.cle);
        if (lu.etat != EtatLecture::Trouvee || lu.valeur.empty() || fait.valeurs.empty() ||
            std::find(fait.valeurs.begin(), fait.valeurs.end(), lu.valeur) != fait.valeurs.end()) {
            return;
        }
        const Entree* entree = EntreeLue(section.nom, fait.cle);
        constats_.push_back(
            {entree != nullptr ? entree->ligne : 0,
             ModuleGrammaire::RefusFait(section.nom, fait, u"", Extrait(lu.valeur)) +
                 u" ; le programme refusera chaque conversion qui la lit."});
    }

    // The keys a fact of the section makes needless (a currency without a subunit needs none of
    // its names).
    bool Inutile(const SectionMots& section, std::u16string_view cle) {
        for (const ModuleGrammaire::Fait& fait : section.faits) {
            if (!fait.valeurSans.empty() &&
                std::find(fait.clesSans.begin(), fait.clesSans.end(), cle) != fait.clesSans.end()) {
                const ResultatLecture& lu = Lu(section.nom, fait.cle);
                if (lu.etat == EtatLecture::Trouvee && lu.valeur == fait.valeurSans) {
                    return true;
                }
            }
        }
        return false;
    }

    void Valeur(const Entree& entree) {
        const std::u16string_view section = SectionDe(entree);
        const bool lue = EntreeLue(section, entree.cle) == &entree;
        const std::u16string_view valeur =
            std::u16string_view(lue ? Lu(section, entree.cle).valeur : entree.valeur)
                .substr(0, Garde);
        if (entree.longueur > ModuleVbn::LongueurMaxMot) {
            constats_.push_back(
                {entree.ligne,
                 u"La valeur de " + LaCle(entree.cle, section) + u" compte " +
                     ModuleTexte::Decimal(entree.longueur) + u" caractères : seuls les " +
                     ModuleTexte::Decimal(ModuleVbn::LongueurMaxMot) + u" premiers sont lus."});
        }
        // The word as the program takes it, judged as a conversion judges it; a file saved as
        // UTF-8 has a finding of its own.
        const std::u16string_view mot = valeur.substr(0, ModuleVbn::LongueurMaxMot);
        if (const std::optional<ModuleGrammaire::Faute> faute =
                ModuleGrammaire::JugerMot(mot, false)) {
            std::u16string texte = ModuleGrammaire::LeMot(section, entree.cle, u"", Extrait(mot)) +
                                   u" : " + faute->raison + u".";
            texte += faute->genre == ModuleGrammaire::Faute::Commentaire
                         ? u" Le programme lit la valeur entière et refusera ce mot : un "
                           u"commentaire se met seul sur sa ligne, qui commence par « ; »."
                         : u" Le programme refusera ce mot.";
            constats_.push_back({entree.ligne, std::move(texte)});
        }
    }

    // The line of the first header of the section, or 0.
    std::size_t LigneSection(std::u16string_view section) const {
        for (const EnTete& enTete : releve_.enTetes) {
            if (Forme(enTete.nom) == Forme(section)) {
                return enTete.ligne;
            }
        }
        return 0;
    }

    void SectionSansCles(const SectionMots& attendue) {
        std::u16string texte;
        const std::size_t ligne = LigneSection(attendue.nom);
        const bool une = attendue.cles(Choix()).size() == 1;
        if (ligne != 0) {
            texte = u"La section [" + std::u16string(attendue.nom) +
                    (une ? u"] n'a pas la clé " : u"] n'a aucune des clés ") +
                    std::u16string(attendue.enClair(Choix())) + u".";
        } else {
            texte = u"Le lexique n'a pas de section [" + std::u16string(attendue.nom) +
                    (une ? u"] : la clé " : u"] : les clés ") +
                    std::u16string(attendue.enClair(Choix())) + (une ? u" manque." : u" manquent.");
            for (const EnTete& enTete : releve_.enTetes) {
                if (Distance(Forme(enTete.nom), Forme(attendue.nom)) <= 2) {
                    texte += u" La section [" + Clair(enTete.nom) + u"] de la ligne " +
                             ModuleTexte::Decimal(enTete.ligne) +
                             u" porte-t-elle une faute de frappe ?";
                    break;
                }
            }
        }
        constats_.push_back({ligne, texte + u" Les nombres qui en ont besoin seront refusés."});
    }

    // A word the grammar recognises by its exact letters.
    void MotExact(const ModuleGrammaire::MotExact& exact, std::u16string_view consequence) {
        const ResultatLecture& lu = Lu(exact.section, exact.cle);
        if (lu.etat != EtatLecture::Trouvee || lu.valeur == exact.mot) {
            return;
        }
        const Entree* entree = EntreeLue(exact.section, exact.cle);
        constats_.push_back(
            {entree != nullptr ? entree->ligne : 0,
             ModuleGrammaire::LeMot(exact.section, exact.cle, u"",
                                    lu.valeur.empty() ? u"vide" : Extrait(lu.valeur)) +
                 u" et non exactement " + Guillemets(exact.mot) +
                 u" : le programme ne le reconnaît qu'à ces lettres, " +
                 std::u16string(consequence)});
    }

    // What the original writing does with another word in the place of one it knows.
    std::u16string Consequence(const ModuleGrammaire::MotExact& exact) {
        const std::u16string zero = MotOu(u"0", ModuleGrammaire::MotZero);
        const std::u16string un = MotOu(u"1", ModuleGrammaire::MotUn);
        const std::u16string vingt = MotOu(u"20", u"vingt");
        if (exact.mot == ModuleGrammaire::MotZero) {
            return u"et refusera d'écrire 20, 30, … 90 (sinon 20 s'écrirait " +
                   Guillemets(vingt + u"-" + zero) + u").";
        }
        return u"et 21 s'écrira " + Guillemets(vingt + u"-" + un) + u" au lieu de « " + vingt +
               u"-et un », 1000 " + Guillemets(un + u" mille") +
               u" au lieu de « mille », et 1,5 sans « une unité ».";
    }

    std::u16string MotOu(std::u16string_view cle, std::u16string_view sinon) {
        const ResultatLecture& lu = Lu(Chiffres, cle);
        return lu.etat == EtatLecture::Trouvee ? lu.valeur : std::u16string(sinon);
    }

    void ClesAttendues() {
        for (const SectionMots& attendue : ModuleGrammaire::SectionsMots()) {
            std::vector<std::u16string> cles = attendue.cles(Choix());
            std::erase_if(cles, [&](const std::u16string& cle) { return Inutile(attendue, cle); });
            std::vector<std::u16string_view> manquantes;
            for (const std::u16string& cle : cles) {
                const ResultatLecture& lu = Lu(attendue.nom, cle);
                if (lu.etat == EtatLecture::Illisible) {
                    constats_ = {{0, u"Le lexique " + ModuleGrammaire::LexiqueCite(fichier_) +
                                         u" est devenu illisible pendant la vérification."}};
                    return;
                }
                if (lu.etat == EtatLecture::Absente) {
                    manquantes.push_back(cle);
                } else if (lu.valeur.empty() && !ModuleGrammaire::VidePermis(attendue.nom, cle) &&
                           !Exact(attendue.nom, cle)) {
                    const Entree* entree = EntreeLue(attendue.nom, cle);
                    constats_.push_back({entree != nullptr ? entree->ligne : 0,
                                         u"La valeur de " + LaCle(cle, attendue.nom) +
                                             u" est vide : les nombres qui en ont besoin seront "
                                             u"refusés."});
                }
            }
            if (manquantes.size() == cles.size()) {
                if (!attendue.facultative || LigneSection(attendue.nom) != 0) {
                    SectionSansCles(attendue);
                }
                continue;
            }
            for (const std::u16string_view cle : manquantes) {
                constats_.push_back({LigneSection(attendue.nom),
                                     u"Il manque " + LaCle(cle, attendue.nom) +
                                         u" : les nombres qui en ont besoin seront refusés."});
            }
        }
        if (orthographe_) {
            // The orthographies read neither word by its letters: zéro stands alone, and un
            // becomes une only where it ends in "un".
            return;
        }
        for (const ModuleGrammaire::MotExact& exact : ModuleGrammaire::MotsExacts) {
            MotExact(exact, Consequence(exact));
        }
    }

    // A word the grammar knows by its letters, whose emptiness MotExact reports.
    static bool Exact(std::u16string_view section, std::u16string_view cle) {
        return std::any_of(ModuleGrammaire::MotsExacts.begin(), ModuleGrammaire::MotsExacts.end(),
                           [&](const ModuleGrammaire::MotExact& exact) {
                               return exact.section == section && exact.cle == cle;
                           });
    }

    // The choice of [Grammaire], as far as it changes the keys asked.
    ModuleGrammaire::Choix Choix() const {
        if (!orthographe_) {
            return std::nullopt;
        }
        ModuleOrthographe::Reglages reglages;
        reglages.soixanteDix = soixanteDix_;
        return reglages;
    }

    // The line of the entry the reader takes, or of the section's header.
    std::size_t LigneDe(std::u16string_view section, std::u16string_view cle) {
        const Entree* entree = EntreeLue(section, cle);
        return entree != nullptr ? entree->ligne : LigneSection(section);
    }

    // [Grammaire]: its two keys, their values, and the words that do not fit the choice made.
    void SectionGrammaire() {
        for (const Entree& entree : releve_.entrees) {
            if (Forme(SectionDe(entree)) == Forme(Grammaire) &&
                std::none_of(
                    ClesGrammaire.begin(), ClesGrammaire.end(),
                    [&](std::u16string_view cle) { return Forme(entree.cle) == Forme(cle); })) {
                constats_.push_back({entree.ligne, u"La clé " + Guillemets(entree.cle) +
                                                       u" de la section [Grammaire] est "
                                                       u"inconnue : le programme n'y lit que " +
                                                       std::u16string(ClesGrammaire[0]) + u" et " +
                                                       std::u16string(ClesGrammaire[1]) + u"."});
            }
        }
        const std::u16string orthographe = MotDe(Grammaire, Orthographe);
        const std::u16string soixanteDix = MotDe(Grammaire, SoixanteDix);
        const ModuleGrammaire::ChoixGrammaire choix =
            ModuleGrammaire::LireGrammaire(orthographe, soixanteDix);
        orthographe_ = choix.choix.has_value();
        soixanteDix_ = orthographe_ && choix.choix->soixanteDix;
        for (const ModuleGrammaire::ValeurGrammaire& valeur : choix.valeurs) {
            if (!valeur.permise) {
                constats_.push_back(
                    {LigneDe(Grammaire, valeur.cle),
                     ModuleGrammaire::RefusReglage(valeur.cle, u"", Extrait(valeur.valeur)) +
                         (valeur.compte
                              ? u" ; le programme refusera toute conversion qui lit des mots."
                              : u".")});
            }
        }
        if (!soixanteDix.empty() && orthographe.empty()) {
            constats_.push_back({LigneDe(Grammaire, SoixanteDix),
                                 u"La clé Soixante-dix de la section [Grammaire] n'a d'effet "
                                 u"qu'avec la clé Orthographe : sans elle, le programme garde "
                                 u"son écriture d'origine et n'en tient pas compte."});
        }
        if (soixanteDix_) {
            const std::u16string quatreVingt = MotDe(Chiffres, u"80");
            if (Lu(Chiffres, u"80").etat == EtatLecture::Trouvee &&
                !ModuleOrthographe::VingtMultiplie(quatreVingt)) {
                constats_.push_back(
                    {LigneDe(Chiffres, u"80"),
                     u"Avec Soixante-dix=oui, 90 à 99 se forment sur le mot de " +
                         LaCle(u"80", Chiffres) + u", " + Guillemets(quatreVingt) +
                         u", qui ne finit pas par " + Guillemets(ModuleOrthographe::MotVingt) +
                         u" : 91 s'écrira " + Guillemets(quatreVingt + u"-onze") + u"."});
            }
            return;
        }
        // A compound word for 70 or 90 is France's, which the lexicon's words cannot build on:
        // 72 would be the word for 70 and deux.
        for (const std::u16string_view cle : {u"70", u"90"}) {
            const std::u16string mot = MotDe(Chiffres, cle);
            // A word with a comment after it is reported as such, and not here.
            if (mot.find(u'-') != std::u16string::npos ||
                (mot.find(u' ') != std::u16string::npos &&
                 mot.find(u';') == std::u16string::npos)) {
                constats_.push_back(
                    {LigneDe(Chiffres, cle),
                     u"Le mot de " + LaCle(cle, Chiffres) + u", " + Guillemets(mot) +
                         u", est composé : " + std::u16string(cle.substr(0, 1)) + u"2 s'écrira " +
                         Guillemets(mot + u"-deux") +
                         u". Pour écrire les nombres comme en France, mettez « Soixante-dix=oui » "
                         u"et une orthographe (« Orthographe=traditionnelle ») dans la section "
                         u"[Grammaire]."});
            }
        }
    }

    std::u16string MotDe(std::u16string_view section, std::u16string_view cle) {
        const ResultatLecture& lu = Lu(section, cle);
        return lu.etat == EtatLecture::Trouvee ? lu.valeur : std::u16string();
    }

    std::filesystem::path fichier_;
    ModuleProfil::LectureEntiere lecture_; // the one opening of the file
    ModuleProfil::CodageProfil codage_ = ModuleProfil::CodageProfil::Windows1252;
    bool octetIsole_ = false; // UTF-16 whose last byte stands alone
    bool change_ = false;     // a later pass saw another version than the first
    bool illisible_ = false;  // a later pass could not read the file
    Releve releve_;
    std::vector<Constat> constats_;
    std::map<std::u16string, std::vector<std::size_t>> parCle_;
    std::map<std::u16string, ResultatLecture> lus_;
    bool sansMarque_ = true;
    bool orthographe_ = false; // [Grammaire] chooses an orthography
    bool soixanteDix_ = false; // and France's soixante-dix with it
    std::vector<bool> cachee_; // the entries a key without value hides
    std::size_t doublons_ = 0;
    std::size_t nonDetailles_ = 0;
    std::size_t premierNonDetaille_ = 0;
};

} // namespace

std::vector<Constat> VerifierLexique(const std::filesystem::path& fichier) {
    // One opening: every later read goes through it, so what is checked is what is read.
    return Verification(fichier).Constats();
}

} // namespace ModuleVerification
