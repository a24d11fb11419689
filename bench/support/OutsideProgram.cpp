/*
 * Runs the built executable as a separate process on a private X display and measures it from
 * outside. ProgramTemplate lays out a complete program folder once; each StartedProgram places
 * those files in its own temporary folder, launches from there, answers the prompt and learns the
 * ids of the two main windows. The waiting functions then combine paint times from the shared
 * XWindowWatch with CPU time read from /proc. A caller lists the shown windows before a step, so
 * that a window opened by it can be told apart afterwards.
 */
#include "support/OutsideProgram.h"
#include "support/OperatorProgram.h"
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>
#include <unistd.h>

Xvfb::Xvfb()
{
    // With -displayfd 1 the server picks a free display number itself and writes it to standard
    // output once it accepts connections. -noreset keeps it from resetting when its last client
    // leaves, so several programs can be started on it in turn.
    m_p.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                       QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                       QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QByteArray out;
    // The number may arrive in pieces, so reading goes on until the newline: "5" and a newline
    // give display ":5". If the server does not start or stays silent for ten seconds, display is
    // left empty.
    while (m_p.waitForReadyRead(10000) && !out.contains('\n'))
        out += m_p.readAllStandardOutput();
    bool ok = false;
    const int n = out.trimmed().toInt(&ok);
    if (ok)
        display = QStringLiteral(":%1").arg(n);
}

Xvfb::~Xvfb()
{
    m_p.kill();
    m_p.waitForFinished();
}

bool CopyTree(const QString& from, const QString& to)
{
    // Hidden files are included. The copy stops at the first failure and leaves what was already
    // copied; a target that exists counts as a failure, since QFile::copy does not overwrite.
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + u'/' + QDir(from).relativeFilePath(src);
        QDir().mkpath(QFileInfo(dst).path());
        if (!QFile::copy(src, dst))
            return false;
    }
    return true;
}

bool Place(const QString& from, const QString& to)
{
    // A hard link shares its content with the template, so writing to it in place would change the
    // template and every other run's folder. Linking fails across file systems, and then the copy
    // takes over.
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 || QFile::copy(from, to);
}

QByteArray OperatorSettingsFile()
{
    // Taken at each call, so the file carries the date of the run itself.
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    return "[Langue]\r\nLNG=1\r\n"
           "[Form_setup_activator]\r\nStn_Callsign=F4ABC/P\r\nOperator=F4ABC\r\nMy_LOCATOR=JN18EU\r\n"
           "[Combo_MODE]\r\nPos=1\r\n[Combo_band]\r\nPos=5\r\n"
           "[REF_KORU]\r\nDate_MAJ=" +
           today +
           "\r\n"
           "[KORUWATCH]\r\nOn_OFF=0\r\n[KEYER]\r\nON_OFF=0\r\n"
           "[Windows]\r\nForm_grilleW=1000\r\nForm_grilleT=60\r\nForm_grilleL=40\r\nForm_grilleH=700\r\n"
           "Form2W=900\r\nForm2T=500\r\nForm2L=300\r\n";
}

