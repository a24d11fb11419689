// The keyer's lines on a real serial port.
#include "platform/qt/serial/QtKeyLines.h"
#include <QSerialPort>
#include <QSerialPortInfo>

QtKeyLines::QtKeyLines() : m_port(std::make_unique<QSerialPort>()) {}

QtKeyLines::~QtKeyLines()
{
    close();
}

namespace {

// Uses no member of the class, so it can run on the worker thread while the object is in use.
QList<SerialPortEntry> ListPorts()
{
    QList<SerialPortEntry> list;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        list.append({info.portName(), info.systemLocation()});
    return list;
}

} // namespace

void QtKeyLines::preloadPorts()
{
    // Replacing or destroying a future from std::async that was not collected waits for its worker
    // to end.
    m_portsAhead = std::async(std::launch::async, ListPorts);
}

QList<SerialPortEntry> QtKeyLines::ports() const
{
    // get() empties the future, so the preloaded list serves one call and later calls list the
    // ports afresh. This is why a const method needs m_portsAhead to be mutable.
    if (m_portsAhead.valid())
        return m_portsAhead.get();
    return ListPorts();
}

bool QtKeyLines::open(const QString& devicePath, QString* reason)
{
    // Whatever was open is closed first, even if the new port then fails to open.
    close();
    m_port->setPortName(devicePath);
    m_port->setBaudRate(QSerialPort::Baud4800);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port->open(QIODevice::ReadWrite)) {
        if (reason)
            *reason = m_port->errorString();
        return false;
    }
    // Opening a terminal device raises both lines; a keyer must start with the transmitter off.
    // A port whose lines cannot be dropped is not kept open.
    if (!m_port->setRequestToSend(false) || !m_port->setDataTerminalReady(false)) {
        // The reason is copied before close(), which resets the device's error string.
        if (reason)
            *reason = m_port->errorString();
        m_port->close();
        return false;
    }
    return true;
}

void QtKeyLines::close()
{
    // The check lets close() be called at any time, as open() and the destructor do.
    if (m_port->isOpen())
        m_port->close();
}

bool QtKeyLines::isOpen() const
{
    return m_port->isOpen();
}

void QtKeyLines::setLine(const char* lineName, bool high)
{
    if (!m_port->isOpen())
        throw PortNotOpenError(lineName);
    // Any name other than "RTS" drives the DTR line. A failure is thrown here, unlike in open(),
    // which returns false.
    const bool ok = qstrcmp(lineName, "RTS") == 0 ? m_port->setRequestToSend(high)
                                                  : m_port->setDataTerminalReady(high);
    if (!ok)
        throw KeyingError(QStringLiteral("The %1 line of the keyer port cannot be set (%2)")
                              .arg(QLatin1String(lineName), m_port->errorString()));
}

void QtKeyLines::setRts(bool high)
{
    setLine("RTS", high);
}

void QtKeyLines::setDtr(bool high)
{
    setLine("DTR", high);
}
