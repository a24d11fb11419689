/*
 * Helpers for driving widgets in tests: reading a combo box, typing text as key events, and
 * building the program's windows for a given Program.
 */
#include "support/WindowSupport.h"
#include "app/Windows.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/ZoomWindow.h"
#include <QComboBox>
#include <QTest>

QStringList ComboItems(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

void TypeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // Goes by UTF-16 unit: "a" is sent as an ordinary key click, while "µ" (0xB5) is sent as
        // text with an unknown key.
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

WiredEntryWindows::WiredEntryWindows(Program& prog) : windows(std::make_unique<Windows>(prog))
{
    // These pointers do not own the windows; they refer to objects obtained from windows.
    grid = &windows->get<TForm_Grille>();
    form = &windows->get<TForm2>();
    zoom = &windows->get<TForm4>();
}

// Defined here, where Windows is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
WiredEntryWindows::~WiredEntryWindows() = default;
