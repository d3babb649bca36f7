#include "qt/LblDefilant.h"

#include "window/ModuleFenetre.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextOption>
#include <QWheelEvent>

#include "qt/AccTxtNombre.h"
#include "window/ModuleAccessibilite.h"
#include "window/ModuleCoupure.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <cmath>

namespace {

// Between the frame's edge and its words, in pixels.
const int Marge = ModuleFenetre::Pixels(ModuleFenetre::MargeLblConverti);

// The text as the frame lays it out in `largeur` pixels, its lines ending where the window layer
// lets them (ModuleCoupure; each hyphen is drawn as the plain hyphen of the frame's own font):
// each space where a line ends becomes a
// line separator, one character for one, so that positions in the layout are positions in the
// converter's text. A line takes the words up to the last such space that leaves them within
// the width (the spaces at its end count for nothing). A run of characters wider than the frame
// (a long path in a message) is left to the layout, which breaks it where it must, so that
// nothing ever runs out of sight sideways.
QString Lignes(const QString& texte, qreal largeur, const QFontMetricsF& mesure) {
    QString lignes = texte;
    const auto Largeur = [&](qsizetype debut, qsizetype fin) {
        while (fin > debut && texte.at(fin - 1) == u' ') {
            --fin;
        }
        return mesure.horizontalAdvance(texte.mid(debut, fin - debut));
    };
    const std::u16string_view unites(reinterpret_cast<const char16_t*>(texte.utf16()),
                                     static_cast<std::size_t>(texte.size()));
    qsizetype debut = 0;
    qsizetype coupure = -1; // the last space that may end the line begun at `debut`
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (!ModuleCoupure::CoupureApres(unites, static_cast<std::size_t>(i))) {
            continue;
        }
        if (coupure >= 0 && Largeur(debut, i) > largeur) {
            lignes[coupure] = QChar::LineSeparator;
            debut = coupure + 1;
        }
        coupure = i;
    }
    if (coupure >= 0 && Largeur(debut, texte.size()) > largeur) {
        lignes[coupure] = QChar::LineSeparator;
    }
    return lignes;
}

// A screen reader reads the frame as a read-only text: its words by character, word or line,
// and what is selected.
class AccessibleDefilant : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleDefilant(LblDefilant* cadre)
        : QAccessibleWidget(cadre, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.readOnly = true;
        etat.selectableText = true;
        return etat;
    }

    void selection(int rang, int* debut, int* fin) const override {
        *debut = *fin = 0;
        if (rang == 0 && cadre()->selectionStart() != cadre()->selectionEnd()) {
            *debut = cadre()->selectionStart();
            *fin = cadre()->selectionEnd();
        }
    }
    int selectionCount() const override {
        return cadre()->selectionStart() != cadre()->selectionEnd() ? 1 : 0;
    }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int rang) override {
        if (rang == 0) {
            cadre()->setSelection(cadre()->selectionEnd(), 0);
        }
    }
    void setSelection(int rang, int debut, int fin) override {
        if (rang == 0) {
            cadre()->setSelection(debut, fin - debut);
        }
    }
    int cursorPosition() const override { return cadre()->selectionEnd(); }
    void setCursorPosition(int position) override { cadre()->setSelection(position, 0); }
    QString text(int debut, int fin) const override {
        return cadre()->text().mid(debut, fin - debut);
    }
    int characterCount() const override { return static_cast<int>(cadre()->text().size()); }
    QRect characterRect(int position) const override {
        const QRect place = cadre()->cursorRect(position);
        return QRect(cadre()->mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return cadre()->PositionEn(cadre()->mapFromGlobal(point));
    }
    void scrollToSubstring(int debut, int /*fin*/) override { cadre()->MontrerPosition(debut); }
    // The whole text is one run of the frame's one font: a reader asking at any position gets
    // the run around it, never an empty one (which makes it stop short of the last letter).
    QString attributes(int position, int* debut, int* fin) const override {
        return AccTxtNombre::UnSeulAttribut(characterCount(), position, debut, fin);
    }
    // Its units are the window layer's.
    QString textBeforeOffset(int position, QAccessible::TextBoundaryType borne, int* debut,
                             int* fin) const override {
        return Unite(position, borne, AccTxtNombre::Sens::Avant, debut, fin);
    }
    QString textAtOffset(int position, QAccessible::TextBoundaryType borne, int* debut,
                         int* fin) const override {
        return Unite(position, borne, AccTxtNombre::Sens::Autour, debut, fin);
    }
    QString textAfterOffset(int position, QAccessible::TextBoundaryType borne, int* debut,
                            int* fin) const override {
        return Unite(position, borne, AccTxtNombre::Sens::Apres, debut, fin);
    }
    using QAccessibleWidget::text;

private:
    LblDefilant* cadre() const { return static_cast<LblDefilant*>(widget()); }
    // Its text is one line for a reader, however the frame breaks it: a reader arriving reads
    // the line it is on, and so reads the words whole.
    QString Unite(int position, QAccessible::TextBoundaryType borne, AccTxtNombre::Sens sens,
                  int* debut, int* fin) const {
        return AccTxtNombre::Unite(cadre()->text(), position, cadre()->selectionEnd(), borne, sens,
                                   debut, fin);
    }
};

