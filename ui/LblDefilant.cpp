#include "ui/LblDefilant.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace {

// Qt's line breaking follows Unicode, which allows a break after a hyphen: "quatre-" at the end
// of one line and "vingt-deux" on the next. The frame shows each hyphen as the non-breaking
// hyphen, the same dash drawn the same way, one character for one, so that a selection's
// positions are positions in the converter's text too.
constexpr char16_t TraitInsecable = u'\u2011';

} // namespace

LblDefilant::LblDefilant(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    // The words start at the frame's top-left corner, as on a plain label.
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(0);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // Words break at spaces; only a run of characters wider than the frame (a long path in a
    // message) breaks where it must, so that nothing ever runs out of sight sideways.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Selected with the mouse, and so focused by a click, but never reached by Tab.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::ClickFocus);
}

void LblDefilant::setText(const QString& texte) {
    texte_ = texte;
    QString affiche = texte;
    affiche.replace(u'-', TraitInsecable);
    setPlainText(affiche);
    // A screen reader hears the words as the frame's name, with their own hyphens, and each new
    // result as a change of that name.
    setAccessibleName(texte);
}

QString LblDefilant::selectedText() const {
    const QTextCursor curseur = textCursor();
    // The document holds one character for each of the text's, and one for each line end.
    if (document()->characterCount() - 1 != texte_.size()) {
        return curseur.selectedText();
    }
    return texte_.mid(curseur.selectionStart(), curseur.selectionEnd() - curseur.selectionStart());
}

QMimeData* LblDefilant::createMimeDataFromSelection() const {
    auto* donnees = new QMimeData;
    donnees->setText(selectedText());
    return donnees;
}
