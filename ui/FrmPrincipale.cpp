#include "ui/FrmPrincipale.h"

#include "lexicon/ModuleVbn.h"
#include "ui/ImgEtiree.h"
#include "ui/LblDefilant.h"
#include "ui/ModuleTraductions.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFont>
#include <QImageReader>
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
#include <QSysInfo>
#include <QTranslator>

#include <cstdio>
#include <filesystem>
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

// The whole file, or a null array when it cannot be opened or read. C's streams, opened by the
// native path (wide on Windows): C++'s file streams would set up the whole of the standard
// locale machinery at start for this one read, which costs the window time and memory.
QByteArray LireOctets(const std::filesystem::path& chemin) {
#ifdef _WIN32
    std::FILE* fichier = _wfopen(chemin.c_str(), L"rb");
#else
    std::FILE* fichier = std::fopen(chemin.c_str(), "rb");
#endif
    if (fichier == nullptr) {
        return {};
    }
    QByteArray octets(0, '\0'); // empty, not null: an empty file is read, and is no picture
    char tampon[16384];
    std::size_t lus = 0;
    while ((lus = std::fread(tampon, 1, sizeof tampon, fichier)) > 0) {
        octets.append(tampon, static_cast<qsizetype>(lus));
    }
    const bool erreur = std::ferror(fichier) != 0;
    std::fclose(fichier);
    return erreur ? QByteArray() : octets;
}

// The picture through Qt's JPEG reader alone. Qt chooses its reader by the suffix of a file it
// opens itself; bytes handed over without a name, even with the format given, make it load one
// image plugin after another, which costs the start time and memory. A null picture when the
// file is no JPEG, or when its name cannot be given to Qt exactly (bytes that are no UTF-8 on
// Linux): the caller then lets Qt tell the format from the bytes.
QImage LireJpeg(const std::filesystem::path& chemin) {
#ifdef _WIN32
    const QString nom = QString::fromStdWString(chemin.native());
#else
    const QString nom = QFile::decodeName(QByteArray::fromStdString(chemin.native()));
    if (QFile::encodeName(nom).toStdString() != chemin.native()) {
        return {};
    }
#endif
    QFile fichier(nom);
    if (!fichier.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImageReader lecteur(&fichier);
    return lecteur.read();
}

// The picture through its JPEG reader, or else by its bytes, read through the native path so
// that no name is ever narrowed through a code page, and with the format told by the bytes.
// Reentrant: it runs on the helper thread of LireImageDeFond().
QImage ChargerImage(const std::filesystem::path& chemin) {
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
    const bool fichier = std::filesystem::is_regular_file(etat);
    QImage image = fichier ? LireJpeg(chemin) : QImage();
    if (image.isNull()) {
        // No JPEG, or a name Qt cannot be given: the bytes, read here, tell Qt the format.
        const QByteArray donnees = fichier ? LireOctets(chemin) : QByteArray();
        if (donnees.isNull()) {
            throw Erreur(u"L'image de fond « %1 » ne peut pas être lue.");
        }
        image = QImage::fromData(donnees);
    }
    if (image.isNull()) {
        throw Erreur(u"Le fichier « %1 » n'est pas une image lisible : l'image de fond doit être "
                     u"un JPEG.");
    }
    return image;
}

std::filesystem::path CheminImage() {
    return ModuleVbn::CheminDansDossier(ModuleVbn::DossierProgramme(), NomImage);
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

// The window's colours are its own, whatever the desktop's theme: every text lies over the pale
// picture or the white frame. They are the light colours Qt's own widget style draws with on a
// desktop without a theme, each role of each group set here, so that none comes from a dark
// theme. Set on the window, they reach every control.
QPalette Palette() {
    const QColor gris(239, 239, 239);
    const QColor ombre = gris.darker(150).darker(135);
    QPalette clair(Qt::black, gris, gris.lighter(150), gris.darker(150), gris.darker(130),
                   Qt::black, Qt::white);
    clair.setColor(QPalette::Midlight, gris.darker(130).lighter(110));
    clair.setColor(QPalette::Button, gris);
    clair.setColor(QPalette::ButtonText, Qt::black);
    clair.setColor(QPalette::BrightText, Qt::white);
    clair.setColor(QPalette::Shadow, ombre);
    clair.setColor(QPalette::Highlight, QColor(48, 140, 198));
    clair.setColor(QPalette::HighlightedText, Qt::white);
    clair.setColor(QPalette::AlternateBase, gris.darker(105));
    clair.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    clair.setColor(QPalette::ToolTipText, Qt::black);
    clair.setColor(QPalette::Link, QColor(0, 0, 255));
    clair.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    clair.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    const QColor inactif(190, 190, 190);
    for (const QPalette::ColorRole texte :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        clair.setColor(QPalette::Disabled, texte, inactif);
    }
    clair.setColor(QPalette::Disabled, QPalette::Base, gris);
    clair.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    clair.setColor(QPalette::Disabled, QPalette::Shadow, ombre.lighter(150));
    clair.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));

    QPalette palette;
    for (const QPalette::ColorGroup groupe :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setColor(groupe, r, clair.color(groupe, r));
        }
    }
    palette.setColor(QPalette::Window, QColor(224, 224, 224));
    return palette;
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

