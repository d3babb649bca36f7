// What a screen reader says of itself when the result frame changes, without the focus moving:
// an object of the window that the reader takes for a notification, and speaks as soon as it
// shows. Nothing of it is drawn.
#pragma once

#include <QString>
#include <QWidget>

class LblAnnonce : public QWidget {
    Q_OBJECT

public:
    explicit LblAnnonce(QWidget* parent = nullptr);

    // Has the screen reader say `texte` now, if one listens; an empty text says nothing.
    void Annoncer(const QString& texte);
    // The last text announced, as the notification is named.
    QString text() const { return texte_; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    QString texte_;
};
