#include "qt/FrmPrincipale.h"

#include "lexicon/ModuleVbn.h"
#include "qt/AccTxtNombre.h"
#include "qt/ImgEtiree.h"
#include "qt/LblAnnonce.h"
#include "qt/LblDefilant.h"
#include "qt/ModuleTraductions.h"
#include "window/ModuleAccessibilite.h"
#include "window/ModuleImage.h"
#include "window/ModuleSaisie.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QSysInfo>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

// The layout is drawn in twips; Qt places widgets in device-independent pixels, 15 twips each,
// and scales those itself on dense screens.
constexpr QRect Rect(const ModuleFenetre::Place& place) {
    return QRect(ModuleFenetre::Pixels(place.gauche), ModuleFenetre::Pixels(place.haut),
                 ModuleFenetre::Pixels(place.largeur), ModuleFenetre::Pixels(place.hauteur));
}

constexpr QSize TailleInterieure(ModuleFenetre::Pixels(ModuleFenetre::LargeurInterieure),
                                 ModuleFenetre::Pixels(ModuleFenetre::HauteurInterieure));

QString TexteQt(std::u16string_view texte) {
    return QString::fromUtf16(texte.data(), static_cast<qsizetype>(texte.size()));
}

// The faces of a font's list that this system has, in their order: Qt takes the first of them
// anyway, but for a missing face first asks fontconfig for its substitutes, a search through every
// font installed, once for each font the window names. With none of them, the whole list, for
// fontconfig to find the nearest sans-serif face.
QStringList FamillesPresentes(const std::array<std::u16string_view, 5>& modele) {
    static const QStringList installees = QFontDatabase::families();
    QStringList familles;
    for (const std::u16string_view famille : modele) {
        if (installees.contains(TexteQt(famille), Qt::CaseInsensitive)) {
            familles.append(TexteQt(famille));
        }
    }
    if (familles.isEmpty()) {
        for (const std::u16string_view famille : modele) {
            familles.append(TexteQt(famille));
        }
    }
    return familles;
}

QFont Police(const ModuleFenetre::Police& modele) {
    QFont police;
    police.setFamilies(FamillesPresentes(modele.familles));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(modele.points);
    police.setBold(modele.grasse);
    return police;
}

