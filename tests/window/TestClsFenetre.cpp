// What the window's buttons do, on controls that only record what they are told: the same
// handlers run under Qt and under Win32.
#include "window/ClsFenetre.h"

#include "lexicon/ModuleVbn.h"
#include "window/ModuleSaisie.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class ControlesNotes : public Controles {
public:
    std::u16string nombre;
    std::u16string resultat = u"(jamais écrit)";
    Nature nature = Nature::Mots;
    std::optional<Forme> cochee;
    const ModuleChoix::Choix* choixCoche = nullptr;
    bool feminin = false;
    bool femininActif = true;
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
    void EcrireResultat(std::u16string_view texte, Nature genre) override {
        resultat = texte;
        nature = genre;
        journal.emplace_back("resultat");
    }
    void CocherChoix(const ModuleChoix::Choix& choix) override {
        cochee = choix.ecriture != nullptr ? std::optional(choix.ecriture->forme) : std::nullopt;
        choixCoche = &choix;
        journal.emplace_back("cochee");
    }
    // Not in the journal: it goes with every choice, and says nothing of their order.
    void MontrerFeminin(bool coche, bool actif) override {
        feminin = coche;
        femininActif = actif;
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

TEST_F(Fenetre, ChargementVideLaZoneEtChoisitNombre) {
    controles.nombre = u"12";
    fenetre.Form_Load();
    EXPECT_EQ(controles.nombre, u"");
    EXPECT_FALSE(controles.cmdNewConvVisible);
    EXPECT_EQ(controles.cochee, Forme::Nombre);
    EXPECT_EQ(fenetre.FormeChoisie(), Forme::Nombre);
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

// An empty box has no words to give: the frame says what to do, apart from words as a refusal
// is, and the result state follows all the same.
TEST_F(Fenetre, ZoneVideDitDeTaperUnNombre) {
    fenetre.CmdConvertir_Click();
    EXPECT_EQ(controles.resultat, u"Tapez un nombre dans la case.");
    EXPECT_EQ(controles.nature, Nature::Refus);
    EXPECT_TRUE(controles.cmdNewConvVisible);
}

// A pasted text the converter will not read shows its French message instead of words.
TEST_F(Fenetre, RefusEnFrancaisDansLeCadre) {
    controles.nombre = u"12a";
    fenetre.CmdConvertir_Click();
    EXPECT_NE(controles.resultat.find(u"«\u00A0a\u00A0»"), std::u16string::npos);
    EXPECT_EQ(controles.nature, Nature::Refus);
    EXPECT_TRUE(controles.cmdNewConvVisible);
}

// The front end draws words and refusals apart by what the window layer says they are: words
// are never a refusal; every message of the converter is one, and so is the word an empty box
// gets.
TEST_F(Fenetre, MotsOuRefus) {
    const std::pair<std::u16string, Nature> cas[] = {
        {u"7", Nature::Mots},   {u"", Nature::Refus},      {u"0,5", Nature::Mots},
        {u"-3", Nature::Refus}, {u"1,2,3", Nature::Refus}, {u"1234567890123", Nature::Refus}};
    for (const auto& [nombre, nature] : cas) {
        controles.nombre = nombre;
        controles.nature = nature == Nature::Mots ? Nature::Refus : Nature::Mots;
        fenetre.CmdConvertir_Click();
        EXPECT_EQ(controles.nature, nature) << std::string(nombre.begin(), nombre.end());
    }
}

// A paste of any length reaches the converter whole, which names the one character it cannot
// read, at its place.
TEST_F(Fenetre, CollageLongGardeEntier) {
    std::u16string colle(40000, u'0');
    colle[39998] = u'x';
    controles.nombre = ModuleSaisie::TexteColle(colle + u"\r\n");
    ASSERT_EQ(controles.nombre.size(), 40000U);
    fenetre.CmdConvertir_Click();
    EXPECT_EQ(controles.resultat, u"Caractère non autorisé\u00A0: «\u00A0x\u00A0» en position "
                                  u"39999. Seuls les chiffres et une virgule sont acceptés.");
    EXPECT_EQ(controles.nature, Nature::Refus);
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

// What the window shows for a number in each way of writing: the words (the traditional
// spelling of the Académie française, the currency noun plural from two), or a refusal, which
// the front end draws apart. The converter's own tests hold the rules; these rows hold that the
// window asks for the way chosen and tells words from refusals.
struct CasForme {
    const char* nom;
    std::u16string_view nombre;
    Forme forme;
    std::u16string_view mots; // empty for a refusal
};

class FormesAffichees : public testing::TestWithParam<CasForme> {
protected:
    void SetUp() override { ModuleVbn::CheminIni = VBNUM_LEXIQUE_LIVRE; }
    void TearDown() override { ModuleVbn::CheminIni.clear(); }
};

TEST_P(FormesAffichees, MotsOuRefus) {
    const CasForme& cas = GetParam();
    const Affiche affiche =
        ClsFenetre::Resultat(ClsVerbanum{}, std::u16string(cas.nombre), cas.forme);
    if (cas.mots.empty()) {
        EXPECT_EQ(affiche.nature, Nature::Refus);
        EXPECT_FALSE(affiche.texte.empty());
    } else {
        EXPECT_EQ(affiche, (Affiche{std::u16string(cas.mots), Nature::Mots}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lexique, FormesAffichees,
    testing::Values(CasForme{"somme", u"21", Forme::Montant, u"vingt et un euros"},
                    CasForme{"somme_et_centimes", u"0,5", Forme::Montant, u"cinquante centimes"},
                    CasForme{"somme_jamais_arrondie", u"12,505", Forme::Montant, u""},
                    CasForme{"rang", u"2", Forme::Rang, u"deuxième"},
                    CasForme{"premier", u"1", Forme::Rang, u"premier"},
                    CasForme{"zero_sans_rang", u"0", Forme::Rang, u""},
                    CasForme{"rang_sans_decimales", u"2,5", Forme::Rang, u""}),
    [](const testing::TestParamInfo<CasForme>& cas) { return std::string(cas.param.nom); });

// Choosing a way of writing while a result shows writes the box's number again that way, as
// the box holds it now; before any conversion, or after "Autre conversion", it only chooses.
TEST_F(Fenetre, ChoixDeLaFormeReconvertit) {
    fenetre.Form_Load();
    controles.nombre = u"2";
    fenetre.OptForme_Click(Forme::Rang);
    EXPECT_EQ(controles.resultat, u"(jamais écrit)");
    EXPECT_EQ(fenetre.FormeChoisie(), Forme::Rang);
    fenetre.CmdConvertir_Click();
    EXPECT_EQ(controles.resultat, u"deuxième");

    controles.nombre = u"21";
    controles.journal.clear();
    fenetre.OptForme_Click(Forme::Montant);
    EXPECT_EQ(controles.resultat, u"vingt et un euros");
    EXPECT_EQ(controles.journal, (std::vector<std::string>{"resultat", "montre"}));

    // The same choice again changes nothing.
    controles.journal.clear();
    fenetre.OptForme_Click(Forme::Montant);
    EXPECT_TRUE(controles.journal.empty());

    fenetre.OptForme_Click(Forme::Nombre);
    EXPECT_EQ(controles.resultat, u"vingt-et un");
    EXPECT_EQ(controles.nature, Nature::Mots);

    fenetre.CmdNewConv_Click();
    controles.journal.clear();
    fenetre.OptForme_Click(Forme::Rang);
    EXPECT_TRUE(controles.journal.empty());
    EXPECT_EQ(controles.resultat, u"");
}

// A conversion uses the way chosen, and a new load forgets it: "Nombre" again, nothing kept.
TEST_F(Fenetre, FormeChoisieServieEtOublieeAuChargement) {
    fenetre.Form_Load();
    fenetre.OptForme_Click(Forme::Montant);
    controles.nombre = u"1";
    fenetre.CmdConvertir_Click();
    EXPECT_EQ(controles.resultat, u"un euro");
    fenetre.Form_Load();
    EXPECT_EQ(fenetre.FormeChoisie(), Forme::Nombre);
    EXPECT_EQ(controles.cochee, Forme::Nombre);
    controles.nombre = u"7";
    fenetre.CmdConvertir_Click();
    EXPECT_EQ(controles.resultat, u"sept");
}

// « Vérifier » reads the box's text in words back: the form read and its digits, as words; a
// faulty writing with its remark and its right writing, drawn as a remark; a text that says no
// single number, as a refusal. The rows' writings are the Académie française's (traditional
// spelling: vingt et un, quatre-vingts with its s when nothing follows it, cent without one
// before another number); the 1990 rectifications' hyphens are right too.
struct CasLecture {
    const char* nom;
    std::u16string_view texte;
    Nature nature;
    std::u16string_view debut;    // what the frame starts with
    std::u16string_view contient; // and what it holds further on (the right writing)
};

class LecturesAffichees : public testing::TestWithParam<CasLecture> {
protected:
    void SetUp() override { ModuleVbn::CheminIni = VBNUM_LEXIQUE_LIVRE; }
    void TearDown() override { ModuleVbn::CheminIni.clear(); }
};

TEST_P(LecturesAffichees, ChiffresRemarqueOuRefus) {
    const CasLecture& cas = GetParam();
    const Affiche affiche = ClsFenetre::Lecture(cas.texte);
    EXPECT_EQ(affiche.nature, cas.nature);
    EXPECT_TRUE(affiche.texte.starts_with(cas.debut)) << std::string(cas.nom);
    EXPECT_NE(affiche.texte.find(cas.contient), std::u16string::npos) << std::string(cas.nom);
    if (cas.nature == Nature::Mots) {
        EXPECT_EQ(affiche.texte, cas.debut);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lexique, LecturesAffichees,
    testing::Values(
        CasLecture{"somme_juste", u"vingt et un euros et cinquante centimes", Nature::Mots,
                   u"Montant\u00A0: 21,50", u""},
        CasLecture{"somme_en_capitales", u"VINGT ET UN EUROS.", Nature::Mots, u"Montant\u00A0: 21",
                   u""},
        CasLecture{"rang_juste", u"vingt et unième", Nature::Mots, u"Rang\u00A0: 21", u""},
        CasLecture{"nombre_rectifie", u"vingt-et-un", Nature::Mots, u"Nombre\u00A0: 21", u""},
        CasLecture{"quatre_vingts_sans_s", u"quatre-vingt euros", Nature::Remarque,
                   u"Montant\u00A0: 80. ", u"quatre-vingts euros"},
        CasLecture{"deux_cents_sans_s", u"deux cent", Nature::Remarque, u"Nombre\u00A0: 200. ",
                   u"deux cents"},
        CasLecture{"vingt_vingt", u"vingt vingt", Nature::Refus, u"", u"«\u00A0vingt\u00A0»"},
        CasLecture{"mot_inconnu", u"vingt zorglub", Nature::Refus, u"", u"zorglub"},
        CasLecture{"vide", u"", Nature::Refus, u"", u"vide"}),
    [](const testing::TestParamInfo<CasLecture>& cas) { return std::string(cas.param.nom); });

// In « Vérifier », "Convertir" reads the text rather than writing it, and the box takes the
// letters of words; « Au féminin » is greyed there, and for a sum, whose gender is its
// currency's.
TEST_F(Fenetre, VerifierLitLeTexte) {
    fenetre.Form_Load();
    EXPECT_TRUE(controles.femininActif);
    fenetre.OptForme_Click(ModuleChoix::Lecture());
    EXPECT_FALSE(controles.femininActif);
    EXPECT_EQ(ModuleSaisie::Filtrer(u"Vingt-et-un 21,5 d’euros.", fenetre.FormeChoisie()),
              u"Vingt-et-un  d’euros");
    controles.nombre = u"quatre-vingt euros";
    fenetre.CmdConvertir_Click();
    EXPECT_EQ(controles.nature, Nature::Remarque);
    EXPECT_TRUE(controles.resultat.starts_with(u"Montant\u00A0: 80. "));
    // Back to a writing, the box's text is written again, and refused as no number.
    controles.nombre = u"80";
    fenetre.OptForme_Click(Forme::Montant);
    EXPECT_EQ(controles.resultat, u"quatre-vingts euros");
    EXPECT_FALSE(controles.femininActif);
    fenetre.OptForme_Click(Forme::Rang);
    EXPECT_TRUE(controles.femininActif);
}

// « Au féminin » writes a number and a rank in the feminine (Le Bon Usage: vingt et une pages,
// la première), and writes again what shows; a sum keeps its currency's gender, and a new load
// unchecks the box.
TEST_F(Fenetre, AuFeminin) {
    fenetre.Form_Load();
    controles.nombre = u"1";
    fenetre.CmdConvertir_Click();
    EXPECT_EQ(controles.resultat, u"un");
    fenetre.ChkFeminin_Click(true);
    EXPECT_EQ(controles.resultat, u"une");
    fenetre.OptForme_Click(Forme::Rang);
    EXPECT_EQ(controles.resultat, u"première");
    fenetre.OptForme_Click(Forme::Montant);
    EXPECT_EQ(controles.resultat, u"un euro");
    // Unchecked while a sum shows: nothing to write again.
    controles.journal.clear();
    fenetre.ChkFeminin_Click(false);
    EXPECT_TRUE(controles.journal.empty());
    fenetre.ChkFeminin_Click(true);
    fenetre.Form_Load();
    EXPECT_FALSE(controles.feminin);
    EXPECT_TRUE(controles.femininActif);
    controles.nombre = u"1";
    fenetre.CmdConvertir_Click();
    EXPECT_EQ(controles.resultat, u"un");
}

TEST_F(Fenetre, FinTermine) {
    fenetre.CmdFin_Click();
    EXPECT_TRUE(controles.termine);
}

} // namespace
