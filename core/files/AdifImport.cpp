#include "core/files/AdifImport.h"
#include "core/files/AdifExport.h"
#include "core/files/CsvExport.h"
#include "core/lookups/Locator.h"
#include "core/lookups/Summits.h"
#include "core/Program.h"
#include "platform/Codec.h"
#include "platform/LargePages.h"
#include "platform/Text.h"
#include <QHash>
#include <bitset>

namespace {

namespace C = TLogColumn;

// FilterRefChars on a piece of the text.
QString FilterRefView(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c == u'-' || c == u'/' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            out.append(c);
    return out;
}

// The line ends between two positions of the text: CR LF, LF and a lone CR each end a line, so
// every LF counts, and every CR not before an LF.
int LineEnds(QStringView text, qsizetype from, qsizetype to)
{
    const char16_t* chars = text.utf16();
    const qsizetype n = text.size();
    int ends = 0;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = chars[i];
        const char16_t next = i + 1 < n ? chars[i + 1] : u'\0';
        ends += int(c == u'\n') + int(c == u'\r' && next != u'\n');
    }
    return ends;
}

// The line of the text a position stands on (from 1).
int LineAt(QStringView text, qsizetype pos)
{
    return 1 + LineEnds(text, 0, pos);
}

// A decimal length of at most 9 digits; anything else gives -1.
qsizetype ParseLength(QStringView s)
{
    if (s.isEmpty() || s.size() > 9)
        return -1;
    qsizetype n = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// How many "<EOR>" (in any case) the text holds, values included: about as many rows as the
// text gives, never more than a text of records as short as they can be.
qsizetype EndsOfRecord(QStringView text)
{
    const char16_t* c = text.utf16();
    qsizetype count = 0;
    for (qsizetype i = 4; i < text.size(); ++i)
        count += qsizetype(c[i] == u'>') & qsizetype((c[i - 1] | 0x20) == u'r') & qsizetype((c[i - 2] | 0x20) == u'o') &
                 qsizetype((c[i - 3] | 0x20) == u'e') & qsizetype(c[i - 4] == u'<');
    return std::min(count, text.size() / 14); // "<CALL:1>A<EOR>"
}

// Calls onField(name, value, tagStart) for every tag of the text, in order, with the name as
// written and the position of the tag's "<" (see ScanAdifFields).
template <typename OnField>
void ScanTags(QStringView text, OnField&& onField)
{
    const qsizetype n = text.size();
    const char16_t* chars = text.utf16();
    qsizetype pos = 0; // where the scan stands
    while (pos < n) {
        // Between fields there is mostly a blank or a line end: a few characters looked at
        // first, the fast search for longer text.
        qsizetype lt = pos;
        const qsizetype near = std::min(n, pos + 8);
        while (lt < near && chars[lt] != u'<')
            ++lt;
        if (lt == near) {
            lt = text.indexOf(u'<', near);
            if (lt < 0)
                break;
        }
        // The tag ends at the next ">" of the same line; a later "<" starts the tag anew.
        qsizetype gt = lt + 1;
        qsizetype colon = -1;
        while (gt < n) {
            const char16_t c = chars[gt];
            if (c == u'>' || c == u'\n' || c == u'\r')
                break;
            if (c == u'<') {
                lt = gt;
                colon = -1;
            } else if (c == u':' && colon < 0) {
                colon = gt;
            }
            ++gt;
        }
        if (gt >= n || chars[gt] != u'>') {
            pos = gt;
            continue;
        }
        qsizetype len = 0;
        if (colon >= 0) {
            // The length ends at the type's ":" when there is one.
            qsizetype end = colon + 1;
            while (end < gt && chars[end] != u':')
                ++end;
            len = ParseLength(text.sliced(colon + 1, end - colon - 1));
        }
        const qsizetype start = gt + 1;
        if (len < 0 || len > n - start)
            len = 0;
        const QStringView name = text.sliced(lt + 1, (colon >= 0 ? colon : gt) - lt - 1);
        onField(name, text.sliced(start, len), lt);
        pos = start + len;
    }
}

bool IsAscii(QStringView s)
{
    const char16_t* c = s.utf16();
    char16_t all = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        all |= c[i];
    return all < 0x80;
}

// The bytes a piece of the text was read from, one per character.
QByteArray BytesOf(QStringView s)
{
    QByteArray bytes;
    codec::AppendCp1252(bytes, s);
    return bytes;
}

// What a tag does, in the order its names are compared.
enum class Tag {
    Operator, StationCall, QsoDate, TimeOn, Band, Mode, Call, OwnRef, HisRef, OwnWwff, SigInfo, Grid, MyGrid,
    Name, Country, RstSent, RstRcvd, EndOfHeader, EndOfRecord
};

// The tag names of an import, kept by the length of the name: a field's name is compared with
// the few names of its length. The first name of the list wins when a chosen tag repeats one.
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
            if (name.isEmpty() || find(name))
                continue;
            const auto len = size_t(name.size());
            if (m_byLength.size() <= len)
                m_byLength.resize(len + 1);
            m_byLength[len].push_back({name, tag});
        }
    }

    // The tag of a name as written in the file: its ASCII letters in any case.
    const Tag* find(QStringView name) const
    {
        const auto len = size_t(name.size());
        if (len >= m_byLength.size())
            return nullptr;
        const char16_t* raw = name.utf16();
        for (const Entry& e : m_byLength[len]) {
            const char16_t* upper = QStringView(e.name).utf16();
            size_t k = 0;
            while (k < len && text::UpperAsciiChar(raw[k]) == upper[k])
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
    std::vector<std::vector<Entry>> m_byLength;
};

// "HHMM" or "HHMMSS" as "HH:MM": at most four characters, ":" before the third.
QString LogTime(QStringView v)
{
    QString t = v.left(4).toString();
    if (t.isEmpty())
        return t;
    t.insert(std::min<qsizetype>(2, t.size()), u':');
    return t;
}

// "YYYYMMDD" as "DD/MM/YYYY".
QString LogDate(QStringView v)
{
    if (v.isEmpty())
        return {};
    const QString s = v.toString();
    return text::Copy(s, 7, 2) + u'/' + text::Copy(s, 5, 2) + u'/' + text::Copy(s, 1, 4);
}

// Texts made from pieces of the file, kept by the piece: a piece read again finds its text
// without a copy or a conversion.
class ViewCache {
public:
    template <typename Convert>
    const QString& of(QStringView key, Convert convert)
    {
        if (m_slots.empty())
            m_slots.resize(64);
        const size_t hash = qHash(key);
        size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (!slot.used) {
                slot.value = convert(key);
                // A text kept as it stands serves as its own key.
                slot.key = QStringView(slot.value) == key ? slot.value : key.toString();
                slot.hash = hash;
                slot.used = true;
                if (++m_count * 2 <= m_slots.size())
                    return slot.value;
                grow();
                mask = m_slots.size() - 1;
                i = hash & mask;
                while (!(m_slots[i].used && m_slots[i].hash == hash && QStringView(m_slots[i].key) == key))
                    i = (i + 1) & mask;
                return m_slots[i].value;
            }
            if (slot.hash == hash && QStringView(slot.key) == key)
                return slot.value;
        }
    }
    void clear()
    {
        m_slots.clear();
        m_count = 0;
    }

private:
    struct Slot {
        QString key, value;
        size_t hash = 0;
        bool used = false;
    };
    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (Slot& s : old) {
            if (!s.used)
                continue;
            size_t i = s.hash & mask;
            while (m_slots[i].used)
                i = (i + 1) & mask;
            m_slots[i] = std::move(s);
        }
    }
    std::vector<Slot> m_slots; // a power of two of them, at most half used
    size_t m_count = 0;
};