QAccessibleInterface* FabriqueAccessible(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("LblDefilant") && objet != nullptr && objet->isWidgetType()) {
        return new AccessibleDefilant(static_cast<LblDefilant*>(objet));
    }
    return nullptr;
}

bool EstDansUnMot(QChar c) {
    return c.isLetterOrNumber();
}

} // namespace

LblDefilant::LblDefilant(QWidget* parent) : QWidget(parent) {
    static const bool fabrique = [] {
        QAccessible::installFactory(FabriqueAccessible);
        return true;
    }();
    (void)fabrique;
    // Selected with the mouse, and so focused by a click; reached by Tab too while it holds words.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The frame chooses where its lines end (Lignes); the layout breaks only a run of
    // characters wider than the frame, anywhere.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    mise_.setTextOption(option);
    MettreEnPage();
}

void LblDefilant::setText(const QString& texte, bool refus, bool remarque) {
    const QString ancien = texte_;
    texte_ = texte;
    remarque = remarque && !refus;
    if (refus != refus_ || remarque != remarque_) {
        refus_ = refus;
        remarque_ = remarque;
        // Slanted letters, a sign of a refusal that does not rely on its colour; the font change
        // lays the lines out again.
        QFont police = font();
        police.setItalic((refus && ModuleAccessibilite::ItaliqueRefus) ||
                         (remarque && ModuleAccessibilite::ItaliqueRemarque));
        setFont(police);
    }
    ancre_ = position_ = 0;
    glisserPossible_ = selectionEnCours_ = false;
    setFocusPolicy(ModuleFenetre::ResultatAtteintParTab(texte.toStdU16String()) ? Qt::StrongFocus
                                                                                : Qt::ClickFocus);
    MettreEnPage();
    DefinirDecalage(0);
    update();
    // A screen reader hears each new result as new text; the frame keeps its own name.
    if (QAccessible::isActive() && ancien != texte) {
        QAccessibleTextUpdateEvent changement(this, 0, ancien, texte);
        QAccessible::updateAccessibility(&changement);
    }
}

QString LblDefilant::selectedText() const {
    return texte_.mid(selectionStart(), selectionEnd() - selectionStart());
}

void LblDefilant::setSelection(int debut, int longueur) {
    const int taille = static_cast<int>(texte_.size());
    const int a = std::clamp(debut, 0, taille);
    Selectionner(a, std::clamp(a + longueur, 0, taille));
}

void LblDefilant::selectAll() {
    Selectionner(0, static_cast<int>(texte_.size()));
    SelectionX11();
}

void LblDefilant::copy() const {
    if (selectionStart() != selectionEnd()) {
        QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection(),
                                                  QClipboard::Clipboard);
    }
}

QMimeData* LblDefilant::createMimeDataFromSelection() const {
    auto* donnees = new QMimeData;
    donnees->setText(selectedText());
    return donnees;
}

