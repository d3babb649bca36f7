// The real window, driven through Qt's own events on the offscreen platform.
#include "lexicon/ModuleVbn.h"
#include "qt/FrmPrincipale.h"
#include "qt/ImgEtiree.h"
#include "qt/LblAnnonce.h"
#include "qt/LblDefilant.h"
#include "qt/ModuleTraductions.h"
#include "window/ModuleAccessibilite.h"
#include "window/ModuleImage.h"

#include "OutilsLexique.h"
#include "OutilsProcessus.h"
#include "OutilsTest.h"

#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QTextLayout>
#include <QTranslator>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

// A message as the frame shows it: set in French typography (the window layer's own tests hold
// the rule), whatever spaces the converter's message has.
static QString Typographie(std::u16string message) {
    return QString::fromStdU16String(ModuleAccessibilite::Typographie(std::move(message)));
}
static QString Typographie(const QString& message) {
    return Typographie(message.toStdU16String());
}

class TestFrmPrincipale : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void EtatAuDemarrage();
    void PlaceDesControles_data();
    void PlaceDesControles();
    void ImageSousLesControles();
    void ImageCouvreLaFenetre_data();
    void ImageCouvreLaFenetre();
    void ImageNetteAgrandie();
    void ImageASaTailleEntiere_data();
    void ImageASaTailleEntiere();
    void OrdreDeTabulation();

    void Frappe_data();
    void Frappe();
    void FrappeHorsAscii_data();
    void FrappeHorsAscii();
    void SaisieParMethode_data();
    void SaisieParMethode();

    void Conversion_data();
    void Conversion();
    void NombreModifie();
    void EntreeDansLaZone_data();
    void EntreeDansLaZone();
    void ToucheSurBouton_data();
    void ToucheSurBouton();
    void AutreConversion();
    void CollageRefuse();
    void CollageAnnulable();
    void LignesEntieres();
    void FocusVisibleSurConvertir();
    void CollageSansFinDeLigne_data();
    void CollageSansFinDeLigne();
    void CollageParLeMenu();
    void CollageCommeFrappe_data();
    void CollageCommeFrappe();
    void CollageLongRefuse();
    void NombreEntierSurSaLigne();
    void LexiqueManquant();
    void LexiqueFautif_data();
    void LexiqueFautif();
    void LexiqueRecritEnPlace();
    void GrammaireModifiee();
    void ResultatCopiable();
    void ResultatAuClavier();
    void Mnemoniques();
    void ChoixDeLaForme();
    void Verifier();
    void AuFeminin();
    void SelectionALaSouris_data();
    void SelectionALaSouris();
    void MotsTousLisibles_data();
    void MotsTousLisibles();
    void CourtCommeUnLabel();
    void CoupuresAuxEspaces();
    void CopieDuTexteExact();
    void BoutonParDefaut();
    void EntreeDepuisLeResultat();
    void ThemeSombre();
    void ImageDeFond_data();
    void ImageDeFond();
    void GrandJpeg();
    void JpegTropGrand();
    void NomsAccessibles();
    void TraductionsDeQt();
    void MenusEnFrancais_data();
    void MenusEnFrancais();

private:
    FrmPrincipale& Fenetre() { return *fenetre_; }
    void Taper(const QString& texte) { QTest::keyClicks(Fenetre().TxtNombre, texte); }

    std::unique_ptr<FrmPrincipale> fenetre_;
};

void TestFrmPrincipale::initTestCase() {
    ModuleVbn::CheminIni = VBNUM_LEXIQUE;
}

void TestFrmPrincipale::init() {
    fenetre_ = std::make_unique<FrmPrincipale>();
    fenetre_->Charger();
    fenetre_->show();
    QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
}

void TestFrmPrincipale::cleanup() {
    fenetre_.reset();
    ModuleVbn::CheminIni = VBNUM_LEXIQUE;
    QGuiApplication::clipboard()->clear();
}

void TestFrmPrincipale::EtatAuDemarrage() {
    FrmPrincipale& f = Fenetre();
    QCOMPARE(f.windowTitle(), QStringLiteral("Conversion de nombres en lettres"));
    QCOMPARE(f.size(), QSize(427, 284));
    QVERIFY(!f.windowIcon().isNull());
    const QRect ecran = f.screen()->availableGeometry();
    QVERIFY2((f.geometry().center() - ecran.center()).manhattanLength() <= 2,
             "la fenêtre n'est pas au centre de l'écran");

    QCOMPARE(f.focusWidget(), f.TxtNombre);
    QVERIFY(f.TxtNombre->text().isEmpty());
    QVERIFY(f.LblConverti->text().isEmpty());
    QVERIFY(f.CmdConvertir->isVisible());
    QVERIFY(f.CmdFin->isVisible());
    QVERIFY(!f.CmdNewConv->isVisible());
    // "Nombre" is chosen at each start.
    QVERIFY(f.Option(Forme::Nombre)->isChecked());
    QVERIFY(!f.Option(Forme::Montant)->isChecked() && !f.Option(Forme::Rang)->isChecked());
    for (QRadioButton* option :
         {f.Option(Forme::Nombre), f.Option(Forme::Montant), f.Option(Forme::Rang)}) {
        QVERIFY(option->isVisible());
    }

    // The empty result area is a white rectangle with navy text, on the grey window.
    QCOMPARE(f.palette().color(QPalette::Window), QColor(224, 224, 224));
    QImage blanc(f.LblConverti->size(), QImage::Format_RGB32);
    blanc.fill(Qt::white);
    QCOMPARE(f.LblConverti->grab().toImage().convertToFormat(QImage::Format_RGB32), blanc);
    QCOMPARE(f.LblConverti->palette().color(QPalette::Text), QColor(0, 0, 128));
    // No scroll bar is made while the words fit.
    QVERIFY(f.LblConverti->verticalScrollBar() == nullptr);
    QVERIFY(!f.Label2->autoFillBackground());
    QVERIFY(f.Label2->font().bold());
    QCOMPARE(f.Label2->font().pointSizeF(), 9.75);
    QCOMPARE(f.TxtNombre->font().pointSizeF(), 9.75);
    QVERIFY(!f.TxtNombre->font().bold());
    QCOMPARE(f.LblConverti->font().pointSizeF(), 12.0);
    QVERIFY(!f.ImgFond->pixmap().isNull());
}

void TestFrmPrincipale::PlaceDesControles_data() {
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QRect>("place");
    QTest::newRow("CmdNewConv") << "CmdNewConv" << QRect(248, 248, 113, 25);
    QTest::newRow("CmdFin") << "CmdFin" << QRect(376, 248, 41, 25);
    QTest::newRow("CmdConvertir") << "CmdConvertir" << QRect(168, 88, 81, 25);
    QTest::newRow("TxtNombre") << "TxtNombre" << QRect(208, 40, 169, 25);
    QTest::newRow("Label2") << "Label2" << QRect(32, 40, 161, 25);
    QTest::newRow("LblConverti") << "LblConverti" << QRect(16, 144, 387, 88);
    // Four choices one under the other, above the result.
    QTest::newRow("OptNombre") << "OptNombre" << QRect(32, 76, 105, 16);
    QTest::newRow("OptMontant") << "OptMontant" << QRect(32, 92, 105, 16);
    QTest::newRow("OptRang") << "OptRang" << QRect(32, 108, 105, 16);
    QTest::newRow("OptVerifier") << "OptVerifier" << QRect(32, 124, 105, 16);
    QTest::newRow("ChkFeminin") << "ChkFeminin" << QRect(168, 120, 105, 16);
}

void TestFrmPrincipale::PlaceDesControles() {
    QFETCH(QString, controle);
    QFETCH(QRect, place);
    auto* widget = Fenetre().findChild<QWidget*>(controle);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->geometry(), place);
}

// Whatever lies over the picture is the control the user sees, at every corner of it.
void TestFrmPrincipale::ImageSousLesControles() {
    FrmPrincipale& f = Fenetre();
    f.CmdNewConv->show();
    for (QWidget* controle : std::initializer_list<QWidget*>{
             f.CmdNewConv, f.CmdFin, f.CmdConvertir, f.TxtNombre, f.Label2, f.LblConverti,
             f.Option(Forme::Nombre), f.Option(Forme::Montant), f.Option(Forme::Rang)}) {
        const QRect place = controle->geometry();
        for (const QPoint coin : {place.topLeft(), place.bottomRight()}) {
            QWidget* dessus = f.childAt(coin);
            QVERIFY2(dessus == controle || (dessus != nullptr && dessus->parent() == controle),
                     qPrintable(controle->objectName()));
        }
    }
    QCOMPARE(f.childAt(2, 2), f.ImgFond);
    QCOMPARE(f.childAt(420, 278), f.ImgFond);
}

// The window shrinks no further than its controls: "FIN" always shows whole.
void TestFrmPrincipale::ImageCouvreLaFenetre_data() {
    QTest::addColumn<QSize>("demandee");
    QTest::addColumn<QSize>("taille");
    QTest::newRow("plus grande") << QSize(800, 500) << QSize(800, 500);
    QTest::newRow("plus petite que les contrôles") << QSize(200, 120) << QSize(427, 283);
    QTest::newRow("étirée en largeur") << QSize(700, 150) << QSize(700, 283);
    QTest::newRow("revenue à la taille de départ") << QSize(427, 284) << QSize(427, 284);
}

