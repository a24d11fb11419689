// Our own export files read back by the imports: each file gives back the columns it carries.
#include "support/TestSupport.h"
#include "core/files/AdifExport.h"
#include "core/files/AdifImport.h"
#include "core/files/CsvExport.h"
#include "core/files/CsvImport.h"
#include "core/lookups/Locator.h"
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

// Each pair holds a mode as logged and the category that ModeTable gives it. FT8 and SSTV are the
// only two whose category differs, so only their rows show which of the two a file carries.
const char* const kModes[][2] = {{"CW", "CW"}, {"SSB", "SSB"}, {"FT8", "DATA"}, {"FM", "FM"}, {"AM", "AM"}, {"SSTV", "OTHER"}};

// The pairs of kModes fill the first 6 of the 16 entries and the other 10 keep their default. A
// kModes of more than 16 pairs would write past the array.
std::array<TModes_Utiles, 16> ModeTable()
{
    std::array<TModes_Utiles, 16> t;
    for (size_t i = 0; i < std::size(kModes); ++i)
        t[i] = {kModes[i][0], kModes[i][1]};
    return t;
}

StationSetup Station()
{
    StationSetup st;
    st.Operator = "F4OP";
    st.StationCall = "F4OP/P";
    st.Power = "5";
    st.CommentName = st.CommentLocator = st.CommentS2S = true;
    st.tag(TagCombo::HisKoru).text = "<SOTA_REF>"; // the other summit under a second tag as well
    return st;
}

// The answer depends on the first character alone, so the rows and the ADIF writer agree on a
// call's country. D has code 68 and 68 % 4 is 0, so DL1ABC gives Germany and "7", the length of
// the name. G has code 71 and remainder 3, which gives no country, as does an empty call.
CountryValues CountryOf(const QString& call)
{
    static const char* const names[] = {"Germany", "England", "France", ""};
    const QString n = names[call.isEmpty() ? 3 : call.at(0).unicode() % 4];
    return {n, n.isEmpty() ? QString() : QString::number(n.size())};
}

