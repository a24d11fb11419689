// The keyer switch: port list, whole-name test, switching on and off.
#include "station/Keyer.h"
#include "platform/Dialogs.h"
#include "platform/KeyLines.h"
#include <algorithm>

// The sort is stable, so names that differ only in case keep the order they came in.
QStringList SortPortNames(QStringList names)
{
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QString CwMacroHelpText()
{
    return QStringLiteral("$MYCALL    = Callsign of the station\r\n"
                          "$HISCALL   = Callsign of the current QSO\r\n"
                          "$NAME      = Name of the current operator\r\n"
                          "$REF       = KORU REF of the current station");
}

Keyer::Keyer(KeyLines& lines, Dialogs& dialogs, KeyerTexts texts)
    : m_lines(lines), m_dialogs(dialogs), m_texts(texts)
{
}

QStringList Keyer::Fill_COM_ports() const
{
    QStringList names;
    for (const SerialPortEntry& p : m_lines.ports())
        names.append(p.name);
    return SortPortNames(names);
}

bool Keyer::Port_exists(const QString& name) const
{
    if (name.isEmpty())
        return false;
    // Kept in a variable because begin() and end() must belong to the same list. The comparison is
    // case-sensitive, unlike the sort: "com3" does not match "COM3".
    const QList<SerialPortEntry> ports = m_lines.ports();
    return std::any_of(ports.begin(), ports.end(), [&](const SerialPortEntry& p) { return p.name == name; });
}

// Does nothing when no port is open, so callers need not check first.
void Keyer::closePort()
{
    if (m_lines.isOpen()) {
        m_lines.close();
        view.portStatus = QStringLiteral("Port Fermé");
        emit viewChanged();
    }
}

void Keyer::Keyer_ON(const QString& portText)
{
    // The old port goes first, so changing from one port to another never leaves the first one
    // open.
    closePort();
    view.checked = true;
    view.onOff = QStringLiteral("ON");
    view.controlsVisible = true;
    Keyer_port_name = portText;
    // Told before the port is tried, so an empty or absent name still shows ON; the status text
    // then stays as it was.
    emit viewChanged();
    if (portText.isEmpty())
        return;
    // Opened from the list's own device path, never from the typed text.
    const QList<SerialPortEntry> ports = m_lines.ports();
    const auto it = std::find_if(ports.begin(), ports.end(),
                                 [&](const SerialPortEntry& p) { return p.name == portText; });
    if (it == ports.end())
        return;
    QString reason;
    if (m_lines.open(it->devicePath, &reason)) {
        view.portStatus = m_texts.portOpen;
        emit viewChanged();
    } else {
        // Switched off before the message, so the view already says OFF when the text appears.
        // This also clears the Keyer_active that switchTo has just set.
        Keyer_OFF();
        QString text = QStringLiteral("Impossible d'ouvrir le port Keyer");
        if (!reason.isEmpty())
            text += QStringLiteral(" (%1)").arg(reason);
        m_dialogs.showMessage(text);
    }
}

void Keyer::Keyer_OFF()
{
    view.checked = false;
    view.onOff = QStringLiteral("OFF");
    view.controlsVisible = false;
    closePort();
    // Must follow closePort, which writes a status text of its own when it closes a port.
    view.portStatus = m_texts.portClosed;
    Keyer_active = false;
    emit viewChanged();
}

void Keyer::switchTo(bool on, const QString& portText)
{
    // Set before the switching: when the port fails to open, Keyer_ON ends in Keyer_OFF, which
    // resets this to false. Set afterwards, it would stay true with the keyer off.
    Keyer_active = on;
    if (on)
        Keyer_ON(portText);
    else
        Keyer_OFF();
}

void Keyer::CheckBox_Keyer_onClick(bool checked, const QString& portText)
{
    switchTo(checked, portText);
}

void Keyer::ComboBox_com_keyerChange(const QString& portText)
{
    // Stored here because Keyer_OFF does not keep the name. While the switch is on, every change
    // of text switches again: typing "COM10" opens COM1 on the way if it is present, then closes
    // it.
    Keyer_port_name = portText;
    switchTo(view.checked, portText);
}

void Keyer::ClosePortForSave()
{
    closePort();
}
