#include "core/files/AdifImport.h"
#include "core/files/AdifExport.h"
#include "core/files/CsvExport.h"
#include "core/lookups/Locator.h"
#include "core/lookups/Summits.h"
#include "core/Program.h"
#include "platform/Codec.h"
#include "platform/Text.h"
#include <QHash>
#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <memory>
#include <system_error>
#include <thread>

namespace {

namespace C = TLogColumn;

// The import reads the file's bytes as they are; ScanAdifFields reads the characters of a text.
// Both go through the same scan, on either kind of character.
using Byte = unsigned char;

// The line ends between two positions: CR LF, LF and a lone CR each end a line, so every LF
// counts, and every CR not before an LF.
template <typename Ch>
int LineEnds(const Ch* chars, qsizetype n, qsizetype from, qsizetype to)
{
    int ends = 0;
    for (qsizetype i = from; i < to; ++i) {
        const Ch c = chars[i];
        const Ch next = i + 1 < n ? chars[i + 1] : Ch(0);
        ends += int(c == '\n') + int(c == '\r' && next != '\n');
    }
    return ends;
}

// The line a position stands on (from 1).
template <typename Ch>
int LineAt(const Ch* chars, qsizetype n, qsizetype pos)
{
    return 1 + LineEnds(chars, n, 0, pos);
}

// A decimal length of at most 9 digits; anything else gives -1.
template <typename Ch>
qsizetype ParseLength(const Ch* s, qsizetype len)
{
    if (len <= 0 || len > 9)
        return -1;
    qsizetype n = 0;
    for (qsizetype k = 0; k < len; ++k) {
        if (s[k] < '0' || s[k] > '9')
            return -1;
        n = n * 10 + (s[k] - '0');
    }
    return n;
}

// The first '<' from a position on, -1 when there is none.
qsizetype IndexOfTagStart(const char16_t* chars, qsizetype n, qsizetype from)
{
    return QStringView(chars, n).indexOf(u'<', from);
}
qsizetype IndexOfTagStart(const Byte* chars, qsizetype n, qsizetype from)
{
    const void* at = std::memchr(chars + from, '<', size_t(n - from));
    return at ? static_cast<const Byte*>(at) - chars : -1;
}

// Calls onField(nameStart, nameEnd, valueStart, valueLength, tagStart) for every tag of the
// characters from position 'from' on, in order: the name as written and the position of the
// tag's "<" (see ScanAdifFields). A scan stops where onField returns false, and gives the
// position where it stands, n at the end: a scan from there goes on as this one would have.
template <typename Ch, typename OnField>
qsizetype ScanTags(const Ch* chars, qsizetype n, qsizetype from, OnField&& onField)
{
    qsizetype pos = from; // where the scan stands
    while (pos < n) {
        // Between fields there is mostly a blank or a line end: a few characters looked at
        // first, the fast search for longer text.
        qsizetype lt = pos;
        const qsizetype near = std::min(n, pos + 8);
        while (lt < near && chars[lt] != '<')
            ++lt;
        if (lt == near) {
            lt = near < n ? IndexOfTagStart(chars, n, near) : -1;
            if (lt < 0)
                break;
        }
        // The tag ends at the next ">" of the same line; a later "<" starts the tag anew.
        qsizetype gt = lt + 1;
        qsizetype colon = -1;
        for (; gt < n; ++gt) {
            const Ch c = chars[gt];
            if (c > '>' || (c >= '0' && c <= '9'))
                continue; // letters, digits and '_': what names and lengths are made of
            if (c == '>' || c == '\n' || c == '\r')
                break;
            if (c == '<') {
                lt = gt;
                colon = -1;
            } else if (c == ':' && colon < 0) {
                colon = gt;
            }
        }
        if (gt >= n || chars[gt] != '>') {
            pos = gt;
            continue;
        }
        qsizetype len = 0;
        if (colon >= 0) {
            // The length ends at the type's ":" when there is one.
            qsizetype end = colon + 1;
            while (end < gt && chars[end] != ':')
                ++end;
            len = ParseLength(chars + colon + 1, end - colon - 1);
        }
        const qsizetype start = gt + 1;
        if (len < 0 || len > n - start)
            len = 0;
        pos = start + len;
        if (!onField(lt + 1, colon >= 0 ? colon : gt, start, len, lt))
            return pos;
    }
    return n;
}

// Eight bytes as one number.
std::uint64_t Load8(const Byte* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

bool IsAscii(QByteArrayView s)
{
    const auto* b = reinterpret_cast<const Byte*>(s.data());
    const qsizetype n = s.size();
    std::uint64_t all = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8)
        all |= Load8(b + i);
    for (; i < n; ++i)
        all |= b[i];
    return (all & 0x8080808080808080ull) == 0;
}

// Whether two pieces of bytes are the same, compared eight or four at a time, the last ones
// read back from the end.
inline bool SameBytes(QByteArrayView a, QByteArrayView b)
{
    const auto n = std::size_t(a.size());
    if (n != std::size_t(b.size()))
        return false;
    const auto* x = reinterpret_cast<const Byte*>(a.data());
    const auto* y = reinterpret_cast<const Byte*>(b.data());
    if (n >= 8) {
        std::uint64_t differ = Load8(x + n - 8) ^ Load8(y + n - 8);
        for (std::size_t i = 0; i + 8 < n; i += 8)
            differ |= Load8(x + i) ^ Load8(y + i);
        return differ == 0;
    }
    if (n >= 4) {
        std::uint32_t x0, x1, y0, y1;
        std::memcpy(&x0, x, 4);
        std::memcpy(&x1, x + n - 4, 4);
        std::memcpy(&y0, y, 4);
        std::memcpy(&y1, y + n - 4, 4);
        return ((x0 ^ y0) | (x1 ^ y1)) == 0;
    }
    // Up to three bytes: the first, the middle and the last one.
    return n == 0 || (x[0] == y[0] && x[n / 2] == y[n / 2] && x[n - 1] == y[n - 1]);
}

// What a tag does, in the order its names are compared.
enum class Tag {
    Operator, StationCall, QsoDate, TimeOn, Band, Mode, Call, OwnRef, HisRef, OwnWwff, SigInfo, Grid, MyGrid,
    Name, Country, RstSent, RstRcvd, EndOfHeader, EndOfRecord
};

// The tag names of an import, kept by their length, first and last letter: a field's name is
// compared with the few names that share them. The first name of the list wins when a chosen
// tag repeats one.
class TagTable {
public:
    explicit TagTable(const StationSetup& s)
    {
        const std::pair<QString, Tag> order[] = {
            {QStringLiteral("OPERATOR"), Tag::Operator},
            {QStringLiteral("STATION_CALLSIGN"), Tag::StationCall},
            {QStringLiteral("QSO_DATE"), Tag::QsoDate},
            {QStringLiteral("TIME_ON"), Tag::TimeOn},
            {QStringLiteral("BAND"), Tag::Band},
            {QStringLiteral("MODE"), Tag::Mode},
            {QStringLiteral("CALL"), Tag::Call},
            {text::UpperAscii(ChosenTag(s.tag(TagCombo::MyKoru).text)), Tag::OwnRef},
            {text::UpperAscii(ChosenTag(s.tag(TagCombo::HisKoru).text)), Tag::HisRef},
            {text::UpperAscii(ChosenTag(s.tag(TagCombo::Wff).text)), Tag::OwnWwff},
            {QStringLiteral("SIG_INFO"), Tag::SigInfo},
            {QStringLiteral("GRIDSQUARE"), Tag::Grid},
            {QStringLiteral("MY_GRIDSQUARE"), Tag::MyGrid},
            {QStringLiteral("NAME"), Tag::Name},
            {QStringLiteral("COUNTRY"), Tag::Country},
            {QStringLiteral("RST_SENT"), Tag::RstSent},
            {QStringLiteral("RST_RCVD"), Tag::RstRcvd},
            {QStringLiteral("EOH"), Tag::EndOfHeader},
            {QStringLiteral("EOR"), Tag::EndOfRecord},
        };
        for (const auto& [name, tag] : order) {
            const char16_t* chars = QStringView(name).utf16();
            if (!name.isEmpty() && !find(chars, name.size()))
                m_buckets[Bucket(chars, name.size())].push_back({name, tag});
        }
    }

