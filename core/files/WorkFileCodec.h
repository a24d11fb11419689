// The work file's bytes: Files/<log name>.wrk holds one 289-byte record per log row, record k
// at byte k * 289; record 0 is a gap of zero bytes. Each record holds the station's power and
// the typed columns of the row as length-prefixed Windows-1252 texts.
#pragma once
#include "core/log/LogTable.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class OwnFiles;

constexpr int kWorkRecordSize = 289;

// The whole file for the log: record 0 zero, then rows 1 to the trailing row. Texts are cut to
// their field's capacity in bytes; the bytes after a text are zero. A long log is encoded in
// parts on threads of their own, which only read it.
QByteArray EncodeWorkFile(const LogTable& log, const QString& power);

// Writes one record for row into out (kWorkRecordSize bytes): every byte that carries no
// text is zero.
void EncodeWorkRecord(char* out, const LogTable::Row& row, const QString& power);
// The records of rows first .. last - 1 of a copy of the log (on any thread), one after the
// other from out on, as EncodeWorkFile writes them.
void EncodeWorkRecords(char* out, const LogTable::Snapshot& log, int first, int last, const QString& power);
// The records of a work file's bytes, from record 1 on, that hold other bytes than
// EncodeWorkRecord writes, with the given power, for the row they decode to (a text longer
// than its field, bytes after a text, another power). Any other record is written again as it
// is.
std::vector<int> RecordsNotAsEncoded(const QByteArray& bytes, const QString& power);
// Whether the log column is stored in the work file.
bool IsWorkFileColumn(int col);
// How many cells of the new rows from row first on are longer than their work-file field holds
// (the file keeps their first bytes only).
int CountValuesBeyondWorkFile(const LogTable::NewRows& rows, int first);

// Whether the bytes of a work file hold a QSO: a record from 1 on with any text besides the
// power. Bytes that are no whole number of records are taken as holding one.
bool WorkFileHoldsQso(const QByteArray& bytes);

// Replaces the file at path with bytes, atomically: until the new file is complete the old one
// stays whole, and a file of an earlier run that holds QSOs is kept as a ".bak" (OwnFiles).
// beforeReplace runs once the bytes are written, before the old file is replaced.
void WriteWorkFile(OwnFiles& own, const QString& path, const QByteArray& bytes,
                   const std::function<void()>& beforeReplace = {});

// The records of a work file, from record 1 on.
struct WorkFileContent {
    std::vector<LogTable::Row> rows;  // columns 1-4 and 6-17 filled, the others empty
    std::optional<QString> power;     // the power of the last record, when there is one
    QByteArray bytes;                 // the bytes the records were decoded from
};

// Reads the records 1 to the last whole one; a partial record at the end is ignored and a
// length byte larger than its field is taken as the field's capacity.
WorkFileContent DecodeWorkFile(const QByteArray& bytes);
// Whether bytes can be a work file: record 0 (as much of it as there is) all zero bytes.
bool LooksLikeWorkFile(const QByteArray& bytes);
