/*
 * Turns log rows into the bytes of the v2 CSV and the WWFF CSV. CsvV2File and WwffFile build a
 * whole file in memory, row by row, through the field helpers, which quote where needed and add
 * the separating comma. CsvV2Wanted tells the export whether a side gets a file at all, and
 * CsvHoldsQso reads finished bytes back to see whether they hold more than header and end mark.
 * Nothing is kept between calls and the log is only read, so the export can build several files at
 * once on separate threads.
 */
#include "core/files/CsvExport.h"
#include "core/files/AdifExport.h"
#include "core/entry/ModeTable.h"
#include "platform/ByteSink.h"
#include "platform/Codec.h"
#include "platform/Text.h"
#include <cstring>

namespace {

namespace C = TLogColumn;

// Band names must stay in upper case here, since BandLabelBytes upper-cases only the cell before
// comparing. Each label must keep its closing comma: the writer adds none after it, and the import
// cuts off the last character.
constexpr BandLabelRow kBandLabels[] = {
    {"160M", "1.8MHz,"}, {"80M", "3.5MHz,"}, {"60M", "5MHZ,"},     {"40M", "7MHz,"},     {"30M", "10MHz,"},
    {"20M", "14MHz,"},   {"17M", "18MHz,"},  {"15M", "21MHz,"},    {"12M", "24MHz,"},    {"10M", "28MHz,"},
    {"6M", "50MHz,"},    {"4M", "70MHz,"},   {"2M", "144MHz,"},    {"1.25M", "220MHz,"}, {"70CM", "433MHz,"},
    {"33CM", "900MHz,"}, {"23CM", "1240MHz,"}, {"13CM", "2.3GHz,"}, {"9CM", "3.4GHz,"},   {"6CM", "5.6GHz,"},
    {"3CM", "10GHz,"},   {"1.25CM", "24GHz,"},
};

bool Blank(QStringView s)
{
    return text::TrimmedView(s).isEmpty();
}

// A field as CSV readers take it: quoted when it holds a comma, a double quote or a line break,
// which would otherwise end the field or the line; written unchanged otherwise. Quoted, each
// double quote inside is written twice.
void AppendQuoted(codec::ByteSink& out, QStringView s)
{
    out.add('"');
    qsizetype from = 0;
    // Each slice runs up to and including the quote found, then a second quote follows: a"b is
    // written as "a""b".
    for (qsizetype q = s.indexOf(u'"'); q >= 0; q = s.indexOf(u'"', from)) {
        out.addCp1252(s.sliced(from, q + 1 - from));
        out.add('"');
        from = q + 1;
    }
    out.addCp1252(s.sliced(from));
    out.add('"');
}

void AppendField(codec::ByteSink& out, QStringView s)
{
    // The first special character hands the whole field to AppendQuoted, so nothing may be written
    // before this scan ends.
    for (const QChar c : s)
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') {
            AppendQuoted(out, s);
            return;
        }
    out.addCp1252(s);
}

// A field followed by its comma.
void AppendFieldComma(codec::ByteSink& out, QStringView s)
{
    AppendField(out, s);
    out.add(',');
}

// A row of the WWFF file: one with an own WWFF reference, blanks counting.
bool WwffRowExported(const LogTable::Row& row)
{
    return !row[C::MY_WFF].isEmpty();
}

} // namespace

void CommentText(QString& t, const LogTable::Row& row, bool name, bool locator, bool s2s)
{
    t.clear();
    if (name && !row[C::his_name].isEmpty())
        t.append(text::TrimmedView(row[C::his_name]));
    if (locator && !row[C::His_locator].isEmpty()) {
        // The comma depends on the text so far, not on the options: with an empty name cell the
        // result starts at the locator, as in "JN25,S2S".
        if (!t.isEmpty())
            t.append(u',');
        t.append(text::TrimmedView(row[C::His_locator]));
    }
    // Both summit references must be filled, the own one and the other station's.
    if (s2s && !row[C::His_KORU_REF].isEmpty() && !row[C::MY_KORU_REF].isEmpty())
        t.append(t.isEmpty() ? QLatin1StringView("S2S") : QLatin1StringView(",S2S"));
}

QString CommentText(const LogTable::Row& row, bool name, bool locator, bool s2s)
{
    QString t;
    CommentText(t, row, name, locator, s2s);
    return t;
}

std::span<const BandLabelRow> BandLabelRows()
{
    return kBandLabels;
}

namespace {

// The label of a band as written, found without copying the band's text.
const char* BandLabelBytes(QStringView band)
{
    for (const BandLabelRow& b : kBandLabels) {
        const qsizetype n = qsizetype(std::strlen(b.band));
        // Equal length is required first, which also keeps band[i] within the cell below. Blanks
        // are not trimmed, so " 20M" finds no label.
        if (band.size() != n)
            continue;
        qsizetype i = 0;
        for (; i < n; ++i) {
            char16_t c = band[i].unicode();
            // Only a to z are raised, so "20m" matches "20M" and gives "14MHz,".
            if (c >= u'a' && c <= u'z')
                c = char16_t(c - 32);
            if (c != char16_t(static_cast<unsigned char>(b.band[i])))
                break;
        }
        if (i == n)
            return b.label;
    }
    // The lone comma leaves the Band field empty but keeps the later columns in place.
    return ",";
}

} // namespace

QString BandLabel(const QString& band)
{
    return QString::fromLatin1(BandLabelBytes(band));
}

