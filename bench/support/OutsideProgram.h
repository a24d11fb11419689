// The built program as the operator starts it, driven and watched from outside: a program folder
// laid out from the shipped data (with, where a case asks, the look-up files of real size and
// generated logs), the executable started from it on a private X display, its station callsign
// prompt answered, and then keys and clicks sent through the display (XTEST) while its repaints
// are read from the display (DAMAGE) and its window thread's CPU time and its memory from /proc.
#pragma once
#include "support/XWindowWatch.h"
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class QWidget;

// A private X display (no window manager), ended with the object.
class Xvfb {
public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    QString display;

private:
    QProcess m_p;
};

// Copies every file below from into to; false when one cannot be copied.
bool CopyTree(const QString& from, const QString& to);
// A file of a template folder in a run's folder: a hard link (for files the program only reads,
// or replaces whole by renaming), a copy where links cannot be made.
bool Place(const QString& from, const QString& to);

// The settings file of an operator who has used the program before: a station callsign to
// confirm, an own locator, CW on 20 m, the summit list updated today, no spot window, no keyer;
// the log grid window at 40,60 1000x700 and the entry window below it.
QByteArray OperatorSettingsFile();

// The template of the runs' program folders: the built executable and its modules, the shipped
// data and the operator's settings file; with withLookups, the summit file of 180,000 summits
// and the names file of 20,000 names the generated logs use. Empty path() when it cannot be laid.
class ProgramTemplate {
public:
    explicit ProgramTemplate(bool withLookups);
    bool ok() const { return m_ok; }
    QString path() const { return m_dir.path(); }
    // A run's folder: every file of the template placed into dir.
    bool layOut(const QString& dir) const;

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// CPU time of a thread of a process (the window's thread has the process's id), in ms; from
// /proc/PID/task/TID/schedstat (nanoseconds), else from its stat (clock ticks).
double ThreadCpuMsOf(qint64 pid, qint64 tid);
// The resident memory of a process (VmRSS), in MB.
double ResidentMbOf(qint64 pid);
// The page faults of a process so far that the system served without reading a disk: most are
// memory touched for the first time.
double MinorFaultsOf(qint64 pid);

// One start of the program, from its own folder, on the display.
class StartedProgram {
public:
    StartedProgram(XWindowWatch& watch, const QString& display, const ProgramTemplate& tmpl);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    QString folder() const { return m_dir.path() + u'/'; }
    // Starts it, answers the prompt with Return once painted and waits until the two main
    // windows are painted and the start's reads have ended; false when it does not get there.
    bool start();
    qint64 pid() const;
    uint32_t gridWindow() const { return m_grid; }
    uint32_t entryWindow() const { return m_entry; }
    double windowThreadCpuMs() const { return ThreadCpuMsOf(pid(), pid()); }
    double residentMb() const { return ResidentMbOf(pid()); }
    bool running() const;

    XWindowWatch& watch;

private:
    QString m_display;
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    uint32_t m_grid = 0;
    uint32_t m_entry = 0;
};

// The centre of a control of a window (a child widget by object name, or a menu of its menu bar
// by the menu's object name) once the window is laid out at the size given: where it sits in the
// real program's window of that size. A window of the program built in this process tells it.
std::optional<QPoint> ControlCentre(QWidget* window, const QString& control, QSize size);

// A step whose result shows in a window: the last drawing in it after sinceMs, once it has drawn
// and then neither drawn nor used the window thread's CPU for quietMs; -1 after timeoutMs.
double LastRepaint(XWindowWatch& watch, uint32_t window, double sinceMs, qint64 pid, int quietMs = 300,
                   int timeoutMs = 60000);
// A window of the process that was not shown before known (a dialog, a message box, a menu),
// once painted; 0 after the timeout.
uint32_t NewWindowPainted(XWindowWatch& watch, const std::vector<uint32_t>& known, int timeoutMs = 30000);
// The windows shown now.
std::vector<uint32_t> ShownWindows(const XWindowWatch& watch);

// Ends what the outside cases share (their display, the program's windows built in this process);
// called before the application ends.
void EndOutsideBenchmarks();