    // The tag of a name as written in the file: its ASCII letters in any case.
    template <typename Ch>
    const Tag* find(const Ch* raw, qsizetype len) const
    {
        if (len <= 0)
            return nullptr;
        for (const Entry& e : m_buckets[Bucket(raw, len)]) {
            if (e.name.size() != len)
                continue;
            const char16_t* upper = QStringView(e.name).utf16();
            qsizetype k = 0;
            while (k < len && text::UpperAsciiChar(char16_t(raw[k])) == upper[k])
                ++k;
            if (k == len)
                return &e.tag;
        }
        return nullptr;
    }

private:
    struct Entry {
        QString name;
        Tag tag;
    };
    static constexpr size_t kBuckets = 64;
    template <typename Ch>
    static size_t Bucket(const Ch* name, qsizetype len)
    {
        const size_t first = text::UpperAsciiChar(char16_t(name[0]));
        const size_t last = text::UpperAsciiChar(char16_t(name[len - 1]));
        return (size_t(len) * 7 + first * 3 + last) % kBuckets;
    }
    std::array<std::vector<Entry>, kBuckets> m_buckets;
};

// A field of the file that the import reads: its tag, where its "<" stands and its value.
struct FoundField {
    qsizetype tagStart;
    qsizetype valueStart;
    qsizetype valueLength;
    Tag tag;
};

// The fields of a file that the import reads, a few thousand at a time, in the order of the file.
// A helper thread finds them ahead while the rows are made of those found before; when none is
// found ahead, the reader finds the next ones itself instead of waiting for the helper, so a
// helper that is late to run, or cannot be started, costs nothing. One scan goes through the
// bytes in order, as ScanTags reads them, passed from one thread to the other. The bytes and the
// tag table must outlive the finder; the helper touches them only while the finder waits.
class FieldFinder {
public:
    FieldFinder(QByteArrayView bytes, const TagTable& tags) : m_state(std::make_shared<State>(bytes, tags))
    {
        try {
            std::thread(Help, m_state).detach();
        } catch (const std::system_error&) {
            // No helper: the reader finds every field itself.
        }
    }
    ~FieldFinder()
    {
        std::unique_lock lock(m_state->mutex);
        m_state->stop = true;
        m_state->cv.notify_all();
        m_state->cv.wait(lock, [this] { return !m_state->scanning; });
    }
    FieldFinder(const FieldFinder&) = delete;
    FieldFinder& operator=(const FieldFinder&) = delete;

