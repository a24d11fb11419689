// The QSO row's column facts and the error marks of column 20.
#pragma once
#include <QString>
#include <array>


struct MessageTexts;

// The number of columns of a QSO row (TLogColumn), of the log grid and of the column settings.
inline constexpr int kLogColumns = 21;

// Default width of each column, used when a hidden column is shown again without a stored width.
constexpr std::array<int, kLogColumns> kDefaultColumnWidths = {
    36, 77, 64, 38, 64, 74, 84, 102, 75, 75, 90, 50, 50, 102, 84, 97, 90, 110, 100, 59, 180};

// A check mark: " -" + text + "-".
QString ErrorMark(const QString& text);
// The duplicate rule's and the analysis' fixed marks.
inline const QString kDupeMark = QStringLiteral(" - DUPE");
inline const QString kBannedMark = QStringLiteral(" - banned");

// Text colour of a QSO cell, from its column and the marks in column 20 of its row.
enum class CellInk { Black, Blue, Red };
CellInk CellTextColour(int col, const QString& marks, const MessageTexts& msg);

// Background of a QSO cell: 0xRRGGBB, or kGridBackground for the grid's own background.
constexpr unsigned kGridBackground = 0xFFFFFFFFu;
unsigned CellBackColour(int col);

// Visibility and width of each log column; a hidden column has width -1.
struct ColumnSettings {
    std::array<bool, kLogColumns> Grid_column_checked;
    std::array<int, kLogColumns> Grid_column_widths;
    ColumnSettings()
    {
        Grid_column_checked.fill(true);
        Grid_column_widths = kDefaultColumnWidths;
    }
    bool operator==(const ColumnSettings&) const = default;
};
