/*
 * Leaves the log table untouched and returns callsigns as given.
 */
#include "core/Dupes.h"
#include "core/LogTable.h"

void MarkDupes(LogTable&) {}
QString BaseCallsign(const QString& call) { return call; }
