// Drives the built program in a temporary program folder under its own Xvfb display, and finds
// its controls through the same windows built offscreen.
#pragma once
#include "support/TestSupport.h"
#include "fakes/KeyerFakes.h"
#include "core/log/LogTable.h"
#include <QPoint>
#include <QRect>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

class Keyer;
class MorseSender;
class Windows;

class QWidget;

// A private X display for the tests of one process.
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    bool ok() const { return !m_display.isEmpty(); }
    const QString& display() const { return m_display; }
    // Runs xdotool with the arguments; returns its standard output (trimmed), or nothing
    // after timeoutMs.
    QString xdotool(const QStringList& args, int timeoutMs = 10000) const;
    // Runs a tool of the display (xdotool, xprop) the same way.
    QString run(const QString& program, const QStringList& args, int timeoutMs = 10000) const;

private:
    QProcess m_xvfb;
    QString m_display;
};

// A real window manager (openbox) on a private display, for the tests that depend on how
// windows are stacked and focused on a desktop.
class WindowManager {
public:
    explicit WindowManager(const XvfbDisplay& x);
    ~WindowManager();
    // Whether the manager runs and has announced itself on the display.
    bool ok() const { return m_ok; }
    // The top-level windows of the display from bottom to top, as the manager stacks them.
    QStringList stacking() const;
    // The window that holds the keyboard focus, as the manager reports it.
    QString activeWindow() const;
    // Waits until the window is the top one and holds the keyboard focus; false after the
    // timeout. The last stacking seen, bottom to top, goes to stack when given.
    bool waitUntilTopAndActive(const QString& window, int timeoutMs = 10000, QStringList* stack = nullptr) const;

private:
    // The window ids of a property of the root window (xprop), in decimal.
    QStringList rootWindows(const QString& property) const;
    const XvfbDisplay& m_x;
    QProcess m_wm;
    bool m_ok = false;
};

// A copy of the built program folder, and the program started from it.
class ProgramUnderTest {
public:
    // runtimeDir: where the single-instance lock lives; share it between two instances.
    ProgramUnderTest(const XvfbDisplay& x, const QString& runtimeDir);
    ~ProgramUnderTest();
    QString folder() const { return m_dir.path() + QStringLiteral("/"); }
    // Starts the program from this folder (a second start reuses the same folder), with the
    // variables of extraEnv added to its environment.
    std::unique_ptr<QProcess> start(const QProcessEnvironment& extraEnv = {}) const;
    // Waits until at least minCount visible windows of the process whose names match the
    // pattern show; returns their ids.
    QStringList waitForWindows(const QProcess& p, int timeoutMs = 20000, const QString& namePattern = QStringLiteral("."),
                               int minCount = 1) const;
    // Waits until start-up has ended: the log grid window and the entry window are shown. The
    // start-up questions on the way are closed with Escape.
    QStringList waitForMainWindows(const QProcess& p, int timeoutMs = 60000) const;
    // Waits for a start-up question (a window of the process other than the splash window, the
    // main windows and the spot window); returns its id, or nothing once the main windows show or after the
    // timeout.
    QString waitForStartupDialog(const QProcess& p, int timeoutMs = 60000) const;
    // Prints what a stuck start shows: the process's visible windows with their names, and
    // where each of its threads stands (when gdb is at hand).
    void describeStuckProgram(const QProcess& p) const;
    // Sends keys (xdotool key syntax) to each visible window of the process in turn.
    void keyToWindows(const QProcess& p, const QString& keys) const;
    // Types a text into the window that has the keyboard focus.
    void type(const QString& text) const;
    // Sends keys (xdotool key syntax, several separated by blanks) to whatever holds the
    // keyboard: the focused window, or an open menu.
    void keys(const QString& keys) const;
    // Gives the window the keyboard focus and sends it keys (xdotool key syntax).
    void keyToWindow(const QString& window, const QString& keys) const;
    // Gives the window the keyboard focus and types a text into it.
    void typeIntoWindow(const QString& window, const QString& text) const;
    // Clicks the left mouse button at a point of the window (window coordinates), then takes
    // the pointer off every window, so that no tool tip opens.
    void click(const QString& window, const QPoint& at) const;
    // The window's inner size, or an empty size when it cannot be read.
    QSize windowSize(const QString& window) const;
    // The window's inner area on the screen (its position and size), or an empty rectangle
    // when it cannot be read.
    QRect windowGeometry(const QString& window) const;
    // Moves and sizes the window as the operator would (its inner area) and waits until it has
    // the size; false when it does not get it.
    bool placeWindow(const QString& window, const QRect& place) const;
    // The visible windows of the process, each with its size.
    std::vector<std::pair<QString, QSize>> windowsWithSizes(const QProcess& p) const;
    // The visible window of the process that has the size, or an empty text.
    QString windowOfSize(const QProcess& p, const QSize& size) const;
    // Every visible window of the process, open menus included.
    QStringList visibleWindows(const QProcess& p) const;
    // Waits until a visible window of the process shows that is not among the known ones (and
    // has the name, when one is given); returns its id, or nothing after the timeout.
    QString waitForNewWindow(const QProcess& p, const QStringList& known, const QString& name = {},
                             int timeoutMs = 60000) const;
    // Waits until the window has the size; false after the timeout.
    bool waitForWindowSize(const QString& window, const QSize& size, int timeoutMs = 20000) const;
    // Waits until the window is no longer shown; false after the timeout.
    bool waitForWindowGone(const QProcess& p, const QString& window, int timeoutMs = 60000) const;
    // Writes a file below the program folder, folders created as needed.
    void write(const QString& relPath, const QByteArray& bytes) const;

private:
    const XvfbDisplay& m_x;
    QString m_runtimeDir;
    QTemporaryDir m_dir;
};