QColor Couleur(const ModuleFenetre::Couleur& couleur) {
    return QColor(couleur.rouge, couleur.vert, couleur.bleu);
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

// Qt's image readers report a picture they could not decode whole (a file cut short, damaged
// data) only as a warning of their own category, and still give what they decoded. The
// decoding thread collects those here; none of its messages reaches standard error (the others,
// a colour profile Qt skips, say nothing of the pixels). Every other thread's messages go where
// they went.
thread_local QStringList* AvertissementsDecodage = nullptr;
QtMessageHandler GestionnairePrecedent = nullptr;

void RecueillirMessage(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
    if (AvertissementsDecodage != nullptr && type != QtFatalMsg) {
        if (contexte.category != nullptr &&
            std::strncmp(contexte.category, "qt.gui.imageio", 14) == 0) {
            AvertissementsDecodage->append(texte);
        }
        return;
    }
    if (GestionnairePrecedent != nullptr) {
        GestionnairePrecedent(type, contexte, texte);
    }
}

// Collects the messages of the calling thread while it lives.
class Avertissements {
public:
    Avertissements() {
        static std::once_flag installe;
        std::call_once(installe,
                       [] { GestionnairePrecedent = qInstallMessageHandler(RecueillirMessage); });
        AvertissementsDecodage = &messages_;
    }
    ~Avertissements() { AvertissementsDecodage = nullptr; }
    Avertissements(const Avertissements&) = delete;
    Avertissements& operator=(const Avertissements&) = delete;
    bool Vides() const { return messages_.isEmpty(); }
    void Oublier() { messages_.clear(); }

private:
    QStringList messages_;
};

// The reader decodes a picture larger than it is drawn at the size it is drawn: a JPEG's
// decoder scales by an eighth, a quarter or a half as it reads, so a large one never needs its
// full size in memory. A smaller one comes as it is, and is stretched as it is painted.
QImage Lire(QImageReader& lecteur, const QSize& taille) {
    if (taille.isValid() && lecteur.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize entiere = lecteur.size();
        if (entiere.width() > taille.width() || entiere.height() > taille.height()) {
            lecteur.setScaledSize(taille);
        }
    }
    return lecteur.read();
}

// The picture through Qt's JPEG reader alone. Qt chooses its reader by the suffix of a file it
// opens itself; bytes handed over without a name, even with the format given, make it load one
// image plugin after another, which costs the start time and memory. A null picture when the
// file is no JPEG, or when its name cannot be given to Qt exactly (bytes that are no UTF-8 on
// Linux): the caller then lets Qt tell the format from the bytes.
QImage LireJpeg(const std::filesystem::path& chemin, const QSize& taille) {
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
    return Lire(lecteur, taille);
}

// The picture through its JPEG reader, or else by its bytes, read through the native path so
// that no name is ever narrowed through a code page, and with the format told by the bytes.
// Reentrant: it runs on the helper thread of LireImageDeFond().
QImage ChargerImage(const std::filesystem::path& chemin, const QSize& taille) {
    ModuleImage::VerifierImage(chemin);
    Avertissements avertissements;
    QImage image = LireJpeg(chemin, taille);
    if (image.isNull()) {
        // No JPEG, or a name Qt cannot be given: the bytes, read here, tell Qt the format. What
        // the JPEG reader said of bytes that are no JPEG says nothing of them.
        avertissements.Oublier();
        QByteArray donnees = LireOctets(chemin);
        if (donnees.isNull()) {
            throw ModuleImage::ImageIllisible(chemin);
        }
        QBuffer tampon(&donnees);
        tampon.open(QIODevice::ReadOnly);
        QImageReader lecteur(&tampon);
        image = Lire(lecteur, taille);
        if (image.isNull()) {
            ModuleImage::RefuserSiTropGrande(
                chemin, std::span(reinterpret_cast<const std::uint8_t*>(donnees.constData()),
                                  static_cast<std::size_t>(donnees.size())));
            // A JPEG no reader could decode is damaged; anything else is no picture.
            throw ModuleImage::ImageNonDecodee(
                chemin,
                std::string_view(donnees.constData(),
                                 static_cast<std::size_t>(std::min<qsizetype>(donnees.size(), 3))));
        }
    }
    if (!avertissements.Vides()) {
        throw ModuleImage::ImageEndommagee(chemin);
    }
    return image;
}

// The window as a screen reader finds it: a frame (a top-level window), whose picture, mere
// decoration, is none of its children.
class AccessibleFenetre : public QAccessibleWidget {
public:
    explicit AccessibleFenetre(FrmPrincipale* fenetre)
        : QAccessibleWidget(fenetre, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Enfants().size()); }
    QAccessibleInterface* child(int rang) const override {
        const QList<QWidget*> enfants = Enfants();
        return rang >= 0 && rang < enfants.size()
                   ? QAccessible::queryAccessibleInterface(enfants.at(rang))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        return enfant == nullptr
                   ? -1
                   : static_cast<int>(Enfants().indexOf(qobject_cast<QWidget*>(enfant->object())));
    }

private:
    // The controls in the window layer's reading order (the label before its box, then the Tab
    // order), then any other control in the order it was made, the announcement last.
    QList<QWidget*> Enfants() const {
        const auto* fenetre = static_cast<const FrmPrincipale*>(widget());
        QList<QWidget*> enfants;
        for (const ModuleFenetre::Fiche& fiche : ModuleFenetre::Fiches()) {
            enfants.append(fenetre->Widget(fiche));
        }
        for (QObject* objet : fenetre->children()) {
            auto* controle = qobject_cast<QWidget*>(objet);
            if (controle != nullptr && !controle->isWindow() && controle != fenetre->ImgFond &&
                controle != fenetre->LblAnnonceResultat && !enfants.contains(controle)) {
                enfants.append(controle);
            }
        }
        enfants.append(fenetre->LblAnnonceResultat);
        return enfants;
    }
};

QAccessibleInterface* FabriqueAccessible(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("FrmPrincipale") && objet != nullptr && objet->isWidgetType()) {
        return new AccessibleFenetre(static_cast<FrmPrincipale*>(objet));
    }
    return AccTxtNombre::Fabriquer(classe, objet);
}

// The picture is drawn over the window's whole inner area, in the screen's own pixels.
QSize TailleImage() {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const qreal rapport = ecran != nullptr ? ecran->devicePixelRatio() : 1.0;
    return (QSizeF(TailleInterieure) * rapport).toSize();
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
    palette.setColor(QPalette::Window, Couleur(ModuleFenetre::FondFenetre));
    return palette;
}

