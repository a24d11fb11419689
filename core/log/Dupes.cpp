#include "core/log/Dupes.h"
#include "core/log/LogRow.h"
#include <cstdint>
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
    m_slots.clear();
    m_count = 0;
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

// The slot of row r's key: the one holding a row with that key, or the free one where it would
// go. The log holds each distinct text once, so keys compare by their texts' numbers.
std::size_t DupeMarker::slotOf(int r) const
{
    std::uint64_t h = 0;
    for (int c : kDupeKey)
        h = (h ^ m_log.cellId(c, r)) * 0x9E3779B97F4A7C15ull;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = std::size_t(h ^ (h >> 29)) & mask;; i = (i + 1) & mask) {
        const int other = m_slots[i];
        if (other == 0)
            return i;
        bool same = true;
        for (int c : kDupeKey)
            if (m_log.cellId(c, other) != m_log.cellId(c, r)) {
                same = false;
                break;
            }
        if (same)
            return i;
    }
}

bool DupeMarker::seen(int r) const
{
    return m_slots[slotOf(r)] != 0;
}

bool DupeMarker::seenBefore(int r)
{
    if ((m_count + 1) * 2 > m_slots.size()) {
        const std::vector<int> rows = std::move(m_slots);
        m_slots.assign(rows.size() * 2, 0);
        for (int other : rows)
            if (other != 0)
                m_slots[slotOf(other)] = other;
    }
    const std::size_t i = slotOf(r);
    if (m_slots[i] != 0)
        return true;
    m_slots[i] = r;
    ++m_count;
    return false;
}

void DupeMarker::mark()
{
    // A row is marked when an earlier row has the same key; one pass with a table of the keys
    // seen so far gives the same marks as comparing every pair. The rows already checked are
    // unchanged, so they hold the marks a pass would give them and their keys are in the table.
    const LogTable& log = m_log;
    if (m_slots.empty()) {
        std::size_t size = 64;
        while (size < std::size_t(log.rowCount()) * 2)
            size *= 2;
        m_slots.assign(size, 0);
        m_count = 0;
        m_next = 1;
    }
    std::vector<int> toMark;
    const auto marked = [&log](int r) { return log.cell(TLogColumn::error, r).contains(QLatin1String("DUPE")); };
    int next = log.rowCount();
    for (int r = m_next; r < log.rowCount(); ++r) {
        // The empty trailing row is marked as any row, but stays unchecked: the QSO that fills
        // it is checked by the next call without a full pass.
        if (r == log.trailingRow() && KeyIsEmpty(log, r)) {
            if (seen(r) && !marked(r))
                toMark.push_back(r);
            next = r;
        } else if (seenBefore(r) && !marked(r)) {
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
