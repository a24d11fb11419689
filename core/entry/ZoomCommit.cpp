#include "core/entry/ZoomCommit.h"
#include "core/files/WorkFile.h"
#include "core/Program.h"
#include "platform/Text.h"

LogTable::Row BuildZoomRow(const LogTable& log, const EntryParse& e, const QsoInputs& in, const QsoLookups& lookups)
{
    namespace C = TLogColumn;
    // The entry window's row without its country look-up, then what this window does its own way.
    QsoInputs zoomIn = in;
    zoomIn.ownRef = text::Trim(in.ownRef);
    QsoLookups nameOnly;
    nameOnly.operatorName = lookups.operatorName;
    LogTable::Row row = BuildQsoRow(log, e, zoomIn, nameOnly);
    const LogTable::Row& trailing = log.row(log.trailingRow());
    row[C::band] = in.bandText;
    row[C::freq] = trailing[C::freq];
    row[C::his_country] = trailing[C::his_country];
    return row;
}

int CommitZoomRow(LogTable& log, EntryParse& e, const QsoInputs& in, const QsoLookups& lookups)
{
    const int R = log.trailingRow();
    log.setRow(R, BuildZoomRow(log, e, in, lookups));
    log.appendRow();
    e.EntryHisLocator.clear();
    return R;
}

int CommitZoomQSO(Program& prog, const QsoInputs& in, const QsoLookups& lookups)
{
    const int R = CommitZoomRow(prog.log, prog.entry, in, lookups);
    // A QSO of this window must reach the files written at close like any other.
    prog.flags.LogSaved = false;
    JournalWorkFile(prog);
    return R;
}
