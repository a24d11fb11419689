/*
 * The one function has an empty body and changes nothing in Program.
 */
#include "settings/windows/LanguageLoader.h"
#include "core/Program.h"

void Charger_langue(Program&) {}
