// Scaffolding of the window tests.
#pragma once
#include "support/TestSupport.h"

class QComboBox;

// The items of a list box, in order.
QStringList ComboItems(const QComboBox* c);
