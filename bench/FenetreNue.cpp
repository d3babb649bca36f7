// The floor of the window program's start-up: a Qt window of the same size with nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Fenêtre nue"));
    fenetre.resize(427, 284); // vbnum's inner size: 6405 × 4260 twips
    fenetre.show();
    return QApplication::exec();
}