// One record while it is read: its cells and which of them a field has set.
struct Record {
    LogTable::Row cells;
    std::bitset<kLogColumns> set;
    QString op, station, myGrid;
    bool hasOp = false, hasStation = false, hasMyGrid = false;
    void clear() { *this = Record{}; }
};

class RecordReader {
public:
    RecordReader(QStringView text, StationSetup& setup, const OwnSummitLookup& ownSummit,
                 std::vector<LogTable::Row>& rows)
        : m_text(text), m_setup(setup), m_ownSummit(ownSummit), m_rows(rows), m_tags(setup),
          m_utf8(!IsAscii(text) && codec::IsUtf8(BytesOf(text)))
    {
    }

    // One field: its name as written, its value and the position of its tag.
    void field(QStringView name, QStringView v, qsizetype tagStart)
    {
        const Tag* it = m_tags.find(name);
        if (!it)
            return;
        QString decoded;
        if (m_utf8 && !IsAscii(v)) {
            // The value's bytes, one per character of the text, read as UTF-8.
            decoded = codec::Utf8To1252Text(BytesOf(v));
            v = decoded;
        }
        switch (*it) {
        case Tag::Operator:
            if (!m_rec.hasOp) {
                m_rec.op = m_op.of(v, [](QStringView o) { return text::UpperAsciiOf(text::TrimmedView(o)); });
                m_rec.hasOp = true;
            }
            break;
        case Tag::StationCall:
            if (!m_rec.hasStation) {
                m_rec.station = m_station.of(v, [](QStringView o) { return text::UpperAsciiOf(text::TrimmedView(o)); });
                m_rec.hasStation = true;
            }
            break;
        case Tag::MyGrid:
            if (!m_rec.hasMyGrid) {
                m_rec.myGrid = m_myGrid.of(v, [](QStringView g) { return g.toString(); });
                m_rec.hasMyGrid = true;
            }
            break;
        case Tag::QsoDate: put(C::date, m_date.of(v, LogDate)); break;
        case Tag::TimeOn:
            put(C::time, m_times.of(v.left(4), [this](QStringView t) { return shared(LogTime(t)); }));
            break;
        case Tag::Band: put(C::band, m_band.of(v, [](QStringView b) { return text::UpperAsciiOf(text::TrimmedView(b)); })); break;
        case Tag::Mode: put(C::mode, m_mode.of(v, [](QStringView m) { return text::UpperAsciiOf(text::TrimmedView(m)); })); break;
        case Tag::Call: put(C::His_Call, text::UpperAsciiOf(text::TrimmedView(v))); break;
        case Tag::OwnRef: putRaw(C::MY_KORU_REF, v); break;
        case Tag::HisRef: put(C::His_KORU_REF, FilterRefView(v)); break;
        case Tag::OwnWwff: putRaw(C::MY_WFF, v); break;
        case Tag::SigInfo: putRaw(C::HIS_WFF, v); break;
        case Tag::Grid: putRaw(C::His_locator, v); break;
        case Tag::Name: putRaw(C::his_name, v); break;
        case Tag::Country: putShared(C::his_country, v); break;
        case Tag::RstSent: put(C::RSTS, shared(v)); break;
        case Tag::RstRcvd: put(C::RSTR, shared(v)); break;
        case Tag::EndOfHeader: m_rec.clear(); break;
        case Tag::EndOfRecord:
            if (!m_rec.cells[C::His_Call].isEmpty())
                commit(tagStart);
            m_rec.clear();
            break;
        }
    }

private:
    // One copy of each text of the columns with few distinct values (times, reports,
    // distances): the rows of a big log share them.
    QString shared(const QString& value)
    {
        return m_pool.of(value, [&value](QStringView) { return value; });
    }
    QString shared(QStringView v)
    {
        return m_pool.of(v, [](QStringView t) { return t.toString(); });
    }

