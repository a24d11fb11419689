#include "core/files/CsvImport.h"
#include "core/files/CsvExport.h"
#include "core/entry/BandModeSelector.h"
#include "core/lookups/Names.h"
#include "core/lookups/Summits.h"
#include "core/Program.h"
#include "core/WindowHooks.h"
#include "platform/Codec.h"
#include "platform/Text.h"
#include <cstring>

namespace {

namespace C = TLogColumn;

// Splits a record into its fields as its lines come. A field that starts with '"' is quoted up
// to the next lone '"' ('""' in it is one '"'); from the position plainFrom on, no quote counts.
class FieldSplitter {
public:
    explicit FieldSplitter(qsizetype plainFrom = -1) : m_plainFrom(plainFrom) {}

    // The record's first line, or a further line (a line end goes before it).
    void addLine(QStringView line)
    {
        if (m_lines++ > 0)
            add(u"\n");
        add(line);
    }
    // Whether the record ends inside a quoted field, and where that field's quote stands: its
    // position in the record's text (lines joined by '\n') and the record's line (from 0).
    bool open() const { return m_quoted; }
    qsizetype quoteAt() const { return m_quoteAt; }
    int quoteLine() const { return m_quoteLine; }

    // The fields read; the splitter is done with then.
    QStringList take()
    {
        m_fields.append(m_field);
        return std::move(m_fields);
    }

private:
    void add(QStringView s)
    {
        const qsizetype n = s.size();
        for (qsizetype i = 0; i < n; ++i, ++m_pos) {
            const QChar c = s[i];
            const bool plain = m_plainFrom >= 0 && m_pos >= m_plainFrom;
            if (m_quoted && !plain) {
                if (c != u'"') {
                    m_field.append(c);
                } else if (i + 1 < n && s[i + 1] == u'"') {
                    m_field.append(u'"');
                    ++i;
                    ++m_pos;
                } else {
                    m_quoted = false;
                }
            } else if (c == u',') {
                m_fields.append(m_field);
                m_field.clear();
                m_atStart = true;
                continue;
            } else if (c == u'"' && m_atStart && !plain) {
                m_quoted = true;
                m_quoteAt = m_pos;
                m_quoteLine = m_lines - 1;
            } else {
                m_field.append(c);
            }
            m_atStart = false;
        }
    }

    QStringList m_fields;
    QString m_field;
    bool m_quoted = false;
    bool m_atStart = true;
    qsizetype m_pos = 0;
    qsizetype m_plainFrom;
    qsizetype m_quoteAt = -1;
    int m_quoteLine = 0;
    int m_lines = 0;
};

// The first field of a line, as the start of a record: the text before its first ",", without
// double quotes and blanks, upper-cased; empty for a line without ",".
QString RecordKey(QStringView line)
{
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0)
        return {};
    QString key = line.left(comma).toString();
    key.remove(u'"');
    return text::UpperAscii(text::Trim(key));
}

// Whether a line starts a new record of the layout, the record in hand starting with key: its
// first field is the same (the signature "V2", or a WWFF file's station), or it is the WWFF
// file's closing "EOF".
bool StartsRecord(const QString& line, const QString& key, CsvLayout layout)
{
    if (layout == CsvLayout::Wwff && text::Trim(line) == QStringLiteral("EOF"))
        return true;
    return !key.isEmpty() && RecordKey(line) == key;
}

// The fields of the record whose first line is lines[first], and the index of the line after it.
// A quoted field goes on over further lines until its quote closes, unless a line that starts
// a new record, or the end of the text, comes first: then the record ends with the line of
// that quote, read without quoting from the quote on, and 'unquoted' is set.
QStringList ReadRecord(const QStringList& lines, qsizetype first, CsvLayout layout, qsizetype& next, bool& unquoted)
{
    FieldSplitter split;
    split.addLine(lines[first]);
    qsizetype i = first + 1;
    if (split.open()) {
        const QString key = RecordKey(lines[first]);
        while (split.open() && i < lines.size() && !StartsRecord(lines[i], key, layout))
            split.addLine(lines[i++]);
    }
    unquoted = split.open();
    if (!unquoted) {
        next = i;
        return split.take();
    }
    FieldSplitter plain(split.quoteAt());
    next = first + split.quoteLine() + 1;
    for (qsizetype l = first; l < next; ++l)
        plain.addLine(lines[l]);
    return plain.take();
}

