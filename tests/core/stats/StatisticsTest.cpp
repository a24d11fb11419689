// The statistics: tallies of small logs, the window's grid and the printed pages.
#include "support/TestSupport.h"
#include "core/lookups/CountryTable.h"
#include "core/stats/Statistics.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

// A stand-in country table: the entity of a callsign is its part before the first "1"
// ("EA1ABC" is EA); a callsign starting with "?" has none. The continent of a prefix is "C" and
// its first letter, none for prefixes starting with "X".
QString FakeCallToDXCC(const QString& call)
{
    if (call.startsWith(u'?'))
        return {};
    const qsizetype one = call.indexOf(u'1');
    // A "1" at the very start does not split: "1A1" comes back whole, as does a call without any
    // "1", so only an empty call or one starting with "?" yields no entity.
    return one > 0 ? call.left(one) : call;
}

// Needs a prefix with at least one character, because at(0) reads the first letter without a
// check. "EA" and "ES" both give "CE", which lets the tests put two entities on one continent.
QString FakeContinent(const QString& prefix)
{
    return prefix.startsWith(u'X') ? QString() : QStringLiteral("C") + prefix.at(0);
}

// An empty band or call stands for a log row that lacks that field; several tally cases rely on
// it.
struct Qso {
    QString band, call;
};

// Sets only the band and callsign columns of each row and hands the whole set over in a single
// replaceQsos call, so the log's order is the order of the vector.
void FillLog(LogTable& log, const std::vector<Qso>& qsos)
{
    std::vector<LogTable::Row> rows;
    for (const Qso& q : qsos) {
        LogTable::Row r;
        r[C::band] = q.band;
        r[C::His_Call] = q.call;
        rows.push_back(r);
    }
    log.replaceQsos(rows);
}

// Runs the real tally code on a throwaway log with the two fake lookups passed in, so the expected
// prefixes and continents follow from the callsign text alone and need no country file.
StatsTallies Tally(const std::vector<Qso>& qsos)
{
    LogTable log;
    FillLog(log, qsos);
    return ComputeStatsTallies(log, FakeCallToDXCC, FakeContinent);
}

// Every filled cell of the grid as "column,row=text", row by row.
QStringList FilledCells(const StatsGrid& g)
{
    QStringList out;
    for (int r = 0; r < g.rowCount; ++r)
        for (int c = 0; c < g.columnCount; ++c)
            if (!g.cell(c, r).isEmpty())
                out << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(g.cell(c, r));
    // Because empty cells are skipped and filled ones carry their position, comparing this list
    // also catches a text in a cell that should be blank.
    return out;
}

// Looks in column 0 only, where the headings stand, and gives the first match. The -1 for a
// missing heading can equal no expected row, so a lost heading fails the comparison.
int RowOf(const StatsGrid& g, const QString& heading)
{
    for (int r = 0; r < g.rowCount; ++r)
        if (g.cell(0, r) == heading)
            return r;
    return -1;
}

// One QSO per band text, without a callsign: the prefix and continent lists stay empty and the
// grid's shape depends on the bands alone.
std::vector<Qso> BandsOnly(const QStringList& bands)
{
    std::vector<Qso> qsos;
    for (const QString& b : bands)
        qsos.push_back({b, {}});
    return qsos;
}

// Makes n different entities, all on 20M and all on continent "CE". The index is written as three
// base-26 digits: 27 gives "ABB", the call "EABB1AB" and so the prefix "EABB". The prefixes come
// out in ascending order and stay distinct up to 26 * 26 * 26 = 17576.
std::vector<Qso> Entities(int n)
{
    std::vector<Qso> qsos;
    for (int i = 0; i < n; ++i) {
        QString letters;
        for (int k = 0, v = i; k < 3; ++k, v /= 26)
            letters.prepend(QChar(u'A' + v % 26));
        qsos.push_back({QStringLiteral("20M"), QStringLiteral("E") + letters + QStringLiteral("1AB")});
    }
    return qsos;
}

// The expected lists are compared whole, so their order counts as much as their content.
struct TallyCase {
    const char* name;
    std::vector<Qso> qsos;
    std::vector<BandTallyEntry> bands;
    QStringList prefixes;
    QStringList continents;
};