// A log of a few hundred QSOs of one station, varied in every column the files carry.
std::vector<LogTable::Row> VariedQsos(int n)
{
    static const char* const locators[] = {"JN18EU", "IO91WM", "JO62QM", "FN21RQ", "EM39"};
    const auto bands = BandLabelRows();
    std::vector<LogTable::Row> rows;
    for (int i = 0; i < n; ++i) {
        LogTable::Row r;
        // Days stop at 28, so every day and month pair is a real date, and the years 2000 to 2099
        // stay distinct in two digits. Row 359 gets 24/12/2059.
        r[C::date] = QStringLiteral("%1/%2/%3").arg(1 + i % 28, 2, 10, QChar('0')).arg(1 + i % 12, 2, 10, QChar('0')).arg(2000 + i % 100);
        r[C::time] = QStringLiteral("%1:%2").arg(i % 24, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'));
        r[C::mode] = kModes[i % std::size(kModes)][0];
        r[C::band] = QString::fromLatin1(bands[size_t(i) % bands.size()].band);
        r[C::op] = "F4OP";
        r[C::station] = "F4OP/P";
        // Every third row has no summit of its own, yet the activator tests expect all 360 rows
        // back.
        if (i % 3 != 0)
            r[C::MY_KORU_REF] = QStringLiteral("F/AB-%1").arg(100 + i % 7);
        if (i % 4 == 0)
            r[C::MY_WFF] = QStringLiteral("FFF-%1").arg(i % 50, 4, 10, QChar('0'));
        r[C::My_locator] = "JN18EU";
        r[C::RSTR] = i % 2 ? "599" : "-12";
        r[C::RSTS] = i % 5 ? "57" : "";
        static const char* const calls[] = {"DL1ABC", "G4ELZ/P", "F/ON4CK", "EA2DT/M", "OM/SQ9MDF/P", "K1A"};
        // Parity of i also fixes which calls get a number: entries 0, 2 and 4 always do, entries
        // 1, 3 and 5 never. Row 4 gives OM/SQ9MDF/P4, while K1A repeats every six rows.
        r[C::His_Call] = QStringLiteral("%1%2").arg(calls[i % 6]).arg(i % 2 ? QString() : QString::number(i));
        // Two rows in five have the other summit, 144 of 360, and these are the ones the chaser
        // tests expect.
        if (i % 5 == 1 || i % 5 == 2)
            r[C::His_KORU_REF] = QStringLiteral("DL/AL-%1").arg(i % 90, 3, 10, QChar('0'));
        if (i % 6 == 0)
            r[C::HIS_WFF] = QStringLiteral("DLFF-%1").arg(i, 4, 10, QChar('0'));
        if (i % 4 != 3)
            r[C::His_locator] = locators[i % 5];
        if (i % 7 == 0)
            r[C::his_name] = "Jean-Marie Christophe de la Tour"; // longer than the work file keeps
        else if (i % 7 == 1)
            r[C::his_name] = "O'Neil, Pat";
        r[C::his_country] = CountryOf(r[C::His_Call]).Name;
        // Taken from the program's own function, so the expected text also follows what it gives
        // for the rows with i % 4 == 3, which have no other locator.
        r[C::distance] = LocatorDistanceText(r[C::My_locator], r[C::His_locator]);
        rows.push_back(r);
    }
    return rows;
}

// Holds the source log apart from the program's log, so the import fills a log that never held
// these QSOs. The plain rows are kept too, as the expected values.
struct Trip {
    TestProgram t;
    LogTable source;
    std::vector<LogTable::Row> rows;
    Trip()
    {
        rows = VariedQsos(360);
        source.replaceQsos(rows);
    }
    // Writes the file, imports it into an empty log and gives the imported log.
    const LogTable& import(const QByteArray& bytes, bool adif)
    {
        const QString path = t.dir.write(adif ? "Files/Activator/trip.adi" : "Files/trip.csv", bytes);
        if (adif) {
            // The import gets the operator, call and locator that every source row carries, and
            // the same tag text for the other summit that the export wrote with.
            StationSetup s;
            s.Operator = "F4OP";
            s.StationCall = "F4OP/P";
            s.OwnLocator = "JN18EU";
            s.tag(TagCombo::HisKoru).text = Station().tag(TagCombo::HisKoru).text;
            ImportADIFFile(t.prog, path, ImportPlace::Replace, s);
        } else {
            Charger_CSV(t.prog, path, ImportPlace::Replace);
        }
        // The reference points into this Trip, which must outlive its use.
        return t.prog.log;
    }
    // The source rows that file holds.
    std::vector<LogTable::Row> kept(const std::function<bool(const LogTable::Row&)>& in) const
    {
        std::vector<LogTable::Row> out;
        for (const LogTable::Row& r : rows)
            if (in(r))
                out.push_back(r);
        return out;
    }
};

// Compares cell by cell; with no expected function, the wanted value is the source cell itself. A
// failed ASSERT leaves only this helper, which must return void for that reason.
void ExpectColumns(const LogTable& got, const std::vector<LogTable::Row>& want, const std::vector<int>& cols,
                   const std::function<QString(int col, const LogTable::Row&)>& expected = {})
{
    // The count comes first, so the loop below never asks for a row the import did not give.
    ASSERT_EQ(got.qsoCount(), int(want.size()));
    for (size_t i = 0; i < want.size(); ++i)
        for (int col : cols) {
            const QString w = expected ? expected(col, want[i]) : want[i][size_t(col)];
            // Log rows count from 1 and the vector from 0, hence i + 1.
            ASSERT_EQ(got.cell(col, int(i) + 1), w) << "row " << i + 1 << ", column " << col;
        }
}

// These columns must survive in both ADIF files. The two references of the own side are checked
// for the activator file alone, which adds them to its copy.
const std::vector<int> kAdifColumns = {C::date, C::time, C::mode, C::band, C::op, C::station, C::My_locator, C::RSTR,
                                       C::RSTS, C::His_Call, C::His_KORU_REF, C::HIS_WFF, C::His_locator,
                                       C::his_name, C::his_country, C::distance};

TEST(ImportRoundTrip, ActivatorAdif)
{
    Trip trip;
    AdifRecordWriter w(Station(), 0, CountryOf);
    const LogTable& got = trip.import(AdifFile(trip.source, ExportSide::Activator, "hdr\r\n<EOH>\r\n\r\n", w), true);
    std::vector<int> cols = kAdifColumns;
    cols.push_back(C::MY_KORU_REF);
    cols.push_back(C::MY_WFF);
    ExpectColumns(got, trip.rows, cols);
}

TEST(ImportRoundTrip, ChaserAdif)
{
    Trip trip;
    AdifRecordWriter w(Station(), 0, CountryOf);
    const LogTable& got = trip.import(AdifFile(trip.source, ExportSide::Chaser, "hdr\r\n<EOH>\r\n\r\n", w), true);
    ExpectColumns(got, trip.kept([](const LogTable::Row& r) { return !r[C::His_KORU_REF].isEmpty(); }), kAdifColumns);
}

const std::vector<int> kCsvColumns = {C::station, C::MY_KORU_REF, C::date, C::time, C::band, C::mode, C::His_Call,
                                      C::His_KORU_REF};

TEST(ImportRoundTrip, ActivatorCsvCarriesTheModesCategory)
{
    Trip trip;
    const LogTable& got = trip.import(CsvV2File(trip.source, ExportSide::Activator, Station(), ModeTable()), false);
    // An FT8 row is expected back as DATA and an SSTV row as OTHER. Every other column must match
    // the source unchanged.
    ExpectColumns(got, trip.rows, kCsvColumns, [](int col, const LogTable::Row& r) {
        if (col != C::mode)
            return r[size_t(col)];
        for (const auto& m : kModes)
            if (r[C::mode] == m[0])
                return QString(m[1]);
        return QString();
    });
}

TEST(ImportRoundTrip, ChaserCsv)
{
    Trip trip;
    const LogTable& got = trip.import(CsvV2File(trip.source, ExportSide::Chaser, Station(), ModeTable()), false);
    // Unlike the activator CSV, this file is expected to give back the logged mode, so FT8 stays
    // FT8 although the same mode table is passed.
    ExpectColumns(got, trip.kept([](const LogTable::Row& r) { return !r[C::His_KORU_REF].isEmpty(); }), kCsvColumns);
}

TEST(ImportRoundTrip, WwffCsv)
{
    Trip trip;
    const LogTable& got = trip.import(WwffFile(trip.source), false);
    // Rows with i % 4 == 0 have an own WWFF reference, 90 in all. Only those with i % 12 == 0 also
    // have the other side's, so an empty HIS_WFF must come back empty too.
    ExpectColumns(got, trip.kept([](const LogTable::Row& r) { return !r[C::MY_WFF].isEmpty(); }),
                  {C::station, C::op, C::MY_WFF, C::date, C::time, C::band, C::mode, C::His_Call, C::HIS_WFF});
}

} // namespace
