// The log's name as the operator types it in the new-name prompt.
#pragma once
#include <QString>

// The current log's name and its export file names.
struct LogNames {
    QString LogBaseName, ADIFFileName, CSVFileName;
    void set(const QString& base)
    {
        LogBaseName = base;
        ADIFFileName = base + QStringLiteral(".adi");
        CSVFileName = base + QStringLiteral(".csv");
    }
};

// The plain file name of an answer: the part after its last "/", "\" or ":", cut before its
// first ".", without surrounding blanks. Empty when nothing usable is left, so a name can
// never lead outside the Files folder.
QString PlainLogName(const QString& answer);
