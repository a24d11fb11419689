// Scaffolding of the window tests.
#pragma once
#include "support/TestSupport.h"

class QComboBox;
class QWidget;

// The items of a list box, in order.
QStringList ComboItems(const QComboBox* c);

// Types the text into the widget key by key, as QTest::keyClicks does, also characters that
// have no key of their own (such as "µ").
void TypeText(QWidget* w, const QString& text);
