// Start-up probe: the program's own start-up (application, program object, splash, the twelve
// windows, the main windows shown) up to the moment the entry window is on the screen; then the
// process ends at once. The start-up benchmark times it from launch to exit against BareWindow.
#include "app/Startup.h"
#include "app/Windows.h"
#include "core/windows/EntryWindow.h"
#include "platform/qt/GuardedApplication.h"
#include "platform/qt/QtDialogs.h"
#include "ProbeExit.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    QtDialogs dialogs;
    SetUpApplication(app, dialogs);

    ProgramParts parts(dialogs);
    std::unique_ptr<Windows> windows = parts.createWindows();
    if (!windows)
        return 1;
    windows->showMain();
    ExitWhenShown(windows->Form2);
}
