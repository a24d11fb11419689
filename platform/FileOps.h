// File operations: reading a whole file, a cheap change stamp, a synced write and an atomic
// replace by rename.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// What the file system says about a file without reading it. Two stamps of the same file
// differ whenever it was written, replaced or renamed between them (within the file system's
// timestamp resolution; see IsRecent).
struct FileStamp {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0; // modification time, nanoseconds since the epoch
    std::int64_t ctimeNs = 0; // status change time
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    bool operator==(const FileStamp&) const = default;
};

// The whole content of a file; throws FileError, with the system's reason, when it cannot be
// opened or read.
QByteArray ReadFileBytes(const QString& path);

// The largest settings file, mode list, band plan and language file the program reads, and the
// largest country file: a file of these kinds that is larger is refused, unread.
inline constexpr std::int64_t kSmallFileLimit = 4 * 1024 * 1024;
inline constexpr std::int64_t kCountryFileLimit = 32 * 1024 * 1024;

// ReadFileBytes of a file that can hold at most maxBytes: a larger one throws FileTooLarge
// ("Bandplan.db is 100.0 MB, larger than the 4 MB such a file can be: it is not read.") before
// any of it is read.
QByteArray ReadFileBytes(const QString& path, std::int64_t maxBytes);

// The stamp of a regular file; exists is false for a missing file or a folder.
FileStamp StatFile(const QString& path);

// The wall clock in the file system's unit, nanoseconds since the epoch.
std::int64_t NowNs();

// True when the file's modification time lies so close to 'sinceNs' that a write made after
// that moment could leave the stamp unchanged (timestamps are coarse).
bool IsRecent(const FileStamp& stamp, std::int64_t sinceNs);

// Writes bytes to path (created or emptied), flushes and syncs it to the disk. On failure the
// partial file is removed and FileError is thrown.
void WriteFileSynced(const QString& path, const QByteArray& bytes);

// Renames from over to in one step (an existing 'to' is replaced), then syncs the folder.
// Throws FileError; 'to' is then unchanged.
void ReplaceFileByRename(const QString& from, const QString& to);