    // A value of few distinct texts, taken as it stands.
    void putShared(int col, QStringView v)
    {
        if (!m_rec.set.test(size_t(col)))
            put(col, shared(v));
    }

    // A value taken as it stands; the text of the row before is shared when it is the same.
    void putRaw(int col, QStringView v)
    {
        if (m_rec.set.test(size_t(col)))
            return;
        if (!m_rows.empty() && QStringView(m_rows.back()[size_t(col)]) == v) {
            m_rec.set.set(size_t(col));
            m_rec.cells[size_t(col)] = m_rows.back()[size_t(col)];
            return;
        }
        put(col, v.toString());
    }

    void put(int col, QString value)
    {
        if (m_rec.set.test(size_t(col)))
            return;
        m_rec.set.set(size_t(col));
        m_rec.cells[size_t(col)] = std::move(value);
    }

    void commit(qsizetype tagStart)
    {
        LogTable::Row row = std::move(m_rec.cells);
        takeStationData();
        row[C::station] = m_setup.StationCall;
        row[C::op] = m_setup.Operator;
        if (!m_importLocator.isEmpty()) {
            row[C::My_locator] = m_importLocator;
        } else {
            const QString& ref = row[C::MY_KORU_REF];
            if (!text::TrimmedView(ref).isEmpty())
                if (const std::optional<QString> loc = ownSummitLocator(ref, tagStart))
                    m_setup.OwnLocator = *loc;
            row[C::My_locator] = m_setup.OwnLocator;
        }
        if (!row[C::My_locator].isEmpty() && !row[C::His_locator].isEmpty()) {
            // The distances from one own locator are kept by the other locator.
            if (row[C::My_locator] != m_distancesFrom) {
                m_distancesFrom = row[C::My_locator];
                m_distances.clear();
            }
            row[C::distance] = m_distances.of(row[C::His_locator], [this, &row](QStringView) {
                return shared(LocatorDistanceText(row[C::My_locator], row[C::His_locator]));
            });
        }
        m_rows.push_back(std::move(row));
    }

