// The statistics window (TForm_stats).
#include "core/windows/StatsWindow.h"
#include "platform/qt/PlaceKeeper.h"
#include "settings/Language.h"
#include "settings/StoredSettings.h"
#include "core/Program.h"
#include "core/lookups/CountryTable.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/Errors.h"
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QFont TahomaBold(int pointSize)
{
    QFont f(QStringLiteral("Tahoma"), pointSize);
    f.setBold(true);
    return f;
}

} // namespace

// Builds the window but does not show it; ComputeStats fills and shows it. Until that has run,
// m_tallies holds its default contents and the grid its single empty column.
TForm_stats::TForm_stats(Program& prog, QWidget* parent) : QWidget(parent, Qt::Window), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_stats"));
    setWindowTitle(QStringLiteral("Statistiques"));
    resize(700, 320);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // grey set below would not appear.
    Panel1->setAutoFillBackground(true);
    QPalette grey = Panel1->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    Panel1->setPalette(grey);

    SpeedButton_print = new QToolButton(Panel1);
    SpeedButton_print->setObjectName(QStringLiteral("SpeedButton_print"));
    SpeedButton_print->setText(QStringLiteral("Print"));
    SpeedButton_print->setToolTip(QStringLiteral("Imprimer"));
    Label_Summit = new QLabel(QStringLiteral("__"), Panel1);
    Label_Summit->setObjectName(QStringLiteral("Label_Summit"));
    // Plain text stops the label from guessing at rich text, so a reference appears character by
    // character as it is stored.
    Label_Summit->setTextFormat(Qt::PlainText);
    Label_Summit->setFont(TahomaBold(9));
    QPalette blue = Label_Summit->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label_Summit->setPalette(blue);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);

    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addWidget(SpeedButton_print);
    bar->addSpacing(12);
    bar->addWidget(Label_Summit, 1);
    bar->addWidget(BitBtn1);

    StringGrid_Stats = new QTableWidget(kStatsGridRows, 1, this);
    StringGrid_Stats->setObjectName(QStringLiteral("StringGrid_Stats"));
    StringGrid_Stats->setFont(TahomaBold(8));
    StringGrid_Stats->setShowGrid(true);
    StringGrid_Stats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_Stats->verticalHeader()->hide();
    // A hidden header still manages its sections, so the default sizes below and the widths set in
    // ComputeStats take effect.
    StringGrid_Stats->horizontalHeader()->hide();
    StringGrid_Stats->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid_Stats->horizontalHeader()->setDefaultSectionSize(kStatsDefaultColumnWidth);
    StringGrid_Stats->verticalHeader()->setDefaultSectionSize(20);
    QPalette back = StringGrid_Stats->palette();
    back.setColor(QPalette::Base, back.color(QPalette::Light));
    StringGrid_Stats->setPalette(back);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(Panel1);
    box->addWidget(StringGrid_Stats, 1);

    ConnectGuarded(m_prog.dialogs, SpeedButton_print, &QToolButton::clicked, this, &TForm_stats::SpeedButton_printClick);
    ConnectGuarded(m_prog.dialogs, BitBtn1, &QPushButton::clicked, this, &TForm_stats::BitBtn1Click);
    // Has to exist before applySettings or captureSettings is called, as both use it without a
    // check.
    m_place = new PlaceKeeper(this);
    FormCreate();
}

TForm_stats::~TForm_stats()
{
}

void TForm_stats::FormCreate()
{
    // The country table the statistics read is loaded by the program's start.
}

QString TForm_stats::ownRef() const
{
    return m_prog.ownRefs.value().summit;
}

