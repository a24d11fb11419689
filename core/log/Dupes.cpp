#include "core/log/Dupes.h"
#include "core/log/LogRow.h"
#include "core/log/LogTable.h"
#include <QHash>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

// The columns that make two QSOs the same contact: date, mode, band, call and both summit
// references. The time is not part of it.
constexpr int kDupeKey[] = {TLogColumn::date, TLogColumn::mode, TLogColumn::band, TLogColumn::His_Call,
                            TLogColumn::His_KORU_REF, TLogColumn::MY_KORU_REF};

} // namespace

void MarkDupes(LogTable& log)
{
    // A row is marked when an earlier row has the same key; one pass with a set of the keys
    // seen so far gives the same marks as comparing every pair.
    auto hash = [&log](int r) {
        size_t h = 0;
        for (int c : kDupeKey)
            h = h * 1000003u ^ qHash(log.cell(c, r));
        return h;
    };
    auto equal = [&log](int a, int b) {
        for (int c : kDupeKey)
            if (log.cell(c, a) != log.cell(c, b))
                return false;
        return true;
    };
    std::unordered_set<int, decltype(hash), decltype(equal)> seen(size_t(log.rowCount()), hash, equal);
    std::vector<int> toMark;
    for (int r = 1; r < log.rowCount(); ++r) {
        if (!seen.insert(r).second && !log.cell(TLogColumn::error, r).contains(QLatin1String("DUPE")))
            toMark.push_back(r);
    }
    // A few new marks are shown cell by cell; many (a loaded log) with one reset of the view.
    std::optional<LogTable::Batch> batch;
    if (toMark.size() > 64)
        batch.emplace(log);
    for (int r : toMark)
        log.setCell(TLogColumn::error, r, log.cell(TLogColumn::error, r) + kDupeMark);
}

QString BaseCallsign(const QString& call)
{
    QString c = call;
    for (const char* suffix : {"/A ", "/P ", "/M ", "/MM ", "/QRP "}) {
        if (c.contains(QLatin1String(suffix))) {
            c = c.left(c.lastIndexOf(u'/'));
            break;
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        const int slash = int(c.indexOf(u'/'));
        if (slash < 0)
            break;
        const QString before = c.left(slash);
        const QString after = c.mid(slash + 1);
        c = after.size() > before.size() ? after : before;
    }
    return c;
}
