// The result frame: a label whose words break at spaces only, and that scrolls when they do not
// fit, with a scroll bar shown only then.
#pragma once

#include <QString>
#include <QTextEdit>

class QMimeData;

class LblDefilant : public QTextEdit {
    Q_OBJECT

public:
    explicit LblDefilant(QWidget* parent = nullptr);

    // The text as the converter gave it; the frame shows it from its first line.
    void setText(const QString& texte);
    QString text() const { return texte_; }
    // The part the user selected, as it stands in text().
    QString selectedText() const;

protected:
    // What copying, dragging and the X selection carry: the converter's own characters.
    QMimeData* createMimeDataFromSelection() const override;

private:
    QString texte_;
};
