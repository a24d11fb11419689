// Writing the log's ADIF and CSV files: the whole export sequence, the per-month export and
// the two conversions the imports share.
#pragma once
#include "station/StationSetup.h"
#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <vector>

class Program;
class LogTable;
struct MessageTexts;
struct TCountryEntry;

// Entity name and ADIF entity number of a callsign; both empty when the entity is unknown.
struct CountryValues {
    QString Name;
    QString ADIF;
};
using CountryLookup = std::function<CountryValues(const QString& call)>;
// A look-up on a country table: the first entry whose primary prefix is the one primaryOf gives
// for the callsign; the table is indexed when the look-up is made.
CountryLookup CountriesOfTable(const std::vector<TCountryEntry>& table,
                               std::function<QString(const QString&)> primaryOf);

struct ExportInputs {
    StationSetup station; // the station set-up as the export starts
    QString ownWwff;      // the entry window's own WWFF reference
    QString version;       // version text for the ADIF header
    QString buildDate;     // build-date text that follows it
    CountryLookup country; // empty: the program's country table
    // Shows the grid row that stops the export (selection, scrolling and focus).
    std::function<void(int row)> showBlockedRow;
};

enum class ExportOutcome {
    Complete,        // every file written, report shown unless closing
    Blocked,         // a blocking mark stopped it after the ADIF files
    AnalysisStopped, // the analysis stopped on an error after the ADIF files
};

// The export sequence on the current log: the mode check (MarkModesOutsideAdif), both ADIF
// files, the analysis when it has not run (then the mode check again), the blocking-mark gate, the ".bak" step, the three CSV files and the save report. File errors
// are thrown as FileError; the files written before stay complete.
ExportOutcome ExportLog(Program& prog, const ExportInputs& in);

// The export with the program's station set-up and own WWFF reference; the ADIF files name
// the program's version and build date. A row that stops the export is shown in the log grid.
void ExportLogFiles(Program& prog, const QString& version, const QString& buildDate);

// The first row from 1 on whose marks stop the export, or 0 when none does.
int FirstBlockingRow(const LogTable& log, const MessageTexts& msg);

// The save report; csvNames are the names of the CSV files written (empty for a step that wrote
// nothing), in the order activator, chaser, WWFF. wwffUnwritten rows with an own WWFF reference
// that no WWFF file holds, because the entry window's WWFF field is empty, are named on a line
// of their own, and so is leftOut, the line that counts the rows the files leave out (none when
// empty). Lines are separated by a lone carriage return.
QString SaveReportText(const QString& heading, const QString& adifName, const QString& activatorCsv,
                       const QString& chaserCsv, const QString& wwffCsv, int wwffUnwritten = 0,
                       const QString& leftOut = QString());
void ShowSaveReport(Program& prog, const QString& text);

// The per-month export: the log is split into its months (each year apart), each month is
// exported as its own log named <base>_<MM>_<YYYY> by exportOnce, then the full log and the
// log names are put back, also when exportOnce throws. beep sounds after the copy and after
// each month is set up. The QSO rows whose date names no month, in no month's files, are
// counted in a message at the end (not while the program closes).
void ExportByMonth(Program& prog, const std::function<void()>& exportOnce, const std::function<void()>& beep);

// The zero date (30/12/1899) for an empty text, else a "dd/mm/yyyy" date; throws ConversionError.
QDate StrToLogDate(const QString& s);
// Midnight for an empty text, else an "hh:mm" (or "hh:mm:ss") time; throws ConversionError.
QTime StrToLogTime(const QString& s);
