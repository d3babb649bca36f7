#include "qt/LblAnnonce.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A notification, named by the text it carries: a reader speaks such an object when it shows,
// wherever the focus is. (A change of name or of text on an object without the focus is not
// spoken, nor an alert event, nor a status bar.)
class AccessibleAnnonce : public QAccessibleWidget {
public:
    explicit AccessibleAnnonce(LblAnnonce* annonce)
        : QAccessibleWidget(annonce, QAccessible::Notification) {}

    QString text(QAccessible::Text genre) const override {
        if (genre == QAccessible::Name) {
            return static_cast<const LblAnnonce*>(widget())->text();
        }
        return QAccessibleWidget::text(genre);
    }

    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.focusable = false;
        return etat;
    }
};

QAccessibleInterface* FabriqueAccessible(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("LblAnnonce") && objet != nullptr && objet->isWidgetType()) {
        return new AccessibleAnnonce(static_cast<LblAnnonce*>(objet));
    }
    return nullptr;
}

} // namespace

LblAnnonce::LblAnnonce(QWidget* parent) : QWidget(parent) {
    // The factory needs the application object, which exists once a widget does.
    static const bool fabrique = [] {
        QAccessible::installFactory(FabriqueAccessible);
        return true;
    }();
    (void)fabrique;
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // A point of the window, under every control: shown, as a reader needs it, and never seen.
    setGeometry(0, 0, 1, 1);
}

void LblAnnonce::Annoncer(const QString& texte) {
    texte_ = texte;
    if (texte.isEmpty() || !QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent nom(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nom);
    QAccessibleEvent montre(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&montre);
}

void LblAnnonce::paintEvent(QPaintEvent* /*evenement*/) {}
