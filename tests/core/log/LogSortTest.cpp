// The date-and-time sort and the callsign sort of the log.
#include "support/TestSupport.h"
#include "core/log/LogSort.h"
#include "platform/Errors.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <random>

namespace {

namespace C = TLogColumn;

// A log of QSO rows given as (date, time, call, marker) with the marker in column 20, so each
// row can be followed through the sort; column 0 holds the row's original number.
struct Qso {
    QString date, time, call, marker;
};

// Row i of the log gets number i + 1, since row 0 is the header. A trailing row follows the QSOs,
// so tests can fill it after this call.
void Fill(LogTable& log, const std::vector<Qso>& qsos)
{
    std::vector<LogTable::Row> rows;
    for (size_t i = 0; i < qsos.size(); ++i) {
        LogTable::Row r;
        r[C::nr] = QString::number(i + 1);
        r[C::date] = qsos[i].date;
        r[C::time] = qsos[i].time;
        r[C::His_Call] = qsos[i].call;
        r[C::error] = qsos[i].marker;
        rows.push_back(r);
    }
    log.replaceQsos(rows);
}

// Reads rows 1 to qsoCount, which leaves out the header and the trailing row.
QStringList Column(const LogTable& log, int col)
{
    QStringList out;
    for (int r = 1; r <= log.qsoCount(); ++r)
        out.append(log.cell(col, r));
    return out;
}

struct DateSortCase {
    const char* name;
    std::vector<Qso> log;
    QStringList markersAfter; // column 20 of rows 1..N after the sort
};

TEST(LogSortTest, DateTimeSortOrdersRowsAndKeepsEqualKeysInOrder)
{
    // The dates are day first, so a text comparison would put 01/02/2025 before 31/12/2024; the
    // third case requires the reverse. An empty time equals 00:00, so b and c tie and keep their
    // order ahead of 00:01. An empty date sorts even before 01/01/1900, and two undated rows are
    // ordered by time, 11:00 before 12:00.
    const std::vector<DateSortCase> cases = {
        {"already in order: nothing moves",
         {{"01/06/2025", "10:00", "Q1A", "a"}, {"01/06/2025", "10:01", "Q1B", "b"}, {"02/06/2025", "00:00", "Q1C", "c"}},
         {"a", "b", "c"}},
        {"the date counts before the time",
         {{"02/06/2025", "08:00", "Q1A", "a"}, {"01/06/2025", "23:59", "Q1B", "b"}}, {"b", "a"}},
        {"years, months and days compare as a date, not as text",
         {{"01/02/2025", "10:00", "Q1A", "a"}, {"31/12/2024", "10:00", "Q1B", "b"}, {"02/01/2025", "10:00", "Q1C", "c"}},
         {"b", "c", "a"}},
        {"equal keys keep their order, however far they travel",
         {{"03/06/2025", "10:00", "Q1A", "a1"}, {"01/06/2025", "10:00", "Q1B", "b1"},
          {"03/06/2025", "10:00", "Q1C", "a2"}, {"01/06/2025", "10:00", "Q1D", "b2"},
          {"03/06/2025", "10:00", "Q1E", "a3"}, {"01/06/2025", "10:00", "Q1F", "b3"}},
         {"b1", "b2", "b3", "a1", "a2", "a3"}},
        {"an empty time counts as the day's first minute, equal to 00:00",
         {{"01/06/2025", "00:01", "Q1A", "a"}, {"01/06/2025", "", "Q1B", "b"}, {"01/06/2025", "00:00", "Q1C", "c"}},
         {"b", "c", "a"}},
        {"an empty date comes before every dated row, ordered by its time",
         {{"01/01/1900", "00:00", "Q1A", "a"}, {"", "12:00", "Q1B", "b"}, {"", "11:00", "Q1C", "c"}},
         {"c", "b", "a"}},
        {"cells with blanks around a date still read",
         {{" 02/06/2025\t", "10:00 ", "Q1A", "a"}, {"01/06/2025", " 10:00", "Q1B", "b"}}, {"b", "a"}},
    };
    for (const DateSortCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogTable log;
        Fill(log, c.log);
        SortLogByDateTime(log);
        // The markers show which row went where; column 0 cannot, because this sort numbers the
        // rows afresh.
        EXPECT_EQ(Column(log, C::error), c.markersAfter);
        // Every row from 1 to the trailing row carries its index.
        for (int r = 1; r < log.rowCount(); ++r)
            EXPECT_EQ(log.cell(C::nr, r), QString::number(r));
    }
}

TEST(LogSortTest, DateTimeSortTrimsEveryQsoCellButTheMarksAndNotTheTrailingRow)
{
    LogTable log;
    // The rows are already in date order, so trimming is the only change expected in the QSO
    // cells.
    Fill(log, {{"01/06/2025", "10:00", " Q1A ", "a"}, {"02/06/2025", "10:00", "Q1B\t", " b "}});
    log.setCell(C::his_name, 1, QStringLiteral("  Anna\r\n"));
    log.setCell(C::freq, 2, QStringLiteral(" 14.062"));
    // Written after Fill, which builds the QSO rows only.
    log.setCell(C::his_name, log.trailingRow(), QStringLiteral(" Bob "));
    SortLogByDateTime(log);
    // Row 1 never moves and is trimmed all the same.
    EXPECT_EQ(log.cell(C::His_Call, 1), "Q1A");
    // Line ends are trimmed as well as blanks.
    EXPECT_EQ(log.cell(C::his_name, 1), "Anna");
    EXPECT_EQ(log.cell(C::His_Call, 2), "Q1B");
    EXPECT_EQ(log.cell(C::freq, 2), "14.062");
    EXPECT_EQ(log.cell(C::error, 2), " b "); // the marks begin with a blank
    // The name typed ahead of the next QSO is not a QSO cell.
    EXPECT_EQ(log.cell(C::his_name, log.trailingRow()), " Bob ");
}

// All dates and times have to be read before the first cell is written. If trimming or moving
// began earlier, an unreadable last row would leave the log half changed.
TEST(LogSortTest, UnreadableDateOrTimeStopsTheSortBeforeAnyChange)
{
    struct Case {
        const char* name;
        Qso bad;
        QString message;
    };
    // One empty cell of the pair is accepted by the sort, but both empty is an error, and it is
    // reported for the date. Cells are trimmed before they are judged and quoted, so two blanks
    // appear in the message as ''.
    const std::vector<Case> cases = {
        {"a date that is no date", {"32/13/2025", "10:00", "Q1X", "x"}, "'32/13/2025' n'est pas une date correcte"},
        {"a time that is no time", {"01/06/2025", "25:61", "Q1X", "x"}, "'25:61' n'est pas une heure correcte"},
        {"neither date nor time", {"", "", "Q1X", "x"}, "'' n'est pas une date correcte"},
        {"blanks only in both cells", {"  ", "\t", "Q1X", "x"}, "'' n'est pas une date correcte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogTable log;
        // The faulty row last, after rows that would be reordered and trimmed.
        Fill(log, {{"03/06/2025", "10:00", " Q1C ", "c"}, {"01/06/2025", "10:00", "Q1A", "a"}, c.bad});
        // A wrong number on purpose: a sort that renumbered before it failed would turn the 7 into
        // a 1 and be noticed.
        log.setCell(C::nr, 1, QStringLiteral("7"));
        // Full copies of all rows, header and trailing row included, to compare cell by cell after
        // the failure.
        std::vector<LogTable::Row> before;
        for (int r = 0; r < log.rowCount(); ++r)
            before.push_back(log.row(r));
        try {
            SortLogByDateTime(log);
            // Reached only when the sort returns normally; without it the test would pass when no
            // error is thrown.
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        ASSERT_EQ(log.rowCount(), int(before.size()));
        for (int r = 0; r < log.rowCount(); ++r)
            EXPECT_TRUE(log.row(r) == before[size_t(r)]) << "row " << r << " changed";
    }
}

// The values handed over come from the row that is last after the sort, not from the one that was
// last before it.
TEST(LogSortTest, DateTimeSortHandsTheLastQsoToTheEntryWindow)
{
    struct Case {
        const char* name;
        QString date, time, mode, band, ownRef, ownWff;
        // An empty optional means the log had no value to hand over, as distinct from a value that
        // happens to be midnight.
        std::optional<QDate> wantDate;
        std::optional<QTime> wantTime;
        QString wantMode, wantBand;
        std::optional<QString> wantRef, wantWff;
    };
    // Mode and band are handed over in upper case, so 20m becomes 20M. RTTY is replaced by the
    // category OTHER. An empty time counts as 00:00 for the ordering, yet it is handed over as no
    // time at all, and empty references are treated alike.
    const std::vector<Case> cases = {
        {"every value present", "05/06/2025", "23:59", "cw", "20m", "Q9/AB-001", "QQFF-0001", QDate(2025, 6, 5),
         QTime(23, 59), "CW", "20M", QStringLiteral("Q9/AB-001"), QStringLiteral("QQFF-0001")},
        {"a mode outside the six categories becomes OTHER", "05/06/2025", "", "RTTY", "40M", "", "",
         QDate(2025, 6, 5), std::nullopt, "OTHER", "40M", std::nullopt, std::nullopt},
        {"an undated last QSO hands over no date", "", "10:15", "SSB", "2m", "", "QQFF-0002", std::nullopt,
         QTime(10, 15), "SSB", "2M", std::nullopt, QStringLiteral("QQFF-0002")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogTable log;
        // The first row ends up last whatever its date: the other row is older still.
        Fill(log, {{c.date, c.time, "Q1A", "last"}, {"", "00:00", "Q1B", "first"}});
        // Set on row 1 before the sort; the values travel with the row to row 2.
        log.setCell(C::mode, 1, c.mode);
        log.setCell(C::band, 1, c.band);
        log.setCell(C::MY_KORU_REF, 1, c.ownRef);
        log.setCell(C::MY_WFF, 1, c.ownWff);
        const std::optional<SortHandOver> h = SortLogByDateTime(log);
        // Must hold before h is dereferenced below.
        ASSERT_TRUE(h.has_value());
        // Makes sure that the filled row really ended up last; otherwise the comparisons below
        // would be about the wrong QSO.
        ASSERT_EQ(log.cell(C::error, 2), "last");
        EXPECT_EQ(h->date, c.wantDate);
        EXPECT_EQ(h->time, c.wantTime);
        EXPECT_EQ(h->mode, c.wantMode);
        EXPECT_EQ(h->band, c.wantBand);
        EXPECT_EQ(h->ownRef, c.wantRef);
        EXPECT_EQ(h->ownWff, c.wantWff);
    }
}

TEST(LogSortTest, HandOverFindsListPositions)
{
    const QStringList modes = {"CW", "SSB", "OTHER", "SSB"};
    const QStringList bands = {"160m", "80m", "20m", "20M"};
    SortHandOver h;
    h.mode = "SSB";
    h.band = "20M";
    // SSB stands at positions 1 and 3, and the first one counts.
    EXPECT_EQ(HandOverModePos(modes, h), 1);
    // Case is ignored for bands: 20M already matches the 20m at position 2, ahead of the exact
    // spelling at 3.
    EXPECT_EQ(HandOverBandPos(bands, h), 2);
    h.mode = "DATA";
    h.band = "6M";
    // A mode or band found nowhere in its list gives -1, which callers have to check before using
    // it as a position.
    EXPECT_EQ(HandOverModePos(modes, h), -1);
    EXPECT_EQ(HandOverBandPos(bands, h), -1);
}

TEST(LogSortTest, HandOverPrefersTheLoggedModeOverItsCategory)
{
    // The shipped list holds real modes: an FT8 QSO selects FT8, an unlisted mode the
    // position the OTHER row selects.
    const QStringList modes = {"AM", "CW", "FM", "RTTY", "PSK", "MFSK", "JT65", "FT8", "SSB", "SSTV"};
    SortHandOver h;
    // The logged mode is tried first and without regard to case, so ft8 finds FT8 at position 7
    // although the category is OTHER.
    h.loggedMode = "ft8";
    h.mode = "OTHER";
    EXPECT_EQ(HandOverModePos(modes, h), 7);
    h.loggedMode = "JS8";
    // JS8 is not in the list, and neither is OTHER. The result is then the last position, 9, and
    // not -1.
    EXPECT_EQ(HandOverModePos(modes, h), 9);
    h.loggedMode = "SSB";
    h.mode = "SSB";
    EXPECT_EQ(HandOverModePos(modes, h), 8);
}

TEST(LogSortTest, EmptyLogSortsToNothingAndNumbersTheTrailingRow)
{
    LogTable log;
    // A log without QSOs still has the header and the trailing row, hence 2 rows with the trailing
    // one at row 1. The stale 9 must be replaced by that index even though there is nothing to
    // sort.
    log.setCell(C::nr, 1, QStringLiteral("9"));
    // With no last QSO there is nothing to hand over, so the optional is empty.
    EXPECT_FALSE(SortLogByDateTime(log).has_value());
    EXPECT_EQ(log.rowCount(), 2);
    EXPECT_EQ(log.cell(C::nr, 1), "1");
    SortLogByCall(log);
    EXPECT_EQ(log.rowCount(), 2);
}

TEST(LogSortTest, CallsignSortByCharacterCodes)
{
    struct Case {
        const char* name;
        QStringList calls;
        QStringList after; // column 13 after the sort
        QStringList markersAfter;
    };
    // Rows without a callsign are fixed points and the others are sorted among the remaining
    // places. In the fourth case places 1, 3 and 5 hold Q3C, Q1A and Q2B; they receive Q1A, Q2B
    // and Q3C, so the markers read 3, 2, 5, 4, 1. A shorter callsign comes before one that extends
    // it, and q1aa follows Z9ZZ because lower-case letters have higher codes.
    const std::vector<Case> cases = {
        {"D before F", {"F1AA", "D1AA"}, {"D1AA", "F1AA"}, {"2", "1"}},
        {"a callsign before its longer forms", {"Q1ABC/P", "Q1ABC", "Q1AB"}, {"Q1AB", "Q1ABC", "Q1ABC/P"},
         {"3", "2", "1"}},
        {"lower case after every upper case", {"q1aa", "Z9ZZ", "A1AA"}, {"A1AA", "Z9ZZ", "q1aa"}, {"3", "2", "1"}},
        {"empty callsigns keep their places",
         {"Q3C", "", "Q1A", "", "Q2B"}, {"Q1A", "", "Q2B", "", "Q3C"}, {"3", "2", "5", "4", "1"}},
        {"equal callsigns keep their order", {"Q2B", "Q1A", "Q2B", "Q1A", "Q2B"}, {"Q1A", "Q1A", "Q2B", "Q2B", "Q2B"},
         {"2", "4", "1", "3", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogTable log;
        std::vector<Qso> qsos;
        for (int i = 0; i < c.calls.size(); ++i)
            qsos.push_back({"01/06/2025", "10:00", c.calls[i], QString::number(i + 1)});
        Fill(log, qsos);
        // This callsign would sort ahead of the others in every case, so a sort that took in the
        // trailing row would move it.
        log.setCell(C::His_Call, log.trailingRow(), QStringLiteral("A0AAA"));
        SortLogByCall(log);
        EXPECT_EQ(Column(log, C::His_Call), c.after);
        EXPECT_EQ(Column(log, C::error), c.markersAfter);
        // The numbers travel with their rows, and the trailing row never moves.
        EXPECT_EQ(Column(log, C::nr), c.markersAfter);
        EXPECT_EQ(log.cell(C::His_Call, log.trailingRow()), "A0AAA");
    }
}

TEST(LogSortTest, SortsLeaveCellTextsAndLogSavedAsTheyWere)
{
    TestProgram t;
    // Set before the QSOs are added, so the checks below also need addQso to leave the flag alone.
    t.prog.flags.LogSaved = true;
    t.addQso({{C::date, "02/06/2025"}, {C::time, "10:00"}, {C::His_Call, "Q1B"}, {C::freq, "14.062"},
              {C::his_country, "Qland"}, {C::distance, "346 km"}, {C::error, " - DUPE"}});
    t.addQso({{C::date, "01/06/2025"}, {C::time, "10:00"}, {C::His_Call, "Q1A"}});
    // Q1A moves up to row 1, and the QSO with the many filled cells goes to row 2, where its cells
    // are checked one by one.
    SortLogByCall(t.prog.log);
    EXPECT_TRUE(t.prog.flags.LogSaved);
    EXPECT_EQ(t.prog.log.cell(C::His_Call, 2), "Q1B");
    EXPECT_EQ(t.prog.log.cell(C::freq, 2), "14.062");
    EXPECT_EQ(t.prog.log.cell(C::his_country, 2), "Qland");
    EXPECT_EQ(t.prog.log.cell(C::distance, 2), "346 km");
    EXPECT_EQ(t.prog.log.cell(C::error, 2), " - DUPE");
    // By date the order is the same as by callsign, so Q1A stays in row 1.
    SortLogByDateTime(t.prog.log);
    EXPECT_TRUE(t.prog.flags.LogSaved);
    EXPECT_EQ(t.prog.log.cell(C::His_Call, 1), "Q1A");
}

// A generated log with many equal keys, sorted against std::stable_sort on keys computed here.
TEST(LogSortTest, GeneratedLogMatchesAReferenceStableSort)
{
    // A fixed seed gives the same log on each run, so a failure can be repeated.
    std::mt19937 rng(17);
    const int n = 10000;
    std::vector<Qso> qsos;
    struct Ref {
        int y, m, d, hh, mm;
        QString call;
        int id;
    };
    std::vector<Ref> refs;
    for (int i = 0; i < n; ++i) {
        // Days stop at 28 so that each date exists in each month. Minutes are 0, 15, 30 or 45, and
        // there are only 10 times 20 callsigns, about 50 rows for each, so the order of equal keys
        // is well tested.
        Ref r{2020 + int(rng() % 3), 1 + int(rng() % 12), 1 + int(rng() % 28), int(rng() % 24), int(rng() % 4) * 15,
              QStringLiteral("Q%1A%2").arg(rng() % 10).arg(QChar(u'A' + char16_t(rng() % 20))), i};
        // Some cells blank-padded, some times left empty.
        QString date = QStringLiteral("%1/%2/%3").arg(r.d, 2, 10, QChar(u'0')).arg(r.m, 2, 10, QChar(u'0')).arg(r.y);
        QString time = QStringLiteral("%1:%2").arg(r.hh, 2, 10, QChar(u'0')).arg(r.mm, 2, 10, QChar(u'0'));
        // The reference key becomes 00:00 along with the cleared cell, which is the rule the sort
        // applies to an empty time.
        if (i % 97 == 0) {
            time.clear();
            r.hh = r.mm = 0;
        }
        // Only the cell text is padded; the reference key stays, because the sort has to ignore
        // the blank.
        if (i % 13 == 0)
            date = QStringLiteral(" ") + date;
        // Rows 0, 50, 100 and so on have no callsign, 200 in all.
        if (i % 50 == 0)
            r.call.clear();
        // The marker is i itself, counted from 0, and equals the id in the reference row; column 0
        // starts at 1.
        qsos.push_back({date, time, r.call, QString::number(i)});
        refs.push_back(r);
    }

    LogTable log;
    Fill(log, qsos);
    SortLogByDateTime(log);
    std::vector<Ref> byTime = refs;
    std::stable_sort(byTime.begin(), byTime.end(), [](const Ref& a, const Ref& b) {
        // The id is left out of the key, so equal times keep their log order through stable_sort
        // alone.
        return std::tie(a.y, a.m, a.d, a.hh, a.mm) < std::tie(b.y, b.m, b.d, b.hh, b.mm);
    });
    QStringList want;
    for (const Ref& r : byTime)
        want.append(QString::number(r.id));
    EXPECT_EQ(Column(log, C::error), want);

    // Then by callsign: rows without one keep the positions they have after the time sort.
    SortLogByCall(log);
    // Positions after the time sort that hold a callsign, in rising order; withCall holds the
    // matching rows in the same order.
    std::vector<size_t> places;
    std::vector<Ref> withCall;
    for (size_t i = 0; i < byTime.size(); ++i)
        if (!byTime[i].call.isEmpty()) {
            places.push_back(i);
            withCall.push_back(byTime[i]);
        }
    std::stable_sort(withCall.begin(), withCall.end(), [](const Ref& a, const Ref& b) {
        // Compares UTF-16 code units, so the reference does not depend on the locale.
        return a.call.toStdU16String() < b.call.toStdU16String();
    });
    // The k-th row by callsign goes to the k-th such position. The other entries of want keep the
    // value from the time sort, which is what fixes the rows without a callsign in place.
    for (size_t k = 0; k < places.size(); ++k)
        want[qsizetype(places[k])] = QString::number(withCall[k].id);
    // Rows with the same callsign must still be in time order here, since the second sort starts
    // from the result of the first and is stable.
    EXPECT_EQ(Column(log, C::error), want);
}

} // namespace
