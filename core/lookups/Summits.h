// Look-ups in the summit file Summits/Summits_REF.csv.
#pragma once
#include "core/lookups/LookupFile.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

struct Folders;

// Validity dates of the last summit found by Cherche_REF_validite ("dd/mm/yyyy", at most 10
// characters each).
struct SummitValidity {
    QString SummitValidFrom;
    QString SummitValidTo;
};

// The lines of a summit file indexed by their first field.
struct SummitIndex {
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
        int next = -1; // the next line with the same first field, -1 for none
    };
    std::vector<Span> lines;     // the lines that hold a ";", in file order
    QHash<QString, int> firstOf; // trimmed first field -> its first line
    void build(const QByteArray& bytes);
};

// The summit file Summits/Summits_REF.csv of a program folder, held in memory with its index.
class SummitFile {
public:
    // The file in the Summits folder of folders, which may change later (the reference is kept).
    explicit SummitFile(const Folders& folders);
    SummitFile(const SummitFile&) = delete;
    SummitFile& operator=(const SummitFile&) = delete;

    // Full path of the file.
    QString path() const;
    // Starts reading the file and indexing it on a worker thread; the next look-up takes what
    // it read (waiting for it when needed) and answers as a read made then would.
    void readAhead() { m_file.readAhead(path()); }
    bool readingAhead() const { return m_file.readingAhead(); }
    // Forgets the copy: the next look-up reads the file again (after the file was rewritten).
    void invalidate() { m_file.invalidate(); }
    // While the hold lives, the copy brought in step once is taken as the file (a whole-log pass).
    LookupFile::Hold hold() { return m_file.hold(); }

    struct Scan {
        bool fileRead = false;       // the file was there and was searched
        std::optional<QString> line; // the summit's line
    };
    // The first line that contains 'sub' anywhere and whose first field, trimmed, equals 'key'.
    // Nothing is searched when 'sub' lacks "/" or "-", or when the file is missing. Throws
    // FileError when the Summits folder is missing or the file cannot be read.
    Scan find(const QString& sub, const QString& key);

private:
    const Folders& m_folders;
    IndexedLookupFile<SummitIndex> m_file;
};

// Full path of the summit file of the folders.
QString SummitFilePath(const Folders& folders);

using SummitScan = SummitFile::Scan;

// Field n (from 1) of a summit line: the text before the ";" that follows n-1 others,
// untrimmed; empty when there is none.
QString SummitField(const QString& line, int n);
// The line after its first n fields and their ";".
QString SummitRestAfter(const QString& line, int n);

// The locator of a summit reference (used as given), or empty.
QString SummitLocator(SummitFile& summits, const QString& ref);
// The locator of a reference (upper-cased and trimmed inside), or empty; sets the validity
// dates (left as they were when the reference lacks "/" or "-" or the file is missing).
QString Cherche_REF_validite(SummitFile& summits, SummitValidity& dates, const QString& ref);

// What Cherche_REF_validite finds for a reference, without touching any validity dates.
struct SummitValidityScan {
    bool fileRead = false;  // false: the dates are left as they were
    QString locator;        // empty when the summit is not in the file
    SummitValidity validity; // the dates Cherche_REF_validite sets when fileRead
};
SummitValidityScan ScanSummitValidity(SummitFile& summits, const QString& ref);

// The own-reference label's text for a summit line: every ";" shown as " - ".
QString SummitDisplayText(const QString& line);
// True when the summit's valid-to date (field 7) lies before 'today'; a summit is valid through
// its valid-to day. Throws ConversionError when the field is not a date.
bool SummitExpired(const QString& line, const QDate& today);
