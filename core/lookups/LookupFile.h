// A look-up file held in memory and read again whenever it changes on disk, so that answers
// taken from the copy are those a fresh read would give.
#pragma once
#include "platform/FileOps.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <future>
#include <utility>

class LookupFile {
public:
    enum class State {
        Missing,   // no such file (the copy is dropped)
        Unchanged, // the copy still holds the file's content
        Reloaded,  // the content was read anew: indexes built on it must be rebuilt
    };

    // One read of a file: its bytes and the stamp they were read under.
    struct Read {
        QString path;
        bool exists = false;
        QByteArray bytes;
        FileStamp stamp;
        bool recent = false; // the stamp may not show a write made right after the read
    };
    // Reads the file at path; any thread may. Throws FileError when the file exists but
    // cannot be read.
    static Read readFile(const QString& path);
    // Takes a read made elsewhere (a read ahead) as the copy: the next refresh checks it
    // against the file as it checks any copy.
    void adopt(Read read);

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

// A look-up file with an index built on its bytes (Index::build(const QByteArray&)). The file
// may be read and indexed ahead on a worker thread; the first refresh then takes that read
// (waiting for it when needed) and answers as a read made at that moment would.
template <class Index>
class IndexedLookupFile {
public:
    void readAhead(const QString& path)
    {
        m_ahead = std::async(std::launch::async, [path] {
            Ahead a;
            a.read = LookupFile::readFile(path);
            a.index.build(a.read.bytes);
            return a;
        });
    }
    // Whether a read ahead is under way or waits to be taken.
    bool readingAhead() const { return m_ahead.valid(); }
    // Forgets the copy: the next refresh reads the file again.
    void invalidate()
    {
        m_ahead = {};
        m_file.invalidate();
        m_index = Index();
    }
    // While the hold lives, the copy brought in step once is taken as the file.
    LookupFile::Hold hold() { return LookupFile::Hold(m_file); }

    // Brings the copy and its index in step with the file at path; false when it is missing.
    // Throws FileError when it exists but cannot be read.
    bool refresh(const QString& path)
    {
        if (m_ahead.valid()) {
            // A read ahead that failed throws here, as a read done now would.
            std::future<Ahead> ahead = std::move(m_ahead);
            Ahead a = ahead.get();
            m_file.adopt(std::move(a.read));
            m_index = std::move(a.index);
        }
        switch (m_file.refresh(path)) {
        case LookupFile::State::Missing:
            m_index = Index();
            return false;
        case LookupFile::State::Reloaded:
            m_index.build(m_file.bytes());
            break;
        case LookupFile::State::Unchanged:
            break;
        }
        return true;
    }
    const QByteArray& bytes() const { return m_file.bytes(); }
    const Index& index() const { return m_index; }

private:
    struct Ahead {
        LookupFile::Read read;
        Index index;
    };
    LookupFile m_file;
    Index m_index;
    std::future<Ahead> m_ahead;
};
