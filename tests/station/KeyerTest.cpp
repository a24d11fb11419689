// The keyer switch and its port: the port list, the whole-name test, switching on and off,
// open failures, and sending with the port closed.
#include "fakes/Fakes.h"
#include "fakes/KeyerFakes.h"
#include "station/Keyer.h"
#include "station/MorseSender.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace {

// The keyer and the sender work on the same fake lines, so opening or closing the port through the
// keyer decides whether the sender can key. Members are built in the order they are declared, so
// the clock, lines, dialogs and texts must stay above the objects that use them.
struct KeyerFixture {
    FakeMonotonicClock time;
    FakeKeyLines lines{&time};
    FakeDialogs dialogs;
    QString portOpen, portClosed; // the texts of the language loaded after the keyer was built
    // Both texts are still empty at this point and are filled in the constructor body. The tests
    // expect the filled texts, so the keyer must read them when it shows them, not keep a copy
    // from here.
    Keyer keyer{lines, dialogs, {portOpen, portClosed}};
    bool stop = false;
    MorseSender sender{lines, time, stop};
    KeyerFixture()
    {
        portOpen = QStringLiteral("Port ouvert");
        portClosed = QStringLiteral("Port fermé");
        // Listed out of order on purpose, for the sorting test. The path of ttyUSB0 does not
        // contain its name, which shows whether the keyer opens the listed path or builds one from
        // the name.
        lines.present = {{QStringLiteral("ttyUSB10"), QStringLiteral("/dev/ttyUSB10")},
                         {QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0")},
                         {QStringLiteral("ttyUSB0"), QStringLiteral("/dev/serial/by-id/usb-keyer")}};
        sender.Compute_CW_timing(QStringLiteral("20"), QStringLiteral("3/1"));
    }
};

TEST(KeyerPorts, ListSortedWithoutRegardToCase)
{
    // Names compare as text, not by number, so COM10 comes before COM2. With case ignored, TTYAMA0
    // falls between ttyACM0 and ttyS0; a case-sensitive sort would put it first.
    const std::pair<QStringList, QStringList> cases[] = {
        {{"COM2", "COM10", "COM1"}, {"COM1", "COM10", "COM2"}},
        {{"ttyUSB1", "ttyS0", "ttyACM0", "TTYAMA0"}, {"ttyACM0", "TTYAMA0", "ttyS0", "ttyUSB1"}},
        {{}, {}},
    };
    for (const auto& [given, sorted] : cases)
        EXPECT_EQ(SortPortNames(given), sorted);

    KeyerFixture f;
    EXPECT_EQ(f.keyer.Fill_COM_ports(), (QStringList{"ttyS0", "ttyUSB0", "ttyUSB10"}));
}

TEST(KeyerPorts, NamesMatchWhole)
{
    KeyerFixture f;
    // ttyUSB1 is the start of the listed ttyUSB10 and must still not match. Case, a trailing
    // blank, the device path and two names joined by a comma all fail too.
    const std::pair<const char*, bool> cases[] = {
        {"ttyUSB10", true}, {"ttyS0", true},   {"ttyUSB1", false},      {"tty", false},
        {"", false},        {"TTYS0", false},  {"/dev/ttyS0", false},   {"ttyS0 ", false},
        {"ttyUSB10,ttyS0", false},
    };
    for (const auto& [name, exists] : cases)
        EXPECT_EQ(f.keyer.Port_exists(QString::fromLatin1(name)), exists) << name;
}

TEST(KeyerSwitch, CheckedWithAnEmptyOrUnlistedPortStaysOnAndClosed)
{
    for (const char* port : {"", "tty", "ttyUSB1", "/dev/tty"}) {
        SCOPED_TRACE(port);
        KeyerFixture f;
        f.keyer.CheckBox_Keyer_onClick(true, QString::fromLatin1(port));
        EXPECT_TRUE(f.keyer.view.checked);
        EXPECT_EQ(f.keyer.view.onOff, QStringLiteral("ON"));
        EXPECT_TRUE(f.keyer.view.controlsVisible);
        // No port was opened, so the status shows dashes and not a closed text. An unlisted name
        // is no error: no dialog appears and the switch stays on.
        EXPECT_EQ(f.keyer.view.portStatus, QStringLiteral("--"));
        EXPECT_TRUE(f.keyer.Keyer_active);
        EXPECT_EQ(f.keyer.Keyer_port_name, QString::fromLatin1(port));
        EXPECT_TRUE(f.lines.openedPaths.empty());
        EXPECT_TRUE(f.dialogs.shown.empty());
    }
}

TEST(KeyerSwitch, OpensTheListedPortFromItsDevicePath)
{
    KeyerFixture f;
    f.keyer.CheckBox_Keyer_onClick(true, QStringLiteral("ttyUSB0"));
    EXPECT_EQ(f.lines.openedPaths, std::vector<QString>{QStringLiteral("/dev/serial/by-id/usb-keyer")});
    EXPECT_TRUE(f.lines.isOpen());
    EXPECT_EQ(f.keyer.view.portStatus, QStringLiteral("Port ouvert"));
    EXPECT_TRUE(f.keyer.view.checked);

    // Switching off closes it.
    f.keyer.CheckBox_Keyer_onClick(false, QStringLiteral("ttyUSB0"));
    EXPECT_FALSE(f.lines.isOpen());
    EXPECT_FALSE(f.keyer.view.checked);
    EXPECT_EQ(f.keyer.view.onOff, QStringLiteral("OFF"));
    EXPECT_FALSE(f.keyer.view.controlsVisible);
    EXPECT_EQ(f.keyer.view.portStatus, QStringLiteral("Port fermé"));
    EXPECT_FALSE(f.keyer.Keyer_active);
}

TEST(KeyerSwitch, TypingAPortNameWhileOnReopensOnlyWhenItIsListed)
{
    KeyerFixture f;
    f.keyer.CheckBox_Keyer_onClick(true, QStringLiteral("ttyS0"));
    ASSERT_TRUE(f.lines.isOpen());
    // The operator types a new name: every keystroke re-runs the switch.
    for (const char* typed : {"t", "tt", "tty", "ttyU", "ttyUS", "ttyUSB", "ttyUSB1", "ttyUSB10"})
        f.keyer.ComboBox_com_keyerChange(QString::fromLatin1(typed));
    EXPECT_EQ(f.lines.openedPaths,
              (std::vector<QString>{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB10")}));
    EXPECT_TRUE(f.lines.isOpen());
    EXPECT_EQ(f.keyer.Keyer_port_name, QStringLiteral("ttyUSB10"));
    EXPECT_TRUE(f.dialogs.shown.empty());

    // While a partial name stood in the box the port was closed and said so.
    f.keyer.ComboBox_com_keyerChange(QStringLiteral("ttyUSB1"));
    EXPECT_FALSE(f.lines.isOpen());
    EXPECT_TRUE(f.keyer.view.checked);
    // Written with a capital F, unlike the fixture's portClosed text. This one appears when an
    // open port is closed while the switch stays on; "Port fermé" appears when the keyer is
    // switched off.
    EXPECT_EQ(f.keyer.view.portStatus, QStringLiteral("Port Fermé"));
}

TEST(KeyerSwitch, PortChangeWhileOffKeepsItOff)
{
    KeyerFixture f;
    // With the keyer off, a port change only stores the name, even for a listed port.
    f.keyer.ComboBox_com_keyerChange(QStringLiteral("ttyS0"));
    EXPECT_FALSE(f.lines.isOpen());
    EXPECT_FALSE(f.keyer.view.checked);
    EXPECT_FALSE(f.keyer.Keyer_active);
    EXPECT_EQ(f.keyer.Keyer_port_name, QStringLiteral("ttyS0"));
}

TEST(KeyerSwitch, OpenFailureSwitchesOffWithTheSystemReason)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Permission denied", "Impossible d'ouvrir le port Keyer (Permission denied)"},
        {"Device or resource busy", "Impossible d'ouvrir le port Keyer (Device or resource busy)"},
    };
    for (const auto& [reason, message] : cases) {
        KeyerFixture f;
        // Makes the fake refuse to open, with this text as the system's reason. A listed port that
        // fails to open switches the keyer off, whereas an unlisted name leaves it on.
        f.lines.openFailure = QString::fromLatin1(reason);
        f.keyer.CheckBox_Keyer_onClick(true, QStringLiteral("ttyS0"));
        EXPECT_FALSE(f.keyer.view.checked);
        EXPECT_EQ(f.keyer.view.onOff, QStringLiteral("OFF"));
        EXPECT_FALSE(f.keyer.view.controlsVisible);
        EXPECT_FALSE(f.keyer.Keyer_active);
        EXPECT_EQ(f.keyer.view.portStatus, QStringLiteral("Port fermé"));
        EXPECT_EQ(f.dialogs.texts("message"), QStringList{QString::fromUtf8(message)});
    }
}

TEST(KeyerSwitch, SendingWithThePortClosedFailsAndKeysNothing)
{
    // F1 with the keyer off; then F1 after a settings save closed the open port.
    for (bool saveAfterOpening : {false, true}) {
        SCOPED_TRACE(saveAfterOpening ? "after a settings save" : "keyer off");
        KeyerFixture f;
        if (saveAfterOpening) {
            f.keyer.CheckBox_Keyer_onClick(true, QStringLiteral("ttyS0"));
            ASSERT_TRUE(f.lines.isOpen());
            // Closes the port only: the switch and Keyer_active stay on, so neither of them tells
            // whether the port is open.
            f.keyer.ClosePortForSave();
            EXPECT_TRUE(f.keyer.view.checked);
            EXPECT_TRUE(f.keyer.Keyer_active);
            EXPECT_EQ(f.keyer.view.portStatus, QStringLiteral("Port Fermé"));
        } else {
            f.keyer.Keyer_OFF();
        }
        EXPECT_THROW(f.sender.Send_CW_text(QStringLiteral("CQ")), KeyingError);
        // The error has to come before any line is touched. In the second round this also shows
        // that opening and closing the port record no line change.
        EXPECT_TRUE(f.lines.changes.empty());
        EXPECT_FALSE(f.lines.rts);
        EXPECT_FALSE(f.lines.dtr);
        EXPECT_FALSE(f.sender.isSending());
    }
}

TEST(KeyerSwitch, OpenPortKeysTheSendersText)
{
    KeyerFixture f;
    f.keyer.CheckBox_Keyer_onClick(true, QStringLiteral("ttyS0"));
    f.sender.Send_CW_text(QStringLiteral("E"));
    // E is a single dot: RTS and DTR go up, then both go down.
    EXPECT_EQ(f.lines.changes.size(), 4u);
}

} // namespace
