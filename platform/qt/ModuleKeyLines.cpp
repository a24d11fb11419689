/*
 * Forwards the key-line calls to an object made by the serial-port module. ports and open may load
 * it through lines(); the other calls only look at m_lines, which stays null until then.
 */
#include "platform/qt/ModuleKeyLines.h"
#include "platform/qt/ProgramModule.h"
#include "platform/qt/serial/SerialModule.h"

ModuleKeyLines::ModuleKeyLines(const QString& folder)
    : m_module(std::make_unique<ProgramModule>(QString::fromLatin1(kSerialModuleName), folder))
{
}

// m_lines is declared after m_module and so is destroyed first, while the ProgramModule its
// factory came from still exists.
ModuleKeyLines::~ModuleKeyLines() = default;

KeyLines* ModuleKeyLines::lines() const
{
    // A failure's text in m_error also stops later calls from trying the module again.
    if (!m_lines && m_error.isEmpty()) {
        if (auto f = reinterpret_cast<NewKeyLinesFn>(m_module->resolve(kNewKeyLines)))
            m_lines.reset(f());
        else
            m_error = m_module->error();
    }
    return m_lines.get();
}

QList<SerialPortEntry> ModuleKeyLines::ports() const
{
    KeyLines* l = lines();
    return l ? l->ports() : QList<SerialPortEntry>();
}

bool ModuleKeyLines::open(const QString& devicePath, QString* reason)
{
    if (KeyLines* l = lines())
        return l->open(devicePath, reason);
    if (reason)
        *reason = m_error;
    return false;
}

// A port is only open once the module is loaded: nothing is loaded to close it or ask.
void ModuleKeyLines::close()
{
    if (m_lines)
        m_lines->close();
}

bool ModuleKeyLines::isOpen() const
{
    return m_lines && m_lines->isOpen();
}

void ModuleKeyLines::setRts(bool high)
{
    // Without the module's lines no port can have been opened.
    if (!m_lines)
        throw PortNotOpenError("RTS");
    m_lines->setRts(high);
}

void ModuleKeyLines::setDtr(bool high)
{
    if (!m_lines)
        throw PortNotOpenError("DTR");
    m_lines->setDtr(high);
}
