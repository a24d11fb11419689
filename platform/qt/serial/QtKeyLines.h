// The keyer's lines on a real serial port (QSerialPort): 4800 baud, 8N1, no flow control.
#pragma once
#include "platform/KeyLines.h"
#include <future>
#include <memory>

class QSerialPort;

class QtKeyLines : public KeyLines {
public:
    QtKeyLines();
    ~QtKeyLines() override;
    // Starts listing the ports on a worker thread; the next ports() returns that list (waiting
    // for it when needed) instead of listing them itself.
    void preloadPorts();
    QList<SerialPortEntry> ports() const override;
    bool open(const QString& devicePath, QString* reason) override;
    void close() override;
    bool isOpen() const override;
    void setRts(bool high) override;
    void setDtr(bool high) override;

private:
    void setLine(const char* lineName, bool high);
    std::unique_ptr<QSerialPort> m_port;
    mutable std::future<QList<SerialPortEntry>> m_portsAhead;
};