// The lines from the frame's top-left corner, each right under the one before, as a label lays
// out its words. When they do not fit, the scroll bar takes its place at the right and the words
// are laid out again in the width left to them.
void LblDefilant::MettreEnPage() {
    mise_.setFont(font());
    if (texte_.isEmpty()) {
        // Nothing to lay out: the empty frame loads no font at start.
        mise_.setText(QString());
        mise_.clearLayout();
        if (barre_ != nullptr) {
            barre_->hide();
            barre_->setRange(0, 0);
        }
        return;
    }
    const auto Disposer = [this](int largeur) {
        const qreal place = std::max(1, largeur - 2 * Marge);
        mise_.setText(Lignes(texte_, place, QFontMetricsF(font())));
        mise_.beginLayout();
        int haut = Marge;
        for (QTextLine ligne = mise_.createLine(); ligne.isValid(); ligne = mise_.createLine()) {
            // A pixel more than the words were measured in: a rounding of the layout's own
            // never breaks a line the frame chose to keep whole.
            ligne.setLineWidth(place + 1);
            ligne.setPosition(QPointF(Marge, haut));
            // Each line a whole number of pixels high, so that scrolling by lines stays on them.
            pas_ = std::max(1, static_cast<int>(std::ceil(ligne.height())));
            haut += pas_;
        }
        mise_.endLayout();
    };
    Disposer(width());
    if (HauteurTexte() > height()) {
        if (barre_ == nullptr) {
            barre_ = new QScrollBar(Qt::Vertical, this);
            barre_->setFocusPolicy(Qt::NoFocus);
            barre_->setCursor(Qt::ArrowCursor);
            // Dragged by its slider too, the words stop on a whole line.
            connect(barre_, &QScrollBar::valueChanged, this, [this](int valeur) {
                if (valeur % pas_ != 0) {
                    DefinirDecalage(valeur);
                }
                update();
            });
        }
        const int largeurBarre = barre_->sizeHint().width();
        barre_->setGeometry(width() - largeurBarre, 0, largeurBarre, height());
        Disposer(width() - largeurBarre);
        // The frame shows whole lines only: as many as its height holds, scrolled by lines.
        const int visibles = LignesVisibles();
        barre_->setPageStep(visibles * pas_);
        barre_->setSingleStep(pas_);
        barre_->setRange(0, std::max(0, mise_.lineCount() - visibles) * pas_);
        barre_->show();
    } else if (barre_ != nullptr) {
        barre_->hide();
        barre_->setRange(0, 0);
    }
}

int LblDefilant::LignesVisibles() const {
    return std::max(1, (height() - 2 * Marge) / pas_);
}

int LblDefilant::HauteurTexte() const {
    return static_cast<int>(std::ceil(mise_.boundingRect().bottom())) + Marge;
}

// The scroll bar holds the offset, and keeps it within its range; without a bar the words are
// not scrolled.
int LblDefilant::Decalage() const {
    return barre_ != nullptr ? barre_->value() : 0;
}

// By whole lines, the nearest one, so that the first line shown is whole.
void LblDefilant::DefinirDecalage(int decalage) {
    if (barre_ != nullptr) {
        barre_->setValue((std::max(0, decalage) + pas_ / 2) / pas_ * pas_);
    }
}

void LblDefilant::DefilerDePages(int pages) {
    if (barre_ == nullptr) {
        return;
    }
    for (int i = 0; i < std::abs(pages); ++i) {
        barre_->triggerAction(pages > 0 ? QAbstractSlider::SliderPageStepAdd
                                        : QAbstractSlider::SliderPageStepSub);
    }
}

QRect LblDefilant::cursorRect(int position) const {
    const QTextLine ligne = mise_.lineForTextPosition(position);
    if (!ligne.isValid()) {
        return QRect(0, -Decalage(), 1, fontMetrics().height());
    }
    const int x = static_cast<int>(ligne.cursorToX(position));
    const int haut = static_cast<int>(std::floor(ligne.y())) - Decalage();
    return QRect(x, haut, 1, static_cast<int>(std::ceil(ligne.height())));
}

int LblDefilant::PositionEn(const QPoint& point) const {
    const int lignes = mise_.lineCount();
    if (lignes == 0) {
        return 0;
    }
    const qreal y = point.y() + Decalage();
    int rang = 0;
    while (rang + 1 < lignes && y >= mise_.lineAt(rang + 1).y()) {
        ++rang;
    }
    return mise_.lineAt(rang).xToCursor(point.x());
}

void LblDefilant::MontrerPosition(int position) {
    const QRect place = cursorRect(position);
    if (place.top() < 0) {
        DefinirDecalage(Decalage() + place.top());
    } else if (place.bottom() >= height()) {
        DefinirDecalage(Decalage() + place.bottom() - height() + 1);
    }
}

void LblDefilant::Selectionner(int ancre, int position) {
    if (ancre != ancre_ || position != position_) {
        ancre_ = ancre;
        position_ = position;
        update();
    }
}

