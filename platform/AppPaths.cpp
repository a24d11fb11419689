#include "platform/AppPaths.h"
#include <QCoreApplication>
#include <QDir>

namespace apppaths {
namespace {
QString& Override()
{
    static QString dir;
    return dir;
}
QString WithSlash(QString d)
{
    if (!d.endsWith(u'/'))
        d += u'/';
    return d;
}
} // namespace

QString ProgramDir()
{
    if (!Override().isEmpty())
        return Override();
    return WithSlash(QDir(QCoreApplication::applicationDirPath()).absolutePath());
}

void SetProgramDir(const QString& dir)
{
    Override() = dir.isEmpty() ? QString() : WithSlash(QDir(dir).absolutePath());
}

QString Join(const QString& dir, const QString& name)
{
    return WithSlash(dir) + name;
}

} // namespace apppaths
