// The Morse keyer's wiring.
#include "app/Keying.h"
#include "app/Windows.h"
#include "core/Program.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "platform/ErrorGuard.h"
#include "station/Keyer.h"
#include "station/MorseSender.h"
#include "station/windows/SpeedWindow.h"
#include "station/windows/StationSetupWindow.h"
#include <QCoreApplication>

void WireKeyer(Program& prog, const WindowSet& w, MorseSender& sender, Keyer& keyer)
{
    Dialogs& d = prog.dialogs;
    TForm_setup_activator* setup = w.Form_setup_activator;
    TForm_speed* speed = w.Form_speed;
    TForm_Grille* grid = w.Form_Grille;
    TForm2* entry = w.Form2;

    // Between characters the windows take their events: Escape, repaints, a second F-key.
    sender.setEventPump([] { QCoreApplication::processEvents(); });

    if (speed)
        speed->attachSender(&sender, [setup] { return setup ? setup->weightText() : CwWeightChoices().first(); });
    if (setup) {
        setup->attachKeyer(&keyer, &sender, [speed] { return speed ? speed->speedText() : QString(); });
        if (speed)
            ConnectGuarded(d, setup, &TForm_setup_activator::speedWindowRequested, speed, [speed] { speed->exec(); });
    }
    if (entry) {
        sender.setEntryClock(&entry->entryClock());
        entry->attachMorse(
            &sender, [setup](int n) { return setup ? setup->memoryText(n) : QString(); },
            [&prog, grid] { return grid ? prog.log.cell(TLogColumn::his_name, grid->currentRow()) : QString(); });
        // Only the end of the program closes the keyer's port; a settings save leaves it open.
        ConnectGuarded(d, entry, &TForm2::closing, entry, [&keyer] { keyer.ClosePortForSave(); });
    }

    // The speed and weight shown give the timing; the keyer starts switched off.
    if (speed)
        RunGuarded(&d, [speed] { speed->Edit_cw_speedChange(); });
    if (setup)
        setup->applyKeyerSwitch(false);
}
