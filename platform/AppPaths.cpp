/*
 * Settles which folder holds the program's data and derives the paths of its subfolders from that
 * one absolute root. ProgramDir answers from a shared override string when SetProgramDir has
 * filled it, and from the application object otherwise. Folders only computes paths;
 * BuildFolderTree also creates the missing folders on disk, and RemoveSaveLeftovers hands the
 * folders it covers one by one to RemoveOwnTempFiles.
 */
#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include <QCoreApplication>
#include <QDir>
#include <stdexcept>

namespace apppaths {
namespace {
QString& Override()
{
    // Built on the first call, so code that runs during static initialisation cannot reach it too
    // early.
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
    // Without an application object Qt knows no executable folder and would answer with the
    // current one.
    if (!QCoreApplication::instance())
        throw std::logic_error("the program folder is unknown before the application object exists");
    return WithSlash(QDir(QCoreApplication::applicationDirPath()).absolutePath());
}

void SetProgramDir(const QString& dir)
{
    // An empty dir clears the override, and ProgramDir goes back to the executable's folder.
    Override() = dir.isEmpty() ? QString() : WithSlash(QDir(dir).absolutePath());
}

QString Join(const QString& dir, const QString& name)
{
    return WithSlash(dir) + name;
}

} // namespace apppaths

Folders::Folders(const QString& root)
{
    // A root is always given whole: an empty one would put every file in the current folder.
    if (root.isEmpty() || QDir::isRelativePath(root))
        throw std::invalid_argument("the program folder must be an absolute path");
    // For the root "/opt/x/../app/" cleanPath gives "/opt/app", and joining an empty name only
    // puts the slash back: "/opt/app/".
    AppDir = apppaths::Join(QDir::cleanPath(root), QString());
    CfgDir = apppaths::Join(AppDir, QStringLiteral("Cfg/"));
    ErrorDir = apppaths::Join(AppDir, QStringLiteral("Error/"));
    FilesDir = apppaths::Join(AppDir, QStringLiteral("Files/"));
    ActivatorDir = apppaths::Join(FilesDir, QStringLiteral("Activator/"));
    ChaserDir = apppaths::Join(FilesDir, QStringLiteral("Chaser/"));
    WffDir = apppaths::Join(FilesDir, QStringLiteral("WFF/"));
    LngDir = apppaths::Join(AppDir, QStringLiteral("Lng"));
    SummitsDir = apppaths::Join(AppDir, QStringLiteral("Summits"));
}

Folders BuildFolderTree(const QString& root)
{
    Folders f(root);
    // FilesDir must stay ahead of its three subfolders: mkdir makes a single level and fails when
    // the parent is missing.
    for (const QString* d : {&f.CfgDir, &f.ErrorDir, &f.FilesDir, &f.ActivatorDir, &f.ChaserDir, &f.WffDir, &f.LngDir,
                             &f.SummitsDir})
        if (!QDir(*d).exists())
            QDir().mkdir(*d);
    return f;
}

int RemoveSaveLeftovers(const Folders& f)
{
    int removed = 0;
    for (const QString* d : {&f.AppDir, &f.CfgDir, &f.FilesDir, &f.ActivatorDir, &f.ChaserDir, &f.WffDir, &f.SummitsDir})
        removed += RemoveOwnTempFiles(*d);
    return removed;
}
