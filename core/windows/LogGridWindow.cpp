// The log grid window (TForm_Grille): the log in its 21-column grid, the application's main window.
#include "core/windows/LogGridWindow.h"
#include "platform/qt/PlaceKeeper.h"
#include "settings/Language.h"
#include "settings/StoredSettings.h"
#include "settings/Version.h"
#include "core/checks/Analysis.h"
#include "core/checks/CellChecks.h"
#include "core/log/Dupes.h"
#include "core/files/Export.h"
#include "settings/Version.h"
#include "core/log/LogEdit.h"
#include "core/Program.h"
#include "core/windows/GridWindowHooks.h"
#include "core/windows/LogTableModel.h"
#include "platform/Text.h"
#include "platform/AppPaths.h"
#include "platform/ErrorGuard.h"
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>
#include <utility>


namespace {
QFont GridFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    f.setBold(true);
    return f;
}

// The grid's own background is the desktop's 3-D light colour, the header the border colour
// of an active window: both follow the desktop's palette.
QColor GridBackground(const QPalette& palette)
{
    return palette.color(QPalette::Midlight);
}

constexpr int kCellTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

QColor InkColour(CellInk ink)
{
    switch (ink) {
    case CellInk::Blue: return QColor(0, 0, 255);
    case CellInk::Red: return QColor(255, 0, 0);
    case CellInk::Black: break;
    }
    return QColor(0, 0, 0);
}
} // namespace

LogCellDelegate::LogCellDelegate(Program& prog, TForm_Grille& form)
    : QStyledItemDelegate(&form), m_prog(prog), m_form(form), m_font(GridFont())
{
}

const QStaticText& LogCellDelegate::laidOut(const QString& text, const QPainter& painter) const
{
    // About 400 cells are visible; the copies of texts scrolled away go now and then.
    if (m_texts.size() > 8192)
        m_texts.clear();
    auto it = m_texts.find(text);
    if (it == m_texts.end()) {
        QStaticText st(text);
        st.setTextFormat(Qt::PlainText);
        st.setPerformanceHint(QStaticText::AggressiveCaching);
        // Laid out at once in the font it is drawn in: laid out on its first use instead, its
        // size would be that of the default font, and the drawing would lay it out again.
        st.prepare(QTransform(), painter.font());
        it = m_texts.insert(text, st);
    }
    return *it;
}

QPointF LogCellDelegate::textOrigin(const QPainter& painter, int cellHeight) const
{
    // The font's size in pixels follows the screen the grid is on.
    const std::pair<int, int> key{cellHeight, painter.device()->logicalDpiY()};
    auto it = m_origins.find(key);
    if (it == m_origins.end()) {
        const QFontMetricsF fm(m_font, painter.device());
        const QRectF line = fm.boundingRect(QRectF(0, 0, 1000, cellHeight), kCellTextFlags, QStringLiteral("X"));
        it = m_origins.insert(key, line.topLeft());
    }
    return *it;
}

QColor LogCellDelegate::background(int col, const QPalette& palette)
{
    const unsigned bg = CellBackColour(col);
    return bg == kGridBackground ? GridBackground(palette) : QColor(QRgb(bg));
}

void LogCellDelegate::setFont(QPainter* painter) const
{
    painter->setFont(m_font);
}

void LogCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->fillRect(option.rect, background(index.column(), option.palette));
    // The painter is the view's, shared by all cells: what is set here is set for the next
    // cell too, so each cell sets its own font and ink and leaves no clip behind.
    setFont(painter);
    paintOverBackground(painter, option, index);
}

void LogCellDelegate::paintOverBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const int col = index.column();
    const int logRow = index.row() + 1;
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.color(QPalette::Highlight));
    const LogTable& log = m_form.model->log();
    const QString& text = log.cell(col, logRow);
    if (text.isEmpty())
        return;
    const QColor ink = InkColour(CellTextColour(col, log.cell(TLogColumn::error, logRow), m_prog.msg));
    // Most cells share their ink with the cell before: the pen stays.
    if (painter->pen().color() != ink)
        painter->setPen(ink);
    const QRect r = option.rect.adjusted(2, 0, 0, 0);
    const QStaticText& line = laidOut(text, *painter);
    const QPointF at = QPointF(r.topLeft()) + textOrigin(*painter, r.height());
    // A text well inside its cell needs no clip (a glyph may reach a little past its advance).
    const bool clip = at.x() + line.size().width() + 4 > option.rect.right();
    if (clip)
        painter->setClipRect(option.rect);
    painter->drawStaticText(at, line);
    if (clip)
        painter->setClipping(false);
}

void LogCellDelegate::layOut(QPainter* painter, const QModelIndex& index) const
{
    const QString& text = m_form.model->log().cell(index.column(), index.row() + 1);
    if (text.isEmpty())
        return;
    painter->setFont(m_font);
    laidOut(text, *painter);
}

