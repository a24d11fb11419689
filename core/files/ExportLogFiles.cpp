// The export as the entry window and the log grid window run it: the program's station set-up
// and own WWFF reference, a blocked row shown in the log grid.
#include "core/files/Export.h"
#include "core/Program.h"

void ExportLogFiles(Program& prog, const QString& version, const QString& buildDate)
{
    ExportInputs in;
    in.station = prog.station.value();
    in.ownWwff = prog.ownRefs.value().wwff;
    in.version = version;
    in.buildDate = buildDate;
    in.showBlockedRow = [&prog](int row) {
        if (prog.windowHooks)
            prog.windowHooks->showBlockedRow(row);
    };
    ExportLog(prog, in);
}
