// The yardstick of a commit: a bare Qt Widgets program that appends a row to a table view on
// Return, built with the same compiler and Qt. "bare_table N" shows a table of N rows of 21
// generated columns in a window of the log grid window's size ("bare table"), and a window with a
// line edit ("bare entry") that has the keyboard focus; Return appends the line as a new last row,
// scrolls to it and empties the line. It does the least of a commit's visible work.
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

namespace {

constexpr int kColumns = 21;

class Rows : public QAbstractTableModel {
public:
    explicit Rows(int n) : m_generated(n) {}
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_generated + int(m_added.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const int r = index.row();
        if (r >= m_generated)
            return index.column() == 13 ? m_added[size_t(r - m_generated)] : QString::number(index.column());
        return QStringLiteral("%1.%2").arg(r + 1).arg(index.column());
    }
    void append(const QString& text)
    {
        const int r = rowCount();
        beginInsertRows({}, r, r);
        m_added.push_back(text);
        endInsertRows();
    }

private:
    int m_generated;
    std::vector<QString> m_added;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Rows rows(argc > 1 ? QByteArray(argv[1]).toInt() : 0);
    QTableView table;
    table.setWindowTitle(QStringLiteral("bare table"));
    table.setModel(&rows);
    table.verticalHeader()->hide();
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(20);
    table.setGeometry(40, 60, 1000, 700);
    table.show();
    QWidget entry;
    entry.setWindowTitle(QStringLiteral("bare entry"));
    auto* line = new QLineEdit(&entry);
    (new QVBoxLayout(&entry))->addWidget(line);
    entry.setGeometry(300, 800, 900, 60);
    QObject::connect(line, &QLineEdit::returnPressed, [&] {
        rows.append(line->text());
        table.scrollToBottom();
        line->clear();
    });
    entry.show();
    entry.activateWindow();
    line->setFocus();
    return app.exec();
}
