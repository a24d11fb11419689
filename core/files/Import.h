// What the ADIF and CSV imports share: where the rows go, the log name a file gives, the error
// that names the file's line, and what the entry window takes over from the last QSO.
#pragma once
#include "core/log/LogTable.h"
#include "platform/Errors.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

class Program;

// The operator's answer when the log already holds QSOs; an empty log is always replaced.
enum class ImportPlace {
    Replace, // the file's QSOs become the log, which takes the file's name
    Append,  // they follow the log's last QSO, and the log keeps its name
};

// An error in the middle of an import, with the line of the file where it happened (from 1).
class ImportError : public FileError {
public:
    ImportError(const QString& message, int line);
    int line() const { return m_line; }

private:
    int m_line;
};

// Reads the file's text into QSO rows (column 0 is numbered later). Rows already in 'rows'
// when it throws are the rows read so far; it throws ImportError.
using ImportReader = std::function<void(const QString& text, std::vector<LogTable::Row>& rows)>;
// Reads the file's bytes into new rows of the log's storage, each numbered with its place among
// them: after the log's QSOs when appending.
using ImportRowsReader = std::function<void(const QByteArray& bytes, LogTable::NewRows& rows)>;

struct ImportOutcome {
    bool fileFound = false; // false: the file does not exist and nothing changed
    int imported = 0;       // rows added to the log
    int beyondWorkFile = 0; // values kept whole in the log that the work file cannot hold
    // CSV files: lines whose quote closes nowhere, read without quoting; rows whose mode, a bare
    // category, became the mode of the list it stands for, and each such category ("DATA as FT8").
    int unquotedLines = 0;
    int categoryModes = 0;
    QStringList modesTakenAs;
};

// What the end of an import says when values are longer than the work file holds; empty for 0.
QString BeyondWorkFileText(int count);
// What the end of an import says, in one message: the values beyond the work file, the lines
// read without quoting and the modes taken for categories; empty when there is nothing to say.
QString ImportEndText(const ImportOutcome& outcome);

// The log name a chosen file gives: its name without folder, cut before its first ".";
// "noname" when nothing is left.
QString ImportLogName(const QString& path);

// Reads the file at path with reader and puts its rows into the log: Replace empties the log
// first and gives it the file's name, Append adds them after the last QSO and keeps the log's
// name. The log then counts as unsaved and its work file is written once. Values longer than
// the work file holds stay whole in the log and are counted. A file that does not
// exist changes nothing. A file that cannot be read throws FileError and changes nothing. An
// ImportError of the reader is thrown on with the file's name; when appending, the rows read
// before it stay in the log (and are journalled), when replacing the log stays as it was.
ImportOutcome RunImport(Program& prog, const QString& path, ImportPlace place, const ImportReader& reader);
ImportOutcome RunImport(Program& prog, const QString& path, ImportPlace place, const ImportRowsReader& reader);

// What the entry window takes over from the log's last QSO after an import. Each part that is
// empty leaves its control as it is.
struct ImportTakeOver {
    std::optional<QDate> date;       // the date picker
    std::optional<QTime> time;       // the time picker, before its one-minute step
    int modePos = -1;                // position of the mode list, -1: unchanged
    int bandPos = -1;                // position of the band list, -1: unchanged
    std::optional<QString> ownRef;   // the own summit reference field
    std::optional<QString> ownWwff;  // the own WWFF reference field (cleaned for file names)
};

// The parts both imports take the same way from the last QSO row: the date and the time (each
// when its cell is not empty; throws ConversionError when a cell is no date or time), the band
// position (the first item equal to the upper-cased band cell, upper-cased itself) and the mode
// position of 'modeName' (the item of that name, else the position of its category's grid row;
// -1 when neither). The references are left empty.
ImportTakeOver TakeOverBasics(const LogTable::Row& last, const QString& modeName, const QStringList& modeItems,
                              const QStringList& bandItems);
