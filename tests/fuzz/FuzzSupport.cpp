#include "FuzzSupport.h"
#include "platform/AppPaths.h"
#include <QFile>

FuzzProgram::FuzzProgram() : rooted((apppaths::SetProgramDir(dir.path()), true))
{
    prog.folders = BuildFolderTree(dir.path());
}

QString FuzzProgram::write(const QString& relPath, const QByteArray& bytes)
{
    const QString path = dir.path() + u'/' + relPath;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
    return path;
}

FuzzProgram& FuzzProgram::instance()
{
    static FuzzProgram p;
    return p;
}
