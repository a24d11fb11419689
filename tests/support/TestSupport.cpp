/*
 * Gives tests a throwaway program folder, a program object built on it, and helpers that act on
 * the whole process. TempProgramDir points the program's folder functions at its directory, and
 * its copy helpers pass through write(). Setup errors there throw, while ReadWithClient() records
 * a test failure and returns an empty document. FileSizeLimit changes process-wide state and puts
 * it back in its destructor.
 */
#include "TestSupport.h"
#include "platform/AppPaths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>
#include <QProcess>
#include <gtest/gtest.h>
#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

TempProgramDir::TempProgramDir()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    apppaths::SetProgramDir(m_dir.path());
}

TempProgramDir::~TempProgramDir()
{
    // Runs before m_dir is destroyed and its directory removed, so the program folder is reset
    // while the directory still exists.
    apppaths::SetProgramDir(QString());
}

QString TempProgramDir::path() const
{
    return m_dir.path() + QStringLiteral("/");
}

QString TempProgramDir::write(const QString& relPath, const QByteArray& bytes) const
{
    const QString full = path() + relPath;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
    return full;
}

QString TempProgramDir::copyFixture(const QString& fixture, const QString& relPath) const
{
    QFile f(FixturePath(fixture));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("missing fixture " + fixture).toStdString());
    return write(relPath, f.readAll());
}

QString TempProgramDir::copyShipped(const QString& relPath) const
{
    QFile f(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/") + relPath);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("missing shipped file " + relPath).toStdString());
    return write(relPath, f.readAll());
}

QByteArray TempProgramDir::read(const QString& relPath) const
{
    QFile f(path() + relPath);
    // A missing file and an empty one both give an empty result.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

TestProgram::TestProgram()
{
    // The dir member is declared before prog, so the temporary folder is set before the program
    // object is built and is still there when it is destroyed.
    prog.folders = BuildFolderTree(dir.path());
    dir.copyShipped(QStringLiteral("Cfg/Bands_Modes.txt"));
    dir.copyShipped(QStringLiteral("Cfg/Bandplan_org.db"));
    prog.names.set(QStringLiteral("noname"));
    prog.media = &media;
}

int TestProgram::addQso(const std::vector<std::pair<int, QString>>& cells)
{
    LogTable& log = prog.log;
    const int r = log.trailingRow();
    for (const auto& [c, t] : cells)
        log.setCell(c, r, t);
    // Written after the given cells, so the row index replaces any nr value passed in: if the
    // trailing row is 3, that row gets "3". The appended row then follows the filled one.
    log.setCell(TLogColumn::nr, r, QString::number(r));
    log.appendRow();
    return r;
}

QString FixturePath(const QString& name)
{
    return QStringLiteral(TARVEK_FIXTURES_DIR "/") + name;
}

QJsonDocument ReadWithClient(const QString& kind, const QString& path)
{
    const QString testsDir = QStringLiteral(TARVEK_SOURCE_DIR "/tests/");
    if (!QFile::exists(testsDir + "node_modules/adif-parser-ts/package.json") ||
        !QFile::exists(testsDir + "node_modules/csv-parse/package.json") ||
        !QFile::exists(testsDir + "node_modules/tcadif/package.json")) {
        ADD_FAILURE() << "the npm readers are missing: run 'npm ci' in tests/ (scripts/test does)";
        return {};
    }
    QProcess p;
    p.start(QStringLiteral("node"), {testsDir + "clients/read-exports.js", kind, path});
    // waitForFinished() also returns false when node could not be started, so that case ends here
    // as well as a timeout, a crash or a non-zero exit code.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "reader failed on " << path.toStdString() << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    QJsonParseError err;
    QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &err);
    EXPECT_EQ(err.error, QJsonParseError::NoError) << err.errorString().toStdString();
    return doc;
}

QByteArray InChildProcess(const std::function<QByteArray()>& work)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    // The child has only the calling thread, so work must not depend on other threads or on locks
    // they held at the fork.
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    if (pid == 0) {
        ::close(fds[0]);
        // The child leaves through _exit(), which skips the exit handlers and static destructors
        // it inherited from the test process.
        const QByteArray out = work();
        const ssize_t n = ::write(fds[1], out.constData(), size_t(out.size()));
        ::_exit(n == out.size() ? 0 : 1);
    }
    ::close(fds[1]);
    // The parent has closed its own write end, otherwise read() would never see the end of the
    // data. It reads before waitpid(), because a child with more output than the pipe holds would
    // block in write() and never exit.
    QByteArray got;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        got.append(buf, n);
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return got;
}

FileSizeLimit::FileSizeLimit(unsigned long bytes)
{
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    m_oldLimit = old.rlim_cur;
    // By default SIGXFSZ ends the process; when it is ignored, the write fails with an error
    // instead. It is ignored before the limit drops and restored only after the limit is back.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes. Lowering the hard limit could not be undone without privileges.
    rlimit lim{rlim_t(bytes), old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lim);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit lim{rlim_t(m_oldLimit), old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lim);
    std::signal(SIGXFSZ, m_oldHandler);
}

QByteArray NoiseBytes(qsizetype n)
{
    QByteArray out(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        out[i] = char((i * 7919 + 13) % 251);
    return out;
}
