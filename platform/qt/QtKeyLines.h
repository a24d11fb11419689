// The keyer's lines on a real serial port (QSerialPort): 4800 baud, 8N1, no flow control.
#pragma once
#include "platform/KeyLines.h"
#include <memory>

class QSerialPort;

class QtKeyLines : public KeyLines {
public:
    QtKeyLines();
    ~QtKeyLines() override;
    QList<SerialPortEntry> ports() const override;
    bool open(const QString& devicePath, QString* reason) override;
    void close() override;
    bool isOpen() const override;
    void setRts(bool high) override;
    void setDtr(bool high) override;

private:
    void setLine(const char* lineName, bool high);
    std::unique_ptr<QSerialPort> m_port;
};
