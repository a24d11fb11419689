// The yardstick of the start-up benchmark: a bare Qt Widgets window (one QMainWindow with a
// label), built with the same compiler and Qt. It runs until the benchmark ends it, once its
// window is painted. With the argument "prompt" it first asks for a text in a QInputDialog, as
// the program asks for the station callsign, and shows the window once that is answered.
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "prompt")
        QInputDialog::getText(nullptr, QStringLiteral("prompt"), QStringLiteral("Callsign"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("bare window"));
    w.setCentralWidget(new QLabel(QStringLiteral("A bare Qt Widgets window"), &w));
    w.resize(640, 200);
    w.show();
    return app.exec();
}
