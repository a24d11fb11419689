// Program entry: one instance, the splash window, the twelve windows in their order, the
// message loop.
#include "core/Program.h"
#include "core/windows/BandPlanWindow.h"
#include "core/windows/ColumnChooserWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/ExamplesWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/StatsWindow.h"
#include "core/windows/ZoomWindow.h"
#include "online/windows/SpotWindow.h"
#include "online/windows/SummitUpdateWindow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/Shell.h"
#include "platform/qt/SingleInstance.h"
#include "platform/SoundPlayer.h"
#include "settings/windows/SplashWindow.h"
#include "settings/windows/ThanksWindow.h"
#include "station/windows/SpeedWindow.h"
#include "station/windows/StationSetupWindow.h"
#include <functional>
#include <memory>
#include <vector>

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

    QtSoundPlayer sound;
    SystemClock clock;
    DesktopShell shell;
    Program prog(dialogs, sound, clock, shell);

    auto splash = std::make_unique<TSplashscreen>();
    splash->showNow();

    // The twelve windows, created once in this order; each creation may rely on the ones before.
    std::vector<std::unique_ptr<QWidget>> windows;
    const std::vector<std::function<QWidget*()>> creations = {
        [&] { return new TForm_Grille(prog); },
        [&] { return new TForm_infos(prog); },
        [&] { return new TForm4(prog); },
        [&] {
            // The statistics window loads the country file between these two steps.
            splash->showLabel(splash->Label2);
            QWidget* w = new TForm_stats(prog);
            splash->showLabel(splash->Label4);
            return w;
        },
        [&] { return new TForm_setup_activator(prog); },
        [&] { return new TForm_Spots(prog); },
        [&] { return new TForm_speed(prog); },
        [&] { return new TForm_band(prog); },
        [&] { return new TForm_merci(prog); },
        [&] {
            splash->showLabel(splash->Label3);
            return new TForm_setup_grille(prog);
        },
        [&] { return new TForm2(prog); },
        [&] { return new TForm_chargements(prog); },
    };
    for (const auto& create : creations) {
        RunGuarded(&dialogs, [&] { windows.emplace_back(create()); });
        // A creation that asks the program to end (the country file is missing): end at once,
        // before any window waits for input and before anything is written.
        if (prog.flags.EndRequested)
            break;
    }
    splash.reset();
    if (prog.flags.EndRequested) {
        // Destroy in reverse creation order without running any close handler.
        while (!windows.empty())
            windows.pop_back();
        return 1;
    }

    if (Form_Grille)
        Form_Grille->show();
    if (Form2) {
        Form2->show();
        Form2->raise();
        Form2->activateWindow();
    }
    const int rc = app.exec();
    while (!windows.empty())
        windows.pop_back();
    return rc;
}
