// The UTC offset and the spreading of a run of equal QSO times.
#include "support/TestSupport.h"
#include "core/entry/TimeKeeping.h"
#include <gtest/gtest.h>

namespace {

TEST(TimeKeeping, OffsetInWholeHoursFromTheBias)
{
    const struct {
        int bias;
        int hours;
    } cases[] = {{60, 1}, {-120, -2}, {-330, -5}, {-45, 0}, {0, 0}, {210, 3}, {-765, -12}};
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
        clock.utc = QDateTime(QDate(2025, 6, 1), QTime(23, 30), Qt::UTC);
        clock.offsetSeconds = c.localAheadSeconds;
        EXPECT_EQ(GetUTCOffsetHours(clock), c.hours) << c.localAheadSeconds;
    }
}

struct InterpolationCase {
    const char* name;
    std::vector<const char*> before; // times of rows 1 .. R, the last one the new QSO
    std::vector<const char*> after;
    bool realTime = false;
    bool autoIncOff = true;
};

TEST(TimeKeeping, Interpolation)
{
    const InterpolationCase cases[] = {
        {"run of three spread up to the new time",
         {"10:00", "10:05", "10:05", "10:05", "10:20"},
         {"10:00", "10:05", "10:10", "10:15", "10:20"}},
        {"run of one row changes nothing", {"10:00", "10:05", "10:20"}, {"10:00", "10:05", "10:20"}},
        {"run reaching row 1", {"10:05", "10:05", "10:05", "10:20"}, {"10:05", "10:10", "10:15", "10:20"}},
        {"earlier new time spreads downward",
         {"10:20", "10:20", "10:20", "10:05"},
         {"10:20", "10:15", "10:10", "10:05"}},
        {"seconds dropped", {"10:00", "10:00", "10:15"}, {"10:00", "10:07", "10:15"}},
        {"one minute apart is not spread", {"10:05", "10:05", "10:06"}, {"10:05", "10:05", "10:06"}},
        {"midnight not treated specially",
         {"23:50", "23:50", "23:50", "00:10"},
         {"23:50", "15:56", "08:03", "00:10"}},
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
        for (const char* time : c.before)
            R = t.addQso({{TLogColumn::time, QString::fromLatin1(time)}});
        InterpolateQTR(t.prog.log, R, c.realTime, c.autoIncOff);
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(t.prog.log.cell(TLogColumn::time, int(i) + 1), QString::fromLatin1(c.after[i])) << "row " << i + 1;
    }
}

} // namespace
