// What the window's buttons do, on controls that only record what they are told: the same
// handlers run under Qt and under Win32.
#include "window/ClsFenetre.h"

#include "lexicon/ModuleVbn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ControlesNotes : public Controles {
public:
    std::u16string nombre;
    std::u16string resultat = u"(jamais écrit)";
    bool cmdNewConvVisible = false;
    bool focusNombre = false;
    bool termine = false;
    // What the handlers did, in their order.
    std::vector<std::string> journal;

    std::u16string TexteNombre() const override { return nombre; }
    void EcrireNombre(std::u16string_view texte) override {
        nombre = texte;
        journal.emplace_back("nombre");
    }
    void EcrireResultat(std::u16string_view texte) override {
        resultat = texte;
        journal.emplace_back("resultat");
    }
    void FocusNombre() override {
        focusNombre = true;
        journal.emplace_back("focus");
    }
    void MontrerCmdNewConv(bool visible) override {
        cmdNewConvVisible = visible;
        journal.emplace_back(visible ? "montre" : "cache");
    }
    void Terminer() override {
        termine = true;
        journal.emplace_back("fin");
    }
};

class Fenetre : public testing::Test {
protected:
    void SetUp() override { ModuleVbn::CheminIni = VBNUM_LEXIQUE_LIVRE; }
    void TearDown() override { ModuleVbn::CheminIni.clear(); }

    ControlesNotes controles;
    ClsFenetre fenetre{controles};
};

TEST_F(Fenetre, ChargementVideLaZone) {
    controles.nombre = u"12";
    fenetre.Form_Load();
    EXPECT_EQ(controles.nombre, u"");
    EXPECT_FALSE(controles.cmdNewConvVisible);
}

TEST_F(Fenetre, ConvertirEcritLesMotsEtMontreAutreConversion) {
    controles.nombre = u"21,5";
    fenetre.CmdConvertir_Click();
    EXPECT_EQ(controles.resultat, u"vingt-et une unités cinq dixièmes");
    EXPECT_TRUE(controles.cmdNewConvVisible);
    // The box keeps its text, so the number can be changed and converted again.
    EXPECT_EQ(controles.nombre, u"21,5");
    controles.nombre = u"100";
    fenetre.CmdConvertir_Click();
    EXPECT_EQ(controles.resultat, u"cent ");
    EXPECT_EQ(controles.journal,
              (std::vector<std::string>{"resultat", "montre", "resultat", "montre"}));
}

// An empty box gives the empty text, and the result state all the same.
TEST_F(Fenetre, ZoneVideDonneLeTexteVide) {
    fenetre.CmdConvertir_Click();
    EXPECT_EQ(controles.resultat, u"");
    EXPECT_TRUE(controles.cmdNewConvVisible);
}

// A pasted text the converter will not read shows its French message instead of words.
TEST_F(Fenetre, RefusEnFrancaisDansLeCadre) {
    controles.nombre = u"12a";
    fenetre.CmdConvertir_Click();
    EXPECT_NE(controles.resultat.find(u"«\u00A0a\u00A0»"), std::u16string::npos);
    EXPECT_TRUE(controles.cmdNewConvVisible);
}

TEST_F(Fenetre, LexiqueIntrouvableNommeDansLeCadre) {
    ModuleVbn::CheminIni = std::filesystem::path(VBNUM_LEXIQUE_LIVRE).parent_path() / "absent.ini";
    controles.nombre = u"7";
    fenetre.CmdConvertir_Click();
    EXPECT_NE(controles.resultat.find(u"absent.ini"), std::u16string::npos);
}

// The focus goes to the box before the button that holds it is hidden.
TEST_F(Fenetre, AutreConversionVideToutDansLOrdre) {
    controles.nombre = u"7";
    fenetre.CmdConvertir_Click();
    controles.journal.clear();
    fenetre.CmdNewConv_Click();
    EXPECT_EQ(controles.resultat, u"");
    EXPECT_EQ(controles.nombre, u"");
    EXPECT_FALSE(controles.cmdNewConvVisible);
    EXPECT_EQ(controles.journal,
              (std::vector<std::string>{"resultat", "nombre", "focus", "cache"}));
}

TEST_F(Fenetre, FinTermine) {
    fenetre.CmdFin_Click();
    EXPECT_TRUE(controles.termine);
}

} // namespace