QWidget* LogCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    m_form.Grille_LOGGetEditText();
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor)
        editor->installEventFilter(&m_form);
    return editor;
}

LogGridView::LogGridView(QAbstractItemModel* model, QWidget* parent) : QTableView(parent)
{
    setModel(model);
    // The table view lays itself out again after any change of the row count, and such a
    // layout repaints the whole viewport. Rows inserted while the view is shown take the
    // shorter way below instead.
    if (!disconnect(verticalHeader(), SIGNAL(sectionCountChanged(int,int)), this, SLOT(rowCountChanged(int,int))))
        return;
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, &LogGridView::followRowCount);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first, int last) {
        m_insertFirst = first;
        m_insertCount = last - first + 1;
    });
    // The header has counted the rows by then.
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { m_insertFirst = -1; });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { m_layOutLastRows = true; });
    // After each scroll the table view asks the display where the mouse is, to follow the cell
    // under it: a round trip to the display in every QSO's scroll. It asks only when the mouse
    // is over the grid.
    if (disconnect(verticalScrollBar(), SIGNAL(valueChanged(int)), this, SLOT(verticalScrollbarValueChanged(int))))
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            if (viewport()->underMouse())
                verticalScrollbarValueChanged(value);
        });
}

void LogGridView::followRowCount(int oldCount, int newCount)
{
    const int first = std::exchange(m_insertFirst, -1);
    if (first < 0 || newCount - oldCount != m_insertCount || !isVisible()) {
        QTableView::rowCountChanged(oldCount, newCount);
        return;
    }
    // Rows were inserted: the scroll bars take the new length, the content moved by the
    // header's new offset is copied on the screen, and only the rows from the first new one
    // down are drawn again.
    const int offset = verticalOffset();
    if (!lengthenScrollRange())
        updateGeometries();
    if (const int moved = offset - verticalOffset())
        viewport()->scroll(0, moved);
    // A cell editor goes to its cell's new place (the scroll has moved it too).
    updateEditorGeometries();
    const int top = std::max(rowViewportPosition(first), 0);
    viewport()->update(QRect(0, top, viewport()->width(), viewport()->height() - top));
}

void LogGridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // A reset leaves the scroll range of the rows before it until the view's next layout, which
    // the event loop runs later; the scroll would stop at the old range's end. The layout, when
    // one is pending, runs now instead (nothing is pending after a QSO appended).
    executeDelayedItemsLayout();
    QTableView::scrollTo(index, hint);
}

namespace {
// The cells of the rows and columns in view that a repaint has drawn: a cell that reaches into
// several parts of the region is drawn once, as the painter clips to the whole region.
class DrawnCells {
public:
    DrawnCells(int firstRow, int lastRow, int firstCol, int lastCol)
        : m_firstRow(firstRow), m_firstCol(firstCol), m_cols(std::max(lastCol - firstCol + 1, 0)),
          m_bits(std::size_t(std::max(lastRow - firstRow + 1, 0)) * std::size_t(m_cols))
    {
    }
    // True the first time for a cell in view; false for a cell drawn already or out of view.
    bool claim(int visualRow, int visualCol)
    {
        const int row = visualRow - m_firstRow;
        const int col = visualCol - m_firstCol;
        if (row < 0 || col < 0 || col >= m_cols)
            return false;
        const std::size_t bit = std::size_t(row) * std::size_t(m_cols) + std::size_t(col);
        if (bit >= m_bits.size() || m_bits[bit])
            return false;
        m_bits[bit] = true;
        return true;
    }

private:
    int m_firstRow;
    int m_firstCol;
    int m_cols;
    std::vector<bool> m_bits;
};
} // namespace

