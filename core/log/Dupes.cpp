#include "core/log/Dupes.h"
#include "core/log/LogRow.h"
#include <QHash>
#include <optional>
#include <vector>

namespace {

// The columns that make two QSOs the same contact: date, mode, band, call and both summit
// references. The time is not part of it.
constexpr int kDupeKey[] = {TLogColumn::date, TLogColumn::mode, TLogColumn::band, TLogColumn::His_Call,
                            TLogColumn::His_KORU_REF, TLogColumn::MY_KORU_REF};

bool IsKeyOrMark(int col)
{
    if (col < 0 || col == TLogColumn::error)
        return true;
    for (int c : kDupeKey)
        if (c == col)
            return true;
    return false;
}

bool KeyIsEmpty(const LogTable& log, int r)
{
    for (int c : kDupeKey)
        if (!log.cell(c, r).isEmpty())
            return false;
    return true;
}

} // namespace

void MarkDupes(LogTable& log)
{
    DupeMarker(log).mark();
}

DupeMarker::DupeMarker(LogTable& log) : m_log(log)
{
    m_log.addObserver(this);
}

DupeMarker::~DupeMarker()
{
    m_log.removeObserver(this);
}

void DupeMarker::forget()
{
    m_seen.reset();
    m_next = 1;
}

void DupeMarker::rowWritten(int row, int col)
{
    // Rows not yet checked (the trailing row being filled) may change freely.
    if (!m_marking && row < m_next && IsKeyOrMark(col))
        forget();
}

void DupeMarker::rowsRestructured()
{
    forget();
}

void DupeMarker::mark()
{
    // A row is marked when an earlier row has the same key; one pass with a set of the keys
    // seen so far gives the same marks as comparing every pair. The rows already checked are
    // unchanged, so they hold the marks a pass would give them and their keys are in the set.
    const LogTable& log = m_log;
    if (!m_seen) {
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
        m_seen = std::make_unique<std::unordered_set<int, std::function<size_t(int)>, std::function<bool(int, int)>>>(
            size_t(log.rowCount()), hash, equal);
        m_next = 1;
    }
    std::vector<int> toMark;
    const auto marked = [&log](int r) { return log.cell(TLogColumn::error, r).contains(QLatin1String("DUPE")); };
    int next = log.rowCount();
    for (int r = m_next; r < log.rowCount(); ++r) {
        // The empty trailing row is marked as any row, but stays unchecked: the QSO that fills
        // it is checked by the next call without a full pass.
        if (r == log.trailingRow() && KeyIsEmpty(log, r)) {
            if (m_seen->count(r) && !marked(r))
                toMark.push_back(r);
            next = r;
        } else if (!m_seen->insert(r).second && !marked(r)) {
            toMark.push_back(r);
        }
    }
    m_next = next;
    // A few new marks are shown cell by cell; many (a loaded log) with one reset of the view.
    m_marking = true;
    {
        std::optional<LogTable::Batch> batch;
        if (toMark.size() > 64)
            batch.emplace(m_log);
        for (int r : toMark)
            m_log.setCell(TLogColumn::error, r, log.cell(TLogColumn::error, r) + kDupeMark);
    }
    m_marking = false;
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
