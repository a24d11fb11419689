/*
 * Reports success for any log, leaving the program object untouched.
 */
#include "core/Analysis.h"
#include "core/Program.h"

bool AnalyseLog(Program&) { return true; }
