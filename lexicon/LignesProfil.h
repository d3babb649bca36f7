// The lines of a private-profile (INI) file, by the rules the platform's own reader follows on
// the same text (README, "The lexicon"), handed one by one to their user as a callback INI
// parser hands its entries: the lookup of a word and the lexicon check are two such users.
//   - lines end at CR or LF; blanks are tab, line feed, vertical tab, form feed, carriage
//     return, Ctrl-Z (0x1A) and space;
//   - a line whose first non-blank is "[" and that holds a "]" opens a section, named by what
//     lies between the "[" and the last "]"; what follows that "]" is ignored;
//   - any other non-blank line is an entry: its key is what comes before its first "=", or the
//     whole line when it has none (such a key has no value, and a lookup of it gives the default);
//   - names lose the blanks around them, and a NUL ends them; they match without regard to ASCII
//     letter case; lines before any section are a section with the empty name;
//   - the value loses its blanks around it, ends at a NUL, then loses one pair of matching
//     quotes ('…' or "…") around it.
#pragma once

#include "platform/ModuleTexte.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace ModuleProfil {

// The blanks of the format, around names and values alike. No other character is one, in any
// encoding: not the no-break space, nor the other separators of Unicode.
constexpr bool EstBlancProfil(char16_t c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A;
}

// A line is kept up to this many characters, whatever its length: what lies beyond is read past,
// so that a line of any length costs a bounded buffer. No lexicon's line comes near it.
inline constexpr std::size_t LongueurMaxLigne = std::size_t{64} << 10;

// Text of the file comes as Windows-1252 bytes (char), each one character, or as UTF-16 units.
template <typename Unite> constexpr bool EstBlanc(Unite unite) {
    return EstBlancProfil(static_cast<char16_t>(static_cast<std::make_unsigned_t<Unite>>(unite)));
}

template <typename Unite>
constexpr std::basic_string_view<Unite> SansBlancs(std::basic_string_view<Unite> texte) {
    while (!texte.empty() && EstBlanc(texte.front())) {
        texte.remove_prefix(1);
    }
    while (!texte.empty() && EstBlanc(texte.back())) {
        texte.remove_suffix(1);
    }
    return texte;
}

// A NUL ends a name or a value: what follows it on the line is not read. Names and values are
// short: a plain loop costs less than a call.
template <typename Unite>
constexpr std::basic_string_view<Unite> AvantNul(std::basic_string_view<Unite> texte) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == Unite(0)) {
            return texte.substr(0, i);
        }
    }
    return texte;
}

constexpr char16_t MinusculeAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// A name as the platform reads it, wherever it stands: up to a NUL, without its blanks.
template <typename Unite>
constexpr std::basic_string_view<Unite> NomProfil(std::basic_string_view<Unite> texte) {
    return AvantNul(SansBlancs(texte));
}

// A character of the file: a Windows-1252 byte, or a UTF-16 unit.
inline char16_t CaractereProfil(char octet) {
    const auto code = static_cast<unsigned char>(octet);
    return code < 0x80 ? char16_t(code) : ModuleTexte::DepuisWindows1252(code);
}
constexpr char16_t CaractereProfil(char16_t unite) {
    return unite;
}

// Text of the file as the library holds it: a Windows-1252 byte is one character.
inline std::u16string TexteUtf16(std::string_view octets) {
    // Sized at once and written in place: every word a lookup gives goes through here.
    std::u16string texte(octets.size(), u'\0');
    for (std::size_t i = 0; i < octets.size(); ++i) {
        texte[i] = CaractereProfil(octets[i]);
    }
    return texte;
}
inline std::u16string TexteUtf16(std::u16string_view unites) {
    return std::u16string(unites);
}

// A name of the file against a name asked for, in UTF-16, as the reader matches them.
template <typename Unite> bool MemeNom(std::basic_string_view<Unite> lu, std::u16string_view nom) {
    if (lu.size() != nom.size()) {
        return false;
    }
    for (std::size_t i = 0; i < nom.size(); ++i) {
        if (MinusculeAscii(CaractereProfil(lu[i])) != MinusculeAscii(nom[i])) {
            return false;
        }
    }
    return true;
}

