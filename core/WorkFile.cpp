/*
 * The save has an empty body, so a call writes nothing.
 */
#include "core/WorkFile.h"
#include "core/Program.h"

void SaveWorkFile(Program&) {}
