/*
 * Keeps the log as rows of text numbers, with the texts themselves in a CellTexts store. A write
 * swaps a cell's number, tells the observers at once, and then signals the view, or inside a batch
 * gathers what changed until endBatch sends a single signal. Bulk loads fill a NewRows with a
 * store of its own, and takeOver swaps rows and store in together, since a number means something
 * only in its own store. Snapshots share the store and copy the numbers; a change forgets the
 * remembered snapshot, so the next request copies anew.
 */
#include "core/log/LogTable.h"
#include "platform/BackgroundThread.h"
#include <algorithm>
#include <thread>
#include <utility>

namespace {
// cell returns a reference, so an out-of-range read needs an object that outlives the call.
const QString kEmpty;

// A log this big is freed on a thread of its own when it is replaced: the window goes on meanwhile.
constexpr std::size_t kFreeElsewhereRows = 5000;

// The rows kept free beyond a log of n rows: a session's QSOs and more, a few hundred kB
// reserved for a long log. Reserved memory no row has used takes no room in RAM.
std::size_t RowsAhead(std::size_t n)
{
    // The eighth takes over above 8192 rows: 3000 rows get 1024 spare ones, 40000 get 5000.
    return std::max<std::size_t>(1024, n / 8);
}
// Fewer free rows than this, and more are made once the event loop runs.
constexpr std::size_t kRowsLow = 256;
} // namespace

LogTable::LogTable(QObject* parent) : QObject(parent), m_texts(std::make_shared<CellTexts>()), m_rows(2, Ids{}) {}

LogTable::~LogTable() = default;

const QString& LogTable::cell(int col, int row) const
{
    if (col < 0 || col >= kLogColumns || row < 0 || row >= rowCount())
        return kEmpty;
    return m_texts->text(m_rows[size_t(row)][size_t(col)]);
}

void LogTable::setCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= kLogColumns || row < 0 || row >= rowCount())
        return;
    CellTexts::Id& c = m_rows[size_t(row)][size_t(col)];
    // Rewriting the same text ends here: no signal, no observer call, and the remembered snapshot
    // stays usable.
    if (m_texts->text(c) == text)
        return;
    const CellTexts::Id id = m_texts->hold(text);
    m_texts->drop(c);
    c = id;
    notifyWritten(row, col);
    if (m_batchDepth == 0)
        emit cellChanged(col, row);
}

LogTable::Row LogTable::row(int r) const
{
    Row out;
    // Unlike cell, this throws std::out_of_range for a bad index; a negative r turns into a huge
    // one and throws too.
    const Ids& ids = m_rows.at(size_t(r));
    for (size_t c = 0; c < size_t(kLogColumns); ++c)
        out[c] = m_texts->text(ids[c]);
    return out;
}

void LogTable::setRow(int r, const Row& content)
{
    if (r < 0 || r >= rowCount())
        return;
    Ids& ids = m_rows[size_t(r)];
    for (size_t c = 0; c < size_t(kLogColumns); ++c) {
        // Held before the old number is dropped: when both are the same text, its last hold must
        // not go in between.
        const CellTexts::Id id = m_texts->hold(content[c]);
        m_texts->drop(ids[c]);
        ids[c] = id;
    }
    notifyWritten(r, -1);
    if (m_batchDepth == 0)
        emit rowChanged(r);
}

void LogTable::dropRow(const Ids& ids)
{
    for (CellTexts::Id id : ids)
        m_texts->drop(id);
}

void LogTable::setRowCount(int n)
{
    if (n < 2)
        n = 2;
    if (n == rowCount())
        return;
    // Runs only when shrinking: the rows cut off must give up their holds while their numbers are
    // still there.
    for (size_t r = size_t(n); r < m_rows.size(); ++r)
        dropRow(m_rows[r]);
    m_rows.resize(size_t(n), Ids{});
    notifyRestructured();
    changed();
}

void LogTable::removeRow(int r)
{
    if (r < 0 || r >= rowCount() || rowCount() <= 2)
        return;
    dropRow(m_rows[size_t(r)]);
    m_rows.erase(m_rows.begin() + r);
    notifyRestructured();
    changed();
}

