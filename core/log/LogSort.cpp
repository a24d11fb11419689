#include "core/log/LogSort.h"
#include "core/entry/BandModeSelector.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace {

namespace C = TLogColumn;

// A moment of the date-and-time sort: the day (a Julian day number) and the time of day.
struct DateTimeKey {
    qint64 day = 0;
    int msecs = 0;
    bool operator<(const DateTimeKey& o) const { return day != o.day ? day < o.day : msecs < o.msecs; }
};

// Before every day a date cell can name.
constexpr qint64 kUndatedDay = std::numeric_limits<qint64>::min();

DateTimeKey ReadDateTimeKey(const QString& date, const QString& time, int referenceYear)
{
    if (date.isEmpty() && time.isEmpty())
        throw ConversionError(logfmt::DateErrorText(date));
    DateTimeKey k;
    k.day = date.isEmpty() ? kUndatedDay : logfmt::StrToDate(date, referenceYear).toJulianDay();
    k.msecs = time.isEmpty() ? 0 : logfmt::StrToTime(time).msecsSinceStartOfDay();
    return k;
}

} // namespace

std::optional<SortHandOver> SortLogByDateTime(LogTable& log)
{
    const int n = log.qsoCount();
    // Every key first: a cell that does not read stops the sort before anything changes.
    std::vector<LogTable::Row> rows(size_t(n) + 1);
    std::vector<DateTimeKey> keys(size_t(n) + 1);
    std::vector<char> trimmed(size_t(n) + 1, 0);
    // Two-digit years are placed around the current year, read once for the whole sort.
    const int year = QDate::currentDate().year();
    for (int r = 1; r <= n; ++r) {
        LogTable::Row row = log.row(r);
        // The marks column keeps its blanks: every mark begins with one.
        for (int c = C::date; c < C::error; ++c) {
            QString& cell = row[size_t(c)];
            if (!cell.isEmpty() && (cell.front().unicode() <= 32 || cell.back().unicode() <= 32)) {
                cell = text::Trim(cell);
                trimmed[size_t(r)] = 1;
            }
        }
        keys[size_t(r)] = ReadDateTimeKey(row[C::date], row[C::time], year);
        rows[size_t(r)] = std::move(row);
    }

    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });

    {
        LogTable::Batch batch(log);
        // The trimmed rows are written even where a row keeps its place.
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] != int(i) + 1 || trimmed[size_t(order[i])])
                log.setRow(int(i) + 1, rows[size_t(order[i])]);
        log.renumberFrom(1);
    }

    if (n < 1)
        return std::nullopt;
    const LogTable::Row& last = log.row(n);
    SortHandOver h;
    if (!last[C::date].isEmpty())
        h.date = logfmt::StrToDate(last[C::date], year);
    if (!last[C::time].isEmpty())
        h.time = logfmt::StrToTime(last[C::time]);
    h.loggedMode = last[C::mode];
    h.mode = text::UpperAscii(last[C::mode]);
    static const QStringList categories = {QStringLiteral("CW"), QStringLiteral("DATA"), QStringLiteral("FM"),
                                           QStringLiteral("SSB"), QStringLiteral("AM"), QStringLiteral("OTHER")};
    if (!categories.contains(h.mode))
        h.mode = QStringLiteral("OTHER");
    h.band = text::UpperAscii(last[C::band]);
    if (!last[C::MY_KORU_REF].isEmpty())
        h.ownRef = last[C::MY_KORU_REF];
    if (!last[C::MY_WFF].isEmpty())
        h.ownWff = last[C::MY_WFF];
    return h;
}

void SortLogByCall(LogTable& log)
{
    const int n = log.qsoCount();
    // The positions of the rows with a callsign; the others stay where they are.
    std::vector<int> places;
    places.reserve(size_t(n));
    for (int r = 1; r <= n; ++r)
        if (!log.cell(C::His_Call, r).isEmpty())
            places.push_back(r);

    std::vector<const QString*> call(static_cast<size_t>(n) + 1, nullptr);
    for (int r : places)
        call[size_t(r)] = &log.cell(C::His_Call, r);
    std::vector<int> order = places;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return QString::compare(*call[size_t(a)], *call[size_t(b)], Qt::CaseSensitive) < 0;
    });

    std::vector<LogTable::Row> moved(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        moved[i] = log.row(order[i]);
    LogTable::Batch batch(log);
    for (size_t i = 0; i < places.size(); ++i)
        if (order[i] != places[i])
            log.setRow(places[i], moved[i]);
}

int HandOverModePos(const QStringList& modeItems, const SortHandOver& h)
{
    return bandmode::HandOverLoggedModePos(modeItems, h.loggedMode, h.mode);
}

int HandOverBandPos(const QStringList& bandItems, const SortHandOver& h)
{
    for (int i = 0; i < bandItems.size(); ++i)
        if (text::UpperAscii(bandItems.at(i)) == h.band)
            return i;
    return -1;
}
