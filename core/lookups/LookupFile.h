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

    // While a Hold lives, a copy that was brought in step once is taken as the file's content:
    // a whole-log pass reads each look-up file once, at its start, instead of checking the file
    // on every row.
    class Hold {
    public:
        explicit Hold(LookupFile& f) : m_f(f) { ++m_f.m_holds; }
        ~Hold()
        {
            if (--m_f.m_holds == 0)
                m_f.m_heldInStep = false;
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        LookupFile& m_f;
    };

private:
    State check(const QString& path);
    QString m_path;
    bool m_loaded = false;
    FileStamp m_stamp;
    // The stamp was taken so soon after the file's last write that another write within the
    // same timestamp tick would not show; until that is ruled out, the content is compared.
    bool m_recent = false;
    QByteArray m_bytes;
    int m_holds = 0;
    bool m_heldInStep = false; // brought in step with the file while held
};
