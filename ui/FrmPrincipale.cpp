#include "ui/FrmPrincipale.h"

#include "lexicon/ModuleVbn.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// The layout is drawn in twips; Qt places widgets in device-independent pixels, 15 twips each,
// and scales those itself on dense screens. Every figure of the layout divides exactly: one that
// did not would be a typing error, and stops the build.
consteval int Pixels(int twips) {
    return twips % 15 == 0 ? twips / 15 : throw "a layout figure that is not a whole pixel";
}

consteval QRect Place(int gaucheTwips, int hautTwips, int largeurTwips, int hauteurTwips) {
    return QRect(Pixels(gaucheTwips), Pixels(hautTwips), Pixels(largeurTwips),
                 Pixels(hauteurTwips));
}

constexpr QSize TailleInterieure(Pixels(6405), Pixels(4260));
constexpr QRect PlaceCmdNewConv = Place(3720, 3720, 1695, 375);
constexpr QRect PlaceCmdFin = Place(5640, 3720, 615, 375);
constexpr QRect PlaceCmdConvertir = Place(2520, 1320, 1215, 375);
constexpr QRect PlaceTxtNombre = Place(3120, 600, 2535, 375);
constexpr QRect PlaceLabel2 = Place(480, 600, 2415, 375);
constexpr QRect PlaceLblConverti = Place(240, 2160, 5805, 1320);
// Holds only until the first resize, which spreads the picture over the whole window.
constexpr QRect PlaceImgFond = Place(240, 3600, 1095, 495);

constexpr std::u16string_view NomImage = u"confetti.jpg";

// "MS Sans Serif" first; where it is missing, the nearest faces of the same kind.
QFont Police(qreal points, bool grasse) {
    QFont police;
    police.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                        QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                        QStringLiteral("Arial")});
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(points);
    police.setBold(grasse);
    return police;
}

QString TexteQt(std::u16string_view texte) {
    return QString::fromUtf16(texte.data(), static_cast<qsizetype>(texte.size()));
}

// Reads the picture's bytes through the native path, so that no name is ever narrowed through
// a code page, and lets Qt tell the format from the bytes.
QPixmap ChargerImage(const std::filesystem::path& chemin) {
    const auto Erreur = [&chemin](const char16_t* message) {
        return ErreurChargement(
            QString::fromUtf16(message).arg(TexteQt(ModuleVbn::TexteChemin(chemin))).toStdString());
    };
    // Only a regular file is opened: a pipe in its place would wait for ever for a writer.
    std::error_code erreur;
    const std::filesystem::file_status etat = std::filesystem::status(chemin, erreur);
    if (etat.type() == std::filesystem::file_type::not_found) {
        throw Erreur(u"L'image de fond « %1 » est introuvable.");
    }
    std::ifstream fichier;
    if (std::filesystem::is_regular_file(etat)) {
        fichier.open(chemin, std::ios::binary);
    }
    const std::string octets((std::istreambuf_iterator<char>(fichier)),
                             std::istreambuf_iterator<char>());
    if (!fichier.is_open() || fichier.bad()) {
        throw Erreur(u"L'image de fond « %1 » ne peut pas être lue.");
    }
    QPixmap image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(octets.data()),
                            static_cast<uint>(octets.size()))) {
        throw Erreur(u"Le fichier « %1 » n'est pas une image lisible : l'image de fond doit être "
                     u"un JPEG.");
    }
    return image;
}

