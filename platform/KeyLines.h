// The keyer's serial port: only its RTS and DTR lines are used, no byte is written or read.
#pragma once
#include "platform/Errors.h"
#include <QList>
#include <QString>

// A serial port present on the computer: its short name ("ttyUSB0") and its device path.
struct SerialPortEntry {
    QString name;
    QString devicePath;
};

// A line that cannot be raised or dropped (the port is not open, or the system refused).
class KeyingError : public TarvekError {
public:
    using TarvekError::TarvekError;
};

// The error of a line set while the port is not open ("RTS", "DTR").
inline KeyingError PortNotOpenError(const char* lineName)
{
    return KeyingError(QStringLiteral("The keyer port is not open: the %1 line cannot be set").arg(QLatin1String(lineName)));
}

class KeyLines {
public:
    virtual ~KeyLines() = default;
    // The serial ports present now, in the system's order.
    virtual QList<SerialPortEntry> ports() const = 0;
    // Opens the port at the device path with both lines dropped. On failure returns false
    // with the system's reason in *reason, and the port stays closed.
    virtual bool open(const QString& devicePath, QString* reason) = 0;
    // Closes the port; nothing happens when it is not open.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Raises (true) or drops (false) a line; throws KeyingError when that fails.
    virtual void setRts(bool high) = 0;
    virtual void setDtr(bool high) = 0;
};