void TestFrmPrincipale::ImageCouvreLaFenetre() {
    QFETCH(QSize, demandee);
    QFETCH(QSize, taille);
    FrmPrincipale& f = Fenetre();
    f.resize(demandee);
    QTRY_COMPARE(f.size(), taille);
    QVERIFY(f.rect().contains(f.CmdFin->geometry()));
    QCOMPARE(f.ImgFond->geometry(), QRect(QPoint(0, 0), taille));
    // The controls stay where the layout put them, cut off when the window is too small.
    QCOMPARE(f.LblConverti->geometry(), QRect(16, 144, 387, 88));
    QCOMPARE(f.CmdFin->geometry(), QRect(376, 248, 41, 25));
}

// A window grown past the picture's first size has the picture decoded again from the file, as
// large as the window shows it or as the file holds it: never stretched from its first size.
void TestFrmPrincipale::ImageNetteAgrandie() {
    FrmPrincipale& f = Fenetre();
    const QSize fichier =
        QImageReader(QString::fromStdString(ModuleImage::CheminImage().string())).size();
    const QSize depart = f.ImgFond->pixmap().size();
    QVERIFY(depart.width() < fichier.width());
    for (const QSize taille : {QSize(640, 426), QSize(1000, 700)}) {
        f.resize(taille);
        const QSize voulue = (QSizeF(taille) * f.devicePixelRatioF()).toSize().boundedTo(fichier);
        QTRY_COMPARE(f.ImgFond->pixmap().size(), voulue);
    }
    // Smaller again, the sharper picture stays: nothing is decoded a second time for less.
    const qint64 image = f.ImgFond->pixmap().cacheKey();
    f.resize(427, 284);
    QTest::qWait(50);
    QCOMPARE(f.ImgFond->pixmap().cacheKey(), image);
}

// A picture at the control's own size is drawn pixel for pixel, every line of it, whatever its
// height: each pixel of the fixture has its own colour.
void TestFrmPrincipale::ImageASaTailleEntiere_data() {
    QTest::addColumn<QSize>("taille");
    QTest::newRow("une ligne") << QSize(5, 1);
    QTest::newRow("hauteur d'un nombre entier de bandes") << QSize(7, 16);
    QTest::newRow("dernière bande partielle") << QSize(9, 21);
    QTest::newRow("taille de la fenêtre") << QSize(427, 284);
}

void TestFrmPrincipale::ImageASaTailleEntiere() {
    QFETCH(QSize, taille);
    QImage image(taille, QImage::Format_RGB32);
    for (int y = 0; y < taille.height(); ++y) {
        for (int x = 0; x < taille.width(); ++x) {
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + (y / 256)));
        }
    }
    ImgEtiree controle;
    controle.setPixmap(QPixmap::fromImage(image));
    controle.resize(taille);
    QCOMPARE(controle.grab().toImage().convertToFormat(QImage::Format_RGB32), image);
}

