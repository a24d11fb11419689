#include "app/Startup.h"
#include "app/Keying.h"
#include "app/Windows.h"
#include "core/windows/EntryWindow.h"
#include "core/lookups/CountryTable.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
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
    // The look-up files are read on worker threads while the windows are built; the windows take
    // them where they need them. The serial ports are listed only when their list is shown.
    prog.readLookupFilesAhead();
}

std::unique_ptr<Windows> ProgramParts::createWindows()
{
    auto splash = std::make_unique<TSplashscreen>();
    splash->showNow();
    // The country table is loaded right after the log grid window has built the folder tree;
    // without its file the program is asked to end (a file that cannot be read is reported
    // and the start goes on).
    auto windows = std::make_unique<Windows>(prog, [&](const QString& name, bool created) {
        if (name != QLatin1String("Form_Grille") || !created)
            return;
        splash->showLabel(splash->Label2);
        RunGuarded(&prog.dialogs, [this] { LoadCountryFile(prog); });
        splash->showLabel(splash->Label4);
        splash->showLabel(splash->Label3);
    });
    splash.reset();
    if (prog.flags.EndRequested)
        return nullptr; // destroyed in reverse creation order, without any close handler
    WireKeyer(prog, *windows, sender, keyer);
    // Start-up ends in real-time mode, whatever the settings loader gets to: the entry
    // window's clock runs.
    RunGuarded(&prog.dialogs, [&] { windows->get<TForm2>().SetRealTimeMode(); });
    return windows;
}