TEST(Statistics, TalliesOfSmallLogs)
{
    // Character order puts "2M" ahead of "20M" in a descending sort, since "M" is above "0", and
    // "20m" ahead of "20M". "?UNKNOWN" has a callsign but no entity: it raises 40M to 2 and adds
    // no prefix. In the last case ES repeats continent CE and XZ has none, so five prefixes leave
    // three continents.
    const TallyCase cases[] = {
        {"empty log", {}, {}, {}, {}},
        {"bands sort by character code, descending",
         BandsOnly({"10M", "12M", "15M", "160M", "17M", "20M", "2M", "30M", "40M", "6M", "80M"}),
         {{"80M", 1}, {"6M", 1}, {"40M", 1}, {"30M", 1}, {"2M", 1}, {"20M", 1}, {"17M", 1}, {"160M", 1}, {"15M", 1},
          {"12M", 1}, {"10M", 1}},
         {}, {}},
        {"bands differing by case are two bands", BandsOnly({"20m", "20M", "20M"}), {{"20m", 1}, {"20M", 2}}, {}, {}},
        {"a band text is counted under its first five characters", BandsOnly({"ABCDEF", "ABCDEG", "ABCDE"}),
         {{"ABCDE", 3}}, {}, {}},
        {"rows without a callsign count in bands only, rows without a band in prefixes only",
         {{"20M", ""}, {"", "EA1AB"}, {"40M", "EA1CD"}, {"40M", "?UNKNOWN"}},
         {{"40M", 2}, {"20M", 1}},
         {"EA"},
         {"CE"}},
        {"prefixes ascending, continents in the order of the sorted prefixes, each once",
         {{"20M", "OH1A"}, {"20M", "EA1A"}, {"20M", "NA1A"}, {"20M", "ES1A"}, {"20M", "XZ1A"}, {"20M", "EA1B"}},
         {{"20M", 6}},
         {"EA", "ES", "NA", "OH", "XZ"},
         {"CE", "CN", "CO"}},
    };
    for (const TallyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StatsTallies t = Tally(c.qsos);
        // Every row counts here, whatever it lacks: the case with incomplete rows has 4 QSOs
        // although its band counts add up to 3.
        EXPECT_EQ(t.qsoCount, int(c.qsos.size()));
        EXPECT_EQ(t.BandTally, c.bands);
        EXPECT_EQ(t.DXCCList, c.prefixes);
        EXPECT_EQ(t.ContinentList, c.continents);
    }
}

// Wraps the fake lookup in a counter to prove that the tally remembers the answer for a callsign
// instead of asking again for each row.
TEST(Statistics, EachCallsignIsLookedUpOnce)
{
    int calls = 0;
    const auto counting = [&](const QString& call) {
        ++calls;
        return FakeCallToDXCC(call);
    };
    LogTable log;
    // Six rows hold three distinct callsigns: EA1A three times, OH1A once, ?X twice. One lookup
    // per row would give 6, and forgetting that ?X has no entity would give 4, so an empty answer
    // must be remembered too.
    FillLog(log, {{"20M", "EA1A"}, {"40M", "EA1A"}, {"20M", "OH1A"}, {"20M", "EA1A"}, {"20M", "?X"}, {"20M", "?X"}});
    const StatsTallies t = ComputeStatsTallies(log, counting, FakeContinent);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(t.DXCCList, (QStringList{"EA", "OH"}));
}

// Uses the overload that takes the program, so the prefixes and continents come from a country
// file loaded from disk and not from the fakes.
TEST(Statistics, TalliesFromTheCountryTable)
{
    TestProgram t;
    // Alphaland's main prefix is written "*AL", yet the tally must list it as "AL". Its aliases
    // AL1 and AL2 carry overrides in brackets, which must not keep a callsign from matching.
    t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), "#\r\n#\r\n#\r\n#\r\n"
                                                  "# ADIF 101\r\n"
                                                  "Alphaland:   14:  27:  EU:   1.00:    2.00:    -1.0:  *AL:\r\n"
                                                  "    AL,AL1(14)[27],AL2[28];\r\n"
                                                  "# ADIF 105\r\n"
                                                  "Betaland:    14:  28:  NA:   1.00:    2.00:    -1.0:  BE:\r\n"
                                                  "    BE;\r\n");
    // Without a loaded table the tallies below would have nothing to resolve callsigns with, so
    // the test stops here.
    ASSERT_TRUE(LoadCountryFile(t.prog));
    t.addQso({{C::band, "20M"}, {C::His_Call, "AL2XYZ"}});
    t.addQso({{C::band, "20M"}, {C::His_Call, "BE1A/P"}});
    t.addQso({{C::band, "40M"}, {C::His_Call, "AL1QQ"}});
    t.addQso({{C::band, "40M"}, {C::His_Call, "QQ1QQ"}});
    // AL2XYZ and AL1QQ both resolve to AL, BE1A/P to BE, and QQ1QQ to nothing: four QSOs leave two
    // prefixes and two continents.
    const StatsTallies s = ComputeStatsTallies(t.prog);
    EXPECT_EQ(s.qsoCount, 4);
    EXPECT_EQ(s.DXCCList, (QStringList{"AL", "BE"}));
    EXPECT_EQ(s.ContinentList, (QStringList{"EU", "NA"}));
}

