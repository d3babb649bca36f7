// What the window is, whatever toolkit draws it: its layout in twips, its texts, fonts and
// colours, the filter of the number box, the paste rule, and the window program's options. Both
// front ends (Qt on Linux, Win32 on Windows) take every figure and text from here.
#pragma once

#include "converter/ClsVerbanum.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ModuleFenetre {

// A rectangle of the layout, in twips from the top-left corner of the window's inner area.
struct Place {
    int gauche;
    int haut;
    int largeur;
    int hauteur;
};

// Twips in pixels at a resolution in dots per inch, rounded to the nearest pixel as the systems
// do: 15 twips make one pixel at 96 dots per inch.
constexpr int Pixels(int twips, int pointsParPouce = 96) {
    const long long produit = static_cast<long long>(twips) * pointsParPouce;
    return static_cast<int>((produit >= 0 ? produit + 720 : produit - 720) / 1440);
}

inline constexpr int LargeurInterieure = 6405;
inline constexpr int HauteurInterieure = 4260;

inline constexpr Place PlaceCmdNewConv{3720, 3720, 1695, 375};
inline constexpr Place PlaceCmdFin{5640, 3720, 615, 375};
inline constexpr Place PlaceCmdConvertir{2520, 1320, 1215, 375};
inline constexpr Place PlaceTxtNombre{3120, 600, 2535, 375};
inline constexpr Place PlaceLabel2{480, 600, 2415, 375};
inline constexpr Place PlaceLblConverti{240, 2160, 5805, 1320};
// The three ways of writing the number, one under the other below the label, left of
// "Convertir": the choice is made before converting, and reads in that order.
inline constexpr Place PlaceOptNombre{480, 1140, 1575, 255};
inline constexpr Place PlaceOptMontant{480, 1410, 1575, 255};
inline constexpr Place PlaceOptRang{480, 1680, 1575, 255};
// Holds only until the first resize, which spreads the picture over the whole inner area.
inline constexpr Place PlaceImgFond{240, 3600, 1095, 495};

// The smallest inner size the window can be given: every control whole, with the margin the
// controls keep at the left (240 twips) on the right, and 150 twips below the lowest.
inline constexpr int LargeurMinimale = 6405;
inline constexpr int HauteurMinimale = 4245;

// The inner margin of the result frame, between its edge and its words, in twips.
inline constexpr int MargeLblConverti = 45;

// The texts the window shows, as they stand. A "&" marks the letter that Alt and that letter
// press (the label's gives the focus to the box), as both toolkits read it; each letter is
// taken once.
inline constexpr std::u16string_view Titre = u"Conversion de nombres en lettres";
inline constexpr std::u16string_view LegendeCmdConvertir = u"&Convertir";
inline constexpr std::u16string_view LegendeCmdNewConv = u"&Autre conversion";
inline constexpr std::u16string_view LegendeCmdFin = u"&FIN";
inline constexpr std::u16string_view LegendeLabel2 = u"&Nombre à convertir :";
inline constexpr std::u16string_view LegendeOptNombre = u"N&ombre";
inline constexpr std::u16string_view LegendeOptMontant = u"&Montant";
inline constexpr std::u16string_view LegendeOptRang = u"&Rang";

// What a screen reader says of each control: its name, then what it does.
inline constexpr std::u16string_view NomTxtNombre = u"Nombre à convertir";
inline constexpr std::u16string_view DescriptionTxtNombre =
    u"Chiffres, et une virgule avant les décimales\u00A0; un point devient une virgule";
inline constexpr std::u16string_view NomCmdConvertir = u"Convertir";
inline constexpr std::u16string_view NomCmdNewConv = u"Autre conversion";
inline constexpr std::u16string_view NomCmdFin = u"FIN";
inline constexpr std::u16string_view DescriptionCmdConvertir = u"Écrit le nombre en lettres";
inline constexpr std::u16string_view DescriptionCmdNewConv =
    u"Efface le nombre et le résultat pour une nouvelle conversion";
inline constexpr std::u16string_view DescriptionCmdFin = u"Ferme la fenêtre et quitte le programme";
inline constexpr std::u16string_view NomLblConverti = u"Résultat";
inline constexpr std::u16string_view DescriptionLblConverti = u"Le nombre écrit en lettres";
inline constexpr std::u16string_view NomOptNombre = u"Nombre";
inline constexpr std::u16string_view NomOptMontant = u"Montant";
inline constexpr std::u16string_view NomOptRang = u"Rang";
inline constexpr std::u16string_view DescriptionOptNombre =
    u"Écrit le nombre en lettres, ses décimales comprises";
