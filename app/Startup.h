// What the program's start builds before its message loop: the outside seams, the program
// object, the Morse keyer, and the main windows under the splash window.
#pragma once
#include "core/Program.h"
#include "online/QtWebFetch.h"
#include "platform/Clock.h"
#include "platform/MonotonicClock.h"
#include "platform/qt/DesktopShell.h"
#include "platform/qt/ModulePlayers.h"
#include "platform/qt/ModuleKeyLines.h"
#include "station/Keyer.h"
#include "station/MorseSender.h"
#include <memory>

class Dialogs;
class GuardedApplication;
class QtDialogs;
class Windows;

// The application as the program runs it: its name, no end when the last window closes (the
// program ends only through the entry window's closing sequence), its dialogs.
void SetUpApplication(GuardedApplication& app, QtDialogs& dialogs);

// The parts that live for the whole run; they outlive the windows.
class ProgramParts {
public:
    explicit ProgramParts(Dialogs& dialogs);
    ProgramParts(const ProgramParts&) = delete;
    ProgramParts& operator=(const ProgramParts&) = delete;

    // Under the splash window: builds the log grid window (the folder tree), loads the country
    // file, builds the entry window, and wires the keyer; the other windows are built when
    // first needed. None when a step asked the program to end.
    std::unique_ptr<Windows> createWindows();

    // Sounds come from the sound module, loaded on the first one.
    MediaModule mediaModule;
    ModuleSoundPlayer sound;
    SystemClock clock;
    DesktopShell shell;
    Program prog;
    // The Morse keyer: its serial lines (from the serial-port module, loaded when the port list
    // is first shown or a port first opened), the clock that times the elements, the sender and
    // the switch.
    ModuleKeyLines keyLines;
    SteadyMonotonicClock monotonic;
    MorseSender sender;
    Keyer keyer;
    ModuleMediaPlayer media;
    QtWebFetch web;
};
