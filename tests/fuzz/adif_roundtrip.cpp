// ADIF export then import: both files of a log read back to its rows, each cell as the two
// formats carry it. The file is ASCII (accents dropped, "?" for what has no ASCII form); a
// mode outside the ADIF enumeration is left out; the import trims and upper-cases the call,
// band and mode, keeps only the reference characters of the other summit, and takes the first
// last own locator read for every later row. A locator cell is carried trimmed, and only when it
// holds a grid square. A record whose call is blank makes no row.
// Operator and station come from the set-up, not from the log's cells.
#include "FuzzSupport.h"
#include "core/entry/ModeTable.h"
#include "core/files/AdifExport.h"
#include "core/files/AdifImport.h"
#include "core/lookups/Locator.h"
#include "platform/Codec.h"
#include "platform/Text.h"
#include <algorithm>

namespace {

namespace C = TLogColumn;

// A locator cell as the files carry it: trimmed when it is a grid square, else nothing.
QString Grid(const QString& cell)
{
    const QStringView g = text::TrimmedView(cell);
    return IsGridSquare(g) ? g.toString() : QString();
}

// What the import gives back for an exported row; own locator and distance are set apart.
LogTable::Row Expected(const LogTable::Row& in, ExportSide side, const QString& op, const QString& station)
{
    auto ascii = [&](int col) { return text::AsciiOf(in[size_t(col)]); };
    auto carried = [&](int col) { return text::TrimmedView(in[size_t(col)]).isEmpty() ? QString() : ascii(col); };
    const bool activator = side == ExportSide::Activator;
    LogTable::Row out;
    out[C::date] = in[C::date];
    out[C::time] = in[C::time];
    out[C::mode] = IsAdifMode(in[C::mode]) ? text::UpperAscii(in[C::mode]) : QString();
    out[C::band] = text::UpperAscii(text::Trim(ascii(C::band)));
    out[C::op] = op;
    out[C::station] = station;
    out[C::MY_KORU_REF] = activator ? carried(C::MY_KORU_REF) : QString();
    out[C::MY_WFF] = activator ? carried(C::MY_WFF) : QString();
    out[C::RSTR] = ascii(C::RSTR);
    out[C::RSTS] = ascii(C::RSTS);
    out[C::His_Call] = text::UpperAscii(text::Trim(ascii(C::His_Call)));
    out[C::His_KORU_REF] = FilterRefChars(carried(C::His_KORU_REF));
    out[C::HIS_WFF] = carried(C::HIS_WFF);
    out[C::His_locator] = Grid(in[C::His_locator]);
    out[C::his_name] = ascii(C::his_name);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LogTable log;
    FuzzLog(codec::FromCp1252(FuzzBytes(data, size)), log);
    StationSetup st;
    st.Operator = QStringLiteral("F4OP");
    st.StationCall = QStringLiteral("F4OP/P");
    const QByteArray header = AdifHeader(QStringLiteral("1.2.3.4"), QStringLiteral("09/10/2025 "), QDateTime(), st.Operator);
    for (ExportSide side : {ExportSide::Activator, ExportSide::Chaser}) {
        AdifRecordWriter writer(st, 2, {});
        const QByteArray file = AdifFile(log, side, header, writer);
        FUZZ_CHECK(std::all_of(file.begin(), file.end(), [](char c) { return uchar(c) < 0x80; }));

        StationSetup setup;
        std::vector<LogTable::Row> rows;
        ReadAdifRecords(file, setup, [](const QString&) { return std::optional<QString>(); }, rows);

        size_t k = 0;
        QString ownLocator; // the last own locator read
        for (int r = 1; r < log.rowCount(); ++r) {
            const LogTable::Row& in = log.row(r);
            if (!AdifRowExported(in, side))
                continue;
            LogTable::Row want = Expected(in, side, st.Operator, st.StationCall);
            if (want[C::His_Call].isEmpty())
                continue;
            if (!Grid(in[C::My_locator]).isEmpty())
                ownLocator = Grid(in[C::My_locator]);
            FUZZ_CHECK(k < rows.size());
            LogTable::Row got = rows[k++];
            FUZZ_CHECK(got[C::My_locator] == ownLocator);
            got[C::My_locator].clear();
            got[C::distance].clear(); // worked out from the two locators, not carried
            FUZZ_CHECK(got == want);
        }
        FUZZ_CHECK(k == rows.size());
    }
    return 0;
}