inline constexpr std::u16string_view DescriptionOptMontant =
    u"Écrit le nombre comme une somme d'argent, dans la monnaie du lexique";
inline constexpr std::u16string_view DescriptionOptRang =
    u"Écrit le nombre comme un rang\u00A0: premier, deuxième, troisième…";
// The label before the box is heard as what it names, the box's name, without its colon.
inline constexpr std::u16string_view DescriptionLabel2 =
    u"Le nom de la case du nombre\u00A0; Alt+N y place le curseur";

// The box takes a text of any length, typed or pasted, for the converter to read or to refuse
// by its own rules: the toolkits' own limits (30,000 characters in a Win32 edit control, 32,767
// in a Qt line edit) are raised to the most both can hold.
inline constexpr int LongueurMaximaleTxtNombre = 0x7FFFFFFE;

// A font: the faces to try in order, its size in points and its weight. The system's own face
// for its windows first ("Segoe UI", then the faces older systems use for theirs); where none
// is there (Linux), the nearest sans-serif faces. On Windows only outline (TrueType or OpenType)
// faces are taken: a bitmap face of one of these names is passed over.
struct Police {
    std::array<std::u16string_view, 5> familles;
    double points;
    bool grasse;
};

inline constexpr std::array<std::u16string_view, 5> FamillesSansSerif{
    u"Segoe UI", u"Tahoma", u"Microsoft Sans Serif", u"DejaVu Sans", u"Liberation Sans"};
inline constexpr Police PoliceTxtNombre{FamillesSansSerif, 9.75, false};
inline constexpr Police PoliceLabel2{FamillesSansSerif, 9.75, true};
inline constexpr Police PoliceLblConverti{FamillesSansSerif, 12, false};
// The buttons' font is the one such a window gives its buttons when none is named: the window's,
// whatever the desktop's, so that their captions fit them at any desktop font.
inline constexpr Police PoliceBoutons{FamillesSansSerif, 8.25, false};

struct Couleur {
    std::uint8_t rouge;
    std::uint8_t vert;
    std::uint8_t bleu;
};

// The grey window, and the result as navy words in a white frame, whether empty or not.
inline constexpr Couleur FondFenetre{224, 224, 224};
inline constexpr Couleur FondResultat{255, 255, 255};
inline constexpr Couleur TexteResultat{0, 0, 128};

// The background picture, read from the program's folder.
inline constexpr std::u16string_view NomImage = u"confetti.jpg";

// The window cannot load: its background picture is missing or is no picture. what() says so in
// French (UTF-8) and names the file.
class ErreurChargement : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The background picture's path: the program's folder and "confetti.jpg".
std::filesystem::path CheminImage();

// A JPEG whose compressed data reaches its end-of-image marker; bytes that are no JPEG are
// left to their decoder (true). A picture cut short (a download that stopped) has no marker
// after its first scan, and is refused before its decoder makes a half picture of it.
bool JpegEntier(std::span<const std::uint8_t> octets);

// Refuses, before any decoder sees it, a picture that is missing or is no regular file (a pipe
// in its place would wait for ever for a writer). Throws ErreurChargement.
void VerifierImage(const std::filesystem::path& chemin);

// The failures a picture loader reports, in French, naming the file.
ErreurChargement ImageIllisible(const std::filesystem::path& chemin);
ErreurChargement ImageInvalide(const std::filesystem::path& chemin);
// A picture whose decoder stopped short of its end, or met damaged data on the way.
ErreurChargement ImageEndommagee(const std::filesystem::path& chemin);
// A file no decoder could read: damaged when it begins as a JPEG does, no picture otherwise.
ErreurChargement ImageNonDecodee(const std::filesystem::path& chemin, std::string_view debut);

// The width and height a JPEG's frame header announces, or nullopt when the bytes hold none.
struct DimensionsImage {
    std::uint32_t largeur = 0;
    std::uint32_t hauteur = 0;
    bool operator==(const DimensionsImage&) const = default;
};
std::optional<DimensionsImage> DimensionsJpeg(std::span<const std::uint8_t> octets);

// A decoder's pixels take four bytes each; a picture that would take more than this, and that
// its decoder could not read, is refused as too large for the machine, not as no picture.
inline constexpr std::uint64_t MaxOctetsImage = std::uint64_t{256} << 20;

