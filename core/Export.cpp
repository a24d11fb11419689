/*
 * Takes the program object and returns without touching it.
 */
#include "core/Export.h"
#include "core/Program.h"

void ExportLogFiles(Program&) {}