enum class GenreLigne { EnTete, Entree };

// What the user is told to do next, after each line it is given.
enum class Suite {
    Lire,    // give every line that follows
    Sauter,  // pass over the lines up to the next section header, which is given
    Arreter, // nothing more is needed
};

// One non-blank line, as the platform's reader sees it. The views are valid during the call only.
template <typename Unite> struct LigneProfil {
    using Vue = std::basic_string_view<Unite>;

    GenreLigne genre;
    Vue texte; // from its first non-blank to its end, blanks there kept, up to LongueurMaxLigne
    Vue nom;   // a header's name, or an entry's key
    std::size_t egal; // an entry's first "=" in `texte`, or npos: a key without value
    // The line's number, from 1, an editor's: CR LF is one line end, CR or LF alone one each. 0
    // once lines were passed over (Suite::Sauter), which are not counted.
    std::size_t numero;
    bool derniere; // the file's last line, which no line end closes

    // An entry's value as the platform gives it; empty for a key without value.
    Vue Valeur() const {
        if (egal == Vue::npos) {
            return {};
        }
        Vue valeur = AvantNul(SansBlancs(texte.substr(egal + 1)));
        if (valeur.size() >= 2 && (valeur.front() == Unite('"') || valeur.front() == Unite('\'')) &&
            valeur.back() == valeur.front()) {
            valeur = valeur.substr(1, valeur.size() - 2);
        }
        return valeur;
    }

    // Whether a NUL cuts an entry's value: text that is not blank follows it, which the platform
    // does not read ("eu\0ros" reads "eu").
    bool ValeurCoupee() const {
        if (egal == Vue::npos) {
            return false;
        }
        const Vue valeur = SansBlancs(texte.substr(egal + 1));
        const Vue avant = AvantNul(valeur);
        return avant.size() < valeur.size() && !SansBlancs(valeur.substr(avant.size() + 1)).empty();
    }

    // What follows a header's "]", without its blanks: text the reader ignores.
    Vue Apres() const { return SansBlancs(texte.substr(texte.rfind(Unite(']')) + 1)); }
};

namespace Details {

// Where the line that goes on at `debut` ends, or npos. Every lookup scans the lexicon up to its
// word, so this loop is most of a lookup's own cost: Windows-1252 text is looked at eight bytes at
// a time, a word at once telling whether it holds a CR or a LF.
inline std::size_t FinDeLigne(std::string_view texte, std::size_t debut) {
    constexpr std::uint64_t Uns = 0x0101010101010101u;
    constexpr std::uint64_t Hauts = 0x8080808080808080u;
    std::size_t i = debut;
    for (; i + sizeof(std::uint64_t) <= texte.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t mot;
        std::memcpy(&mot, texte.data() + i, sizeof mot);
        // A byte of `lf` (or `cr`) is zero where the text holds a LF (or a CR).
        const std::uint64_t lf = mot ^ (Uns * '\n');
        const std::uint64_t cr = mot ^ (Uns * '\r');
        // The lowest bit set marks the first such byte exactly: a false mark can only stand
        // above a true one.
        const std::uint64_t marques = (((lf - Uns) & ~lf) | ((cr - Uns) & ~cr)) & Hauts;
        if (marques != 0) {
            if constexpr (std::endian::native == std::endian::little) {
                return i + static_cast<std::size_t>(std::countr_zero(marques)) / 8;
            }
            break;
        }
    }
    for (; i < texte.size(); ++i) {
        if (texte[i] == '\n' || texte[i] == '\r') {
            return i;
        }
    }
    return std::string_view::npos;
}

inline std::size_t FinDeLigne(std::u16string_view texte, std::size_t debut) {
    for (std::size_t i = debut; i < texte.size(); ++i) {
        if (texte[i] == u'\n' || texte[i] == u'\r') {
            return i;
        }
    }
    return std::u16string_view::npos;
}

// Whether nothing but blanks stands between the start of the line that holds `position` and
// `position`; `debut` is where the piece's first line began, or began to be looked at.
template <typename Unite>
bool EnDebutDeLigne(std::basic_string_view<Unite> morceau, std::size_t debut,
                    std::size_t position) {
    for (std::size_t j = position; j > debut; --j) {
        const Unite c = morceau[j - 1];
        if (c == Unite('\n') || c == Unite('\r')) {
            return true;
        }
        if (!EstBlanc(c)) {
            return false;
        }
    }
    return true;
}

// Whether a line that begins with `premier` (its first non-blank) may matter to `traitement`:
// a header always may; an entry, unless `traitement.PeutServir(premier)` says it cannot. A user
// without PeutServir is given every line.
template <class Traitement, typename Unite>
bool PeutServir(const Traitement& traitement, Unite premier) {
    if constexpr (requires { traitement.PeutServir(premier); }) {
        return premier == Unite('[') || traitement.PeutServir(premier);
    } else {
        return true;
    }
}

} // namespace Details

