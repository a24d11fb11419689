// The entry window's own summit reference and own WWFF reference fields.
#include "core/Program.h"
#include "core/windows/EntryWindow.h"

void TForm2::setupOwnRefs() {}
void TForm2::Edit_ref_KORUChange() {}
bool TForm2::Edit_ref_KORUKeyPress(QChar) { return false; }
bool TForm2::Edit_ref_KORUExit() { return false; }
bool TForm2::Edit_FFFKeyPress(QChar) { return false; }