    // The next fields in the order of the file; none at its end.
    std::vector<FoundField> next()
    {
        State& s = *m_state;
        std::unique_lock lock(s.mutex);
        for (;;) {
            if (!s.ready.empty()) {
                std::vector<FoundField> fields = std::move(s.ready.front());
                s.ready.pop_front();
                s.cv.notify_all();
                return fields;
            }
            if (s.failure)
                std::rethrow_exception(s.failure);
            if (s.end)
                return {};
            if (!s.scanning) {
                // Nothing found ahead and no one finding it: the next fields are found here.
                std::vector<FoundField> fields = s.scanNext(lock, false);
                if (!fields.empty())
                    return fields;
                continue;
            }
            s.cv.wait(lock);
        }
    }

private:
    static constexpr std::size_t kChunk = 2048; // fields found at a time
    static constexpr std::size_t kAhead = 32;   // sets of fields found ahead and not yet taken, at most

    struct State {
        State(QByteArrayView b, const TagTable& t) : bytes(b), tags(t) {}
        QByteArrayView bytes;
        const TagTable& tags;
        std::mutex mutex;
        std::condition_variable cv;
        qsizetype pos = 0;     // where the scan stands
        bool scanning = false; // a thread goes on with the scan from pos
        bool end = false;      // the scan has reached the end of the bytes
        bool stop = false;     // the reader needs no more fields
        std::deque<std::vector<FoundField>> ready;
        std::exception_ptr failure;

