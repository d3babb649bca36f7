// The standard descriptors a program is started without are opened on the null device, in the
// direction each is used, and reported; the open ones are left as they are.
#include "platform/ModuleDescripteurs.h"

#include "OutilsProcessus.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a descriptor is now: "nul-lecture", "nul-ecriture", "autre" or "ferme".
std::string Etat(int descripteur) {
    struct stat etat {};
    struct stat nul {};
    if (::fstat(descripteur, &etat) != 0) {
        return "ferme";
    }
    if (::stat("/dev/null", &nul) != 0 || etat.st_rdev != nul.st_rdev || !S_ISCHR(etat.st_mode)) {
        return "autre";
    }
    const int mode = ::fcntl(descripteur, F_GETFL) & O_ACCMODE;
    return mode == O_RDONLY ? "nul-lecture" : mode == O_WRONLY ? "nul-ecriture" : "nul-autre";
}

// Run in a child of the test: the closed descriptors must not disturb the test itself.
std::string Apres(std::initializer_list<int> fermes) {
    return OutilsTest::SousGarde([fermes] {
        // The child's standard descriptors are pipes or the terminal of the test: none is the
        // null device, so what is found there afterwards comes from the routine.
        for (const int descripteur : {0, 1, 2}) {
            const int autre = ::open("/dev/zero", O_RDONLY);
            ::dup2(autre, descripteur);
            ::close(autre);
        }
        for (const int descripteur : fermes) {
            ::close(descripteur);
        }
        const ModuleDescripteurs::Fermes f = ModuleDescripteurs::OuvrirDescripteursStandard();
        return std::string(f.entree ? "E" : "-") + (f.sortie ? "S" : "-") +
               (f.erreurs ? "R" : "-") + " " + Etat(0) + " " + Etat(1) + " " + Etat(2);
    });
}

TEST(ModuleDescripteurs, OuvreLesDescripteursStandardFermesSurLeNul) {
    EXPECT_EQ(Apres({}), "--- autre autre autre");
    EXPECT_EQ(Apres({0}), "E-- nul-lecture autre autre");
    EXPECT_EQ(Apres({1}), "-S- autre nul-ecriture autre");
    EXPECT_EQ(Apres({2}), "--R autre autre nul-ecriture");
    EXPECT_EQ(Apres({0, 1, 2}), "ESR nul-lecture nul-ecriture nul-ecriture");
    EXPECT_EQ(Apres({0, 2}), "E-R nul-lecture autre nul-ecriture");
}

} // namespace