ProgramTemplate::ProgramTemplate(bool withLookups)
{
    const QString built = QStringLiteral(TARVEK_PROGRAM_DIR);
    // Every early return leaves m_ok false, which is how callers learn of a failure. The shipped
    // tree comes first because it creates the Cfg folder that the settings file is written to
    // below; opening a file does not create folders.
    if (!CopyTree(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program"), path()))
        return;
    // The executable and every module it loads when first needed.
    QStringList files = QDir(built).entryList({QStringLiteral("libtarvek_*.so")}, QDir::Files);
    files << QStringLiteral("tarvek");
    for (const QString& f : files)
        if (!QFile::copy(QDir(built).filePath(f), QDir(path()).filePath(f)))
            return;
    QFile settings(path() + QStringLiteral("/Cfg/TARVEK.ini"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write(OperatorSettingsFile()) < 0)
        return;
    settings.close();
    if (withLookups) {
        const QString from = LookupFilesRoot();
        for (const char* rel : {"/Summits/Summits_REF.csv", "/Cfg/KORUNames.XDT"}) {
            const QString to = path() + QLatin1String(rel);
            QDir().mkpath(QFileInfo(to).path());
            // The shipped data may already hold this file, and the copy would refuse to replace
            // it.
            QFile::remove(to);
            if (!QFile::copy(from + QLatin1String(rel), to))
                return;
            // Dated as the operator's files are: a day back.
            QFile f(to);
            if (!f.open(QIODevice::ReadWrite) ||
                !f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime))
                return;
        }
    }
    m_ok = true;
}

bool ProgramTemplate::layOut(const QString& dir) const
{
    QDirIterator it(path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = dir + u'/' + QDir(path()).relativeFilePath(src);
        QDir().mkpath(QFileInfo(dst).path());
        // A failure leaves the folder partly filled.
        if (!Place(src, dst))
            return false;
    }
    return true;
}

double ThreadCpuMsOf(qint64 pid, qint64 tid)
{
    const QString task = QStringLiteral("/proc/%1/task/%2/").arg(pid).arg(tid);
    QFile sched(task + QStringLiteral("schedstat"));
    if (sched.open(QIODevice::ReadOnly)) {
        bool ok = false;
        // The first field is the time spent on the CPU in nanoseconds. If it is missing or
        // unreadable, the coarser tick counts below are used.
        const double ns = sched.readAll().split(' ').value(0).toDouble(&ok);
        if (ok)
            return ns / 1e6;
    }
    QFile stat(task + QStringLiteral("stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // After the command's closing parenthesis: state is field 3, utime 14 and stime 15.
    const QByteArray all = stat.readAll();
    // The command name may itself hold spaces or parentheses, hence the search for the last one.
    // Index 0 is then field 3, so fields 14 and 15 are at 11 and 12. With 100 ticks a second, 250
    // + 50 ticks make 3000 ms.
    const QList<QByteArray> f = all.mid(all.lastIndexOf(')') + 2).split(' ');
    return (f.value(11).toDouble() + f.value(12).toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double MinorFaultsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // After the command's closing parenthesis: minflt is field 10.
    const QByteArray all = stat.readAll();
    // Field 10 sits at index 7, as the split starts at field 3. The count covers all threads of
    // the process.
    return all.mid(all.lastIndexOf(')') + 2).split(' ').value(7).toDouble();
}

double ResidentMbOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The line gives kB: 204800 kB becomes 200 MB. A process that has ended but is not yet reaped
    // has no such line, which gives -1.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

StartedProgram::StartedProgram(XWindowWatch& w, const QString& display, const ProgramTemplate& tmpl)
    : watch(w), m_display(display)
{
    tmpl.layOut(m_dir.path());
}

StartedProgram::~StartedProgram()
{
    // Runs before the members are destroyed, so the program has been killed before its folder is
    // removed.
    if (m_process) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

qint64 StartedProgram::pid() const
{
    return m_process ? m_process->processId() : 0;
}

bool StartedProgram::running() const
{
    return m_process && m_process->state() == QProcess::Running;
}

// Each stage has its own timeout and returns false when it expires; the process is then left for
// the destructor to end.
bool StartedProgram::start()
{
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Its own lock folder, and no session bus to wait for, as on a machine without a desktop.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + m_dir.path() +
                                                               QStringLiteral("/no-session-bus"));
    m_process->setProcessEnvironment(env);
    m_process->setWorkingDirectory(m_dir.path());
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Restarted before the launch so that the program's earliest windows fall within the watch.
    watch.restart();
    m_process->start(folder() + QStringLiteral("tarvek"), {});
    if (!m_process->waitForStarted(10000))
        return false;
    using Windows = std::vector<XWindowWatch::Window>;
    auto isMain = [](const XWindowWatch::Window& w) { return w.title.startsWith(QStringLiteral("TARVEK")); };
    uint32_t prompt = 0;
    // The prompt is recognised by exclusion: a shown, painted window that is neither a main window
    // nor the splash window. A new dialog at start-up with another title would be taken for it.
    if (!watch.waitUntil(
            [&](const Windows& ws) {
                for (const auto& w : ws)
                    if (w.paintedMs >= 0 && w.shown() && !isMain(w) && w.title != QStringLiteral("INITIALISATION"))
                        prompt = w.id;
                return prompt != 0;
            },
            30000))
        return false;
    // No window manager is there to hand out the keyboard focus, so the prompt must get it before
    // the key is sent.
    watch.focus(prompt);
    watch.key(0xff0d);
    std::vector<const XWindowWatch::Window*> mains;
    if (!watch.waitUntil(
            [&](const Windows& ws) {
                // The predicate runs repeatedly, so what an earlier try collected is dropped
                // first; both main windows must be painted in the same try.
                mains.clear();
                for (const auto& w : ws)
                    if (w.paintedMs >= 0 && w.shown() && isMain(w))
                        mains.push_back(&w);
                return mains.size() == 2;
            },
            30000))
        return false;
    // The log grid window is the taller of the two.
    const QRect a = watch.geometry(mains[0]->id), b = watch.geometry(mains[1]->id);
    m_grid = a.height() > b.height() ? mains[0]->id : mains[1]->id;
    m_entry = m_grid == mains[0]->id ? mains[1]->id : mains[0]->id;
    // The operator's first step comes a while after the windows show: the start's reads have
    // ended by then.
    watch.follow(1500);
    // Catches a program that showed its windows and then ended during the wait.
    return running();
}

std::optional<QPoint> ControlCentre(QWidget* top, const QString& control, QSize size)
{
    // The layout only follows the new size once events are processed, so positions are read after
    // that. The window keeps this size afterwards.
    top->resize(size);
    QApplication::processEvents();
    if (auto* mw = qobject_cast<QMainWindow*>(top)) {
        QMenuBar* bar = mw->menuBar();
        // A menu's title is no child widget but an area of the menu bar, so its place comes from
        // the action's geometry.
        for (QAction* a : bar->actions())
            if (a->menu() && a->menu()->objectName() == control)
                return bar->mapTo(top, bar->actionGeometry(a).center());
    }
    auto* w = top->findChild<QWidget*>(control);
    // isVisibleTo asks whether the control would show if the window did, so the window itself need
    // not be on screen.
    if (!w || !w->isVisibleTo(top))
        return std::nullopt;
    return w->mapTo(top, w->rect().center());
}

// The quiet time only confirms that drawing has ended and is not part of the result. With sinceMs
// 1000, a last paint at 1180 and a quiet time of 300, the loop ends near 1500 and returns 180. The
// window's thread is the main thread, whose thread id equals the process id.
double LastRepaint(XWindowWatch& watch, uint32_t window, double sinceMs, qint64 pid, int quietMs, int timeoutMs)
{
    const double end = watch.elapsedMs() + timeoutMs;
    double cpu = ThreadCpuMsOf(pid, pid);
    double quietFrom = watch.elapsedMs();
    while (watch.elapsedMs() < end) {
        watch.follow(20);
        const double nowCpu = ThreadCpuMsOf(pid, pid);
        const XWindowWatch::Window* w = watch.window(window);
        // An unknown window gives -1, so the wait goes on in case it appears later.
        const double last = w ? w->lastPaintMs : -1;
        // Busy (more than a ms of CPU in 20 ms) or drawing: the quiet starts again.
        if (nowCpu - cpu > 1.0 || last > quietFrom)
            quietFrom = watch.elapsedMs();
        cpu = nowCpu;
        if (last > sinceMs && watch.elapsedMs() - quietFrom >= quietMs)
            return last - sinceMs;
    }
    return -1;
}

std::vector<uint32_t> ShownWindows(const XWindowWatch& watch)
{
    std::vector<uint32_t> ids;
    for (const auto& w : watch.windows())
        if (w.shown())
            ids.push_back(w.id);
    return ids;
}

uint32_t NewWindowPainted(XWindowWatch& watch, const std::vector<uint32_t>& known, int timeoutMs)
{
    uint32_t found = 0;
    // The result of the wait is not needed: found stays 0 on a timeout. If several new windows are
    // painted, the last one listed is taken.
    watch.waitUntil(
        [&](const std::vector<XWindowWatch::Window>& ws) {
            for (const auto& w : ws)
                if (w.shown() && w.paintedMs >= 0 && std::find(known.begin(), known.end(), w.id) == known.end())
                    found = w.id;
            return found != 0;
        },
        timeoutMs);
    return found;
}
