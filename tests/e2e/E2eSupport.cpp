#include "E2eSupport.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

void CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = to + QStringLiteral("/") + rel;
        if (it.fileInfo().isDir())
            QDir().mkpath(dst);
        else
            QFile::copy(src, dst);
    }
}

} // namespace

XvfbDisplay::XvfbDisplay()
{
    for (int n = 90 + int(QCoreApplication::applicationPid() % 50); n < 400; ++n) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
            QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            continue;
        const QString d = QStringLiteral(":%1").arg(n);
        m_xvfb.start(QStringLiteral("Xvfb"), {d, QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp")});
        if (!m_xvfb.waitForStarted(5000))
            return;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 && m_xvfb.state() == QProcess::Running) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                m_display = d;
                return;
            }
            QThread::msleep(50);
        }
        m_xvfb.kill();
        m_xvfb.waitForFinished();
    }
}

XvfbDisplay::~XvfbDisplay()
{
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(3000)) {
            m_xvfb.kill();
            m_xvfb.waitForFinished();
        }
    }
}

QString XvfbDisplay::xdotool(const QStringList& args, int timeoutMs) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

ProgramUnderTest::ProgramUnderTest(const XvfbDisplay& x, const QString& runtimeDir) : m_x(x), m_runtimeDir(runtimeDir)
{
    // A fresh program folder: the built executable and the shipped data only, never what an
    // earlier run left in the build's own program folder.
    CopyTree(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program"), m_dir.path());
    QFile::copy(QStringLiteral(TARVEK_BUILT_PROGRAM_DIR "/tarvek"), m_dir.path() + QStringLiteral("/tarvek"));
}

ProgramUnderTest::~ProgramUnderTest() = default;

std::unique_ptr<QProcess> ProgramUnderTest::start() const
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
    env.insert(QStringLiteral("HOME"), m_runtimeDir);
    p->setProcessEnvironment(env);
    // Started from elsewhere: the program must not depend on the current folder.
    p->setWorkingDirectory(QDir::tempPath());
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(folder() + QStringLiteral("tarvek"), {});
    p->waitForStarted(10000);
    return p;
}

QStringList ProgramUnderTest::waitForWindows(const QProcess& p, int timeoutMs, const QString& namePattern,
                                             int minCount) const
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs && p.state() == QProcess::Running) {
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

QStringList ProgramUnderTest::waitForMainWindows(const QProcess& p, int timeoutMs) const
{
    // Both main windows carry the program's name; the splash window does not.
    QStringList ids = waitForWindows(p, timeoutMs, QStringLiteral("^TARVEK"), 2);
    // The splash window closes when start-up ends.
    QElapsedTimer t;
    t.start();
    while (!ids.isEmpty() && t.elapsed() < timeoutMs &&
           !waitForWindows(p, 200, QStringLiteral("INITIALISATION")).isEmpty())
        QThread::msleep(100);
    return ids;
}

void ProgramUnderTest::keyToWindows(const QProcess& p, const QString& keys) const
{
    for (const QString& w : waitForWindows(p, 2000)) {
        m_x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), w});
        m_x.xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
        QThread::msleep(300);
        if (p.state() != QProcess::Running)
            return;
    }
}

void ProgramUnderTest::type(const QString& text) const
{
    m_x.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

bool WaitForExit(QProcess& p, int timeoutMs)
{
    if (p.state() == QProcess::NotRunning)
        return true;
    return p.waitForFinished(timeoutMs);
}
