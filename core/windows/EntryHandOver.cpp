// The entry window taking over values handed from other windows: the last QSO of a sorted log
// and the own references the zoom window logs with.
#include "core/log/LogSort.h"
#include "core/windows/EntryWindow.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace {
QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// A position chosen by code: the list's own handler does not run; -1 leaves the list as it is.
void SetQuietly(QComboBox* list, int pos)
{
    if (pos < 0)
        return;
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(pos);
}
} // namespace

void TForm2::TakeOverSortedQso(const SortHandOver& h)
{
    if (h.date) {
        const QSignalBlocker quiet(DateTimePicker2);
        DateTimePicker2->setDate(*h.date);
    }
    if (h.time)
        DateTimePicker1->setTime(*h.time);
    IncQSOTime();
    // The last accepted band and mode stay as they were; the zoom window's lists are not moved.
    SetQuietly(ComboBox_mode, HandOverModePos(Items(ComboBox_mode), h));
    SetQuietly(ComboBox_band, HandOverBandPos(Items(ComboBox_band), h));
    SyncBandModeGrids();
    // Setting the summit reference runs its change handler: the own summit is looked up.
    if (h.ownRef)
        Edit_ref_KORU->setText(*h.ownRef);
    if (h.ownWff)
        Edit_FFF->setText(*h.ownWff);
}
