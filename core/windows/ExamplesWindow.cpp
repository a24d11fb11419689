// The quick-entry examples window (TForm_infos).
#include "core/windows/ExamplesWindow.h"
#include "platform/qt/PlaceKeeper.h"
#include "settings/Language.h"
#include "settings/StoredSettings.h"
#include "core/Program.h"
#include "core/entry/QuickEntryExamples.h"
#include "platform/ErrorGuard.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shows a table of quick-entry examples that cannot be edited, under a bar with an OK button. The
// constructor builds the widgets, and FormCreate then fills in the widths, headers and cells. OK
// and a plain Esc both hide the window, so the filled table stays for the next showing. The
// window's place passes between the stored settings and the PlaceKeeper, while applyLanguage
// writes its texts over the title and headers set at construction.
constexpr int kExampleRowCount = 13; // the header row and twelve example rows

QFont BoldFont(const QString& family, int pointSize)
{
    QFont f(family, pointSize);
    f.setBold(true);
    return f;
}

} // namespace

// Draws the whole cell without calling the base class: only the display text is read from the
// item, so an alignment, colour or icon set on it would have no effect.
void ExampleCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view uses one painter for its cells; without the save and restore, this cell's font and
    // pen would carry over to the next.
    painter->save();
    // Counted this way, the model's row 0 is 1 and stays plain, and its row 1 is 2 and gets the
    // aqua fill.
    const int row = index.row() + 1; // the header is row 0
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
        painter->fillRect(option.rect, option.palette.highlight());
    else if (row % 2 == 0)
        painter->fillRect(option.rect, QColor(0, 255, 255));
    QFont f = option.font;
    f.setBold(true);
    painter->setFont(f);
    // The column is tested before the selection, so column 0 stays blue on a selected row too.
    if (index.column() == 0)
        painter->setPen(QColor(0, 0, 255));
    else
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics fm(f);
    // drawText takes the baseline, not the top of the text, hence the ascent. In a cell 18 high, a
    // font 14 high with an ascent of 11 gives top + 2 + 11.
    const int y = option.rect.top() + (option.rect.height() - fm.height()) / 2 + fm.ascent();
    painter->drawText(option.rect.left() + 2, y, text);
    painter->restore();
}

// prog is kept as a reference and must outlive the window. FormCreate comes after the widgets
// because it writes into Grille_infos.
TForm_infos::TForm_infos(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_infos"));
    setWindowTitle(QStringLiteral("Saisie rapide, exemples"));
    resize(760, 320);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    Button_OK = new QPushButton(QStringLiteral("OK"), Panel1);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->setFont(BoldFont(QStringLiteral("Calibri"), 10));
    Button_OK->setAutoDefault(false);
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addStretch(1);
    bar->addWidget(Button_OK);

    // Row 0 of the table is the grid's header; the data rows are rows 1 to 12.
    Grille_infos = new QTableWidget(kExampleRowCount - 1, kExampleColumns, this);
    Grille_infos->setObjectName(QStringLiteral("Grille_infos"));
    Grille_infos->setFont(BoldFont(QStringLiteral("Tahoma"), 10));
    Grille_infos->horizontalHeader()->setFont(BoldFont(QStringLiteral("Tahoma"), 10));
    Grille_infos->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Grille_infos->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Grille_infos->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section:first { color: blue; }"));
    Grille_infos->verticalHeader()->hide();
    Grille_infos->verticalHeader()->setDefaultSectionSize(18);
    Grille_infos->setShowGrid(true);
    Grille_infos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of its delegate; the table as parent deletes it.
    Grille_infos->setItemDelegate(new ExampleCellDelegate(Grille_infos));

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(Panel1);
    box->addWidget(Grille_infos, 1);

    ConnectGuarded(m_prog.dialogs, Button_OK, &QPushButton::clicked, this, &TForm_infos::Button_OKClick);
    m_place = new PlaceKeeper(this);
    FormCreate();
}

TForm_infos::~TForm_infos()
{
}

// Relies on the row count set in the constructor, as setItem adds no rows: a thirteenth example
// would show only with a larger kExampleRowCount. The table owns the items it is given.
void TForm_infos::FormCreate()
{
    for (int c = 0; c < kExampleColumns; ++c)
        Grille_infos->setColumnWidth(c, kExampleColumnWidths[std::size_t(c)]);
    const auto headers = ExampleHeaders();
    Grille_infos->setHorizontalHeaderLabels(QStringList(headers.begin(), headers.end()));
    const std::vector<ExampleRow> rows = QuickEntryExampleRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kExampleColumns; ++c)
            Grille_infos->setItem(int(r), c, new QTableWidgetItem(rows[r][std::size_t(c)]));
}

void TForm_infos::Button_OKClick()
{
    hide();
}

// Receives the keys that the button or the table leaves unhandled. Esc with a modifier goes on to
// the base class.
void TForm_infos::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Button_OKClick();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TForm_infos::applySettings(const StoredSettings& s)
{
    m_place->apply(s.place(StoredWindow::Form_infos));
}

void TForm_infos::captureSettings(StoredSettings& s) const
{
    s.setPlace(StoredWindow::Form_infos, m_place->shownPlace());
}

// Built once, at the first call, and shared by all instances; each setter is therefore handed its
// window as an argument. In a key the column comes first: Cells_3_0 is column 3 of the header row.
const TextTargets<TForm_infos>& TForm_infos::textTargets()
{
    using I = TForm_infos;
    // The header cells of columns 0 and 2 to 8 (column 1 has no key).
    auto header = [](int col) {
        // col is captured by value because the setter stays in the static table long after
        // header() has returned.
        return [col](I& w, const QString& t) {
            QTableWidgetItem* item = w.Grille_infos->horizontalHeaderItem(col);
            // A column that was given no label has no header item yet, and the text needs one to
            // go into.
            if (!item) {
                item = new QTableWidgetItem;
                w.Grille_infos->setHorizontalHeaderItem(col, item);
            }
            item->setText(t);
        };
    };
    static const TextTargets<TForm_infos> targets = {
        {"Grille_infos", "Cells_0_0", header(0)}, {"Grille_infos", "Cells_2_0", header(2)},
        {"Grille_infos", "Cells_3_0", header(3)}, {"Grille_infos", "Cells_4_0", header(4)},
        {"Grille_infos", "Cells_5_0", header(5)}, {"Grille_infos", "Cells_6_0", header(6)},
        {"Grille_infos", "Cells_7_0", header(7)}, {"Grille_infos", "Cells_8_0", header(8)},
        {"Grille_infos", "Form_Infos.Caption", Title<I>},
    };
    return targets;
}

void TForm_infos::applyLanguage(const LanguageTexts& texts)
{
    ApplyTexts(*this, textTargets(), texts);
}