struct GridCase {
    const char* name;
    std::vector<Qso> qsos;
    // Rows and columns count from 0, so a columnCount of 16 means the last cell of a row is column
    // 15.
    int dxccRow, contRow, columnCount;
    QStringList cells; // every filled cell; empty: not checked
};

TEST(Statistics, GridLayout)
{
    const QStringList seven = {"80M", "60M", "40M", "30M", "20M", "17M", "15M"};
    // Columns 0 and 1 hold the heading and the count, leaving 14 cells: seven band pairs or
    // fourteen prefixes a row. Six bands need 2 + 12 = 14 columns; seven need 16. A row filled to
    // its last cell already moves what follows down by one, so seven bands put DXCC on row 4
    // instead of 3, and fourteen prefixes put CONT on row 6 instead of 5.
    const GridCase cases[] = {
        {"empty log", {}, 3, 5, 2, {"0,1=QSO :", "1,1=0 ->", "0,3=DXCC:", "1,3=0 -> ", "0,5=CONT:", "1,5=0 ->"}},
        {"a small log",
         {{"20M", "EA1A"}, {"20M", "OH1B"}, {"40M", "EA1C"}},
         3, 5, 6,
         {"0,1=QSO :", "1,1=3 ->", "2,1=40M=", "3,1=1", "4,1=20M=", "5,1=2", "0,3=DXCC:", "1,3=2 -> ", "2,3=EA", "3,3=OH",
          "0,5=CONT:", "1,5=2 ->", "2,5=CE", "3,5=CO"}},
        {"six bands keep to row 1", BandsOnly(seven.mid(0, 6)), 3, 5, 14, {}},
        {"seven bands fill row 1", BandsOnly(seven), 4, 6, 16, {}},
        {"eight bands and three prefixes keep all sixteen columns",
         [] {
             // The eighth band wraps alone onto row 2, and the rows below hold at most three
             // prefixes; the column count must still come from the full first row.
             auto q = BandsOnly({"80M", "60M", "40M", "30M", "20M", "17M", "15M"});
             q.push_back({"10M", "EA1A"});
             q.push_back({"10M", "OH1A"});
             q.push_back({"10M", "ES1A"});
             return q;
         }(),
         4, 6, 16, {}},
        {"thirteen prefixes keep to one row", Entities(13), 3, 5, 15, {}},
        {"fourteen prefixes fill one row", Entities(14), 3, 6, 16, {}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StatsGrid g = LayoutStatsGrid(Tally(c.qsos));
        EXPECT_EQ(RowOf(g, "DXCC:"), c.dxccRow);
        EXPECT_EQ(RowOf(g, "CONT:"), c.contRow);
        EXPECT_EQ(g.columnCount, c.columnCount);
        // These layouts end at row 5 or 6 and still have 12 rows; the big log further down needs
        // more and gets them.
        EXPECT_EQ(g.rowCount, 12);
        // The loop below indexes columnWidths by column, so a wrong size has to stop the case
        // first.
        ASSERT_EQ(int(g.columnWidths.size()), g.columnCount);
        for (int col = 0; col < g.columnCount; ++col) {
            // A column is a band column when its row 1 cell is a band label such as "20M="; the
            // column with that band's count keeps the default width.
            const bool bandText = g.cell(col, 1).endsWith(u'=');
            EXPECT_EQ(g.columnWidths[std::size_t(col)], bandText ? kStatsBandColumnWidth : kStatsDefaultColumnWidth) << col;
        }
        if (!c.cells.isEmpty()) {
            EXPECT_EQ(FilledCells(g), c.cells);
        }
    }
}

// All 22 bands of the band plan and 250 entities.
std::vector<Qso> BigLog()
{
    const QStringList bands = {"2190M", "630M", "160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M",
                               "10M",   "6M",   "4M",   "2M",  "1.25M", "70CM", "33CM", "23CM", "13CM", "9CM", "6CM"};
    // Entities puts everything on 20M, so the band is overwritten in turn. 250 = 11 * 22 + 8: the
    // first eight bands get 12 QSOs and the other fourteen get 11.
    std::vector<Qso> qsos = Entities(250);
    for (std::size_t i = 0; i < qsos.size(); ++i)
        qsos[i].band = bands[qsizetype(i % 22)];
    return qsos;
}

TEST(Statistics, EveryBandAndEntityOfABigLogIsCountedAndShown)
{
    const StatsTallies t = Tally(BigLog());
    EXPECT_EQ(t.BandTally.size(), 22u);
    // The sum shows that no QSO was dropped or counted under two bands, which the number of bands
    // alone would not reveal.
    int total = 0;
    for (const BandTallyEntry& b : t.BandTally)
        total += b.count;
    EXPECT_EQ(total, 250);
    EXPECT_EQ(t.DXCCList.size(), 250);

    const StatsGrid g = LayoutStatsGrid(t);
    QSet<QString> shown;
    // Starts at column 2 to leave out headings and counts, so a match in the set can only come
    // from the list cells.
    for (int r = 0; r < g.rowCount; ++r)
        for (int c = 2; c < g.columnCount; ++c)
            shown.insert(g.cell(c, r));
    for (const BandTallyEntry& b : t.BandTally)
        EXPECT_TRUE(shown.contains(b.band + "=")) << b.band.toStdString();
    for (const QString& p : t.DXCCList)
        EXPECT_TRUE(shown.contains(p)) << p.toStdString();
    // 22 bands take rows 1 to 4, 250 prefixes rows 6 to 23.
    EXPECT_EQ(RowOf(g, "DXCC:"), 6);
    EXPECT_EQ(g.cell(1, 6), "250 -> ");
    // 22 bands at seven a row take four rows, and 250 prefixes at fourteen a row take eighteen.
    // Row 24 stays blank between the prefixes and this heading.
    EXPECT_EQ(RowOf(g, "CONT:"), 25);
    // All entities share continent "CE", so the continent list fits on row 25 and the grid ends
    // with it.
    EXPECT_EQ(g.rowCount, 26);
}

// ---- the printout ----

// Ten units per character at 10 points, fourteen at 14.
int FakeWidth(const QString& s, int pointSize)
{
    // Trailing spaces count as well, so the padding in the printed texts moves the next text to
    // the right.
    return int(s.size()) * pointSize;
}

constexpr int kW = 1000, kH = 4000; // x0 = 100, L = 100, right margin at 900

TEST(Statistics, PrintoutOfAUsualLog)
{
    const StatsTallies t = Tally({{"20M", "EA1A"}, {"20M", "OH1B"}, {"10M", "EA1C"}});
    // Printed with the log's count at printing time: one QSO more than computed.
    const auto pages = LayoutStatsPrintout(t, 4, "Z/AB-001", kW, kH, FakeWidth);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<PrintedText> expected = {
        {360, 100, 14, "Statistics  Z/AB-001"},
        {100, 300, 10, "4 QSO:    "},
        {200, 300, 10, "20M="},
        {240, 300, 10, "2"},
        {270, 300, 10, "10M="},
        {310, 300, 10, "1"},
        {100, 500, 10, "2 DXCC =   "},
        {210, 500, 10, "EA   "},
        {260, 500, 10, "OH   "},
        {100, 600, 10, "2 CONT =    "},
        {220, 600, 10, "CE   "},
        {270, 600, 10, "CO   "},
    };
    EXPECT_EQ(pages[0].texts, expected);
}

struct PrintCase {
    const char* name;
    std::vector<Qso> qsos;
    int pageHeight;
    std::size_t pages;
};

TEST(Statistics, LongListsWrapWithinTheMarginsAndGoOnToFurtherPages)
{
    // "600 DXCC =   " is 130 wide, so prefixes start at 230 and advance by 70. The tenth starts at
    // 860 and its four letters end exactly at the right margin of 900; only its trailing spaces
    // pass it, which is why ten fit on a line.
    const PrintCase cases[] = {
        {"22 bands and 250 entities on one page", BigLog(), kH, 1},
        // 600 prefixes, ten to a line, need 60 lines: two pages.
        {"600 entities on two pages", Entities(600), kH, 2},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StatsTallies t = Tally(c.qsos);
        const auto pages = LayoutStatsPrintout(t, int(c.qsos.size()), "REF", kW, c.pageHeight, FakeWidth);
        EXPECT_EQ(pages.size(), c.pages);
        // The same line height the layout uses: 4000 / 40 = 100.
        const int L = c.pageHeight / 40;
        QStringList printed;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            // The highest text has the smallest y, since y grows downwards; starting from the page
            // height lets the first text replace it.
            int lowest = 0, highest = c.pageHeight;
            for (const PrintedText& x : pages[p].texts) {
                printed << x.text.trimmed();
                EXPECT_GE(x.x, 0);
                // Measured without the trailing spaces, because the padding of a line's last item
                // may reach past the margin.
                EXPECT_LE(x.x + FakeWidth(x.text.trimmed(), x.pointSize), kW - kW / 10) << x.text.toStdString();
                EXPECT_GE(x.y, L);
                EXPECT_LE(x.y, kStatsLinesPerPage * L);
                lowest = std::max(lowest, x.y);
                highest = std::min(highest, x.y);
            }
            if (p > 0) {
                EXPECT_EQ(highest, L); // a further page starts at its top line
            }
        }
        // The list collects the texts of all pages, so a count of 1 rules out both an item lost at
        // a line or page break and one printed again on the next page.
        for (const BandTallyEntry& b : t.BandTally)
            EXPECT_EQ(printed.count(b.band + "="), 1) << b.band.toStdString();
        for (const QString& prefix : t.DXCCList)
            EXPECT_EQ(printed.count(prefix), 1) << prefix.toStdString();
        // The prefix heading, continent heading and title must each appear once in the whole
        // printout; a further page does not repeat them.
        EXPECT_EQ(printed.count(QStringLiteral("%1 DXCC =").arg(t.DXCCList.size())), 1);
        EXPECT_EQ(printed.count(QStringLiteral("%1 CONT =").arg(t.ContinentList.size())), 1);
        EXPECT_EQ(printed.count("Statistics  REF"), 1);
    }
}

