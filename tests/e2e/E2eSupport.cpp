/*
 * Runs the built program on a private X display and drives it from outside with xdotool, reading
 * back its windows and files. An XvfbDisplay comes first, a WindowManager is optional, and each
 * ProgramUnderTest has a temporary folder that tests can change before start(). Window ids pass
 * between the methods as decimal strings, and the waits poll up to a time limit and report failure
 * by an empty or false result. WindowMirror builds the same windows inside the test process, so
 * that clickControl and menuItem can work out where a control lies; this holds only while the real
 * window has the mirror's size and settings.
 */
#include "E2eSupport.h"
#include "app/Settings.h"
#include <QJsonArray>
#include <QJsonObject>
#include "platform/qt/serial/QtKeyLines.h"
#include "app/Keying.h"
#include "app/Windows.h"
#include "core/files/WorkFile.h"
#include "platform/Errors.h"
#include "station/Keyer.h"
#include "station/MorseSender.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

// The size of the private display's screen.
constexpr int kScreenWidth = 1280;
// click() uses both sizes as well, to park the pointer on the last pixel, 1279,1023.
constexpr int kScreenHeight = 1024;

// Copies a folder with its subfolders, hidden files included; empty folders are created too.
// QFile::copy does not replace a file that is already there, so the target should be new.
void CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // The path below from is kept below to: /a/Cfg/x copied from /a to /b becomes /b/Cfg/x.
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = to + QStringLiteral("/") + rel;
        if (it.fileInfo().isDir())
            QDir().mkpath(dst);
        else
            QFile::copy(src, dst);
    }
}

// Asks a helper process to end, and ends it when it does not.
void StopProcess(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    // terminate() is a request that the process may handle or ignore. After three seconds it is
    // killed, and the last wait makes sure it has ended before its QProcess is destroyed.
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished();
    }
}

} // namespace

// The display name is set only when a number was read and the server still runs. On any other path
// it is left unset, so a caller has to check before using the display.
XvfbDisplay::XvfbDisplay()
{
    // Xvfb claims a free display number itself and writes it to the given descriptor once it
    // accepts connections: no guessed number can clash with a display that another test run on
    // the machine starts at the same moment.
    m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    // Descriptor 1 is the server's standard output, which is why the channels stay separate: error
    // text mixed into it would spoil the number.
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"),
                                          QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                          // A server left with no client resets and refuses new
                                          // ones meanwhile: a test that kills the program and
                                          // starts it again must find the display there.
                                          QStringLiteral("-noreset")});
    if (!m_xvfb.waitForStarted(5000))
        return;
    QByteArray out;
    QElapsedTimer t;
    t.start();
    // The output can arrive in pieces, and the line break marks the number as complete: 1 followed
    // by 07 and a line break is display 107, not 1. The short waits let the loop notice a server
    // that has ended.
    while (!out.contains('\n') && t.elapsed() < 10000 && m_xvfb.state() == QProcess::Running) {
        m_xvfb.waitForReadyRead(200);
        out += m_xvfb.readAllStandardOutput();
    }
    bool ok = false;
    const int n = out.trimmed().toInt(&ok);
    if (ok && m_xvfb.state() == QProcess::Running) {
        m_display = QStringLiteral(":%1").arg(n);
        return;
    }
    m_xvfb.kill();
    m_xvfb.waitForFinished();
}

XvfbDisplay::~XvfbDisplay()
{
    StopProcess(m_xvfb);
}

// Runs a helper on this display and waits for it. The result is its trimmed standard output; it is
// empty as well when the helper cannot start or takes too long, and the exit code is not looked
// at. DISPLAY is set for the helper alone, so the test process keeps its own.
QString XvfbDisplay::run(const QString& program, const QStringList& args, int timeoutMs) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString XvfbDisplay::xdotool(const QStringList& args, int timeoutMs) const
{
    return run(QStringLiteral("xdotool"), args, timeoutMs);
}

