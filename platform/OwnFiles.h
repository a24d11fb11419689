// The log files this run of the program wrote or loaded, and the one way log files are
// replaced: a file of an earlier run that still holds QSOs is kept as a dated ".bak" first.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class AtomicFile;

// Whether the bytes of an existing file hold anything worth keeping (at least one QSO).
using HoldsQso = std::function<bool(const QByteArray& bytes)>;

// The name the old file at path gets: path + "." + its modification time as
// YYYYMMDD-HHMMSS (local time) + ".bak"; from number 2 on, the time is followed by "-" and the
// number (path.YYYYMMDD-HHMMSS-2.bak), for a name the first one already stands at.
QString BackupPath(const QString& path, const QDateTime& modified, int number = 1);

// Keeps the regular file at path under the first free one of its backup names (BackupPath of
// its modification time, numbers 1, 2, 3, ...), as a second name of the same file: the file
// stays under its own name until it is replaced (renamed where the file system has no links).
// When a backup name taken already holds the same bytes, the file is kept already and no second
// copy is made. Throws FileError when it cannot be kept; the file then stays in place.
void KeepBackup(const QString& path);

// Safe to use from several threads (the work file is written by a thread of its own).
class OwnFiles {
public:
    // The file at path was read into the program by this run (a work-file load).
    void noteLoaded(const QString& path);
    // Whether this run wrote or loaded the file at path.
    bool isOwn(const QString& path) const;

    // Before the file at path is replaced: when a regular file stands there that this run
    // neither wrote nor loaded and holdsQso says it holds QSOs, it is kept under its backup
    // name (KeepBackup). Throws FileError when it cannot be kept (the old file then stays in
    // place).
    void keepOlder(const QString& path, const HoldsQso& holdsQso);

    // Replaces the file at path with bytes, atomically, keeping an earlier run's file first
    // (keepOlder, done once the new bytes are written). beforeReplace runs just before the
    // new file takes the name. Afterwards the file counts as written by this run. Throws
    // FileError; on any failure the old file stays whole under its name or its ".bak".
    void write(const QString& path, const QByteArray& bytes, const HoldsQso& holdsQso,
               const std::function<void()>& beforeReplace = {});

    // write in two halves, for several files written at once: stage writes the new bytes to
    // a temporary file beside path and syncs them (any thread; nothing visible changes), then
    // replace does the rest of write in the order the files are to appear. Both throw
    // FileError; a staged file that is never replaced is removed with it.
    static std::unique_ptr<AtomicFile> stage(const QString& path, const QByteArray& bytes);
    void replace(AtomicFile& staged, const HoldsQso& holdsQso, const std::function<void()>& beforeReplace = {});

private:
    static QString key(const QString& path);
    mutable QMutex m_mutex;
    QSet<QString> m_own;
};
