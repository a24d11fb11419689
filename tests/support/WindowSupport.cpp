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
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

WiredEntryWindows::WiredEntryWindows(Program& prog)
    : grid(std::make_unique<TForm_Grille>(prog)),
      zoom(std::make_unique<TForm4>(prog)),
      form(std::make_unique<TForm2>(prog))
{
    WindowSet w;
    w.Form_Grille = grid.get();
    w.Form4 = zoom.get();
    w.Form2 = form.get();
    WireWindows(prog, w);
}

WiredEntryWindows::~WiredEntryWindows() = default;
