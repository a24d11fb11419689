// The work file kept after every QSO without the window waiting for the disk. The encoded file
// lives in memory beside the log and follows it row by row: a commit re-encodes the rows it
// wrote, not the whole log. The whole file is then written, atomically as every log file, by
// a writer thread of its own; requests that arrive while it writes are merged into one write
// of the newest state. Once the writer has finished, the file on disk holds every committed
// QSO. The chunks of records a write has taken are then packed by the writer, so the encoded
// file of a long log takes a fraction of its size in memory; a chunk is unpacked when one of
// its rows changes.
#pragma once
#include "core/log/LogTable.h"
#include "core/log/OnceLater.h"
#include <QByteArray>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

class Dialogs;
class OwnFiles;

class WorkFileJournal : private LogTable::Observer {
public:
    // A chunk of the encoded file: its bytes, or those bytes packed once a write has taken
    // them (the records of a long log then take a fraction of their size in memory).
    struct Chunk {
        QByteArray raw;
        QByteArray packed; // set only while raw is empty
        QByteArray bytes() const;
    };

    // Failed writes are shown through dialogs on the thread that builds the journal.
    WorkFileJournal(LogTable& log, OwnFiles& own, Dialogs& dialogs);
    // Waits for the last write.
    ~WorkFileJournal() override;
    WorkFileJournal(const WorkFileJournal&) = delete;
    WorkFileJournal& operator=(const WorkFileJournal&) = delete;

    // Hands the log, encoded with the given power, to the writer for the file at path and
    // returns at once. A write that fails is shown as an error from the event loop; the next
    // save writes the whole file again.
    void save(const QString& path, const QString& power);
    // save, then waits for that write; throws its FileError (which is then not shown).
    void saveNow(const QString& path, const QString& power);
    // Waits until the writer has finished the last write asked for.
    void wait();

    // Takes the bytes of a work file the log has just been loaded from, its rows decoded from
    // them in the same order, as the log's encoded file with power: the next save encodes only
    // what changed since, and the records not as EncodeWorkRecord writes them. The chunks are
    // packed on the writer thread.
    void prime(const QByteArray& bytes, const QString& power);

    // The work file of the log as it stands, encoded with power: EncodeWorkFile's bytes.
    QByteArray bytes(const QString& power);

    // Runs on the writer thread before each write (tests slow the writer down with it).
    void setBeforeWrite(std::function<void()> hook);

    // Once rows were removed, reordered, replaced or many of them rewritten (a sort, a
    // deletion, a clean-up, an import), the whole file must be encoded again. The writer thread
    // does that from a copy of the log: a save then encodes only the rows changed since the
    // copy, and does not wait for the writer. With a source of the power the next save will
    // use, the copy is taken and encoded as soon as the event loop runs after the change;
    // without one, by the next save.
    void encodeAheadWith(std::function<QString()> power);

private:
    // The whole file encoded from a copy of the log, as the base that later changes go on.
    struct Base {
        std::shared_ptr<const LogTable::Snapshot> log;
        std::uint64_t number = 0; // of the copy: each copy taken counts one
        QString power;
    };
    struct Job {
        QString path; // empty: the chunks are only packed, or the base only encoded
        std::vector<Chunk> chunks; // shared with the image until it changes
        qsizetype size = 0;
        std::uint64_t seq = 0;
        // With a base: the chunks are the base's, then the records below are put in place.
        std::optional<Base> base;
        std::vector<int> records;
        QByteArray recordBytes; // the records' bytes, one after the other
    };

    void rowWritten(int row, int col) override;
    void rowsRestructured() override;
    // The image no longer stands for the log: the whole file is encoded again from a copy.
    void invalidate();
    // Takes a copy of the log and hands it to the writer to encode (once the change is over).
    void encodeAhead();
    // Takes a copy of the log as the base of the next saves, to be encoded with power.
    void takeBase(const QString& power);
    // Takes the base's chunks as the encoded file once the writer has made them.
    bool adoptBase(const QString& power);
    // A job writing the file as the base and the records changed since make it.
    Job jobOnBase(const QString& path, const QString& power);
    void sync(const QString& power);
    char* record(int k);
    std::uint64_t submit(const QString& path, const QString& power);
    // Hands the job to the writer thread (under m_mutex).
    void hand(Job job);
    void run();
    // The chunks of a job but its last, packed (on the writer thread).
    static std::vector<std::pair<size_t, QByteArray>> packChunks(const Job& job);
    void reportFailure();

    LogTable& m_log;
    OwnFiles& m_own;
    Dialogs& m_dialogs;

    // The encoded file: records 0 .. m_records - 1 in chunks of a fixed number of records.
    std::vector<Chunk> m_chunks;
    int m_records = 0;
    QString m_power;
    bool m_valid = false;
    std::vector<int> m_dirty; // rows below m_records rewritten since the last sync

    // Encoding ahead after a restructuring of the log.
    std::function<QString()> m_powerSource;
    OnceLater m_encodeAhead{[this] { encodeAhead(); }};
    std::optional<Base> m_base;         // the copy being encoded, while the image is not valid
    std::vector<int> m_baseDirty;       // rows of the copy rewritten since it was taken
    std::uint64_t m_baseNumber = 0;

    // Shared with the writer thread.
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::optional<Job> m_pending;
    bool m_writing = false;
    // The next write gives the freed memory back (the first since the start or a loaded file).
    bool m_giveBackAfterWrite = true;
    bool m_stop = false;
    std::uint64_t m_submitted = 0;
    std::uint64_t m_done = 0;
    std::uint64_t m_failedSeq = 0;       // the last write that failed
    std::optional<QString> m_unreported; // its message, until shown or thrown
    std::function<void()> m_beforeWrite;
    std::thread m_thread;
    std::uint64_t m_encodedBase = 0;    // the number of the base whose chunks follow
    std::vector<Chunk> m_encodedChunks;

    QObject m_reporter; // lives on the journal's own thread; failures are shown through it
};
