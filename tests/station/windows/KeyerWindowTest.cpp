// The Morse keyer in its windows, offscreen: the keyer group of the set-up window, the speed
// window and the entry line's F-keys, on recording serial lines timed by a fake clock.
#include "support/WindowSupport.h"
#include "app/Keying.h"
#include "app/Windows.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "fakes/KeyerFakes.h"
#include "station/Keyer.h"
#include "station/MorseSender.h"
#include "station/windows/SpeedWindow.h"
#include "station/windows/StationSetupWindow.h"
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QGroupBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The tests compare the port label with these two texts to tell an open port from a closed one.
const QString kOpen = QStringLiteral("Port ouvert");
const QString kClosed = QStringLiteral("Port fermé");

// The program's windows that take part in keying, wired as at start-up, on fake lines.
struct KeyerFixture {
    // The order of the members matters: the sender and the keyer are built on the lines and the
    // clock above them, and the windows come last, so they are destroyed first, while the sender
    // and keyer that WireKeyer tied to them still exist.
    TestProgram t;
    FakeMonotonicClock mono;
    FakeKeyLines lines{&mono};
    MorseSender sender{lines, mono, t.prog.flags.StopMorse};
    Keyer keyer{lines, t.prog.dialogs, {t.prog.msg.Msg_etat_port_ouvert, t.prog.msg.Msg_etat_port_ferme}};
    std::unique_ptr<::Windows> windows;
    TForm_Grille* grid = nullptr;
    TForm_setup_activator* setup = nullptr;
    TForm_speed* speed = nullptr;
    TForm2* entry = nullptr;

