// The programme's downloaded summit list (summitslist.csv) and its conversion into the
// program's own summit file Summits_REF.csv.
#pragma once
#include <QByteArray>
#include <QString>

namespace summitlist {

// The fixed second line of Summits_REF.csv.
inline const QString kRefHeader = QStringLiteral("SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto");

struct Conversion {
    QByteArray bytes;     // the whole Summits_REF.csv, Windows-1252, CR LF line ends
    int linesWritten = 0; // converted lines from the third line on
    int summitLines = 0;  // of those, lines whose reference holds both "/" and "-"
    int linesSkipped = 0; // list lines too short or malformed to convert
    QString title;        // the list's first line
};

// Converts the bytes of a downloaded list. Line 1 is the title, line 2 a header that is
// dropped; every further line is a summit with comma-separated fields. Lines may end in
// CR LF, LF or CR, and a UTF-8 byte-order mark is ignored. Each line is read as UTF-8
// (Latin-1 when it is not valid UTF-8). A line is skipped when its fields run out before
// the valid-to date, when no comma followed by a digit ends the name, or when the valid-to
// date is empty. In every written field a ";" becomes "," and control characters are dropped.
Conversion ConvertSummitList(const QByteArray& list);

// One list line converted (without its line end), or empty text when the line is skipped.
QString ConvertSummitLine(const QString& line);

// The summit lines of a summit file (Summits_REF.csv): from its third line on, the lines whose
// reference (the text before the first ";") holds both "/" and "-", as Conversion counts them.
int SummitFileSummitLines(const QByteArray& summitFile);

// The list's first line, decoded, without a byte-order mark and line end.
QString TitleLine(const QByteArray& list);

// The list's date as the entry window shows it: the 15 characters after the title's first
// "(", or its first 15 characters when it has none (fewer when the line is shorter).
QString DateLabel(const QString& title);

// True when a downloaded body is a web page (its first non-blank character is "<").
bool LooksLikeHtml(const QByteArray& body);

// True when a downloaded body can replace the list: it is not an HTML page and it converts
// into at least one summit line.
bool LooksLikeSummitList(const QByteArray& body);

} // namespace summitlist