// On X11, what is selected is offered to a middle click elsewhere, as in any text.
void LblDefilant::SelectionX11() const {
    QClipboard* pressePapiers = QGuiApplication::clipboard();
    if (pressePapiers->supportsSelection() && selectionStart() != selectionEnd()) {
        pressePapiers->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
    }
}

void LblDefilant::paintEvent(QPaintEvent* /*evenement*/) {
    QPainter peintre(this);
    const QPalette& couleurs = palette();
    peintre.fillRect(rect(), couleurs.brush(QPalette::Base));
    QList<QTextLayout::FormatRange> choisi;
    if (selectionStart() != selectionEnd()) {
        QTextLayout::FormatRange plage;
        plage.start = selectionStart();
        plage.length = selectionEnd() - selectionStart();
        const QPalette::ColorGroup groupe = hasFocus() ? QPalette::Active : QPalette::Inactive;
        plage.format.setBackground(couleurs.brush(groupe, QPalette::Highlight));
        plage.format.setForeground(couleurs.brush(groupe, QPalette::HighlightedText));
        choisi.append(plage);
    }
    const ModuleFenetre::Couleur refus =
        remarque_ ? ModuleAccessibilite::TexteRemarque : ModuleAccessibilite::TexteRefus;
    peintre.setPen(refus_ || remarque_ ? QColor(refus.rouge, refus.vert, refus.bleu)
                                       : couleurs.color(QPalette::Text));
    // Scrolled, only the whole lines the frame holds are drawn: none is cut at its foot.
    QRectF visible(rect());
    if (barre_ != nullptr && barre_->isVisibleTo(this)) {
        visible = QRectF(0, Marge, width(), LignesVisibles() * pas_);
        peintre.save();
        peintre.setClipRect(visible);
    }
    mise_.draw(&peintre, QPointF(0, -Decalage()), choisi, visible);
    if (barre_ != nullptr && barre_->isVisibleTo(this)) {
        peintre.restore();
    }
    if (refus_ || remarque_) {
        // A border around the refusal or the remark, within the margin, its other sign beside
        // the letters; a remark's is thinner.
        const int bordure = ModuleFenetre::Pixels(remarque_ ? ModuleAccessibilite::BordureRemarque
                                                            : ModuleAccessibilite::BordureRefus);
        QRect cadre = rect();
        if (barre_ != nullptr && barre_->isVisibleTo(this)) {
            cadre.setRight(barre_->x() - 1);
        }
        const QColor couleur(refus.rouge, refus.vert, refus.bleu);
        peintre.fillRect(cadre.x(), cadre.y(), cadre.width(), bordure, couleur);
        peintre.fillRect(cadre.x(), cadre.bottom() + 1 - bordure, cadre.width(), bordure, couleur);
        peintre.fillRect(cadre.x(), cadre.y(), bordure, cadre.height(), couleur);
        peintre.fillRect(cadre.right() + 1 - bordure, cadre.y(), bordure, cadre.height(), couleur);
    }
    // Reached by the keyboard, the frame shows that it has the focus, as any control does.
    if (hasFocus()) {
        QStyleOptionFocusRect cadre;
        cadre.initFrom(this);
        cadre.rect = rect().adjusted(1, 1, -1, -1);
        if (barre_ != nullptr && barre_->isVisibleTo(this)) {
            cadre.rect.setRight(barre_->x() - 2);
        }
        cadre.backgroundColor = couleurs.color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &cadre, &peintre, this);
    }
}

void LblDefilant::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    MettreEnPage();
}

void LblDefilant::changeEvent(QEvent* evenement) {
    QWidget::changeEvent(evenement);
    if (evenement->type() == QEvent::FontChange) {
        MettreEnPage();
        update();
    }
}

void LblDefilant::focusInEvent(QFocusEvent* evenement) {
    QWidget::focusInEvent(evenement);
    update();
}

void LblDefilant::focusOutEvent(QFocusEvent* evenement) {
    QWidget::focusOutEvent(evenement);
    update();
}

// Copy and select all, as in any text; the arrows, the page keys, Home and End scroll. Every
// other key goes on to the window.
void LblDefilant::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (evenement->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    const int ligne = pas_;
    switch (evenement->key()) {
    case Qt::Key_PageDown:
        DefilerDePages(1);
        return;
    case Qt::Key_PageUp:
        DefilerDePages(-1);
        return;
    case Qt::Key_Down:
        DefinirDecalage(Decalage() + ligne);
        return;
    case Qt::Key_Up:
        DefinirDecalage(Decalage() - ligne);
        return;
    case Qt::Key_Home:
        DefinirDecalage(0);
        return;
    case Qt::Key_End:
        DefinirDecalage(HauteurTexte());
        return;
    default:
        QWidget::keyPressEvent(evenement);
    }
}