QString Field(const QStringList& f, int i)
{
    return i < f.size() ? f[i] : QString();
}

QString TrimmedField(const QStringList& f, int i)
{
    return text::Trim(Field(f, i));
}

// "HHMM" as "HH:MM"; a time holding ":" stays; at most five characters.
QString CsvTime(const QString& field, bool cut)
{
    QString t = text::Trim(field);
    if (!t.isEmpty() && !t.contains(u':'))
        t.insert(std::min<qsizetype>(2, t.size()), u':');
    if (cut && t.size() > 5)
        t.truncate(5);
    return t;
}

LogTable::Row V2Row(const QStringList& f, const CsvLookups& look)
{
    LogTable::Row row;
    row[C::station] = TrimmedField(f, 1);
    row[C::MY_KORU_REF] = TrimmedField(f, 2);
    QString d = TrimmedField(f, 3);
    if (d.size() == 8)
        d.insert(6, QStringLiteral("20"));
    row[C::date] = d;
    row[C::time] = CsvTime(Field(f, 4), true);
    row[C::band] = text::UpperAscii(text::Trim(Bande_depuis_MHZ(Field(f, 5))));
    row[C::mode] = TrimmedField(f, 6);
    row[C::His_Call] = text::UpperAscii(TrimmedField(f, 7));
    row[C::His_KORU_REF] = TrimmedField(f, 8);
    row[C::His_locator] = look.summitLocator ? look.summitLocator(row[C::His_KORU_REF]) : QString();
    row[C::his_name] = look.operatorName ? look.operatorName(row[C::His_Call]) : QString();
    return row;
}

LogTable::Row WwffRow(const QStringList& f, const CsvLookups& look)
{
    LogTable::Row row;
    row[C::station] = TrimmedField(f, 0);
    row[C::op] = TrimmedField(f, 1);
    row[C::MY_WFF] = TrimmedField(f, 2);
    const QString d = TrimmedField(f, 3);
    if (!d.isEmpty())
        row[C::date] = text::Copy(d, 7, 2) + u'/' + text::Copy(d, 5, 2) + u'/' + text::Copy(d, 1, 4);
    row[C::time] = CsvTime(Field(f, 4), false);
    row[C::band] = text::Trim(text::UpperAscii(Field(f, 5)));
    row[C::mode] = TrimmedField(f, 6);
    row[C::His_Call] = text::UpperAscii(TrimmedField(f, 7));
    row[C::HIS_WFF] = TrimmedField(f, 8);
    row[C::his_name] = look.operatorName ? look.operatorName(row[C::His_Call]) : QString();
    return row;
}

// A row whose mode is a bare category takes the mode of the list it stands for.
void TakeCategoryMode(LogTable::Row& row, const CsvLookups& look, CsvReadNotes& notes)
{
    static const QStringList kCategories = {QStringLiteral("DATA"), QStringLiteral("OTHER"), QStringLiteral("SSB"),
                                            QStringLiteral("CW"),   QStringLiteral("FM"),    QStringLiteral("AM")};
    if (!look.modeOfCategory)
        return;
    const QString category = text::UpperAscii(row[C::mode]);
    if (!kCategories.contains(category))
        return;
    const QString mode = look.modeOfCategory(category);
    if (mode.isEmpty() || mode == category)
        return;
    row[C::mode] = mode;
    ++notes.categoryModes;
    const QString as = category + QStringLiteral(" as ") + mode;
    if (!notes.modesTakenAs.contains(as))
        notes.modesTakenAs.append(as);
}

} // namespace

QString ModeOfCategory(const QStringList& modeItems, const QString& category)
{
    const int pos = bandmode::HandOverModePos(modeItems, category);
    return pos >= 0 ? modeItems.at(pos) : QString();
}

QString Bande_depuis_MHZ(const QString& label)
{
    const QString up = text::UpperAscii(label);
    if (up == QStringLiteral("3.3GHZ"))
        return QStringLiteral("9CM");
    for (const BandLabelRow& b : BandLabelRows()) {
        const QLatin1StringView l(b.label, qsizetype(std::strlen(b.label)) - 1);
        if (up == text::UpperAscii(QString(l)))
            return QString::fromLatin1(b.band);
    }
    return {};
}