// m_ok becomes true only after the manager has announced itself, so tests check ok() before they
// rely on stacking or focus. The display must live as long as this object is used.
WindowManager::WindowManager(const XvfbDisplay& x) : m_x(x)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    m_wm.setProcessEnvironment(env);
    m_wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_wm.waitForStarted(5000))
        return;
    // The manager announces itself on the root window once it manages the screen.
    QElapsedTimer t;
    t.start();
    // Looks every 100 ms for up to ten seconds and gives up early when the manager has ended.
    while (t.elapsed() < 10000 && m_wm.state() == QProcess::Running) {
        if (!rootWindows(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).isEmpty()) {
            m_ok = true;
            return;
        }
        QThread::msleep(100);
    }
}

WindowManager::~WindowManager()
{
    StopProcess(m_wm);
}

// Reads a window property of the root window through xprop. The hexadecimal ids are turned into
// decimal text, the form xdotool prints, so both can be compared as strings: 0x400007 becomes
// 4194311. A property that is not set has no # in its output and gives an empty list.
QStringList WindowManager::rootWindows(const QString& property) const
{
    // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400007, 0x600012"
    const QString out = m_x.run(QStringLiteral("xprop"), {QStringLiteral("-root"), property});
    const int hash = out.indexOf(u'#');
    QStringList ids;
    if (hash < 0)
        return ids;
    for (const QString& part : out.mid(hash + 1).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qulonglong id = part.trimmed().toULongLong(&ok, 16);
        // Id 0 stands for no window, as in the active-window property when nothing has the focus.
        if (ok && id != 0)
            ids << QString::number(id);
    }
    return ids;
}

// The list runs from the bottom window to the top one, so the last entry is the top.
QStringList WindowManager::stacking() const
{
    return rootWindows(QStringLiteral("_NET_CLIENT_LIST_STACKING"));
}

QString WindowManager::activeWindow() const
{
    const QStringList ids = rootWindows(QStringLiteral("_NET_ACTIVE_WINDOW"));
    return ids.isEmpty() ? QString() : ids.first();
}

// The window must be last in the stacking order and active in the same round. The first look comes
// after 200 ms, and at least one look is taken whatever the limit. stack, when given, receives the
// last order read, on failure too, for the test's message.
bool WindowManager::waitUntilTopAndActive(const QString& window, int timeoutMs, QStringList* stack) const
{
    QStringList s;
    QElapsedTimer t;
    t.start();
    bool ok = false;
    do {
        QThread::msleep(200);
        s = stacking();
        ok = !s.isEmpty() && s.last() == window && activeWindow() == window;
    } while (!ok && t.elapsed() < timeoutMs);
    if (stack)
        *stack = s;
    return ok;
}

