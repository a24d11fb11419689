// The log-grid column chooser: one box per log column, and how the boxes, the column settings
// (flags and stored widths) and the log grid's columns follow one another.
#pragma once
#include "core/log/LogRow.h"
#include <array>
#include <vector>

// The chooser's boxes, by log column: true is checked.
using ColumnBoxes = std::array<bool, kLogColumns>;

// One column of the log grid as the view shows it: hidden, or shown at a width. The view hides
// a hidden column (setColumnHidden); it never gets a width of -1.
struct GridColumn {
    bool hidden = false;
    int width = 0;
    bool operator==(const GridColumn&) const = default;
};
using GridColumns = std::array<GridColumn, kLogColumns>;

// A box of the chooser: its object name, its caption without a language file, and where it
// stands (one of four columns, from the top).
struct ColumnBox {
    const char* name;
    const char* caption;
    int layoutColumn;
    int layoutRow;
};
extern const std::array<ColumnBox, kLogColumns> kColumnBoxes;

// A box was checked or unchecked (by the operator or from code): a checked column with no
// stored width gets its default width, kept in the settings; an unchecked column is hidden
// and keeps its stored width. Returns what the grid's column becomes.
GridColumn ColumnBoxClick(ColumnSettings& s, int col, bool nowChecked);

// Sets every box to its column's flag. Each box that changes state runs ColumnBoxClick; the
// changed columns are returned with what the grid's column becomes.
struct ColumnBoxChange {
    int col;
    bool checked;
    GridColumn grid;
};
std::vector<ColumnBoxChange> Checked_to_CheckBoxes(ColumnSettings& s, ColumnBoxes& boxes);

// The grid's columns from the boxes (not the flags): a checked column at its stored width,
// an unchecked one hidden. A checked column without a stored width gets its default width,
// kept in the settings.
GridColumns Apply_grid_columns(ColumnSettings& s, const ColumnBoxes& boxes);

// The chooser's OK: the flags become the boxes' states.
void CheckBoxes_to_Checked(ColumnSettings& s, const ColumnBoxes& boxes);

// A mouse button released over the log grid: every column's current width becomes its stored
// width, -1 for a hidden column.
void CaptureGridColumnWidths(ColumnSettings& s, const GridColumns& grid);
