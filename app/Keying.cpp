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

namespace {

// The keyer and the timing follow a change of the keyer settings.
void FollowKeyerSettings(KeyerSettingsHolder& settings, MorseSender& sender, Keyer& keyer, KeyerField what)
{
    const KeyerSettings& v = settings.value();
    switch (what) {
    case KeyerField::Switch:
        keyer.switchTo(v.on, v.port);
        // A port that would not open has switched the keyer off.
        if (v.on && !keyer.Keyer_active)
            settings.setOn(false);
        break;
    case KeyerField::Speed:
        // A refused speed keeps the timing in force and tells why.
        sender.Compute_CW_timing(v.speed, v.weight);
        break;
    case KeyerField::Weight:
    case KeyerField::Memories:
        break;
    }
}

} // namespace

void WireKeyer(Program& prog, Windows& w, MorseSender& sender, Keyer& keyer)
{
    Dialogs& d = prog.dialogs;
    TForm_Grille& grid = w.get<TForm_Grille>();
    TForm2& entry = w.get<TForm2>();

    // Between characters the windows take their events: Escape, repaints, a second F-key.
    sender.setEventPump([] { QCoreApplication::processEvents(); });
    sender.setEntryClock(&entry.entryClock());
    entry.attachMorse(&sender, [&prog, &grid] { return prog.log.cell(TLogColumn::his_name, grid.currentRow()); });
    // Only the end of the program closes the keyer's port; a settings save leaves it open.
    ConnectGuarded(d, &entry, &TForm2::closing, &entry, [&keyer] { keyer.ClosePortForSave(); });

    KeyerSettingsHolder& settings = prog.keyer;
    ConnectGuarded(d, &settings, &KeyerSettingsHolder::changed, &keyer,
                   [&settings, &sender, &keyer](KeyerField what) { FollowKeyerSettings(settings, sender, keyer, what); });
    w.onBuilt<TForm_setup_activator>([&sender, &keyer](TForm_setup_activator& setup) { setup.attachKeyer(&keyer, &sender); });
    w.onBuilt<TForm_speed>([&sender](TForm_speed& speed) { speed.attachSender(&sender); });

    // The timing and the switch as the settings are now (the keyer starts switched off).
    RunGuarded(&d, [&] {
        FollowKeyerSettings(settings, sender, keyer, KeyerField::Speed);
        FollowKeyerSettings(settings, sender, keyer, KeyerField::Switch);
    });
}
