// The entry window's band and mode lists and the HF/VHF band-mode grids.
#include "core/Program.h"
#include "core/windows/EntryWindow.h"

void TForm2::setupBandMode() {}
void TForm2::ComboBox_modeChange() {}
void TForm2::ComboBox_bandChange() {}
void TForm2::StringGrid_HFSelectCell(int, int) {}
void TForm2::StringGrid_VHFSelectCell(int, int) {}
void TForm2::BitBtn_HFClick() {}
void TForm2::BitBtn_VHFClick() {}
void TForm2::SyncBandModeGrids() {}
void TForm2::ApplyBandChange() {}
void TForm2::LoadModeTable() {}
void TForm2::InitBandModeGrids() {}
