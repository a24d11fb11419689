// CSV export then import: the activator, chaser and WWFF files of a log read back to its rows,
// each cell as the formats carry it. The import trims every field and upper-cases the call; a
// line break inside a field comes back as one LF; the v2 date loses its century (20 comes
// back); the activator file carries a mode's category, the WWFF file the band in lower case;
// the v2 station is the set-up's. A file in which a line inside a quoted field reads as the
// start of a record (its first field is the record's own, or a WWFF "EOF" line) is not one the
// formats carry: the import rightly ends the quote there, and such input is skipped.
#include "FuzzSupport.h"
#include "core/entry/ModeTable.h"
#include "core/files/AdifExport.h"
#include "core/files/CsvExport.h"
#include "core/files/CsvImport.h"
#include "platform/Codec.h"
#include "platform/Text.h"

namespace {

namespace C = TLogColumn;

// The lines of a cell, split at CR LF, CR and LF; a cell without line end is one line.
QStringList CellLines(const QString& cell)
{
    QString lf = cell;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lf.replace(u'\r', u'\n');
    return lf.split(u'\n');
}

// A cell as the import gives it back: line ends as LF, trimmed.
QString Back(const QString& cell)
{
    return text::Trim(CellLines(cell).join(u'\n'));
}

// Whether a line of the cell after its first, in the file, reads as the start of a record whose
// first field is key: its text before the first "," (the "," after the cell's closing quote for
// its last line), without double quotes and trimmed, is the key; or, in a WWFF file, a whole
// line of the cell is "EOF".
bool StartsARecordInside(const QString& cell, const QString& key, bool wwff)
{
    const QStringList lines = CellLines(cell);
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const bool last = k + 1 == lines.size();
        if (wwff && !last && text::Trim(lines[k]) == QStringLiteral("EOF"))
            return true;
        if (!last && !lines[k].contains(u','))
            continue; // a line alone in the file, without a first field
        QString first = lines[k].left(lines[k].indexOf(u','));
        first.remove(u'"');
        if (text::UpperAscii(text::Trim(first)) == key)
            return true;
    }
    return false;
}

LogTable::Row V2Expected(const LogTable::Row& in, ExportSide side, const ModeTableArray& modes, const QString& station)
{
    LogTable::Row out;
    out[C::station] = text::Trim(station);
    out[C::MY_KORU_REF] = Back(in[C::MY_KORU_REF]);
    const QString& d = in[C::date];
    out[C::date] = d.isEmpty() ? d : d.left(6) + QStringLiteral("20") + d.right(2);
    out[C::time] = in[C::time];
    const QString band = text::UpperAscii(in[C::band]);
    out[C::band] = BandLabel(band) == QStringLiteral(",") ? QString() : band;
    out[C::mode] = Back(side == ExportSide::Activator ? ModeCategoryOf(modes, in[C::mode]) : in[C::mode]);
    out[C::His_Call] = text::UpperAscii(Back(in[C::His_Call]));
    out[C::His_KORU_REF] = Back(in[C::His_KORU_REF]);
    return out;
}

LogTable::Row WwffExpected(const LogTable::Row& in)
{
    LogTable::Row out;
    out[C::station] = Back(in[C::station]);
    out[C::op] = Back(in[C::op]);
    out[C::MY_WFF] = Back(in[C::MY_WFF]);
    out[C::date] = in[C::date];
    out[C::time] = in[C::time];
    out[C::band] = text::UpperAscii(Back(in[C::band]));
    out[C::mode] = Back(in[C::mode]);
    out[C::His_Call] = text::UpperAscii(Back(in[C::His_Call]));
    out[C::HIS_WFF] = Back(in[C::HIS_WFF]);
    return out;
}

void Check(const QByteArray& file, const std::vector<LogTable::Row>& want)
{
    CsvLookups look;
    look.summitLocator = [](const QString&) { return QString(); };
    look.operatorName = [](const QString&) { return QString(); };
    std::vector<LogTable::Row> rows;
    const CsvReadNotes notes = ReadCsvRecords(codec::FromCp1252(file), look, rows);
    FUZZ_CHECK(notes.unquotedLines == 0);
    FUZZ_CHECK(rows == want);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LogTable log;
    FuzzLog(codec::FromCp1252(FuzzBytes(data, size)), log);
    StationSetup st;
    st.StationCall = QStringLiteral("F4OP/P");
    ModeTableArray modes;
    modes[0] = {QStringLiteral("CW"), QStringLiteral("CW")};
    modes[1] = {QStringLiteral("FT8"), QStringLiteral("DATA")};
    modes[2] = {QStringLiteral("X,Y"), QStringLiteral(" OTHER \"")};
    for (int r = 1; r < log.rowCount(); ++r)
        for (int col : kFuzzLogColumns)
            if (StartsARecordInside(log.cell(col, r), QStringLiteral("V2"), false) ||
                StartsARecordInside(log.cell(col, r), QStringLiteral("F4OP/P"), true))
                return 0;

    for (ExportSide side : {ExportSide::Activator, ExportSide::Chaser}) {
        std::vector<LogTable::Row> want;
        for (int r = 1; r < log.rowCount() - 1; ++r) {
            const LogTable::Row& in = log.row(r);
            if (!in[C::His_Call].isEmpty() && (side == ExportSide::Activator || !text::TrimmedView(in[C::His_KORU_REF]).isEmpty()))
                want.push_back(V2Expected(in, side, modes, st.StationCall));
        }
        Check(CsvV2File(log, side, st, modes), want);
    }
    std::vector<LogTable::Row> want;
    for (int r = 1; r < log.rowCount() - 1; ++r)
        if (!log.cell(C::MY_WFF, r).isEmpty())
            want.push_back(WwffExpected(log.row(r)));
    Check(WwffFile(log), want);
    return 0;
}
