// libFuzzer target: the private-profile reader on any file bytes, with any section and key.
//
// Layout of an input, as FuzzedDataProvider reads it:
//   - its last byte: bit 0 set means the section and key are UTF-16LE code units, clear means
//     Windows-1252 bytes (so that names can match what the file holds);
//   - from the front: the section, then the key, each ended by a backslash and one other byte
//     (a doubled backslash stands for one);
//   - then the file's bytes, cut into pieces whose sizes (0 to 255) are taken one byte each
//     from the end, backwards, before each piece.
//
// The same bytes fed in pieces and fed whole must give the same answer: that is where a fault at
// a piece boundary would show, since the real reader cuts the file at its buffer size. Feeding
// on after the reader said it needs no more must not change the answer either. The answer holds
// no line end and no NUL and is no longer than the file; read through LireIni from a file, it is
// the same answer cut to 254 characters, or the default when there is none. Gathered beside a
// lookup of the section with the empty name, the key gives the same answer, and that lookup's
// own answer is unchanged.
#include "lexicon/ModuleProfil.h"
#include "lexicon/ModuleVbn.h"
#include "platform/ModuleTexte.h"

#include "ModuleFuzz.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using ModuleFuzz::Echec;

std::filesystem::path Dossier;

std::u16string Nom(FuzzedDataProvider& fdp, bool utf16) {
    const std::string octets = fdp.ConsumeRandomLengthString(128);
    if (!utf16) {
        return ModuleTexte::DepuisWindows1252(octets);
    }
    std::u16string nom(octets.size() / 2, u'\0');
    for (std::size_t i = 0; i < nom.size(); ++i) {
        nom[i] = static_cast<char16_t>(static_cast<unsigned char>(octets[2 * i]) |
                                       (static_cast<unsigned char>(octets[2 * i + 1]) << 8));
    }
    return nom;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Dossier = ModuleFuzz::DossierTemporaire();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    const bool utf16 = fdp.ConsumeBool();
    const std::u16string section = Nom(fdp, utf16);
    const std::u16string cle = Nom(fdp, utf16);

    std::vector<std::string> morceaux;
    std::string entier;
    while (fdp.remaining_bytes() > 0) {
        const auto taille = fdp.ConsumeIntegral<std::uint8_t>();
        morceaux.push_back(fdp.ConsumeBytesAsString(taille));
        entier += morceaux.back();
    }

    ModuleProfil::AnalyseurProfil parMorceaux(section, cle);
    for (const std::string& morceau : morceaux) {
        if (!parMorceaux.Ajouter(morceau)) {
            break;
        }
    }
    const std::optional<std::u16string> reponse = parMorceaux.Terminer();

    ModuleProfil::AnalyseurProfil tout(section, cle);
    tout.Ajouter(entier);
    if (tout.Terminer() != reponse) {
        Echec("en morceaux et d'un bloc, les réponses diffèrent");
    }

    ModuleProfil::AnalyseurProfil sansArret(section, cle);
    for (const std::string& morceau : morceaux) {
        sansArret.Ajouter(morceau);
    }
    if (sansArret.Terminer() != reponse) {
        Echec("des octets donnés après la réponse la changent");
    }

    // The same key gathered beside a lookup of another section, in the same pass: its own answer,
    // and the other lookup's answer unchanged.
    const std::array<std::u16string_view, 1> cles{cle};
    ModuleProfil::AnalyseurProfil glaneur(u"", cle, {section, cles});
    for (const std::string& morceau : morceaux) {
        if (!glaneur.Ajouter(morceau)) {
            break;
        }
    }
    const std::optional<std::u16string> avant = glaneur.Terminer();
    if (glaneur.Autres().at(0) != reponse) {
        Echec("une clé glanée avec une autre ne donne pas la réponse de sa propre lecture");
    }
    ModuleProfil::AnalyseurProfil seul(u"", cle);
    seul.Ajouter(entier);
    if (seul.Terminer() != avant) {
        Echec("glaner une clé d'une autre section change la réponse de la lecture");
    }

    if (reponse) {
        if (reponse->size() > entier.size()) {
            Echec("la valeur est plus longue que le fichier");
        }
        if (reponse->find_first_of(std::u16string_view(u"\r\n\0", 3)) != std::u16string::npos) {
            Echec("la valeur contient une fin de ligne ou un NUL");
        }
    }

    // A file just written is read only once it has settled (ModuleProfil::TempsDeRepos, 200 ms):
    // the whole lookup, file included, is tried on one input in 256, chosen by its size so that
    // a finding replays alone.
    if (entier.size() % 256 != 0) {
        return 0;
    }
    const std::filesystem::path fichier = Dossier / "Vbnum.ini";
    std::ofstream(fichier, std::ios::binary | std::ios::trunc)
        .write(entier.data(), static_cast<std::streamsize>(entier.size()));
    constexpr std::u16string_view Defaut = u"\xFFFF défaut";
    const std::u16string lu = ModuleVbn::LireIni(section, cle, fichier, Defaut);
    const std::u16string attendu =
        reponse ? reponse->substr(0, ModuleVbn::LongueurMaxMot) : std::u16string(Defaut);
    if (lu != attendu) {
        Echec("LireIni ne donne pas la valeur du fichier coupée à 254 caractères");
    }
    return 0;
}
