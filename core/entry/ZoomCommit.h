// The zoom window's commit: the QSO row from the parse results and the window's values, written
// into the log's trailing row. No country, no duplicate marking, no time interpolation.
#pragma once
#include "core/entry/Commit.h"
#include "core/log/LogTable.h"

class Program;
struct EntryParse;

// The row for the log's trailing row. 'in' holds the zoom window's values: its date and time
// pickers, its mode and band list texts (the band as the list writes it), the mode table's
// category of the mode position, the station set-up and the entry window's own references;
// its interpolation fields are not read. Only lookups.operatorName is used, with the base
// callsign. The distance comes from the row's own two locators. Frequency, country and remarks
// keep what the trailing row held.
LogTable::Row BuildZoomRow(const LogTable& log, const EntryParse& e, const QsoInputs& in, const QsoLookups& lookups);

// Writes the row into the trailing row, adds a new trailing row and empties EntryHisLocator.
// Returns the row written; the new trailing row is log.trailingRow().
int CommitZoomRow(LogTable& log, EntryParse& e, const QsoInputs& in, const QsoLookups& lookups);

// CommitZoomRow on prog's log, then the log counts as unsaved and the work file is rewritten,
// as after the entry window's commit: a failed write is shown as an error, with the QSO
// already in the log. Returns the row written.
int CommitZoomQSO(Program& prog, const QsoInputs& in, const QsoLookups& lookups);
