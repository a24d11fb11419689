#include "core/log/LogTable.h"
#include <algorithm>

namespace {
const QString kEmpty;
}

LogTable::LogTable(QObject* parent) : QObject(parent), m_rows(2) {}

const QString& LogTable::cell(int col, int row) const
{
    if (col < 0 || col >= kLogColumns || row < 0 || row >= rowCount())
        return kEmpty;
    return m_rows[size_t(row)][size_t(col)];
}

void LogTable::setCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= kLogColumns || row < 0 || row >= rowCount())
        return;
    QString& c = m_rows[size_t(row)][size_t(col)];
    if (c == text)
        return;
    c = text;
    notifyWritten(row, col);
    if (m_batchDepth == 0)
        emit cellChanged(col, row);
}

void LogTable::setRow(int r, const Row& content)
{
    if (r < 0 || r >= rowCount())
        return;
    m_rows[size_t(r)] = content;
    notifyWritten(r, -1);
    if (m_batchDepth == 0)
        emit rowChanged(r);
}

void LogTable::setRowCount(int n)
{
    if (n < 2)
        n = 2;
    if (n == rowCount())
        return;
    m_rows.resize(size_t(n));
    notifyRestructured();
    changed();
}

void LogTable::removeRow(int r)
{
    if (r < 0 || r >= rowCount() || rowCount() <= 2)
        return;
    m_rows.erase(m_rows.begin() + r);
    notifyRestructured();
    changed();
}

void LogTable::appendRow()
{
    const int r = rowCount();
    if (m_batchDepth == 0)
        emit rowsAboutToBeAppended(r, r);
    m_rows.emplace_back();
    if (m_batchDepth == 0)
        emit rowsAppended(r, r);
}

void LogTable::replaceQsos(const std::vector<Row>& qsos)
{
    m_rows.resize(1);
    m_rows.insert(m_rows.end(), qsos.begin(), qsos.end());
    m_rows.emplace_back();
    notifyRestructured();
    changed();
}

void LogTable::replaceQsos(std::vector<Row>&& qsos)
{
    // The texts move over: no cell is copied. When the rows' own storage has room for the first
    // row and the trailing one, the log takes it over.
    if (qsos.capacity() >= qsos.size() + 2) {
        qsos.insert(qsos.begin(), m_rows.empty() ? Row{} : std::move(m_rows.front()));
        qsos.emplace_back();
        m_rows.swap(qsos);
    } else {
        m_rows.resize(1);
        m_rows.reserve(qsos.size() + 2);
        m_rows.insert(m_rows.end(), std::make_move_iterator(qsos.begin()), std::make_move_iterator(qsos.end()));
        m_rows.emplace_back();
    }
    qsos.clear();
    notifyRestructured();
    changed();
}

std::vector<LogTable::Row> LogTable::takeRows()
{
    std::vector<Row> old;
    old.swap(m_rows);
    m_rows.reserve(2);
    m_rows.push_back(old.empty() ? Row{} : old.front());
    m_rows.emplace_back();
    notifyRestructured();
    changed();
    return old;
}

void LogTable::renumberFrom(int first)
{
    Batch b(*this);
    for (int i = std::max(first, 1); i < rowCount(); ++i)
        setCell(TLogColumn::nr, i, QString::number(i));
}

void LogTable::changed()
{
    if (m_batchDepth == 0)
        emit reset();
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
    for (Observer* o : m_observers)
        o->rowWritten(row, col);
}

void LogTable::notifyRestructured()
{
    for (Observer* o : m_observers)
        o->rowsRestructured();
}