        // Takes the scan's turn (under the lock, which it lets go meanwhile) and finds the next
        // fields from where the scan stands: they go to the fields found ahead, or are given
        // back to the reader that asked for them, before the turn passes on.
        std::vector<FoundField> scanNext(std::unique_lock<std::mutex>& lock, bool ahead)
        {
            scanning = true;
            qsizetype at = pos;
            lock.unlock();
            std::vector<FoundField> fields;
            std::exception_ptr failed;
            try {
                fields.reserve(kChunk);
                const auto* chars = reinterpret_cast<const Byte*>(bytes.data());
                at = ScanTags(chars, bytes.size(), at,
                              [&](qsizetype name, qsizetype nameEnd, qsizetype value, qsizetype length, qsizetype lt) {
                                  if (const Tag* tag = tags.find(chars + name, nameEnd - name))
                                      fields.push_back({lt, value, length, *tag});
                                  return fields.size() < kChunk;
                              });
            } catch (...) {
                failed = std::current_exception();
            }
            lock.lock();
            pos = at;
            end = at >= bytes.size() || failed;
            if (failed)
                failure = failed;
            if (ahead && !fields.empty())
                ready.push_back(std::move(fields));
            scanning = false;
            cv.notify_all();
            return ahead ? std::vector<FoundField>() : fields;
        }
    };

    // The helper: finds fields ahead while there is room for them, until the end or the stop.
    static void Help(std::shared_ptr<State> state)
    {
        State& s = *state;
        std::unique_lock lock(s.mutex);
        for (;;) {
            s.cv.wait(lock, [&] { return s.stop || s.end || (!s.scanning && s.ready.size() < kAhead); });
            if (s.stop || s.end)
                return;
            s.scanNext(lock, true);
        }
    }

    std::shared_ptr<State> m_state;
};

using Id = CellTexts::Id;
constexpr Id kNoText = CellTexts::kEmpty;

// "HHMM" or "HHMMSS" as "HH:MM": at most four characters, ":" before the third; made in buf.
QStringView LogTime(QStringView v, QString& buf)
{
    v = v.left(4);
    if (v.isEmpty())
        return {};
    const qsizetype colon = std::min<qsizetype>(2, v.size());
    buf.resize(v.size() + 1);
    QChar* out = buf.data();
    for (qsizetype k = 0; k < v.size(); ++k)
        out[k + (k >= colon)] = v[k];
    out[colon] = u':';
    return buf;
}

// "YYYYMMDD" as "DD/MM/YYYY".
QString LogDate(QStringView v)
{
    if (v.isEmpty())
        return {};
    const QString s = v.toString();
    return text::Copy(s, 7, 2) + u'/' + text::Copy(s, 5, 2) + u'/' + text::Copy(s, 1, 4);
}

// Trimmed and upper-cased (ASCII letters): the value itself when it is so already, else made
// in buf.
QStringView UpperTrimmed(QStringView v, QString& buf)
{
    v = text::TrimmedView(v);
    qsizetype k = 0;
    while (k < v.size() && text::UpperAsciiChar(v[k].unicode()) == v[k].unicode())
        ++k;
    if (k == v.size())
        return v;
    buf.resize(v.size());
    QChar* out = buf.data();
    for (k = 0; k < v.size(); ++k)
        out[k] = QChar(text::UpperAsciiChar(v[k].unicode()));
    return buf;
}

bool IsRefChar(QChar c)
{
    return c == u'-' || c == u'/' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// FilterRefChars on a view: the value itself when it holds nothing else, else made in buf.
QStringView FilterRefView(QStringView v, QString& buf)
{
    qsizetype k = 0;
    while (k < v.size() && IsRefChar(v[k]))
        ++k;
    if (k == v.size())
        return v;
    buf.resize(v.size());
    QChar* out = buf.data();
    qsizetype n = 0;
    for (QChar c : v)
        if (IsRefChar(c))
            out[n++] = c;
    return QStringView(buf.constData(), n);
}

// A hash of a value's bytes, for the reader's own table of the values it has seen: eight bytes
// at a time, the last ones read back from the end.
std::size_t RawHash(QByteArrayView v)
{
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    const auto* b = reinterpret_cast<const Byte*>(v.data());
    const auto n = std::size_t(v.size());
    std::uint64_t h = (n + 1) * kMix;
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            h = (h ^ Load8(b + i)) * kMix;
        h = (h ^ Load8(b + n - 8)) * kMix;
    } else if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, b, 4);
        std::memcpy(&last, b + n - 4, 4);
        h = (h ^ (std::uint64_t(first) << 32 | last)) * kMix;
    } else if (n > 0) {
        h = (h ^ (std::uint64_t(b[0]) << 16 | std::uint64_t(b[n / 2]) << 8 | b[n - 1])) * kMix;
    }
    return std::size_t(h ^ (h >> 32));
}

