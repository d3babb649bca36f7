// The window's faces on Windows: outline faces only, whatever bitmap face of the same name the
// system holds. Wine's own bitmap "MS Sans Serif" (sserife.fon), the face every Windows has, is
// added to this process for the test.
#include "win32/ModulePolices.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

// The bitmap face is there, for this process only, while the fixture lives.
class AvecFaceBitmap : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(AddFontResourceExW(Fichier.c_str(), FR_PRIVATE, nullptr), 0)
            << "la police bitmap de Wine manque (paquet fonts-wine)";
    }
    void TearDown() override { RemoveFontResourceExW(Fichier.c_str(), FR_PRIVATE, nullptr); }

    const std::wstring Fichier = [] {
        const std::string chemin = VBNUM_FACE_BITMAP;
        return std::wstring(chemin.begin(), chemin.end());
    }();
};

// What the system draws with for a font: its face and whether it is an outline face.
struct Dessinee {
    std::u16string face;
    bool vectorielle;
};

Dessinee Dessin(HFONT police) {
    const HDC ecran = GetDC(nullptr);
    const HGDIOBJ ancienne = SelectObject(ecran, police);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(ecran, LF_FACESIZE, face);
    TEXTMETRICW mesures{};
    GetTextMetricsW(ecran, &mesures);
    SelectObject(ecran, ancienne);
    ReleaseDC(nullptr, ecran);
    const std::wstring_view nom(face);
    return {std::u16string(nom.begin(), nom.end()),
            (mesures.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0};
}

int CALLBACK Bitmap(const LOGFONTW*, const TEXTMETRICW*, DWORD genre, LPARAM trouvee) {
    if ((genre & RASTER_FONTTYPE) != 0) {
        *reinterpret_cast<bool*>(trouvee) = true;
    }
    return 1;
}

TEST_F(AvecFaceBitmap, LaFaceBitmapEstLa) {
    LOGFONTW recherche{};
    recherche.lfCharSet = DEFAULT_CHARSET;
    std::u16string_view(u"MS Sans Serif")
        .copy(reinterpret_cast<char16_t*>(recherche.lfFaceName), LF_FACESIZE - 1);
    bool bitmap = false;
    const HDC ecran = GetDC(nullptr);
    EnumFontFamiliesExW(ecran, &recherche, Bitmap, reinterpret_cast<LPARAM>(&bitmap), 0);
    ReleaseDC(nullptr, ecran);
    EXPECT_TRUE(bitmap)
        << "« MS Sans Serif » n'est pas une face bitmap ici : le test ne prouve rien";
}

// A bitmap face of a listed name is passed over for the next outline face of the list.
TEST_F(AvecFaceBitmap, FaceBitmapPasseeOutre) {
    const auto& fenetre = ModuleFenetre::FamillesSansSerif;
    std::array<std::u16string_view, fenetre.size() + 1> familles{u"MS Sans Serif"};
    std::copy(fenetre.begin(), fenetre.end(), familles.begin() + 1);
    const std::u16string_view choisie = ModulePolices::Famille(familles);
    EXPECT_FALSE(choisie.empty());
    EXPECT_NE(choisie, u"MS Sans Serif");
    EXPECT_EQ(choisie, ModulePolices::Famille(fenetre));
    // Only the bitmap face in the list: none is chosen, the system then chooses an outline one.
    const std::array<std::u16string_view, 1> seule{u"MS Sans Serif"};
    EXPECT_EQ(ModulePolices::Famille(seule), u"");
}

// Every font of the window is an outline face, its face the one the window chose, or the
// system's choice when none of the list is there.
TEST_F(AvecFaceBitmap, ChaquePoliceVectorielle) {
    const std::u16string_view famille = ModulePolices::Famille(ModuleFenetre::FamillesSansSerif);
    for (const ModuleFenetre::Fiche& fiche : ModuleFenetre::Fiches()) {
        const ModuleFenetre::Police& modele = fiche.police;
        for (const std::u16string_view face : {famille, std::u16string_view()}) {
            const HFONT police = ModulePolices::Creer(modele, face, 96);
            const Dessinee dessinee = Dessin(police);
            DeleteObject(police);
            EXPECT_TRUE(dessinee.vectorielle) << std::string(face.begin(), face.end());
            if (!face.empty()) {
                EXPECT_EQ(dessinee.face, face);
            }
        }
    }
}

} // namespace
