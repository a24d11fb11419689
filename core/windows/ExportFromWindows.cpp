// The export as the entry window and the log grid window run it: the station values come from
// the station set-up window and the entry window, a blocked row is shown in the log grid.
#include "core/files/Export.h"
#include "core/Program.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/LogTableModel.h"
#include "settings/Version.h"
#include "station/windows/StationSetupWindow.h"
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

namespace {

ExportStation GatherStation()
{
    ExportStation st;
    if (const TForm_setup_activator* s = Form_setup_activator) {
        st.Operator = s->Edit_op_A->text();
        st.StationCall = s->Edit_Stn_CALLSIGN->text();
        st.Power = s->Edit_PWR->text();
        st.Description = s->Edit_stn_description->text();
        st.TagMyKoru = s->ComboBox_TAG_MON_KORU->currentText();
        st.TagHisKoru = s->ComboBox_TAG_HIS_KORU_REF->currentText();
        st.TagWff = s->ComboBox_TAG_WFF->currentText();
        st.TagRig = s->ComboBox_rig->currentText();
        st.CommentName = s->CheckBox_NOM->isChecked();
        st.CommentLocator = s->CheckBox_LOC->isChecked();
        st.CommentS2S = s->CheckBox_S2S->isChecked();
    }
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
    in.station = GatherStation();
    in.version = Lire_version();
    in.buildDate = kBuildDateText;
    in.showBlockedRow = ShowBlockedRow;
    ExportLog(prog, in);
}
