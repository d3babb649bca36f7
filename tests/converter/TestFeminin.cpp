// Numbers and ranks in the feminine, as a caller asks them, with the shipped lexicons of each
// country in both spellings and with the shipped Vbnum.ini. Every expected text comes from the
// authorities named beside its rows:
//   [AF]   Académie française, Dictionnaire, 9e édition: "un" (un agrees with the noun it counts:
//          vingt et une pages, cent une), "premier" (première), "unième" (both genders);
//   [BU]   Grevisse, Goosse, Le Bon Usage: the numeral un before mille may stay masculine, and
//          stays here (vingt et un mille pages); million is a noun (un million de pages);
//   [1990] « Les rectifications de l'orthographe »: vingt-et-une, vingt-et-un-mille.
#include "OutilsPays.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ModuleOrthographe::Genre;
using OutilsTest::CasPays;
using OutilsTest::LexiquesPays;
using OutilsTest::NomDuCasPays;

using OutilsTest::B;
using OutilsTest::F;
using OutilsTest::L;

class NombreFeminin : public LexiquesPays, public testing::WithParamInterface<CasPays> {};
class RangFeminin : public LexiquesPays, public testing::WithParamInterface<CasPays> {};

TEST_P(NombreFeminin, SelonLesAutorites) {
    EcritSelonLaLigne(GetParam(), Forme::Nombre, Genre::Feminin);
}

TEST_P(RangFeminin, SelonLesAutorites) {
    EcritSelonLaLigne(GetParam(), Forme::Rang, Genre::Feminin);
}

// Only the last un agrees: une, vingt et une, quatre-vingt-une, cent une, un million une
// [AF "un"]; the un before mille stays, and so does the un of million [BU]; what has no un is
// unchanged, and a decimal number agrees with unité as it always does. The shipped Vbnum.ini
// keeps its original writing (vingt-et un), its un becoming une as before unité.
INSTANTIATE_TEST_SUITE_P(
    Un, NombreFeminin,
    testing::Values(CasPays{"Une", F, u"1", u"une", u""},
                    CasPays{"VingtEtUne", F, u"21", u"vingt et une", u"vingt-et-une"},
                    CasPays{"QuatreVingtUne", F, u"81", u"quatre-vingt-une", u""},
                    CasPays{"CentUne", F, u"101", u"cent une", u"cent-une"},
                    CasPays{"UnMillionUne", F, u"1000001", u"un million une", u""},
                    CasPays{"VingtEtUnMille", F, u"21000", u"vingt et un mille",
                            u"vingt-et-un-mille"},
                    CasPays{"UnMillion", F, u"1000000", u"un million", u""},
                    CasPays{"SeptanteEtUne", B, u"71", u"septante et une", u"septante-et-une"},
                    CasPays{"SansUn", F, u"71", u"soixante et onze", u"soixante-et-onze"},
                    CasPays{"Zero", F, u"0", u"zéro", u""},
                    CasPays{"Decimales", F, u"21,5", u"vingt et une unités et cinq dixièmes",
                            u"vingt-et-une unités et cinq dixièmes"},
                    CasPays{"LivreVingtEtUne", L, u"21", u"vingt-et une", u"vingt-et-une"},
                    CasPays{"LivreUnMillionUne", L, u"1000001", u"un million une", u""}),
    NomDuCasPays);

// Première for the first alone; unième serves both genders (la vingt et unième) [AF "premier",
// "unième"].
INSTANTIATE_TEST_SUITE_P(Rangs, RangFeminin,
                         testing::Values(CasPays{"Premiere", F, u"1", u"première", u""},
                                         CasPays{"VingtEtUnieme", F, u"21", u"vingt et unième",
                                                 u"vingt-et-unième"},
                                         CasPays{"Deuxieme", F, u"2", u"deuxième", u""},
                                         CasPays{"LivrePremiere", L, u"1", u"première", u""}),
                         NomDuCasPays);

// A sum's gender is its currency's: asked in the feminine, euros stay masculine.
TEST_F(LexiquesPays, UnMontantPrendLeGenreDeSaMonnaie) {
    Choisir(OutilsTest::Pays::France, false);
    EXPECT_EQ(Convertir(u"21", Forme::Montant, Genre::Feminin), u"vingt et un euros");
}

} // namespace