void LogGridView::paintEvent(QPaintEvent* event)
{
    // The viewport does not have its background filled before each repaint (the cells cover
    // most of it): it is filled here where no cell of the log's own covers it.
    const QBrush background = viewport()->palette().brush(viewport()->backgroundRole());
    // The table view's own drawing serves the layouts this one does not follow.
    if (isRightToLeft() || alternatingRowColors()) {
        {
            QPainter painter(viewport());
            for (const QRect& part : event->region())
                painter.fillRect(part, background);
        }
        QTableView::paintEvent(event);
        return;
    }
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* cols = horizontalHeader();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    // The last pixel of the last row and of the last column.
    const int lastX = cols->length() - cols->offset() - 1;
    const int lastY = rows->length() - rows->offset() - 1;
    const auto* cells = qobject_cast<const LogCellDelegate*>(itemDelegate());
    QRegion uncovered = event->region();
    if (cells)
        uncovered -= QRect(0, 0, lastX + 1, lastY + 1);
    for (const QRect& part : uncovered)
        painter.fillRect(part, background);
    if (rows->count() == 0 || cols->count() == 0)
        return;
    // The cells of an enabled view take the palette's normal colours, in a window that is not
    // active too (every cell of the log's model is enabled).
    if (option.state & QStyle::State_Enabled)
        option.palette.setCurrentColorGroup(QPalette::Normal);
    const QColor gridColour = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool edgeLines = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    // The rows and columns in view.
    const int firstRow = std::max(rows->visualIndexAt(0), 0);
    int lastRow = rows->visualIndexAt(viewport()->height());
    if (lastRow < 0)
        lastRow = rows->count() - 1;
    const auto [firstCol, lastCol] = columnsInView();
    DrawnCells drawn(firstRow, lastRow, firstCol, lastCol);

    // The visual rows and columns each part of the region reaches, clipped to the cells.
    struct Part {
        QRect dirty;
        int top, bottom, left, right;
    };
    std::vector<Part> parts;
    for (QRect dirty : event->region()) {
        dirty.setBottom(std::min(dirty.bottom(), lastY));
        dirty.setRight(std::min(dirty.right(), lastX));
        if (!dirty.isValid())
            continue;
        int left = cols->visualIndexAt(dirty.left());
        int right = cols->visualIndexAt(dirty.right());
        if (left < 0)
            left = 0;
        if (right < 0)
            right = cols->count() - 1;
        const int top = rows->visualIndexAt(dirty.top());
        int bottom = rows->visualIndexAt(dirty.bottom());
        if (bottom < 0)
            bottom = rows->count() - 1;
        if (top < 0 || top > bottom)
            continue;
        parts.push_back({dirty, top, bottom, left, right});
    }
    // The log's own cells take the background of their column: it is filled once a column for
    // every part before any text is drawn (a text reaching into another part would be filled
    // over), and each cell draws only what lies over it.
    if (cells) {
        const int gridSize = showGrid() ? 1 : 0;
        for (const Part& part : parts) {
            const int y = rowViewportPosition(rows->logicalIndex(part.top));
            const int lastRowOfPart = rows->logicalIndex(part.bottom);
            const int height = rowViewportPosition(lastRowOfPart) + rowHeight(lastRowOfPart) - y;
            for (int visualCol = part.left; visualCol <= part.right; ++visualCol) {
                const int col = cols->logicalIndex(visualCol);
                if (cols->isSectionHidden(col))
                    continue;
                const QRect band(columnViewportPosition(col), y, columnWidth(col) - gridSize, height);
                painter.fillRect(band & part.dirty, LogCellDelegate::background(col, option.palette));
            }
        }
        cells->setFont(&painter);
    }
    for (const Part& part : parts) {
        for (int visualRow = part.top; visualRow <= part.bottom; ++visualRow) {
            for (int visualCol = part.left; visualCol <= part.right; ++visualCol) {
                if (drawn.claim(visualRow, visualCol))
                    drawCell(painter, option, rows->logicalIndex(visualRow), cols->logicalIndex(visualCol), cells);
            }
        }
        if (showGrid())
            drawGridLines(painter, part.dirty, {part.top, part.bottom}, {part.left, part.right}, gridColour, edgeLines);
    }
    if (std::exchange(m_layOutLastRows, false) && lastRow < rows->count() - 1)
        layOutLastRows(painter, lastRow);
}

void LogGridView::drawCell(QPainter& painter, QStyleOptionViewItem& option, int row, int col,
                           const LogCellDelegate* overBackground) const
{
    if (verticalHeader()->isSectionHidden(row) || horizontalHeader()->isSectionHidden(col))
        return;
    const QModelIndex index = model()->index(row, col, rootIndex());
    if (!index.isValid())
        return;
    // The grid line takes the last pixel of the row and of the column.
    const int gridSize = showGrid() ? 1 : 0;
    const QStyle::State state = option.state;
    option.rect = QRect(columnViewportPosition(col), rowViewportPosition(row), columnWidth(col) - gridSize,
                        rowHeight(row) - gridSize);
    if (selectionModel() && selectionModel()->isSelected(index))
        option.state |= QStyle::State_Selected;
    if (index == currentIndex() && (hasFocus() || viewport()->hasFocus()))
        option.state |= QStyle::State_HasFocus;
    QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
    if (overBackground && delegate == overBackground)
        overBackground->paintOverBackground(&painter, option, index);
    else
        delegate->paint(&painter, option, index);
    option.state = state;
}