    // The port texts are set before the windows exist, and WireKeyer runs after that because it
    // takes the windows, the sender and the keyer together. The raw pointers fetched at the end
    // are not owned by the fixture and must not be used once the windows are gone.
    KeyerFixture()
    {
        t.prog.msg.Msg_etat_port_ouvert = kOpen;
        t.prog.msg.Msg_etat_port_ferme = kClosed;
        // The names are out of order, so a test can see the sorting, and one is the beginning of
        // another: typing "0" after "ttyUSB1" leads from one listed port to the next.
        lines.present = {{QStringLiteral("ttyUSB10"), QStringLiteral("/dev/ttyUSB10")},
                         {QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0")},
                         {QStringLiteral("ttyUSB1"), QStringLiteral("/dev/ttyUSB1")}};
        windows = std::make_unique<::Windows>(t.prog);
        WireKeyer(t.prog, *windows, sender, keyer);
        grid = windows->Form_Grille;
        entry = windows->Form2;
        setup = &windows->get<TForm_setup_activator>();
        speed = &windows->get<TForm_speed>();
    }
    // The operator types a port name into the combo and ticks the box with the mouse.
    void switchOn(const QString& port)
    {
        // Typing comes first, while the box is off, so the port is opened once by the click and
        // not on the way. An empty name types nothing and switches on with the port closed. The
        // click toggles the box, so a second call would switch the keyer off again.
        QTest::keyClicks(setup->ComboBox_com_keyer->lineEdit(), port);
        QTest::mouseClick(setup->CheckBox_Keyer_on, Qt::LeftButton);
    }
    // The row is the memory number, since row 0 holds the headings. The text goes straight into
    // the cell, without the cell editor.
    void setMemory(int n, const QString& text) { setup->StringGrid_memoires->item(n, 1)->setText(text); }
    // Both windows shown, the keyer switched on with a listed port, memory n holding the text.
    void readyToSend(int n, const QString& memory)
    {
        setup->show();
        switchOn(QStringLiteral("ttyUSB1"));
        setMemory(n, memory);
        entry->show();
    }
    void pressInEntryLine(Qt::Key key)
    {
        // The key is handled before keyClick returns, and so is the keying of a whole memory. That
        // is why the tests can read the line changes straight afterwards.
        entry->Edit_Saisie->setFocus();
        QTest::keyClick(entry->Edit_Saisie, key);
    }
    // A port that cannot be opened is reported as a "message", an F-key pressed with the port
    // closed as an "error", so the two lists are checked apart.
    QStringList messages() const { return t.dialogs.texts(QStringLiteral("message")); }
    QStringList errors() const { return t.dialogs.texts(QStringLiteral("error")); }
};

// The keyed characters read back from the line changes, each as its pattern ("P" a dot, "T" a
// dash), characters parted by " " and words by " / ": an element up for less than two dots is a
// dot, a gap of more than the letter spacing parts words.
QString KeyedPatterns(const std::vector<FakeKeyLines::Change>& changes, const CwTiming& timing)
{
    // Only R is read, as D switches at the same moments and would count each element twice. With a
    // dot of 62 ms and a letter gap of 155 ms, an element of 62 gives "P" and one of 186 gives
    // "T"; a pause of 62 adds nothing and one of 217 (62 + 155) adds a space. The timing passed in
    // must be the one the text was keyed with, or the limits are wrong.
    QString out;
    long long lastDown = -1;
    for (const FakeKeyLines::Change& c : changes) {
        if (c.line != 'R')
            continue;
        if (c.high) {
            if (lastDown >= 0) {
                const long long gap = c.ms - lastDown;
                // One millisecond of slack: at 62 and 155 ms, pauses up to 218 ms still part
                // letters and only longer ones part words.
                if (gap > timing.CW_dot_ms + timing.CW_letter_gap_ms + 1)
                    out += QStringLiteral(" / ");
                else if (gap > timing.CW_dot_ms + 1)
                    out += u' ';
            }
            // Despite its name the variable holds the last edge of either kind: the start of the
            // element here, its end in the other branch. So it yields pauses on a rising edge and
            // element lengths on a falling one, and its starting value of -1 keeps a pause from
            // being measured before the first element.
            lastDown = c.ms;
        } else {
            out += c.ms - lastDown < 2 * timing.CW_dot_ms ? u'P' : u'T';
            lastDown = c.ms;
        }
    }
    return out;
}

// What a text keys, in the same notation.
QString PatternsOf(const QString& text)
{
    // Characters are looked up as given, without upper-casing, so callers pass the text in the
    // form in which it is keyed. Empty parts are skipped, so several spaces in a row make one word
    // gap.
    QStringList words;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        QStringList chars;
        for (QChar c : word)
            chars << CW_PatternOf(c);
        words << chars.join(u' ');
    }
    return words.join(QStringLiteral(" / "));
}

TEST(KeyerWindow, StartsSwitchedOffWithThePortsSortedAndNoneChosen)
{
    KeyerFixture f;
    TForm_setup_activator& s = *f.setup;
    // The window is not shown in this test, so isVisible() would be false for every widget in it.
    // isHidden() tells the widgets that were hidden explicitly from those that merely wait for
    // their window.
    EXPECT_FALSE(s.GroupBox_keyer->isHidden());
    EXPECT_FALSE(s.CheckBox_Keyer_on->isChecked());
    EXPECT_EQ(s.Label_keyer_On_OFF->text(), QStringLiteral("OFF"));
    EXPECT_EQ(s.Label_etat_port_keyer->text(), kClosed);
    for (QWidget* w : std::initializer_list<QWidget*>{s.Button_cw_speed, s.Button_poids, s.ComboBox_weight,
                                                      s.BitBtn_macros, s.StringGrid_memoires, s.Label_poids})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(ComboItems(s.ComboBox_com_keyer),
              (QStringList{QStringLiteral("ttyS0"), QStringLiteral("ttyUSB1"), QStringLiteral("ttyUSB10")}));
    EXPECT_EQ(s.ComboBox_com_keyer->currentText(), QString());
    EXPECT_EQ(ComboItems(s.ComboBox_weight), CwWeightChoices());
    EXPECT_EQ(s.ComboBox_weight->currentText(), QStringLiteral("3/1"));
    EXPECT_TRUE(f.lines.openedPaths.empty());
    // The default speed and weight are in force.
    EXPECT_EQ(f.sender.timing(), (CwTiming{62, 186, 155, 186}));
}

