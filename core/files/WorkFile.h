// The work file: the whole log journalled after every QSO of the entry window, and loaded back
// on request (its bytes: WorkFileCodec.h).
#pragma once
#include "core/files/WorkFileCodec.h"
#include "core/log/LogTable.h"
#include <QString>

class Program;

// The path of the current log's work file.
QString WorkFilePath(const Program& prog);

// Rewrites the current log's work file, with the station's power, and waits for the write;
// throws FileError.
void SaveWorkFile(Program& prog);
// Hands the current log, with the station's power, to the work file's writer and returns at
// once; a failed write is shown as an error from the event loop, and the next save writes the
// whole file again.
void JournalWorkFile(Program& prog);

// Reads and decodes a work file; throws FileError when it cannot be read or is no work file
// (LooksLikeWorkFile).
WorkFileContent ReadWorkFile(const QString& path);

// The log name a work file gives: its file name cut before the first "."; the whole file name
// when it has no "."; "noname" when nothing is left.
QString LogNameFromWorkFile(const QString& path);

// Replaces the log with the file's rows, numbered from 1 (the trailing row included), and makes
// the file's name the log name. A last row that holds a QSO is followed by a new empty trailing
// row. The log counts as unsaved afterwards, and the file counts as loaded by this run.
void ApplyWorkFile(Program& prog, const WorkFileContent& content, const QString& path);