QString Filtrer(const QString& texte, const ModuleChoix::Choix& choix) {
    return TexteQt(ModuleSaisie::Filtrer(texte.toStdU16String(), choix));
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

// One control for each of the window layer's records, in their order, each at its place, in its
// font, with its caption and what a screen reader says of it. The window's font is its
// buttons', set before its first control is made: each control is first laid out in the font it
// inherits, and the desktop's, which none of them shows, would be looked up for nothing.
static std::vector<QWidget*> CreerControles(QWidget* fenetre) {
    // The window's own accessible objects come first: naming a control below already makes its
    // object for a screen reader listening, and the box's must be ours from the start.
    static const bool fabrique = [] {
        QAccessible::installFactory(FabriqueAccessible);
        return true;
    }();
    (void)fabrique;
    fenetre->setFont(Police(ModuleFenetre::PoliceBoutons));
    std::vector<QWidget*> controles;
    for (const ModuleFenetre::Fiche& fiche : ModuleFenetre::Fiches()) {
        const QString legende = TexteQt(fiche.legende);
        QWidget* controle = nullptr;
        switch (fiche.genre) {
        case ModuleFenetre::Genre::Etiquette:
            controle = new QLabel(legende, fenetre);
            break;
        case ModuleFenetre::Genre::Saisie:
            controle = new QLineEdit(fenetre);
            break;
        case ModuleFenetre::Genre::Option:
            controle = new QRadioButton(legende, fenetre);
            break;
        case ModuleFenetre::Genre::Case:
            controle = new QCheckBox(legende, fenetre);
            break;
        case ModuleFenetre::Genre::Bouton:
            controle = new QPushButton(legende, fenetre);
            break;
        case ModuleFenetre::Genre::Resultat:
            controle = new LblDefilant(fenetre);
            break;
        }
        controle->setObjectName(TexteQt(fiche.nom));
        controle->setGeometry(Rect(fiche.place));
        controle->setFont(Police(fiche.police));
        controle->setAccessibleName(TexteQt(fiche.accessible.nom));
        controle->setAccessibleDescription(TexteQt(fiche.accessible.description));
        if (!fiche.montre) {
            controle->setVisible(false);
        }
        controles.push_back(controle);
    }
    return controles;
}

template <class Type>
static Type* De(const std::vector<QWidget*>& controles, ModuleFenetre::Controle nom) {
    return static_cast<Type*>(controles.at(ModuleFenetre::FicheDe(nom).rang));
}

FrmPrincipale::FrmPrincipale(QWidget* parent)
    : QWidget(parent), controles_(CreerControles(this)),
      CmdNewConv(De<QPushButton>(controles_, ModuleFenetre::Controle::CmdNewConv)),
      CmdFin(De<QPushButton>(controles_, ModuleFenetre::Controle::CmdFin)),
      CmdConvertir(De<QPushButton>(controles_, ModuleFenetre::Controle::CmdConvertir)),
      TxtNombre(De<QLineEdit>(controles_, ModuleFenetre::Controle::TxtNombre)),
      Label2(De<QLabel>(controles_, ModuleFenetre::Controle::Label2)),
      LblConverti(De<LblDefilant>(controles_, ModuleFenetre::Controle::LblConverti)),
      ImgFond(new ImgEtiree(this)), LblAnnonceResultat(new LblAnnonce(this)), logique_(*this) {
    setWindowTitle(TexteQt(ModuleFenetre::Titre));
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
    setMinimumSize(ModuleFenetre::Pixels(ModuleFenetre::LargeurMinimale),
                   ModuleFenetre::Pixels(ModuleFenetre::HauteurMinimale));

    for (const ModuleFenetre::Fiche& fiche : ModuleFenetre::Fiches()) {
        QWidget* controle = Widget(fiche);
        switch (fiche.genre) {
        case ModuleFenetre::Genre::Etiquette:
            // Its letter gives the focus to the control after it.
            if (fiche.rang + 1 < controles_.size()) {
                static_cast<QLabel*>(controle)->setBuddy(controles_.at(fiche.rang + 1));
            }
            break;
        case ModuleFenetre::Genre::Saisie:
            controle->installEventFilter(this);
            // A paste of any length is kept whole, for the converter to read or to refuse.
            static_cast<QLineEdit*>(controle)->setMaxLength(
                ModuleSaisie::LongueurMaximaleTxtNombre);
            break;
        case ModuleFenetre::Genre::Option: {
            // Checked by a click, its letter or the arrows; the button unchecked says nothing. As
            // in a dialog, Tab stops at the checked one only, and the arrows move between them.
            auto* option = static_cast<QRadioButton*>(controle);
            option->setFocusPolicy(Qt::ClickFocus);
            option->installEventFilter(this);
            option->setAccessibleDescription(
                TexteQt(ModuleAccessibilite::DescriptionOption(*fiche.choix)));
            connect(option, &QRadioButton::toggled, this,
                    [this, option, choix = fiche.choix](bool coche) {
                        option->setFocusPolicy(coche ? Qt::StrongFocus : Qt::ClickFocus);
                        if (coche) {
                            logique_.OptForme_Click(*choix);
                        }
                    });
            break;
        }
        case ModuleFenetre::Genre::Case:
            // Enter converts from it too, as from the option buttons.
            controle->installEventFilter(this);
            connect(static_cast<QCheckBox*>(controle), &QCheckBox::toggled, this,
                    [this](bool coche) { logique_.ChkFeminin_Click(coche); });
            break;
        case ModuleFenetre::Genre::Bouton: {
            // Outside a dialog Qt has no default button: Enter in the box presses "Convertir"
            // through the box's own signal, and the flag only draws the button as the one Enter
            // presses, from the box, where the focus starts. Enter or Space on a focused button
            // presses it, as on any button of a dialog.
            auto* bouton = static_cast<QPushButton*>(controle);
            if (ModuleFenetre::BoutonParDefaut(ModuleFenetre::Controle::TxtNombre) ==
                fiche.controle) {
                bouton->setDefault(true);
            }
            bouton->setAutoDefault(true);
            bouton->installEventFilter(this);
            break;
        }
        case ModuleFenetre::Genre::Resultat: {
            // White, with navy words, whether empty or not.
            QPalette blanc = controle->palette();
            for (const QPalette::ColorRole fond : {QPalette::Window, QPalette::Base}) {
                blanc.setColor(fond, Couleur(ModuleFenetre::FondResultat));
            }
            for (const QPalette::ColorRole texte : {QPalette::WindowText, QPalette::Text}) {
                blanc.setColor(texte, Couleur(ModuleFenetre::TexteResultat));
            }
            controle->setPalette(blanc);
            controle->installEventFilter(this);
            break;
        }
        }
    }
    LblAnnonceResultat->setObjectName(QStringLiteral("LblAnnonceResultat"));

    ImgFond->setObjectName(QStringLiteral("ImgFond"));
    ImgFond->setGeometry(Rect(ModuleFenetre::PlaceImgFond));
    // The picture lies behind every control, so it is lowered once at start.
    ImgFond->lower();

    // Tab goes through the controls in their reading order, but the label, which takes no focus:
    // the chosen way of writing between the box and "Convertir" (the arrows move between the
    // ways), and the result last, a tab stop only while it holds words.
    QWidget* precedent = nullptr;
    for (const ModuleFenetre::Fiche& fiche : ModuleFenetre::Fiches()) {
        if (fiche.genre != ModuleFenetre::Genre::Etiquette) {
            if (precedent != nullptr) {
                setTabOrder(precedent, Widget(fiche));
            }
            precedent = Widget(fiche);
        }
    }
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
    connect(CmdConvertir, &QPushButton::clicked, this, [this] { logique_.CmdConvertir_Click(); });
    connect(CmdNewConv, &QPushButton::clicked, this, [this] {
        logique_.CmdNewConv_Click();
        LblAnnonceResultat->Annoncer(TexteQt(ModuleAccessibilite::AnnonceAutreConversion()));
    });
    connect(CmdFin, &QPushButton::clicked, this, [this] { logique_.CmdFin_Click(); });
}

QRadioButton* FrmPrincipale::Option(Forme forme) const {
    return static_cast<QRadioButton*>(Widget(ModuleFenetre::FicheDe(forme)));
}

QRadioButton* FrmPrincipale::Option(const ModuleChoix::Choix& choix) const {
    return static_cast<QRadioButton*>(Widget(ModuleFenetre::FicheDe(choix)));
}

QCheckBox* FrmPrincipale::ChkFeminin() const {
    return static_cast<QCheckBox*>(
        Widget(ModuleFenetre::FicheDe(ModuleFenetre::Controle::ChkFeminin)));
}

const ModuleFenetre::Fiche* FrmPrincipale::FicheDe(const QObject* objet) const {
    for (const ModuleFenetre::Fiche& fiche : ModuleFenetre::Fiches()) {
        if (Widget(fiche) == objet) {
            return &fiche;
        }
    }
    return nullptr;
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
    const auto Lire = [chemin = ModuleImage::CheminImage(), taille = TailleImage()] {
        return ChargerImage(chemin, taille);
    };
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
    QImage fond =
        image.valid() ? image.get() : ChargerImage(ModuleImage::CheminImage(), TailleImage());
    ImgFond->setPixmap(QPixmap::fromImage(std::move(fond)));
    logique_.Form_Load();
}

void FrmPrincipale::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    Form_Resize();
}