// What Qt's line edit would insert as text for this key, by the same rule it applies itself:
// a printable character, not with Control alone or Control and Shift (those are its commands),
// and a key the platform binds to no standard command. Anything else is a command (copy,
// paste, undo, arrows, Home, Delete, Backspace, Enter, Escape) and reaches the box untouched.
bool EstCaractereTape(const QKeyEvent& touche) {
    for (int k = QKeySequence::HelpContents; k <= QKeySequence::Cancel; ++k) {
        if (touche.matches(static_cast<QKeySequence::StandardKey>(k))) {
            return false;
        }
    }
    const QString texte = touche.text();
    if (texte.isEmpty()) {
        return false;
    }
    const QChar premier = texte.front();
    if (premier.category() == QChar::Other_Format) {
        return true;
    }
    const Qt::KeyboardModifiers modificateurs = touche.modifiers();
    if (modificateurs == Qt::ControlModifier ||
        modificateurs == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    return premier.isPrint() || premier.category() == QChar::Other_PrivateUse ||
           premier.isHighSurrogate();
}

// Each UTF-16 unit through the filter, in order; the units it sets to 0 are dropped.
QString Filtrer(const QString& texte) {
    QString garde;
    garde.reserve(texte.size());
    for (const QChar unite : texte) {
        auto code = static_cast<std::int16_t>(unite.unicode());
        FrmPrincipale::TxtNombre_KeyPress(code);
        if (code != 0) {
            garde.append(QChar(static_cast<char16_t>(static_cast<std::uint16_t>(code))));
        }
    }
    return garde;
}

// Copying a spreadsheet cell puts a line end after its text; one line end at the very end of
// a pasted text goes, and nothing else of it changes.
QString SansFinDeLigne(QString texte) {
    if (texte.endsWith(QStringLiteral("\r\n"))) {
        texte.chop(2);
    } else if (texte.endsWith(u'\n') || texte.endsWith(u'\r')) {
        texte.chop(1);
    }
    return texte;
}

} // namespace

FrmPrincipale::FrmPrincipale(QWidget* parent)
    : QWidget(parent), CmdNewConv(new QPushButton(QStringLiteral("Autre conversion"), this)),
      CmdFin(new QPushButton(QStringLiteral("FIN"), this)),
      CmdConvertir(new QPushButton(QStringLiteral("Convertir"), this)),
      TxtNombre(new QLineEdit(this)),
      Label2(new QLabel(QStringLiteral(u"Nombre à convertir :"), this)),
      LblConverti(new QLabel(this)), ImgFond(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Conversion de nombres en lettres"));
    setWindowIcon(QIcon(QStringLiteral(":/vbnum/vbnum.png")));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(fond);
    setAutoFillBackground(true);
    resize(TailleInterieure);

    CmdNewConv->setObjectName(QStringLiteral("CmdNewConv"));
    CmdNewConv->setGeometry(PlaceCmdNewConv);
    CmdNewConv->setVisible(false);
    CmdNewConv->setAccessibleName(QStringLiteral("Autre conversion"));
    CmdNewConv->setAccessibleDescription(
        QStringLiteral(u"Efface le nombre et le résultat pour une nouvelle conversion"));

    CmdFin->setObjectName(QStringLiteral("CmdFin"));
    CmdFin->setGeometry(PlaceCmdFin);
    CmdFin->setAccessibleName(QStringLiteral("FIN"));
    CmdFin->setAccessibleDescription(QStringLiteral("Ferme la fenêtre et quitte le programme"));

    CmdConvertir->setObjectName(QStringLiteral("CmdConvertir"));
    CmdConvertir->setGeometry(PlaceCmdConvertir);
    CmdConvertir->setAccessibleName(QStringLiteral("Convertir"));
    CmdConvertir->setAccessibleDescription(QStringLiteral("Écrit le nombre en lettres"));
    // Outside a dialog Qt has no default button: Enter in the box presses "Convertir" through
    // the box's own signal, and the flag only draws the button as the one Enter presses.
    CmdConvertir->setDefault(true);

    // Enter or Space on a focused button presses it, as on any button of a dialog.
    for (QPushButton* bouton : {CmdNewConv, CmdFin, CmdConvertir}) {
        bouton->setAutoDefault(true);
    }

    TxtNombre->setObjectName(QStringLiteral("TxtNombre"));
    TxtNombre->setGeometry(PlaceTxtNombre);
    TxtNombre->setFont(Police(9.75, false));
    TxtNombre->setAccessibleName(QStringLiteral(u"Nombre à convertir"));
    TxtNombre->setAccessibleDescription(
        QStringLiteral(u"Chiffres, et une virgule avant les décimales ; un point devient une "
                       u"virgule"));
    TxtNombre->installEventFilter(this);

    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(PlaceLabel2);
    Label2->setFont(Police(9.75, true));
    Label2->setBuddy(TxtNombre);

    LblConverti->setObjectName(QStringLiteral("LblConverti"));
    LblConverti->setGeometry(PlaceLblConverti);
    LblConverti->setFont(Police(12, false));
    LblConverti->setTextFormat(Qt::PlainText);
    LblConverti->setWordWrap(true);
    LblConverti->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette blanc = LblConverti->palette();
    blanc.setColor(QPalette::Window, QColor(255, 255, 255));
    blanc.setColor(QPalette::WindowText, QColor(0, 0, 128));
    LblConverti->setPalette(blanc);
    LblConverti->setAutoFillBackground(true);
    // Selecting with the mouse gives the label the focus on a click, so that Ctrl+C copies,
    // and keeps it out of the tab order.
    LblConverti->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // No accessible name of its own: a screen reader then reads the words as its name, and
    // hears each new result as a change of that name.
    LblConverti->setAccessibleDescription(QStringLiteral(u"Le nombre écrit en lettres"));

    ImgFond->setObjectName(QStringLiteral("ImgFond"));
    ImgFond->setGeometry(PlaceImgFond);
    ImgFond->setScaledContents(true);
    ImgFond->setAccessibleName(QStringLiteral("Image de fond"));
    // The picture lies behind every control, so it is lowered once at start.
    ImgFond->lower();

    setTabOrder(TxtNombre, CmdConvertir);
    setTabOrder(CmdConvertir, CmdFin);
    setTabOrder(CmdFin, CmdNewConv);
    TxtNombre->setFocus();

    connect(TxtNombre, &QLineEdit::returnPressed, CmdConvertir, &QPushButton::click);
    connect(CmdConvertir, &QPushButton::clicked, this, &FrmPrincipale::CmdConvertir_Click);
    connect(CmdNewConv, &QPushButton::clicked, this, &FrmPrincipale::CmdNewConv_Click);
    connect(CmdFin, &QPushButton::clicked, this, &FrmPrincipale::CmdFin_Click);
}

