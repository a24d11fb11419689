// The entry window's one-second clock, as the routines that must stop it for a while see it.
#pragma once

class EntryClockControl {
public:
    virtual ~EntryClockControl() = default;
    virtual bool isRunning() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// Stops the clock for the life of this object and switches it on again afterwards only when
// it was running before, on every way out (an exception included).
class EntryClockPause {
public:
    explicit EntryClockPause(EntryClockControl* clock) : m_clock(clock)
    {
        if (m_clock) {
            m_wasRunning = m_clock->isRunning();
            m_clock->stop();
        }
    }
    ~EntryClockPause()
    {
        if (m_clock && m_wasRunning)
            m_clock->start();
    }
    EntryClockPause(const EntryClockPause&) = delete;
    EntryClockPause& operator=(const EntryClockPause&) = delete;

private:
    EntryClockControl* m_clock;
    bool m_wasRunning = false;
};
