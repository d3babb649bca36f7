// The window program's command line: --help and --version, and an option none of the program's.
#include "window/ModuleOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(Options, SansOptionLaFenetreSOuvre) {
    const std::string_view aucune[] = {"21,5"};
    EXPECT_FALSE(ModuleOptions::RepondreAuxOptions({}, false));
    EXPECT_FALSE(ModuleOptions::RepondreAuxOptions(aucune, false));
    // After "--", an option is a plain argument.
    const std::string_view apres[] = {"--", "--help"};
    EXPECT_FALSE(ModuleOptions::RepondreAuxOptions(apres, false));
}

// What the toolkit left: an option there is none of the program's, and is named; plain
// arguments, and whatever follows "--", are not.
TEST(Options, OptionInconnueRefusee) {
    struct Cas {
        std::vector<std::string_view> restants;
        std::optional<int> statut;
    };
    const Cas cas[] = {{{}, std::nullopt},
                       {{"21,5", "-"}, std::nullopt},
                       {{"--", "--aide"}, std::nullopt},
                       {{"--aide", "21,5"}, 2},
                       {{"21,5", "-x"}, 2}};
    for (const Cas& c : cas) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(ModuleOptions::RefuserOptionsInconnues(c.restants), c.statut);
        const std::string erreurs = testing::internal::GetCapturedStderr();
        if (c.statut) {
            EXPECT_EQ(erreurs, std::string("vbnum : option inconnue : ") +
                                   (c.restants.front() == "--aide" ? "--aide" : "-x") +
                                   "\nEssayez « vbnum --help ».\n");
        } else {
            EXPECT_EQ(erreurs, "");
        }
    }
}

TEST(Options, SortieFermeeEstUnEchec) {
    const std::string_view version[] = {"--version"};
    EXPECT_EQ(ModuleOptions::RepondreAuxOptions(version, true), 3);
}

} // namespace
