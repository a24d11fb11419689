// The quick-entry examples: typed lines and what the entry line's parser makes of them, as
// the examples window's table shows them.
#pragma once
#include <QString>
#include <array>
#include <vector>

inline constexpr int kExampleColumns = 9;
using ExampleRow = std::array<QString, kExampleColumns>;

// Column widths and built-in header texts of the table (row 0).
inline constexpr std::array<int, kExampleColumns> kExampleColumnWidths = {200, 35, 80, 50, 50, 90, 50, 90, 80};
std::array<QString, kExampleColumns> ExampleHeaders();

// One example: the typed line and the mode it is typed in; an empty line is an empty row.
struct QuickEntryExample {
    const char* line;
    const char* mode;
};
extern const std::array<QuickEntryExample, 12> kQuickEntryExamples;

// Rows 1 to 12 of the table, each line run through the entry line's parser: the typed line,
// "--->", callsign, report sent, report received, summit reference, mode, locator and WWFF
// reference, with the table's leading blanks. No summit file is consulted: a summit's locator
// is not shown.
std::vector<ExampleRow> QuickEntryExampleRows();