// The decimal text of n, made in buf.
QStringView NumberText(int n, char16_t (&buf)[12])
{
    char16_t* p = std::end(buf);
    do {
        *--p = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    return QStringView(p, std::end(buf) - p);
}

// Reads the records of a file's bytes into new rows of the log's storage. A cell's text is held
// once in that storage and each row holds its number. The reader keeps the numbers of the texts
// it put into rows: the values of each column by their bytes, the set-up's texts and the
// distances, so that a value read again, as most are, is neither converted nor looked up
// again. No text is let go while the reader reads (those of the records that make no row only
// at its end), so a number it keeps names the same text for the whole read.
class RecordReader {
public:
    RecordReader(QByteArrayView bytes, StationSetup& setup, const OwnSummitLookup& ownSummit, LogTable::NewRows& rows)
        : m_bytes(bytes), m_setup(setup), m_ownSummit(ownSummit), m_rows(rows),
          m_utf8(!IsAscii(bytes) && codec::IsUtf8(bytes))
    {
    }

    ~RecordReader()
    {
        dropRecord();
        for (const Id id : m_dropped)
            m_rows.drop(id);
    }
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // One field: what its tag does, its value's bytes and the position of its tag.
    void field(Tag tag, QByteArrayView v, qsizetype tagStart)
    {
        switch (tag) {
        case Tag::Operator:
            if (!m_rec.hasOp) {
                repeated(m_op, v, [this](QStringView o) { return UpperTrimmed(o, m_buf).toString(); });
                m_rec.hasOp = true;
            }
            break;
        case Tag::StationCall:
            if (!m_rec.hasStation) {
                repeated(m_station, v, [this](QStringView o) { return UpperTrimmed(o, m_buf).toString(); });
                m_rec.hasStation = true;
            }
            break;
        case Tag::MyGrid:
            if (!m_rec.hasMyGrid) {
                repeated(m_myGrid, v, [](QStringView g) { return g.toString(); });
                m_rec.hasMyGrid = true;
            }
            break;
        case Tag::QsoDate:
            put(C::date, v, [this](QStringView d) -> QStringView { return m_buf = LogDate(d); });
            break;
        case Tag::TimeOn: put(C::time, v, [this](QStringView t) { return LogTime(t, m_buf); }); break;
        case Tag::Band: put(C::band, v, [this](QStringView b) { return UpperTrimmed(b, m_buf); }); break;
        case Tag::Mode: put(C::mode, v, [this](QStringView m) { return UpperTrimmed(m, m_buf); }); break;
        case Tag::Call: put(C::His_Call, v, [this](QStringView c) { return UpperTrimmed(c, m_buf); }); break;
        case Tag::OwnRef: put(C::MY_KORU_REF, v, AsItStands); break;
        case Tag::HisRef: put(C::His_KORU_REF, v, [this](QStringView r) { return FilterRefView(r, m_buf); }); break;
        case Tag::OwnWwff: put(C::MY_WFF, v, AsItStands); break;
        case Tag::SigInfo: put(C::HIS_WFF, v, AsItStands); break;
        case Tag::Grid: put(C::His_locator, v, AsItStands); break;
        case Tag::Name: put(C::his_name, v, AsItStands); break;
        case Tag::Country: put(C::his_country, v, AsItStands); break;
        case Tag::RstSent: put(C::RSTS, v, AsItStands); break;
        case Tag::RstRcvd: put(C::RSTR, v, AsItStands); break;
        case Tag::EndOfHeader: dropRecord(); break;
        case Tag::EndOfRecord:
            if (m_rec.cells[C::His_Call] != kNoText)
                commit(tagStart);
            else
                dropRecord();
            break;
        }
    }

private:
    static QStringView AsItStands(QStringView v) { return v; }

    // The text of a value's bytes: Windows-1252, or UTF-8 in a UTF-8 file (see ReadAdifRecords).
    QStringView textOf(QByteArrayView v)
    {
        if (IsAscii(v)) {
            m_text.resize(v.size());
            QChar* out = m_text.data();
            for (qsizetype i = 0; i < v.size(); ++i)
                out[i] = QChar(char16_t(Byte(v[i])));
        } else {
            m_text = m_utf8 ? codec::Utf8To1252Text(v) : codec::FromCp1252(v.data(), v.size());
        }
        return m_text;
    }

    // A number kept by the reader goes into a cell of the record: one hold more.
    Id again(Id id)
    {
        m_rows.holdAgain(id);
        return id;
    }

    // Puts the text convert makes of a value into the record's cell, unless a field has set it
    // already. A value written as one seen before in its column (the last one first) gives the
    // same text again.
    template <typename Convert>
    void put(int col, QByteArrayView raw, Convert&& convert)
    {
        const std::uint32_t bit = std::uint32_t(1) << col;
        if (m_rec.set & bit)
            return;
        m_rec.set |= bit;
        Seen*& last = m_last[size_t(col)];
        if (!last || !SameBytes(last->raw, raw)) {
            Seen& seen = m_seen[size_t(col) * kSeenSlots + RawHash(raw) % kSeenSlots];
            last = &seen;
            if (!seen.known || !SameBytes(seen.raw, raw)) {
                seen = {raw, m_rows.hold(convert(textOf(raw))), true}; // the hold of the record's cell
                m_rec.cells[size_t(col)] = seen.id;
                return;
            }
        }
        m_rec.cells[size_t(col)] = again(last->id);
    }

    // A value of the set-up (operator, station callsign, own locator), which mostly repeats from
    // record to record: the bytes of the last one read and what it became.
    struct Repeated {
        QByteArrayView raw;
        QString value;
        bool known = false;
    };
    template <typename Convert>
    void repeated(Repeated& r, QByteArrayView v, Convert&& convert)
    {
        if (r.known && SameBytes(r.raw, v))
            return;
        r = {v, convert(textOf(v)), true};
    }

    // A text of the set-up for a row's cell, kept with its number.
    struct TextCell {
        QString text;
        Id id = kNoText;
        bool known = false;
    };
    Id textCell(TextCell& c, const QString& value)
    {
        if (c.known && (c.text.isSharedWith(value) || c.text == value))
            return again(c.id);
        c = {value, m_rows.hold(value), true};
        return c.id;
    }

    void commit(qsizetype tagStart)
    {
        LogTable::NewRows::CellIds& cells = m_rec.cells;
        takeStationData();
        cells[C::station] = textCell(m_stationCell, m_setup.StationCall);
        cells[C::op] = textCell(m_opCell, m_setup.Operator);
        if (!m_importLocator.isEmpty()) {
            cells[C::My_locator] = textCell(m_myLocatorCell, m_importLocator);
        } else {
            const Id ref = cells[C::MY_KORU_REF];
            if (!text::TrimmedView(m_rows.text(ref)).isEmpty())
                if (const std::optional<QString> loc = ownSummitLocator(ref, tagStart))
                    Take(m_setup.OwnLocator, *loc);
            cells[C::My_locator] = textCell(m_myLocatorCell, m_setup.OwnLocator);
        }
        const Id mine = cells[C::My_locator];
        const Id his = cells[C::His_locator];
        if (mine != kNoText && his != kNoText) {
            // Both locators are held by the rows, so their numbers name them for the whole read.
            const quint64 key = quint64(mine) << 32 | his;
            const auto known = m_distances.constFind(key);
            if (known != m_distances.cend()) {
                cells[C::distance] = again(*known);
            } else {
                cells[C::distance] = m_rows.hold(LocatorDistanceText(m_rows.text(mine), m_rows.text(his)));
                m_distances.insert(key, cells[C::distance]);
            }
        }
        char16_t number[12];
        cells[C::nr] = m_rows.hold(NumberText(m_rows.count(), number)); // the row's place in the log
        m_rows.addRow(cells);
        m_rec.reset();
    }

    // A record without a callsign makes no row: its texts are let go at the end of the read.
    void dropRecord()
    {
        for (const Id id : m_rec.cells)
            if (id != kNoText)
                m_dropped.push_back(id);
        m_rec.reset();
    }

    static void Take(QString& to, const QString& from)
    {
        if (!to.isSharedWith(from))
            to = from;
    }

    // The operator and station callsign become the set-up's defaults for later records; the own
    // locator serves this and every later row until another one is read.
    void takeStationData()
    {
        if (m_rec.hasStation)
            Take(m_setup.StationCall, m_station.value);
        if (m_rec.hasOp)
            Take(m_setup.Operator, m_op.value);
        if (m_rec.hasMyGrid)
            Take(m_importLocator, m_myGrid.value);
    }

    // The locator of an own summit, looked up once per reference; the reference's number
    // names it for the whole read, as its row holds it.
    std::optional<QString> ownSummitLocator(Id ref, qsizetype tagStart)
    {
        const auto known = m_summits.constFind(ref);
        if (known != m_summits.cend())
            return *known;
        std::optional<QString> loc;
        try {
            loc = m_ownSummit ? m_ownSummit(m_rows.text(ref)) : std::nullopt;
        } catch (const TarvekError& e) {
            throw ImportError(e.message(), LineAt(reinterpret_cast<const Byte*>(m_bytes.data()), m_bytes.size(), tagStart));
        }
        m_summits.insert(ref, loc);
        return loc;
    }

    // One record while it is read: its cells (held for it) and which of them a field has set;
    // whether it holds an operator, a station callsign and an own locator (the last ones read).
    struct Record {
        LogTable::NewRows::CellIds cells{};
        std::uint32_t set = 0;
        bool hasOp = false, hasStation = false, hasMyGrid = false;
        void reset()
        {
            cells = {};
            set = 0;
            hasOp = hasStation = hasMyGrid = false;
        }
    };
    static_assert(kLogColumns <= 32);

    // A value of a column as written in the file, and the number of its text. Each column has
    // kSeenSlots of them, a value's slot chosen by its hash: a slot keeps the last value that
    // fell into it.
    struct Seen {
        QByteArrayView raw;
        Id id = kNoText;
        bool known = false;
    };
    static constexpr std::size_t kSeenSlots = 256;

    QByteArrayView m_bytes;
    StationSetup& m_setup;
    const OwnSummitLookup& m_ownSummit;
    LogTable::NewRows& m_rows;
    Record m_rec;
    std::vector<Seen> m_seen = std::vector<Seen>(kLogColumns * kSeenSlots);
    std::array<Seen*, kLogColumns> m_last{}; // the slot of each column's last value
    Repeated m_op, m_station, m_myGrid;
    TextCell m_opCell, m_stationCell, m_myLocatorCell;
    QHash<quint64, Id> m_distances; // by the numbers of the own and the other locator
    QHash<Id, std::optional<QString>> m_summits;
    std::vector<Id> m_dropped; // the texts of records that made no row
    QString m_importLocator;   // the first own locator read in the file
    QString m_text;            // the text of a value's bytes
    QString m_buf;             // the text a value becomes, while it is looked up
    // The file is UTF-8: valid UTF-8 with bytes beyond ASCII. Its values are decoded.
    bool m_utf8;
};

} // namespace

