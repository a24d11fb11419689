// The log: rows of 21 text cells; row 0 is the header, the last row the empty row that the
// next QSO fills. It is the only copy of the log; the log grid window shows it through a model.
// Each distinct text is held once (CellTexts) and a row holds the numbers of its 21 texts, so a
// row takes what its cells hold, not 21 strings.
#pragma once
#include "core/log/CellTexts.h"
#include "core/log/LogRow.h"
#include "core/log/OnceLater.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

// Column indices of a QSO row, used qualified: TLogColumn::His_Call.
namespace TLogColumn {
enum : int {
    nr = 0, date, time, mode, band, freq, op, station, MY_KORU_REF, MY_WFF, My_locator,
    RSTR, RSTS, His_Call, His_KORU_REF, HIS_WFF, His_locator, his_name, his_country, distance, error
};
}

class LogTable : public QObject {
    Q_OBJECT
    using Ids = std::array<CellTexts::Id, kLogColumns>;

public:
    // A row as a value: what goes in and what comes out whole.
    using Row = std::array<QString, kLogColumns>;

    explicit LogTable(QObject* parent = nullptr);
    ~LogTable() override;

    // All rows, header and trailing row included.
    int rowCount() const { return int(m_rows.size()); }
    // Index of the trailing empty row.
    int trailingRow() const { return rowCount() - 1; }
    // QSO rows are 1 .. rowCount()-2.
    int qsoCount() const { return rowCount() - 2; }

    // Cell access in the grid's (column, row) order. Out-of-range reads give an empty text;
    // out-of-range writes are ignored. A cell's text stays valid until that cell or the log's
    // rows change.
    const QString& cell(int col, int row) const;
    // The number of a cell's text: two cells hold the same text exactly when their numbers
    // are the same (the empty text is CellTexts::kEmpty, as out of range).
    CellTexts::Id cellId(int col, int row) const
    {
        if (col < 0 || col >= kLogColumns || row < 0 || row >= rowCount())
            return CellTexts::kEmpty;
        return m_rows[size_t(row)][size_t(col)];
    }
    void setCell(int col, int row, const QString& text);
    Row row(int r) const;
    void setRow(int r, const Row& content);

    // Grows or shrinks to n rows (at least 2); new rows are empty.
    void setRowCount(int n);
    // Removes row r, moving the rows below it up.
    void removeRow(int r);
    // Appends one empty row.
    void appendRow();
    // Replaces every row after the header with the given rows and one empty trailing row.
    void replaceQsos(const std::vector<Row>& qsos);
    // The same; the given rows are emptied and their texts freed as soon as the log holds them.
    void replaceQsos(std::vector<Row>&& qsos);

    // New rows built in the log's own storage while the log stays as it is, for a log read
    // from a file: its texts go straight into their cells. The log takes them with
    // replaceRows.
    class NewRows {
    public:
        explicit NewRows(std::size_t expected = 0);
        // Adds an empty row, the one that set fills.
        void addRow();
        void set(int col, QStringView text);
        void set(int col, const QString& text); // a new text shares the given one's characters
        int count() const { return int(m_rows.size()); }
        const QString& cell(int col, int i) const { return m_texts->text(m_rows[std::size_t(i)][std::size_t(col)]); }

        // The texts by their numbers, for a reader that keeps the number of a text it will
        // put into many cells: hold gives the number of a text held once more, holdAgain holds
        // a number once more and drop lets one hold go. addRow(cells) adds a row of numbers
        // held for it: their holds pass to the row.
        using CellIds = std::array<CellTexts::Id, kLogColumns>;
        CellTexts::Id hold(QStringView text) { return m_texts->hold(text); }
        void holdAgain(CellTexts::Id id) { m_texts->holdAgain(id); }
        void drop(CellTexts::Id id) { m_texts->drop(id); }
        const QString& text(CellTexts::Id id) const { return m_texts->text(id); }
        void addRow(const CellIds& held) { m_rows.push_back(held); }

    private:
        friend class LogTable;
        void put(int col, CellTexts::Id id);
        std::unique_ptr<CellTexts> m_texts;
        std::vector<std::array<CellTexts::Id, kLogColumns>> m_rows;
    };
    // Replaces every row after the header with the new rows, the last of them as the trailing
    // row (an empty one is added when there is none).
    void replaceRows(NewRows&& rows);

