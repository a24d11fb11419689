// A look-up file held in memory and read again whenever it changes on disk, so that answers
// taken from the copy are those a fresh read would give.
#pragma once
#include "platform/FileOps.h"
#include <QByteArray>
#include <QString>
#include <cstdint>

class LookupFile {
public:
    enum class State {
        Missing,   // no such file (the copy is dropped)
        Unchanged, // the copy still holds the file's content
        Reloaded,  // the content was read anew: indexes built on it must be rebuilt
    };

    // Brings the copy in step with the file at path. Throws FileError when the file exists
    // but cannot be read.
    State refresh(const QString& path);
    // The file's bytes as last read.
    const QByteArray& bytes() const { return m_bytes; }
    // Forgets the copy: the next refresh reads the file again.
    void invalidate();

private:
    QString m_path;
    bool m_loaded = false;
    FileStamp m_stamp;
    // The stamp was taken so soon after the file's last write that another write within the
    // same timestamp tick would not show; until that is ruled out, the content is compared.
    bool m_recent = false;
    QByteArray m_bytes;
};