void LblDefilant::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(evenement);
        return;
    }
    const QPoint point = evenement->position().toPoint();
    // A third click right after a double click takes the whole text, as in any text.
    if (tripleClic_.isValid() && tripleClic_.elapsed() < QApplication::doubleClickInterval() &&
        (point - pointDoubleClic_).manhattanLength() < QApplication::startDragDistance()) {
        tripleClic_.invalidate();
        glisserPossible_ = selectionEnCours_ = false;
        selectAll();
        return;
    }
    const int position = PositionEn(point);
    const bool etendre = (evenement->modifiers() & Qt::ShiftModifier) != 0;
    if (!etendre && position >= selectionStart() && position < selectionEnd()) {
        glisserPossible_ = true;
        pointAppui_ = point;
        return;
    }
    Selectionner(etendre ? ancre_ : position, position);
    selectionEnCours_ = true;
}

void LblDefilant::mouseMoveEvent(QMouseEvent* evenement) {
    if ((evenement->buttons() & Qt::LeftButton) == 0) {
        return;
    }
    const QPoint point = evenement->position().toPoint();
    if (glisserPossible_) {
        if ((point - pointAppui_).manhattanLength() >= QApplication::startDragDistance()) {
            glisserPossible_ = false;
            auto* glisser = new QDrag(this);
            glisser->setMimeData(createMimeDataFromSelection());
            glisser->exec(Qt::CopyAction);
        }
        return;
    }
    if (!selectionEnCours_) {
        return;
    }
    // Selecting past the top or the bottom scrolls the words that way.
    if (point.y() < 0) {
        DefinirDecalage(Decalage() + point.y());
    } else if (point.y() >= height()) {
        DefinirDecalage(Decalage() + point.y() - height() + 1);
    }
    Selectionner(ancre_, PositionEn(point));
}

void LblDefilant::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(evenement);
        return;
    }
    if (glisserPossible_) {
        // A click inside the selection, with no drag: the selection goes, as in any text.
        glisserPossible_ = false;
        const int position = PositionEn(evenement->position().toPoint());
        Selectionner(position, position);
    }
    if (selectionEnCours_) {
        selectionEnCours_ = false;
        SelectionX11();
    }
}

// A double click selects the word under the pointer: "vingt" in "vingt-et".
void LblDefilant::mouseDoubleClickEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(evenement);
        return;
    }
    const int position = PositionEn(evenement->position().toPoint());
    int debut = position;
    int fin = position;
    while (debut > 0 && EstDansUnMot(texte_.at(debut - 1))) {
        --debut;
    }
    while (fin < texte_.size() && EstDansUnMot(texte_.at(fin))) {
        ++fin;
    }
    glisserPossible_ = selectionEnCours_ = false;
    Selectionner(debut, fin);
    SelectionX11();
    tripleClic_.start();
    pointDoubleClic_ = evenement->position().toPoint();
}

void LblDefilant::wheelEvent(QWheelEvent* evenement) {
    if (barre_ != nullptr && barre_->isVisibleTo(this)) {
        QCoreApplication::sendEvent(barre_, evenement);
    } else {
        evenement->ignore();
    }
}

// Qt's own words, in French once the window has loaded Qt's translations.
void LblDefilant::contextMenuEvent(QContextMenuEvent* evenement) {
    auto* menu = new QMenu(this);
    const auto Entree = [](const char* texte, QKeySequence::StandardKey touche) {
        return QCoreApplication::translate("QWidgetTextControl", texte) + u'\t' +
               QKeySequence(touche).toString(QKeySequence::NativeText);
    };
    QAction* copier =
        menu->addAction(Entree("&Copy", QKeySequence::Copy), this, [this] { copy(); });
    copier->setEnabled(selectionStart() != selectionEnd());
    menu->addSeparator();
    QAction* tout = menu->addAction(Entree("Select All", QKeySequence::SelectAll), this,
                                    [this] { selectAll(); });
    tout->setEnabled(!texte_.isEmpty());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(evenement->globalPos());
}
