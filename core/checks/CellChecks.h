// The checks run when an edited cell of the log is confirmed with Enter, the mode check before
// an export, the error count and the search for the next marked row.
#pragma once
#include "core/entry/ModeTable.h"
#include <QString>
#include <array>

class LogTable;
class Program;
struct MessageTexts;

// Whether marks (a column 20) hold the mark of text; a mark that has lost its leading blank
// counts when it stands at the start. An empty text has no mark.
bool HasMark(const QString& marks, const QString& text);
// Column 20 of row: deletes the first copy of the mark of text, if any (as HasMark finds it).
void RemoveMark(LogTable& log, int row, const QString& text);
// Column 20 of row: deletes the first copy of the mark of text, then puts the mark in front.
void AddMark(LogTable& log, int row, const QString& text);

// The amateur bands the frequency check knows, in MHz, both ends included; name is the band's
// name in the entry window's band list.
struct FrequencyBand {
    double lower;
    double upper;
    const char* name;
};
extern const std::array<FrequencyBand, 20> kFrequencyBands;
// The band whose range holds mhz, or nullptr.
const FrequencyBand* BandOfFrequency(double mhz);

// Tests the frequency text s of row's frequency cell. A "," in s becomes "." and the
// corrected text is written into column 5 of row. True when s is a number inside one of the
// bands; otherwise MSG_f_invalide is shown and the result is false.
bool IsValidFrequency(Program& prog, int row, const QString& s);

// What a confirmed cell asks of the entry window.
struct CellCheckResult {
    // Not empty: the band of this name becomes the entry window's band.
    QString bandName;
};

// Runs the check of column col on row (columns 1, 3, 5, 8, 10, 14, 16 and 17 have one). A
// date cell, or a summit validity date, that is not a date throws ConversionError; the date
// mark then stays as it was. The mode cell passes when it names a mode the program knows (a
// category or a mode-table entry) that is also an ADIF mode.
CellCheckResult CheckLogCell(Program& prog, int col, int row);

// What an edit of column col of row, which held before, does besides the checks run on Enter:
// a name cell that held a name and is emptied takes the call's line out of the names file (the
// line a store writes for its base callsign and the one a look-up of the cell's callsign reads),
// so no look-up fills it back. Throws FileError when the names file cannot be rewritten.
void CellEdited(Program& prog, int col, int row, const QString& before);

// Whether the mode cell check lets the mode pass: a mode the program knows (a category or a
// mode-table entry) that is also an ADIF mode.
bool ModeCellPasses(const ModeTableArray& modes, const QString& mode);

// The check before the export: every QSO row with a worked callsign whose mode is no ADIF mode
// gets the er_mode mark in front (the ADIF files leave such a mode out). Returns how many rows.
int MarkModesOutsideAdif(LogTable& log, const MessageTexts& msg);

// The number of error marks of the log: per row, the hyphens of column 20 divided by two
// (rounded down), the trailing row included.
int CountLogErrors(const LogTable& log);

// Where the next marked row is, searching down from currentRow and then row 1 only.
struct NextError {
    int row = 1;
    // True: the row carries a mark and is selected; false: no marked row was found and only
    // column 0 of row 1 becomes current.
    bool marked = false;
};
NextError FindNextError(const LogTable& log, int currentRow);
