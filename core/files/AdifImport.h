// Reading ADIF files into the log: our own ADIF export and the files of other logging programs.
#pragma once
#include "core/files/Import.h"
#include "core/log/LogTable.h"
#include "station/StationSetup.h"
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

class Program;

// Keeps, in their order, only the characters '-', '/', '0'-'9', 'A'-'Z' and 'a'-'z'.
QString FilterRefChars(const QString& text);

// One field of an ADIF text: the tag's name upper-cased (ASCII), its value as declared by the
// tag's length, and the line of the text the tag stands on (from 1).
struct AdifField {
    QString name;
    QStringView value;
    int line = 1;
};

// Calls onField for every tag of the text, in order. A value is the declared number of
// characters after the tag's ">", line ends included; the text between a value and the next
// "<" is skipped. A tag is "<" name [":" length [":" type]] ">": without a length the value is
// empty; a length that is not a decimal number, or longer than the rest of the text, counts as
// 0. A "<" without a ">" on its line ends the reading of that line.
void ScanAdifFields(QStringView text, const std::function<void(const AdifField&)>& onField);

// The locator of an own summit reference, nothing when the summit file does not hold it.
using OwnSummitLookup = std::function<std::optional<QString>(const QString& ref)>;

// Reads the records of an ADIF file's bytes into rows (appended to 'rows'). The station set-up
// gives the chosen ADIF tags of the three references, and the import changes its operator,
// station callsign and own locator as below. The bytes are read as Windows-1252, one character
// per byte, so values are cut by their declared byte length; when the bytes are valid UTF-8
// and not all ASCII, each value is read as UTF-8 and then held as Windows-1252 text, '?' for
// what the code page cannot hold. Tags are found as ScanAdifFields finds them. A record ends at
// its EOR and makes a row only when it holds a callsign; fields before an EOH (the header) and
// those of a record without a callsign are dropped. Within a record the first occurrence of a
// field wins. Operator and station callsign of a record become the set-up's; a record without
// them takes the set-up's. The own locator of a row is the first MY_GRIDSQUARE read in the
// import, else the locator of its own summit (which also becomes the set-up's), else the
// set-up's. The distance is computed when both locators are there. Throws ImportError with the
// line of the record whose look-up failed; 'rows' then holds the rows read before it.
void ReadAdifRecords(QByteArrayView bytes, StationSetup& setup, const OwnSummitLookup& ownSummit,
                     std::vector<LogTable::Row>& rows);
// The same, the rows added to new rows of the log's storage after those they hold, each with
// its place among them in column 0 (the number it has in the log once the log takes them).
void ReadAdifRecords(QByteArrayView bytes, StationSetup& setup, const OwnSummitLookup& ownSummit,
                     LogTable::NewRows& rows);

struct AdifImportResult {
    ImportOutcome outcome;
    // The station set-up after the import (operator, station callsign and own locator); the
    // operator is cleaned for use in file names.
    StationSetup setup;
};

// Imports the ADIF file at path into the log (see RunImport for place, names, unsaved state,
// work file and errors); the own summits are looked up in the summit file.
AdifImportResult ImportADIFFile(Program& prog, const QString& path, ImportPlace place, const StationSetup& setup);

// What the entry window takes over from the last QSO after an ADIF import, nothing when the log
// holds no QSO. The mode cell, upper-cased, selects its item when it is "AM", "FM", "CW", "SSB"
// or "DATA", "DV" for "DATAVOICE", "OTHER" for any other (position 0 when the list has no
// such item); the own summit reference when its cell is not blank; the own WWFF reference when
// not empty. Throws ConversionError when the last date or time cannot be read.
std::optional<ImportTakeOver> AdifTakeOver(const LogTable& log, const QStringList& modeItems,
                                           const QStringList& bandItems);
