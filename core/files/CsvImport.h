// Reading CSV files into the log: the KORU database's "v2" layout (with or without its header
// line) and the WWFF layout, as our own export and other programs write them.
#pragma once
#include "core/files/Import.h"
#include "core/log/LogTable.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Program;

// The band of an upload label ("14MHz" gives "20M"): the label, upper-cased and not trimmed,
// equal to a label of the export's band table without its ","; "3.3GHZ" also gives "9CM". Any
// other label gives an empty text.
QString Bande_depuis_MHZ(const QString& label);

enum class CsvLayout { V2WithHeader, V2, Wwff };

// The layout a file's first line announces: "Signature" in it means v2 with its header line,
// else "hunterCall" the WWFF layout, else v2 without a header line.
CsvLayout CsvLayoutOf(const QString& firstLine);

// The fields of one record. A field that starts with '"' is quoted: it runs to the next lone
// '"', may hold "," and line ends, and '""' in it is one '"'; text after its closing quote up to
// the next "," is added as it stands. Any other field runs to the next ",". A quote that the
// record does not close counts for nothing: from it on, fields run to the next ",".
QStringList SplitCsvFields(const QString& record);

// The look-ups each imported row takes: the locator of the other station's summit, empty when
// the summit file does not hold it; the operator's name, empty when the names file has none;
// and the mode of the mode list that a bare category ("DATA", "OTHER", "SSB", "CW", "FM",
// "AM") stands for, empty when the list has none.
struct CsvLookups {
    std::function<QString(const QString& ref)> summitLocator;
    std::function<QString(const QString& call)> operatorName;
    std::function<QString(const QString& category)> modeOfCategory;
};

// The mode of the mode list a category stands for, as the entry window takes over a logged mode:
// the item of that name, else the item its band/mode grid row selects (DATA position 7, OTHER
// position 9); empty when neither is there.
QString ModeOfCategory(const QStringList& modeItems, const QString& category);

// What a CSV text held that the import read in its own way.
struct CsvReadNotes {
    int unquotedLines = 0; // lines whose quote closes nowhere, read without quoting from it on
    int categoryModes = 0; // rows whose mode, a bare category, became a mode of the list
    QStringList modesTakenAs; // each such category once, as "DATA as FT8"
};

// Reads the data records of a CSV text into rows (appended to 'rows'): one row per record that
// is not blank, from line 2 on for the layouts with a header line. The WWFF layout stops at a
// line that is "EOF" after trimming. A quoted field runs past the end of its line only when its
// quote closes before the next line that starts a record of the layout (a line whose first
// field is the record's own, "V2" or the WWFF station, or a WWFF file's "EOF") and before the
// end of the text; otherwise its line is read without quoting from that quote on, and the
// lines after it are read as records of their own. A mode that is a bare category, in any case, becomes the
// mode lookups.modeOfCategory gives, when it gives another. Throws ImportError with the
// record's line when a look-up fails; 'rows' then holds the rows read before it. progress,
// when set, is called with the number of rows read before each record.
CsvReadNotes ReadCsvRecords(const QString& text, const CsvLookups& lookups, std::vector<LogTable::Row>& rows,
                            const std::function<void(int)>& progress = {});

// Imports the CSV file at path into the log (see RunImport for place, names, unsaved state, work
// file and errors), with the program's summit and names files, its mode table and its progress
// window; the outcome carries the notes of the reading.
ImportOutcome Charger_CSV(Program& prog, const QString& path, ImportPlace place);

// What the entry window takes over, in deferred mode, from the last QSO after a CSV import;
// nothing when the log holds no QSO. The mode cell, upper-cased, selects its item when it is
// "CW", "DATA", "FM", "SSB", "AM" or "OTHER", else "OTHER" (no item leaves the list alone); the
// own summit and WWFF references are always taken, also when empty. Throws ConversionError when
// the last date or time cannot be read.
std::optional<ImportTakeOver> CsvTakeOver(const LogTable& log, const QStringList& modeItems,
                                          const QStringList& bandItems);