// Waits for the process to end; false on timeout.
bool WaitForExit(QProcess& p, int timeoutMs = 20000);

// The program's windows built offscreen in this process, created in the program's own start-up
// order in a program folder with the shipped data. Qt widgets are no X windows, so the real
// program's controls cannot be found by name on the display; a window of this set, brought to
// the state and size of its real counterpart, tells where a named control sits in it.
class WindowMirror {
public:
    WindowMirror();
    ~WindowMirror();
    // Writes a file below the mirror's program folder, folders created as needed.
    void write(const QString& relPath, const QByteArray& bytes) const;
    // The top-level window with that object name ("Form2", "Form_setup_activator", ...), built
    // as the program builds it when first needed.
    QWidget* window(const QString& objectName) const;
    // The window's size when it is shown (a hidden window is shown for the measure).
    QSize shownSize(const QString& windowName) const;
    // The centre of the named control of the window (a child widget, or a menu or an item of
    // its menu bar: then its title), in the coordinates of that window laid out at the given
    // size; nothing when the window has no such visible control.
    std::optional<QPoint> centreOf(const QString& windowName, const QString& control, const QSize& size) const;

private:
    std::unique_ptr<TestProgram> m_test;
    // The keyer on lines without a port, wired as the program wires its own.
    FakeMonotonicClock m_monotonic;
    FakeKeyLines m_keyLines{&m_monotonic};
    std::unique_ptr<MorseSender> m_sender;
    std::unique_ptr<Keyer> m_keyer;
    std::unique_ptr<Windows> m_windows;
};

// The callsigns of an ADIF file's records, in order, as an independent ADIF reader reads them.
QStringList AdifCalls(const QString& path);

// The QSO rows (those with a worked callsign) of a work file, none while it cannot be read.
std::vector<LogTable::Row> WorkRows(const QString& path);
// The same, once the file holds at least count of them or after 20 s.
std::vector<LogTable::Row> WaitForWorkRows(const QString& path, size_t count);

// Base of the end-to-end tests: a private display and a runtime folder for the lock. The test
// set-up installs Xvfb, so a display that cannot start is a failure, not a reason to skip.
class E2ETest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.ok()) << "Xvfb could not start"; }
    XvfbDisplay x;
    QTemporaryDir runtime;
};

// An end-to-end test of one program folder with the window mirror beside it; a program still
// running at the end of the test is killed.
class ProgramE2ETest : public E2ETest {
protected:
    void TearDown() override
    {
        if (p && p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished();
        }
    }
    // Clicks a control of a real window at the place where the mirror shows it. The real
    // window must first reach the size of the mirror's: it may still be working through what
    // it was sent before.
    bool clickControl(const QString& window, const QString& windowName, const QString& control);
    // Opens a menu of a main window (a menu of its menu bar, by object name) at the size the
    // window has, and picks its n-th item; false when the menu did not open.
    bool menuItem(const QString& window, const QString& windowName, const QString& menu, int n);
    WindowMirror mirror;
    ProgramUnderTest prog{x, runtime.path()};
    std::unique_ptr<QProcess> p;
};
