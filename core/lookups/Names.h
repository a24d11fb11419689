// The operator names file Cfg/KORUNames.XDT: first names by callsign.
#pragma once
#include "core/lookups/LookupFile.h"
#include <QHash>
#include <QString>

class Program;
struct Folders;

// The names file held in memory: the name of each callsign, first line winning.
struct NamesFileCache {
    LookupFile file;
    QHash<QString, QString> nameOf;
    void rebuild();
};

// Full paths of the names file and its companions.
QString NamesFilePath(const Folders& folders);       // Cfg/KORUNames.XDT
QString NamesBackupFilePath(const Folders& folders); // Cfg/KORUNames.BAK

// The key a callsign is looked up by: cut before "/P", then before "/M", then what follows
// a remaining "/".
QString NamesLookupKey(const QString& call);

// What is wrong with the names file, for the operator: a folder in its place, or a file that is
// not 8-bit text (UTF-16 text, other data); empty when it is sound or missing. No name is
// stored in a damaged file, so it is never written over.
QString NamesFileFault(const Folders& folders);

// The name stored for a callsign, or empty (also for an empty callsign).
QString LookupOperatorName(Program& prog, const QString& call);
// Stores the name (upper-cased) for the callsign (as given) in the names file. Nothing is
// stored when the names file does not exist or the callsign is empty. The file is replaced in
// one step, its previous version kept as KORUNames.BAK; on failure, and when the file is
// damaged (NamesFileFault), FileError is thrown and the names file is left as it was.
void StoreOperatorName(Program& prog, const QString& call, const QString& name);
