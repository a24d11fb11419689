/*
 * Both functions have empty bodies, so a call leaves Program untouched.
 */
#include "settings/windows/IniSettings.h"
#include "core/Program.h"

void Lire_INI(Program&) {}

void Ecrire_INI(Program&) {}