bool CsvV2Wanted(const LogTable& log, ExportSide side)
{
    const int col = side == ExportSide::Activator ? C::MY_KORU_REF : C::His_KORU_REF;
    for (int r = 1; r < log.rowCount(); ++r)
        if (!Blank(log.cell(col, r)))
            return true;
    return false;
}

QByteArray CsvV2File(const LogTable& log, ExportSide side, const StationSetup& station,
                     const std::array<TModes_Utiles, 16>& modes)
{
    const bool activator = side == ExportSide::Activator;
    QByteArray bytes;
    bytes.reserve(qsizetype(log.rowCount()) * 90);
    codec::ByteSink out(bytes);
    out.add("Signature,Call (activator),Full Reference (activator),Date,Time,Band,Mode,Call (chaser),"
           "Full Reference (chaser),\"Comments\"\r\n");
    QString comment;
    // Row 0 and the last row are left out, so a table of two rows gives the header line alone.
    for (int r = 1; r < log.rowCount() - 1; ++r) {
        const LogTable::Row& row = log.row(r);
        if (row[C::His_Call].isEmpty())
            continue;
        if (!activator && Blank(row[C::His_KORU_REF]))
            continue;
        QString d = row[C::date];
        // Shortens the year to two digits: "25/12/2024" becomes "25/12/24". A date of another
        // length is written as it stands; the import puts the "20" back.
        if (d.size() == 10)
            d.remove(6, 2);
        CommentText(comment, row, station.CommentName, station.CommentLocator, station.CommentS2S);
        out.add("v2,");
        AppendFieldComma(out, station.StationCall);
        AppendFieldComma(out, row[C::MY_KORU_REF]);
        AppendFieldComma(out, d);
        AppendFieldComma(out, QStringView(row[C::time]).left(5));
        // The label brings its own comma, so AppendFieldComma here would add an extra column.
        out.add(BandLabelBytes(row[C::band]));
        // The activator's file gets the mode's category from the mode table, the chaser's the mode
        // cell itself.
        AppendFieldComma(out, activator ? ModeCategoryOf(modes, row[C::mode]) : row[C::mode]);
        AppendFieldComma(out, row[C::His_Call]);
        AppendFieldComma(out, activator ? text::TrimmedView(row[C::His_KORU_REF]) : QStringView(row[C::His_KORU_REF]));
        // An empty comment writes nothing, not even quotes; the comma before it already marks the
        // last field.
        if (!comment.isEmpty())
            AppendQuoted(out, comment);
        out.add("\r\n");
    }
    out.finish();
    return bytes;
}

QString WwffFileName(const QString& op, const QString& ownWwff, const QString& firstDateCell)
{
    const QString d = text::Trim(firstDateCell);
    // Positions count from 1: "25/12/2024" gives "2024-12-25".
    const QString date =
        text::Copy(d, 7, 4) + u'-' + text::Copy(d, 4, 2) + u'-' + text::Copy(d, 1, 2);
    return SafeNamePart(op) + QStringLiteral(" @ ") + SafeNamePart(ownWwff) + u' ' + SafeNamePart(date) +
           QStringLiteral(".csv");
}

QByteArray WwffFile(const LogTable& log)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(log.rowCount()) * 80);
    codec::ByteSink out(bytes);
    out.add("stationCall,operatorCall,reference,qsoDate,qsoTime,qsoBand,qsoMode,hunterCall,hunterRef,EOH\r\n");
    for (int r = 1; r < log.rowCount() - 1; ++r) {
        const LogTable::Row& row = log.row(r);
        if (!WwffRowExported(row))
            continue;
        const QString& d = row[C::date];
        QString t = text::Copy(row[C::time], 1, 5);
        // Drops the first colon, so "14:05" becomes "1405"; a time without one passes unchanged.
        const qsizetype colon = t.indexOf(u':');
        if (colon >= 0)
            t.remove(colon, 1);
        AppendFieldComma(out, row[C::station]);
        AppendFieldComma(out, row[C::op]);
        AppendFieldComma(out, text::TrimmedView(row[C::MY_WFF]));
        AppendFieldComma(out, text::Copy(d, 7, 4) + text::Copy(d, 4, 2) + text::Copy(d, 1, 2));
        AppendFieldComma(out, t);
        AppendFieldComma(out, text::LowerAscii(row[C::band]));
        AppendFieldComma(out, row[C::mode]);
        AppendFieldComma(out, text::TrimmedView(row[C::His_Call]));
        AppendFieldComma(out, text::TrimmedView(row[C::HIS_WFF]));
        // Fills the EOH column and ends the row, so no comma follows it.
        out.add("EOR\r\n");
    }
    out.add("EOF");
    out.finish();
    return bytes;
}

int WwffRowCount(const LogTable& log)
{
    int n = 0;
    // Uses the same row range and test as WwffFile; change them together, or the save report's
    // count no longer matches the rows that file would hold.
    for (int r = 1; r < log.rowCount() - 1; ++r)
        n += int(WwffRowExported(log.row(r)));
    return n;
}

bool CsvHoldsQso(const QByteArray& bytes)
{
    bool first = true;
    QByteArray all = bytes;
    // CR LF becomes two line feeds; the empty line between them is skipped below.
    all.replace('\r', '\n');
    for (QByteArray line : all.split('\n')) {
        line = line.trimmed();
        const bool header = first && (line.toLower().startsWith("signature,") || line.toLower().startsWith("stationcall,"));
        // Must come after the header test. Blank lines at the top leave it true, so a header below
        // them is still recognised, while later lines can no longer pass as one.
        first = first && line.isEmpty();
        if (line.isEmpty() || header || line == "EOF")
            continue;
        return true;
    }
    return false;
}