// The one analyser of a file's lines: fed its text piece by piece (Windows-1252 bytes or UTF-16
// units, as DecodeurProfil gives them, one kind for a whole file), it gives each non-blank line to
// `traitement.Ligne(const LigneProfil<Unite>&)`, which answers with the Suite (an entry it says
// cannot matter, by an optional `PeutServir(Unite premier)`, is not given). The same
// traitement is given with every piece; the analyser keeps none of it. A line is read in
// place when its piece holds it whole, and kept (up to LongueurMaxLigne) otherwise. Passing over a
// section jumps from "[" to "[", looking back at whether each begins its line: that is what keeps
// a lookup cheap in a file of any size.
class LignesProfil {
public:
    // `debut`: what to do with the lines before the first header.
    explicit LignesProfil(Suite debut)
        : lire_(debut == Suite::Lire), fini_(debut == Suite::Arreter),
          numerote_(debut == Suite::Lire) {}

    // Feeds the next text. Returns false once nothing more is needed.
    template <typename Unite, class Traitement>
    bool Ajouter(std::basic_string_view<Unite> morceau, Traitement& traitement) {
        Analyser(morceau, traitement);
        return !fini_;
    }

    // Ends the text: a last line that no line end closes is given now.
    template <class Traitement> void Terminer(Traitement& traitement) {
        if (!fini_ && mode_ == Mode::Garder) {
            if (!ligne_.empty()) {
                Traiter(std::string_view(ligne_), true, traitement);
            } else {
                Traiter(std::u16string_view(ligne16_), true, traitement);
            }
        }
        fini_ = true;
    }

    bool Fini() const { return fini_; }

    // Once an Ajouter made it stop: how many units of the text it was given the lines needed, up
    // to the line end that closed the last line given.
    std::size_t Arret() const { return arret_; }

    // After Terminer, while every line was read: the number of the file's last line when no line
    // end closes it (even a line of blanks), or 0.
    std::size_t LigneOuverte() const { return numerote_ && ouverte_ ? numero_ + 1 : 0; }

private:
    enum class Mode { DebutDeLigne, Sauter, Garder };

    template <typename Unite> std::basic_string<Unite>& Ligne() {
        if constexpr (std::is_same_v<Unite, char>) {
            return ligne_;
        } else {
            return ligne16_;
        }
    }

