// What a screen reader reads of the number box, answered by the window itself rather than by
// Qt's own line edit, whose answer for the word or the sentence at the end of its text never
// comes (the window would hang for good). Its units of text are the window layer's, and so are
// the result frame's.
#pragma once

#include "window/ModuleBornes.h"

#include <QAccessible>
#include <QString>

class QAccessibleInterface;
class QObject;

namespace AccTxtNombre {

// The box's accessible object, for the window's accessibility factory: one for a line edit,
// null for any other class.
QAccessibleInterface* Fabriquer(const QString& classe, QObject* objet);

// Which unit a reader asks for, relative to a position.
enum class Sens { Avant, Autour, Apres };

// The unit of `texte` of the kind Qt names `borne` (the whole text for none), `sens` the one
// holding `position`: its characters, and its bounds in *debut and *fin (both -1 when there is
// none). `position` -1 stands for the end of the text, -2 for `curseur`.
QString Unite(const QString& texte, int position, int curseur, QAccessible::TextBoundaryType borne,
              Sens sens, int* debut, int* fin, ModuleBornes::DebutsDeLignes lignes = {});

// The attributes of a text in one font, as a reader asks them at `position`: one run over the
// whole text (never an empty one, which makes a reader stop short of the last letter), and none
// outside it.
QString UnSeulAttribut(int taille, int position, int* debut, int* fin);

} // namespace AccTxtNombre