void TForm_stats::ComputeStats()
{
    // The tallies are kept in the member because PrintStats lays them out again for paper; the
    // grid layout is needed for the screen alone and is dropped at the end.
    m_tallies = ComputeStatsTallies(m_prog);
    const StatsGrid grid = LayoutStatsGrid(m_tallies);

    Label_Summit->setText(ownRef());
    // Cells with an empty text get no item in the loop below, so without this a cell filled by an
    // earlier computation would go on showing its old text.
    StringGrid_Stats->clearContents();
    StringGrid_Stats->setRowCount(grid.rowCount);
    StringGrid_Stats->setColumnCount(grid.columnCount);
    for (int r = 0; r < grid.rowCount; ++r)
        for (int c = 0; c < grid.columnCount; ++c) {
            const QString& text = grid.cells[std::size_t(r)][std::size_t(c)];
            if (!text.isEmpty())
                StringGrid_Stats->setItem(r, c, new QTableWidgetItem(text));
        }
    // Each column as wide as the layout gives it, wider where its texts need more in the
    // grid's font: no heading, count or band is cut.
    const QAbstractItemView* view = StringGrid_Stats;
    // The base class pointer is needed because sizeHintForColumn is public in QAbstractItemView
    // but protected in QTableView. A layout width of 64 with a hint of 80 gives a column of 80.
    for (int c = 0; c < grid.columnCount; ++c)
        StringGrid_Stats->setColumnWidth(c, std::max(grid.columnWidths[std::size_t(c)], view->sizeHintForColumn(c)));

    // The window comes up once the grid is filled. If it is already open behind others, the next
    // two calls bring it to the front with the new figures.
    show();
    raise();
    activateWindow();
}

void TForm_stats::SpeedButton_printClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(1);
    // Cancelling the dialog ends here, before a painter has been started on the printer.
    if (!m_prog.dialogs.printDialog(printer))
        return;
    PrintStats(printer);
}

// Lays out all pages first and then paints them one after another. It throws FileError if the
// printer does not start, refuses a page or cannot finish; this class does not catch that, so the
// error leaves through the slot or the direct caller.
void TForm_stats::PrintStats(QPrinter& printer)
{
    // The title and the QSO count as they are now; the lists of the last computation.
    const int qsoCount = std::max(0, m_prog.log.qsoCount());
    QPainter painter;
    if (!painter.begin(&printer))
        throw FileError(QStringLiteral("The printer could not be started: nothing was printed."));
    // Read after begin, because the painter takes over the font of its device there; each size
    // used below is built on this family.
    const QString family = painter.font().family();
    auto fontOf = [&](int pointSize) {
        QFont f(family);
        f.setPointSize(pointSize);
        return f;
    };
    // Measures with the printer as the paint device. The layout works in the printer's own units,
    // and at high resolution the widths from screen metrics would be far too small for its line
    // positions.
    const TextWidthFn width = [&](const QString& text, int pointSize) {
        return QFontMetrics(fontOf(pointSize), &printer).horizontalAdvance(text);
    };
    const std::vector<PrintedPage> pages =
        LayoutStatsPrintout(m_tallies, qsoCount, ownRef(), printer.width(), printer.height(), width);
    bool first = true;
    for (const PrintedPage& page : pages) {
        // The started printout already has its first page, so a new one is requested before the
        // second and later pages: three pages make two calls. The painter is ended before the
        // error is thrown.
        if (!first && !printer.newPage()) {
            painter.end();
            throw FileError(QStringLiteral("The printer refused a new page: the printout is incomplete."));
        }
        first = false;
        for (const PrintedText& t : page.texts) {
            const QFont f = fontOf(t.pointSize);
            painter.setFont(f);
            // drawText expects the baseline, while the layout's y is treated as the top of the
            // text. With y 100 and an ascent of 30 the text is drawn at 130.
            painter.drawText(t.x, t.y + QFontMetrics(f, &printer).ascent(), t.text);
        }
    }
    if (!painter.end())
        throw FileError(QStringLiteral("The printout could not be finished."));
}

void TForm_stats::BitBtn1Click()
{
    // Hiding keeps the widgets and m_tallies, so the window can be filled and shown again later.
    hide();
}

void TForm_stats::keyPressEvent(QKeyEvent* e)
{
    // Escape together with a modifier is left to the base class like the other keys.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        BitBtn1Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TForm_stats::applySettings(const StoredSettings& s)
{
    m_place->apply(s.place(StoredWindow::Form_stats));
}

void TForm_stats::captureSettings(StoredSettings& s) const
{
    s.setPlace(StoredWindow::Form_stats, m_place->shownPlace());
}

const TextTargets<TForm_stats>& TForm_stats::textTargets()
{
    using S = TForm_stats;
    // Built at the first call and shared by all instances. The entries are made from member
    // pointers rather than widgets, so applyLanguage passes the window along with the table.
    static const TextTargets<TForm_stats> targets = {
        {"Form_stats", "Caption", Title<S>},
        {"Form_stats", "SpeedButton_print", Hint(&S::SpeedButton_print)},
    };
    return targets;
}

void TForm_stats::applyLanguage(const LanguageTexts& texts)
{
    ApplyTexts(*this, textTargets(), texts);
}
