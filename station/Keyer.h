// The keyer switch and its port: the port list, the whole-name test, switching on and off with
// the status texts. What the keyer group must show is kept in a view the window copies to its
// controls (with their change signals blocked, so that showing it runs no handler) each time
// it tells that the view changed.
#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Dialogs;
class KeyLines;
struct SerialPortEntry;

// The status texts the keyer shows, in the language loaded. The keyer reads them each time it
// shows a status, so a language loaded later is followed; they must outlive the keyer (the
// program's message texts do).
struct KeyerTexts {
    const QString& portOpen;   // the port is open
    const QString& portClosed; // the port is closed
};

// Port names sorted as text without regard to case ("COM10" before "COM2").
QStringList SortPortNames(QStringList names);

// The macro help box's text.
QString CwMacroHelpText();

// What the keyer group shows.
struct KeyerGroupView {
    bool checked = false;             // CheckBox_Keyer_on
    QString onOff = QStringLiteral("OFF"); // Label_keyer_On_OFF
    // Button_cw_speed, Button_poids, ComboBox_weight, BitBtn_macros, StringGrid_memoires, Label_poids
    bool controlsVisible = true;
    QString portStatus = QStringLiteral("--"); // Label_etat_port_keyer
};

class Keyer : public QObject {
    Q_OBJECT
public:
    Keyer(KeyLines& lines, Dialogs& dialogs, KeyerTexts texts);

    bool Keyer_active = false; // the switch as the settings file stores it
    QString Keyer_port_name;   // the port name last chosen
    KeyerGroupView view;

    // The names of the ports present now, sorted: the item list of the port combo.
    QStringList Fill_COM_ports() const;
    // Whether a port of exactly this name is present now; an empty name never is.
    bool Port_exists(const QString& name) const;

    // Switches on with the port named in the combo: opens it when it is present (a failure
    // switches off with a message that gives the system's reason); an absent port leaves the
    // switch on with the port closed and no message. Keyer_active is left to the caller.
    void Keyer_ON(const QString& portText);
    // Switches off and closes the port.
    void Keyer_OFF();

    // Switches on (Keyer_ON with the port) or off (Keyer_OFF), as the keyer settings say;
    // Keyer_active follows.
    void switchTo(bool on, const QString& portText);
    // The operator toggled the check box (by mouse or keyboard).
    void CheckBox_Keyer_onClick(bool checked, const QString& portText);
    // The port combo's text changed (typed or picked).
    void ComboBox_com_keyerChange(const QString& portText);
    // The settings file is being written: the port is closed, the switch left as it is.
    void ClosePortForSave();

signals:
    // What the keyer group shows (view) changed.
    void viewChanged();

private:
    void closePort();

    KeyLines& m_lines;
    Dialogs& m_dialogs;
    KeyerTexts m_texts;
};
