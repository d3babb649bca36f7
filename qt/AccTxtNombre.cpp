#include "qt/AccTxtNombre.h"

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRect>
#include <QVariant>

#include <algorithm>
#include <string_view>

namespace AccTxtNombre {

namespace {

std::u16string_view Vue(const QString& texte) {
    return {reinterpret_cast<const char16_t*>(texte.utf16()),
            static_cast<std::size_t>(texte.size())};
}

// The box as a reader finds it: an editable text of one line, whose characters, words,
// sentences, line and selection it reads, and which it may edit.
class AccessibleNombre : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit AccessibleNombre(QLineEdit* boite)
        : QAccessibleWidget(boite, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.editable = !boite()->isReadOnly();
        etat.readOnly = boite()->isReadOnly();
        etat.selectableText = true;
        etat.multiLine = false;
        return etat;
    }

    QString text(QAccessible::Text genre) const override {
        if (genre == QAccessible::Value) {
            return boite()->text();
        }
        return QAccessibleWidget::text(genre);
    }
    void setText(QAccessible::Text genre, const QString& texte) override {
        if (genre == QAccessible::Value) {
            boite()->setText(texte);
            return;
        }
        QAccessibleWidget::setText(genre, texte);
    }

    // The selection, one at most.
    void selection(int rang, int* debut, int* fin) const override {
        *debut = *fin = 0;
        if (rang == 0 && boite()->hasSelectedText()) {
            *debut = boite()->selectionStart();
            *fin = boite()->selectionEnd();
        }
    }
    int selectionCount() const override { return boite()->hasSelectedText() ? 1 : 0; }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int rang) override {
        if (rang == 0) {
            boite()->deselect();
        }
    }
    void setSelection(int rang, int debut, int fin) override {
        if (rang == 0) {
            boite()->setSelection(debut, fin - debut);
        }
    }

    int cursorPosition() const override { return boite()->cursorPosition(); }
    void setCursorPosition(int position) override { boite()->setCursorPosition(position); }

    QString text(int debut, int fin) const override {
        const QString texte = boite()->text();
        debut = std::clamp(debut, 0, static_cast<int>(texte.size()));
        fin = std::clamp(fin, debut, static_cast<int>(texte.size()));
        return texte.mid(debut, fin - debut);
    }
    int characterCount() const override { return static_cast<int>(boite()->text().size()); }

    // Where a character is drawn: measured from the caret, which the box places itself, scrolled
    // as it is.
    QRect characterRect(int position) const override {
        const QString texte = boite()->text();
        if (position < 0 || position > texte.size()) {
            return {};
        }
        const QRect curseur = boite()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics mesure(boite()->font());
        const int caret = boite()->cursorPosition();
        const int decalage = position >= caret
                                 ? mesure.horizontalAdvance(texte.mid(caret, position - caret))
                                 : -mesure.horizontalAdvance(texte.mid(position, caret - position));
        const int largeur =
            position < texte.size() ? mesure.horizontalAdvance(texte.at(position)) : 1;
        const QRect place(curseur.left() + decalage, curseur.top(), largeur, curseur.height());
        return QRect(boite()->mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return boite()->cursorPositionAt(boite()->mapFromGlobal(point));
    }
    void scrollToSubstring(int debut, int fin) override {
        boite()->setCursorPosition(fin);
        boite()->setCursorPosition(debut);
    }
    // The whole text is one run of the box's one font.
    QString attributes(int position, int* debut, int* fin) const override {
        return UnSeulAttribut(characterCount(), position, debut, fin);
    }

    QString textBeforeOffset(int position, QAccessible::TextBoundaryType borne, int* debut,
                             int* fin) const override {
        return Unite(boite()->text(), position, boite()->cursorPosition(), borne, Sens::Avant,
                     debut, fin);
    }
    QString textAtOffset(int position, QAccessible::TextBoundaryType borne, int* debut,
                         int* fin) const override {
        return Unite(boite()->text(), position, boite()->cursorPosition(), borne, Sens::Autour,
                     debut, fin);
    }
    QString textAfterOffset(int position, QAccessible::TextBoundaryType borne, int* debut,
                            int* fin) const override {
        return Unite(boite()->text(), position, boite()->cursorPosition(), borne, Sens::Apres,
                     debut, fin);
    }

    // Edits by a reader go to the text as they are, as the box's own accessibility does.
    void deleteText(int debut, int fin) override { replaceText(debut, fin, {}); }
    void insertText(int position, const QString& texte) override {
        replaceText(position, position, texte);
    }
    void replaceText(int debut, int fin, const QString& texte) override {
        const QString ancien = boite()->text();
        debut = std::clamp(debut, 0, static_cast<int>(ancien.size()));
        fin = std::clamp(fin, debut, static_cast<int>(ancien.size()));
        boite()->setText(ancien.left(debut) + texte + ancien.mid(fin));
        boite()->setCursorPosition(debut + static_cast<int>(texte.size()));
    }

    using QAccessibleWidget::text;

private:
    QLineEdit* boite() const { return static_cast<QLineEdit*>(widget()); }
};

} // namespace

QString UnSeulAttribut(int taille, int position, int* debut, int* fin) {
    if (position < 0 || position > taille) {
        *debut = *fin = -1;
        return {};
    }
    *debut = 0;
    *fin = taille;
    return {};
}

QAccessibleInterface* Fabriquer(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("QLineEdit") && objet != nullptr && objet->isWidgetType()) {
        return new AccessibleNombre(static_cast<QLineEdit*>(objet));
    }
    return nullptr;
}

QString Unite(const QString& texte, int position, int curseur, QAccessible::TextBoundaryType borne,
              Sens sens, int* debut, int* fin, ModuleBornes::DebutsDeLignes lignes) {
    const auto taille = static_cast<int>(texte.size());
    if (position == -2) {
        position = curseur;
    } else if (position == -1) {
        position = taille;
    }
    ModuleBornes::Etendue etendue;
    if (borne == QAccessible::NoBoundary) {
        etendue = sens == Sens::Autour && position >= 0 && position <= taille
                      ? ModuleBornes::Etendue{0, taille}
                      : ModuleBornes::Etendue{};
    } else {
        ModuleBornes::Unite unite = ModuleBornes::Unite::Caractere;
        switch (borne) {
        case QAccessible::WordBoundary:
            unite = ModuleBornes::Unite::Mot;
            break;
        case QAccessible::SentenceBoundary:
            unite = ModuleBornes::Unite::Phrase;
            break;
        case QAccessible::ParagraphBoundary:
            unite = ModuleBornes::Unite::Paragraphe;
            break;
        case QAccessible::LineBoundary:
            unite = ModuleBornes::Unite::Ligne;
            break;
        default:
            break;
        }
        const std::u16string_view vue = Vue(texte);
        etendue = sens == Sens::Avant   ? ModuleBornes::Avant(vue, position, unite, lignes)
                  : sens == Sens::Apres ? ModuleBornes::Apres(vue, position, unite, lignes)
                                        : ModuleBornes::Autour(vue, position, unite, lignes);
    }
    *debut = etendue.debut;
    *fin = etendue.fin;
    return etendue.debut < 0 ? QString() : texte.mid(etendue.debut, etendue.fin - etendue.debut);
}

} // namespace AccTxtNombre