ProgramUnderTest::ProgramUnderTest(const XvfbDisplay& x, const QString& runtimeDir) : m_x(x), m_runtimeDir(runtimeDir)
{
    // A fresh program folder: the built executable, its modules and the shipped data only,
    // never what an earlier run left in the build's own program folder.
    CopyTree(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program"), m_dir.path());
    const QDir built(QStringLiteral(TARVEK_BUILT_PROGRAM_DIR));
    QStringList files = built.entryList({QStringLiteral("libtarvek_*.so")}, QDir::Files);
    files.append(QStringLiteral("tarvek"));
    // QFile::copy keeps the permissions, so the copied program can still be run.
    for (const QString& f : files)
        QFile::copy(built.filePath(f), QDir(m_dir.path()).filePath(f));
}

ProgramUnderTest::~ProgramUnderTest() = default;

// The caller owns the process and stops it. It is returned even when it did not start; the wait
// methods then see that it is not running and come back empty.
std::unique_ptr<QProcess> ProgramUnderTest::start(const QProcessEnvironment& extraEnv) const
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The values inserted after extraEnv replace the same names in it, so a test cannot change the
    // display or the home folder this way. The session bus address is the exception and is kept
    // when given.
    env.insert(extraEnv);
    env.insert(QStringLiteral("DISPLAY"), m_x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
    env.insert(QStringLiteral("HOME"), m_runtimeDir);
    // A session bus that is not there: Qt's accessibility asks the session bus at the first
    // label, and a bus left half alive by an earlier process on the machine held a start for
    // ever. With none, it gives up at once, as on a machine without a desktop session.
    if (!extraEnv.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")))
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + m_runtimeDir +
                                                                   QStringLiteral("/no-session-bus"));
    p->setProcessEnvironment(env);
    // Started from elsewhere: the program must not depend on the current folder.
    p->setWorkingDirectory(QDir::tempPath());
    // The program's error output goes straight to that of the test run, where it can be read
    // beside a failed check.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(folder() + QStringLiteral("tarvek"), {});
    p->waitForStarted(10000);
    return p;
}

// Returns the visible windows of the process whose names match the pattern, once there are at
// least minCount. Fewer at the time limit give an empty list, not a partial one, and so does a
// program that has ended.
QStringList ProgramUnderTest::waitForWindows(const QProcess& p, int timeoutMs, const QString& namePattern,
                                             int minCount) const
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs && p.state() == QProcess::Running) {
        // --all makes the process id and the name hold together; without it, xdotool accepts a
        // window that meets either.
        const QString out = m_x.xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(p.processId()),
                                         QStringLiteral("--name"), namePattern});
        const QStringList ids = out.split(u'\n', Qt::SkipEmptyParts);
        if (ids.size() >= minCount)
            return ids;
        QThread::msleep(200);
    }
    return {};
}

// Returns the first window that is neither a main window, the splash window nor the spot window.
// An empty result means that both main windows are up, that time ran out or that the program
// ended, so the caller has to look further to tell these apart.
QString ProgramUnderTest::waitForStartupDialog(const QProcess& p, int timeoutMs) const
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs && p.state() == QProcess::Running) {
        // Questions are looked for before the main windows are counted, so one that is open
        // together with both main windows is still found in this round.
        for (const QString& w : waitForWindows(p, 200)) {
            const QString name = m_x.xdotool({QStringLiteral("getwindowname"), w});
            // The spot window, shown at start when the settings have it on, asks nothing.
            if (!name.startsWith(QStringLiteral("TARVEK")) && name != QStringLiteral("INITIALISATION")
                && name != QStringLiteral("KORUWATCH"))
                return w;
        }
        if (!waitForWindows(p, 200, QStringLiteral("^TARVEK"), 2).isEmpty())
            return {};
        QThread::msleep(100);
    }
    return {};
}

QStringList ProgramUnderTest::waitForMainWindows(const QProcess& p, int timeoutMs) const
{
    QElapsedTimer t;
    t.start();
    // The start-up questions (station callsign, summit-list reminder) come before the main
    // windows: each is closed with Escape, which keeps what the program proposes.
    while (t.elapsed() < timeoutMs && p.state() == QProcess::Running) {
        // Each search gets the time that is left of the whole limit, and zero instead of a
        // negative number when it is used up.
        const QString dialog = waitForStartupDialog(p, int(std::max<qint64>(timeoutMs - t.elapsed(), 0)));
        if (dialog.isEmpty())
            break;
        keyToWindow(dialog, QStringLiteral("Escape"));
        // Gives the closed question time to disappear before the next search.
        QThread::msleep(200);
    }
    // Both main windows carry the program's name; the splash window does not.
    QStringList ids = waitForWindows(p, int(std::max<qint64>(timeoutMs - t.elapsed(), 1000)), QStringLiteral("^TARVEK"), 2);
    if (ids.isEmpty())
        describeStuckProgram(p);
    // The splash window closes when start-up ends.
    while (!ids.isEmpty() && t.elapsed() < timeoutMs &&
           !waitForWindows(p, 200, QStringLiteral("INITIALISATION")).isEmpty())
        QThread::msleep(100);
    return ids;
}

