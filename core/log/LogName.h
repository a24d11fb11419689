// The log's name as the operator types it in the new-name prompt.
#pragma once
#include <QString>
#include <algorithm>

// The current log's name and its export file names.
struct LogNames {
    // A log name longer than this would make file names the file system refuses.
    static constexpr int kMaxLength = 64;

    QString LogBaseName, ADIFFileName, CSVFileName;
    // Sets the log name, cut to its first kMaxLength characters and made a SafeNamePart, and the
    // export file names. Every new log name goes through here: the new-name prompt, a work-file
    // load, an import.
    void set(const QString& base);
    // A name made from one already set (the per-month export's <name>_MM_YYYY), taken whole.
    void setDerived(const QString& name)
    {
        LogBaseName = name;
        ADIFFileName = name + QStringLiteral(".adi");
        CSVFileName = name + QStringLiteral(".csv");
    }
};

// A part of a file name taken from typed or outside text: folder separators ("/", "\\"), tabs,
// line breaks and every other control character become "-", and it is never "." or "..".
QString SafeNamePart(QString part);

// The plain file name of an answer: the part after its last "/", "\" or ":", cut before its
// first ".", without surrounding blanks. Empty when nothing usable is left, so a name can
// never lead outside the Files folder.
QString PlainLogName(const QString& answer);
