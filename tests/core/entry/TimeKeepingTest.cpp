// The UTC offset and the spreading of a run of equal QSO times.
#include "support/TestSupport.h"
#include "core/entry/TimeKeeping.h"
#include <gtest/gtest.h>

namespace {

// Checks the whole-hour UTC offset, from a bias in minutes and from a clock, and then
// InterpolateQTR, which spreads a run of equal times up to the time of the newest QSO. The offset
// tests are plain input and result tables. The interpolation test builds a log row by row, calls
// the function once for the last row and compares the time and date cells of every row, so that a
// change where none is expected fails too.
TEST(TimeKeeping, OffsetInWholeHoursFromTheBias)
{
    const struct {
        int bias;
        int hours;
    } cases[] = {{60, 1}, {-120, -2}, {-330, -5}, {-45, 0}, {0, 0}, {210, 3}, {-765, -12}};
    // Minutes are cut toward zero, not rounded down: -330 / 60 is -5.5 and gives -5, and -45 gives
    // 0.
    for (const auto& c : cases)
        EXPECT_EQ(UTCOffsetHoursFromBias(c.bias), c.hours) << c.bias;
}

TEST(TimeKeeping, OffsetFromTheClock)
{
    const struct {
        int localAheadSeconds;
        int hours;
    } cases[] = {{3600, -1}, {19800, -5}, {-4 * 3600, 4}, {0, 0}};
    for (const auto& c : cases) {
        FakeClock clock;
        // At 23:30 UTC a clock one hour ahead already shows 00:30 of the next day; the offset must
        // still come out as -1, not be upset by the change of date.
        clock.utc = QDateTime(QDate(2025, 6, 1), QTime(23, 30), Qt::UTC);
        // The sign turns round: local time ahead of UTC gives a negative result. 19800 seconds
        // ahead are 330 minutes, which gives -5.
        clock.offsetSeconds = c.localAheadSeconds;
        EXPECT_EQ(GetUTCOffsetHours(clock), c.hours) << c.localAheadSeconds;
    }
}

constexpr const char* RunDay = "31/12/2025";

// One log before and after the call. The defaults are the settings under which spreading takes
// place, so a case names realTime, autoIncOff or newDate only to depart from them.
struct InterpolationCase {
    const char* name;
    std::vector<const char*> before; // times of rows 1 .. R, the last one the new QSO
    std::vector<const char*> after;
    bool realTime = false;
    bool autoIncOff = true;
    const char* newDate = RunDay; // date of row R; the rows above are dated RunDay
    std::vector<const char*> afterDates = {}; // empty: every date unchanged
};

TEST(TimeKeeping, Interpolation)
{
    // The first row of a run keeps its time and the gap is divided by the length of the run. Three
    // rows at 10:05 before 10:20 have 15 minutes, so steps of 5. Three rows at 23:50 before 00:10
    // have 20 minutes, so steps of 6:40: 23:56:40 is written as 23:56 and 00:03:20 as 00:03, the
    // latter with the next day's date.
    const InterpolationCase cases[] = {
        {"run of three spread up to the new time",
         {"10:00", "10:05", "10:05", "10:05", "10:20"},
         {"10:00", "10:05", "10:10", "10:15", "10:20"}},
        {"run of one row changes nothing", {"10:00", "10:05", "10:20"}, {"10:00", "10:05", "10:20"}},
        {"run reaching row 1", {"10:05", "10:05", "10:05", "10:20"}, {"10:05", "10:10", "10:15", "10:20"}},
        {"earlier new time on the same date changes nothing",
         {"10:20", "10:20", "10:20", "10:05"},
         {"10:20", "10:20", "10:20", "10:05"}},
        {"seconds dropped", {"10:00", "10:00", "10:15"}, {"10:00", "10:07", "10:15"}},
        {"one minute apart is not spread", {"10:05", "10:05", "10:06"}, {"10:05", "10:05", "10:06"}},
        {"earlier time on the same date is not spread across midnight",
         {"23:50", "23:50", "23:50", "00:10"},
         {"23:50", "23:50", "23:50", "00:10"}},
        {"earlier time on the next day is spread across midnight",
         {"23:50", "23:50", "23:50", "00:10"},
         {"23:50", "23:56", "00:03", "00:10"},
         false, true, "01/01/2026",
         {RunDay, RunDay, "01/01/2026", "01/01/2026"}},
        {"run wholly before midnight on the next day's new row",
         {"23:40", "23:40", "23:40", "23:40", "00:00"},
         {"23:40", "23:45", "23:50", "23:55", "00:00"},
         false, true, "01/01/2026",
         {RunDay, RunDay, RunDay, RunDay, "01/01/2026"}},
        {"earlier time two days later changes nothing",
         {"23:50", "23:50", "23:50", "00:10"},
         {"23:50", "23:50", "23:50", "00:10"},
         false, true, "02/01/2026"},
        {"earlier time on the day before changes nothing",
         {"23:50", "23:50", "23:50", "00:10"},
         {"23:50", "23:50", "23:50", "00:10"},
         false, true, "30/12/2025"},
        {"earlier time with an unreadable date changes nothing",
         {"23:50", "23:50", "23:50", "00:10"},
         {"23:50", "23:50", "23:50", "00:10"},
         false, true, ""},
        {"later time on the next day is spread as on the same day",
         {"10:05", "10:05", "10:05", "10:20"},
         {"10:05", "10:10", "10:15", "10:20"},
         false, true, "01/01/2026"},
        {"unreadable time in the run changes nothing",
         {"10:00", "xx", "10:05", "10:05", "10:20"},
         {"10:00", "xx", "10:05", "10:05", "10:20"}},
        {"unreadable time of the row above changes nothing", {"10:05", "", "10:20"}, {"10:05", "", "10:20"}},
        {"a single QSO", {"10:20"}, {"10:20"}},
        {"real-time mode", {"10:05", "10:05", "10:20"}, {"10:05", "10:05", "10:20"}, true, true},
        {"automatic increment on", {"10:05", "10:05", "10:20"}, {"10:05", "10:05", "10:20"}, false, false},
    };
    for (const InterpolationCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        int R = 0;
        for (size_t i = 0; i < c.before.size(); ++i) {
            const char* date = i + 1 == c.before.size() ? c.newDate : RunDay;
            // addQso returns the row it filled, so after the loop R is the newest QSO, the row
            // whose time ends the run.
            R = t.addQso({{TLogColumn::date, QString::fromLatin1(date)},
                          {TLogColumn::time, QString::fromLatin1(c.before[i])}});
        }
        InterpolateQTR(t.prog.log, R, c.realTime, c.autoIncOff);
        for (size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(t.prog.log.cell(TLogColumn::time, int(i) + 1), QString::fromLatin1(c.after[i])) << "row " << i + 1;
            // Without afterDates the dates must be those written above: newDate in the last row
            // and RunDay in the others.
            const char* date = !c.afterDates.empty() ? c.afterDates[i] : i + 1 == c.after.size() ? c.newDate : RunDay;
            EXPECT_EQ(t.prog.log.cell(TLogColumn::date, int(i) + 1), QString::fromLatin1(date)) << "row " << i + 1;
        }
    }
}

} // namespace
