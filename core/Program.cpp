#include "core/Program.h"
#include "platform/Dialogs.h"
#include <QDir>

Folders BuildFolderTree(const QString& appDir)
{
    Folders f;
    f.AppDir = appDir.endsWith(u'/') ? appDir : appDir + u'/';
    f.CfgDir = f.AppDir + QStringLiteral("Cfg/");
    f.ErrorDir = f.AppDir + QStringLiteral("Error/");
    f.FilesDir = f.AppDir + QStringLiteral("Files/");
    f.ActivatorDir = f.FilesDir + QStringLiteral("Activator/");
    f.ChaserDir = f.FilesDir + QStringLiteral("Chaser/");
    f.WffDir = f.FilesDir + QStringLiteral("WFF/");
    f.LngDir = f.AppDir + QStringLiteral("Lng");
    f.SummitsDir = f.AppDir + QStringLiteral("Summits");
    for (const QString* d : {&f.CfgDir, &f.ErrorDir, &f.FilesDir, &f.ActivatorDir, &f.ChaserDir, &f.WffDir, &f.LngDir,
                             &f.SummitsDir})
        if (!QDir(*d).exists())
            QDir().mkdir(*d);
    return f;
}

void Program::requestEnd()
{
    flags.EndRequested = true;
    dialogs.setEnding(true);
}
