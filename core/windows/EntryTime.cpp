// The entry window's time keeping: real-time and deferred modes, the clock, the QTR boxes.
#include "core/Program.h"
#include "core/windows/EntryWindow.h"

void TForm2::setupTimeKeeping() {}
void TForm2::Timer2Timer() {}
void TForm2::SpeedButton_Temps_ReelClick() {}
void TForm2::SpeedButton_temps_differeClick() {}
void TForm2::CheckBox_auto_inc_onClick() {}
void TForm2::CheckBox_interpol_ONClick() {}
