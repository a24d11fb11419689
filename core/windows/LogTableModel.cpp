/*
 * Lets Qt views show and edit a LogTable without holding a copy of it. Signals from the log come
 * out as the matching model signals, shifted by one row, so a view redraws just what changed;
 * reads and edits take the opposite way with the shift reversed. The log is held by reference and
 * has to live as long as the model is used. An edit is written to the log first, and cellEdited
 * follows if the stored text then differs.
 */
#include "core/windows/LogTableModel.h"
#include "core/log/LogTable.h"
#include "platform/Text.h"
#include <algorithm>

LogTableModel::LogTableModel(LogTable& log, QObject* parent) : QAbstractTableModel(parent), m_log(log)
{
    connect(&m_log, &LogTable::cellChanged, this, [this](int col, int row) {
        // The header row has no model index, since index(-1, col) would be invalid, so a changed
        // heading goes out as a header signal.
        if (row == 0) {
            emit headerDataChanged(Qt::Horizontal, col, col);
            return;
        }
        const QModelIndex i = index(row - 1, col);
        emit dataChanged(i, i);
    });
    connect(&m_log, &LogTable::rowChanged, this, [this](int row) {
        if (row == 0) {
            emit headerDataChanged(Qt::Horizontal, 0, kLogColumns - 1);
            return;
        }
        emit dataChanged(index(row - 1, 0), index(row - 1, kLogColumns - 1));
    });
    // A new row (after each QSO) is inserted into the view, which keeps its place, selection
    // and scroll position, instead of reloading the whole log.
    connect(&m_log, &LogTable::rowsAboutToBeAppended, this,
            [this](int first, int last) { beginInsertRows({}, first - 1, last - 1); });
    // Closes the insert opened just above. Between the two signals the log has to grow by exactly
    // the announced rows: log rows 5 to 6 are announced as view rows 4 to 5.
    connect(&m_log, &LogTable::rowsAppended, this, [this](int, int) { endInsertRows(); });
    connect(&m_log, &LogTable::cellsChanged, this, [this](int first, int last, int firstCol, int lastCol) {
        if (first == 0)
            emit headerDataChanged(Qt::Horizontal, firstCol, lastCol);
        // A change of log rows 0 to 3 reports the headings above and view rows 0 to 2 here;
        // std::max keeps row 0 from becoming view row -1.
        if (last >= 1)
            emit dataChanged(index(std::max(first, 1) - 1, firstCol), index(last - 1, lastCol));
    });
    connect(&m_log, &LogTable::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

std::vector<int> LogTableModel::rowsChangedIn(int first, int last) const
{
    // The search below needs the log's list in ascending order. With first 2, last 4 and written
    // log rows 1, 3, 5 and 9 it starts at 3, stops before 9 and returns model rows 2 and 4.
    std::vector<int> rows;
    const std::vector<int>* written = m_log.rowsOfChange();
    if (!written) {
        for (int r = first; r <= last; ++r)
            rows.push_back(r);
        return rows;
    }
    // The log counts its rows from the header row.
    for (auto it = std::lower_bound(written->begin(), written->end(), first + 1);
         it != written->end() && *it <= last + 1; ++it)
        rows.push_back(*it - 1);
    return rows;
}

int LogTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_log.rowCount() - 1;
}

int LogTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kLogColumns;
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_log.cell(index.column(), index.row() + 1);
}

bool LogTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = index.row() + 1;
    // The comparison uses what the log holds after the write, not the value passed in, so a write
    // that leaves the cell as it was emits nothing.
    const QString before = m_log.cell(index.column(), row);
    m_log.setCell(index.column(), row, value.toString());
    if (m_log.cell(index.column(), row) != before)
        emit cellEdited(index.column(), row, before);
    return true;
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return text::Trim(m_log.cell(section, 0));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignTop);
    return {};
}

Qt::ItemFlags LogTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
