// The KORU database's CSV files (layout "v2") of the activator and the chaser, and the WWFF CSV
// file; with the comment text and the band labels that the ADIF export and the CSV import share.
#pragma once
#include "core/files/Export.h"
#include "core/log/LogName.h"
#include "core/log/LogTable.h"
#include "core/entry/ModeTable.h"
#include <QByteArray>
#include <QString>
#include <array>
#include <span>

enum class ExportSide;

// The comment of a row: the trimmed name, the trimmed locator and "S2S", as the three options
// ask and the cells allow, joined by ",".
QString CommentText(const LogTable::Row& row, bool name, bool locator, bool s2s);
// The same into t, whose storage is used again from row to row.
void CommentText(QString& t, const LogTable::Row& row, bool name, bool locator, bool s2s);

// The band label table: each band with its upload label, the label's trailing "," included.
struct BandLabelRow {
    const char* band;
    const char* label;
};
std::span<const BandLabelRow> BandLabelRows();

// The upload label of a band cell with its trailing ",", or a lone "," for a band without one.
QString BandLabel(const QString& band);

// Whether the CSV file of that side is written: some row of 1 .. rowCount()-1 holds the own
// (activator) or the other station's (chaser) summit reference, trimmed.
bool CsvV2Wanted(const LogTable& log, ExportSide side);

// The CSV file of that side: the header line and one line per exported row, every line ended
// by CR LF. The comment is always quoted; any other field is quoted only when it holds a comma,
// a double quote or a line break; a double quote inside a quoted field is written twice.
QByteArray CsvV2File(const LogTable& log, ExportSide side, const StationSetup& station,
                     const std::array<TModes_Utiles, 16>& modes);

// The WWFF file's name: "<operator> @ <own WWFF reference> <YYYY-MM-DD>.csv", the date from the
// first row's date cell. Each part is a SafeNamePart, so the name never leaves its folder.
QString WwffFileName(const QString& op, const QString& ownWwff, const QString& firstDateCell);

// The WWFF file: its header line, one line per row with an own WWFF reference, then "EOF"
// without line end. Fields are quoted as in the CSV files.
QByteArray WwffFile(const LogTable& log);
// The number of rows the WWFF file holds: the QSO rows with an own WWFF reference.
int WwffRowCount(const LogTable& log);

// Whether the bytes of a CSV v2 or WWFF file hold a QSO: a line that is not blank, not the
// header line ("Signature,..." or "stationCall,...", the first line only) and not the WWFF
// file's closing "EOF".
bool CsvHoldsQso(const QByteArray& bytes);
