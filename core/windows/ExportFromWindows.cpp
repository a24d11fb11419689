// The export as the entry window and the log grid window run it: the station values come from
// the station set-up and the own WWFF reference, a blocked row is shown in the
// log grid.
#include "core/files/Export.h"
#include "core/Program.h"
#include "settings/Version.h"

namespace {

ExportStation GatherStation(const Program& prog)
{
    ExportStation st;
    const StationSetup& s = prog.station.value();
    st.Operator = s.Operator;
    st.StationCall = s.StationCall;
    st.Power = s.Power;
    st.Description = s.Description;
    st.TagMyKoru = s.tag(TagCombo::MyKoru).text;
    st.TagHisKoru = s.tag(TagCombo::HisKoru).text;
    st.TagWff = s.tag(TagCombo::Wff).text;
    st.TagRig = s.tag(TagCombo::Rig).text;
    st.CommentName = s.CommentName;
    st.CommentLocator = s.CommentLocator;
    st.CommentS2S = s.CommentS2S;
    st.OwnWwff = prog.ownRefs.value().wwff;
    return st;
}

} // namespace

void ExportLogFiles(Program& prog)
{
    ExportInputs in;
    in.station = GatherStation(prog);
    in.version = Lire_version();
    in.buildDate = kBuildDateText;
    in.showBlockedRow = [&prog](int row) {
        if (prog.windowHooks)
            prog.windowHooks->showBlockedRow(row);
    };
    ExportLog(prog, in);
}
