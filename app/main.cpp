// Program entry: one instance, the splash window, the twelve windows in their order, the
// message loop.
#include "app/Keying.h"
#include "app/Settings.h"
#include "app/Windows.h"
#include "core/Program.h"
#include "platform/ErrorGuard.h"
#include "online/QtWebFetch.h"
#include "platform/Clock.h"
#include "platform/qt/DesktopShell.h"
#include "platform/MonotonicClock.h"
#include "platform/qt/GuardedApplication.h"
#include "platform/qt/ModulePlayers.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtKeyLines.h"
#include "platform/qt/SingleInstance.h"
#include "settings/windows/SplashWindow.h"
#include "station/Keyer.h"
#include "station/MorseSender.h"
#include <memory>

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("TARVEK"));
    // The program ends only through the entry window's closing sequence.
    app.setQuitOnLastWindowClosed(false);
    QtDialogs dialogs;
    app.setDialogs(&dialogs);

    SingleInstance instance(QStringLiteral("TARVEK.exe"));
    if (!instance.tryAcquire()) {
        dialogs.showMessage(QStringLiteral("Tarvek is already running"));
        return 0;
    }

    // Sounds come from the sound module, loaded on the first one.
    MediaModule mediaModule([&dialogs](const QString& why) { dialogs.showMessage(why); });
    ModuleSoundPlayer sound(mediaModule);
    SystemClock clock;
    DesktopShell shell;
    Program prog(dialogs, sound, clock, shell);
    // The Morse keyer: its serial lines, the clock that times the elements, the sender and the
    // switch. They outlive the windows.
    QtKeyLines keyLines;
    SteadyMonotonicClock monotonic;
    MorseSender sender(keyLines, monotonic, prog.flags.StopMorse);
    Keyer keyer(keyLines, dialogs, {prog.msg.Msg_etat_port_ouvert, prog.msg.Msg_etat_port_ferme});
    ModuleMediaPlayer media(mediaModule);
    prog.media = &media;
    QtWebFetch web;
    prog.web = &web;

    auto splash = std::make_unique<TSplashscreen>();
    splash->showNow();

    // The statistics window loads the country file during its creation; the column chooser
    // comes last of the long steps.
    auto windows = std::make_unique<Windows>(prog, [&](const QString& name, bool created) {
        if (name == QLatin1String("Form_stats"))
            splash->showLabel(created ? splash->Label4 : splash->Label2);
        else if (name == QLatin1String("Form_setup_grille") && !created)
            splash->showLabel(splash->Label3);
    });
    splash.reset();
    if (prog.flags.EndRequested) {
        // Destroy in reverse creation order without running any close handler.
        windows.reset();
        return 1;
    }

    WireKeyer(prog, *windows, sender, keyer);
    // The settings and the start-up tasks, once every window exists and is wired.
    RunGuarded(&dialogs, [&] { Lire_INI(prog, *windows); });
    windows->showMain();
    const int rc = app.exec();
    windows.reset();
    return rc;
}
