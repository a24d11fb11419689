#include "core/CountryTable.h"
#include "core/Program.h"

bool LoadCountryFile(Program&) { return true; }
QString CallToDXCC(const Program&, const QString&) { return {}; }
QString DXCCToContinent(const Program&, const QString&) { return {}; }
const TCountryEntry* EntityOfPrimary(const Program&, const QString&) { return nullptr; }
