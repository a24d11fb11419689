/*
 * Turns box states and stored widths into the visibility and width of each log-grid column.
 * Checked_to_CheckBoxes and Apply_grid_columns both go through ColumnBoxClick, which takes a shown
 * column's width from ShownWidth. CheckBoxes_to_Checked and CaptureGridColumnWidths carry the
 * boxes and the grid's widths back into the settings.
 */
#include "core/log/ColumnChooser.h"

const std::array<ColumnBox, kLogColumns> kColumnBoxes = {{
    {"CheckBox_nr", "QSO nr", 0, 0},
    {"CheckBox_date", "Date", 0, 1},
    {"CheckBox_time", "Time", 0, 2},
    {"CheckBox_mode", "Mode", 0, 3},
    {"CheckBox_band", "Bande", 0, 4},
    {"CheckBox_freq", "Fréquence", 0, 5},
    {"CheckBox_op", "Opérateur", 1, 0},
    {"CheckBox_station", "Station", 1, 1},
    {"CheckBox_MY_KORU_REF", "Ma REF KORU", 1, 2},
    {"CheckBox_MY_WFF", "Mon WFF", 1, 3},
    {"CheckBox_My_locator", "Mon locator", 1, 4},
    {"CheckBox_RSTR", "RSTR", 1, 5},
    {"CheckBox_RSTS", "RSTS", 2, 0},
    {"CheckBox_His_Call", "Son CALL", 2, 1},
    {"CheckBox_His_KORU_REF", "Sa REF KORU", 2, 2},
    {"CheckBox_HIS_WFF", "Son WFF", 2, 3},
    {"CheckBox_His_locator", "Son locator", 2, 4},
    {"CheckBox_his_name", "Son nom", 2, 5},
    {"CheckBox_his_country", "Pays", 3, 0},
    {"CheckBox_distance", "Distance", 3, 1},
    {"CheckBox_error", "Erreur", 3, 2},
}};

namespace {

// The stored width of a shown column: its default when none is stored.
int ShownWidth(ColumnSettings& s, int col)
{
    // Held by reference so that the default lands in the settings: column 3 stored as -1 becomes
    // 38 and keeps it.
    int& w = s.Grid_column_widths[std::size_t(col)];
    if (w < 0)
        w = kDefaultColumnWidths[std::size_t(col)];
    return w;
}

} // namespace

GridColumn ColumnBoxClick(ColumnSettings& s, int col, bool nowChecked)
{
    if (!nowChecked)
        return {true, 0};
    return {false, ShownWidth(s, col)};
}

std::vector<ColumnBoxChange> Checked_to_CheckBoxes(ColumnSettings& s, ColumnBoxes& boxes)
{
    std::vector<ColumnBoxChange> changes;
    for (int i = 0; i < kLogColumns; ++i) {
        const bool flag = s.Grid_column_checked[std::size_t(i)];
        bool& box = boxes[std::size_t(i)];
        // A box that already agrees with its flag is skipped, so a checked column without a stored
        // width gets no default here; Apply_grid_columns fills it in.
        if (box == flag)
            continue;
        box = flag;
        changes.push_back({i, flag, ColumnBoxClick(s, i, flag)});
    }
    return changes;
}

GridColumns Apply_grid_columns(ColumnSettings& s, const ColumnBoxes& boxes)
{
    GridColumns grid;
    for (int i = 0; i < kLogColumns; ++i)
        grid[std::size_t(i)] = ColumnBoxClick(s, i, boxes[std::size_t(i)]);
    return grid;
}

void CheckBoxes_to_Checked(ColumnSettings& s, const ColumnBoxes& boxes)
{
    s.Grid_column_checked = boxes;
}

void CaptureGridColumnWidths(ColumnSettings& s, const GridColumns& grid)
{
    for (int i = 0; i < kLogColumns; ++i) {
        const GridColumn& c = grid[std::size_t(i)];
        // The -1 replaces the width a hidden column had, so showing it again gives the default
        // width, not the last one.
        s.Grid_column_widths[std::size_t(i)] = c.hidden ? -1 : c.width;
    }
}
