#include "core/entry/TimeKeeping.h"
#include "core/log/LogTable.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include <cmath>
#include <cstdlib>
#include <optional>

int UTCOffsetHoursFromBias(int biasMinutes)
{
    return biasMinutes / 60; // C++ division truncates toward zero
}

int GetUTCOffsetHours(const Clock& clock)
{
    const QDateTime local = clock.nowLocal();
    const QDateTime utc = clock.nowUtc();
    // Both wall-clock readings taken as if they were UTC: their difference is the zone's offset.
    const QDateTime localWall(local.date(), local.time(), Qt::UTC);
    const QDateTime utcWall(utc.date(), utc.time(), Qt::UTC);
    const qint64 biasSeconds = localWall.secsTo(utcWall);
    return UTCOffsetHoursFromBias(int(biasSeconds / 60));
}

namespace {
constexpr int MsPerDay = 24 * 60 * 60 * 1000;
}

void InterpolateQTR(LogTable& log, int R, bool realTimeMode, bool autoIncOff)
{
    if (R < 2 || R >= log.rowCount() || realTimeMode || !autoIncOff)
        return;
    auto timeMs = [&log](int row) -> std::optional<int> {
        const std::optional<QTime> t = logfmt::TryParseTime(log.cell(TLogColumn::time, row));
        if (!t)
            return std::nullopt;
        return t->msecsSinceStartOfDay();
    };
    const std::optional<int> tn = timeMs(R);
    const std::optional<int> tp = timeMs(R - 1);
    if (!tn || !tp)
        return;
    if (std::abs(*tn - *tp) / 1000 <= 60)
        return;
    // An earlier new time is only a run that went on past midnight when the new row's date is
    // the day after the run's date; otherwise the times are left as the operator typed them.
    std::optional<QDate> nextDay;
    int tnSpread = *tn;
    if (*tn < *tp) {
        const std::optional<QDate> runDate = logfmt::TryParseDate(log.cell(TLogColumn::date, R - 1));
        const std::optional<QDate> newDate = logfmt::TryParseDate(log.cell(TLogColumn::date, R));
        if (!runDate || !newDate || *newDate != runDate->addDays(1))
            return;
        nextDay = newDate;
        tnSpread += MsPerDay;
    }

    int F = R - 1;
    while (F > 1) {
        const std::optional<int> t = timeMs(F - 1);
        if (!t)
            return;
        if (std::abs(*t - *tp) >= 1000)
            break;
        --F;
    }
    if (F == R - 1)
        return;

    const int c = R - F;
    const double step = double(tnSpread - *tp) / c;
    LogTable::Batch batch(log);
    for (int i = 1; i < c; ++i) {
        const int ms = *tp + int(std::llround(i * step));
        log.setCell(TLogColumn::time, F + i, logfmt::FormatTime(QTime::fromMSecsSinceStartOfDay(ms % MsPerDay)));
        // A row spread past midnight took place on the new row's day.
        if (nextDay && ms >= MsPerDay)
            log.setCell(TLogColumn::date, F + i, logfmt::FormatDate(*nextDay));
    }
}
