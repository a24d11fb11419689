// The export as the entry window and the log grid window run it: the station values come from
// the station set-up and the entry window, a blocked row is shown in the log grid.
#include "core/files/Export.h"
#include "core/Program.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/LogTableModel.h"
#include "settings/Version.h"
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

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
    if (Form2)
        st.OwnWwff = Form2->Edit_FFF->text();
    return st;
}

// Selects columns 0 to 17 of the row, scrolls it to the top and gives the grid the focus.
void ShowBlockedRow(int row)
{
    TForm_Grille* g = Form_Grille;
    if (!g)
        return;
    QAbstractItemModel* m = g->Grille_LOG->model();
    const QModelIndex first = m->index(row - 1, 0);
    const QModelIndex last = m->index(row - 1, 17);
    g->Grille_LOG->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    g->Grille_LOG->selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    g->Grille_LOG->scrollTo(first, QAbstractItemView::PositionAtTop);
    g->Grille_LOG->setFocus();
}

} // namespace

void ExportLogFiles(Program& prog)
{
    ExportInputs in;
    in.station = GatherStation(prog);
    in.version = Lire_version();
    in.buildDate = kBuildDateText;
    in.showBlockedRow = ShowBlockedRow;
    ExportLog(prog, in);
}
