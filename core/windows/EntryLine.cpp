// The entry window's entry line: keys, live distance and bearing, validation and commit.
#include "core/Program.h"
#include "core/windows/EntryWindow.h"

void TForm2::setupEntryLine() {}
bool TForm2::Edit_SaisieKeyDown(int, Qt::KeyboardModifiers) { return false; }
bool TForm2::Edit_SaisieKeyPress(QChar&) { return false; }
void TForm2::Edit_SaisieChange() {}
void TForm2::BitBtn1Click() {}
