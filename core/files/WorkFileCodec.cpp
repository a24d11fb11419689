#include "core/files/WorkFileCodec.h"
#include "core/entry/ModeTable.h"
#include "platform/Codec.h"
#include "platform/OwnFiles.h"
#include <algorithm>
#include <cstring>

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

std::vector<int> RecordsNotAsEncoded(const QByteArray& bytes, const QString& power)
{
    char powerField[kFields[0].capacity + 1] = {};
    PutField(powerField, power, kFields[0].capacity);
    std::vector<int> out;
    const qsizetype records = bytes.size() / kWorkRecordSize;
    for (qsizetype k = 1; k < records; ++k) {
        const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData() + k * kWorkRecordSize);
        bool same = std::memcmp(in, powerField, sizeof powerField) == 0;
        const unsigned char* field = in + sizeof powerField;
        const unsigned char* const end = in + kWorkRecordSize;
        for (size_t f = 1; same && f < std::size(kFields) + kReservedFields; ++f) {
            const int capacity = f < std::size(kFields) ? kFields[f].capacity : kReservedCapacity;
            const int n = field[0];
            // Every byte of a text reads as a character that is written back as the same byte.
            same = n <= (f < std::size(kFields) ? capacity : 0) &&
                   std::all_of(field + 1 + n, field + 1 + capacity, [](unsigned char b) { return b == 0; });
            field += capacity + 1;
        }
        if (!same || field != end)
            out.push_back(int(k));
    }
    return out;
}

bool IsWorkFileColumn(int col)
{
    for (const Field& f : kFields)
        if (f.column == col)
            return true;
    return false;
}

QByteArray EncodeWorkFile(const LogTable& log, const QString& power)
{
    const int records = std::max(log.rowCount(), 1);
    QByteArray bytes(qsizetype(records) * kWorkRecordSize, '\0');
    for (int r = 1; r < log.rowCount(); ++r)
        EncodeWorkRecord(bytes.data() + qsizetype(r) * kWorkRecordSize, log.row(r), power);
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
