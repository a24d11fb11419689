// The mode file Cfg/Bands_Modes.txt: the names of the modes offered in the mode lists and the
// category of each (the row of the band/mode grids and the mode of the activator CSV file).
#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// One entry of the mode table: the mode name and its category.
struct TModes_Utiles {
    QString Mode;
    QString Category;
};

using ModeTableArray = std::array<TModes_Utiles, 16>;

// The longest mode name, in Windows-1252 bytes, that the work file's mode field holds.
constexpr int kModeNameCapacity = 10;

struct ModeFileContent {
    ModeTableArray table;  // entries after the last mode line hold empty texts
    QStringList modeNames; // the items of the mode lists, one per mode line, in table order
    QStringList tooLong;   // the names longer than kModeNameCapacity, kept at their positions
    // What is wrong with a damaged file, for the operator; the content is then the shipped mode
    // list. Empty for a sound file.
    QString fault;
};

// Reads the lines of a mode file. Line 1 is never examined; from line 2 on, everything up to
// and including the first line holding "Modes" is skipped, then the column header after it.
// Every further non-empty line is a mode line split at its first ',' into mode and category,
// both upper-cased and not trimmed. Only the first 16 mode lines are taken. A name longer than
// the work file holds still takes its position (the grids select modes by position) and is
// listed in tooLong.
ModeFileContent ReadModeLines(const QStringList& lines);

// The mode list the program ships in Cfg/Bands_Modes.txt, which stands in for a damaged file.
ModeFileContent ShippedModeList();

// Reads the mode file at path; nothing when the file does not exist. A damaged file (empty,
// larger than kSmallFileLimit, not 8-bit text, or without any mode line) gives the shipped mode
// list, with the fault set; the file itself is left as it is. Throws FileError when it exists
// but cannot be read.
std::optional<ModeFileContent> ReadModeFile(const QString& path);

// The message shown when the mode file is missing.
QString ModeFileMissingText();
// The message shown when mode names are longer than the work file holds.
QString ModeNamesTooLongText(const QStringList& names);

// The first table entry named exactly modeText (case counts), or nullptr.
const TModes_Utiles* ModeEntryOf(const ModeTableArray& table, const QString& modeText);
// The category of the first table entry named exactly modeText; empty when none is. The
// category, not the name, gives the activator CSV file's mode and the entry line's reports.
QString ModeCategoryOf(const ModeTableArray& table, const QString& modeText);
// Whether a log's mode cell names a mode the program knows: upper-cased, it is one of the six
// categories ("AM", "CW", "DATA", "FM", "OTHER", "SSB") or the name of a table entry.
bool IsKnownMode(const ModeTableArray& table, const QString& cell);

// Whether a mode cell, in any case, is a MODE of the ADIF enumeration (AM, CW, FT8, SSB, ...);
// categories such as DATA and OTHER, submodes such as USB, and an empty cell are not.
bool IsAdifMode(QStringView cell);

inline const QString kModeFileName = QStringLiteral("Bands_Modes.txt");