TEST(KeyerWindow, SwitchingByMouseKeyboardAndPortTyping)
{
    struct Case {
        const char* name;
        QString port;
        // Left empty, the fake line opens normally; otherwise the text is the reason it gives for
        // refusing.
        QString openFailure;
        // True switches with the space bar on the focused box, false with a mouse click; both must
        // lead to the same state.
        bool keyboard;
        // Expected afterwards.
        bool on;
        QString status;
        // Paths for which opening was tried, so a refused port is in the list as well.
        std::vector<QString> opened;
        QStringList messages;
    };
    const QString usb1 = QStringLiteral("/dev/ttyUSB1");
    // Being switched on and having an open port are separate things: with no port or an unknown
    // one the keyer is on and the port closed. Only the refused opening switches the keyer back
    // off, and only that case brings a message.
    const Case cases[] = {
        {"mouse, listed port", QStringLiteral("ttyUSB1"), {}, false, true, kOpen, {usb1}, {}},
        {"keyboard, listed port", QStringLiteral("ttyUSB1"), {}, true, true, kOpen, {usb1}, {}},
        // No port: on with the port closed and nothing said.
        {"mouse, empty combo", {}, {}, false, true, kClosed, {}, {}},
        // A fragment of a listed name is no port.
        {"keyboard, fragment", QStringLiteral("ttyUSB"), {}, true, true, kClosed, {}, {}},
        {"mouse, open refused", QStringLiteral("ttyUSB1"), QStringLiteral("Permission denied"), false, false, kClosed,
         {usb1}, {QStringLiteral("Impossible d'ouvrir le port Keyer (Permission denied)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyerFixture f;
        TForm_setup_activator& s = *f.setup;
        // Set before the box is clicked, since the click is what opens the port.
        f.lines.openFailure = c.openFailure;
        s.show();
        // Typed while off: the keyer stays off and nothing is opened.
        QTest::keyClicks(s.ComboBox_com_keyer->lineEdit(), c.port);
        EXPECT_TRUE(f.lines.openedPaths.empty());
        EXPECT_EQ(s.Label_keyer_On_OFF->text(), QStringLiteral("OFF"));
        if (c.keyboard) {
            s.CheckBox_Keyer_on->setFocus();
            QTest::keyClick(s.CheckBox_Keyer_on, Qt::Key_Space);
        } else {
            QTest::mouseClick(s.CheckBox_Keyer_on, Qt::LeftButton);
        }
        // In the refused case the click ticks the box and the handler has to take the tick back,
        // so the box, the label and the keyer's own flag are each checked against the same
        // expected value.
        EXPECT_EQ(s.CheckBox_Keyer_on->isChecked(), c.on);
        EXPECT_EQ(s.Label_keyer_On_OFF->text(), c.on ? QStringLiteral("ON") : QStringLiteral("OFF"));
        EXPECT_EQ(s.Button_poids->isVisible(), c.on);
        EXPECT_EQ(s.StringGrid_memoires->isVisible(), c.on);
        EXPECT_EQ(s.BitBtn_macros->isVisible(), c.on);
        EXPECT_EQ(s.Label_etat_port_keyer->text(), c.status);
        EXPECT_EQ(f.lines.openedPaths, c.opened);
        EXPECT_EQ(f.messages(), c.messages);
        EXPECT_EQ(f.keyer.Keyer_active, c.on);
    }
}

TEST(KeyerWindow, EachKeystrokeInThePortComboReopensAndTheBoxSwitchesOff)
{
    KeyerFixture f;
    TForm_setup_activator& s = *f.setup;
    s.show();
    f.switchOn(QStringLiteral("ttyUSB1"));
    // The keystrokes below are about closing and reopening, so they prove nothing unless the port
    // is open here.
    ASSERT_TRUE(f.lines.portOpen);
    // "ttyUSB10" typed on: the port is closed, and opened again once the name is whole.
    QTest::keyClick(s.ComboBox_com_keyer->lineEdit(), Qt::Key_0);
    EXPECT_EQ(f.lines.openedPaths, (std::vector<QString>{QStringLiteral("/dev/ttyUSB1"), QStringLiteral("/dev/ttyUSB10")}));
    EXPECT_TRUE(f.lines.portOpen);
    // The name is now "ttyUSB100", which is not in the list: the port is closed and none is
    // opened, yet the keyer stays switched on.
    QTest::keyClick(s.ComboBox_com_keyer->lineEdit(), Qt::Key_0);
    EXPECT_FALSE(f.lines.portOpen);
    // This text has a capital F, unlike kClosed. It is the one shown when a changed name closes
    // the port; switching off with the box brings kClosed back.
    EXPECT_EQ(s.Label_etat_port_keyer->text(), QStringLiteral("Port Fermé"));
    EXPECT_TRUE(s.CheckBox_Keyer_on->isChecked());

    QTest::mouseClick(s.CheckBox_Keyer_on, Qt::LeftButton);
    EXPECT_FALSE(s.CheckBox_Keyer_on->isChecked());
    EXPECT_TRUE(s.Button_poids->isHidden());
    EXPECT_EQ(s.Label_etat_port_keyer->text(), kClosed);
    EXPECT_FALSE(f.keyer.Keyer_active);
}

TEST(KeyerWindow, TheBoxTickedByCodeRunsNothing)
{
    KeyerFixture f;
    f.setup->ComboBox_com_keyer->setEditText(QStringLiteral("ttyUSB1")); // the combo's handler runs: still off
    // setChecked() does not emit clicked(), so the box ends up ticked while the keyer stays off.
    // Code that wants the keyer on cannot get there by ticking the box.
    f.setup->CheckBox_Keyer_on->setChecked(true);
    EXPECT_EQ(f.setup->Label_keyer_On_OFF->text(), QStringLiteral("OFF"));
    EXPECT_TRUE(f.lines.openedPaths.empty());
    EXPECT_FALSE(f.keyer.Keyer_active);
}

TEST(KeyerWindow, MemoryGridLabelsAndEditing)
{
    KeyerFixture f;
    QTableWidget* g = f.setup->StringGrid_memoires;
    // Row 0 is the heading row, so the row number equals the memory number. Rows 8 and 9 carry key
    // names in place of F-numbers.
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("            Fn"));
    EXPECT_EQ(g->item(3, 0)->text(), QStringLiteral("       F3"));
    EXPECT_EQ(g->item(8, 0)->text(), QStringLiteral("   INSERT"));
    EXPECT_EQ(g->item(9, 0)->text(), QStringLiteral("   \"+\" PLUS"));
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("                       Messages"));
    EXPECT_EQ(g->columnWidth(0), 70);
    EXPECT_EQ(g->columnWidth(1), 280);
    EXPECT_EQ(g->rowHeight(5), 17);
    // Neither the label column nor the heading row may be edited; otherwise an operator could
    // overwrite the key names.
    EXPECT_FALSE(g->item(2, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(g->item(0, 1)->flags() & Qt::ItemIsEditable);

    f.setup->show();
    f.switchOn(QStringLiteral("ttyUSB1"));
    g->setCurrentCell(2, 1);
    // Sent to the grid, F2 opens the cell editor and does not send memory 2, which it would do in
    // the entry line.
    QTest::keyClick(g, Qt::Key_F2);
    // The table creates its editor as a child of the viewport, and only while a cell is being
    // edited, so a null pointer means that F2 did not start editing.
    auto* editor = g->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("cq de $MYCALL"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor hands its text over once back in the loop
    EXPECT_EQ(f.setup->memoryText(2), QStringLiteral("cq de $MYCALL"));
    EXPECT_EQ(f.setup->memoryText(1), QString());

    // Memories in red on the 3D-light colour, labels in blue, all bold.
    g->setCurrentCell(9, 1);
    // The current cell has just moved to row 9, so memory 1 is not painted as the current one. A
    // row of wide letters gives enough red pixels to count.
    f.setMemory(1, QStringLiteral("WWWWWWWW"));
    const QImage img = g->viewport()->grab().toImage();
    // Counts exact matches only, so pixels blended at the edges of letters are left out and the
    // limits below are minimums, not glyph sizes. The bounds use <= because bottom() and right()
    // of a QRect still belong to it.
    auto countColour = [&](const QRect& r, QColor colour) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += img.pixel(x, y) == colour.rgb();
        return n;
    };
    const QRect memory = g->visualItemRect(g->item(1, 1));
    const QRect label = g->visualItemRect(g->item(1, 0));
    EXPECT_GT(countColour(memory, Qt::red), 20);
    EXPECT_EQ(countColour(memory, Qt::blue), 0);
    EXPECT_GT(countColour(memory, g->palette().color(QPalette::Midlight)), 100);
    EXPECT_GT(countColour(label, Qt::blue), 10);
    EXPECT_EQ(countColour(label, Qt::red), 0);
}

TEST(KeyerWindow, MacroHelpIsShownBesideTheWindow)
{
    KeyerFixture f;
    f.setup->show();
    // No port is needed for the help: switching on with an empty name is enough to make the button
    // visible.
    f.switchOn(QString());
    QTest::mouseClick(f.setup->BitBtn_macros, Qt::LeftButton);
    EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("question")), QStringList{CwMacroHelpText()});
}

TEST(KeyerWindow, FKeySendsItsMemoryUpperCasedAtTheChosenSpeedAndWeight)
{
    KeyerFixture f;
    f.readyToSend(1, QStringLiteral("test"));
    f.pressInEntryLine(Qt::Key_F1);
    // T E S T at 20 words per minute, weight 3/1.
    std::vector<FakeKeyLines::Change> expected;
    // One element makes four changes: R and D rise at the same millisecond and fall together
    // later, R ahead of D each time. The comparison below is exact, so this order counts too.
    auto element = [&](long long up, long long down) {
        expected.push_back({up, 'R', true});
        expected.push_back({up, 'D', true});
        expected.push_back({down, 'R', false});
        expected.push_back({down, 'D', false});
    };
    element(0, 186);
    // E starts at 186 + 62 + 155 = 403: the end of the T, the one-dot pause after each element,
    // then the letter gap. S follows in the same way at 465 + 217 = 682, its dots are 62 ms apart,
    // and the last T starts at 992 + 217 = 1209.
    element(403, 465);
    element(682, 744);
    element(806, 868);
    element(930, 992);
    element(1209, 1395);
    EXPECT_EQ(f.lines.changes, expected);
    EXPECT_TRUE(f.errors().isEmpty());

    // Memory 7 is sent by F7; memories 8 and 9 by no key.
    f.lines.changes.clear();
    f.setMemory(7, QStringLiteral("e"));
    f.setMemory(8, QStringLiteral("e"));
    f.pressInEntryLine(Qt::Key_F7);
    // "e" is a single dot, hence one element with its four changes.
    EXPECT_EQ(f.lines.changes.size(), 4u);
    f.pressInEntryLine(Qt::Key_F8);
    // Insert is the key named in the label of row 8, and F8 would match its number; the count
    // stays at four after both.
    f.pressInEntryLine(Qt::Key_Insert);
    EXPECT_EQ(f.lines.changes.size(), 4u);
}

TEST(KeyerWindow, MacrosTakeTheStationEntryLineSelectedNameAndOwnReference)
{
    KeyerFixture f;
    f.t.addQso({{TLogColumn::His_Call, QStringLiteral("Q1AA")}, {TLogColumn::his_name, QStringLiteral("Jean")}});
    f.t.addQso({{TLogColumn::His_Call, QStringLiteral("Q2BB")}, {TLogColumn::his_name, QStringLiteral("Eva")}});
    // Selects the second contact, so $NAME has to give "Eva" and not "Jean".
    f.grid->setCurrentRow(2);
    f.setup->Edit_Stn_CALLSIGN->setText(QStringLiteral("Q9OP/P"));
    f.readyToSend(3, QStringLiteral("$LOGGEDCALL de $MYCALL $NAME $REF"));
    f.entry->Edit_ref_KORU->setText(QStringLiteral("QA/BC-001"));
    f.entry->Edit_Saisie->setText(QStringLiteral("Q3CC 599"));
    f.pressInEntryLine(Qt::Key_F3);
    // $LOGGEDCALL comes from the first word of the entry line, not from the selected contact, and
    // the "599" behind it is not sent. The hyphen of the reference is dropped, while the slashes
    // are keyed.
    EXPECT_EQ(KeyedPatterns(f.lines.changes, f.sender.timing()), PatternsOf(QStringLiteral("Q3CC DE Q9OP/P EVA QA/BC001")));
}

TEST(KeyerWindow, FKeyWithThePortClosedShowsTheErrorAndKeysNothing)
{
    KeyerFixture f;
    f.setMemory(1, QStringLiteral("CQ"));
    f.entry->show();
    // Started by the test itself, so the check at the end shows that a failed sending does not
    // leave the timer stopped.
    f.entry->Timer2->start();
    f.pressInEntryLine(Qt::Key_F1);
    EXPECT_TRUE(f.lines.changes.empty());
    EXPECT_EQ(f.errors().size(), 1);
    EXPECT_FALSE(f.lines.rts || f.lines.dtr);
    EXPECT_TRUE(f.entry->Timer2->isActive());
    EXPECT_FALSE(f.sender.isSending());
}

// While a memory is keyed, the test acts between two characters as the operator would.
struct DuringSend {
    const char* name;
    // Runs inside the sending, called from the hook on the fake lines.
    std::function<void(KeyerFixture&)> act;
    // Runs after the sending has ended and the hook has been removed.
    std::function<void(KeyerFixture&)> check;
};

TEST(KeyerWindow, WhatTheOperatorDoesWhileAMemoryIsKeyed)
{
    const DuringSend cases[] = {
        {"Escape stops after the character in progress",
         [](KeyerFixture& f) {
             // Posted, not sent: the event waits in the queue until the sender lets events
             // through, which is how a real key press would arrive. Qt takes ownership of the
             // event object.
             QCoreApplication::postEvent(f.entry->Edit_Saisie,
                                         new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")));
         },
         [](KeyerFixture& f) {
             // Only the first T of "TEST" is left. The stop flag must be down again afterwards, or
             // it would cut the next sending short.
             EXPECT_EQ(KeyedPatterns(f.lines.changes, f.sender.timing()), QStringLiteral("T"));
             EXPECT_FALSE(f.t.prog.flags.StopMorse);
         }},
        {"Enter commits nothing",
         [](KeyerFixture& f) {
             QCoreApplication::postEvent(f.entry->Edit_Saisie,
                                         new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
         },
         [](KeyerFixture& f) {
             EXPECT_EQ(f.t.prog.log.qsoCount(), 0);
             EXPECT_EQ(f.entry->Edit_Saisie->text(), QStringLiteral("Q1AA"));
             EXPECT_EQ(KeyedPatterns(f.lines.changes, f.sender.timing()), PatternsOf(QStringLiteral("TEST")));
         }},
        {"OK commits nothing", [](KeyerFixture& f) { f.entry->BitBtn1->click(); },
         [](KeyerFixture& f) {
             EXPECT_EQ(f.t.prog.log.qsoCount(), 0);
             EXPECT_EQ(f.entry->Edit_Saisie->text(), QStringLiteral("Q1AA"));
         }},
        {"closing is refused", [](KeyerFixture& f) { EXPECT_FALSE(f.entry->close()); },
         [](KeyerFixture& f) {
             EXPECT_TRUE(f.entry->isVisible());
             EXPECT_TRUE(f.lines.portOpen);
             // close() has to be turned down before the closing sequence begins, so the flag that
             // marks it stays false.
             EXPECT_FALSE(f.t.prog.flags.AppClosing);
         }},
    };
    for (const DuringSend& c : cases) {
        SCOPED_TRACE(c.name);
        KeyerFixture f;
        f.readyToSend(2, QStringLiteral("TEST"));
        f.entry->Edit_Saisie->setText(QStringLiteral("Q1AA"));
        f.entry->Timer2->start();
        bool acted = false;
        f.lines.beforeChange = [&](char line, bool high) {
            // D falling is the last change of an element, and the T that opens "TEST" has just
            // one, so the action falls at the end of the first character. The flag is needed
            // because the hook is called for every later change too.
            if (line == 'D' && !high && !acted) {
                acted = true;
                c.act(f);
            }
        };
        f.pressInEntryLine(Qt::Key_F2);
        // The hook refers to acted, which is destroyed before the fixture; removing it keeps a
        // later line change from calling into a dead variable.
        f.lines.beforeChange = nullptr;
        EXPECT_TRUE(acted);
        c.check(f);
        EXPECT_TRUE(f.entry->Timer2->isActive());
        EXPECT_TRUE(f.errors().isEmpty());
    }
}

TEST(KeyerWindow, EscapeWhileIdleDoesNotStopTheNextSending)
{
    KeyerFixture f;
    f.readyToSend(1, QStringLiteral("EE"));
    f.pressInEntryLine(Qt::Key_Escape);
    f.pressInEntryLine(Qt::Key_F1);
    // Had the idle Escape left a stop request behind, the second E would be missing.
    EXPECT_EQ(KeyedPatterns(f.lines.changes, f.sender.timing()), QStringLiteral("P P"));
}

TEST(KeyerWindow, TheClosingSequenceClosesTheKeyerPort)
{
    KeyerFixture f;
    f.setup->show();
    f.switchOn(QStringLiteral("ttyUSB1"));
    f.entry->show();
    ASSERT_TRUE(f.lines.portOpen);
    // The closing sequence ends the program's event loop.
    bool closed = false;
    // The timer fires once exec() is running, so the window closes from inside the event loop that
    // the sequence is to end.
    QTimer::singleShot(0, f.entry, [&] { closed = f.entry->close(); });
    QTimer::singleShot(10000, qApp, &QCoreApplication::quit); // should the sequence not end it
    QCoreApplication::exec();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(f.lines.portOpen);
    // The switch stays as the operator left it.
    EXPECT_TRUE(f.setup->CheckBox_Keyer_on->isChecked());
}

TEST(KeyerWindow, TestButtonUsesTheSpeedWindowsSpeedAndTheChosenWeight)
{
    KeyerFixture f;
    f.setup->show();
    f.switchOn(QStringLiteral("ttyUSB1"));
    // Setting the text recomputes the timing at once, still with weight 3/1: 1250 / 25 = 50 for
    // the dot and 150 for the dash.
    f.speed->Edit_cw_speed->setText(QStringLiteral("25"));
    f.setup->ComboBox_weight->setCurrentText(QStringLiteral("3,5/1"));
    // The weight alone recomputes nothing.
    EXPECT_EQ(f.sender.timing().CW_dash_ms, 150);
    QTest::mouseClick(f.setup->Button_poids, Qt::LeftButton);
    // The button takes in the new weight before it keys: the dash becomes 3.5 x 50 = 175, while
    // the gaps, 125 and 150, depend on the dot alone.
    EXPECT_EQ(f.sender.timing(), (CwTiming{50, 175, 125, 150}));
    ASSERT_FALSE(f.lines.changes.empty());
    // Entries 0 and 1 are R and D rising, so entry 2 is R falling, and the difference is the
    // length of the first dash.
    EXPECT_EQ(f.lines.changes[2].ms - f.lines.changes[0].ms, 175); // the first T
    EXPECT_EQ(KeyedPatterns(f.lines.changes, f.sender.timing()), PatternsOf(QStringLiteral("TEST")));
}

TEST(KeyerWindow, SpeedWindowRecomputesOnEveryChangeAndKeepsTheTimingOfARefusedSpeed)
{
    KeyerFixture f;
    TForm_speed& w = *f.speed;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("CW speed"));
    EXPECT_EQ(w.Edit_cw_speed->text(), QStringLiteral("20"));
    w.show();
    w.Edit_cw_speed->selectAll();
    // With everything selected, one Backspace empties the box in a single change, so there is
    // exactly one refusal.
    QTest::keyClick(w.Edit_cw_speed, Qt::Key_Backspace); // cleared: refused once
    EXPECT_EQ(f.errors().size(), 1);
    EXPECT_EQ(f.sender.timing(), (CwTiming{62, 186, 155, 186}));
    QTest::keyClicks(w.Edit_cw_speed, QStringLiteral("1"));
    EXPECT_EQ(f.sender.timing().CW_dot_ms, 1250);
    // The box now reads "12": 1250 / 12 = 104.17, rounded to 104, with 312 for the dash and 260
    // for the letter gap.
    QTest::keyClicks(w.Edit_cw_speed, QStringLiteral("2"));
    EXPECT_EQ(f.sender.timing(), (CwTiming{104, 312, 260, 312}));
    EXPECT_EQ(f.errors().size(), 1);

    struct Refused {
        const char* text;
    };
    for (const Refused r : {Refused{"0"}, Refused{"-5"}, Refused{"12.5"}, Refused{"x"}}) {
        SCOPED_TRACE(r.text);
        // Read afresh in each round, because the errors add up over the test and the click on OK
        // may have added its own.
        const int before = int(f.errors().size());
        w.Edit_cw_speed->setText(QString::fromLatin1(r.text));
        EXPECT_EQ(f.errors().size(), before + 1);
        EXPECT_EQ(f.sender.timing(), (CwTiming{104, 312, 260, 312}));
        // OK with a refused speed leaves the window open.
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
    }
    w.Edit_cw_speed->setText(QStringLiteral("30"));
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    // 1250 / 30 = 41.67 is rounded up to 42, so the fraction is not simply cut off; the dash is
    // 126 and the letter gap 105.
    EXPECT_EQ(f.sender.timing(), (CwTiming{42, 126, 105, 126}));
}

TEST(KeyerWindow, SpeedWindowTestButtonAndTheSetUpWindowsSpeedButton)
{
    KeyerFixture f;
    f.setup->show();
    f.switchOn(QStringLiteral("ttyUSB1"));
    bool shownModal = false;
    // Queued before the click below, since that click does not return until the modal window is
    // closed. The lambda runs in the modal loop and must end by pressing BitBtn1, or the test
    // would hang.
    QTimer::singleShot(0, f.speed, [&] {
        shownModal = f.speed->isVisible() && f.speed->isModal();
        QTest::mouseClick(f.speed->Button2, Qt::LeftButton);
        QTest::mouseClick(f.speed->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(f.setup->Button_cw_speed, Qt::LeftButton);
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(f.speed->isVisible());
    EXPECT_EQ(KeyedPatterns(f.lines.changes, f.sender.timing()), PatternsOf(QStringLiteral("TEST")));
}

} // namespace
