#include "core/log/LogTable.h"

namespace {
const QString kEmpty;
}

LogTable::LogTable(QObject* parent) : QObject(parent), m_rows(2) {}

const QString& LogTable::cell(int col, int row) const
{
    if (col < 0 || col >= ColCount || row < 0 || row >= rowCount())
        return kEmpty;
    return m_rows[size_t(row)][size_t(col)];
}

void LogTable::setCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= ColCount || row < 0 || row >= rowCount())
        return;
    QString& c = m_rows[size_t(row)][size_t(col)];
    if (c == text)
        return;
    c = text;
    if (m_batchDepth == 0)
        emit cellChanged(col, row);
}

void LogTable::setRow(int r, const Row& content)
{
    if (r < 0 || r >= rowCount())
        return;
    m_rows[size_t(r)] = content;
    changed();
}

void LogTable::setRowCount(int n)
{
    if (n < 2)
        n = 2;
    if (n == rowCount())
        return;
    m_rows.resize(size_t(n));
    changed();
}

void LogTable::removeRow(int r)
{
    if (r < 0 || r >= rowCount() || rowCount() <= 2)
        return;
    m_rows.erase(m_rows.begin() + r);
    changed();
}

void LogTable::appendRow()
{
    m_rows.emplace_back();
    changed();
}

void LogTable::replaceQsos(const std::vector<Row>& qsos)
{
    m_rows.resize(1);
    m_rows.insert(m_rows.end(), qsos.begin(), qsos.end());
    m_rows.emplace_back();
    changed();
}

void LogTable::replaceQsos(std::vector<Row>&& qsos)
{
    // The texts move over: no cell is copied.
    m_rows.resize(1);
    m_rows.reserve(qsos.size() + 2);
    m_rows.insert(m_rows.end(), std::make_move_iterator(qsos.begin()), std::make_move_iterator(qsos.end()));
    m_rows.emplace_back();
    qsos.clear();
    changed();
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
