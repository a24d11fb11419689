// The commit of the entry window: the QSO row from the parse results and the window's
// controls, duplicate marking, the optional interpolation, the new trailing row, the work file.
#pragma once
#include "core/log/LogTable.h"
#include "station/StationSetup.h"
#include <QDate>
#include <QString>
#include <QTime>
#include <functional>

class Program;
struct EntryParse;
struct MessageTexts;

// The values the window's controls hold for the next QSO.
struct QsoInputs {
    StationSetup station; // operator, station callsign and own locator
    QDate date;
    QTime time;
    QString modeText;     // the mode list's text
    QString modeCategory; // the mode table's category of the mode list's text
    QString bandText;     // the band list's text
    QString ownRef, ownWff;
    bool interpolationTicked = false;
    bool autoIncOff = false; // the automatic increment's caption reads "OFF"
};

// The look-ups a row needs.
struct QsoLookups {
    std::function<QString(const QString& call)> operatorName;   // first name of a reduced callsign
    std::function<QString(const QString& call)> callToDxcc;     // primary prefix of a callsign
    std::function<QString(const QString& primary)> countryName; // entity name of a primary prefix
};

// The look-ups of the program's names file and country table.
QsoLookups ProgramLookups(Program& prog);

// Whether the band and mode lists give the next QSO a band and a mode (texts not blank). A
// QSO is never logged without both: the entry lines refuse it, with the general error sound.
bool HasBandAndMode(const QString& bandText, const QString& modeText);
// The program folder's general error sound.
inline const QString kGeneralErrorSound = QStringLiteral("error.wav");
// Why the entry lines refuse a line in which the parser found no faulty word, as the operator
// reads it; empty when the QSO can be logged. A line without a callsign (blanks only) is
// refused: no QSO is logged without one.
QString LineRefusal(const EntryParse& e, const MessageTexts& msg);

// The report written for one still empty at commit: "599" for a mode of the category "CW".
QString EmptyReportDefault(const QString& modeCategory);

// The QSO row that goes into the log's trailing row.
LogTable::Row BuildQsoRow(const LogTable& log, const EntryParse& e, const QsoInputs& in, const QsoLookups& lookups);

// Writes the QSO into prog's trailing row, marks duplicates, interpolates when asked, adds a
// new trailing row (handed to makeCurrent), clears the live distance and bearing and rewrites
// the work file. A work file that cannot be written is shown as an error and does not undo
// the commit. Returns the row written.
int CommitQSO(Program& prog, const QsoInputs& in, const QsoLookups& lookups,
              const std::function<void(int trailingRow)>& makeCurrent = {});
