#include "core/files/AdifImport.h"
#include "core/files/AdifExport.h"
#include "core/files/CsvExport.h"
#include "core/lookups/Locator.h"
#include "core/lookups/Summits.h"
#include "core/Program.h"
#include "platform/Text.h"
#include <QHash>
#include <bitset>

namespace {

namespace C = TLogColumn;

// What a tag does, in the order its names are compared.
enum class Tag {
    Operator, StationCall, QsoDate, TimeOn, Band, Mode, Call, OwnRef, HisRef, OwnWwff, SigInfo, Grid, MyGrid,
    Name, Country, RstSent, RstRcvd, EndOfHeader, EndOfRecord
};

// The tag names of an import, kept by the length of the name: a field's name is compared with
// the few names of its length. The first name of the list wins when a chosen tag repeats one.
class TagTable {
public:
    explicit TagTable(const AdifImportSetup& s)
    {
        const std::pair<QString, Tag> order[] = {
            {QStringLiteral("OPERATOR"), Tag::Operator},
            {QStringLiteral("STATION_CALLSIGN"), Tag::StationCall},
            {QStringLiteral("QSO_DATE"), Tag::QsoDate},
            {QStringLiteral("TIME_ON"), Tag::TimeOn},
            {QStringLiteral("BAND"), Tag::Band},
            {QStringLiteral("MODE"), Tag::Mode},
            {QStringLiteral("CALL"), Tag::Call},
            {text::UpperAscii(ChosenTag(s.TagMyKoru)), Tag::OwnRef},
            {text::UpperAscii(ChosenTag(s.TagHisKoru)), Tag::HisRef},
            {text::UpperAscii(ChosenTag(s.TagWff)), Tag::OwnWwff},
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

    const Tag* find(QStringView name) const
    {
        const auto len = size_t(name.size());
        if (len >= m_byLength.size())
            return nullptr;
        for (const Entry& e : m_byLength[len])
            if (QStringView(e.name) == name)
                return &e.tag;
        return nullptr;
    }

private:
    struct Entry {
        QString name;
        Tag tag;
    };
    std::vector<std::vector<Entry>> m_byLength;
};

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

// One record while it is read: its cells and which of them a field has set.
struct Record {
    LogTable::Row cells;
    std::bitset<LogTable::ColCount> set;
    QString op, station, myGrid;
    bool hasOp = false, hasStation = false, hasMyGrid = false;
    void clear() { *this = Record{}; }
};

class RecordReader {
public:
    RecordReader(AdifImportSetup& setup, const OwnSummitLookup& ownSummit, std::vector<LogTable::Row>& rows)
        : m_setup(setup), m_ownSummit(ownSummit), m_rows(rows), m_tags(setup)
    {
    }

    void field(const AdifField& f)
    {
        const Tag* it = m_tags.find(f.name);
        if (!it)
            return;
        const QStringView v = f.value;
        switch (*it) {
        case Tag::Operator:
            if (!m_rec.hasOp) {
                m_rec.op = m_op.of(v, [](QStringView o) { return text::UpperAscii(text::Trim(o.toString())); });
                m_rec.hasOp = true;
            }
            break;
        case Tag::StationCall:
            if (!m_rec.hasStation) {
                m_rec.station = m_station.of(v, [](QStringView o) { return text::UpperAscii(text::Trim(o.toString())); });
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
        case Tag::TimeOn: put(C::time, shared(LogTime(v))); break;
        case Tag::Band: put(C::band, m_band.of(v, [](QStringView b) { return text::UpperAscii(text::Trim(b.toString())); })); break;
        case Tag::Mode: put(C::mode, m_mode.of(v, [](QStringView m) { return text::Trim(text::UpperAscii(m.toString())); })); break;
        case Tag::Call: put(C::His_Call, text::UpperAscii(text::Trim(v.toString()))); break;
        case Tag::OwnRef: putRaw(C::MY_KORU_REF, v); break;
        case Tag::HisRef: put(C::His_KORU_REF, FilterRefChars(v.toString())); break;
        case Tag::OwnWwff: putRaw(C::MY_WFF, v); break;
        case Tag::SigInfo: putRaw(C::HIS_WFF, v); break;
        case Tag::Grid: putRaw(C::His_locator, v); break;
        case Tag::Name: putRaw(C::his_name, v); break;
        case Tag::Country: putRaw(C::his_country, v); break;
        case Tag::RstSent: put(C::RSTS, shared(v)); break;
        case Tag::RstRcvd: put(C::RSTR, shared(v)); break;
        case Tag::EndOfHeader: m_rec.clear(); break;
        case Tag::EndOfRecord:
            if (!m_rec.cells[C::His_Call].isEmpty())
                commit(f.line);
            m_rec.clear();
            break;
        }
    }

private:
    // One copy of each text of the columns with few distinct values (times, reports,
    // distances): the rows of a big log share them.
    QString shared(const QString& value)
    {
        auto it = m_pool.constFind(value);
        if (it == m_pool.cend())
            it = m_pool.insert(value, value);
        return *it;
    }
    QString shared(QStringView v) { return shared(v.toString()); }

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

    void commit(int line)
    {
        LogTable::Row row = std::move(m_rec.cells);
        takeStationData();
        row[C::station] = m_setup.StationCall;
        row[C::op] = m_setup.Operator;
        if (!m_importLocator.isEmpty()) {
            row[C::My_locator] = m_importLocator;
        } else {
            const QString& ref = row[C::MY_KORU_REF];
            if (!text::Trim(ref).isEmpty())
                if (const std::optional<QString> loc = ownSummitLocator(ref, line))
                    m_setup.MyLocator = *loc;
            row[C::My_locator] = m_setup.MyLocator;
        }
        if (!row[C::My_locator].isEmpty() && !row[C::His_locator].isEmpty())
            row[C::distance] = shared(LocatorDistanceText(row[C::My_locator], row[C::His_locator]));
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

    std::optional<QString> ownSummitLocator(const QString& ref, int line)
    {
        const auto known = m_summits.constFind(ref);
        if (known != m_summits.cend())
            return *known;
        std::optional<QString> loc;
        try {
            loc = m_ownSummit ? m_ownSummit(ref) : std::nullopt;
        } catch (const TarvekError& e) {
            throw ImportError(e.message(), line);
        }
        m_summits.insert(ref, loc);
        return loc;
    }

    AdifImportSetup& m_setup;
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
    QHash<QString, QString> m_pool;
    Record m_rec;
    QString m_importLocator; // the first own locator read in the file
    QHash<QString, std::optional<QString>> m_summits;
};

} // namespace

QString FilterRefChars(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c == u'-' || c == u'/' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            out.append(c);
    return out;
}

void ScanAdifFields(QStringView text, const std::function<void(const AdifField&)>& onField)
{
    const qsizetype n = text.size();
    qsizetype pos = 0;     // where the scan stands
    qsizetype counted = 0; // line ends before this position are counted in 'line'
    int line = 1;
    const char16_t* chars = text.utf16();
    auto countTo = [&](qsizetype to) {
        // CR LF, LF and a lone CR each end a line: every LF, and every CR not before an LF.
        int ends = 0;
        for (qsizetype i = counted; i < to; ++i) {
            const char16_t c = chars[i];
            const char16_t next = i + 1 < n ? chars[i + 1] : u'\0';
            ends += int(c == u'\n') + int(c == u'\r' && next != u'\n');
        }
        line += ends;
        counted = std::max(counted, to);
    };
    AdifField f;
    while (pos < n) {
        qsizetype lt = text.indexOf(u'<', pos);
        if (lt < 0)
            break;
        // The tag ends at the next ">" of the same line; a later "<" starts the tag anew.
        qsizetype gt = lt + 1;
        while (gt < n && text[gt] != u'>' && text[gt] != u'\n' && text[gt] != u'\r') {
            if (text[gt] == u'<')
                lt = gt;
            ++gt;
        }
        if (gt >= n || text[gt] != u'>') {
            pos = gt;
            continue;
        }
        const QStringView tag = text.mid(lt + 1, gt - lt - 1);
        const qsizetype colon = tag.indexOf(u':');
        qsizetype len = 0;
        if (colon >= 0) {
            QStringView lenText = tag.mid(colon + 1);
            const qsizetype typeColon = lenText.indexOf(u':');
            if (typeColon >= 0)
                lenText = lenText.left(typeColon);
            len = ParseLength(lenText);
        }
        const qsizetype start = gt + 1;
        if (len < 0 || len > n - start)
            len = 0;
        countTo(lt);
        // The name is upper-cased into the same buffer for every tag: no allocation per field.
        const QStringView name = colon >= 0 ? tag.left(colon) : tag;
        f.name.resize(name.size());
        QChar* out = f.name.data();
        for (qsizetype k = 0; k < name.size(); ++k) {
            const QChar c = name[k];
            out[k] = (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
        }
        f.value = text.mid(start, len);
        f.line = line;
        onField(f);
        pos = start + len;
    }
}

void ReadAdifRecords(QStringView text, AdifImportSetup& setup, const OwnSummitLookup& ownSummit,
                     std::vector<LogTable::Row>& rows)
{
    RecordReader reader(setup, ownSummit, rows);
    ScanAdifFields(text, [&](const AdifField& f) { reader.field(f); });
}

AdifImportResult ImportADIFFile(Program& prog, const QString& path, ImportPlace place, const AdifImportSetup& setup)
{
    AdifImportResult result;
    result.setup = setup;
    const OwnSummitLookup ownSummit = [&prog](const QString& ref) -> std::optional<QString> {
        const SummitScan scan = FindSummitLine(prog, ref, text::Trim(ref));
        if (!scan.line)
            return std::nullopt;
        return SummitField(*scan.line, 4);
    };
    AdifImportSetup after = setup;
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