    // Writes each row's own index into column 0, for rows first .. last row.
    void renumberFrom(int first);

    // The rows as they stand, to be read on another thread while the log goes on changing on
    // its own: a copy of the rows' text numbers, their texts kept as they are until the copy
    // goes (on any thread).
    class Snapshot {
    public:
        ~Snapshot();
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;
        int rowCount() const { return int(m_rows.size()); }
        int trailingRow() const { return rowCount() - 1; }
        CellTexts::Id cellId(int col, int row) const { return m_rows[std::size_t(row)][std::size_t(col)]; }
        const QString& cell(int col, int row) const { return m_texts->text(cellId(col, row)); }

    private:
        friend class LogTable;
        Snapshot(std::shared_ptr<CellTexts> texts, std::vector<Ids> rows);
        std::shared_ptr<CellTexts> m_texts;
        std::vector<Ids> m_rows;
    };
    std::shared_ptr<const Snapshot> snapshot() const;

    // Told of every change as it happens, also inside a batch, so a copy kept beside the log
    // (an index, an encoded file) can follow it row by row. Appending a row is not a change
    // of the rows before it: observers compare the row count themselves.
    class Observer {
    public:
        virtual ~Observer() = default;
        // Column col of row was rewritten (col -1: the whole row); the rows keep their places.
        virtual void rowWritten(int row, int col) = 0;
        // Rows were removed, reordered or replaced wholesale, or the row count was set.
        virtual void rowsRestructured() = 0;
    };
    void addObserver(Observer* o);
    void removeObserver(Observer* o);

    // While cellsChanged is being sent: the rows the batch wrote, in order; nullptr when it wrote
    // too many to list them (any row of the range may have changed) and at any other time.
    const std::vector<int>* rowsOfChange() const { return m_rowsOfChange; }

    // Several changes as one: the view follows once at the end instead of per cell (with one
    // reset when rows were added, removed or moved, else with the range of cells written).
    class Batch {
    public:
        explicit Batch(LogTable& t) : m_t(t) { ++m_t.m_batchDepth; }
        ~Batch() { if (--m_t.m_batchDepth == 0) m_t.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    private:
        LogTable& m_t;
    };

signals:
    // One cell changed (outside a batch).
    void cellChanged(int col, int row);
    // One row was rewritten whole (outside a batch).
    void rowChanged(int row);
    // Rows first .. last are about to be appended, and have been (outside a batch).
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended(int first, int last);
    // Cells of rows first .. last, columns firstCol .. lastCol, were rewritten in a batch; the
    // rows kept their places. rowsOfChange tells which rows of the range were written.
    void cellsChanged(int first, int last, int firstCol, int lastCol);
    // Rows were added, removed or rewritten: the view must reload everything.
    void reset();

private:
    void changed();
    void endBatch();
    void notifyWritten(int row, int col);
    void notifyRestructured();
    void dropRow(const Ids& ids);
    // Puts rows and their texts in place of the log's; the old ones go.
    void takeOver(std::unique_ptr<CellTexts> texts, std::vector<Ids> rows);
    // Room for the next QSOs' rows and texts, made before a commit needs it: a commit that
    // grew the rows would copy all of them (megabytes in a long log) while the window waits.
    void askRoomWhenShort();
    void makeRoomAhead();

    std::shared_ptr<CellTexts> m_texts;
    std::vector<Ids> m_rows;
    std::vector<Observer*> m_observers;
    mutable std::weak_ptr<const Snapshot> m_lastSnapshot; // the last copy, while the log is as it was
    int m_batchDepth = 0;
    // What the batch under way changed: its rows' order or number, or the cells in a range.
    bool m_batchRestructured = false;
    int m_batchFirst = 0, m_batchLast = -1, m_batchFirstCol = 0, m_batchLastCol = -1;
    // The rows the batch wrote, while there are few enough to list (a batch of a few marks
    // across a long log tells the view the rows to draw again, not the range).
    std::vector<int> m_batchRows;
    bool m_batchRowsListed = true;
    const std::vector<int>* m_rowsOfChange = nullptr;
    OnceLater m_roomAhead{[this] { makeRoomAhead(); }};
};