void TestFrmPrincipale::OrdreDeTabulation() {
    FrmPrincipale& f = Fenetre();
    const auto suivre = [&](std::initializer_list<QWidget*> ordre) {
        for (QWidget* attendu : ordre) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), attendu);
        }
    };
    QCOMPARE(QApplication::focusWidget(), f.TxtNombre);
    // "Autre conversion" is hidden, so it is skipped, and so is the empty result; the label
    // never takes the focus. The ways of writing come between the box and "Convertir", Tab
    // stopping at the one chosen.
    suivre({f.Option(Forme::Nombre), f.ChkFeminin(), f.CmdConvertir, f.CmdFin, f.TxtNombre});
    Taper(QStringLiteral("3"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    // The result, once it holds words, comes last.
    suivre({f.Option(Forme::Nombre), f.ChkFeminin(), f.CmdConvertir, f.CmdFin, f.CmdNewConv,
            f.LblConverti, f.TxtNombre});
    f.Option(Forme::Rang)->click();
    suivre({f.Option(Forme::Rang), f.ChkFeminin(), f.CmdConvertir, f.CmdFin, f.CmdNewConv,
            f.LblConverti, f.TxtNombre});
    // Greyed where it cannot apply, « Au féminin » is passed by.
    f.Option(Forme::Montant)->click();
    suivre({f.Option(Forme::Montant), f.CmdConvertir});
}

// Real key events, as Qt delivers them to the box.
void TestFrmPrincipale::Frappe_data() {
    QTest::addColumn<QTestEventList>("touches");
    QTest::addColumn<QString>("attendu");
    const auto frappe = [](const char* texte) {
        QTestEventList touches;
        touches.addKeyClicks(QString::fromUtf8(texte));
        return touches;
    };

    QTest::newRow("point en virgule, lettre refusée") << frappe("21.5x") << "21,5";
    QTest::newRow("plusieurs virgules") << frappe(",1,,2,") << ",1,,2,";
    QTest::newRow("ni signe, ni espace, ni lettre") << frappe("-1 2+3e/") << "123";

    QTestEventList pave;
    pave.addKeyClick(Qt::Key_4, Qt::KeypadModifier);
    pave.addKeyClick(Qt::Key_Period, Qt::KeypadModifier);
    pave.addKeyClick(Qt::Key_2, Qt::KeypadModifier);
    QTest::newRow("pavé numérique") << pave << "4,2";

    QTestEventList alt = frappe("7");
    alt.addKeyClick(Qt::Key_X, Qt::AltModifier);
    alt.addKeyClick(Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("lettre avec Alt ou AltGr") << alt << "7";

    QTestEventList retour = frappe("123");
    retour.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("retour arrière efface") << retour << "12";

    QTestEventList debut = frappe("25");
    debut.addKeyClick(Qt::Key_Home);
    debut.addKeyClicks(QStringLiteral("1"));
    debut.addKeyClick(Qt::Key_End);
    debut.addKeyClicks(QStringLiteral("0"));
    QTest::newRow("début et fin de ligne") << debut << "1250";

    QTestEventList fleches = frappe("135");
    fleches.addKeyClick(Qt::Key_Left);
    fleches.addKeyClick(Qt::Key_Left);
    fleches.addKeyClick(Qt::Key_Delete);
    QTest::newRow("flèches et suppression") << fleches << "15";

    QTestEventList copie = frappe("12");
    copie.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    copie.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    copie.addKeyClick(Qt::Key_End);
    copie.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTest::newRow("tout sélectionner, copier, coller") << copie << "1212";

    QTestEventList coupe = frappe("34");
    coupe.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    coupe.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    coupe.addKeyClicks(QStringLiteral("5"));
    coupe.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTest::newRow("couper puis coller") << coupe << "534";

    QTestEventList annule = frappe("9");
    annule.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    annule.addKeyClick(Qt::Key_Delete);
    annule.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    QTest::newRow("annuler") << annule << "9";

    QTestEventList echap = frappe("6");
    echap.addKeyClick(Qt::Key_Escape);
    echap.addKeyClick(Qt::Key_Enter);
    QTest::newRow("Échap et Entrée ne changent rien") << echap << "6";
}

void TestFrmPrincipale::Frappe() {
    QFETCH(QTestEventList, touches);
    QFETCH(QString, attendu);
    touches.simulate(Fenetre().TxtNombre);
    QCOMPARE(Fenetre().TxtNombre->text(), attendu);
    QVERIFY(Fenetre().isVisible());
}

// Keys of a French keyboard whose characters lie beyond ASCII.
void TestFrmPrincipale::FrappeHorsAscii_data() {
    QTest::addColumn<Qt::Key>("touche");
    QTest::addColumn<QString>("caractere");
    QTest::newRow("é") << Qt::Key_Eacute << QStringLiteral(u"é");
    QTest::newRow("²") << Qt::Key_twosuperior << QStringLiteral(u"²");
    QTest::newRow("€") << Qt::Key_unknown << QStringLiteral(u"€");
    QTest::newRow("espace insécable") << Qt::Key_unknown << QStringLiteral(u"\u00A0");
}

void TestFrmPrincipale::FrappeHorsAscii() {
    QFETCH(Qt::Key, touche);
    QFETCH(QString, caractere);
    QLineEdit* zone = Fenetre().TxtNombre;
    Taper(QStringLiteral("8"));
    QTest::sendKeyEvent(QTest::Click, zone, touche, caractere, Qt::NoModifier);
    QCOMPARE(zone->text(), QStringLiteral("8"));
}

// What dead keys, compose sequences and input methods hand over as committed text.
void TestFrmPrincipale::SaisieParMethode_data() {
    QTest::addColumn<QString>("composition");
    QTest::addColumn<QString>("validation");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("chiffres et point") << ""
                                       << "3.25"
                                       << "3,25";
    QTest::newRow("touche morte puis é") << QStringLiteral(u"´") << QStringLiteral(u"é") << "";
    QTest::newRow("chiffres pleine chasse") << "" << QStringLiteral(u"１２") << "";
    QTest::newRow("mélange") << "" << QStringLiteral(u"4ê,x5") << "4,5";
}

void TestFrmPrincipale::SaisieParMethode() {
    QFETCH(QString, composition);
    QFETCH(QString, validation);
    QFETCH(QString, attendu);
    QLineEdit* zone = Fenetre().TxtNombre;
    if (!composition.isEmpty()) {
        QInputMethodEvent enCours(composition, {});
        QCoreApplication::sendEvent(zone, &enCours);
    }
    QInputMethodEvent fin;
    fin.setCommitString(validation);
    QCoreApplication::sendEvent(zone, &fin);
    QCOMPARE(zone->text(), attendu);
}

void TestFrmPrincipale::Conversion_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("décimal") << "21,5" << QStringLiteral(u"vingt-et une unités cinq dixièmes");
    QTest::newRow("un seul mot") << "1"
                                 << "un";
    // The words come as they are: the two spaces after "cent" stay.
    QTest::newRow("deux espaces gardées")
        << "100,5" << QStringLiteral(u"cent  unités cinq dixièmes");
    QTest::newRow("le plus grand, sur plusieurs lignes")
        << "999999999999"
        << QStringLiteral(u"neuf cent nonante-neuf milliards neuf cent nonante-neuf millions neuf "
                          u"cent nonante-neuf mille neuf cent nonante-neuf");
    QTest::newRow("zone vide") << "" << QStringLiteral(u"Tapez un nombre dans la case.");
    QTest::newRow("deux virgules refusées")
        << "1,2,3" << QStringLiteral(u"Le nombre contient 2 virgules ; une seule est permise.");
}

void TestFrmPrincipale::Conversion() {
    QFETCH(QString, nombre);
    QFETCH(QString, attendu);
    FrmPrincipale& f = Fenetre();
    Taper(nombre);
    QTest::mouseClick(f.CmdConvertir, Qt::LeftButton);
    QCOMPARE(f.LblConverti->text(), Typographie(attendu));
    QCOMPARE(f.TxtNombre->text(), nombre);
    QVERIFY(f.CmdNewConv->isVisible());
    // A second press with a new converter gives the same words.
    QTest::mouseClick(f.CmdConvertir, Qt::LeftButton);
    QCOMPARE(f.LblConverti->text(), Typographie(attendu));
}

// Typing leaves the last result up until the next press, which converts the edited number.
void TestFrmPrincipale::NombreModifie() {
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("2"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QCOMPARE(f.LblConverti->text(), QStringLiteral("deux"));
    Taper(QStringLiteral("1"));
    QCOMPARE(f.LblConverti->text(), QStringLiteral("deux"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QCOMPARE(f.LblConverti->text(), QStringLiteral("vingt-et un"));
}

void TestFrmPrincipale::EntreeDansLaZone_data() {
    QTest::addColumn<Qt::Key>("touche");
    QTest::addColumn<Qt::KeyboardModifiers>("modificateurs");
    QTest::newRow("Entrée") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("Entrée du pavé") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestFrmPrincipale::EntreeDansLaZone() {
    QFETCH(Qt::Key, touche);
    QFETCH(Qt::KeyboardModifiers, modificateurs);
    FrmPrincipale& f = Fenetre();
    QSignalSpy pressions(f.CmdConvertir, &QPushButton::clicked);
    Taper(QStringLiteral("21.5"));
    QTest::keyClick(f.TxtNombre, touche, modificateurs);
    QCOMPARE(pressions.count(), 1);
    QCOMPARE(f.LblConverti->text(), QStringLiteral(u"vingt-et une unités cinq dixièmes"));
    QCOMPARE(f.TxtNombre->text(), QStringLiteral("21,5"));
    QCOMPARE(QApplication::focusWidget(), f.TxtNombre);
    QVERIFY(f.CmdNewConv->isVisible());
}

void TestFrmPrincipale::ToucheSurBouton_data() {
    QTest::addColumn<Qt::Key>("touche");
    QTest::newRow("Espace") << Qt::Key_Space;
    QTest::newRow("Entrée") << Qt::Key_Return;
    QTest::newRow("Entrée du pavé") << Qt::Key_Enter;
}

void TestFrmPrincipale::ToucheSurBouton() {
    QFETCH(Qt::Key, touche);
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("2"));
    f.CmdConvertir->setFocus();
    QTest::keyClick(f.CmdConvertir, touche);
    QCOMPARE(f.LblConverti->text(), QStringLiteral("deux"));

    f.CmdNewConv->setFocus();
    QTest::keyClick(f.CmdNewConv, touche);
    QVERIFY(f.LblConverti->text().isEmpty());
    QVERIFY(!f.CmdNewConv->isVisible());
}

void TestFrmPrincipale::AutreConversion() {
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("15"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QCOMPARE(f.LblConverti->text(), QStringLiteral("quinze"));
    f.CmdNewConv->setFocus();
    QTest::mouseClick(f.CmdNewConv, Qt::LeftButton);
    QVERIFY(f.LblConverti->text().isEmpty());
    QVERIFY(f.TxtNombre->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.TxtNombre);
    QVERIFY(!f.CmdNewConv->isVisible());
    // Back at the start: typing goes into the box again.
    Taper(QStringLiteral("4"));
    QCOMPARE(f.TxtNombre->text(), QStringLiteral("4"));
}

// Pasted text bypasses the filter; the converter then says what it will not read.
void TestFrmPrincipale::CollageRefuse() {
    FrmPrincipale& f = Fenetre();
    QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
    QTest::keyClick(f.TxtNombre, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.TxtNombre->text(), QStringLiteral("12a"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QCOMPARE(f.LblConverti->text(),
             Typographie(u"Caractère non autorisé : « a » en position 3. Seuls les chiffres et "
                         u"une virgule sont acceptés."));
    QVERIFY(f.CmdNewConv->isVisible());
}

// "Convertir" focused does not look as "Convertir" only drawn as the default button: the focus
// shows where the keyboard is.
void TestFrmPrincipale::FocusVisibleSurConvertir() {
    FrmPrincipale& f = Fenetre();
    QVERIFY(f.CmdConvertir->isDefault());
    const QImage defaut = f.CmdConvertir->grab().toImage();
    f.CmdConvertir->setFocus();
    QTRY_VERIFY(f.CmdConvertir->hasFocus());
    QVERIFY(f.CmdConvertir->isDefault());
    const QImage focus = f.CmdConvertir->grab().toImage();
    QCOMPARE(focus.size(), defaut.size());
    QVERIFY(focus != defaut);
}

// A result that scrolls shows whole lines only, wherever it is scrolled to: below the last whole
// line the frame holds, nothing of the next one is drawn.
void TestFrmPrincipale::LignesEntieres() {
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("777777777777,777777777777"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QScrollBar* barre = f.LblConverti->verticalScrollBar();
    QVERIFY(barre != nullptr && barre->isVisible());
    const QTextLayout& mise = f.LblConverti->MiseEnPage();
    const int pas = static_cast<int>(std::ceil(mise.lineAt(0).height()));
    const int marge = 3;
    const int visibles = (f.LblConverti->height() - 2 * marge) / pas;
    QCOMPARE(barre->maximum(), (mise.lineCount() - visibles) * pas);
    const QColor blanc(255, 255, 255);
    for (const int demande : {0, 7, pas + 1, barre->maximum()}) {
        barre->setValue(demande);
        QCOMPARE(barre->value() % pas, 0);
        const QImage cadre = f.LblConverti->grab().toImage();
        const int largeur = barre->x();
        for (int y = marge + visibles * pas; y < f.LblConverti->height() - marge; ++y) {
            for (int x = marge; x < largeur - marge; ++x) {
                QCOMPARE(cadre.pixelColor(x, y), blanc);
            }
        }
    }
}

// Each paste is one step of Ctrl+Z, apart from what was typed before and after it.
void TestFrmPrincipale::CollageAnnulable() {
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("345"));
    QTest::keyClick(f.TxtNombre, Qt::Key_V, Qt::ControlModifier);
    Taper(QStringLiteral("6"));
    QTest::keyClick(f.TxtNombre, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.TxtNombre->text(), QStringLiteral("123456345"));
    for (const QString& avant :
         {QStringLiteral("123456"), QStringLiteral("12345"), QStringLiteral("12"), QString()}) {
        QTest::keyClick(f.TxtNombre, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.TxtNombre->text(), avant);
    }
}

// A spreadsheet cell copies with a line end after it: one line end at the very end of the
// pasted text goes, whichever way the paste comes; nothing else about the text changes.
void TestFrmPrincipale::CollageSansFinDeLigne_data() {
    QTest::addColumn<QString>("presse");
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("colle");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QKeySequence>("touches");
    const QKeySequence ctrlV(Qt::CTRL | Qt::Key_V);
    const QKeySequence majInser(Qt::SHIFT | Qt::Key_Insert);
    QTest::newRow("CRLF") << "21,5\r\n"
                          << ""
                          << "21,5"
                          << "vingt-et une unités cinq dixièmes" << ctrlV;
    QTest::newRow("LF") << "21,5\n"
                        << ""
                        << "21,5"
                        << "vingt-et une unités cinq dixièmes" << ctrlV;
    QTest::newRow("CR") << "7\r"
                        << ""
                        << "7"
                        << "sept" << ctrlV;
    QTest::newRow("Maj+Inser") << "7\r\n"
                               << ""
                               << "7"
                               << "sept" << majInser;
    QTest::newRow("au milieu du texte") << "2\n"
                                        << "15"
                                        << "125"
                                        << "cent vingt-cinq" << ctrlV;
    // Only one line end, and only at the end; the rest stays for the converter to name.
    QTest::newRow("deux fins") << "7\n\n"
                               << ""
                               << "7\n"
                               << "" << ctrlV;
    QTest::newRow("fin en tête") << "\n7"
                                 << ""
                                 << "\n7"
                                 << "" << ctrlV;
    QTest::newRow("espace après") << "7\n "
                                  << ""
                                  << "7\n "
                                  << "" << ctrlV;
}

void TestFrmPrincipale::CollageSansFinDeLigne() {
    QFETCH(QString, presse);
    QFETCH(QString, avant);
    QFETCH(QString, colle);
    QFETCH(QString, attendu);
    QFETCH(QKeySequence, touches);
    FrmPrincipale& f = Fenetre();
    Taper(avant);
    // Into the middle of what is there already.
    f.TxtNombre->setCursorPosition(static_cast<int>(avant.size() / 2));
    QGuiApplication::clipboard()->setText(presse);
    QTest::keySequence(f.TxtNombre, touches);
    QCOMPARE(f.TxtNombre->text(), colle);
    // The clipboard keeps what was copied.
    QCOMPARE(QGuiApplication::clipboard()->text(), presse);
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    if (!attendu.isEmpty()) {
        QCOMPARE(f.LblConverti->text(), Typographie(attendu));
    } else {
        QVERIFY(f.LblConverti->text().startsWith(Typographie(u"Caractère non autorisé : ")));
    }
}

// A paste of any length is kept whole, and gives what the same text typed, or given to
// vbnum-cli, gives: a full stop is a comma, digits grouped by three are read.
void TestFrmPrincipale::CollageCommeFrappe_data() {
    QTest::addColumn<QString>("colle");
    QTest::addColumn<QString>("tape");
    QTest::newRow("40 000 zéros devant") << QString(40000, u'0') + QStringLiteral("21,5") << "21,5";
    QTest::newRow("un point") << "1.5"
                              << "1,5";
    QTest::newRow("groupes d'espaces") << "1 234,5"
                                       << "1234,5";
    QTest::newRow("groupes d'espaces insécables")
        << QStringLiteral(u"1\u00A0234\u202F567") << "1234567";
}

void TestFrmPrincipale::CollageCommeFrappe() {
    QFETCH(QString, colle);
    QFETCH(QString, tape);
    FrmPrincipale& f = Fenetre();
    Taper(tape);
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    const QString attendu = f.LblConverti->text();
    QVERIFY(!attendu.isEmpty() && !attendu.startsWith(u"Caract"));
    f.TxtNombre->clear();
    QGuiApplication::clipboard()->setText(colle);
    QTest::keyClick(f.TxtNombre, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.TxtNombre->text().size(), colle.size());
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QCOMPARE(f.LblConverti->text(), attendu);
}

// What the converter cannot read in a long paste is named, wherever it lies.
void TestFrmPrincipale::CollageLongRefuse() {
    FrmPrincipale& f = Fenetre();
    QGuiApplication::clipboard()->setText(QString(39999, u'1') + u'a');
    QTest::keyClick(f.TxtNombre, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QCOMPARE(f.LblConverti->text(),
             Typographie(u"Caractère non autorisé : « a » en position 40000. Seuls les chiffres "
                         u"et une virgule sont acceptés."));
}

// The box's own menu pastes the same way, over the selected text.
void TestFrmPrincipale::CollageParLeMenu() {
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("999"));
    f.TxtNombre->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("21,5\r\n"));
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(5, 5),
                           f.TxtNombre->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(f.TxtNombre, &clic);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* coller = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"))) {
            coller = action;
        }
    }
    QVERIFY(coller);
    QVERIFY(coller->isEnabled());
    coller->trigger();
    menu->close();
    QCOMPARE(f.TxtNombre->text(), QStringLiteral("21,5"));
}

void TestFrmPrincipale::LexiqueManquant() {
    OutilsTest::DossierTemporaire dossier;
    ModuleVbn::CheminIni = dossier / "Vbnum.ini";
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("5"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    const QString chemin = QString::fromStdString(ModuleVbn::CheminIni.string());
    QCOMPARE(f.LblConverti->text(),
             Typographie(
                 QStringLiteral(u"Le lexique « %1 » est introuvable ou illisible.").arg(chemin)));
}

// The faults users made in the lexicon: the label shows the right words, or the refusal that
// says which word of the lexicon is wrong and why.
void TestFrmPrincipale::LexiqueFautif_data() {
    QTest::addColumn<QString>("faute");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("attendu"); // %1 is the lexicon's path
    QTest::newRow("clé 7 supprimée")
        << "Cle7Supprimee"
        << "0,7"
        << QStringLiteral(u"Le lexique « %1 » n'a pas de mot pour la clé 7 de la section "
                          u"[Chiffres].");
    QTest::newRow("clé 7 supprimée, 21,5 sans 7")
        << "Cle7Supprimee"
        << "21,5" << QStringLiteral(u"vingt-et une unités cinq dixièmes");
    QTest::newRow("[Chifres]") << "SectionMalNommee"
                               << "42"
                               << QStringLiteral(u"Le lexique « %1 » n'a pas de mot pour la clé 40 "
                                                 u"de la section [Chiffres].");
    QTest::newRow("UTF-8 sans marque")
        << "Utf8SansMarque"
        << "20"
        << QStringLiteral(u"Le mot de la clé 0 de la section [Chiffres] du lexique « %1 » est « "
                          u"zÃ©ro » : le lexique semble enregistré en UTF-8 sans marque, au lieu "
                          u"de Windows-1252.");
    QTest::newRow("zero sans accent")
        << "ZeroSansAccent"
        << "90"
        << QStringLiteral(u"Le mot de la clé 0 de la section [Chiffres] du lexique « %1 » est « "
                          u"zero » et non exactement « zéro » : 90 s'écrirait « nonante-zero ».");
    QTest::newRow("commentaire après le mot")
        << "CommentaireEnLigne"
        << "72"
        << QStringLiteral(u"Le mot de la clé 70 de la section [Chiffres] du lexique « %1 » est « "
                          u"septante ; usage belge » : il semble porter un commentaire.");
}

void TestFrmPrincipale::LexiqueFautif() {
    QFETCH(QString, faute);
    QFETCH(QString, nombre);
    QFETCH(QString, attendu);
    OutilsTest::DossierTemporaire dossier;
    OutilsTest::EcrireOctets(
        dossier / "Vbnum.ini",
        OutilsTest::FauteConnue(faute.toStdString(), OutilsTest::LireOctets(VBNUM_LEXIQUE)).octets);
    ModuleVbn::CheminIni = dossier / "Vbnum.ini";
    FrmPrincipale& f = Fenetre();
    Taper(nombre);
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    if (attendu.contains(QStringLiteral("%1"))) {
        attendu = attendu.arg(QString::fromStdString(ModuleVbn::CheminIni.string()));
    }
    QCOMPARE(f.LblConverti->text(), Typographie(attendu));
}

// Another process saves the lexicon in place over and over, as `cat autre.ini > Vbnum.ini` does,
// while the user converts, each save leaving the file alone a little longer than it takes to
// settle: each press shows the whole words, never a word missing from the file half saved.
void TestFrmPrincipale::LexiqueRecritEnPlace() {
    OutilsTest::DossierTemporaire dossier;
    const std::string livre = OutilsTest::LireOctets(VBNUM_LEXIQUE);
    OutilsTest::EcrireOctets(dossier / "a.ini", livre);
    // The same words without the comments.
    OutilsTest::EcrireOctets(dossier / "b.ini", livre.substr(livre.find('[')));
    ModuleVbn::CheminIni = dossier / "Vbnum.ini";
    OutilsTest::EcrireOctets(ModuleVbn::CheminIni, livre);
    const QString lexique =
        Typographie(QStringLiteral(u"Le lexique « %1 » ")
                        .arg(QString::fromStdString(ModuleVbn::CheminIni.string())));
    const OutilsTest::ReecritureEnBoucle reecriture(
        ModuleVbn::CheminIni, {dossier / "a.ini", dossier / "b.ini"},
        ModuleProfil::TempsDeRepos + std::chrono::milliseconds(100));
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("21,5"));
    for (int i = 0; i < 200; ++i) {
        QTest::mouseClick(f.CmdConvertir, Qt::LeftButton);
        const QString vu = f.LblConverti->text();
        QCOMPARE(vu, QStringLiteral(u"vingt-et une unités cinq dixièmes"));
        QTest::qWait(5);
    }
}

// The choice of writing is the lexicon's: an edit of [Grammaire] shows at the next press of
// Convertir, with no setting in the window.
void TestFrmPrincipale::GrammaireModifiee() {
    OutilsTest::DossierTemporaire dossier;
    const std::string livre = OutilsTest::LireOctets(VBNUM_LEXIQUE);
    ModuleVbn::CheminIni = dossier / "Vbnum.ini";
    const auto avec = [&](const std::string& grammaire) {
        OutilsTest::EcrireOctets(ModuleVbn::CheminIni,
                                 "[Grammaire]\r\n" + grammaire + "\r\n" + livre);
    };
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("21,5"));
    avec("Orthographe=traditionnelle");
    QTest::mouseClick(f.CmdConvertir, Qt::LeftButton);
    QCOMPARE(f.LblConverti->text(), QStringLiteral(u"vingt et une unités et cinq dixièmes"));
    avec("Orthographe=rectifi\xE9"
         "e");
    QTest::mouseClick(f.CmdConvertir, Qt::LeftButton);
    QCOMPARE(f.LblConverti->text(), QStringLiteral(u"vingt-et-une unités et cinq dixièmes"));
    OutilsTest::EcrireOctets(ModuleVbn::CheminIni, livre);
    QTest::mouseClick(f.CmdConvertir, Qt::LeftButton);
    QCOMPARE(f.LblConverti->text(), QStringLiteral(u"vingt-et une unités cinq dixièmes"));
}

// The words can be selected with the mouse and copied.
void TestFrmPrincipale::ResultatCopiable() {
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("21,5"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QWidget* resultat = f.LblConverti;
    QTest::mousePress(resultat, Qt::LeftButton, {}, QPoint(0, 8));
    QTest::mouseMove(resultat, QPoint(resultat->width() - 1, 8));
    QTest::mouseRelease(resultat, Qt::LeftButton, {}, QPoint(resultat->width() - 1, 8));
    QCOMPARE(f.LblConverti->selectedText(), QStringLiteral(u"vingt-et une unités cinq dixièmes"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral(u"vingt-et une unités cinq dixièmes"));
    QCOMPARE(QApplication::focusWidget(), f.LblConverti);
}

// And without a mouse: Shift+Tab from the box reaches the words, Ctrl+A and Ctrl+C copy them.
void TestFrmPrincipale::ResultatAuClavier() {
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("21,5"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QTest::keyClick(f.TxtNombre, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), f.LblConverti);
    QTest::keyClick(f.LblConverti, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.LblConverti, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral(u"vingt-et une unités cinq dixièmes"));
    // It shows that it has the focus: the frame differs from the same words without it.
    const QImage avecFocus = f.LblConverti->grab().toImage();
    f.TxtNombre->setFocus();
    QVERIFY(f.LblConverti->grab().toImage() != avecFocus);
}

// The letters marked in the captions: Alt and the letter press the button, or give the box the
// focus for the label's.
void TestFrmPrincipale::Mnemoniques() {
    FrmPrincipale& f = Fenetre();
    QCOMPARE(f.CmdConvertir->text(), QStringLiteral("&Convertir"));
    QCOMPARE(f.Label2->text(), QStringLiteral(u"&Nombre à convertir :"));
    Taper(QStringLiteral("12"));
    // A button pressed by its letter shows itself pressed for a moment, then clicks.
    QTest::keyClick(f.TxtNombre, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(f.LblConverti->text(), QStringLiteral("douze"));
    QTest::keyClick(f.TxtNombre, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(f.LblConverti->text().isEmpty());
    f.CmdFin->setFocus();
    QTest::keyClick(f.CmdFin, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), f.TxtNombre);
    // The ways of writing by their letters: O for "Nombre" (N is the label's), M, R.
    const std::pair<Qt::Key, QRadioButton*> options[] = {
        {Qt::Key_R, f.Option(Forme::Rang)},
        {Qt::Key_M, f.Option(Forme::Montant)},
        {Qt::Key_V, f.Option(ModuleChoix::Lecture())},
        {Qt::Key_O, f.Option(Forme::Nombre)}};
    for (const auto& [lettre, option] : options) {
        QTest::keyClick(QApplication::focusWidget(), lettre, Qt::AltModifier);
        QTRY_VERIFY2(option->isChecked(), qPrintable(option->objectName()));
    }
}

// « Vérifier »: the box takes the letters of words, typed and pasted whole; a faulty writing
// shows its digits and the remark (quatre-vingts takes its s when nothing follows it, Académie
// française) drawn in its own colour, neither the words' nor a refusal's; a text that says no
// number, as a refusal. Back to a number, the box's letters are refused.
void TestFrmPrincipale::Verifier() {
    FrmPrincipale& f = Fenetre();
    f.Option(ModuleChoix::Lecture())->click();
    QVERIFY(!f.ChkFeminin()->isEnabled());
    Taper(QStringLiteral("Quatre-vingt7 d'euros."));
    for (const QChar lettre : QStringLiteral(u"’é€")) {
        QTest::sendKeyEvent(QTest::Click, f.TxtNombre, Qt::Key_unknown, lettre, Qt::NoModifier);
    }
    QCOMPARE(f.TxtNombre->text(), QStringLiteral(u"Quatre-vingt d'euros’é"));
    f.TxtNombre->clear();
    Taper(QStringLiteral("quatre-vingt euros"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QVERIFY(f.LblConverti->text().startsWith(QStringLiteral(u"Montant\u00A0: 80. ")));
    QVERIFY(f.LblConverti->text().contains(QStringLiteral("quatre-vingts euros")));
    QVERIFY(f.LblConverti->Remarque() && !f.LblConverti->Refus());
    const ModuleFenetre::Couleur brun = ModuleAccessibilite::TexteRemarque;
    const QImage cadre = f.LblConverti->grab().toImage();
    QCOMPARE(cadre.pixelColor(0, 0), QColor(brun.rouge, brun.vert, brun.bleu));
    // Right: the digits alone, as words.
    f.TxtNombre->clear();
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Vingt et un euros et cinquante centimes."));
    QTest::keyClick(f.TxtNombre, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QCOMPARE(f.LblConverti->text(), QStringLiteral(u"Montant\u00A0: 21,50"));
    QVERIFY(!f.LblConverti->Remarque() && !f.LblConverti->Refus());
    f.TxtNombre->clear();
    Taper(QStringLiteral("vingt vingt"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QVERIFY(f.LblConverti->Refus() && !f.LblConverti->Remarque());
    f.Option(Forme::Nombre)->click();
    QVERIFY(f.LblConverti->Refus());
    QVERIFY(f.ChkFeminin()->isEnabled());
}

// « Au féminin », by its letter: a number and a rank in the feminine (Le Bon Usage: vingt et une,
// première), written again as it is checked; greyed for a sum, which keeps its currency's gender.
void TestFrmPrincipale::AuFeminin() {
    FrmPrincipale& f = Fenetre();
    QVERIFY(f.ChkFeminin()->isEnabled() && !f.ChkFeminin()->isChecked());
    Taper(QStringLiteral("1"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QCOMPARE(f.LblConverti->text(), QStringLiteral("un"));
    QTest::keyClick(f.TxtNombre, Qt::Key_U, Qt::AltModifier);
    QTRY_VERIFY(f.ChkFeminin()->isChecked());
    QCOMPARE(f.LblConverti->text(), QStringLiteral("une"));
    f.Option(Forme::Rang)->click();
    QCOMPARE(f.LblConverti->text(), QStringLiteral(u"première"));
    f.Option(Forme::Montant)->click();
    QVERIFY(!f.ChkFeminin()->isEnabled());
    QCOMPARE(f.LblConverti->text(), QStringLiteral("un euro"));
}

// Choosing a way of writing, by the mouse or the arrows, writes the shown number again that way:
// the words the converter gives for it, or its refusal.
void TestFrmPrincipale::ChoixDeLaForme() {
    FrmPrincipale& f = Fenetre();
    // A click on the button's round mark or its caption.
    const auto cliquer = [](QRadioButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    };
    Taper(QStringLiteral("2"));
    // Before any conversion, a choice only chooses.
    cliquer(f.Option(Forme::Rang));
    QVERIFY(f.Option(Forme::Rang)->isChecked());
    QVERIFY(f.LblConverti->text().isEmpty());
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QCOMPARE(f.LblConverti->text(), QStringLiteral(u"deuxième"));
    // The box edited, then another choice: its number as it stands now.
    Taper(QStringLiteral("1"));
    cliquer(f.Option(Forme::Montant));
    QCOMPARE(f.LblConverti->text(), QStringLiteral("vingt et un euros"));
    // The arrows move the choice, as in any group of option buttons.
    f.Option(Forme::Montant)->setFocus();
    QTest::keyClick(f.Option(Forme::Montant), Qt::Key_Up);
    QVERIFY(f.Option(Forme::Nombre)->isChecked());
    QCOMPARE(f.LblConverti->text(), QStringLiteral("vingt-et un"));
    QTest::keyClick(f.Option(Forme::Nombre), Qt::Key_Down);
    QTest::keyClick(f.Option(Forme::Montant), Qt::Key_Down);
    QVERIFY(f.Option(Forme::Rang)->isChecked());
    QCOMPARE(f.LblConverti->text(), QStringLiteral(u"vingt et unième"));
    // A rank has no decimals: the refusal shows in their place, and the box keeps its number.
    Taper(QStringLiteral(",5"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QVERIFY(f.LblConverti->text().startsWith(QStringLiteral("Un rang est un nombre entier")));
    QCOMPARE(f.TxtNombre->text(), QStringLiteral("21,5"));
    f.Option(Forme::Montant)->setFocus();
    QTest::keyClick(f.Option(Forme::Montant), Qt::Key_Space);
    QCOMPARE(f.LblConverti->text(), QStringLiteral("vingt et un euros et cinquante centimes"));
    // Enter on a button of the choice converts, as from the box: a choice made by its letter
    // leaves the focus there.
    f.TxtNombre->clear();
    Taper(QStringLiteral("2"));
    f.Option(Forme::Montant)->setFocus();
    QTest::keyClick(f.Option(Forme::Montant), Qt::Key_Return);
    QCOMPARE(f.LblConverti->text(), QStringLiteral("deux euros"));
    // "Autre conversion" keeps the choice; a new window has "Nombre" again.
    QTest::mouseClick(f.CmdNewConv, Qt::LeftButton);
    QVERIFY(f.Option(Forme::Montant)->isChecked());
    FrmPrincipale autre;
    autre.Charger();
    QVERIFY(autre.Option(Forme::Nombre)->isChecked());
}

// The mouse selects in the result as in any text: a double click takes a word, Shift and a click
// stretch the selection, a click inside it with no drag lets it go.
void TestFrmPrincipale::SelectionALaSouris_data() {
    QTest::addColumn<QString>("geste");
    QTest::addColumn<QString>("choisi");
    QTest::newRow("double clic") << "double 2"
                                 << "vingt";
    QTest::newRow("double clic après le trait") << "double 6"
                                                << "et";
    QTest::newRow("Maj et clic") << "clic 0|maj 12"
                                 << "vingt-et une";
    QTest::newRow("clic dans la sélection") << "tout|clic 3"
                                            << "";
}

void TestFrmPrincipale::SelectionALaSouris() {
    QFETCH(QString, geste);
    QFETCH(QString, choisi);
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("21,5"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    LblDefilant* resultat = f.LblConverti;
    // The middle of character i, where a user would point at it.
    const auto point = [resultat](int i) {
        return QRect(resultat->cursorRect(i).topLeft(), resultat->cursorRect(i + 1).bottomLeft())
            .center();
    };
    for (const QString& pas : geste.split(u'|')) {
        const QStringList mots = pas.split(u' ');
        if (mots[0] == u"tout") {
            resultat->selectAll();
        } else if (mots[0] == u"double") {
            QTest::mouseDClick(resultat, Qt::LeftButton, {}, point(mots[1].toInt()));
        } else {
            const Qt::KeyboardModifiers maj =
                mots[0] == u"maj" ? Qt::ShiftModifier : Qt::NoModifier;
            QTest::mouseClick(resultat, Qt::LeftButton, maj, point(mots[1].toInt()));
        }
    }
    QCOMPARE(resultat->selectedText(), choisi);
}

void TestFrmPrincipale::NomsAccessibles() {
    FrmPrincipale& f = Fenetre();
    const auto nom = [](QWidget* controle) {
        return QAccessible::queryAccessibleInterface(controle)->text(QAccessible::Name);
    };
    QCOMPARE(nom(f.TxtNombre), QStringLiteral(u"Nombre à convertir"));
    QCOMPARE(nom(f.CmdConvertir), QStringLiteral("Convertir"));
    QCOMPARE(nom(f.CmdNewConv), QStringLiteral("Autre conversion"));
    QCOMPARE(nom(f.CmdFin), QStringLiteral("FIN"));
    // The label that names the box gives its name without the caption's colon.
    QCOMPARE(nom(f.Label2), QStringLiteral(u"Nombre à convertir"));
    QVERIFY(
        !QAccessible::queryAccessibleInterface(f.Label2)->text(QAccessible::Description).isEmpty());
    QCOMPARE(nom(f.Option(Forme::Nombre)), QStringLiteral("Nombre"));
    QCOMPARE(nom(f.Option(Forme::Montant)), QStringLiteral("Montant"));
    QCOMPARE(nom(f.Option(Forme::Rang)), QStringLiteral("Rang"));
    for (QRadioButton* option :
         {f.Option(Forme::Nombre), f.Option(Forme::Montant), f.Option(Forme::Rang)}) {
        QCOMPARE(QAccessible::queryAccessibleInterface(option)->role(), QAccessible::RadioButton);
    }
    QVERIFY(QAccessible::queryAccessibleInterface(f.Option(Forme::Nombre))->state().checked);
    QVERIFY(!QAccessible::queryAccessibleInterface(f.Option(Forme::Rang))->state().checked);
    // The window is a frame, its parts in the Tab order (the label right before its box), the
    // announcement last; its picture, mere decoration, is none of them.
    QAccessibleInterface* fenetre = QAccessible::queryAccessibleInterface(&f);
    QCOMPARE(fenetre->role(), QAccessible::Window);
    const QList<QObject*> ordre{f.Label2,
                                f.TxtNombre,
                                f.Option(Forme::Nombre),
                                f.Option(Forme::Montant),
                                f.Option(Forme::Rang),
                                f.Option(ModuleChoix::Lecture()),
                                f.ChkFeminin(),
                                f.CmdConvertir,
                                f.CmdFin,
                                f.CmdNewConv,
                                f.LblConverti,
                                f.LblAnnonceResultat};
    QCOMPARE(fenetre->childCount(), ordre.size());
    for (int i = 0; i < fenetre->childCount(); ++i) {
        QCOMPARE(fenetre->child(i)->object(), ordre.at(i));
        QCOMPARE(fenetre->indexOfChild(fenetre->child(i)), i);
    }
    // The result is named as what it is, its words its text, described; the announcement is a
    // notification named by the words it says.
    Taper(QStringLiteral("12"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QAccessibleInterface* resultat = QAccessible::queryAccessibleInterface(f.LblConverti);
    QCOMPARE(nom(f.LblConverti), QStringLiteral(u"Résultat"));
    QCOMPARE(resultat->text(QAccessible::Description),
             QStringLiteral(u"Le nombre écrit en lettres"));
    QAccessibleTextInterface* texte = resultat->textInterface();
    QVERIFY(texte != nullptr);
    QCOMPARE(texte->text(0, texte->characterCount()), QStringLiteral("douze"));
    // One run of attributes over the whole text, from any position in it.
    for (const int position : {0, 4}) {
        int debut = -1;
        int fin = -1;
        texte->attributes(position, &debut, &fin);
        QCOMPARE(std::pair(debut, fin), std::pair(0, 5));
    }
    QAccessibleInterface* annonce = QAccessible::queryAccessibleInterface(f.LblAnnonceResultat);
    QCOMPARE(annonce->role(), QAccessible::Notification);
    QCOMPARE(annonce->text(QAccessible::Name), QStringLiteral("douze"));
    QVERIFY(!annonce->state().focusable);
    // A refusal holds no words of a number, and its frame says so while it holds it.
    f.TxtNombre->setText(QStringLiteral("1,2,3"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QCOMPARE(resultat->text(QAccessible::Description),
             QStringLiteral(u"Pourquoi le nombre ne s'écrit pas en lettres"));
    f.TxtNombre->setText(QStringLiteral("12"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QCOMPARE(resultat->text(QAccessible::Description),
             QStringLiteral(u"Le nombre écrit en lettres"));
}

// Qt's own texts (the box's context menu) in French, whatever the system's language.
void TestFrmPrincipale::TraductionsDeQt() {
    QTranslator traducteur;
    QVERIFY(ModuleTraductions::ChargerQtFrancais(traducteur));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("Cop&ier"));
    QCoreApplication::removeTranslator(&traducteur);
}

// Words that do not fit scroll into view, and the scroll bar that says so shows only then; the
// frame keeps its place and size.
void TestFrmPrincipale::MotsTousLisibles_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("defile");
    QTest::newRow("une ligne") << "21,5" << false;
    QTest::newRow("le plus grand entier") << "999999999999" << false;
    QTest::newRow("le plus long, de neufs") << "999999999999,999999999999" << true;
    QTest::newRow("le plus long, de sept") << "777777777777,777777777777" << true;
}

void TestFrmPrincipale::MotsTousLisibles() {
    QFETCH(QString, nombre);
    QFETCH(bool, defile);
    FrmPrincipale& f = Fenetre();
    Taper(nombre);
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QScrollBar* barre = f.LblConverti->verticalScrollBar();
    QCOMPARE(barre != nullptr && barre->isVisible(), defile);
    QCOMPARE(f.LblConverti->geometry(), QRect(16, 144, 387, 88));

    // Where the last word lies, in the frame's visible area.
    const auto fin = [&] {
        return f.LblConverti->cursorRect(static_cast<int>(f.LblConverti->text().size()));
    };
    const QRect visible = f.LblConverti->rect();
    QCOMPARE(visible.contains(fin()), !defile);
    if (!defile) {
        return;
    }
    // From the box, by the keyboard: the page keys scroll the result down to its last word.
    for (int page = 0; page < 5 && !visible.contains(fin()); ++page) {
        QTest::keyClick(f.TxtNombre, Qt::Key_PageDown);
    }
    QVERIFY2(visible.contains(fin()), "le dernier mot reste caché après Page suivante");
    QCOMPARE(QApplication::focusWidget(), f.TxtNombre);
    QTest::keyClick(f.TxtNombre, Qt::Key_PageUp);
    QCOMPARE(barre->value(), 0);
    // And by the mouse wheel.
    const QPoint milieu = visible.center();
    QWheelEvent molette(milieu, f.LblConverti->mapToGlobal(milieu), QPoint(), QPoint(0, -120 * 5),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.LblConverti, &molette);
    QVERIFY2(visible.contains(fin()), "le dernier mot reste caché après la molette");
    // Cleared, the frame is a plain white rectangle again: no scroll bar left over it.
    QTest::mouseClick(f.CmdNewConv, Qt::LeftButton);
    QVERIFY(!barre->isVisible());
    QCOMPARE(f.LblConverti->Decalage(), 0);
}

// A result that fits shows as a plain label with a margin of 3 pixels would: same font, colours,
// hyphens, place of every pixel.
void TestFrmPrincipale::CourtCommeUnLabel() {
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("999999999999"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);

    QLabel label(f.LblConverti->text());
    label.setFont(f.LblConverti->font());
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setMargin(3);
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette blanc = label.palette();
    blanc.setColor(QPalette::Window, Qt::white);
    blanc.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label.setPalette(blanc);
    label.setAutoFillBackground(true);
    label.resize(f.LblConverti->size());
    QCOMPARE(f.LblConverti->grab().toImage().convertToFormat(QImage::Format_RGB32),
             label.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// Lines break at spaces only, never inside "quatre-vingt-deux" or "vingt-et": every line but
// the first starts right after a space, for numbers of every length.
void TestFrmPrincipale::CoupuresAuxEspaces() {
    FrmPrincipale& f = Fenetre();
    QRandomGenerator hasard(20250101);
    int lignesVues = 0;
    for (int essai = 0; essai < 1500; ++essai) {
        QString nombre = QString::number(hasard.bounded(Q_INT64_C(1000000000000)));
        if (essai % 2 == 0) {
            nombre += u',' + QString::number(hasard.bounded(Q_INT64_C(1000000000000)));
        }
        f.TxtNombre->setText(nombre);
        f.CmdConvertir->click();
        const QString mots = f.LblConverti->text();
        const QTextLayout& mise = f.LblConverti->MiseEnPage();
        for (int i = 1; i < mise.lineCount(); ++i) {
            const int debut = mise.lineAt(i).textStart();
            QVERIFY2(debut > 0 && mots.at(debut - 1) == u' ',
                     qPrintable(QStringLiteral("%1 : « %2 » / « %3 »")
                                    .arg(nombre, mots.left(debut), mots.mid(debut))));
        }
        lignesVues += mise.lineCount();
    }
    // The numbers did run onto several lines.
    QVERIFY(lignesVues > 3000);
}

// A number in a message never breaks across lines, whatever the width of the frame, and the
// frame draws plain hyphens (the font's own), never a look-alike another font might supply.
void TestFrmPrincipale::NombreEntierSurSaLigne() {
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("1000000000000"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    const QString mots = f.LblConverti->text();
    const QString nombre = QStringLiteral("999 999 999 999");
    const int debut = static_cast<int>(mots.indexOf(nombre));
    QVERIFY(debut > 0);
    int coupures = 0;
    for (int largeur = 200; largeur <= 387; largeur += 3) {
        f.LblConverti->resize(largeur, 88);
        const QTextLayout& mise = f.LblConverti->MiseEnPage();
        QCOMPARE(
            mise.lineForTextPosition(debut).lineNumber(),
            mise.lineForTextPosition(debut + static_cast<int>(nombre.size()) - 1).lineNumber());
        // Every other break is at a space too, and each line shows within the frame.
        for (int i = 0; i < mise.lineCount(); ++i) {
            const QTextLine ligne = mise.lineAt(i);
            QVERIFY2(
                i == 0 || mots.at(ligne.textStart() - 1) == u' ',
                qPrintable(
                    QStringLiteral("%1 : « %2 »").arg(largeur).arg(mots.mid(ligne.textStart()))));
            QVERIFY(ligne.x() + ligne.naturalTextWidth() <= largeur);
        }
        coupures += mise.lineCount();
    }
    QVERIFY(coupures > 2 * 63);
    f.TxtNombre->clear();
    Taper(QStringLiteral("99"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QVERIFY(f.LblConverti->MiseEnPage().text().contains(u'-'));
    QVERIFY(!f.LblConverti->MiseEnPage().text().contains(u'\u2011'));
}

// Whatever carries the selection out (copy, the X selection, a drag) carries the converter's
// own characters, hyphens included.
void TestFrmPrincipale::CopieDuTexteExact() {
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("481,82"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    const QString attendu = QStringLiteral(u"quatre cent quatre-vingt-et une unités quatre-vingt-"
                                           u"deux centièmes");
    QCOMPARE(f.LblConverti->text(), attendu);
    f.LblConverti->setFocus();
    QTest::keyClick(f.LblConverti, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.LblConverti->selectedText(), attendu);
    QTest::keyClick(f.LblConverti, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), attendu);

    // Part of it: the positions of the frame are those of the text.
    f.LblConverti->setSelection(12, 16);
    f.LblConverti->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("quatre-vingt-et "));

    // And by the frame's own menu.
    f.LblConverti->setSelection(0, 6);
    const QPoint point(4, 4);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, point, f.LblConverti->mapToGlobal(point));
    QCoreApplication::sendEvent(f.LblConverti, &menu);
    QWidget* ouvert = nullptr;
    QTRY_VERIFY((ouvert = QApplication::activePopupWidget()) != nullptr);
    const QList<QAction*> actions = ouvert->actions();
    const auto copier = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return action->text().startsWith(QStringLiteral("Cop&ier"));
    });
    QVERIFY(copier != actions.end());
    (*copier)->trigger();
    ouvert->close();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("quatre"));
}

// As in a dialog: "Convertir" is the default while the box or the result has the focus; a
// focused button is the default meanwhile, and Enter and Space press that one.
void TestFrmPrincipale::BoutonParDefaut() {
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("3"));
    QVERIFY(f.CmdConvertir->isDefault());
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QVERIFY(f.CmdNewConv->isVisible());

    const auto focaliser = [](QWidget* controle) {
        controle->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), controle);
    };
    for (QPushButton* bouton : {f.CmdConvertir, f.CmdFin, f.CmdNewConv}) {
        focaliser(bouton);
        QVERIFY2(bouton->isDefault(), qPrintable(bouton->objectName()));
        QCOMPARE(f.CmdConvertir->isDefault(), bouton == f.CmdConvertir);
        focaliser(f.TxtNombre);
        QVERIFY2(f.CmdConvertir->isDefault(), qPrintable(bouton->objectName()));
        QVERIFY(bouton == f.CmdConvertir || !bouton->isDefault());
    }
    focaliser(f.CmdConvertir);
    QTest::mouseClick(f.LblConverti, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.LblConverti);
    QVERIFY(f.CmdConvertir->isDefault());

    // A focused "Autre conversion" takes Enter for itself, while "Convertir" waits.
    QSignalSpy conversions(f.CmdConvertir, &QPushButton::clicked);
    focaliser(f.CmdNewConv);
    QTest::keyClick(f.CmdNewConv, Qt::Key_Return);
    QCOMPARE(conversions.count(), 0);
    QVERIFY(f.TxtNombre->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.TxtNombre);
    QVERIFY(f.CmdConvertir->isDefault());
}

// Enter in the result, focused by a click to copy it, converts the box as Enter in the box does.
void TestFrmPrincipale::EntreeDepuisLeResultat() {
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("12"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QTest::mouseClick(f.LblConverti, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.LblConverti);
    f.TxtNombre->setText(QStringLiteral("13"));
    QTest::keyClick(f.LblConverti, Qt::Key_Return);
    QCOMPARE(f.LblConverti->text(), QStringLiteral("treize"));
    f.TxtNombre->setText(QStringLiteral("14"));
    QTest::keyClick(f.LblConverti, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.LblConverti->text(), QStringLiteral("quatorze"));
    QCOMPARE(QApplication::focusWidget(), f.LblConverti);
}

// Under a dark desktop theme the window looks as under a light one, pixel for pixel: it sets
// the colours of every text it draws over its pale picture, and of its box.
void TestFrmPrincipale::ThemeSombre() {
    const auto capture = [this] {
        fenetre_ = std::make_unique<FrmPrincipale>();
        fenetre_->Charger();
        fenetre_->show();
        if (!QTest::qWaitForWindowActive(fenetre_.get())) {
            return QImage();
        }
        Taper(QStringLiteral("21,5"));
        QTest::keyClick(fenetre_->TxtNombre, Qt::Key_Return);
        return fenetre_->grab().toImage();
    };
    const QPalette systeme = QApplication::palette();
    const int clignotement = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0); // a caret that never blinks, drawn alike in both
    const QImage claire = capture();

    QPalette sombre;
    for (const auto& [role, couleur] :
         std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, QColor(36, 36, 36)},
             {QPalette::WindowText, QColor(238, 238, 236)},
             {QPalette::Base, QColor(45, 45, 45)},
             {QPalette::AlternateBase, QColor(53, 53, 53)},
             {QPalette::Text, QColor(238, 238, 236)},
             {QPalette::Button, QColor(53, 53, 53)},
             {QPalette::ButtonText, QColor(238, 238, 236)},
             {QPalette::Light, QColor(80, 80, 80)},
             {QPalette::Midlight, QColor(64, 64, 64)},
             {QPalette::Mid, QColor(40, 40, 40)},
             {QPalette::Dark, QColor(20, 20, 20)},
             {QPalette::Shadow, QColor(0, 0, 0)},
             {QPalette::Highlight, QColor(21, 83, 158)},
             {QPalette::HighlightedText, QColor(255, 255, 255)}}) {
        sombre.setColor(role, couleur);
    }
    QApplication::setPalette(sombre);
    const QImage obscure = capture();
    QApplication::setPalette(systeme);
    QApplication::setCursorFlashTime(clignotement);

    QVERIFY(!claire.isNull());
    QCOMPARE(obscure, claire);
    // And the words of the label over the picture are dark: the picture is pale.
    QVERIFY(fenetre_->Label2->palette().color(QPalette::WindowText).lightness() < 64);
}

// The picture beside the program, in place of confetti.jpg for the time of one case.
class ImageRemplacee {
public:
    explicit ImageRemplacee(const QByteArray& octets)
        : chemin_(QCoreApplication::applicationDirPath() + QStringLiteral("/confetti.jpg")) {
        QFile fichier(chemin_);
        if (fichier.open(QIODevice::ReadOnly)) {
            original_ = fichier.readAll();
        }
        Ecrire(octets);
    }
    ~ImageRemplacee() { Ecrire(original_); }
    ImageRemplacee(const ImageRemplacee&) = delete;
    ImageRemplacee& operator=(const ImageRemplacee&) = delete;

private:
    void Ecrire(const QByteArray& octets) const {
        QFile fichier(chemin_);
        if (fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            fichier.write(octets);
        }
    }

    QString chemin_;
    QByteArray original_;
};

// The picture shows as Qt itself decodes the file, a picture of another format named
// confetti.jpg still shows, and bytes that are no picture stop the window with a message that
// names the file.
void TestFrmPrincipale::ImageDeFond_data() {
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<bool>("chargee");
    QTest::newRow("le JPEG livré") << "jpeg" << true;
    QTest::newRow("un PNG sous ce nom") << "png" << true;
    QTest::newRow("un JPEG coupé") << "coupe" << false;
    // A JPEG damaged past any decoding is told damaged, not that it should be a JPEG.
    QTest::newRow("un JPEG illisible") << "abime" << false;
    QTest::newRow("des octets quelconques") << "texte" << false;
    QTest::newRow("un fichier vide") << "vide" << false;
}

void TestFrmPrincipale::ImageDeFond() {
    QFETCH(QString, contenu);
    QFETCH(bool, chargee);
    QFile fichier(QCoreApplication::applicationDirPath() + QStringLiteral("/confetti.jpg"));
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QByteArray livre = fichier.readAll();
    fichier.close();
    // The JPEG is decoded at the size it is drawn, in the screen's pixels: sharp at scale 2.
    const QSize dessinee = (QSizeF(427, 284) * qApp->devicePixelRatio()).toSize();
    QBuffer jpeg(&livre);
    QImageReader lecteur(&jpeg, "jpeg");
    lecteur.setScaledSize(dessinee);
    QImage attendue = lecteur.read();
    QByteArray octets = livre;
    if (contenu == "png") {
        QBuffer tampon(&octets);
        octets.clear();
        tampon.open(QIODevice::WriteOnly);
        QImage::fromData(livre).save(&tampon, "PNG");
        tampon.close();
        tampon.open(QIODevice::ReadOnly);
        QImageReader png(&tampon, "png");
        if (png.supportsOption(QImageIOHandler::ScaledSize)) {
            png.setScaledSize(dessinee);
        }
        attendue = png.read();
    } else if (contenu == "coupe") {
        octets.truncate(5000);
    } else if (contenu == "abime") {
        octets = QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(2000, '\x55');
    } else if (contenu == "texte") {
        octets = "Ceci n'est pas une image.";
    } else if (contenu == "vide") {
        octets.clear();
    }
    const ImageRemplacee remplacee(octets);
    // Read when the window loads, and read ahead on the helper thread as the program does: the
    // same picture, and the same failure, which comes when the window loads.
    for (const bool enAvance : {false, true}) {
        FrmPrincipale::ImageDeFond image =
            enAvance ? FrmPrincipale::LireImageDeFond() : FrmPrincipale::ImageDeFond();
        FrmPrincipale fenetre;
        if (chargee) {
            fenetre.Charger(std::move(image));
            if (contenu == "jpeg") {
                // Sharp: as many pixels as the screen shows, none of them made up.
                QCOMPARE(fenetre.ImgFond->pixmap().size(), dessinee);
                QCOMPARE(QImage::fromData(livre).size().boundedTo(dessinee), dessinee);
            }
            QCOMPARE(fenetre.ImgFond->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                     attendue.convertToFormat(QImage::Format_RGB32));
            continue;
        }
        try {
            fenetre.Charger(std::move(image));
            QFAIL("le chargement aurait dû échouer");
        } catch (const ErreurChargement& erreur) {
            const QString message = QString::fromUtf8(erreur.what());
            QVERIFY2(message.contains(QStringLiteral("confetti.jpg")) &&
                         message.contains(contenu == "coupe" || contenu == "abime"
                                              ? QStringLiteral(u"est endommagée")
                                              : QStringLiteral(u"n'est pas une image lisible")),
                     qPrintable(message));
        }
    }
}

// A JPEG whose header announces 65,500 × 65,500 pixels, more than the machine gives a picture:
// refused as too large, by its size and the memory it would take, not as "no JPEG".
void TestFrmPrincipale::JpegTropGrand() {
    QImage petite(16, 16, QImage::Format_RGB32);
    petite.fill(QColor(200, 220, 240));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QVERIFY(petite.save(&tampon, "JPEG"));
    // The frame header's height and width, after its marker, length and precision.
    const qsizetype trame = octets.indexOf(QByteArray("\xFF\xC0", 2));
    QVERIFY(trame > 0);
    for (const qsizetype i : {trame + 5, trame + 7}) {
        octets[i] = static_cast<char>(0xFF);
        octets[i + 1] = static_cast<char>(0xDC);
    }
    const ImageRemplacee remplacee(octets);
    FrmPrincipale fenetre;
    try {
        fenetre.Charger();
        QFAIL("une image de 65 500 × 65 500 pixels se charge");
    } catch (const ErreurChargement& erreur) {
        const QString message = QString::fromUtf8(erreur.what());
        QVERIFY2(message.contains(QStringLiteral(
                     u"\u00A0» est trop grande pour cette machine\u00A0: 65\u00A0500 × 65\u00A0500 "
                     u"pixels, "
                     u"qui demanderaient 16\u00A0Gio de mémoire pour être affichés.")),
                 qPrintable(message));
    }
}

// A large JPEG is decoded at the size it is drawn, never whole: it loads within a memory limit
// its full size would pass many times over.
void TestFrmPrincipale::GrandJpeg() {
    QImage grande(4000, 3000, QImage::Format_RGB32);
    grande.fill(QColor(200, 220, 240));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QVERIFY(grande.save(&tampon, "JPEG"));
    grande = QImage();
    const ImageRemplacee remplacee(octets);
    const int limite = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(8); // MiB; the whole picture takes 46
    FrmPrincipale fenetre;
    bool chargee = true;
    try {
        fenetre.Charger();
    } catch (const ErreurChargement&) {
        chargee = false;
    }
    QImageReader::setAllocationLimit(limite);
    QVERIFY(chargee);
    QCOMPARE(fenetre.ImgFond->pixmap().size(),
             (QSizeF(427, 284) * qApp->devicePixelRatio()).toSize());
    const QColor milieu = fenetre.ImgFond->pixmap().toImage().pixelColor(200, 140);
    QVERIFY2(std::abs(milieu.red() - 200) + std::abs(milieu.green() - 220) +
                     std::abs(milieu.blue() - 240) <=
                 6,
             qPrintable(milieu.name()));
}

// The context menus of the box and of the result speak French, with no translation loaded by
// anyone but the window.
void TestFrmPrincipale::MenusEnFrancais_data() {
    QTest::addColumn<bool>("resultat");
    QTest::newRow("zone du nombre") << false;
    QTest::newRow("cadre du résultat") << true;
}

void TestFrmPrincipale::MenusEnFrancais() {
    QFETCH(bool, resultat);
    FrmPrincipale& f = Fenetre();
    Taper(QStringLiteral("12"));
    QTest::keyClick(f.TxtNombre, Qt::Key_Return);
    QWidget* cible = resultat ? static_cast<QWidget*>(f.LblConverti) : f.TxtNombre;
    const QPoint point(4, 4);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, point, cible->mapToGlobal(point));
    QCoreApplication::sendEvent(cible, &menu);
    QWidget* ouvert = nullptr;
    QTRY_VERIFY((ouvert = QApplication::activePopupWidget()) != nullptr);
    QStringList textes;
    for (const QAction* action : ouvert->actions()) {
        textes << action->text();
    }
    ouvert->close();
    QVERIFY2(textes.join(u'|').contains(QStringLiteral("Cop&ier")), qPrintable(textes.join(u'|')));
}

QTEST_MAIN(TestFrmPrincipale)
#include "TestFrmPrincipale.moc"