// A screen reader that starts listening hears Qt's own texts (the names of the buttons' actions)
// in French from then on.
struct FrmPrincipale::Ecouteur : QAccessible::ActivationObserver {
    explicit Ecouteur(FrmPrincipale& f) : fenetre(f) {}
    void accessibilityActiveChanged(bool actif) override {
        if (actif) {
            fenetre.ChargerTraductions();
        }
    }
    FrmPrincipale& fenetre;
};

FrmPrincipale::FrmPrincipale(QWidget* parent)
    : QWidget(parent), CmdNewConv(new QPushButton(QStringLiteral("Autre conversion"), this)),
      CmdFin(new QPushButton(QStringLiteral("FIN"), this)),
      CmdConvertir(new QPushButton(QStringLiteral("Convertir"), this)),
      TxtNombre(new QLineEdit(this)),
      Label2(new QLabel(QStringLiteral(u"Nombre à convertir :"), this)),
      LblConverti(new LblDefilant(this)), ImgFond(new ImgEtiree(this)) {
    setWindowTitle(QStringLiteral("Conversion de nombres en lettres"));
    // Each size from its own raw pixels (red, green, blue, alpha), stored uncompressed: nothing
    // to decode, and no image reader to set up at start.
    QIcon icone;
    for (const int taille : {16, 32, 48}) {
        QFile fichier(QStringLiteral(":/vbnum/vbnum-%1.rgba").arg(taille));
        const QByteArray pixels =
            fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
        if (pixels.size() == qsizetype{taille} * taille * 4) {
            icone.addPixmap(
                QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.constData()),
                                          taille, taille, QImage::Format_RGBA8888)
                                       .convertToFormat(QImage::Format_ARGB32_Premultiplied)));
        }
    }
    setWindowIcon(icone);
    setPalette(Palette());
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
    // White, with navy words, whether empty or not.
    QPalette blanc = LblConverti->palette();
    for (const QPalette::ColorRole fond : {QPalette::Window, QPalette::Base}) {
        blanc.setColor(fond, QColor(255, 255, 255));
    }
    for (const QPalette::ColorRole texte : {QPalette::WindowText, QPalette::Text}) {
        blanc.setColor(texte, QColor(0, 0, 128));
    }
    LblConverti->setPalette(blanc);
    LblConverti->setAccessibleDescription(QStringLiteral(u"Le nombre écrit en lettres"));
    LblConverti->installEventFilter(this);

    ImgFond->setObjectName(QStringLiteral("ImgFond"));
    ImgFond->setGeometry(PlaceImgFond);
    ImgFond->setAccessibleName(QStringLiteral("Image de fond"));
    // The picture lies behind every control, so it is lowered once at start.
    ImgFond->lower();

    setTabOrder(TxtNombre, CmdConvertir);
    setTabOrder(CmdConvertir, CmdFin);
    setTabOrder(CmdFin, CmdNewConv);
    TxtNombre->setFocus();

    connect(TxtNombre, &QLineEdit::returnPressed, CmdConvertir, &QPushButton::click);
    // Qt's own texts show in the context menus of the box and the result, and a screen reader
    // hears some; they are loaded when one of these first happens, not at every start.
    ecouteur_ = std::make_unique<Ecouteur>(*this);
    QAccessible::installActivationObserver(ecouteur_.get());
    if (QAccessible::isActive()) {
        ChargerTraductions();
    }

    suiviFocus_ =
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget* /*avant*/, QWidget* maintenant) { Focus_Change(maintenant); });
    connect(CmdConvertir, &QPushButton::clicked, this, &FrmPrincipale::CmdConvertir_Click);
    connect(CmdNewConv, &QPushButton::clicked, this, &FrmPrincipale::CmdNewConv_Click);
    connect(CmdFin, &QPushButton::clicked, this, &FrmPrincipale::CmdFin_Click);
}

