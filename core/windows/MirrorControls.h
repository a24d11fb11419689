// The controls of a window that mirrors the entry window's band and mode lists and its clock
// (the zoom window). The entry window drives them through this, never through the other
// window's controls; app/ hands the entry window the mirror.
#pragma once
#include <QStringList>
#include <QTime>

class MirrorControls {
public:
    virtual ~MirrorControls() = default;
    // Replaces the mode list's items.
    virtual void setModeItems(const QStringList& items) = 0;
    // Replaces the band list's items; no band is selected afterwards.
    virtual void setBandItems(const QStringList& items) = 0;
    // Positions as the entry window's lists report them (-1: nothing selected).
    virtual void setModePos(int pos) = 0;
    virtual void setBandPos(int pos) = 0;
    // The clock's time of the next QSO.
    virtual void setClockTime(const QTime& time) = 0;
};