// Qt gives the inner size in the same pixels as the layout, so the size is used as it comes.
void FrmPrincipale::Form_Resize() {
    ImgFond->setGeometry(0, 0, width(), height());
    // A window larger than the picture was decoded for has it decoded again from the file at the
    // new size, once the resizing settles: stretched from its first size it would be blurred.
    const QSize voulue = (QSizeF(size()) * devicePixelRatioF()).toSize();
    const QSize decodee = ImgFond->pixmap().size();
    if (!ImgFond->pixmap().isNull() &&
        (voulue.width() > decodee.width() || voulue.height() > decodee.height()) && !redecodage_) {
        redecodage_ = true;
        QTimer::singleShot(0, this, [this] { RedecoderImage(); });
    }
}

void FrmPrincipale::RedecoderImage() {
    redecodage_ = false;
    const QSize voulue = (QSizeF(size()) * devicePixelRatioF()).toSize();
    try {
        QImage image = ChargerImage(ModuleImage::CheminImage(), voulue);
        if (image.width() > ImgFond->pixmap().width() ||
            image.height() > ImgFond->pixmap().height()) {
            ImgFond->setPixmap(QPixmap::fromImage(std::move(image)));
        }
    } catch (const ErreurChargement&) {
        // The picture changed or went since the start: the one decoded then stays.
    }
}