// The controls go with QWidget's own destructor, after this one, and their focus moves as they
// go: the window no longer follows it by then.
FrmPrincipale::~FrmPrincipale() {
    disconnect(suiviFocus_);
    QAccessible::removeActivationObserver(ecouteur_.get());
}

void FrmPrincipale::ChargerTraductions() {
    if (!traducteur_) {
        traducteur_ = std::make_unique<QTranslator>();
        ModuleTraductions::ChargerQtFrancais(*traducteur_);
    }
}

FrmPrincipale::ImageDeFond FrmPrincipale::LireImageDeFond() {
    const auto Lire = [chemin = CheminImage()] { return ChargerImage(chemin); };
    try {
        return std::async(std::launch::async, Lire);
    } catch (const std::system_error&) {
        // No thread to be had: the picture is read when the window loads.
        return std::async(std::launch::deferred, Lire);
    }
}

void FrmPrincipale::Charger(ImageDeFond image) {
    Form_Load(std::move(image));
}

void FrmPrincipale::setVisible(bool visible) {
    if (visible && !centree_) {
        centree_ = true;
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen()->availableGeometry()));
    }
    QWidget::setVisible(visible);
}

void FrmPrincipale::Form_Load(ImageDeFond image) {
    QImage fond = image.valid() ? image.get() : ChargerImage(CheminImage());
    ImgFond->setPixmap(QPixmap::fromImage(std::move(fond)));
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
    if (evenement->type() == QEvent::ContextMenu && (objet == TxtNombre || objet == LblConverti)) {
        ChargerTraductions(); // before the menu is built
    }
    if (objet == LblConverti && evenement->type() == QEvent::KeyPress) {
        return FiltrerToucheResultat(static_cast<QKeyEvent*>(evenement));
    }
    if (objet == TxtNombre) {
        if (evenement->type() == QEvent::KeyPress) {
            auto* touche = static_cast<QKeyEvent*>(evenement);
            if (touche->matches(QKeySequence::Paste)) {
                Coller(QClipboard::Clipboard);
                return true;
            }
            // The box has no use for the page keys: they go to the result, which scrolls, so
            // that a long one reads to its end from the keyboard without leaving the box.
            if (touche->key() == Qt::Key_PageDown || touche->key() == Qt::Key_PageUp) {
                QCoreApplication::sendEvent(LblConverti, touche);
                return true;
            }
            return FiltrerTouche(touche);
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

// Enter converts from the result too, as from the box; the result takes its other keys itself.
bool FrmPrincipale::FiltrerToucheResultat(QKeyEvent* evenement) {
    if (evenement->key() != Qt::Key_Return && evenement->key() != Qt::Key_Enter) {
        return false;
    }
    CmdConvertir->click();
    return true;
}

// As in a dialog: while the box or the result has the focus, "Convertir" is the button Enter
// presses, and is drawn so; a focused button is the one Enter presses instead (Qt draws it
// so itself), and "Convertir" is drawn as an ordinary button meanwhile. Outside a dialog Qt
// would drop the flag for good once "Convertir" lost the focus.
void FrmPrincipale::Focus_Change(QWidget* maintenant) {
    if (maintenant == TxtNombre || maintenant == LblConverti || maintenant == CmdConvertir) {
        CmdConvertir->setDefault(true);
    } else if (maintenant == CmdFin || maintenant == CmdNewConv) {
        CmdConvertir->setDefault(false);
    }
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
