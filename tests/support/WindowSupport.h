// Scaffolding of the window tests.
#pragma once
#include "support/TestSupport.h"

#include <memory>

class Program;
class QComboBox;
class QWidget;
class TForm2;
class TForm4;
class TForm_Grille;

// The items of a list box, in order.
QStringList ComboItems(const QComboBox* c);

// Types the text into the widget key by key, as QTest::keyClicks does, also characters that
// have no key of their own (such as "µ").
void TypeText(QWidget* w, const QString& text);

// The log grid, zoom and entry windows, created in the program's order and wired together as
// the program wires them.
struct WiredEntryWindows {
    explicit WiredEntryWindows(Program& prog);
    ~WiredEntryWindows();
    std::unique_ptr<TForm_Grille> grid;
    std::unique_ptr<TForm4> zoom;
    std::unique_ptr<TForm2> form;
};
