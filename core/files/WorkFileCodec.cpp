#include "core/files/WorkFileCodec.h"
#include "core/entry/ModeTable.h"
#include "platform/Codec.h"
#include "platform/OwnFiles.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace C = TLogColumn;

namespace {

struct Field {
    int column; // log column, or -1 for the power
    int capacity;
};

// The 17 fields in record order; the five reserved fields of 20 bytes follow.
constexpr Field kFields[] = {
    {-1, 4},
    {C::date, 10},
    {C::time, 5},
    {C::mode, kModeNameCapacity},
    {C::band, 7},
    {C::op, 15},
    {C::station, 15},
    {C::MY_KORU_REF, 12},
    {C::MY_WFF, 12},
    {C::My_locator, 6},
    {C::RSTR, 3},
    {C::RSTS, 3},
    {C::His_Call, 15},
    {C::His_KORU_REF, 12},
    {C::HIS_WFF, 12},
    {C::His_locator, 6},
    {C::his_name, 20},
};
constexpr int kReservedFields = 5;
constexpr int kReservedCapacity = 20;

constexpr int RecordSize()
{
    int n = 0;
    for (const Field& f : kFields)
        n += f.capacity + 1;
    return n + kReservedFields * (kReservedCapacity + 1);
}
static_assert(RecordSize() == kWorkRecordSize);

// Writes text into a zeroed field at out: the length byte, then the text's first capacity bytes.
void PutField(char* out, const QString& text, int capacity)
{
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        const int n = std::min(int(text.size()), capacity);
        out[0] = char(n);
        for (int i = 0; i < n; ++i)
            out[1 + i] = char(text.at(i).unicode());
        return;
    }
    const QByteArray bytes = codec::ToCp1252(text);
    const int n = std::min(int(bytes.size()), capacity);
    out[0] = char(n);
    std::memcpy(out + 1, bytes.constData(), size_t(n));
}

QString GetField(const char* in, int capacity)
{
    const int n = std::min(int(static_cast<unsigned char>(in[0])), capacity);
    return codec::FromCp1252(in + 1, n);
}

} // namespace

void EncodeWorkRecord(char* out, const LogTable::Row& row, const QString& power)
{
    std::memset(out, 0, kWorkRecordSize);
    for (const Field& f : kFields) {
        PutField(out, f.column < 0 ? power : row[size_t(f.column)], f.capacity);
        out += f.capacity + 1;
    }
    // The reserved fields stay zero: length 0.
}

