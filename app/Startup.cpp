#include "app/Startup.h"
#include "app/Keying.h"
#include "app/Windows.h"
#include "platform/Dialogs.h"
#include "platform/qt/GuardedApplication.h"
#include "platform/qt/QtDialogs.h"
#include "settings/windows/SplashWindow.h"

void SetUpApplication(GuardedApplication& app, QtDialogs& dialogs)
{
    app.setApplicationName(QStringLiteral("TARVEK"));
    app.setQuitOnLastWindowClosed(false);
    app.setDialogs(&dialogs);
}

ProgramParts::ProgramParts(Dialogs& dialogs)
    : mediaModule([&dialogs](const QString& why) { dialogs.showMessage(why); }),
      sound(mediaModule),
      prog(dialogs, sound, clock, shell),
      sender(keyLines, monotonic, prog.flags.StopMorse),
      keyer(keyLines, dialogs, {prog.msg.Msg_etat_port_ouvert, prog.msg.Msg_etat_port_ferme}),
      media(mediaModule)
{
    prog.media = &media;
    prog.web = &web;
    // The look-up files and the serial-port list are read on worker threads while the windows
    // are built; the windows and the keyer take them where they need them.
    prog.readLookupFilesAhead();
    keyLines.preloadPorts();
}

std::unique_ptr<Windows> ProgramParts::createWindows()
{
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
    if (prog.flags.EndRequested)
        return nullptr; // destroyed in reverse creation order, without any close handler
    WireKeyer(prog, *windows, sender, keyer);
    return windows;
}
