#include "core/files/WorkJournal.h"
#include "platform/BackgroundThread.h"
#include "core/files/WorkFileCodec.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Memory.h"
#include "platform/OwnFiles.h"
#include <algorithm>
#include <cstring>
#include <new>

namespace {
// Records per chunk: a changed row copies at most one chunk that a write still holds.
constexpr int kChunkRecords = 512;
constexpr qsizetype kChunkBytes = qsizetype(kChunkRecords) * kWorkRecordSize;
// Rows rewritten beyond this number (a sort) are not encoded one by one at the next save: the
// writer encodes the whole file from a copy of the log instead.
constexpr int kDirtyRowsForCopy = 64;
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
    if (col >= 0 && !IsWorkFileColumn(col))
        return;
    if (m_base) {
        const int rows = m_base->log->rowCount();
        if (row >= rows)
            return;
        m_baseDirty.push_back(row);
        // Many changes since the copy (rows rewritten by a sort): a new copy is worth more.
        if (m_baseDirty.size() > size_t(kDirtyRowsForCopy))
            invalidate();
        return;
    }
    if (!m_valid || row >= m_records)
        return;
    m_dirty.push_back(row);
    // Many rows rewritten (a sort): the whole file is encoded again from a copy of the log.
    if (m_dirty.size() > size_t(kDirtyRowsForCopy))
        invalidate();
}

void WorkFileJournal::rowsRestructured()
{
    invalidate();
}

void WorkFileJournal::invalidate()
{
    m_valid = false;
    m_base.reset();
    m_baseDirty.clear();
    if (m_powerSource)
        m_encodeAhead.ask();
}

void WorkFileJournal::encodeAhead()
{
    if (m_valid || m_base)
        return;
    takeBase(m_powerSource());
    std::lock_guard lock(m_mutex);
    // A write still waiting keeps its place; the next save's job has the base encoded then.
    if (!m_pending) {
        Job job;
        job.base = m_base;
        hand(std::move(job));
    }
}

void WorkFileJournal::encodeAheadWith(std::function<QString()> power)
{
    m_powerSource = std::move(power);
}

void WorkFileJournal::takeBase(const QString& power)
{
    m_base = Base{m_log.snapshot(), ++m_baseNumber, power};
    m_baseDirty.clear();
    std::lock_guard lock(m_mutex);
    // The old image is of no use any more.
    m_chunks.clear();
    m_records = 0;
}

bool WorkFileJournal::adoptBase(const QString& power)
{
    if (!m_base || m_base->power != power)
        return false;
    {
        std::lock_guard lock(m_mutex);
        if (m_encodedBase != m_base->number)
            return false;
        m_chunks = std::move(m_encodedChunks);
        m_encodedChunks.clear();
        m_records = m_base->log->rowCount();
        m_power = power;
        m_valid = true;
    }
    m_dirty = std::move(m_baseDirty);
    m_baseDirty.clear();
    m_base.reset();
    return true;
}

WorkFileJournal::Job WorkFileJournal::jobOnBase(const QString& path, const QString& power)
{
    Job job;
    job.path = path;
    job.base = m_base;
    const int records = m_log.rowCount();
    job.size = qsizetype(records) * kWorkRecordSize;
    std::vector<int> rows = m_baseDirty;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows, [records](int r) { return r < 1 || r >= records; });
    for (int r = m_base->log->rowCount(); r < records; ++r)
        rows.push_back(r);
    job.recordBytes = QByteArray(qsizetype(rows.size()) * kWorkRecordSize, '\0');
    for (size_t i = 0; i < rows.size(); ++i)
        EncodeWorkRecord(job.recordBytes.data() + qsizetype(i) * kWorkRecordSize, m_log.row(rows[i]), power);
    job.records = std::move(rows);
    return job;
}

char* WorkFileJournal::record(int k)
{
    // A packed chunk is unpacked before it changes; data() copies a chunk that a write in
    // progress still shares, and the write keeps its own.
    Chunk& c = m_chunks[size_t(k / kChunkRecords)];
    if (c.raw.isEmpty()) {
        c.raw = qUncompress(c.packed);
        if (c.raw.size() != kChunkBytes)
            throw std::bad_alloc(); // only a lack of memory makes our own packed bytes fail
        c.packed = QByteArray();
    }
    return c.raw.data() + qsizetype(k % kChunkRecords) * kWorkRecordSize;
}

QByteArray WorkFileJournal::Chunk::bytes() const
{
    return raw.isEmpty() ? qUncompress(packed) : raw;
}

