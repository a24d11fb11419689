// The operator names file Cfg/KORUNames.XDT: first names by callsign.
#pragma once
#include "core/lookups/LookupFile.h"
#include <QHash>
#include <QString>
#include <QStringList>

struct Folders;

// The name of each callsign of a names file, first line winning.
struct NamesIndex {
    QHash<QString, QString> nameOf;
    void build(const QByteArray& bytes);
};

// The names file Cfg/KORUNames.XDT of a program folder, held in memory with its index.
class NamesFile {
public:
    // The file in the Cfg folder of folders, which may change later (the reference is kept).
    explicit NamesFile(const Folders& folders);
    NamesFile(const NamesFile&) = delete;
    NamesFile& operator=(const NamesFile&) = delete;

    const Folders& folders() const { return m_folders; }
    // Starts reading and indexing the file on a worker thread; the next look-up takes what it
    // read (waiting for it when needed) and answers as a read made then would.
    void readAhead();
    bool readingAhead() const { return m_file.readingAhead(); }
    // Forgets the copy: the next look-up reads the file again (after the file was rewritten).
    void invalidate() { m_file.invalidate(); }
    // While the hold lives, the copy brought in step once is taken as the file (a whole-log pass).
    LookupFile::Hold hold() { return m_file.hold(); }
    // The name stored for a look-up key (NamesLookupKey), or empty.
    QString nameOf(const QString& key);

private:
    const Folders& m_folders;
    IndexedLookupFile<NamesIndex> m_file;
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
QString LookupOperatorName(NamesFile& names, const QString& call);
// Stores the name (upper-cased) for the callsign (as given) in the names file. Nothing is
// stored when the names file does not exist or the callsign is empty. The file is replaced in
// one step, its previous version kept as KORUNames.BAK; on failure, and when the file is
// damaged (NamesFileFault), FileError is thrown and the names file is left as it was.
void StoreOperatorName(NamesFile& names, const QString& call, const QString& name);
// Removes every line after the two header lines whose key (as a look-up reads it) is one of
// keys, so that no look-up of them finds a name any more; empty lines go as in a store. The file
// is replaced in one step as by a store, and only when a line goes. Nothing happens when the
// names file does not exist; a damaged file throws FileError and is left as it was.
void ForgetOperatorName(NamesFile& names, const QStringList& keys);
