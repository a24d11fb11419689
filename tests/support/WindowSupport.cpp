#include "support/WindowSupport.h"
#include <QComboBox>

QStringList ComboItems(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}
