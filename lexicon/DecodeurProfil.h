// The bytes of a private-profile (INI) file as its readers see them: Windows-1252 unless a
// byte-order mark at its very start says otherwise, decoded piece by piece as the platform's
// reader decodes them.
#pragma once

#include <string>
#include <string_view>

namespace ModuleProfil {

// How the file's bytes are read: a byte-order mark at its very start decides (EF BB BF for UTF-8,
// FF FE for UTF-16 LE, FE FF for UTF-16 BE), and without one the file is Windows-1252.
enum class CodageProfil { Windows1252, Utf8, Utf16Le, Utf16Be };

// Gives the text of bytes fed piece by piece, a file of any size in one pass with bounded
// buffers. Windows-1252 text is given as its bytes, each byte one character (the lookup reads
// them as they are, and decodes only the value it gives); UTF-8 and UTF-16 as UTF-16 units, a
// sequence or a unit that straddles two pieces given once whole. UTF-8 that is malformed gives
// U+FFFD as the platform's reader gives it: for a byte that starts nothing, for a sequence cut
// short, for a lead byte with a second byte out of its range (an overlong form, a surrogate,
// beyond U+10FFFF), the lead and that second byte together; and a lead byte whose sequence would
// run past the end of the file takes all that is left, line ends included, into one U+FFFD. The
// odd last byte of a UTF-16 file is half a unit, and is dropped.
class DecodeurProfil {
public:
    // The text of the next bytes, given to `rendre` as a std::string_view of Windows-1252 bytes
    // or a std::u16string_view of units (valid for the call only), when there is any: the first
    // bytes wait until they tell whether a mark is there.
    template <class Rendre> void Ajouter(std::string_view octets, Rendre&& rendre) {
        if (!connu_) {
            // Up to three bytes, one at a time, until they tell whether a mark is there.
            const bool dejaVus = !debut_.empty();
            std::size_t pris = 0;
            while (pris < octets.size() && !connu_) {
                debut_.push_back(octets[pris++]);
                Decider(false);
            }
            if (!connu_) {
                return;
            }
            if (!dejaVus) {
                debut_.clear();
                Rendre_(octets.substr(LongueurMarque()), rendre);
                return;
            }
            const std::string debut = std::move(debut_);
            debut_.clear();
            Rendre_(std::string_view(debut).substr(LongueurMarque()), rendre);
            octets.remove_prefix(pris);
        }
        Rendre_(octets, rendre);
    }

    // The last text, once the file has ended.
    template <class Rendre> void Terminer(Rendre&& rendre) {
        if (!connu_) {
            Decider(true);
            const std::string debut = std::move(debut_);
            debut_.clear();
            Rendre_(std::string_view(debut).substr(LongueurMarque()), rendre);
        }
        if (codage_ != CodageProfil::Windows1252) {
            Finir();
            if (!unites_.empty()) {
                rendre(std::u16string_view(unites_));
            }
        }
    }

    // How the file is read; Windows-1252 until a byte-order mark is seen whole.
    CodageProfil Codage() const { return codage_; }

private:
    template <class Rendre> void Rendre_(std::string_view octets, Rendre& rendre) {
        if (codage_ == CodageProfil::Windows1252) {
            if (!octets.empty()) {
                rendre(octets);
            }
            return;
        }
        Decoder(octets);
        if (!unites_.empty()) {
            rendre(std::u16string_view(unites_));
        }
    }

    // Whether the first bytes tell the encoding; at the end of the file they always do.
    bool Decider(bool finDuFichier);
    std::size_t LongueurMarque() const;
    void Decoder(std::string_view octets);
    void DecoderUtf8(std::string_view octets, bool finDuFichier);
    void Finir();

    bool connu_ = false;
    CodageProfil codage_ = CodageProfil::Windows1252;
    std::string debut_;     // the first bytes, until they tell whether a byte-order mark is there
    std::u16string unites_; // what the last bytes decoded to
    std::string retenue_; // UTF-8: the last bytes, decoded once it is known whether the end follows
    char32_t sequence_ = 0;                  // UTF-8: the bits of the sequence under way
    int attendus_ = 0;                       // UTF-8: how many continuation bytes it still needs
    unsigned char bas_ = 0x80, haut_ = 0xBF; // UTF-8: the range of its next byte
    int octetImpair_ = -1; // UTF-16: the first byte of a unit whose second is yet to come
};

} // namespace ModuleProfil
