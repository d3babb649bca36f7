// The window's background picture, whatever toolkit decodes it: where it lies, what is checked
// of it before and after its decoder reads it (a file missing or no regular file, a JPEG cut
// short, a picture too large for the machine), and the French message of each refusal, naming
// the file.
#pragma once

#include "window/ModuleDemarrage.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace ModuleImage {

using ModuleDemarrage::ErreurChargement;

// The background picture, read from the program's folder.
inline constexpr std::u16string_view NomImage = u"confetti.jpg";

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

} // namespace ModuleImage
