// The yardstick of the start-up benchmark: a bare Qt Widgets window with one line edit, built
// with the same compiler and Qt; the process ends as soon as the window is on the screen.
#include "ProbeExit.h"
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(new QLineEdit(&w));
    w.resize(640, 200);
    w.show();
    ExitWhenShown(&w);
}