    // The operator and station callsign become the set-up's defaults for later records; the own
    // locator serves this and every later row until another one is read.
    void takeStationData()
    {
        if (m_rec.hasStation)
            m_setup.StationCall = m_rec.station;
        if (m_rec.hasOp)
            m_setup.Operator = m_rec.op;
        if (m_rec.hasMyGrid)
            m_importLocator = m_rec.myGrid;
    }

    std::optional<QString> ownSummitLocator(const QString& ref, qsizetype tagStart)
    {
        const auto known = m_summits.constFind(ref);
        if (known != m_summits.cend())
            return *known;
        std::optional<QString> loc;
        try {
            loc = m_ownSummit ? m_ownSummit(ref) : std::nullopt;
        } catch (const TarvekError& e) {
            throw ImportError(e.message(), LineAt(m_text, tagStart));
        }
        m_summits.insert(ref, loc);
        return loc;
    }

    QStringView m_text;
    StationSetup& m_setup;
    const OwnSummitLookup& m_ownSummit;
    std::vector<LogTable::Row>& m_rows;
    TagTable m_tags;
    // The cells of the fields that mostly repeat from record to record: the last value read
    // and what it became, shared by every row that reads the same.
    struct Repeated {
        QString raw, value;
        bool known = false;
        template <typename Convert>
        QString of(QStringView v, Convert convert)
        {
            if (!known || QStringView(raw) != v) {
                raw = v.toString();
                value = convert(v);
                known = true;
            }
            return value;
        }
    };
    Repeated m_date, m_band, m_mode, m_op, m_station, m_myGrid;
    ViewCache m_pool;              // each shared text by itself
    ViewCache m_times;             // TIME_ON's first four characters and their cell
    ViewCache m_distances;         // the other locator and the distance text
    QString m_distancesFrom;       // the own locator of m_distances
    Record m_rec;
    // The file is UTF-8: valid UTF-8 with bytes beyond ASCII. Its values are decoded.
    bool m_utf8;
    QString m_importLocator; // the first own locator read in the file
    QHash<QString, std::optional<QString>> m_summits;
};

} // namespace

QString FilterRefChars(const QString& text)
{
    return FilterRefView(text);
}

void ScanAdifFields(QStringView text, const std::function<void(const AdifField&)>& onField)
{
    qsizetype counted = 0; // line ends before this position are counted in 'line'
    int line = 1;
    AdifField f;
    ScanTags(text, [&](QStringView name, QStringView value, qsizetype tagStart) {
        line += LineEnds(text, counted, tagStart);
        counted = std::max(counted, tagStart);
        // The name is upper-cased into the same buffer for every tag: no allocation per field.
        f.name.resize(name.size());
        QChar* out = f.name.data();
        for (qsizetype k = 0; k < name.size(); ++k)
            out[k] = QChar(text::UpperAsciiChar(name[k].unicode()));
        f.value = value;
        f.line = line;
        onField(f);
    });
}

void ReadAdifRecords(QStringView text, StationSetup& setup, const OwnSummitLookup& ownSummit,
                     std::vector<LogTable::Row>& rows)
{
    const size_t before = rows.size();
    rows.reserve(before + EndsOfRecord(text) + 2); // room for the log's first and last rows too
    memory::AdviseLargePages(rows.data() + before, (rows.capacity() - before) * sizeof(LogTable::Row));
    RecordReader reader(text, setup, ownSummit, rows);
    ScanTags(text, [&](QStringView name, QStringView value, qsizetype tagStart) { reader.field(name, value, tagStart); });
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
    result.outcome = RunImport(prog, path, place, [&](const QString& text, std::vector<LogTable::Row>& rows) {
        ReadAdifRecords(text, after, ownSummit, rows);
    });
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
