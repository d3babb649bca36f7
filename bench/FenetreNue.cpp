// The floor of the window program's start-up: the least Qt window that shows words, of the same
// size, with one label holding one line of text. Any window with words pays for the font and
// fontconfig this label loads; a window without text would not be a fair floor.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Fenêtre nue"));
    fenetre.resize(427, 284); // vbnum's inner size: 6405 × 4260 twips
    QLabel ligne(QStringLiteral("Une ligne de texte"), &fenetre);
    ligne.move(32, 40);
    fenetre.show();
    return QApplication::exec();
}
