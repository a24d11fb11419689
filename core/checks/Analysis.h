// The full log analysis and the clean-up commands that drop rows from the log.
#pragma once
#include "core/log/LogTable.h"
#include <functional>

class Program;

// Rebuilds the marks of column 20 of every dated row, completes the locators, distances and
// missing names, with the progress window, then shows the error count. An error (a validity
// date of the summit file that is not a date, a file error) stops it at that row: the error is
// shown and the result is false.
bool AnalyseLog(Program& prog);

// The full analysis, then the duplicate marks; the log then counts as analysed. Returns false
// when the analysis stopped.
bool AnalyseAndMarkDupes(Program& prog);

// Drops the QSO rows that drop selects and keeps every other QSO row in order, renumbered from
// 1, followed by one empty trailing row; Grille_Mem keeps a copy of the kept rows. A dropped
// row makes the log count as unsaved. Returns the number of rows dropped.
int CompactLog(Program& prog, const std::function<bool(const LogTable::Row&)>& drop);

// "Sélect KORU_REF": keeps the QSOs with the other station's summit reference (a cell of
// blanks counts as one), then analyses the log and marks the duplicates. False when the
// analysis stopped on an error.
bool SelectChasedSummitQsos(Program& prog);

// "Remove DUPES": drops every QSO that carries any mark in column 20.
int RemoveMarkedQsos(Program& prog);
