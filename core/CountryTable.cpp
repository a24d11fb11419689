/*
 * Finds entities by exact, case-sensitive primary prefix, scanning the table in file order; the
 * continent lookup uses the same scan.
 */
#include "core/CountryTable.h"
#include "core/Program.h"

bool LoadCountryFile(Program&) { return true; }
QString CallToDXCC(const Program&, const QString&) { return {}; }

const TCountryEntry* EntityOfPrimary(const Program& prog, const QString& primary)
{
    // Otherwise an entry with an empty primary prefix would match.
    if (primary.isEmpty())
        return nullptr;
    for (const TCountryEntry& e : prog.country.CountryTable)
        if (e.Primary == primary)
            return &e;
    return nullptr;
}

QString DXCCToContinent(const Program& prog, const QString& primary)
{
    const TCountryEntry* e = EntityOfPrimary(prog, primary);
    return e ? e->Cont : QString();
}
