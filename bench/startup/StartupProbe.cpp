// Start-up probe: the program's own start-up (application, program object, splash, the twelve
// windows, the main windows shown) up to the moment the entry window is on the screen; then the
// process ends at once. The start-up benchmark times it from launch to exit against BareWindow.
#include "app/Keying.h"
#include "app/Windows.h"
#include "core/Program.h"
#include "core/windows/EntryWindow.h"
#include "online/QtWebFetch.h"
#include "platform/Clock.h"
#include "platform/MonotonicClock.h"
#include "platform/qt/DesktopShell.h"
#include "platform/qt/GuardedApplication.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtKeyLines.h"
#include "platform/qt/ModulePlayers.h"
#include "settings/windows/SplashWindow.h"
#include "station/Keyer.h"
#include "station/MorseSender.h"
#include "ProbeExit.h"
#include <memory>

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("TARVEK"));
    app.setQuitOnLastWindowClosed(false);
    QtDialogs dialogs;
    app.setDialogs(&dialogs);

    // Sounds come from the sound module, loaded on the first one.
    MediaModule mediaModule([&dialogs](const QString& why) { dialogs.showMessage(why); });
    ModuleSoundPlayer sound(mediaModule);
    SystemClock clock;
    DesktopShell shell;
    Program prog(dialogs, sound, clock, shell);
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
    auto windows = std::make_unique<Windows>(prog, [&](const QString& name, bool created) {
        if (name == QLatin1String("Form_stats"))
            splash->showLabel(created ? splash->Label4 : splash->Label2);
        else if (name == QLatin1String("Form_setup_grille") && !created)
            splash->showLabel(splash->Label3);
    });
    splash.reset();
    if (prog.flags.EndRequested)
        return 1;
    WireKeyer(prog, *windows, sender, keyer);
    windows->showMain();
    ExitWhenShown(windows->Form2);
}