TEST(Statistics, WrappedListsKeepTheirOrderAndTheLinesBelowMoveDown)
{
    const StatsTallies t = Tally(BigLog());
    const auto pages = LayoutStatsPrintout(t, 250, "", kW, kH, FakeWidth);
    ASSERT_EQ(pages.size(), 1u);
    // Band pairs and prefixes run left to right, line by line, in their sorted order; each list
    // goes on under its first item; the prefix heading stands one blank line below the bands.
    std::vector<const PrintedText*> bandTexts, prefixTexts;
    int bandBottom = 0, dxccLine = 0, contLine = 0;
    // Sorts the texts by their form. Only band labels end in "=", as the headings end in spaces;
    // continents start with "C" and counts with a digit, so a text starting with "E" is a prefix.
    // The pointers stay valid because pages is not changed afterwards.
    for (const PrintedText& x : pages[0].texts) {
        if (x.text.endsWith(u'='))
            bandTexts.push_back(&x), bandBottom = std::max(bandBottom, x.y);
        else if (x.text.contains("DXCC"))
            dxccLine = x.y;
        else if (x.text.contains("CONT"))
            contLine = x.y;
        else if (x.text.startsWith(u'E'))
            prefixTexts.push_back(&x);
    }
    // These sizes must hold before back() and the indexed loop below touch the vectors.
    ASSERT_EQ(bandTexts.size(), 22u);
    ASSERT_EQ(prefixTexts.size(), 250u);
    // The first band line stands at 300, so a larger value proves that the bands wrapped and gives
    // the next two checks something to measure.
    EXPECT_GT(bandBottom, 300);
    EXPECT_EQ(dxccLine, bandBottom + 200);
    EXPECT_EQ(contLine, prefixTexts.back()->y + 100);
    // Compares (y, x) pairs, so a lower line always comes later and, within a line, x must grow.
    // Two texts at the same place also fail.
    auto inReadingOrder = [](const std::vector<const PrintedText*>& v) {
        for (std::size_t i = 1; i < v.size(); ++i)
            if (std::pair(v[i]->y, v[i]->x) <= std::pair(v[i - 1]->y, v[i - 1]->x))
                return false;
        return true;
    };
    // Counts the lines of a list by changes in y, and gives -1 as soon as a line starts at another
    // x than the first item.
    auto linesStartUnderTheFirst = [](const std::vector<const PrintedText*>& v) {
        int lines = 1;
        for (std::size_t i = 1; i < v.size(); ++i)
            if (v[i]->y != v[i - 1]->y) {
                ++lines;
                if (v[i]->x != v[0]->x)
                    return -1;
            }
        return lines;
    };
    EXPECT_TRUE(inReadingOrder(bandTexts));
    EXPECT_TRUE(inReadingOrder(prefixTexts));
    EXPECT_GT(linesStartUnderTheFirst(bandTexts), 1);
    // 250 prefixes at ten to a line.
    EXPECT_EQ(linesStartUnderTheFirst(prefixTexts), 25);
    // Positions were checked above; this ties the texts to the tally's own order, so together they
    // show the bands are read in sorted order.
    for (std::size_t i = 0; i < 22; ++i)
        EXPECT_EQ(bandTexts[i]->text, t.BandTally[i].band + "=");
}

} // namespace