QString FilterRefChars(const QString& text)
{
    QString buf;
    return FilterRefView(text, buf).toString();
}

void ScanAdifFields(QStringView text, const std::function<void(const AdifField&)>& onField)
{
    const char16_t* chars = text.utf16();
    qsizetype counted = 0; // line ends before this position are counted in 'line'
    int line = 1;
    AdifField f;
    ScanTags(chars, text.size(), 0, [&](qsizetype name, qsizetype nameEnd, qsizetype value, qsizetype length, qsizetype lt) {
        line += LineEnds(chars, text.size(), counted, lt);
        counted = std::max(counted, lt);
        // The name is upper-cased into the same buffer for every tag: no allocation per field.
        f.name.resize(nameEnd - name);
        QChar* out = f.name.data();
        for (qsizetype k = name; k < nameEnd; ++k)
            out[k - name] = QChar(text::UpperAsciiChar(chars[k]));
        f.value = text.sliced(value, length);
        f.line = line;
        onField(f);
        return true;
    });
}

void ReadAdifRecords(QByteArrayView bytes, StationSetup& setup, const OwnSummitLookup& ownSummit,
                     LogTable::NewRows& rows)
{
    const TagTable tags(setup);
    FieldFinder finder(bytes, tags);
    RecordReader reader(bytes, setup, ownSummit, rows);
    for (std::vector<FoundField> fields; !(fields = finder.next()).empty();)
        for (const FoundField& f : fields)
            reader.field(f.tag, bytes.sliced(f.valueStart, f.valueLength), f.tagStart);
}