namespace {
// The first size bytes of the chunks, one after the other.
QByteArray Joined(const std::vector<WorkFileJournal::Chunk>& chunks, qsizetype size)
{
    QByteArray out;
    out.reserve(size);
    qsizetype left = size;
    for (const WorkFileJournal::Chunk& c : chunks) {
        if (left <= 0)
            break;
        threads::GiveWay();
        const QByteArray b = c.bytes();
        out.append(b.constData(), std::min(left, b.size()));
        left -= std::min(left, b.size());
    }
    return out;
}

// The records of a copy of the log, encoded with the base's power; the chunks but the last are
// packed, as the writer packs the chunks it has written.
std::vector<WorkFileJournal::Chunk> EncodeBaseChunks(const LogTable::Snapshot& log, const QString& power)
{
    std::vector<WorkFileJournal::Chunk> chunks;
    const int records = log.rowCount();
    for (int first = 0; first < records; first += kChunkRecords) {
        threads::GiveWay();
        QByteArray raw(kChunkBytes, '\0');
        const int end = std::min(records, first + kChunkRecords);
        const int from = std::max(first, 1); // record 0 stays zero
        EncodeWorkRecords(raw.data() + qsizetype(from - first) * kWorkRecordSize, log, from, end, power);
        if (end < records) {
            QByteArray packed = qCompress(raw, 1);
            packed.squeeze();
            chunks.push_back(WorkFileJournal::Chunk{QByteArray(), std::move(packed)});
        } else {
            chunks.push_back(WorkFileJournal::Chunk{std::move(raw), {}});
        }
    }
    return chunks;
}

// The chunks cut or grown to size bytes of records, the given records put in place.
std::vector<WorkFileJournal::Chunk> WithRecords(std::vector<WorkFileJournal::Chunk> chunks, qsizetype size,
                                                const std::vector<int>& records, const QByteArray& bytes)
{
    const size_t needed = size_t((size / kWorkRecordSize + kChunkRecords - 1) / kChunkRecords);
    while (chunks.size() < needed)
        chunks.push_back(WorkFileJournal::Chunk{QByteArray(kChunkBytes, '\0'), {}});
    chunks.resize(needed);
    for (size_t i = 0; i < records.size(); ++i) {
        WorkFileJournal::Chunk& c = chunks[size_t(records[i] / kChunkRecords)];
        if (c.raw.isEmpty()) {
            c.raw = qUncompress(c.packed);
            if (c.raw.size() != kChunkBytes)
                throw std::bad_alloc();
            c.packed = QByteArray();
        }
        std::memcpy(c.raw.data() + qsizetype(records[i] % kChunkRecords) * kWorkRecordSize,
                    bytes.constData() + qsizetype(i) * kWorkRecordSize, kWorkRecordSize);
    }
    return chunks;
}
} // namespace

