#include "lexicon/DecodeurProfil.h"

#include "platform/ModuleTexte.h"

namespace ModuleProfil {

namespace {

constexpr char16_t Remplacement = 0xFFFD;

} // namespace

bool DecodeurProfil::Decider(bool finDuFichier) {
    const auto octet = [this](std::size_t i) { return static_cast<unsigned char>(debut_[i]); };
    const std::size_t n = debut_.size();
    connu_ = true;
    if (n >= 1 && octet(0) != 0xEF && octet(0) != 0xFF && octet(0) != 0xFE) {
        codage_ = CodageProfil::Windows1252;
    } else if (n >= 2 && octet(0) == 0xFF) {
        codage_ = octet(1) == 0xFE ? CodageProfil::Utf16Le : CodageProfil::Windows1252;
    } else if (n >= 2 && octet(0) == 0xFE) {
        codage_ = octet(1) == 0xFF ? CodageProfil::Utf16Be : CodageProfil::Windows1252;
    } else if (n >= 2 && octet(1) != 0xBB) {
        codage_ = CodageProfil::Windows1252;
    } else if (n >= 3) {
        codage_ = octet(2) == 0xBF ? CodageProfil::Utf8 : CodageProfil::Windows1252;
    } else {
        codage_ = CodageProfil::Windows1252;
        connu_ = finDuFichier;
    }
    return connu_;
}

std::size_t DecodeurProfil::LongueurMarque() const {
    return codage_ == CodageProfil::Utf8 ? 3 : codage_ == CodageProfil::Windows1252 ? 0 : 2;
}

// UTF-8 and UTF-16 become UTF-16 units here, piece by piece; a sequence may straddle two pieces.
// UTF-8 that is malformed gives U+FFFD as the platform's reader gives it: for a byte that starts
// nothing, for a sequence cut short, and for a lead byte with a second byte out of its range (an
// overlong form, a surrogate, beyond U+10FFFF), the lead and that second byte together.
void DecodeurProfil::Decoder(std::string_view octets) {
    unites_.clear();
    if (codage_ == CodageProfil::Utf16Le || codage_ == CodageProfil::Utf16Be) {
        for (const char c : octets) {
            const unsigned octet = static_cast<unsigned char>(c);
            if (octetImpair_ < 0) {
                octetImpair_ = static_cast<int>(octet);
                continue;
            }
            const auto premier = static_cast<unsigned>(octetImpair_);
            unites_.push_back(static_cast<char16_t>(codage_ == CodageProfil::Utf16Le
                                                        ? (premier | (octet << 8))
                                                        : ((premier << 8) | octet)));
            octetImpair_ = -1;
        }
        return;
    }
    // The last three bytes wait: how they decode is known only once it is known whether the file
    // ends after them.
    if (retenue_.size() + octets.size() <= 3) {
        retenue_.append(octets);
        return;
    }
    if (octets.size() >= 3) {
        DecoderUtf8(retenue_, false);
        DecoderUtf8(octets.substr(0, octets.size() - 3), false);
        retenue_.assign(octets.substr(octets.size() - 3));
    } else {
        const std::string tout = retenue_ + std::string(octets);
        DecoderUtf8(std::string_view(tout).substr(0, tout.size() - 3), false);
        retenue_.assign(tout, tout.size() - 3);
    }
}

// A lead byte whose sequence would run past the end of the file takes all that is left, line
// ends included, into one U+FFFD, as the platform's reader does.
void DecodeurProfil::DecoderUtf8(std::string_view octets, bool finDuFichier) {
    for (std::size_t i = 0; i < octets.size();) {
        const auto octet = static_cast<unsigned char>(octets[i]);
        if (attendus_ > 0) {
            if (octet < 0x80 || octet > 0xBF) {
                // Cut short: the byte is read again as the start of what follows.
                unites_.push_back(Remplacement);
                attendus_ = 0;
                continue;
            }
            ++i;
            if (octet < bas_ || octet > haut_) {
                unites_.push_back(Remplacement);
                attendus_ = 0;
                continue;
            }
            bas_ = 0x80;
            haut_ = 0xBF;
            sequence_ = (sequence_ << 6) | (octet & 0x3Fu);
            if (--attendus_ == 0) {
                ModuleTexte::AjouterPointDeCode(unites_, sequence_);
            }
            continue;
        }
        const std::size_t longueur = (octet >= 0xC2 && octet <= 0xDF)   ? 2
                                     : (octet >= 0xE0 && octet <= 0xEF) ? 3
                                     : (octet >= 0xF0 && octet <= 0xF4) ? 4
                                                                        : 1;
        if (finDuFichier && longueur > octets.size() - i) {
            unites_.push_back(Remplacement);
            return;
        }
        ++i;
        bas_ = 0x80;
        haut_ = 0xBF;
        if (octet < 0x80) {
            unites_.push_back(octet);
        } else if (octet >= 0xC2 && octet <= 0xDF) {
            attendus_ = 1;
            sequence_ = octet & 0x1Fu;
        } else if (octet >= 0xE0 && octet <= 0xEF) {
            attendus_ = 2;
            sequence_ = octet & 0x0Fu;
            if (octet == 0xE0) {
                bas_ = 0xA0;
            } else if (octet == 0xED) {
                haut_ = 0x9F;
            }
        } else if (octet >= 0xF0 && octet <= 0xF4) {
            attendus_ = 3;
            sequence_ = octet & 0x07u;
            if (octet == 0xF0) {
                bas_ = 0x90;
            } else if (octet == 0xF4) {
                haut_ = 0x8F;
            }
        } else {
            unites_.push_back(Remplacement);
        }
    }
}

void DecodeurProfil::Finir() {
    unites_.clear();
    if (codage_ == CodageProfil::Utf8) {
        DecoderUtf8(retenue_, true);
        retenue_.clear();
        if (attendus_ > 0) {
            unites_.push_back(Remplacement);
            attendus_ = 0;
        }
    }
    // UTF-16: a last odd byte is no unit, and is dropped.
}

} // namespace ModuleProfil