namespace {
// The number of parts InParts cuts a file of so many records into.
constexpr qsizetype kPartRecords = 1024;
qsizetype PartsOf(qsizetype records)
{
    return std::max<qsizetype>(1, (records - 1 + kPartRecords - 1) / kPartRecords);
}

// Calls work(part, first, last) for the records 1 .. records - 1 of a file, in parts of
// consecutive records (PartsOf). This thread and up to three helper threads take the parts in
// turn; this one waits only for the parts a helper has taken, so a helper that is late to run,
// or cannot be started, costs nothing: this thread then does the parts itself. A part's work
// writes only what belongs to its own records.
template <typename Work>
void InParts(qsizetype records, const Work& work)
{
    const qsizetype parts = PartsOf(records);
    struct Shared {
        std::mutex mutex;
        std::condition_variable cv;
        qsizetype next = 0;  // the first part not yet taken
        qsizetype taken = 0; // parts taken by helpers and not yet done
        std::function<void(qsizetype)> run;
    };
    auto shared = std::make_shared<Shared>();
    shared->run = [&work, records](qsizetype p) {
        work(p, 1 + p * kPartRecords, std::min(records, 1 + (p + 1) * kPartRecords));
    };
    const auto help = [](const std::shared_ptr<Shared>& s, qsizetype parts) {
        std::unique_lock lock(s->mutex);
        while (s->next < parts) {
            const qsizetype p = s->next++;
            ++s->taken;
            lock.unlock();
            s->run(p);
            lock.lock();
            --s->taken;
        }
        s->cv.notify_all();
    };
    const qsizetype helpers = std::min<qsizetype>(3, parts - 1);
    for (qsizetype h = 0; h < helpers; ++h) {
        try {
            std::thread([s = shared, parts, help] { help(s, parts); }).detach();
        } catch (const std::system_error&) {
            break; // this thread does the parts no helper takes
        }
    }
    std::unique_lock lock(shared->mutex);
    while (shared->next < parts) {
        const qsizetype p = shared->next++;
        lock.unlock();
        shared->run(p);
        lock.lock();
    }
    shared->cv.wait(lock, [&] { return shared->taken == 0; });
}

// Eight bytes as one number.
std::uint64_t Load8(const unsigned char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Every field takes at most 24 bytes: three words read back from its end cover it.
constexpr int kMostFieldBytes = 24;
static_assert(kReservedCapacity + 1 <= kMostFieldBytes);
static_assert(std::all_of(std::begin(kFields), std::end(kFields), [](const Field& f) { return f.capacity + 1 <= kMostFieldBytes; }));

// Whether the bytes of a field from 'from' to its end are all zero. The last 24 bytes before the
// end are read as three words, with the bytes before 'from' left out of each, so no length
// makes a branch; the bytes before a record's first field are those of the record before it.
bool ZeroFrom(const unsigned char* from, const unsigned char* end)
{
    // The bytes of a word kept when its first k bytes are left out (little-endian or not, the
    // word holds the bytes in memory order once read back the same way).
    static const std::array<std::uint64_t, 9> kKept = [] {
        std::array<std::uint64_t, 9> kept{};
        for (int k = 0; k <= 8; ++k) {
            unsigned char bytes[8];
            for (int i = 0; i < 8; ++i)
                bytes[i] = i < k ? 0 : 0xff;
            kept[size_t(k)] = Load8(bytes);
        }
        return kept;
    }();
    std::uint64_t any = 0;
    for (int w = kMostFieldBytes / 8; w >= 1; --w) {
        const unsigned char* at = end - 8 * w;
        const std::ptrdiff_t skip = std::clamp<std::ptrdiff_t>(from - at, 0, 8);
        any |= Load8(at) & kKept[size_t(skip)];
    }
    return any == 0;
}
} // namespace

std::vector<int> RecordsNotAsEncoded(const QByteArray& bytes, const QString& power)
{
    char powerField[kFields[0].capacity + 1] = {};
    PutField(powerField, power, kFields[0].capacity);
    const qsizetype records = bytes.size() / kWorkRecordSize;
    if (records < 2)
        return {};
    std::vector<std::vector<int>> found(size_t(PartsOf(records))); // by part, each in the order of its records
    InParts(records, [&](qsizetype part, qsizetype first, qsizetype last) {
        for (qsizetype k = first; k < last; ++k) {
            const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData() + k * kWorkRecordSize);
            bool same = std::memcmp(in, powerField, sizeof powerField) == 0;
            const unsigned char* field = in + sizeof powerField;
            const unsigned char* const end = in + kWorkRecordSize;
            for (size_t f = 1; f < std::size(kFields) + kReservedFields; ++f) {
                const int capacity = f < std::size(kFields) ? kFields[f].capacity : kReservedCapacity;
                const int n = field[0];
                // Every byte of a text reads as a character that is written back as the same byte.
                // Both tests run for every field (no branch to mispredict); one that fails clears same.
                const bool fits = n <= (f < std::size(kFields) ? capacity : 0);
                const bool padded = ZeroFrom(field + 1 + std::min(n, capacity), field + 1 + capacity);
                same &= fits & padded;
                field += capacity + 1;
            }
            if (!same || field != end)
                found[size_t(part)].push_back(int(k));
        }
    });
    std::vector<int> out;
    for (const std::vector<int>& part : found)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

bool IsWorkFileColumn(int col)
{
    for (const Field& f : kFields)
        if (f.column == col)
            return true;
    return false;
}

namespace {
// Writes the records of rows first .. last - 1 of the log or of a copy of it, one after the
// other, from out on.
template <typename Cells>
void EncodeRows(char* records, const Cells& log, int first, int last, const QString& power)
{
    std::memset(records, 0, size_t(std::max(last - first, 0)) * kWorkRecordSize);
    for (int r = first; r < last; ++r) {
        char* out = records + qsizetype(r - first) * kWorkRecordSize;
        for (const Field& f : kFields) {
            // A text the row above holds in the same column has the bytes it has there.
            if (f.column >= 0 && r > first && log.cellId(f.column, r) == log.cellId(f.column, r - 1))
                std::memcpy(out, out - kWorkRecordSize, size_t(f.capacity) + 1);
            else
                PutField(out, f.column < 0 ? power : log.cell(f.column, r), f.capacity);
            out += f.capacity + 1;
        }
        // The reserved fields stay zero: length 0.
    }
}
} // namespace

void EncodeWorkRecords(char* out, const LogTable::Snapshot& log, int first, int last, const QString& power)
{
    EncodeRows(out, log, first, last, power);
}

QByteArray EncodeWorkFile(const LogTable& log, const QString& power)
{
    const int records = std::max(log.rowCount(), 1);
    QByteArray bytes(qsizetype(records) * kWorkRecordSize, Qt::Uninitialized);
    std::memset(bytes.data(), 0, kWorkRecordSize);
    // The log is only read meanwhile.
    char* out = bytes.data();
    if (records > 1)
        InParts(records, [&](qsizetype, qsizetype first, qsizetype last) {
            EncodeRows(out + first * kWorkRecordSize, log, int(first), int(last), power);
        });
    return bytes;
}

bool WorkFileHoldsQso(const QByteArray& bytes)
{
    if (bytes.size() % kWorkRecordSize != 0)
        return true;
    const int powerField = kFields[0].capacity + 1;
    for (qsizetype at = kWorkRecordSize; at < bytes.size(); at += kWorkRecordSize) {
        const char* in = bytes.constData() + at + powerField;
        for (size_t f = 1; f < std::size(kFields); ++f) {
            if (in[0] != 0)
                return true;
            in += kFields[f].capacity + 1;
        }
    }
    return false;
}

void WriteWorkFile(OwnFiles& own, const QString& path, const QByteArray& bytes, const std::function<void()>& beforeReplace)
{
    own.write(path, bytes, WorkFileHoldsQso, beforeReplace);
}

WorkFileContent DecodeWorkFile(const QByteArray& bytes)
{
    WorkFileContent content;
    content.bytes = bytes;
    const qsizetype records = bytes.size() / kWorkRecordSize;
    content.rows.reserve(size_t(std::max<qsizetype>(records - 1, 0)));
    for (qsizetype k = 1; k < records; ++k) {
        const char* in = bytes.constData() + k * kWorkRecordSize;
        // A field whose bytes equal those of the record before shares that record's text:
        // operator, station, own summit, date, band and mode repeat from QSO to QSO.
        const LogTable::Row* prev = content.rows.empty() ? nullptr : &content.rows.back();
        LogTable::Row row;
        for (const Field& f : kFields) {
            if (f.column < 0) {
                content.power = GetField(in, f.capacity);
            } else {
                const int len = std::min(int(static_cast<unsigned char>(in[0])), f.capacity);
                if (prev && std::memcmp(in, in - kWorkRecordSize, size_t(len) + 1) == 0)
                    row[size_t(f.column)] = (*prev)[size_t(f.column)];
                else
                    row[size_t(f.column)] = GetField(in, f.capacity);
            }
            in += f.capacity + 1;
        }
        content.rows.push_back(std::move(row));
    }
    return content;
}

int CountValuesBeyondWorkFile(const LogTable::NewRows& rows, int first)
{
    int n = 0;
    for (int i = first; i < rows.count(); ++i)
        for (const Field& f : kFields) {
            if (f.column < 0)
                continue;
            // A text has at least as many characters as bytes: only longer ones are counted.
            const QString& text = rows.cell(f.column, i);
            if (text.size() > f.capacity && codec::Cp1252Length(text) > f.capacity)
                ++n;
        }
    return n;
}

bool LooksLikeWorkFile(const QByteArray& bytes)
{
    const qsizetype gap = std::min<qsizetype>(bytes.size(), kWorkRecordSize);
    return std::all_of(bytes.constData(), bytes.constData() + gap, [](char c) { return c == 0; });
}
