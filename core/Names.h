// The operator names file Cfg/KORUNames.XDT: first names by callsign.
#pragma once
#include <QString>

class Program;

// The name stored for a callsign, or empty.
QString LookupOperatorName(Program& prog, const QString& call);
// Stores the name for the callsign (as given) in the names file.
void StoreOperatorName(Program& prog, const QString& call, const QString& name);
