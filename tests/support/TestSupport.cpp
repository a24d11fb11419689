#include "TestSupport.h"
#include "platform/AppPaths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

TempProgramDir::TempProgramDir()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    apppaths::SetProgramDir(m_dir.path());
}

TempProgramDir::~TempProgramDir()
{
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
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

TestProgram::TestProgram()
{
    prog.folders = BuildFolderTree(dir.path());
    dir.copyShipped(QStringLiteral("Cfg/Bands_Modes.txt"));
    dir.copyShipped(QStringLiteral("Cfg/Bandplan_org.db"));
    prog.names.set(QStringLiteral("noname"));
}

int TestProgram::addQso(const std::vector<std::pair<int, QString>>& cells)
{
    LogTable& log = prog.log;
    const int r = log.trailingRow();
    for (const auto& [c, t] : cells)
        log.setCell(c, r, t);
    log.setCell(TLogColumn::nr, r, QString::number(r));
    log.appendRow();
    return r;
}

QString FixturePath(const QString& name)
{
    return QStringLiteral(TARVEK_FIXTURES_DIR "/") + name;
}
