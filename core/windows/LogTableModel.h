// Shows the LogTable in a table view: the log's row 0 is the view's header, log row r is
// view row r - 1.
#pragma once
#include <QAbstractTableModel>
#include <vector>

class LogTable;

class LogTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LogTableModel(LogTable& log, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    LogTable& log() { return m_log; }
    // While a change of several rows is being reported (dataChanged): the model rows of
    // first .. last that it wrote, in order; all of them when the log did not list its rows.
    std::vector<int> rowsChangedIn(int first, int last) const;

signals:
    // A cell editor changed the text of column col of log row logRow, which held before.
    void cellEdited(int col, int logRow, const QString& before);

private:
    LogTable& m_log;
};
