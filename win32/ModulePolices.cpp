#include "win32/ModulePolices.h"

#include <cmath>

namespace ModulePolices {

namespace {

// Called for each face of the name the system has: an outline face ends the search.
int CALLBACK FaceVectorielle(const LOGFONTW* /*face*/, const TEXTMETRICW* mesures, DWORD genre,
                             LPARAM trouvee) {
    const auto* nouvelles = reinterpret_cast<const NEWTEXTMETRICW*>(mesures);
    const bool vectorielle = (genre & TRUETYPE_FONTTYPE) != 0 ||
                             (nouvelles->ntmFlags & (NTM_PS_OPENTYPE | NTM_TT_OPENTYPE)) != 0;
    if (vectorielle) {
        *reinterpret_cast<bool*>(trouvee) = true;
        return 0;
    }
    return 1;
}

} // namespace

std::u16string_view Famille(std::span<const std::u16string_view> familles) {
    const HDC ecran = GetDC(nullptr);
    std::u16string_view trouvee;
    for (const std::u16string_view famille : familles) {
        LOGFONTW recherche{};
        recherche.lfCharSet = DEFAULT_CHARSET;
        famille.copy(reinterpret_cast<char16_t*>(recherche.lfFaceName), LF_FACESIZE - 1);
        bool presente = false;
        EnumFontFamiliesExW(ecran, &recherche, FaceVectorielle, reinterpret_cast<LPARAM>(&presente),
                            0);
        if (presente) {
            trouvee = famille;
            break;
        }
    }
    ReleaseDC(nullptr, ecran);
    return trouvee;
}

HFONT Creer(const ModuleFenetre::Police& modele, std::u16string_view famille, UINT pointsParPouce,
            bool italique) {
    LOGFONTW police{};
    police.lfHeight = -static_cast<LONG>(std::lround(modele.points * pointsParPouce / 72.0));
    police.lfWeight = modele.grasse ? FW_BOLD : FW_NORMAL;
    police.lfItalic = italique ? TRUE : FALSE;
    police.lfCharSet = DEFAULT_CHARSET;
    // Never a bitmap face, even where the name asked for is one.
    police.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    police.lfQuality = DEFAULT_QUALITY;
    police.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    famille.copy(reinterpret_cast<char16_t*>(police.lfFaceName), LF_FACESIZE - 1);
    return CreateFontIndirectW(&police);
}

} // namespace ModulePolices
