// The two sorts of the log: by date and time, and by the worked callsign. Both are stable
// (QSOs with equal keys keep their order) and sort on keys read once per row.
#pragma once
#include "core/log/LogTable.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

// What the date-and-time sort hands to the entry window: the last QSO of the sorted log.
struct SortHandOver {
    std::optional<QDate> date; // column 1, when it is not empty: the date picker's new date
    std::optional<QTime> time; // column 2, when it is not empty: the time picker's new time
    QString loggedMode;        // column 3 as logged
    QString mode;              // upper-cased column 3, "OTHER" for any text outside the six categories
    QString band;              // upper-cased column 4
    std::optional<QString> ownRef; // column 8, when it is not empty
    std::optional<QString> ownWff; // column 9, when it is not empty
};

// Sorts the QSO rows 1..N by date (column 1) and time (column 2), both read in the log's
// format: an empty time counts as 00:00, an empty date as a day before every dated row. The
// cells of columns 1 to 19 of every QSO row lose their leading and trailing characters of code
// 32 or less, and the keys are read from the trimmed texts; the marks of column 20 stay as they
// are, their leading blanks included. Then every row from 1 to the
// trailing row is numbered with its index. Returns the last QSO's values, or nothing for a log
// without QSOs. A row with neither date nor time, or a date or time that does not read, throws
// ConversionError with the conversion message before any cell changes.
std::optional<SortHandOver> SortLogByDateTime(LogTable& log);

// Sorts the QSO rows that hold a worked callsign (column 13) by that text, compared by
// character codes (upper case before lower case, a text before its longer forms). Rows with an
// empty callsign and the trailing row keep their places; the QSO numbers travel with their rows.
void SortLogByCall(LogTable& log);

// The mode list position the hand-over selects: the first item equal to the mode text, or -1
// when none is (the list then stays where it was).
int HandOverModePos(const QStringList& modeItems, const SortHandOver& h);
// The band list position: the first item whose upper-cased text equals the band, or -1.
int HandOverBandPos(const QStringList& bandItems, const SortHandOver& h);
