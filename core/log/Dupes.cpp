#include "core/log/Dupes.h"
#include "core/log/LogRow.h"
#include <QThreadPool>
#include <cstdint>
#include <future>
#include <memory>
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

// Works on the log and on a copy of it alike: keys compare by their texts' numbers.
template <typename Cells>
bool KeyIsEmpty(const Cells& log, int r)
{
    for (int c : kDupeKey)
        if (log.cellId(c, r) != CellTexts::kEmpty)
            return false;
    return true;
}

// The slot of row r's key: the one holding a row with that key, or the free one where it would
// go. The log holds each distinct text once, so keys compare by their texts' numbers.
template <typename Cells>
std::size_t SlotOf(const DupeMarker::KeyTable& t, const Cells& log, int r)
{
    std::uint64_t h = 0;
    for (int c : kDupeKey)
        h = (h ^ log.cellId(c, r)) * 0x9E3779B97F4A7C15ull;
    const std::size_t mask = t.byKey.size() - 1;
    for (std::size_t i = std::size_t(h ^ (h >> 29)) & mask;; i = (i + 1) & mask) {
        const int other = t.byKey[i];
        if (other == 0)
            return i;
        bool same = true;
        for (int c : kDupeKey)
            if (log.cellId(c, other) != log.cellId(c, r)) {
                same = false;
                break;
            }
        if (same)
            return i;
    }
}

// Whether an earlier checked row has row r's key; adds r to the table when none has.
template <typename Cells>
bool SeenBefore(DupeMarker::KeyTable& t, const Cells& log, int r)
{
    if ((t.count + 1) * 2 > t.byKey.size()) {
        const std::vector<int> rows = std::move(t.byKey);
        t.byKey.assign(rows.size() * 2, 0);
        for (int other : rows)
            if (other != 0)
                t.byKey[SlotOf(t, log, other)] = other;
    }
    const std::size_t i = SlotOf(t, log, r);
    if (t.byKey[i] != 0)
        return true;
    t.byKey[i] = r;
    ++t.count;
    return false;
}

template <typename Cells>
void StartTable(DupeMarker::KeyTable& t, const Cells& log)
{
    std::size_t size = 64;
    while (size < std::size_t(log.rowCount()) * 2)
        size *= 2;
    t.byKey.assign(size, 0);
    t.count = 0;
}

// Checks rows from on: the rows repeating an earlier key are added to repeated. The empty
// trailing row is checked as any row, but not added to the table: the QSO that fills it is
// checked by the next call without a full pass. Returns the first row not in the table.
template <typename Cells>
int CheckRows(DupeMarker::KeyTable& t, const Cells& log, int from, std::vector<int>& repeated)
{
    int next = log.rowCount();
    for (int r = from; r < log.rowCount(); ++r) {
        if (r == log.trailingRow() && KeyIsEmpty(log, r)) {
            if (t.byKey[SlotOf(t, log, r)] != 0)
                repeated.push_back(r);
            next = r;
        } else if (SeenBefore(t, log, r)) {
            repeated.push_back(r);
        }
    }
    return next;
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

void DupeMarker::checkAheadAfterRestructuring()
{
    m_aheadOn = true;
}

void DupeMarker::forget()
{
    m_table = KeyTable{};
    m_next = 1;
    m_ahead = {};
    scheduleCheckAhead();
}

void DupeMarker::rowWritten(int row, int col)
{
    // Rows not yet checked (the trailing row being filled) may change freely.
    if (m_marking || !IsKeyOrMark(col))
        return;
    if (row < m_next) {
        forget();
    } else if (m_ahead.valid() && row < m_aheadNext) {
        m_ahead = {};
        scheduleCheckAhead();
    }
}

void DupeMarker::rowsRestructured()
{
    forget();
}

void DupeMarker::scheduleCheckAhead()
{
    if (m_aheadOn)
        m_checkAhead.ask();
}

void DupeMarker::checkAhead()
{
    if (!m_table.byKey.empty() || m_ahead.valid())
        return;
    std::shared_ptr<const LogTable::Snapshot> copy = m_log.snapshot();
    m_aheadNext = copy->trailingRow() >= 1 && KeyIsEmpty(*copy, copy->trailingRow()) ? copy->trailingRow()
                                                                                     : copy->rowCount();
    // A check let go before it ends runs on to its end on its own: nothing waits for it.
    auto result = std::make_shared<std::promise<Checked>>();
    m_ahead = result->get_future();
    QThreadPool::globalInstance()->start([copy = std::move(copy), result]() mutable {
        Checked c;
        StartTable(c.table, *copy);
        c.next = CheckRows(c.table, *copy, 1, c.repeated);
        // The trailing row is checked again by the next mark(): it may be filled by then.
        // Rows marked already need no new mark: the commit that takes this check then looks at
        // the few rows it checks itself, not at every repeated row of the log. (A mark written
        // since the copy was taken lets this check go.)
        std::erase_if(c.repeated, [&c, &copy](int r) {
            return r >= c.next || copy->cell(TLogColumn::error, r).contains(QLatin1String("DUPE"));
        });
        copy.reset();
        result->set_value(std::move(c));
    });
}

void DupeMarker::mark()
{
    // A row is marked when an earlier row has the same key; one pass with a table of the keys
    // seen so far gives the same marks as comparing every pair. The rows already checked are
    // unchanged, so they hold the marks a pass would give them and their keys are in the table.
    const LogTable& log = m_log;
    std::vector<int> repeated;
    if (m_table.byKey.empty() && m_ahead.valid()) {
        // The rows of the copy are as they were, in their places: its check stands for theirs.
        Checked c = m_ahead.get();
        m_table = std::move(c.table);
        m_next = c.next;
        repeated = std::move(c.repeated);
    }
    m_ahead = {};
    if (m_table.byKey.empty()) {
        StartTable(m_table, log);
        m_next = 1;
    }
    m_next = CheckRows(m_table, log, m_next, repeated);
    const auto marked = [&log](int r) { return log.cell(TLogColumn::error, r).contains(QLatin1String("DUPE")); };
    std::vector<int> toMark;
    for (int r : repeated)
        if (!marked(r))
            toMark.push_back(r);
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