// Writes to the error output what helps to explain a failed wait: the exit code when the program
// has ended, or else its visible windows and the call stacks of its threads.
void ProgramUnderTest::describeStuckProgram(const QProcess& p) const
{
    if (p.state() != QProcess::Running) {
        std::fprintf(stderr, "the program has ended (exit status %d)\n", p.exitCode());
        return;
    }
    std::fprintf(stderr, "the program's visible windows:\n");
    for (const QString& w : waitForWindows(p, 500))
        std::fprintf(stderr, "  %s \"%s\"\n", qPrintable(w),
                     qPrintable(m_x.xdotool({QStringLiteral("getwindowname"), w})));
    QProcess gdb;
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    // gdb attaches to the running process, prints the stacks and, in batch mode, leaves again, so
    // the program can go on. Its error text is merged in, so a refused attach shows in the output
    // as well.
    gdb.start(QStringLiteral("gdb"), {QStringLiteral("-batch"), QStringLiteral("-p"), QString::number(p.processId()),
                                      QStringLiteral("-ex"), QStringLiteral("thread apply all bt")});
    if (!gdb.waitForStarted(5000))
        return;
    if (!gdb.waitForFinished(60000))
        gdb.kill();
    std::fprintf(stderr, "%s\n", gdb.readAll().constData());
}

// Gives the same key to each visible window in turn, for when the test does not know which one
// will act on it. The list is read once, and the loop stops as soon as the program has ended.
// Windows that come before the right one receive the key too.
void ProgramUnderTest::keyToWindows(const QProcess& p, const QString& keys) const
{
    for (const QString& w : waitForWindows(p, 2000)) {
        // Without a window manager nothing hands out the keyboard focus, so it is set here; --sync
        // waits until the change has happened.
        m_x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), w});
        m_x.xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
        QThread::msleep(300);
        if (p.state() != QProcess::Running)
            return;
    }
}

// The text goes to whatever has the focus at that moment; typeIntoWindow sets the focus first. The
// delay of 30 ms between keys lets the program keep up.
void ProgramUnderTest::type(const QString& text) const
{
    m_x.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

// Blanks separate the keys, so "Down Down Return" is three presses, while a combination such as
// alt+q stays one. The focus is left as it is, which an open menu or a box under a window manager
// needs.
void ProgramUnderTest::keys(const QString& keys) const
{
    m_x.xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} +
                keys.split(u' ', Qt::SkipEmptyParts));
}

void ProgramUnderTest::keyToWindow(const QString& window, const QString& keys) const
{
    m_x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    m_x.xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

void ProgramUnderTest::typeIntoWindow(const QString& window, const QString& text) const
{
    m_x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    type(text);
}

// The point is counted from the window's top left corner. The move is waited for before the button
// is pressed, so the click lands at the new place.
void ProgramUnderTest::click(const QString& window, const QPoint& at) const
{
    m_x.xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), window,
                 QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    // The far corner of the screen: the program's windows lie at the top left or in the middle.
    m_x.xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(kScreenWidth - 1),
                 QString::number(kScreenHeight - 1)});
}

// A window that is gone, or output without both sizes, gives an invalid QSize, which equals no
// real window's size.
QSize ProgramUnderTest::windowSize(const QString& window) const
{
    // Lines "WIDTH=917" and "HEIGHT=359" among others.
    const QString out = m_x.xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    int w = -1, h = -1;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("WIDTH=")))
            w = line.mid(6).toInt();
        else if (line.startsWith(QStringLiteral("HEIGHT=")))
            h = line.mid(7).toInt();
    }
    return w > 0 && h > 0 ? QSize(w, h) : QSize();
}