void ReadAdifRecords(QByteArrayView bytes, StationSetup& setup, const OwnSummitLookup& ownSummit,
                     std::vector<LogTable::Row>& rows)
{
    LogTable::NewRows read;
    // The rows read, also those before an error; their numbers are the log's to give.
    const auto out = [&] {
        for (int i = 1; i < read.count(); ++i) {
            LogTable::Row& row = rows.emplace_back();
            for (int c = TLogColumn::nr + 1; c < kLogColumns; ++c)
                row[size_t(c)] = read.cell(c, i);
        }
    };
    try {
        ReadAdifRecords(bytes, setup, ownSummit, read);
    } catch (...) {
        out();
        throw;
    }
    out();
}

AdifImportResult ImportADIFFile(Program& prog, const QString& path, ImportPlace place, const StationSetup& setup)
{
    AdifImportResult result;
    result.setup = setup;
    const OwnSummitLookup ownSummit = [&prog](const QString& ref) -> std::optional<QString> {
        const SummitScan scan = prog.summitFile.find(ref, text::Trim(ref));
        if (!scan.line)
            return std::nullopt;
        return SummitField(*scan.line, 4);
    };
    StationSetup after = setup;
    result.outcome = RunImport(prog, path, place, ImportRowsReader([&](const QByteArray& bytes, LogTable::NewRows& rows) {
        ReadAdifRecords(bytes, after, ownSummit, rows);
    }));
    if (result.outcome.fileFound) {
        result.setup = after;
        result.setup.Operator = SafeNamePart(after.Operator);
    }
    return result;
}

std::optional<ImportTakeOver> AdifTakeOver(const LogTable& log, const QStringList& modeItems,
                                           const QStringList& bandItems)
{
    if (log.rowCount() <= 2)
        return std::nullopt;
    const LogTable::Row& last = log.row(log.rowCount() - 2);
    QString m = text::UpperAscii(last[C::mode]);
    static const QStringList kKept = {QStringLiteral("AM"), QStringLiteral("FM"), QStringLiteral("CW"),
                                      QStringLiteral("SSB"), QStringLiteral("DATA"), QStringLiteral("DATAVOICE")};
    if (!kKept.contains(m))
        m = QStringLiteral("OTHER");
    if (m == QStringLiteral("DATAVOICE"))
        m = QStringLiteral("DV");
    ImportTakeOver t = TakeOverBasics(last, m, modeItems, bandItems);
    if (t.modePos < 0)
        t.modePos = 0;
    if (!text::Trim(last[C::MY_KORU_REF]).isEmpty())
        t.ownRef = last[C::MY_KORU_REF];
    if (!last[C::MY_WFF].isEmpty())
        t.ownWwff = SafeNamePart(last[C::MY_WFF]);
    return t;
}
