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
#include <QByteArray>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <functional>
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

private:
    struct Job {
        QString path; // empty: the chunks are only packed
        std::vector<Chunk> chunks; // shared with the image until it changes
        qsizetype size = 0;
        std::uint64_t seq = 0;
    };

    void rowWritten(int row, int col) override;
    void rowsRestructured() override;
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

    // Shared with the writer thread.
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::optional<Job> m_pending;
    bool m_writing = false;
    bool m_stop = false;
    std::uint64_t m_submitted = 0;
    std::uint64_t m_done = 0;
    std::uint64_t m_failedSeq = 0;       // the last write that failed
    std::optional<QString> m_unreported; // its message, until shown or thrown
    std::function<void()> m_beforeWrite;
    std::thread m_thread;

    QObject m_reporter; // lives on the journal's own thread; failures are shown through it
};
