#include "app/Language.h"
#include "app/Windows.h"
#include "core/Program.h"

void Charger_langue(Program&, const WindowSet&) {}