    template <typename Unite, class Traitement>
    void Analyser(std::basic_string_view<Unite> morceau, Traitement& traitement) {
        std::basic_string<Unite>& ligne = Ligne<Unite>();
        const std::size_t n = morceau.size();
        std::size_t i = 0;
        while (!fini_ && i < n) {
            if (mode_ != Mode::DebutDeLigne) {
                // A line begun in an earlier piece: kept to be read, or skipped.
                const std::size_t fin = Details::FinDeLigne(morceau, i);
                const std::size_t bout = (fin == morceau.npos) ? n : fin;
                if (mode_ == Mode::Garder && ligne.size() < LongueurMaxLigne) {
                    // A line is kept up to a bound; what lies beyond is read past.
                    ligne.append(
                        morceau.substr(i, std::min(bout - i, LongueurMaxLigne - ligne.size())));
                }
                if (fin == morceau.npos) {
                    return;
                }
                if (mode_ == Mode::Garder) {
                    mode_ = Mode::DebutDeLigne;
                    Traiter(std::basic_string_view<Unite>(ligne), false, traitement);
                    ligne.clear();
                }
                mode_ = Mode::DebutDeLigne;
                i = fin;
                continue;
            }
            if (!lire_) {
                // Outside the sections wanted only a header matters: straight to the next "[",
                // then a look back at whether it begins its line.
                const std::size_t crochet = morceau.find(Unite('['), i);
                if (crochet == morceau.npos) {
                    mode_ =
                        Details::EnDebutDeLigne(morceau, i, n) ? Mode::DebutDeLigne : Mode::Sauter;
                    return;
                }
                if (!Details::EnDebutDeLigne(morceau, i, crochet)) {
                    mode_ = Mode::Sauter;
                    i = crochet + 1;
                    continue;
                }
                i = crochet;
            } else {
                // Blanks and empty lines, their line ends counted.
                for (; i < n && EstBlanc(morceau[i]); ++i) {
                    const Unite c = morceau[i];
                    if (c == Unite('\n') || c == Unite('\r')) {
                        numero_ += (c == Unite('\n') && apresCr_) ? 0 : 1;
                        apresCr_ = c == Unite('\r');
                        ouverte_ = false;
                    } else {
                        apresCr_ = false;
                        ouverte_ = true;
                    }
                }
                if (i == n) {
                    return;
                }
            }
            // A line worth reading begins at i; read in place when this piece holds all of it.
            // One that its user says cannot matter is passed over to its end.
            apresCr_ = false;
            ouverte_ = true;
            const bool passee = !Details::PeutServir(traitement, morceau[i]);
            const std::size_t fin = Details::FinDeLigne(morceau, i);
            if (fin == morceau.npos) {
                if (passee) {
                    mode_ = Mode::Sauter;
                    return;
                }
                ligne.assign(morceau.substr(i, LongueurMaxLigne));
                mode_ = Mode::Garder;
                return;
            }
            if (!passee) {
                Traiter(morceau.substr(i, fin - i), false, traitement);
            }
            i = fin;
        }
        // Stopped after a line read: at its line end, which told where the line ended.
        arret_ = fini_ ? std::min(i + 1, n) : n;
    }

    template <typename Unite, class Traitement>
    void Traiter(std::basic_string_view<Unite> texte, bool derniere, Traitement& traitement) {
        LigneProfil<Unite> ligne{GenreLigne::Entree,          texte,   {}, texte.npos,
                                 numerote_ ? numero_ + 1 : 0, derniere};
        if (texte.front() == Unite('[')) {
            if (const std::size_t crochet = texte.rfind(Unite(']')); crochet != texte.npos) {
                ligne.genre = GenreLigne::EnTete;
                ligne.nom = NomProfil(texte.substr(1, crochet - 1));
            }
            // Without a "]" the line is no header, but an entry like any other.
        }
        if (ligne.genre == GenreLigne::Entree) {
            if (!lire_) {
                return;
            }
            ligne.egal = texte.find(Unite('='));
            ligne.nom = NomProfil(texte.substr(0, ligne.egal));
        }
        const Suite suite = traitement.Ligne(ligne);
        lire_ = suite == Suite::Lire;
        fini_ = suite == Suite::Arreter;
        numerote_ = numerote_ && lire_;
    }

    bool lire_;
    bool fini_;
    bool numerote_; // every line so far was read, and counted
    Mode mode_ = Mode::DebutDeLigne;
    std::size_t numero_ = 0; // line ends counted
    std::size_t arret_ = 0;  // see Arret
    bool apresCr_ = false;   // the last unit was a CR: a LF after it ends no other line
    bool ouverte_ = false;   // a line has begun, that no line end has closed yet
    std::string ligne_;      // a kept line, in Windows-1252
    std::u16string ligne16_; // a kept line, from UTF-8 or UTF-16
};

} // namespace ModuleProfil