void LogGridView::drawGridLines(QPainter& painter, const QRect& dirty, std::pair<int, int> visualRows,
                                std::pair<int, int> visualCols, const QColor& colour, bool edgeLines) const
{
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* cols = horizontalHeader();
    auto [top, bottom] = visualRows;
    const auto [left, right] = visualCols;
    while (bottom >= top && rows->isSectionHidden(rows->logicalIndex(bottom)))
        --bottom;
    // One pixel below each row and right of each column, across the part drawn.
    for (int visualRow = top; visualRow <= bottom; ++visualRow) {
        const int row = rows->logicalIndex(visualRow);
        if (!rows->isSectionHidden(row))
            painter.fillRect(QRect(dirty.left(), rowViewportPosition(row) + rowHeight(row) - 1, dirty.width(), 1), colour);
    }
    for (int visualCol = left; visualCol <= right; ++visualCol) {
        const int col = cols->logicalIndex(visualCol);
        if (!cols->isSectionHidden(col))
            painter.fillRect(QRect(columnViewportPosition(col) + columnWidth(col) - 1, dirty.top(), 1, dirty.height()), colour);
    }
    // Where the style asks for them, the lines above the first row and left of the first column
    // stand in for hidden headers.
    if (edgeLines && cols->isHidden()) {
        const int row = rows->logicalIndex(top);
        if (!rows->isSectionHidden(row) && rowViewportPosition(row) == dirty.top())
            painter.fillRect(QRect(dirty.left(), dirty.top(), dirty.width(), 1), colour);
    }
    if (edgeLines && rows->isHidden()) {
        const int col = cols->logicalIndex(left);
        if (!cols->isSectionHidden(col) && columnViewportPosition(col) == dirty.left())
            painter.fillRect(QRect(dirty.left(), dirty.top(), 1, dirty.height()), colour);
    }
}

std::pair<int, int> LogGridView::columnsInView() const
{
    const QHeaderView* cols = horizontalHeader();
    const int firstCol = std::max(cols->visualIndexAt(0), 0);
    int lastCol = cols->visualIndexAt(viewport()->width());
    if (lastCol < 0)
        lastCol = cols->count() - 1;
    return {firstCol, lastCol};
}

void LogGridView::layOutLastRows(QPainter& painter, int lastRowInView)
{
    // A log just replaced shows its first rows, and the next QSO shows its last ones: their
    // texts are laid out now, with the painter that will draw them, so that the repaint after
    // that QSO draws them without laying them out.
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* cols = horizontalHeader();
    const int page = viewport()->height() / std::max(rows->defaultSectionSize(), 1) + 1;
    const auto [firstCol, lastCol] = columnsInView();
    for (int visualRow = std::max(rows->count() - page, lastRowInView + 1); visualRow < rows->count(); ++visualRow) {
        for (int visualCol = firstCol; visualCol <= lastCol; ++visualCol) {
            const int col = cols->logicalIndex(visualCol);
            if (cols->isSectionHidden(col))
                continue;
            const QModelIndex index = model()->index(rows->logicalIndex(visualRow), col, rootIndex());
            if (auto* cells = qobject_cast<LogCellDelegate*>(itemDelegateForIndex(index)))
                cells->layOut(&painter, index);
        }
    }
}

bool LogGridView::lengthenScrollRange()
{
    // The view's own layout would also lay out its scroll bars again, which raises both and so
    // repaints them and the window under them. When the vertical bar is shown and stays shown,
    // only its range and the rows' offset change, and they are set here as that layout sets them.
    QScrollBar* bar = verticalScrollBar();
    QHeaderView* rows = verticalHeader();
    if (verticalScrollMode() != ScrollPerItem || !bar->isVisible() || bar->maximum() <= 0)
        return false;
    // The rows that fit whole in the viewport, counted up from the last one.
    int fitting = 0;
    for (int height = 0, visual = rows->count() - 1; visual >= 0; --visual) {
        const int logical = rows->logicalIndex(visual);
        if (rows->isSectionHidden(logical))
            continue;
        height += rows->sectionSize(logical);
        if (height > viewport()->height())
            break;
        ++fitting;
    }
    fitting = std::max(fitting, 1);
    if (fitting != bar->pageStep())
        return false;
    {
        const QSignalBlocker quiet(bar);
        bar->setRange(0, rows->count() - rows->hiddenSectionCount() - fitting);
    }
    // The bar's value is now short of its maximum: the rows start at the top of its row.
    rows->setOffsetToSectionPosition(bar->value());
    return true;
}

void LogGridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // One cell, an open cell editor (which takes its cell's new text from the table view's own
    // way) or a screen reader told of the change: as the table view does it.
    if (topLeft == bottomRight || state() == EditingState || !isVisible() || QAccessible::isActive()) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    const int firstInView = rowAt(0);
    if (firstInView < 0)
        return; // no row in view
    // The log's model tells which rows of the range were written (a few marks across a long
    // log): only those are drawn again.
    const auto* logModel = qobject_cast<const LogTableModel*>(model());
    auto changedRows = [logModel](int from, int to) {
        if (logModel)
            return logModel->rowsChangedIn(from, to);
        std::vector<int> all;
        for (int r = from; r <= to; ++r)
            all.push_back(r);
        return all;
    };
    // Rows rewritten down to the log's end (a sort): the next QSO shows the last of them, laid
    // out by the next repaint as after a reset.
    const int lastRows = model()->rowCount() - 1 - viewport()->height() / std::max(verticalHeader()->defaultSectionSize(), 1);
    const bool lastRowsChanged = !changedRows(std::max(lastRows, topLeft.row()), bottomRight.row()).empty();
    if (lastRowsChanged)
        m_layOutLastRows = true;
    int lastInView = rowAt(viewport()->height() - 1);
    if (lastInView < 0)
        lastInView = model()->rowCount() - 1;
    const std::vector<int> rows = changedRows(std::max(topLeft.row(), firstInView), std::min(bottomRight.row(), lastInView));
    if (rows.empty()) {
        // None of them in view: a repaint of one pixel lays the last rows out all the same.
        if (lastRowsChanged)
            viewport()->update(QRect(0, 0, 1, 1));
        return;
    }
    // Each run of consecutive rows as one band across the viewport.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        const int top = rowViewportPosition(rows[i]);
        const int bottom = rowViewportPosition(rows[j]) + rowHeight(rows[j]);
        viewport()->update(QRect(0, top, viewport()->width(), bottom - top));
        i = j + 1;
    }
}

