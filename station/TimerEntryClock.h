// The entry window's clock as a timer the routines may stop for a while.
#pragma once
#include "station/EntryClock.h"
#include <QPointer>
#include <QTimer>

class TimerEntryClock : public EntryClockControl {
public:
    explicit TimerEntryClock(QTimer* timer) : m_timer(timer) {}
    bool isRunning() const override { return m_timer && m_timer->isActive(); }
    void start() override
    {
        if (m_timer)
            m_timer->start();
    }
    void stop() override
    {
        if (m_timer)
            m_timer->stop();
    }

private:
    QPointer<QTimer> m_timer;
};
