// Program entry: one instance, the splash window, the main windows, the
// settings, the message loop.
#include "app/Settings.h"
#include "app/Startup.h"
#include "app/Windows.h"
#include "platform/ErrorGuard.h"
#include "platform/qt/GuardedApplication.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/SingleInstance.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    QtDialogs dialogs;
    SetUpApplication(app, dialogs);

    SingleInstance instance(QStringLiteral("TARVEK.exe"));
    if (!instance.tryAcquire()) {
        dialogs.showMessage(QStringLiteral("Tarvek is already running"));
        return 0;
    }

    ProgramParts parts(dialogs);
    std::unique_ptr<Windows> windows = parts.createWindows();
    if (!windows)
        return 1;
    // The settings and the start-up tasks, once the main windows exist and are wired.
    RunGuarded(&dialogs, [&] { Lire_INI(parts.prog, *windows); });
    windows->showMain();
    const int rc = app.exec();
    windows.reset();
    return rc;
}