bool LogGridView::event(QEvent* event)
{
    const bool handled = QTableView::event(event);
    // The style sheet's background for the view leaves its viewport transparent, so each scroll
    // would repaint the window beneath it. Filled with the same colour it is opaque, and a
    // scroll copies what is already drawn.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
        viewport()->setAutoFillBackground(true);
        // The repaint fills the background itself, only where no cell covers it.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    return handled;
}

TForm_Grille::TForm_Grille(Program& prog, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_Grille"));
    setWindowTitle(QStringLiteral("TARVEK"));
    resize(1200, 420);

    auto* central = new QWidget(this);
    auto* vbox = new QVBoxLayout(central);
    vbox->setContentsMargins(0, 0, 0, 0);
    vbox->setSpacing(0);

    auto* top = new QWidget(central);
    top->setObjectName(QStringLiteral("Panel1"));
    top->setAutoFillBackground(true);
    QPalette pal = top->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    top->setPalette(pal);
    auto* hbox = new QHBoxLayout(top);
    hbox->setContentsMargins(4, 4, 4, 4);

    auto tool = [&](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QToolButton(top);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolTip(hint);
        hbox->addWidget(b);
        return b;
    };
    SpeedButton_tri = tool("SpeedButton_tri", QStringLiteral("Date/Heure"), QStringLiteral("Tri par Date / Heure"));
    SpeedButton_tri_call = tool("SpeedButton_tri_call", QStringLiteral("Call"), QStringLiteral("Tri par call"));
    SpeedButton_supprimer = tool("SpeedButton_supprimer", QStringLiteral("(F1)"), QStringLiteral("Effacer un QSO"));
    Button_analyse_KORU = new QPushButton(QStringLiteral("Analyse"), top);
    Button_analyse_KORU->setObjectName(QStringLiteral("Button_analyse_KORU"));
    hbox->addWidget(Button_analyse_KORU);
    hbox->addStretch(1);
    Label_nbr_err = new QLabel(QStringLiteral("--"), top);
    Label_nbr_err->setObjectName(QStringLiteral("Label_nbr_err"));
    Label_nbr_err->setTextFormat(Qt::PlainText); // a language text
    Label_nbr_err->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hbox->addWidget(Label_nbr_err);
    Label_nombre_erreurs = new QLabel(QStringLiteral("--"), top);
    Label_nombre_erreurs->setObjectName(QStringLiteral("Label_nombre_erreurs"));
    QPalette red = Label_nombre_erreurs->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label_nombre_erreurs->setPalette(red);
    hbox->addWidget(Label_nombre_erreurs);
    BitBtn_goto_err = new QPushButton(QStringLiteral("Next Err (F2)"), top);
    BitBtn_goto_err->setObjectName(QStringLiteral("BitBtn_goto_err"));
    hbox->addWidget(BitBtn_goto_err);
    vbox->addWidget(top);

    model = new LogTableModel(m_prog.log, this);
    Grille_LOG = new LogGridView(model, central);
    Grille_LOG->setObjectName(QStringLiteral("Grille_LOG"));
    Grille_LOG->setItemDelegate(new LogCellDelegate(m_prog, *this));
    Grille_LOG->setFont(GridFont());
    Grille_LOG->setShowGrid(true);
    Grille_LOG->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Grille_LOG->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grille_LOG->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    Grille_LOG->verticalHeader()->hide();
    Grille_LOG->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grille_LOG->verticalHeader()->setDefaultSectionSize(20);
    Grille_LOG->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Grille_LOG->horizontalHeader()->setHighlightSections(false);
    Grille_LOG->horizontalHeader()->setFont(GridFont());
    Grille_LOG->setStyleSheet(QStringLiteral("QTableView { background-color: palette(midlight); }"
                                             "QHeaderView::section { background-color: palette(mid); padding-top: 2px;"
                                             " border: none; border-right: 1px solid palette(dark);"
                                             " border-bottom: 1px solid palette(dark); }"));
    Grille_LOG->installEventFilter(this);
    Grille_LOG->viewport()->installEventFilter(this);
    Grille_LOG->horizontalHeader()->viewport()->installEventFilter(this);
    vbox->addWidget(Grille_LOG, 1);
    setCentralWidget(central);

    setupgrille1 = menuBar()->addAction(QStringLiteral("Setup grille"));
    setupgrille1->setObjectName(QStringLiteral("setupgrille1"));
    Bonus1 = menuBar()->addMenu(QStringLiteral("Bonus"));
    Bonus1->setObjectName(QStringLiteral("Bonus1"));
    auto item = [&](const char* name, const QString& caption) {
        QAction* a = Bonus1->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    SlectKORUREF1 = item("SlectKORUREF1", QStringLiteral("Sélect KORU_REF"));
    SelectMYKORUREF1 = item("SelectMYKORUREF1", QStringLiteral("Select MY_KORU_REF"));
    Bonus1->addSeparator();
    RemoveDUPES1 = item("RemoveDUPES1", QStringLiteral("Remove DUPES"));
    RemoveREFerr1 = item("RemoveREFerr1", QStringLiteral("Remove REF err"));
    Bonus1->addSeparator();
    SortieADIfparmois1 = item("SortieADIfparmois1", QStringLiteral("Sorties ADIF par mois"));
    // The Bonus menu shows only after a right click on the entry window's picture.
    Bonus1->menuAction()->setVisible(false);

    ConnectGuarded(m_prog.dialogs, model, &LogTableModel::cellEdited, this, &TForm_Grille::Grille_LOGCellEdited);
    ConnectGuarded(m_prog.dialogs, SpeedButton_tri, &QToolButton::clicked, this, &TForm_Grille::SpeedButton_triClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_tri_call, &QToolButton::clicked, this, &TForm_Grille::SpeedButton_tri_callClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_supprimer, &QToolButton::clicked, this, &TForm_Grille::SpeedButton_supprimerClick);
    ConnectGuarded(m_prog.dialogs, Button_analyse_KORU, &QPushButton::clicked, this, &TForm_Grille::Button_analyse_KORUClick);
    ConnectGuarded(m_prog.dialogs, BitBtn_goto_err, &QPushButton::clicked, this, &TForm_Grille::BitBtn_goto_errClick);
    ConnectGuarded(m_prog.dialogs, setupgrille1, &QAction::triggered, this, &TForm_Grille::setupgrille1Click);
    ConnectGuarded(m_prog.dialogs, SlectKORUREF1, &QAction::triggered, this, &TForm_Grille::SlectKORUREF1Click);
    ConnectGuarded(m_prog.dialogs, RemoveDUPES1, &QAction::triggered, this, &TForm_Grille::RemoveDUPES1Click);
    ConnectGuarded(m_prog.dialogs, SortieADIfparmois1, &QAction::triggered, this, &TForm_Grille::SortieADIfparmois1Click);

    m_place = new PlaceKeeper(this);
    FormCreate();
    InstallGridWindowHooks(m_prog, *this);
}

TForm_Grille::~TForm_Grille()
{
    RemoveGridWindowHooks(m_prog, *this);
}

void TForm_Grille::FormCreate()
{
    m_prog.folders = BuildFolderTree(apppaths::ProgramDir());
    // Copies a crash left in the middle of a save are the program's own; they go.
    RemoveSaveLeftovers(m_prog.folders);
    m_prog.flags.LogSaved = false;
    m_prog.flags.Analyse_faite = false;
    m_prog.flags.Mode_fnt = 0;
    Label_nbr_err->hide();
    for (int c = 0; c < kLogColumns; ++c)
        if (m_prog.log.cell(c, 0).isEmpty())
            m_prog.log.setCell(c, 0, c == 5 ? QStringLiteral("FREQ") : c == 20 ? QStringLiteral("Er??") : QStringLiteral("??"));
    applyColumnWidths();
}

void TForm_Grille::applySettings(const StoredSettings& s)
{
    m_place->apply(s.place(StoredWindow::Form_Grille));
}

void TForm_Grille::captureSettings(StoredSettings& s) const
{
    s.setPlace(StoredWindow::Form_Grille, m_place->shownPlace());
}

const TextTargets<TForm_Grille>& TForm_Grille::textTargets()
{
    using G = TForm_Grille;
    static const TextTargets<TForm_Grille> targets = [] {
        TextTargets<G> t = {
            // The entry window's caption with the version.
            {"Form2", "Caption", [](G& g, const QString& text) { SetTitle(&g, VersionedCaption(text)); }},
            {"Form_Grille", "SpeedButton_tri.hint", Hint(&G::SpeedButton_tri)},
            {"Form_Grille", "SpeedButton_tri_call.hint", Hint(&G::SpeedButton_tri_call)},
            {"Form_Grille", "SpeedButton_supprimer.hint", Hint(&G::SpeedButton_supprimer)},
            {"Form_Grille", "Button_analyse_KORU.caption", Caption(&G::Button_analyse_KORU)},
            {"Form_Grille", "Button_analyse_KORU.hint", Hint(&G::Button_analyse_KORU)},
            {"Form_Grille", "BitBtn_goto_err.hint", Hint(&G::BitBtn_goto_err)},
            // The window's own hint, shown where a control has none of its own.
            {"Form_Grille", "Grille_LOG.hint", [](G& g, const QString& text) { SetHint(&g, text); }},
        };
        // The log's header row, as written (blanks included).
        for (int c = 0; c < kLogColumns; ++c)
            t.push_back({"Grille_LOG", LogHeaderKey(c), [c](G& g, const QString& text) { g.m_prog.log.setCell(c, 0, text); }});
        t.push_back({"Grille_LOG", "Grille_LOG.Hint", Hint(&G::Grille_LOG)});
        t.push_back({"Grille_LOG", "Msg_nbr_err", Caption(&G::Label_nbr_err)});
        t.push_back({"Form_Setup_Grille", "setupgrille1.Caption", Caption(&G::setupgrille1)});
        return t;
    }();
    return targets;
}

void TForm_Grille::applyLanguage(const LanguageTexts& texts)
{
    ApplyTexts(*this, textTargets(), texts);
}

void TForm_Grille::applyColumnWidths()
{
    setGridColumns(Apply_grid_columns(m_prog.columns, m_prog.columns.Grid_column_checked));
}

void TForm_Grille::setGridColumn(int col, const GridColumn& column)
{
    Grille_LOG->setColumnHidden(col, column.hidden);
    if (!column.hidden)
        Grille_LOG->setColumnWidth(col, column.width);
}

void TForm_Grille::setGridColumns(const GridColumns& columns)
{
    for (int c = 0; c < kLogColumns; ++c)
        setGridColumn(c, columns[std::size_t(c)]);
}

GridColumns TForm_Grille::gridColumns() const
{
    GridColumns columns;
    for (int c = 0; c < kLogColumns; ++c)
        columns[std::size_t(c)] = {Grille_LOG->isColumnHidden(c), Grille_LOG->columnWidth(c)};
    return columns;
}

int TForm_Grille::currentRow() const
{
    const QModelIndex i = Grille_LOG->currentIndex();
    return i.isValid() ? i.row() + 1 : 1;
}

int TForm_Grille::currentCol() const
{
    const QModelIndex i = Grille_LOG->currentIndex();
    return i.isValid() ? i.column() : 0;
}

void TForm_Grille::setCurrentRow(int logRow)
{
    const int col = currentCol();
    Grille_LOG->setCurrentIndex(model->index(logRow - 1, col));
}

void TForm_Grille::hideErrorCount()
{
    Label_nombre_erreurs->hide();
    Label_nbr_err->hide();
}

void TForm_Grille::keepingCurrentRow(const std::function<void()>& work)
{
    struct Keeper {
        TForm_Grille& g;
        const int row = g.currentRow();
        const int col = g.currentCol();
        const bool trailing = row >= g.m_prog.log.trailingRow();
        ~Keeper()
        {
            if (g.Grille_LOG->currentIndex().isValid())
                return;
            const LogTable& log = g.m_prog.log;
            const int lastQso = std::max(log.qsoCount(), 1);
            g.Grille_LOG->setCurrentIndex(g.model->index((trailing ? log.trailingRow() : std::min(row, lastQso)) - 1, col));
        }
    } keeper{*this};
    work();
}

void TForm_Grille::ShowBlockedRow(int logRow)
{
    QAbstractItemModel* m = Grille_LOG->model();
    const QModelIndex first = m->index(logRow - 1, 0);
    const QModelIndex last = m->index(logRow - 1, 17);
    Grille_LOG->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    Grille_LOG->selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    Grille_LOG->scrollTo(first, QAbstractItemView::PositionAtTop);
    Grille_LOG->setFocus();
}

void TForm_Grille::showBonusMenu()
{
    Bonus1->menuAction()->setVisible(true);
}

void TForm_Grille::Grille_LOGGetEditText()
{
    m_prog.flags.LogSaved = false;
}

void TForm_Grille::Grille_LOGKeyDown(int key)
{
    m_prog.flags.LogSaved = false;
    if (key == Qt::Key_F1)
        DeleteCurrentQSO();
    else if (key == Qt::Key_F2)
        GotoNextError();
}

void TForm_Grille::Grille_LOGKeyPress(QChar key)
{
    m_prog.flags.LogSaved = false;
    if (key != u'\r')
        return;
    const CellCheckResult result = CheckLogCell(m_prog, currentCol(), currentRow());
    if (!result.bandName.isEmpty())
        emit bandOfFrequencyFound(result.bandName);
    CountLogErrors();
}

void TForm_Grille::Grille_LOGCellEdited(int col, int row, const QString& before)
{
    CellEdited(m_prog, col, row, before);
}

void TForm_Grille::Grille_LOGMouseUp()
{
    CaptureGridColumnWidths(m_prog.columns, gridColumns());
}

void TForm_Grille::SpeedButton_supprimerClick()
{
    DeleteCurrentQSO();
}

void TForm_Grille::setupgrille1Click()
{
    emit columnChooserRequested();
}

void TForm_Grille::DeleteCurrentQSO()
{
    const int r = currentRow();
    const int col = currentCol();
    if (!DeleteQsoRow(m_prog, r))
        return;
    Grille_LOG->setCurrentIndex(model->index(r - 1, col));
    CountLogErrors();
}

void TForm_Grille::CountLogErrors()
{
    Label_nombre_erreurs->setText(QString::number(::CountLogErrors(m_prog.log)));
    Label_nombre_erreurs->show();
    Label_nbr_err->setText(m_prog.msg.Msg_nbr_err);
    Label_nbr_err->show();
}

void TForm_Grille::GotoNextError()
{
    const NextError next = FindNextError(m_prog.log, currentRow());
    QItemSelectionModel* selection = Grille_LOG->selectionModel();
    const int viewRow = next.row - 1;
    if (next.marked) {
        selection->select(QItemSelection(model->index(viewRow, TLogColumn::nr), model->index(viewRow, TLogColumn::his_name)),
                          QItemSelectionModel::ClearAndSelect);
        selection->setCurrentIndex(model->index(viewRow, TLogColumn::his_name), QItemSelectionModel::NoUpdate);
    } else {
        selection->setCurrentIndex(model->index(viewRow, TLogColumn::nr), QItemSelectionModel::ClearAndSelect);
    }
    Grille_LOG->scrollTo(model->index(viewRow, currentCol()), QAbstractItemView::PositionAtTop);
    Grille_LOG->setFocus();
}
void TForm_Grille::SpeedButton_triClick()
{
    std::optional<SortHandOver> last;
    keepingCurrentRow([this, &last] {
        // The progress window and the busy cursor go on every way out, a date that does not
        // read included (the sort then changed nothing).
        struct BusyCursor {
            BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
            ~BusyCursor() { QApplication::restoreOverrideCursor(); }
        };
        const std::unique_ptr<Progress> progress = OpenProgress(m_prog, m_prog.log.rowCount());
        const BusyCursor busy;
        last = SortLogByDateTime(m_prog.log);
        if (progress)
            progress->setPosition(m_prog.log.rowCount());
    });
    if (last)
        emit logSortedByDate(*last);
}

void TForm_Grille::SpeedButton_tri_callClick()
{
    keepingCurrentRow([this] { SortLogByCall(m_prog.log); });
}
void TForm_Grille::Button_analyse_KORUClick()
{
    keepingCurrentRow([this] { AnalyseAndMarkDupes(m_prog); });
}
void TForm_Grille::BitBtn_goto_errClick() { GotoNextError(); }
void TForm_Grille::SlectKORUREF1Click()
{
    keepingCurrentRow([this] { SelectChasedSummitQsos(m_prog); });
}

void TForm_Grille::RemoveDUPES1Click()
{
    keepingCurrentRow([this] { RemoveMarkedQsos(m_prog); });
    Label_nombre_erreurs->setText(QStringLiteral("0    "));
}

void TForm_Grille::SortieADIfparmois1Click()
{
    keepingCurrentRow([this] { ExportByMonth(m_prog, [this] { ExportLogFiles(m_prog, Lire_version(), kBuildDateText); }, [] { QApplication::beep(); }); });
}

bool TForm_Grille::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == Grille_LOG->viewport() || watched == Grille_LOG->horizontalHeader()->viewport())) {
        Grille_LOGMouseUp();
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == Grille_LOG) {
            Grille_LOGKeyDown(k->key());
            if (k->key() == Qt::Key_F1 || k->key() == Qt::Key_F2)
                return true;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                Grille_LOGKeyPress(u'\r');
            else if (!k->text().isEmpty())
                Grille_LOGKeyPress(k->text().at(0));
        } else {
            // A cell editor: keys count as keys in the grid.
            Grille_LOGKeyDown(k->key());
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter confirms the cell: its text goes into the log before the checks run.
                commitCellEditor(qobject_cast<QLineEdit*>(watched));
                Grille_LOGKeyPress(u'\r');
                return true;
            }
            if (!k->text().isEmpty())
                Grille_LOGKeyPress(k->text().at(0));
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm_Grille::commitCellEditor(QWidget* editor)
{
    if (!editor)
        return;
    QAbstractItemDelegate* delegate = Grille_LOG->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TForm_Grille::closeEvent(QCloseEvent* event)
{
    // The operator cannot close the log grid window; the program ends from the entry window.
    event->ignore();
}

void TForm_Grille::SetPanelColours()
{
    if (auto* top = findChild<QWidget*>(QStringLiteral("Panel1"))) {
        QPalette pal = top->palette();
        pal.setColor(QPalette::Window, QColor(164, 160, 160));
        top->setPalette(pal);
    }
}
