// The log's statistics: the number of QSOs, the QSOs per band, the entities worked (as their
// primary prefixes) and the continents worked; and, as values, the statistics window's grid and
// the printed pages, so that the window only copies cells and paints texts.
#pragma once
#include "core/log/LogTable.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Program;

// A country look-up: callsign to primary prefix, or primary prefix to continent.
using CountryLookupFn = std::function<QString(const QString&)>;

struct BandTallyEntry {
    QString band; // the band cell's first five characters
    int count = 0;
    bool operator==(const BandTallyEntry&) const = default;
};

// Every distinct band, prefix and continent of the log: no list is capped.
struct StatsTallies {
    int qsoCount = 0;                     // QSO rows of the log
    std::vector<BandTallyEntry> BandTally; // by band text, descending
    QStringList DXCCList;                 // primary prefixes, ascending
    QStringList ContinentList;            // in the order first found along DXCCList
};

// The tallies of the log's QSO rows. A row with an empty band cell adds no band; a row whose
// callsign gives no entity adds no prefix. Texts are compared and sorted by character code.
// callToDXCC is asked once per distinct callsign.
StatsTallies ComputeStatsTallies(const LogTable& log, const CountryLookupFn& callToDXCC,
                                 const CountryLookupFn& dxccToContinent);
// The same on the program's log and country table.
StatsTallies ComputeStatsTallies(const Program& prog);

// ---- the window's grid ----

inline constexpr int kStatsGridRows = 12;            // rows the grid has at least
inline constexpr int kStatsDefaultColumnWidth = 40;
inline constexpr int kStatsBandColumnWidth = 38;     // a column holding band texts
inline constexpr int kStatsFirstListColumn = 2;
inline constexpr int kStatsLastListColumn = 15;

// The statistics grid: rowCount x columnCount cells, every cell not listed empty.
struct StatsGrid {
    int rowCount = kStatsGridRows;
    int columnCount = 1;
    std::vector<int> columnWidths;           // one per column
    std::vector<std::vector<QString>> cells; // [row][column]
    QString cell(int col, int row) const;
};

// "QSO :" with the count and seven band/count pairs per row from row 1; two rows further
// "DXCC:" with the count and fourteen prefixes per row; two rows further "CONT:" with the
// count and the continents on one row. The grid has more rows or columns when the lists need
// them.
StatsGrid LayoutStatsGrid(const StatsTallies& t);

// ---- the printout ----

// One text on a printed page: x and y (the top of the text) in the printer's device units.
struct PrintedText {
    int x = 0;
    int y = 0;
    int pointSize = 10;
    QString text;
    bool operator==(const PrintedText&) const = default;
};
struct PrintedPage {
    std::vector<PrintedText> texts;
};

// Width of a text in the printer's device units at a point size, in the printout's font face.
using TextWidthFn = std::function<int(const QString& text, int pointSize)>;

inline constexpr int kStatsTitlePointSize = 14;
inline constexpr int kStatsTextPointSize = 10;
inline constexpr int kStatsLinesPerPage = 38; // lines 1 to 38 of the page's 40, at H/40 each

// The printed statistics on a page of pageWidth x pageHeight device units: the title
// "Statistics  " + ownRef centred on line 1, on line 3 the QSO count (qsoCount, the log's count
// at printing time) and the band pairs, on line 5 the prefix count and the prefixes, then the
// continent count and the continents. A list that reaches the right margin (as wide as the
// left one, a tenth of the page) goes on below its first item; lines past the page's end
// continue on further pages, from the top.
std::vector<PrintedPage> LayoutStatsPrintout(const StatsTallies& t, int qsoCount, const QString& ownRef,
                                             int pageWidth, int pageHeight, const TextWidthFn& textWidth);