// Position and size come from a single xdotool call, so they belong to the same moment. Without a
// usable size the result is a null rectangle.
QRect ProgramUnderTest::windowGeometry(const QString& window) const
{
    // Lines "X=20", "Y=40", "WIDTH=917", "HEIGHT=359" among others.
    const QString out = m_x.xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    int x = 0, y = 0, w = -1, h = -1;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const QString value = line.section(u'=', 1);
        if (line.startsWith(QStringLiteral("X=")))
            x = value.toInt();
        else if (line.startsWith(QStringLiteral("Y=")))
            y = value.toInt();
        else if (line.startsWith(QStringLiteral("WIDTH=")))
            w = value.toInt();
        else if (line.startsWith(QStringLiteral("HEIGHT=")))
            h = value.toInt();
    }
    return w > 0 && h > 0 ? QRect(x, y, w, h) : QRect();
}

// True means that the size was reached and that two readings 200 ms apart agreed. The position
// reached is not compared with the one asked for.
bool ProgramUnderTest::placeWindow(const QString& window, const QRect& place) const
{
    m_x.xdotool({QStringLiteral("windowsize"), window, QString::number(place.width()), QString::number(place.height())});
    m_x.xdotool({QStringLiteral("windowmove"), window, QString::number(place.x()), QString::number(place.y())});
    if (!waitForWindowSize(window, place.size()))
        return false;
    // The move comes after the size: wait until the window stands still.
    QRect last;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        QThread::msleep(200);
        const QRect now = windowGeometry(window);
        // The first reading is compared with an empty rectangle, so a visible window needs at
        // least two readings before it counts as still.
        if (now == last)
            return true;
        last = now;
    }
    return false;
}

std::vector<std::pair<QString, QSize>> ProgramUnderTest::windowsWithSizes(const QProcess& p) const
{
    std::vector<std::pair<QString, QSize>> out;
    for (const QString& w : waitForWindows(p, 2000))
        out.emplace_back(w, windowSize(w));
    return out;
}

// When several windows have this size, the last one found is returned; when none has it, the
// result is empty.
QString ProgramUnderTest::windowOfSize(const QProcess& p, const QSize& size) const
{
    QString found;
    for (const auto& [id, s] : windowsWithSizes(p))
        if (s == size)
            found = id;
    return found;
}

QStringList ProgramUnderTest::visibleWindows(const QProcess& p) const
{
    // By class: the window of an open menu has a class but is not found by its name.
    const QString out = m_x.xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--pid"), QString::number(p.processId()), QStringLiteral("--class"),
                                     QStringLiteral(".")});
    return out.split(u'\n', Qt::SkipEmptyParts);
}

// known must be read before the action that opens the window, or the new one is already in it and
// is never reported. A name must match in full; an empty name accepts the first window that is not
// known.
QString ProgramUnderTest::waitForNewWindow(const QProcess& p, const QStringList& known, const QString& name,
                                          int timeoutMs) const
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs && p.state() == QProcess::Running) {
        for (const QString& w : visibleWindows(p))
            if (!known.contains(w) &&
                (name.isEmpty() || m_x.xdotool({QStringLiteral("getwindowname"), w}) == name))
                return w;
        QThread::msleep(200);
    }
    return {};
}

// Sizes must match exactly. No process is given, so a program that ends meanwhile is noticed only
// through the time limit.
bool ProgramUnderTest::waitForWindowSize(const QString& window, const QSize& size, int timeoutMs) const
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (windowSize(window) == size)
            return true;
        QThread::msleep(100);
    }
    return false;
}

// The end of the program counts as the window being gone, so a test that needs the program to go
// on must check that itself.
bool ProgramUnderTest::waitForWindowGone(const QProcess& p, const QString& window, int timeoutMs) const
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (p.state() != QProcess::Running || !visibleWindows(p).contains(window))
            return true;
        QThread::msleep(100);
    }
    return false;
}

// Creates missing folders and replaces an existing file. A failed or short write throws, so a test
// does not go on with a program folder other than the one it meant.
void ProgramUnderTest::write(const QString& relPath, const QByteArray& bytes) const
{
    const QString full = folder() + relPath;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a file into the program folder");
}

