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
class Windows;

// The items of a list box, in order.
QStringList ComboItems(const QComboBox* c);

// Types the text into the widget key by key, as QTest::keyClicks does, also characters that
// have no key of their own (such as "µ").
void TypeText(QWidget* w, const QString& text);

// The program's windows as it builds them (the log grid window and the entry window), with the
// zoom window built as when the operator first opens it, wired as the program wires them.
struct WiredEntryWindows {
    explicit WiredEntryWindows(Program& prog);
    ~WiredEntryWindows();
    std::unique_ptr<Windows> windows;
    TForm_Grille* grid = nullptr;
    TForm4* zoom = nullptr;
    TForm2* form = nullptr;
};