void WorkFileJournal::sync(const QString& power)
{
    if (!m_valid && !adoptBase(power)) {
        // The whole log is encoded here: the base is not needed any more.
        m_base.reset();
        m_baseDirty.clear();
    }
    // A chunk is written in place only once the writer has let go of it; the writer lets go
    // under the same lock, so the two never touch the same bytes.
    std::lock_guard lock(m_mutex);
    const int records = m_log.rowCount();
    const size_t chunksNeeded = size_t((records + kChunkRecords - 1) / kChunkRecords);
    while (m_chunks.size() < chunksNeeded)
        m_chunks.push_back(Chunk{QByteArray(kChunkBytes, '\0'), {}});
    m_chunks.resize(chunksNeeded);

    if (!m_valid || power != m_power) {
        // Every record is encoded again: packed chunks are not worth unpacking.
        for (Chunk& c : m_chunks)
            if (c.raw.isEmpty())
                c = Chunk{QByteArray(kChunkBytes, '\0'), {}};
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

void WorkFileJournal::prime(const QByteArray& bytes, const QString& power)
{
    std::vector<int> dirty = RecordsNotAsEncoded(bytes, power);
    std::lock_guard lock(m_mutex);
    const int records = int(std::min<qsizetype>(bytes.size() / kWorkRecordSize, m_log.rowCount()));
    m_chunks.clear();
    for (int first = 0; first < records; first += kChunkRecords) {
        Chunk c{QByteArray(kChunkBytes, Qt::Uninitialized), {}};
        const int n = std::min(kChunkRecords, records - first);
        const size_t copied = size_t(n) * kWorkRecordSize;
        std::memcpy(c.raw.data(), bytes.constData() + qsizetype(first) * kWorkRecordSize, copied);
        std::memset(c.raw.data() + copied, 0, size_t(kChunkBytes) - copied);
        m_chunks.push_back(std::move(c));
    }
    if (!m_chunks.empty())
        std::memset(record(0), 0, kWorkRecordSize);
    std::erase_if(dirty, [&](int r) { return r >= records; });
    m_dirty = std::move(dirty);
    m_records = records;
    m_power = power;
    m_valid = true;
    m_giveBackAfterWrite = true;
    m_base.reset();
    m_baseDirty.clear();
    // A write still waiting keeps its place; otherwise the writer packs the new chunks.
    if (!m_pending) {
        Job job;
        job.chunks = m_chunks;
        job.size = qsizetype(m_records) * kWorkRecordSize;
        hand(std::move(job));
    }
}

QByteArray WorkFileJournal::bytes(const QString& power)
{
    // The base the writer may be encoding is worth waiting for.
    if (!m_valid && m_base)
        wait();
    sync(power);
    std::lock_guard lock(m_mutex);
    return Joined(m_chunks, qsizetype(m_records) * kWorkRecordSize);
}

std::uint64_t WorkFileJournal::submit(const QString& path, const QString& power)
{
    if (!m_valid) {
        if (!m_base || m_base->power != power)
            takeBase(power);
        if (!adoptBase(power)) {
            // The writer encodes the base (or has it under way) and puts the records changed
            // since in place: the whole log is not encoded here, nor waited for.
            Job job = jobOnBase(path, power);
            std::lock_guard lock(m_mutex);
            hand(std::move(job));
            return m_submitted;
        }
    }
    sync(power);
    Job job;
    job.path = path;
    std::uint64_t seq = 0;
    {
        std::lock_guard lock(m_mutex);
        job.chunks = m_chunks; // under the lock: the writer swaps packed chunks in
        job.size = qsizetype(m_records) * kWorkRecordSize;
        hand(std::move(job));
        seq = m_submitted;
    }
    return seq;
}

void WorkFileJournal::hand(Job job)
{
    job.seq = ++m_submitted;
    // A job still waiting is replaced: the newest state holds everything it held.
    m_pending = std::move(job);
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    m_cv.notify_all();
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
    threads::RunInBackground("work file");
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
            if (job.base) {
                std::vector<Chunk> base;
                {
                    std::lock_guard relock(m_mutex);
                    if (m_encodedBase == job.base->number)
                        base = m_encodedChunks;
                }
                if (base.empty()) {
                    base = EncodeBaseChunks(*job.base->log, job.base->power);
                    std::lock_guard relock(m_mutex);
                    m_encodedBase = job.base->number;
                    m_encodedChunks = base;
                }
                job.chunks = WithRecords(std::move(base), job.size, job.records, job.recordBytes);
                job.base.reset(); // the copy of the log goes as soon as it is not needed
            }
            if (!job.path.isEmpty()) {
                if (beforeWrite)
                    beforeWrite();
                WriteWorkFile(m_own, job.path, Joined(job.chunks, job.size));
            }
        } catch (const TarvekError& e) {
            failure = e.message();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }

        // Whether or not the write went through, the job's bytes are those of the log.
        std::vector<std::pair<size_t, QByteArray>> packed;
        try {
            packed = packChunks(job);
        } catch (const std::bad_alloc&) {
            packed.clear(); // the chunks stay as they are
        }

        lock.lock();
        // A chunk the window's thread has not changed since the job took it (a change would
        // have copied it) gives its bytes up for the packed ones.
        for (auto& [i, bytes] : packed)
            if (i < m_chunks.size() && !m_chunks[i].raw.isEmpty() &&
                m_chunks[i].raw.constData() == job.chunks[i].raw.constData())
                m_chunks[i] = Chunk{QByteArray(), std::move(bytes)};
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
        // After the first write of the file since the journal started or took a loaded file,
        // the memory that write and the packing of the file took is given back: it would
        // otherwise stay in the program's size for the rest of the session.
        if (!job.path.isEmpty() && m_giveBackAfterWrite) {
            m_giveBackAfterWrite = false;
            lock.unlock();
            memory::GiveBackFreedMemory();
            lock.lock();
        }
    }
}

std::vector<std::pair<size_t, QByteArray>> WorkFileJournal::packChunks(const Job& job)
{
    // The last chunk, where new QSOs go, stays as it is.
    std::vector<std::pair<size_t, QByteArray>> packed;
    for (size_t i = 0; i + 1 < job.chunks.size(); ++i)
        if (!job.chunks[i].raw.isEmpty()) {
            threads::GiveWay();
            QByteArray p = qCompress(job.chunks[i].raw, 1);
            p.squeeze(); // qCompress leaves room for the worst case
            packed.emplace_back(i, std::move(p));
        }
    return packed;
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