void LogTable::appendRow()
{
    // Done here directly because appending does not go through the notify methods; a kept snapshot
    // would lack the new row.
    m_lastSnapshot.reset();
    const int r = rowCount();
    // A Qt model has to announce an insertion before the rows exist, hence one signal on each side
    // of the push.
    if (m_batchDepth == 0)
        emit rowsAboutToBeAppended(r, r);
    m_rows.push_back(Ids{});
    if (m_batchDepth == 0)
        emit rowsAppended(r, r);
    else
        m_batchRestructured = true;
    askRoomWhenShort();
}

void LogTable::askRoomWhenShort()
{
    if (m_rows.capacity() - m_rows.size() < kRowsLow || m_texts->roomRunsShort())
        m_roomAhead.ask();
}

void LogTable::makeRoomAhead()
{
    // Checked again because the log may have been replaced or grown between the request and this
    // call.
    if (m_rows.capacity() - m_rows.size() < kRowsLow)
        m_rows.reserve(m_rows.size() + RowsAhead(m_rows.size()));
    m_texts->makeRoomAhead();
}

LogTable::NewRows::NewRows(std::size_t expected) : m_texts(std::make_unique<CellTexts>())
{
    // The log's first row and its trailing row are added when it takes the rows, the next QSOs
    // after them.
    m_rows.reserve(expected + 2 + RowsAhead(expected));
    // Placeholder for the header, filled in by replaceRows; QSOs therefore start at index 1 here
    // as in the log.
    m_rows.push_back(Ids{});
}

void LogTable::NewRows::addRow()
{
    m_rows.push_back(Ids{});
}

void LogTable::NewRows::set(int col, QStringView text)
{
    put(col, m_texts->hold(text));
}

void LogTable::NewRows::set(int col, const QString& text)
{
    put(col, m_texts->hold(text));
}

void LogTable::NewRows::put(int col, CellTexts::Id id)
{
    CellTexts::Id& c = m_rows.back()[size_t(col)];
    m_texts->drop(c);
    c = id;
}

void LogTable::replaceQsos(const std::vector<Row>& qsos)
{
    // Three QSOs give five rows: the placeholder, the three, and the trailing row added after the
    // loop.
    NewRows rows(qsos.size());
    for (const Row& row : qsos) {
        rows.addRow();
        for (int c = 0; c < kLogColumns; ++c)
            rows.set(c, row[size_t(c)]);
    }
    rows.addRow();
    replaceRows(std::move(rows));
}

void LogTable::replaceQsos(std::vector<Row>&& qsos)
{
    const std::vector<Row>& in = qsos;
    replaceQsos(in);
    qsos = {};
}

void LogTable::replaceRows(NewRows&& rows)
{
    // The first row of the new rows stands for the header, which stays.
    std::vector<Ids> ids = std::move(rows.m_rows);
    // The header's numbers belong to the old store, so its texts are held afresh in the new one
    // before the swap.
    for (size_t c = 0; c < size_t(kLogColumns); ++c)
        ids[0][c] = rows.m_texts->hold(m_texts->text(m_rows[0][c]));
    if (ids.size() < 2)
        ids.push_back(Ids{});
    takeOver(std::move(rows.m_texts), std::move(ids));
}

void LogTable::takeOver(std::unique_ptr<CellTexts> texts, std::vector<Ids> rows)
{
    // The old rows' holds are not dropped one by one, as their store goes whole. A snapshot that
    // still shares the store keeps it alive.
    std::shared_ptr<CellTexts> oldTexts = std::move(m_texts);
    std::vector<Ids> oldRows;
    oldRows.swap(m_rows);
    m_texts = std::move(texts);
    m_rows = std::move(rows);
    // The thread owns both objects and touches nothing of the log, so it can be detached. A
    // smaller log is freed when this method returns.
    if (oldRows.size() >= kFreeElsewhereRows)
        std::thread([t = std::move(oldTexts), r = std::move(oldRows)]() mutable {
            threads::RunInBackground("free old log");
            r = {};
            t.reset();
        }).detach();
    askRoomWhenShort();
    notifyRestructured();
    changed();
}

