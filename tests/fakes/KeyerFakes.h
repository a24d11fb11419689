// Fakes of the keyer's seams: a monotonic clock that lets time pass at once, and serial lines
// that record every change with the fake clock's time.
#pragma once
#include "platform/KeyLines.h"
#include "platform/MonotonicClock.h"
#include <functional>
#include <ostream>
#include <vector>

class FakeMonotonicClock : public MonotonicClock {
public:
    time_point t{std::chrono::hours(1)};
    int sleeps = 0;
    long long spins = 0;
    time_point now() const override { return t; }
    void sleepUntil(time_point target) override
    {
        ++sleeps;
        if (target > t)
            t = target;
    }
    void spin() override
    {
        ++spins;
        t += std::chrono::microseconds(1);
    }
    // Milliseconds since the clock's start, rounded down.
    long long ms() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(t - time_point{std::chrono::hours(1)}).count();
    }
};

class FakeKeyLines : public KeyLines {
public:
    struct Change {
        long long ms; // on the fake clock
        char line;    // 'R' or 'D'
        bool high;
        bool operator==(const Change&) const = default;
    };
    explicit FakeKeyLines(const FakeMonotonicClock* clock = nullptr) : m_clock(clock) {}

    QList<SerialPortEntry> present;
    std::vector<QString> openedPaths;
    QString openFailure; // when set, open() fails with this reason
    bool portOpen = false;
    bool rts = false, dtr = false;
    std::vector<Change> changes;
    // Called before each line change; may throw to act as a failing port.
    std::function<void(char line, bool high)> beforeChange;

    QList<SerialPortEntry> ports() const override { return present; }
    bool open(const QString& devicePath, QString* reason) override
    {
        openedPaths.push_back(devicePath);
        if (!openFailure.isEmpty()) {
            if (reason)
                *reason = openFailure;
            return false;
        }
        portOpen = true;
        rts = dtr = false;
        return true;
    }
    void close() override { portOpen = false; }
    bool isOpen() const override { return portOpen; }
    void setRts(bool high) override { set('R', high, rts); }
    void setDtr(bool high) override { set('D', high, dtr); }

private:
    void set(char line, bool high, bool& state)
    {
        if (beforeChange)
            beforeChange(line, high);
        if (!portOpen)
            throw KeyingError(QStringLiteral("The keyer port is not open"));
        state = high;
        changes.push_back({m_clock ? m_clock->ms() : 0, line, high});
    }
    const FakeMonotonicClock* m_clock;
};

inline void PrintTo(const FakeKeyLines::Change& c, std::ostream* os)
{
    *os << c.ms << "ms " << (c.line == 'R' ? "RTS" : "DTR") << (c.high ? " up" : " down");
}
