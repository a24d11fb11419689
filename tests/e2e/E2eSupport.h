// Drives the built program in a temporary program folder under its own Xvfb display.
#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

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

private:
    QProcess m_xvfb;
    QString m_display;
};

// A copy of the built program folder, and the program started from it.
class ProgramUnderTest {
public:
    // runtimeDir: where the single-instance lock lives; share it between two instances.
    ProgramUnderTest(const XvfbDisplay& x, const QString& runtimeDir);
    ~ProgramUnderTest();
    QString folder() const { return m_dir.path() + QStringLiteral("/"); }
    // Starts the program from this folder (a second start reuses the same folder).
    std::unique_ptr<QProcess> start() const;
    // Waits until at least minCount visible windows of the process whose names match the
    // pattern show; returns their ids.
    QStringList waitForWindows(const QProcess& p, int timeoutMs = 20000, const QString& namePattern = QStringLiteral("."),
                               int minCount = 1) const;
    // Waits until start-up has ended: the log grid window and the entry window are shown.
    QStringList waitForMainWindows(const QProcess& p, int timeoutMs = 60000) const;
    // Sends keys (xdotool key syntax) to each visible window of the process in turn.
    void keyToWindows(const QProcess& p, const QString& keys) const;
    // Types a text into the window that has the keyboard focus.
    void type(const QString& text) const;

private:
    const XvfbDisplay& m_x;
    QString m_runtimeDir;
    QTemporaryDir m_dir;
};

// Waits for the process to end; false on timeout.
bool WaitForExit(QProcess& p, int timeoutMs = 20000);
