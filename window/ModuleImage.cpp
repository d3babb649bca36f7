#include "window/ModuleImage.h"

#include "window/ModuleAccessibilite.h"

#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include <system_error>

namespace ModuleImage {

namespace {

// A French message naming the file, set as French typography sets it, as UTF-8 for what().
ErreurChargement Erreur(std::u16string_view avant, const std::filesystem::path& chemin,
                        std::u16string_view apres) {
    std::u16string message(avant);
    message += ModuleVbn::TexteChemin(chemin);
    message += apres;
    return ErreurChargement(ModuleTexte::VersUtf8(ModuleAccessibilite::Typographie(message)));
}

} // namespace

std::filesystem::path CheminImage() {
    return ModuleVbn::CheminDansDossier(ModuleVbn::DossierProgramme(), NomImage);
}

void VerifierImage(const std::filesystem::path& chemin) {
    std::error_code erreur;
    const std::filesystem::file_status etat = std::filesystem::status(chemin, erreur);
    if (etat.type() == std::filesystem::file_type::not_found) {
        throw Erreur(u"L'image de fond « ", chemin,
                     u" » est introuvable. Réinstallez le programme pour retrouver l'image "
                     u"d'origine.");
    }
    if (!std::filesystem::is_regular_file(etat)) {
        throw ImageIllisible(chemin);
    }
}

namespace {

bool EstJpeg(std::span<const std::uint8_t> octets) {
    return octets.size() >= 2 && octets[0] == 0xFF && octets[1] == 0xD8;
}

// The segments of a JPEG before its first scan, each marker with the place of its 0xFF, until
// `surSegment` answers true or the scan's header is passed. Gives the place the walk stopped at:
// the first byte after the scan's header when it went that far.
template <class Visiteur>
std::size_t ParcourirSegments(std::span<const std::uint8_t> octets, Visiteur surSegment) {
    std::size_t i = 2;
    while (i + 4 <= octets.size() && octets[i] == 0xFF) {
        const std::uint8_t marqueur = octets[i + 1];
        if (marqueur == 0xFF) {
            ++i;
            continue;
        }
        if (surSegment(marqueur, i)) {
            return i;
        }
        i += 2 + (std::size_t{octets[i + 2]} << 8 | octets[i + 3]);
        if (marqueur == 0xDA) {
            break;
        }
    }
    return i;
}

} // namespace

bool JpegEntier(std::span<const std::uint8_t> octets) {
    if (!EstJpeg(octets)) {
        return true;
    }
    // Inside compressed data a 0xFF byte is followed by 0 or a restart marker only, so the
    // end-of-image marker found there is the picture's own.
    for (std::size_t i = ParcourirSegments(octets, [](std::uint8_t, std::size_t) { return false; });
         i + 1 < octets.size(); ++i) {
        if (octets[i] == 0xFF && octets[i + 1] == 0xD9) {
            return true;
        }
    }
    return false;
}

ErreurChargement ImageIllisible(const std::filesystem::path& chemin) {
    return Erreur(u"L'image de fond « ", chemin,
                  u" » ne peut pas être lue. Vérifiez que vous avez le droit de la lire, ou "
                  u"réinstallez le programme pour retrouver l'image d'origine.");
}

ErreurChargement ImageInvalide(const std::filesystem::path& chemin) {
    return Erreur(u"Le fichier « ", chemin,
                  u" » n'est pas une image lisible : l'image de fond doit être un JPEG. "
                  u"Réinstallez le programme pour retrouver l'image d'origine.");
}

ErreurChargement ImageEndommagee(const std::filesystem::path& chemin) {
    return Erreur(u"L'image de fond « ", chemin,
                  u" » est endommagée : elle ne se lit pas jusqu'au bout. Réinstallez le "
                  u"programme pour retrouver l'image d'origine.");
}

std::optional<DimensionsImage> DimensionsJpeg(std::span<const std::uint8_t> octets) {
    if (!EstJpeg(octets)) {
        return std::nullopt;
    }
    // The frame header is one of the segments before the first scan.
    std::optional<DimensionsImage> dimensions;
    ParcourirSegments(octets, [&](std::uint8_t marqueur, std::size_t i) {
        // SOF0 to SOF15, but DHT (C4), JPG (C8) and DAC (CC): precision, height, width.
        if (marqueur >= 0xC0 && marqueur <= 0xCF && marqueur != 0xC4 && marqueur != 0xC8 &&
            marqueur != 0xCC) {
            if (i + 9 <= octets.size()) {
                dimensions = DimensionsImage{std::uint32_t{octets[i + 7]} << 8 | octets[i + 8],
                                             std::uint32_t{octets[i + 5]} << 8 | octets[i + 6]};
            }
            return true;
        }
        return marqueur == 0xDA || marqueur == 0xD9;
    });
    return dimensions;
}

void RefuserSiTropGrande(const std::filesystem::path& chemin,
                         std::span<const std::uint8_t> octets) {
    const std::optional<DimensionsImage> dimensions = DimensionsJpeg(octets);
    if (!dimensions) {
        return;
    }
    const std::uint64_t memoire = std::uint64_t{4} * dimensions->largeur * dimensions->hauteur;
    if (memoire <= MaxOctetsImage) {
        return;
    }
    // In French, digits grouped by three with a no-break space, and the memory in binary units.
    const auto groupe = [](std::uint64_t n) {
        std::u16string chiffres = ModuleTexte::Decimal(static_cast<std::size_t>(n));
        for (std::size_t i = chiffres.size(); i > 3; i -= 3) {
            chiffres.insert(i - 3, 1, u'\u00A0');
        }
        return chiffres;
    };
    constexpr std::uint64_t Gio = std::uint64_t{1} << 30;
    const std::u16string taille = memoire >= Gio
                                      ? groupe((memoire + Gio / 2) / Gio) + u"\u00A0Gio"
                                      : groupe((memoire + (Gio >> 11)) >> 20) + u"\u00A0Mio";
    throw Erreur(u"L'image de fond « ", chemin,
                 u" » est trop grande pour cette machine : " + groupe(dimensions->largeur) +
                     u" × " + groupe(dimensions->hauteur) + u" pixels, qui demanderaient " +
                     taille + u" de mémoire pour être affichés.");
}

ErreurChargement ImageNonDecodee(const std::filesystem::path& chemin, std::string_view debut) {
    // Every JPEG opens with its start-of-image marker and the first byte of the next marker.
    return debut.starts_with("\xFF\xD8\xFF") ? ImageEndommagee(chemin) : ImageInvalide(chemin);
}

} // namespace ModuleImage
