#include "core/files/WorkJournal.h"
#include "core/files/WorkFile.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/OwnFiles.h"
#include <algorithm>
#include <cstring>

namespace {
// Records per chunk: a changed row copies at most one chunk that a write still holds.
constexpr int kChunkRecords = 512;
constexpr qsizetype kChunkBytes = qsizetype(kChunkRecords) * kWorkRecordSize;
} // namespace

WorkFileJournal::WorkFileJournal(LogTable& log, OwnFiles& own, Dialogs& dialogs)
    : m_log(log), m_own(own), m_dialogs(dialogs)
{
    m_log.addObserver(this);
}

WorkFileJournal::~WorkFileJournal()
{
    m_log.removeObserver(this);
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [this] { return !m_pending && !m_writing; });
        m_stop = true;
    }
    m_cv.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void WorkFileJournal::rowWritten(int row, int col)
{
    if (!m_valid || row >= m_records || (col >= 0 && !IsWorkFileColumn(col)))
        return;
    m_dirty.push_back(row);
    // More changes than rows: encoding the whole log again is cheaper than sorting them out.
    if (m_dirty.size() > size_t(m_records))
        m_valid = false;
}

void WorkFileJournal::rowsRestructured()
{
    m_valid = false;
}

char* WorkFileJournal::record(int k)
{
    // data() copies a chunk that a write in progress still shares; the write keeps its own.
    return m_chunks[size_t(k / kChunkRecords)].data() + qsizetype(k % kChunkRecords) * kWorkRecordSize;
}

void WorkFileJournal::sync(const QString& power)
{
    // A chunk is written in place only once the writer has let go of it; the writer lets go
    // under the same lock, so the two never touch the same bytes.
    std::lock_guard lock(m_mutex);
    const int records = m_log.rowCount();
    const size_t chunksNeeded = size_t((records + kChunkRecords - 1) / kChunkRecords);
    while (m_chunks.size() < chunksNeeded)
        m_chunks.emplace_back(kChunkBytes, '\0');
    m_chunks.resize(chunksNeeded);

    if (!m_valid || power != m_power) {
        std::memset(record(0), 0, kWorkRecordSize);
        for (int r = 1; r < records; ++r)
            EncodeWorkRecord(record(r), m_log.row(r), power);
        m_power = power;
    } else {
        for (int r : m_dirty)
            if (r >= 1 && r < records)
                EncodeWorkRecord(record(r), m_log.row(r), power);
        for (int r = std::max(m_records, 1); r < records; ++r)
            EncodeWorkRecord(record(r), m_log.row(r), power);
    }
    m_dirty.clear();
    m_records = records;
    m_valid = true;
}

QByteArray WorkFileJournal::bytes(const QString& power)
{
    sync(power);
    QByteArray out;
    out.reserve(qsizetype(m_records) * kWorkRecordSize);
    qsizetype left = qsizetype(m_records) * kWorkRecordSize;
    for (const QByteArray& c : m_chunks) {
        out.append(c.constData(), std::min(left, c.size()));
        left -= std::min(left, c.size());
    }
    return out;
}

std::uint64_t WorkFileJournal::submit(const QString& path, const QString& power)
{
    sync(power);
    Job job;
    job.path = path;
    job.chunks = m_chunks;
    job.size = qsizetype(m_records) * kWorkRecordSize;
    {
        std::lock_guard lock(m_mutex);
        job.seq = ++m_submitted;
        // A write still waiting is replaced: the newest state holds everything it held.
        m_pending = std::move(job);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_cv.notify_all();
    return m_submitted;
}

void WorkFileJournal::save(const QString& path, const QString& power)
{
    submit(path, power);
}

void WorkFileJournal::saveNow(const QString& path, const QString& power)
{
    const std::uint64_t seq = submit(path, power);
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [&] { return m_done >= seq; });
    if (m_failedSeq == seq && m_unreported) {
        const QString message = *m_unreported;
        m_unreported.reset();
        throw FileError(message);
    }
}

void WorkFileJournal::wait()
{
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [this] { return !m_pending && !m_writing; });
}

void WorkFileJournal::setBeforeWrite(std::function<void()> hook)
{
    std::lock_guard lock(m_mutex);
    m_beforeWrite = std::move(hook);
}

void WorkFileJournal::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_cv.wait(lock, [this] { return m_pending || m_stop; });
        if (!m_pending)
            return;
        Job job = std::move(*m_pending);
        m_pending.reset();
        m_writing = true;
        const std::function<void()> beforeWrite = m_beforeWrite;
        lock.unlock();

        std::optional<QString> failure;
        try {
            if (beforeWrite)
                beforeWrite();
            QByteArray bytes;
            bytes.reserve(job.size);
            qsizetype left = job.size;
            for (const QByteArray& c : job.chunks) {
                bytes.append(c.constData(), std::min(left, c.size()));
                left -= std::min(left, c.size());
            }
            WriteWorkFile(m_own, job.path, bytes);
        } catch (const TarvekError& e) {
            failure = e.message();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }

        lock.lock();
        job.chunks.clear();
        m_writing = false;
        m_done = job.seq;
        if (failure) {
            m_failedSeq = job.seq;
            const bool posted = m_unreported.has_value();
            m_unreported = failure;
            if (!posted)
                QMetaObject::invokeMethod(&m_reporter, [this] { reportFailure(); }, Qt::QueuedConnection);
        }
        m_cv.notify_all();
    }
}

void WorkFileJournal::reportFailure()
{
    std::optional<QString> message;
    {
        std::lock_guard lock(m_mutex);
        message.swap(m_unreported);
    }
    if (message)
        m_dialogs.showError(*message);
}