LogTable::Snapshot::Snapshot(std::shared_ptr<CellTexts> texts, std::vector<Ids> rows)
    : m_texts(std::move(texts)), m_rows(std::move(rows))
{
    m_texts->pin();
}

LogTable::Snapshot::~Snapshot()
{
    m_texts->unpin();
}

std::shared_ptr<const LogTable::Snapshot> LogTable::snapshot() const
{
    // The work file's writer and the duplicate check ask for a copy after the same change:
    // one copy serves both while the log stays as it is.
    std::shared_ptr<const Snapshot> copy = m_lastSnapshot.lock();
    if (!copy) {
        // The constructor is private to LogTable, which rules out std::make_shared.
        copy = std::shared_ptr<const Snapshot>(new Snapshot(m_texts, m_rows));
        m_lastSnapshot = copy;
    }
    return copy;
}

void LogTable::renumberFrom(int first)
{
    Batch b(*this);
    // Row 0 is skipped and the trailing row included: from 3 in a log of 6 rows, rows 3, 4 and 5
    // are written.
    for (int i = std::max(first, 1); i < rowCount(); ++i)
        setCell(TLogColumn::nr, i, QString::number(i));
}

void LogTable::changed()
{
    if (m_batchDepth == 0)
        emit reset();
    else
        m_batchRestructured = true;
}

void LogTable::endBatch()
{
    // The batch's state is taken and cleared before any signal goes out, so a slot that opens a
    // batch of its own starts clean.
    const bool restructured = std::exchange(m_batchRestructured, false);
    const int first = std::exchange(m_batchFirst, 0), last = std::exchange(m_batchLast, -1);
    const int firstCol = std::exchange(m_batchFirstCol, 0), lastCol = std::exchange(m_batchLastCol, -1);
    std::vector<int> rows = std::exchange(m_batchRows, {});
    const bool listed = std::exchange(m_batchRowsListed, true);
    if (restructured) {
        emit reset();
    } else if (first <= last) {
        // Rows written as 5, 3, 5 are reported as 3, 5.
        if (!std::is_sorted(rows.begin(), rows.end()))
            std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        // Points at a local list, so it is valid only during the emit and is cleared right after.
        m_rowsOfChange = listed ? &rows : nullptr;
        emit cellsChanged(first, last, firstCol, lastCol);
        m_rowsOfChange = nullptr;
    }
}

void LogTable::addObserver(Observer* o)
{
    m_observers.push_back(o);
}

void LogTable::removeObserver(Observer* o)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), o), m_observers.end());
}

void LogTable::notifyWritten(int row, int col)
{
    m_lastSnapshot.reset();
    if (m_batchDepth > 0) {
        // First 0 with last -1 marks an empty range; the first write sets it instead of widening
        // it.
        const bool none = m_batchFirst > m_batchLast;
        m_batchFirst = none ? row : std::min(m_batchFirst, row);
        m_batchLast = none ? row : std::max(m_batchLast, row);
        // Writes to column 4 of row 7 and column 2 of row 9 give rows 7 to 9, columns 2 to 4.
        const int left = col < 0 ? 0 : col, right = col < 0 ? kLogColumns - 1 : col;
        m_batchFirstCol = none ? left : std::min(m_batchFirstCol, left);
        m_batchLastCol = none ? right : std::max(m_batchLastCol, right);
        // Beyond a few thousand rows the whole range is drawn again anyway.
        constexpr std::size_t kMostListed = 4096;
        // Only a repeat of the latest row is caught here, which suits cell-by-cell writing;
        // endBatch removes the others.
        if (m_batchRowsListed && (m_batchRows.empty() || m_batchRows.back() != row)) {
            m_batchRowsListed = m_batchRows.size() < kMostListed;
            if (m_batchRowsListed)
                m_batchRows.push_back(row);
            else
                m_batchRows = {};
        }
    }
    for (Observer* o : m_observers)
        o->rowWritten(row, col);
}

void LogTable::notifyRestructured()
{
    // Forgotten before the observers run, so one that asks for a snapshot gets the new rows.
    m_lastSnapshot.reset();
    for (Observer* o : m_observers)
        o->rowsRestructured();
}
