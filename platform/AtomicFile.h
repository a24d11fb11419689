// Whole-file rewrites that never leave a half-written file under the final name.
#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;

// Writes to a temporary file in the same folder; commit() renames it over the target.
// Destroying it without commit() leaves the old file untouched.
class AtomicFile {
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Opens for writing; throws FileError.
    void open();
    void write(const QByteArray& bytes);
    // Flushes, syncs and replaces the target; throws FileError on any failure.
    void commit();
    const QString& path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    bool m_failed = false;
};

// Replaces the file at path with bytes, atomically; throws FileError.
void WriteFileAtomic(const QString& path, const QByteArray& bytes);
