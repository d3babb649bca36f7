// The result frame: a label whose words break at spaces only, selectable with the mouse (and with
// the keyboard once it holds words), and that scrolls when they do not fit, with a scroll bar
// shown only then.
//
// It draws its lines itself with a QTextLayout, as a label does, rather than being a text view:
// a view brings a whole document, its layout engine and two scroll bars into every start, for a
// text of a few lines that is only ever shown, selected and copied.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>

class QMimeData;
class QScrollBar;

class LblDefilant : public QWidget {
    Q_OBJECT

public:
    explicit LblDefilant(QWidget* parent = nullptr);

    // The text as the converter gave it; the frame shows it from its first line, unselected. A
    // refusal (the converter's message) is drawn unlike words, and named so for a screen reader;
    // a remark (a text in words read back with a fault) unlike either.
    void setText(const QString& texte, bool refus = false, bool remarque = false);
    QString text() const { return texte_; }
    bool Refus() const { return refus_; }
    bool Remarque() const { return remarque_; }

    // The part the user selected, as it stands in text(), and its bounds there.
    QString selectedText() const;
    int selectionStart() const { return std::min(ancre_, position_); }
    int selectionEnd() const { return std::max(ancre_, position_); }
    // Selects text()'s characters from debut, longueur of them.
    void setSelection(int debut, int longueur);
    void selectAll();
    // Puts the selection on the clipboard, as Ctrl+C does.
    void copy() const;

    // The lines as the frame lays them out, in the frame's own coordinates before scrolling.
    const QTextLayout& MiseEnPage() const { return mise_; }
    // Where character `position` of text() shows in the frame, scrolling counted: a caret-wide
    // rectangle, outside rect() when that character is scrolled out of sight.
    QRect cursorRect(int position) const;
    // The position in text() nearest to `point`, a point of the frame.
    int PositionEn(const QPoint& point) const;

    // The scroll bar, made the first time words do not fit; null until then.
    QScrollBar* verticalScrollBar() const { return barre_; }
    // How far the words are scrolled up, in pixels.
    int Decalage() const;
    // Scrolls so that character `position` of text() is in sight.
    void MontrerPosition(int position);

protected:
    // What copying, dragging and the X selection carry: the converter's own characters.
    QMimeData* createMimeDataFromSelection() const;

    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void wheelEvent(QWheelEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;

private:
    void MettreEnPage();
    int HauteurTexte() const;
    // How many whole lines the frame shows.
    int LignesVisibles() const;
    void DefinirDecalage(int decalage);
    // Scrolls by whole pages (negative: up), as Page Up and Page Down do.
    void DefilerDePages(int pages);
    void Selectionner(int ancre, int position);
    void SelectionX11() const;

    QString texte_;
    bool refus_ = false;
    bool remarque_ = false;
    QTextLayout mise_;
    // The height of one line, in whole pixels.
    int pas_ = 1;
    QScrollBar* barre_ = nullptr;
    int ancre_ = 0;
    int position_ = 0;
    // A press inside the selection may start a drag; elsewhere it starts a new selection.
    QPoint pointAppui_;
    bool glisserPossible_ = false;
    bool selectionEnCours_ = false;
    // Since the last double click, and where it was: a click soon after, there, selects all.
    QElapsedTimer tripleClic_;
    QPoint pointDoubleClic_;
};
