// The computer's clock, local and UTC.
#pragma once
#include <QDateTime>

// Lets callers ask for the time through an interface; SystemClock answers by reading Qt's current
// time afresh on each call.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime nowLocal() const = 0;
    virtual QDateTime nowUtc() const = 0;
};

class SystemClock : public Clock {
public:
    QDateTime nowLocal() const override { return QDateTime::currentDateTime(); }
    QDateTime nowUtc() const override { return QDateTime::currentDateTimeUtc(); }
};
