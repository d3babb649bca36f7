// What the grammar asks of a lexicon: the sections and keys it reads, the words it knows by their
// letters, the keys and values of [Grammaire], and how it judges a word. The converter reads by
// these facts and the lexicon check checks by them, so that a section or a rule is written here
// once, and each refusal has one message.
#pragma once

#include "converter/ModuleMots.h"
#include "converter/ModuleOrthographe.h"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ModuleGrammaire {

using ModuleOrthographe::Chiffres;
using ModuleOrthographe::Decimale;
inline constexpr std::u16string_view Grammaire = u"Grammaire";

// The writing the lexicon chose in [Grammaire]: nothing for the original writing.
using Choix = std::optional<ModuleOrthographe::Reglages>;

using ModuleMots::Fait;

// A section of words the grammar reads. A new section is one more row of SectionsMots: the
// converter's writings ask its keys through their Lecteur, and the check then finds its missing
// keys, its empty words and the words that cannot be right, with no line of its own.
struct SectionMots {
    std::u16string_view nom;
    // Every key the grammar may ask there, for that writing.
    std::vector<std::u16string> (*cles)(const Choix& choix);
    // Those keys as a reader of a finding wants them ("0 à 16, 20, 30, … 90").
    std::u16string (*enClair)(const Choix& choix);
    // Whether a lexicon may leave the whole section out, for words that only some conversions
    // ask: its absence is then no finding, but a key missing from it still is.
    bool facultative = false;
    // A key whose empty word is a choice, not a slip (no joining word between euros and
    // centimes).
    std::u16string_view videPermise = {};
    // Its keys of facts, asked with its words but never required; the check judges their values.
    std::span<const Fait> faits = {};
    // Whether an empty word of it (but videPermise) refuses the conversion that asks it, rather
    // than write nothing in its place (a sum without its currency's name).
    bool videRefuse = false;
};

// The fact of `section` under `cle`, or nothing for a key of words (or of no section of words).
const Fait* FaitDe(std::u16string_view section, std::u16string_view cle);

// The refusal of a fact's value that is not among its values, as RefusReglage.
std::u16string RefusFait(std::u16string_view section, const Fait& fait, std::u16string_view ou,
                         std::u16string_view citation);

// Every section of words, in the order the check reports them.
std::span<const SectionMots> SectionsMots();

// Whether the word of that key may be empty: a section's videPermise (Liaison: no joining word)
// and the keys of [Grammaire] (empty chooses nothing). Every other word the grammar asks for is
// needed where it is asked: an empty one would leave a hole in the text (« mille  cent », « ième
// »), and is refused as a missing one is.
bool VidePermis(std::u16string_view section, std::u16string_view cle);

// The words the original writing knows by their letters, and by nothing else: the unit zéro of
// 20, 30, … 90, and the un of 21, of 1000 and of "une unité". Another word in their place writes
// something else. The orthographies of [Grammaire] read neither by its letters.
inline constexpr std::u16string_view MotZero = u"zéro";
inline constexpr std::u16string_view MotUn = u"un";
struct MotExact {
    std::u16string_view section;
    std::u16string_view cle;
    std::u16string_view mot;
};
inline constexpr std::array<MotExact, 2> MotsExacts{
    {{Chiffres, u"0", MotZero}, {Chiffres, u"1", MotUn}}};

// The keys of [Grammaire], each with its values; a value not among them stops every conversion
// that reads words (an absent or empty key chooses nothing). Soixante-dix counts only beside an
// orthography.
inline constexpr std::u16string_view CleOrthographe = u"Orthographe";
inline constexpr std::u16string_view CleSoixanteDix = u"Soixante-dix";
inline constexpr std::array<std::u16string_view, 2> ClesGrammaire{CleOrthographe, CleSoixanteDix};
inline constexpr std::u16string_view Traditionnelle = u"traditionnelle";
inline constexpr std::u16string_view Rectifiee = u"rectifiée";
inline constexpr std::u16string_view Oui = u"oui";
inline constexpr std::u16string_view Non = u"non";

// What the values of [Grammaire] choose, each value as it counts. Orthographe always counts;
// Soixante-dix only beside an orthography, and changes nothing without one. A value that counts
// and is not among its key's values stops every conversion that reads words; the conversion
// refuses the first such, and the lexicon check reports each value not among its key's.
struct ValeurGrammaire {
    std::u16string_view cle;
    std::u16string_view valeur;
    bool compte;
    bool permise; // among the key's values, or empty (the key chooses nothing)
};
struct ChoixGrammaire {
    Choix choix;
    std::array<ValeurGrammaire, ClesGrammaire.size()> valeurs;
};
// `orthographe` and `soixanteDix` as the lexicon holds them, empty for an absent key.
ChoixGrammaire LireGrammaire(std::u16string_view orthographe, std::u16string_view soixanteDix);

using ModuleMots::LexiqueCite;

// A lexicon that never stayed the same long enough to be read, most likely being saved: the
// opening of the refusal, before what the reader is asked to do.
std::u16string ChangeSansCesse(const std::filesystem::path& fichier);

using ModuleMots::Citation;
using ModuleMots::LeMot;

// Why a word cannot be what its author meant, as the clause that follows the opening and " : "
// in its refusal; nothing for a word that may be right. The tests are narrow: no French word in
// Windows-1252 holds a character its encoding could not read, a pair cut at the length of a
// word, a control character, a UTF-8 sequence (`utf8`: the check says that of the whole file
// instead), or a blank before a ";".
struct Faute {
    enum Genre { Illisible, Coupe, Controle, Utf8, Commentaire } genre;
    std::u16string raison;
    bool invisible; // the word holds a character nobody sees: quote it through ModuleTexte::EnClair
};
std::optional<Faute> JugerMot(std::u16string_view mot, bool utf8 = true);

// Why a word a NUL cut cannot be right, as JugerMot's reasons: "eu\0ros" reads "eu".
inline constexpr std::u16string_view RaisonCoupeParNul =
    u"un caractère nul le coupe, et ce qui le suit sur sa ligne n'est pas lu";

// The refusal of a value of [Grammaire] that is not among its key's values.
std::u16string RefusReglage(std::u16string_view cle, std::u16string_view ou,
                            std::u16string_view citation);

// The refusals of a lexicon that cannot be read at all, and of one that lacks a key a
// conversion asks (`pourquoi`, as " : sa valeur est vide", when the key is there but its word
// is not), each a whole sentence.
std::u16string Illisible(const std::filesystem::path& fichier);
std::u16string PasDeMot(const std::filesystem::path& fichier, std::u16string_view section,
                        std::u16string_view cle, std::u16string_view pourquoi = {});
inline constexpr std::u16string_view ValeurVide = u" : sa valeur est vide";

// A lexicon that changed between the words of every try of `quoi` (« la conversion », « la
// lecture »): refused rather than answered from two versions.
std::u16string ChangeAChaqueEssai(const std::filesystem::path& fichier, std::u16string_view quoi);

} // namespace ModuleGrammaire