bool WaitForExit(QProcess& p, int timeoutMs)
{
    // waitForFinished returns false for a process that has already ended, so that case is answered
    // first.
    if (p.state() == QProcess::NotRunning)
        return true;
    return p.waitForFinished(timeoutMs);
}

// Goes through the program's own start-up steps in the test process, over a separate copy of the
// shipped data. Positions are later read from these windows, so a step that differs from the real
// start can move the controls and make clicks miss.
WindowMirror::WindowMirror() : m_test(std::make_unique<TestProgram>())
{
    CopyTree(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program"), m_test->dir.path());
    // The summit label shows whether the summit is still valid today: the same day as the
    // program's.
    m_test->clock.utc = QDateTime::currentDateTimeUtc();
    Program& prog = m_test->prog;
    // The windows as the program creates and wires them.
    // The serial ports this computer lists, as the program sees them (none is opened).
    m_keyLines.present = QtKeyLines().ports();
    m_sender = std::make_unique<MorseSender>(m_keyLines, m_monotonic, prog.flags.StopMorse);
    m_keyer = std::make_unique<Keyer>(m_keyLines, prog.dialogs, KeyerTexts{prog.msg.Msg_etat_port_ouvert, prog.msg.Msg_etat_port_ferme});
    m_windows = std::make_unique<Windows>(prog);
    WireKeyer(prog, *m_windows, *m_sender, *m_keyer);
    // The settings and the language as the program loads them at start (the start-up questions
    // answered with Cancel and No).
    Lire_INI(prog, *m_windows);
    // The windows are shown after the settings are read, and the pending events are then handled,
    // so that the layouts are done before anyone asks for a size.
    m_windows->showMain();
    QApplication::processEvents();
}

// The windows are wired to the keyer and the sender and refer to the test program, so they are
// released before those members.
WindowMirror::~WindowMirror()
{
    // Destroyed in reverse creation order, as the program does.
    m_windows.reset();
}

// Writes to the mirror's own folder, not to that of the program under test. A file that both must
// see has to be written to each.
void WindowMirror::write(const QString& relPath, const QByteArray& bytes) const
{
    m_test->dir.write(relPath, bytes);
}

QWidget* WindowMirror::window(const QString& objectName) const
{
    return m_windows->byName(objectName);
}

namespace {

// Shows a window for as long as it lives, when it was hidden: only a shown window lays out the
// layouts of its inner widgets.
class ShownWhileAlive {
public:
    // Events are handled for a window that was already visible too, so that a layout still pending
    // is finished before it is measured.
    explicit ShownWhileAlive(QWidget* w) : m_w(w), m_wasHidden(!w->isVisible())
    {
        if (m_wasHidden)
            m_w->show();
        QApplication::processEvents();
    }
    ~ShownWhileAlive()
    {
        // Only a window that this object showed itself is hidden again, so nested or repeated use
        // leaves a visible window alone.
        if (m_wasHidden)
            m_w->hide();
    }

private:
    QWidget* m_w;
    bool m_wasHidden;
};

} // namespace

// The size is read while the window is shown; the return value is made before shown hides it
// again. An unknown name gives an invalid size.
QSize WindowMirror::shownSize(const QString& windowName) const
{
    QWidget* w = window(windowName);
    if (!w)
        return {};
    ShownWhileAlive shown(w);
    return w->size();
}

// Gives the middle of a control, counted from the window's top left corner, with the window at the
// given size. Pass the real window's size, because the layouts place the controls by it. The
// mirror window keeps that size afterwards.
std::optional<QPoint> WindowMirror::centreOf(const QString& windowName, const QString& control, const QSize& size) const
{
    QWidget* top = window(windowName);
    if (!top)
        return std::nullopt;
    ShownWhileAlive shown(top);
    top->resize(size);
    QApplication::processEvents();
    // The entries of a menu bar are actions and not widgets, so findChild below would not find
    // their place. A menu is looked up by its own object name, a plain entry by that of its
    // action.
    if (auto* mw = qobject_cast<QMainWindow*>(top)) {
        for (QAction* a : mw->menuBar()->actions()) {
            const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
            if (name == control && a->isVisible()) {
                QMenuBar* bar = mw->menuBar();
                return bar->mapTo(top, bar->actionGeometry(a).center());
            }
        }
    }
    auto* w = top->findChild<QWidget*>(control);
    // A control on a hidden page or inside a hidden panel cannot be clicked, so it counts as not
    // found.
    if (!w || !w->isVisibleTo(top))
        return std::nullopt;
    return w->mapTo(top, w->rect().center());
}

// Clicks only when the real window has reached the mirror's size, since the point would be wrong
// otherwise. A failure is recorded and false returned without ending the test, so the caller
// decides whether to go on.
bool ProgramE2ETest::clickControl(const QString& window, const QString& windowName, const QString& control)
{
    const QSize size = mirror.shownSize(windowName);
    if (!prog.waitForWindowSize(window, size)) {
        const QSize real = prog.windowSize(window);
        ADD_FAILURE() << windowName.toStdString() << " is " << size.width() << "x" << size.height()
                      << " in the mirror, the real one stays at " << real.width() << "x" << real.height();
        return false;
    }
    const std::optional<QPoint> at = mirror.centreOf(windowName, control, size);
    if (!at) {
        ADD_FAILURE() << "no control " << control.toStdString() << " in " << windowName.toStdString();
        return false;
    }
    prog.click(window, *at);
    return true;
}

bool ProgramE2ETest::menuItem(const QString& window, const QString& windowName, const QString& menu, int n)
{
    // Read before the click, so that the opened menu stands out as the new window.
    const QStringList known = prog.visibleWindows(*p);
    const std::optional<QPoint> at = mirror.centreOf(windowName, menu, prog.windowSize(window));
    if (!at) {
        ADD_FAILURE() << "no menu " << menu.toStdString();
        return false;
    }
    prog.click(window, *at);
    // The keys may be sent only once the menu is open; sent earlier, they would reach the window
    // beneath it.
    if (prog.waitForNewWindow(*p, known).isEmpty()) {
        ADD_FAILURE() << "the menu " << menu.toStdString() << " did not open";
        return false;
    }
    QString keys;
    // n is the number of Down presses before Return: with n = 3 the keys are Down Down Down
    // Return.
    for (int i = 0; i < n; ++i)
        keys += QStringLiteral("Down ");
    prog.keys(keys + QStringLiteral("Return"));
    return true;
}

// One entry for each record, in file order. A record without a call gives an empty string, so the
// length still equals the number of records; a document without records gives an empty list.
QStringList AdifCalls(const QString& path)
{
    QStringList calls;
    const QJsonObject doc = ReadWithClient(QStringLiteral("adif"), path).object();
    for (const QJsonValue& r : doc[QStringLiteral("records")].toArray())
        calls << r.toObject()[QStringLiteral("call")].toString();
    return calls;
}

// Rows without a call are left out, such as the empty trailing row. A FileError gives an empty
// list, so that WaitForWorkRows can simply try again while the program has not written the file
// yet.
std::vector<LogTable::Row> WorkRows(const QString& path)
{
    std::vector<LogTable::Row> rows;
    try {
        for (const LogTable::Row& row : ReadWorkFile(path).rows)
            if (!row[TLogColumn::His_Call].isEmpty())
                rows.push_back(row);
    } catch (const FileError&) {
    }
    return rows;
}

// Waits up to 20 seconds for at least count rows. The last reading is returned even when it has
// fewer, so the caller must check the size before using a row.
std::vector<LogTable::Row> WaitForWorkRows(const QString& path, size_t count)
{
    QElapsedTimer t;
    t.start();
    std::vector<LogTable::Row> rows = WorkRows(path);
    while (t.elapsed() < 20000 && rows.size() < count) {
        QThread::msleep(200);
        rows = WorkRows(path);
    }
    return rows;
}