CsvLayout CsvLayoutOf(const QString& firstLine)
{
    if (firstLine.contains(QStringLiteral("Signature")))
        return CsvLayout::V2WithHeader;
    if (firstLine.contains(QStringLiteral("hunterCall")))
        return CsvLayout::Wwff;
    return CsvLayout::V2;
}

QStringList SplitCsvFields(const QString& record)
{
    FieldSplitter split;
    split.addLine(record);
    if (!split.open())
        return split.take();
    FieldSplitter plain(split.quoteAt());
    plain.addLine(record);
    return plain.take();
}

CsvReadNotes ReadCsvRecords(const QString& text, const CsvLookups& lookups, std::vector<LogTable::Row>& rows,
                            const std::function<void(int)>& progress)
{
    CsvReadNotes notes;
    const QStringList lines = codec::SplitLines(text);
    if (lines.isEmpty())
        return notes;
    const CsvLayout layout = CsvLayoutOf(lines.front());
    qsizetype i = layout == CsvLayout::V2 ? 0 : 1;
    while (i < lines.size()) {
        const int line = int(i) + 1;
        const QString trimmed = text::Trim(lines[i]);
        if (trimmed.isEmpty()) {
            ++i;
            continue;
        }
        if (layout == CsvLayout::Wwff && trimmed == QStringLiteral("EOF"))
            break;
        // A quoted field may hold line ends: the record goes on until its quote is closed.
        bool unquoted = false;
        const QStringList fields = ReadRecord(lines, i, layout, i, unquoted);
        notes.unquotedLines += int(unquoted);
        if (progress)
            progress(int(rows.size()));
        try {
            rows.push_back(layout == CsvLayout::Wwff ? WwffRow(fields, lookups) : V2Row(fields, lookups));
        } catch (const TarvekError& e) {
            throw ImportError(e.message(), line);
        }
        TakeCategoryMode(rows.back(), lookups, notes);
    }
    return notes;
}

ImportOutcome Charger_CSV(Program& prog, const QString& path, ImportPlace place)
{
    CsvLookups look;
    look.summitLocator = [&](const QString& ref) { return Cherche_REF_validite(prog.summitFile, prog.summit, ref); };
    look.operatorName = [&](const QString& call) { return LookupOperatorName(prog.namesFile, call); };
    QStringList modeItems;
    for (const TModes_Utiles& m : prog.bandMode.ModeTable)
        modeItems.append(m.Mode);
    look.modeOfCategory = [&](const QString& category) { return ModeOfCategory(modeItems, category); };
    const int first = place == ImportPlace::Replace ? 1 : prog.log.trailingRow();
    CsvReadNotes notes;
    ImportOutcome out = RunImport(prog, path, place, [&](const QString& text, std::vector<LogTable::Row>& rows) {
        const std::unique_ptr<Progress> bar = OpenProgress(prog, int(codec::SplitLines(text).size()) + 1);
        notes = ReadCsvRecords(text, look, rows, [&](int done) {
            if (bar)
                bar->setPosition(first + done);
        });
    });
    out.unquotedLines = notes.unquotedLines;
    out.categoryModes = notes.categoryModes;
    out.modesTakenAs = notes.modesTakenAs;
    return out;
}

std::optional<ImportTakeOver> CsvTakeOver(const LogTable& log, const QStringList& modeItems,
                                          const QStringList& bandItems)
{
    if (log.rowCount() <= 2)
        return std::nullopt;
    const LogTable::Row& last = log.row(log.rowCount() - 2);
    QString m = text::UpperAscii(last[C::mode]);
    static const QStringList kKept = {QStringLiteral("CW"), QStringLiteral("DATA"), QStringLiteral("FM"),
                                      QStringLiteral("SSB"), QStringLiteral("AM"), QStringLiteral("OTHER")};
    if (!kKept.contains(m))
        m = QStringLiteral("OTHER");
    ImportTakeOver t = TakeOverBasics(last, m, modeItems, bandItems);
    t.ownRef = last[C::MY_KORU_REF];
    t.ownWwff = SafeNamePart(last[C::MY_WFF]);
    return t;
}
