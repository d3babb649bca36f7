// The program's only window: a number box, the ways of writing it, the words of the number, and
// three buttons.
#pragma once

#include "window/ClsFenetre.h"
#include "window/ModuleDemarrage.h"
#include "window/ModuleFenetre.h"

#include <QClipboard>
#include <QImage>
#include <QWidget>

#include <array>
#include <future>
#include <memory>
#include <utility>
#include <vector>

class ImgEtiree;
class LblAnnonce;
class LblDefilant;
class QCheckBox;
class QInputMethodEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTranslator;

using ModuleDemarrage::ErreurChargement;

// The window drawn by Qt: its controls bound to what the window layer decides.
class FrmPrincipale : public QWidget, private Controles {
    Q_OBJECT

    // The controls, one for each of the window layer's records, by their rank; made first.
    const std::vector<QWidget*> controles_;

public:
    // Makes the window and its controls, neither loaded nor shown.
    explicit FrmPrincipale(QWidget* parent = nullptr);
    ~FrmPrincipale() override;

    // The background picture, being read from the program's folder.
    using ImageDeFond = std::future<QImage>;
    // Starts reading the background picture on a helper thread, so that it is decoded while the
    // window makes its controls, which takes longer; Charger() waits for it.
    static ImageDeFond LireImageDeFond();

    // Loads the window (Form_Load): its background picture, and the box emptied. The picture is
    // the one LireImageDeFond() read, or is read here when none is given. Called before the
    // window is first shown, so that a picture that cannot be loaded throws ErreurChargement
    // here, outside Qt's own code, and the window is never shown.
    void Charger(ImageDeFond image = {});

    // Showing the window the first time centres it on its screen.
    void setVisible(bool visible) override;

    // The controls the window handles by name.
    QPushButton* const CmdNewConv;
    QPushButton* const CmdFin;
    QPushButton* const CmdConvertir;
    QLineEdit* const TxtNombre;
    QLabel* const Label2;
    LblDefilant* const LblConverti;
    // The control of a record, and the option button of a way of writing.
    QWidget* Widget(const ModuleFenetre::Fiche& fiche) const { return controles_.at(fiche.rang); }
    QRadioButton* Option(Forme forme) const;
    QRadioButton* Option(const ModuleChoix::Choix& choix) const;
    QCheckBox* ChkFeminin() const;
    ImgEtiree* const ImgFond;
    // What a screen reader says when the result changes: never drawn.
    LblAnnonce* const LblAnnonceResultat;

protected:
    void resizeEvent(QResizeEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Form_Load(ImageDeFond image);
    void Form_Resize();
    void RedecoderImage();

    // The controls, as the window layer's handlers use them.
    std::u16string TexteNombre() const override;
    void EcrireNombre(std::u16string_view texte) override;
    void EcrireResultat(std::u16string_view texte, Nature nature) override;
    void FocusNombre() override;
    void MontrerCmdNewConv(bool visible) override;
    void CocherChoix(const ModuleChoix::Choix& choix) override;
    void MontrerFeminin(bool coche, bool actif) override;
    void Terminer() override;

    // The window layer's record of one of its controls.
    const ModuleFenetre::Fiche* FicheDe(const QObject* objet) const;
    void Focus_Change(QWidget* maintenant);
    void ChargerTraductions();
    bool FiltrerTouche(QKeyEvent* evenement);
    bool FiltrerToucheResultat(QKeyEvent* evenement);
    void ChoisirParSaLettre(QRadioButton* option);
    bool FiltrerSaisie(QInputMethodEvent* evenement);
    void Coller(QClipboard::Mode mode);
    void SeparerAnnulation(int position);
    void DessinerFocus(QPushButton* bouton, QEvent* evenement);
    void MenuContextuel(const QPoint& position);

    ClsFenetre logique_;
    QMetaObject::Connection suiviFocus_;
    // Qt's own texts in French, loaded the first time they can be seen or heard.
    std::unique_ptr<QTranslator> traducteur_;
    struct Ecouteur;
    std::unique_ptr<Ecouteur> ecouteur_;
    bool centree_ = false;
    // A decoding of the picture at the window's new size is waiting for the resizing to settle.
    bool redecodage_ = false;
};
