// Whole-file rewrites that never leave a half-written file under the final name.
#pragma once
#include <QByteArray>
#include <QString>

// Writes to a temporary file in the same folder; commit() renames it over the target.
// Destroying it without commit() removes the temporary file and leaves the old file untouched.
// The temporary file's name is the target's name, kTempMarker and six random letters or
// digits, so that a copy left by a crash is recognised as the program's own (RemoveOwnTempFiles).
// Every failure is reported with the system's reason ("No space left on device").
class AtomicFile {
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Opens for writing; throws FileError.
    void open();
    void write(const QByteArray& bytes);
    // Syncs the written bytes to the disk and closes the temporary file; throws FileError.
    // Safe to run on another thread than the one that commits, so that the syncs of several
    // files overlap.
    void sync();
    // Syncs (unless sync() ran) and replaces the target; throws FileError on any failure.
    void commit();
    const QString& path() const { return m_path; }

private:
    [[noreturn]] void fail(int err);
    void discard();

    QString m_path;   // the name the file gets
    QString m_target; // where it is written: the path, or the file a symbolic link there names
    QString m_temp;
    int m_fd = -1;
    bool m_failed = false;
    bool m_synced = false;
};

// Replaces the file at path with bytes, atomically; throws FileError.
void WriteFileAtomic(const QString& path, const QByteArray& bytes);

// The fixed part of every temporary file name the program makes.
inline constexpr char kTempMarker[] = ".tarvek-tmp.";

// Whether fileName (without folder) is the name of one of the program's temporary files:
// a non-empty name, kTempMarker, then exactly six ASCII letters or digits.
bool IsOwnTempFileName(const QString& fileName);

// Removes the program's own temporary files left in folder by an interrupted save (regular
// files whose name IsOwnTempFileName); nothing else is touched. Returns how many were removed.
int RemoveOwnTempFiles(const QString& folder);
