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

// Splits a record into its fields; 'open' tells whether it ends inside a quoted field.
QStringList SplitFields(const QString& rec, bool* open)
{
    QStringList fields;
    QString f;
    bool quoted = false;  // inside a quoted field
    bool atStart = true;  // at the start of a field
    const qsizetype n = rec.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rec[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && rec[i + 1] == u'"') {
                    f.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                f.append(c);
            }
        } else if (c == u',') {
            fields.append(f);
            f.clear();
            atStart = true;
            continue;
        } else if (c == u'"' && atStart) {
            quoted = true;
        } else {
            f.append(c);
        }
        atStart = false;
    }
    fields.append(f);
    if (open)
        *open = quoted;
    return fields;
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
    return SplitFields(record, nullptr);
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
        // A quoted field may hold line ends: the record goes on until its quote is closed.
        QString rec = lines[i++];
        bool open = false;
        QStringList fields = SplitFields(rec, &open);
        while (open && i < lines.size()) {
            rec += u'\n' + lines[i++];
            fields = SplitFields(rec, &open);
        }
        const QString trimmed = text::Trim(rec);
        if (trimmed.isEmpty())
            continue;
        if (layout == CsvLayout::Wwff && trimmed == QStringLiteral("EOF"))
            break;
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
    look.summitLocator = [&](const QString& ref) { return Cherche_REF_validite(prog, ref); };
    look.operatorName = [&](const QString& call) { return LookupOperatorName(prog, call); };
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
