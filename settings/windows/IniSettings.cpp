#include "settings/windows/IniSettings.h"
#include "core/Program.h"
#include "core/windows/EntryWindow.h"

void Lire_INI(Program&)
{
    // Start-up ends in real-time mode: the entry window's clock runs.
    if (Form2)
        Form2->SetRealTimeMode();
}

void Ecrire_INI(Program&) {}
