// The converter: writes a number, as typed, out in French words.
#pragma once

#include "converter/ErreurConversion.h"
#include "converter/ModuleFormes.h"
#include "converter/ModuleOrthographe.h"
#include "lexicon/ModuleVbn.h"

#include <any>
#include <optional>
#include <string>

class ClsVerbanum {
public:
    // A value of any kind. An object is stored as a std::shared_ptr, so that the caller and the
    // converter share it; every other value is copied.
    using Variante = std::any;

    ClsVerbanum() = default;
    // A converter that tells the observer of each lookup its conversions make (tests, benchmarks).
    explicit ClsVerbanum(ModuleVbn::Observateur observateur);

    // The words for `nb`: digits, optionally one comma and further digits. The grammar is ours;
    // every word comes from the lexicon at ModuleVbn::CheminIni at the moment it is needed, read
    // through one ModuleVbn::LectureLexique per conversion. Throws ErreurConversion for a text it
    // refuses.
    std::u16string Conversion(std::u16string nb) const;

    // The words for `nb` in the given form, as its row of ModuleFormes writes them;
    // Forme::Nombre is Conversion(nb). Throws ErreurConversion for a text the form refuses.
    std::u16string Conversion(std::u16string nb, Forme forme) const;

    // The words for `nb` in the given form, a number or a rank in the given gender (vingt et une,
    // première); a sum takes its currency's gender whatever `genre` says.
    std::u16string Conversion(std::u16string nb, Forme forme, ModuleOrthographe::Genre genre) const;

    // The original writing of `nb` (digits and at most one comma, as Conversion has checked it,
    // not empty), its words given by `mot` rather than read from the lexicon; `fichier` is the
    // lexicon that refusals name. For a reader that already holds the words of one read.
    static std::u16string
    EcritureOrigine(const std::u16string& nb, const ModuleOrthographe::Lecteur& mot,
                    const std::filesystem::path& fichier,
                    ModuleOrthographe::Genre genre = ModuleOrthographe::Genre::Masculin);

    void NombreLettres(std::u16string vData) { nombreLettres_ = std::move(vData); }
    std::u16string NombreLettres() const { return nombreLettres_; }

    void NombreChiffres(Variante vData) { nombreChiffres_ = std::move(vData); }
    Variante NombreChiffres() const { return nombreChiffres_; }

private:
    class Lectures; // the lookups of one conversion (ClsVerbanum.cpp)

    std::u16string Ecrire(const ModuleFormes::Saisie& saisie, const ModuleFormes::Ecriture& ligne,
                          const std::optional<ModuleOrthographe::Reglages>& choix,
                          ModuleOrthographe::Genre genre, Lectures& mot) const;
    std::u16string EcritureOrigine(std::u16string nb, Lectures& mot) const;
    std::u16string ConversionEntier(std::u16string chiffres, Lectures& mot) const;
    std::u16string DeuxChiffres(const std::u16string& chiffres, Lectures& mot) const;
    std::u16string Centaines(const std::u16string& chiffres, Lectures& mot) const;
    std::u16string Echelle(const std::u16string& chiffres, std::size_t k,
                           std::u16string_view motEchelle, Lectures& mot) const;

    ModuleVbn::Observateur observateur_;
    Variante nombreChiffres_;
    std::u16string nombreLettres_;
};