// Called when a decoder could not read the picture: throws ErreurChargement, naming its size and
// the memory it would take, when its header announces a picture of more than MaxOctetsImage.
void RefuserSiTropGrande(const std::filesystem::path& chemin, std::span<const std::uint8_t> octets);

// The filter of every character typed into the box, by its UTF-16 code: a full stop becomes a
// comma, backspace, the comma and the digits pass, anything else becomes 0 and is dropped. For
// a sum (`forme` Montant) the full stop stays, for the converter to read as invoices write it
// (1.234,50 is a thousand and more, 12.50 twelve and a half, 1.000 either).
void TxtNombre_KeyPress(std::int16_t& code, Forme forme = Forme::Nombre);

// Each UTF-16 unit of a typed text through the filter, in order; those it sets to 0 are dropped.
std::u16string Filtrer(std::u16string_view texte, Forme forme = Forme::Nombre);

// What a paste puts into the box: the pasted text, unfiltered, without one line end at its very
// end (copying a spreadsheet cell adds one), and each full stop a comma, as when typed (but for
// a sum). Nothing else of it changes: the converter names what it cannot read.
std::u16string TexteColle(std::u16string_view texte, Forme forme = Forme::Nombre);

// The controls the keyboard focus can be in, as the default-button rule names them.
enum class Controle {
    TxtNombre,
    LblConverti,
    CmdConvertir,
    CmdFin,
    CmdNewConv,
    OptNombre,
    OptMontant,
    OptRang
};

// Every control the window layer names, and each one's name in the program (the name its
// object takes in a toolkit that names them), and back.
inline constexpr std::array<Controle, 8> LesControles{
    Controle::TxtNombre,  Controle::LblConverti, Controle::CmdConvertir, Controle::CmdFin,
    Controle::CmdNewConv, Controle::OptNombre,   Controle::OptMontant,   Controle::OptRang};
std::u16string_view NomDe(Controle controle);
std::optional<Controle> ControleNomme(std::u16string_view nom);

// What a screen reader says of a control: its own name, then what it does. The result frame is
// named by itself, never by the label beside the box; its words are its text.
struct Accessible {
    std::u16string_view nom;
    std::u16string_view description;
};
Accessible AccessibleDe(Controle controle);
// The label, which takes no focus and is none of the controls above, by the same rule.
inline constexpr Accessible AccessibleLabel2{NomTxtNombre, DescriptionLabel2};

// The option button of each way of writing, and back.
Controle OptionDe(Forme forme);
std::optional<Forme> FormeDe(Controle controle);

// The button Enter presses, drawn as the default one, while `focus` has the keyboard focus, as in
// a dialog: from the box and from the result, "Convertir"; a focused button is that button
// itself, and "Convertir" is then drawn as an ordinary one.
Controle BoutonParDefaut(Controle focus);

// The window program's --help and --version, answered before any window toolkit starts, so that
// they work without a display. `arguments` are the program's, UTF-8, without its own name.
// Gives the exit status when one of them was asked for (its answer written on standard output,
// or a French message on standard error when that cannot be written), nothing otherwise: the
// window then opens.
std::optional<int> RepondreAuxOptions(std::span<const std::string_view> arguments,
                                      bool sortieFermee);

// The result is reached by Tab once it holds words, so that a keyboard alone can select and copy
// them; empty, it takes the focus on a click only.
constexpr bool ResultatAtteintParTab(std::u16string_view resultat) {
    return !resultat.empty();
}

// The arguments left once the toolkit took its own options: an option among them (a dash and
// something, before any "--") is none of the program's. Names the first on standard error, in
// French, and gives the status of a misused command (2); nothing when there is none. Other
// arguments are ignored.
std::optional<int> RefuserOptionsInconnues(std::span<const std::string_view> restants);

// What those two say, for a front end that shows it elsewhere (a message box, where no console
// is to be had): the answer to --help or --version, or the message naming an unknown option
// (its lines ending with LF); nothing when there is none.
std::optional<std::string> ReponseAuxOptions(std::span<const std::string_view> arguments);
std::optional<std::string> MessageOptionInconnue(std::span<const std::string_view> restants);

// What the window program says, UTF-8 and without the program's name, when no display can be
// reached: `affichage` is the X display it was given (DISPLAY), empty when none.
std::string MessageSansAffichage(std::string_view affichage);

} // namespace ModuleFenetre
