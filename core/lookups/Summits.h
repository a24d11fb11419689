// Look-ups in the summit file Summits/Summits_REF.csv.
#pragma once
#include "core/lookups/LookupFile.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

class Program;

// Validity dates of the last summit found by Cherche_REF_validite ("dd/mm/yyyy", at most 10
// characters each).
struct SummitValidity {
    QString SummitValidFrom;
    QString SummitValidTo;
};

// The summit file held in memory with an index of the lines by their first field.
struct SummitFileCache {
    LookupFile file;
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
        int next = -1; // the next line with the same first field, -1 for none
    };
    std::vector<Span> lines;     // the lines that hold a ";", in file order
    QHash<QString, int> firstOf; // trimmed first field -> its first line
    void rebuild();
};

// Full path of the summit file.
QString SummitFilePath(const Program& prog);

struct SummitScan {
    bool fileRead = false;       // the file was there and was searched
    std::optional<QString> line; // the summit's line
};
// The first line of the summit file that contains 'sub' anywhere and whose first field,
// trimmed, equals 'key'. Nothing is searched when 'sub' lacks "/" or "-", or when the file is
// missing. Throws FileError when the Summits folder is missing or the file cannot be read.
SummitScan FindSummitLine(Program& prog, const QString& sub, const QString& key);

// Field n (from 1) of a summit line: the text before the ";" that follows n-1 others,
// untrimmed; empty when there is none.
QString SummitField(const QString& line, int n);
// The line after its first n fields and their ";".
QString SummitRestAfter(const QString& line, int n);

// The locator of a summit reference (used as given), or empty.
QString SummitLocator(Program& prog, const QString& ref);
// The locator of a reference (upper-cased and trimmed inside), or empty; sets prog's
// SummitValidFrom and SummitValidTo (left as they were when the reference lacks "/" or "-" or
// the file is missing).
QString Cherche_REF_validite(Program& prog, const QString& ref);

// What Cherche_REF_validite finds for a reference, without touching prog's validity dates.
struct SummitValidityScan {
    bool fileRead = false;  // false: the dates are left as they were
    QString locator;        // empty when the summit is not in the file
    SummitValidity validity; // the dates Cherche_REF_validite sets when fileRead
};
SummitValidityScan ScanSummitValidity(Program& prog, const QString& ref);

// The own-reference label's text for a summit line: every ";" shown as " - ".
QString SummitDisplayText(const QString& line);
// True when the summit's valid-to date (field 7) lies before 'today'; a summit is valid through
// its valid-to day. Throws ConversionError when the field is not a date.
bool SummitExpired(const QString& line, const QDate& today);