// A focused button shows a dotted frame inside its edge, over the style's own drawing, which
// draws the focused "Convertir" exactly as it draws the default one: the keyboard's place shows.
void FrmPrincipale::DessinerFocus(QPushButton* bouton, QEvent* evenement) {
    static_cast<QObject*>(bouton)->event(evenement);
    QPainter peintre(bouton);
    QPen pointille(bouton->palette().color(QPalette::ButtonText), 1, Qt::DotLine);
    peintre.setPen(pointille);
    peintre.drawRect(bouton->rect().adjusted(3, 3, -4, -4));
}

// Every character that reaches the box as typed text passes here: key presses, and the commits
// of input methods (dead keys, compose, on-screen keyboards). A changed text goes on to the box
// as a new event of the same kind, which the filter then leaves as it is. Every way of pasting
// passes here too (Ctrl+V, Shift+Insert, the box's menu, the middle button), on to Coller().
bool FrmPrincipale::eventFilter(QObject* objet, QEvent* evenement) {
    const ModuleFenetre::Fiche* fiche = FicheDe(objet);
    const auto Est = [fiche](ModuleFenetre::Genre genre) {
        return fiche != nullptr && fiche->genre == genre;
    };
    if (evenement->type() == QEvent::Paint && Est(ModuleFenetre::Genre::Bouton) &&
        static_cast<QWidget*>(objet)->hasFocus()) {
        DessinerFocus(static_cast<QPushButton*>(objet), evenement);
        return true;
    }
    if (evenement->type() == QEvent::ContextMenu && (objet == TxtNombre || objet == LblConverti)) {
        ChargerTraductions(); // before the menu is built
    }
    if (Est(ModuleFenetre::Genre::Option) && evenement->type() == QEvent::Shortcut) {
        ChoisirParSaLettre(static_cast<QRadioButton*>(objet));
        return true;
    }
    if ((Est(ModuleFenetre::Genre::Resultat) || Est(ModuleFenetre::Genre::Option) ||
         Est(ModuleFenetre::Genre::Case)) &&
        evenement->type() == QEvent::KeyPress) {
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
    const QString garde = Filtrer(evenement->text(), logique_.FormeChoisie());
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

// A way of writing chosen by its letter is checked before its button takes the focus, so that a
// screen reader hears it chosen, then what the choice wrote: Qt's own button would take the
// focus first and be checked a moment later.
void FrmPrincipale::ChoisirParSaLettre(QRadioButton* option) {
    {
        const QSignalBlocker bloque(option);
        option->setChecked(true);
    }
    option->setFocusPolicy(Qt::StrongFocus);
    option->setFocus(Qt::ShortcutFocusReason);
    if (const ModuleFenetre::Fiche* fiche = FicheDe(option);
        fiche != nullptr && fiche->choix != nullptr) {
        logique_.OptForme_Click(*fiche->choix);
    }
}

// Enter converts from the result and from the option buttons too, as from the box (a way of
// writing chosen by its letter leaves the focus on its button); they take their other keys
// themselves.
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
    if (maintenant == nullptr || maintenant->parentWidget() != this) {
        return;
    }
    if (const ModuleFenetre::Fiche* fiche = FicheDe(maintenant)) {
        CmdConvertir->setDefault(ModuleFenetre::BoutonParDefaut(fiche->controle) ==
                                 ModuleFenetre::Controle::CmdConvertir);
    }
}

// The text being composed shows as it is; only what the input method commits is filtered.
bool FrmPrincipale::FiltrerSaisie(QInputMethodEvent* evenement) {
    const QString garde = Filtrer(evenement->commitString(), logique_.FormeChoisie());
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
    const QString texte = TexteQt(ModuleSaisie::TexteColle(
        QGuiApplication::clipboard()->text(mode).toStdU16String(), logique_.FormeChoisie()));
    if (!texte.isEmpty() || TxtNombre->hasSelectedText()) {
        // One step of Ctrl+Z for the paste: Qt's box merges what is typed and inserted into one
        // step until its cursor moves, so the cursor steps away and back before and after it.
        const int debut = TxtNombre->hasSelectedText() ? TxtNombre->selectionStart()
                                                       : TxtNombre->cursorPosition();
        const auto longueur = static_cast<int>(TxtNombre->selectedText().size());
        SeparerAnnulation(debut);
        if (longueur > 0) {
            TxtNombre->setSelection(debut, longueur);
        }
        TxtNombre->insert(texte);
        SeparerAnnulation(TxtNombre->cursorPosition());
    }
}

// Ends the box's current step of Ctrl+Z, the cursor left at `position`.
void FrmPrincipale::SeparerAnnulation(int position) {
    const int ailleurs = position > 0 ? 0 : static_cast<int>(TxtNombre->text().size());
    if (ailleurs != position) {
        TxtNombre->setCursorPosition(ailleurs);
    }
    TxtNombre->setCursorPosition(position);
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

std::u16string FrmPrincipale::TexteNombre() const {
    return TxtNombre->text().toStdU16String();
}

void FrmPrincipale::EcrireNombre(std::u16string_view texte) {
    TxtNombre->setText(TexteQt(texte));
}

// A refusal and a remark are drawn unlike words and unlike each other, and a screen reader says
// each new text where it is, a refusal as an error, a remark as words.
void FrmPrincipale::EcrireResultat(std::u16string_view texte, Nature nature) {
    const bool refus = nature == Nature::Refus;
    LblConverti->setText(TexteQt(texte), refus, nature == Nature::Remarque);
    LblConverti->setAccessibleDescription(TexteQt(ModuleAccessibilite::DescriptionActuelle(
        ModuleFenetre::FicheDe(ModuleFenetre::Controle::LblConverti), refus)));
    LblAnnonceResultat->Annoncer(TexteQt(ModuleAccessibilite::Annonce(texte, refus)));
}

void FrmPrincipale::CocherChoix(const ModuleChoix::Choix& choix) {
    Option(choix)->setChecked(true);
}

void FrmPrincipale::MontrerFeminin(bool coche, bool actif) {
    const QSignalBlocker muet(ChkFeminin()); // told, not clicked
    ChkFeminin()->setChecked(coche);
    ChkFeminin()->setEnabled(actif);
}

void FrmPrincipale::FocusNombre() {
    TxtNombre->setFocus();
}

void FrmPrincipale::MontrerCmdNewConv(bool visible) {
    CmdNewConv->setVisible(visible);
}

void FrmPrincipale::Terminer() {
    close();
    QCoreApplication::quit();
}