FrmPrincipale::~FrmPrincipale() = default;

void FrmPrincipale::Charger() {
    Form_Load();
}

void FrmPrincipale::setVisible(bool visible) {
    if (visible && !centree_) {
        centree_ = true;
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen()->availableGeometry()));
    }
    QWidget::setVisible(visible);
}

void FrmPrincipale::Form_Load() {
    ImgFond->setPixmap(
        ChargerImage(ModuleVbn::CheminDansDossier(ModuleVbn::DossierProgramme(), NomImage)));
    TxtNombre->setText(QString());
}

void FrmPrincipale::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    Form_Resize();
}

// Qt gives the inner size in the same pixels as the layout, so the size is used as it comes.
void FrmPrincipale::Form_Resize() {
    ImgFond->setGeometry(0, 0, width(), height());
}

// The tests come in this order; the codes that pass are left as they are.
void FrmPrincipale::TxtNombre_KeyPress(std::int16_t& code) {
    if (code == 46) {
        code = 44;
    } else if (code == 8) {
    } else if (code == 44) {
    } else if (code >= 48 && code <= 57) {
    } else {
        code = 0;
    }
}

// Every character that reaches the box as typed text passes here: key presses, and the commits
// of input methods (dead keys, compose, on-screen keyboards). A changed text goes on to the box
// as a new event of the same kind, which the filter then leaves as it is. Every way of pasting
// passes here too (Ctrl+V, Shift+Insert, the box's menu, the middle button), on to Coller().
bool FrmPrincipale::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == TxtNombre) {
        if (evenement->type() == QEvent::KeyPress) {
            if (static_cast<QKeyEvent*>(evenement)->matches(QKeySequence::Paste)) {
                Coller(QClipboard::Clipboard);
                return true;
            }
            return FiltrerTouche(static_cast<QKeyEvent*>(evenement));
        }
        if (evenement->type() == QEvent::ContextMenu) {
            MenuContextuel(static_cast<QContextMenuEvent*>(evenement)->globalPos());
            return true;
        }
        // On X11 the middle button pastes the selection.
        if (evenement->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(evenement)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            TxtNombre->deselect();
            Coller(QClipboard::Selection);
            return true;
        }
        if (evenement->type() == QEvent::InputMethod) {
            return FiltrerSaisie(static_cast<QInputMethodEvent*>(evenement));
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

bool FrmPrincipale::FiltrerTouche(QKeyEvent* evenement) {
    if (!EstCaractereTape(*evenement)) {
        return false;
    }
    const QString garde = Filtrer(evenement->text());
    if (garde == evenement->text()) {
        return false;
    }
    if (!garde.isEmpty()) {
        QKeyEvent remplacant(evenement->type(), evenement->key(), evenement->modifiers(),
                             evenement->nativeScanCode(), evenement->nativeVirtualKey(),
                             evenement->nativeModifiers(), garde, evenement->isAutoRepeat(),
                             static_cast<quint16>(evenement->count()));
        QCoreApplication::sendEvent(TxtNombre, &remplacant);
    }
    return true;
}

// The text being composed shows as it is; only what the input method commits is filtered.
bool FrmPrincipale::FiltrerSaisie(QInputMethodEvent* evenement) {
    const QString garde = Filtrer(evenement->commitString());
    if (garde == evenement->commitString()) {
        return false;
    }
    QInputMethodEvent remplacant(evenement->preeditString(), evenement->attributes());
    remplacant.setCommitString(garde, evenement->replacementStart(),
                               evenement->replacementLength());
    QCoreApplication::sendEvent(TxtNombre, &remplacant);
    return true;
}

// Pasting goes through here, whichever way it is asked for, as the box's own paste does it:
// the text replaces the selection, if any, and is not filtered.
void FrmPrincipale::Coller(QClipboard::Mode mode) {
    const QString texte = SansFinDeLigne(QGuiApplication::clipboard()->text(mode));
    if (!texte.isEmpty() || TxtNombre->hasSelectedText()) {
        TxtNombre->insert(texte);
    }
}

// The box's own menu, whose "Coller" pastes through Coller().
void FrmPrincipale::MenuContextuel(const QPoint& position) {
    QMenu* menu = TxtNombre->createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        // Qt connects its menu by the names of signal and slot; the paste entry is the one
        // that calls paste().
        if (disconnect(action, SIGNAL(triggered()), TxtNombre, SLOT(paste())) ||
            disconnect(action, &QAction::triggered, TxtNombre, &QLineEdit::paste)) {
            connect(action, &QAction::triggered, this, [this] { Coller(QClipboard::Clipboard); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(position);
}

void FrmPrincipale::CmdConvertir_Click() {
    Convertisseur = std::make_unique<ClsVerbanum>();
    const std::u16string nombre = TxtNombre->text().toStdU16String();
    Convertisseur->NombreChiffres(nombre);
    try {
        LblConverti->setText(TexteQt(Convertisseur->Conversion(nombre)));
    } catch (const ErreurConversion& refus) {
        LblConverti->setText(TexteQt(refus.Message()));
    }
    CmdNewConv->setVisible(true);
}

void FrmPrincipale::CmdNewConv_Click() {
    LblConverti->setText(QString());
    TxtNombre->setText(QString());
    // The button that has the focus is about to disappear: the box takes it first.
    TxtNombre->setFocus();
    CmdNewConv->setVisible(false);
}

void FrmPrincipale::CmdFin_Click() {
    close();
    QCoreApplication::quit();
}
