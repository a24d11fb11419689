// Duplicate marking and the callsign reduction used for names.
#pragma once
#include <QString>

class LogTable;

// Marks repeated QSOs of the log in column 20.
void MarkDupes(LogTable& log);
// The callsign reduced for the names file.
QString BaseCallsign(const QString& call);
