// The log grid window offscreen: F1 and the delete button, the key hooks, column widths.
#include "support/TestSupport.h"
#include "core/windows/LogGridWindow.h"
#include <QApplication>
#include <QBackingStore>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

struct GridFixture {
    TestProgram t;
    std::unique_ptr<TForm_Grille> form;
    GridFixture()
    {
        t.prog.msg.Msg_confirm_sup = QStringLiteral("Effacer ");
        form = std::make_unique<TForm_Grille>(t.prog);
        for (int i = 1; i <= 3; ++i)
            t.addQso({{TLogColumn::His_Call, QStringLiteral("CALL%1").arg(i)}, {TLogColumn::date, QStringLiteral("01/06/2025")}});
        form->show();
    }
};

// Creating the window at start removes the temporary copies an interrupted save left in the
// program's folders, and nothing else.
TEST(LogGridWindow, CreationRemovesTheProgramsOwnSaveLeftoversOnly)
{
    TestProgram t;
    const QStringList ours = {QStringLiteral("Files/noname.wrk.tarvek-tmp.LNaRRY"),
                              QStringLiteral("Cfg/KORUNames.BAK.tarvek-tmp.KBhVMZ"),
                              QStringLiteral("Files/WFF/log.csv.tarvek-tmp.a1b2c3"),
                              QStringLiteral("TARVEK.ini.tarvek-tmp.000000")};
    const QStringList foreign = {QStringLiteral("Files/noname.wrk.LNaRRY"), QStringLiteral("Cfg/KORUNames.BAK.KBhVMZ"),
                                 QStringLiteral("Files/log.csv.tarvek-tmp.a1b2c"), QStringLiteral("Lng/F_EN.ini.tarvek-tmp.abcdef")};
    for (const QString& rel : ours + foreign)
        t.dir.write(rel, "x");
    TForm_Grille form(t.prog);
    for (const QString& rel : ours)
        EXPECT_FALSE(QFileInfo::exists(t.dir.path() + rel)) << rel.toStdString();
    for (const QString& rel : foreign)
        EXPECT_TRUE(QFileInfo::exists(t.dir.path() + rel)) << rel.toStdString();
}

TEST(LogGridWindow, F1WithOkDeletesTheCurrentQso)
{
    GridFixture f;
    f.t.prog.flags.LogSaved = true;
    f.form->setCurrentRow(2);
    f.t.dialogs.questionAnswers.push_back(BtnOK);
    QTest::keyClick(f.form->Grille_LOG, Qt::Key_F1);

    EXPECT_EQ(f.t.dialogs.texts("question"), QStringList{QStringLiteral("Effacer CALL2")});
    EXPECT_EQ(f.t.prog.log.qsoCount(), 2);
    EXPECT_EQ(f.t.prog.log.cell(TLogColumn::His_Call, 2), QStringLiteral("CALL3"));
    EXPECT_EQ(f.form->currentRow(), 2); // now shows the QSO that followed
    EXPECT_FALSE(f.t.prog.flags.LogSaved); // the key cleared it
    EXPECT_FALSE(f.form->Grille_LOG->model()->data(f.form->Grille_LOG->model()->index(1, TLogColumn::His_Call)).isNull());
    EXPECT_EQ(f.form->Grille_LOG->model()->rowCount(), 3); // two QSOs and the trailing row
}

TEST(LogGridWindow, F1WithCancelLeavesTheLog)
{
    GridFixture f;
    f.form->setCurrentRow(1);
    f.t.dialogs.questionAnswers.push_back(BtnCancel);
    QTest::keyClick(f.form->Grille_LOG, Qt::Key_F1);
    EXPECT_EQ(f.t.prog.log.qsoCount(), 3);
    EXPECT_EQ(f.t.prog.log.cell(TLogColumn::His_Call, 1), QStringLiteral("CALL1"));
}

TEST(LogGridWindow, DeleteButtonMarksTheLogUnsaved)
{
    GridFixture f;
    f.t.prog.flags.LogSaved = true;
    f.form->setCurrentRow(3);
    f.t.dialogs.questionAnswers.push_back(BtnOK);
    f.form->SpeedButton_supprimer->click();
    EXPECT_EQ(f.t.prog.log.qsoCount(), 2);
    EXPECT_FALSE(f.t.prog.flags.LogSaved);
    EXPECT_EQ(f.form->currentRow(), f.t.prog.log.trailingRow());
}

TEST(LogGridWindow, OpeningACellEditorClearsLogSaved)
{
    GridFixture f;
    f.t.prog.flags.LogSaved = true;
    const QModelIndex i = f.form->Grille_LOG->model()->index(0, TLogColumn::His_Call);
    f.form->Grille_LOG->setCurrentIndex(i);
    f.form->Grille_LOG->edit(i);
    EXPECT_FALSE(f.t.prog.flags.LogSaved);
}

TEST(LogGridWindow, MouseReleaseCapturesColumnWidths)
{
    GridFixture f;
    f.form->Grille_LOG->setColumnWidth(TLogColumn::His_Call, 150);
    f.form->Grille_LOG->setColumnHidden(TLogColumn::distance, true);
    QTest::mouseRelease(f.form->Grille_LOG->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.t.prog.columns.Grid_column_widths[TLogColumn::His_Call], 150);
    EXPECT_EQ(f.t.prog.columns.Grid_column_widths[TLogColumn::distance], -1);
    EXPECT_EQ(f.t.prog.columns.Grid_column_widths[TLogColumn::nr], 36);
}

TEST(LogGridWindow, NewLogShowsHeaderAndOneEmptyRow)
{
    TestProgram t;
    TForm_Grille form(t.prog);
    EXPECT_EQ(form.Grille_LOG->model()->rowCount(), 1);
    EXPECT_EQ(form.Grille_LOG->model()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), "FREQ");
    EXPECT_EQ(form.Grille_LOG->model()->headerData(20, Qt::Horizontal, Qt::DisplayRole).toString(), "Er??");
    EXPECT_EQ(form.Grille_LOG->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "??");
    EXPECT_TRUE(form.Label_nbr_err->isHidden());
    EXPECT_EQ(form.objectName(), "Form_Grille");
}

// The grid's background and its header take the desktop's colours (3-D light and the active
// border's mid tone); the column colours of the QSO cells stay fixed.
TEST(LogGridWindow, BackgroundAndHeaderFollowTheDesktopPalette)
{
    const QPalette saved = QApplication::palette();
    QPalette desktop = saved;
    desktop.setColor(QPalette::Midlight, QColor(0x12, 0x34, 0x56));
    desktop.setColor(QPalette::Mid, QColor(0x65, 0x43, 0x21));
    QApplication::setPalette(desktop);
    {
        GridFixture f;
        QTableView* g = f.form->Grille_LOG;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
        const QImage shot = g->viewport()->grab().toImage();
        const int trailing = f.t.prog.log.trailingRow() - 1; // model rows start below the header
        auto cellPixel = [&](int col) {
            const QRect r = g->visualRect(g->model()->index(trailing, col));
            return QColor(shot.pixel(r.center()));
        };
        EXPECT_EQ(cellPixel(TLogColumn::date), QColor(0x12, 0x34, 0x56));
        EXPECT_EQ(cellPixel(TLogColumn::op), QColor(0xCC, 0xCC, 0xEE));
        EXPECT_EQ(cellPixel(TLogColumn::His_Call), QColor(0xCC, 0xFF, 0xCC));
        // Below the last row the grid shows its own background.
        const QRect last = g->visualRect(g->model()->index(trailing, 0));
        EXPECT_EQ(QColor(shot.pixel(last.center().x(), last.bottom() + 10)), QColor(0x12, 0x34, 0x56));
        QHeaderView* h = g->horizontalHeader();
        const QImage head = h->viewport()->grab().toImage();
        EXPECT_EQ(QColor(head.pixel(h->sectionViewportPosition(0) + 3, h->height() / 2)), QColor(0x65, 0x43, 0x21));
    }
    QApplication::setPalette(saved);
}

// Each cell shows its text as a plain left-aligned, vertically centred line, two pixels in,
// clipped at the cell's edge, in the ink its row's marks give, on its column's background; a
// change of a text or of the marks shows at the next repaint.
TEST(LogGridWindow, CellsShowTheirTextInTheInkOfTheirMarks)
{
    GridFixture f;
    f.t.prog.msg.er_mon_koru = QStringLiteral("MYREF");
    QTableView* g = f.form->Grille_LOG;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    LogTable& log = f.t.prog.log;
    auto expectCell = [&](int col, int row, const QColor& back, const QColor& ink) {
        SCOPED_TRACE(QStringLiteral("column %1 row %2").arg(col).arg(row).toStdString());
        g->scrollTo(g->model()->index(row - 1, col));
        QApplication::processEvents();
        const QRect r = g->visualRect(g->model()->index(row - 1, col));
        const QImage shot = g->viewport()->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
        QImage drawn(r.size(), QImage::Format_RGB32);
        drawn.fill(back);
        QPainter p(&drawn);
        p.setFont(g->font());
        p.setPen(ink);
        p.drawText(QRect(QPoint(0, 0), r.size()).adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   log.cell(col, row));
        p.end();
        EXPECT_EQ(shot, drawn);
    };
    const QColor lavender(0xCC, 0xCC, 0xEE), green(0xCC, 0xFF, 0xCC);
    log.setCell(TLogColumn::MY_KORU_REF, 1, QStringLiteral("F/AB-123"));
    log.setCell(TLogColumn::His_Call, 2, QStringLiteral("F4ABC/P with a text longer than its cell"));
    expectCell(TLogColumn::MY_KORU_REF, 1, lavender, Qt::black);
    expectCell(TLogColumn::His_Call, 2, green, Qt::black);
    log.setCell(TLogColumn::error, 1, QStringLiteral(" -MYREF-"));
    expectCell(TLogColumn::MY_KORU_REF, 1, lavender, Qt::blue);
    expectCell(TLogColumn::error, 1, g->palette().color(QPalette::Midlight), Qt::red);
    log.setCell(TLogColumn::MY_KORU_REF, 1, QStringLiteral("F/AB-124"));
    expectCell(TLogColumn::MY_KORU_REF, 1, lavender, Qt::blue);
    log.setCell(TLogColumn::error, 1, QString());
    expectCell(TLogColumn::MY_KORU_REF, 1, lavender, Qt::black);
    g->selectionModel()->select(g->model()->index(1, TLogColumn::His_Call), QItemSelectionModel::ClearAndSelect);
    expectCell(TLogColumn::His_Call, 2, g->palette().color(QPalette::Highlight), Qt::black);
}

// A steady text cursor in cell editors while it lives, so that two pictures of one compare.
struct SteadyTextCursor {
    SteadyTextCursor() : flashTime(QApplication::cursorFlashTime()) { QApplication::setCursorFlashTime(0); }
    ~SteadyTextCursor() { QApplication::setCursorFlashTime(flashTime); }
    int flashTime;
};

// What the window shows: on a display what the display holds (a scroll moves the pixels
// there, not in the backing store's image), offscreen its backing store (empty when it has none).
QImage ShownOnScreen(QWidget& window)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QApplication::sync();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    auto* screen = dynamic_cast<QImage*>(window.backingStore()->paintDevice());
    return screen ? screen->convertToFormat(QImage::Format_RGB32) : QImage();
}

// The window with its grid laid out again and every widget drawn afresh.
QImage DrawnAfresh(TForm_Grille& form)
{
    form.Grille_LOG->doItemsLayout();
    QApplication::processEvents();
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A QSO appended to the log shows on the screen exactly as a full redraw of the window shows
// it, whether the grid follows the new row (the commit), stays where the operator scrolled,
// or grows its scroll bar; the grid follows the new row only when asked.
TEST(LogGridWindow, AnAppendedQsoShowsAsAFullRedrawWould)
{
    struct Case {
        const char* name;
        int qsos;       // in the log before the append
        bool atBottom;  // the grid shows the trailing row and it is current
        bool follow;    // the new trailing row becomes current, as after a commit
        bool editing;   // a cell editor is open on the current cell
    };
    const Case cases[] = {
        {"long log, commit at the bottom", 60, true, true, false},
        {"long log, twice at the bottom", 61, true, true, false},
        {"long log, operator at the top", 60, false, false, false},
        {"long log, at the bottom, not followed", 60, true, false, false},
        {"long log, a cell being edited at the bottom", 60, true, false, true},
        {"short log", 3, true, true, false},
        {"log growing past the window", 14, true, true, false},
    };
    const SteadyTextCursor steady;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        TForm_Grille form(t.prog);
        for (int i = 1; i <= c.qsos; ++i)
            t.addQso({{TLogColumn::His_Call, QStringLiteral("CALL%1").arg(i)}, {TLogColumn::date, QStringLiteral("01/06/2025")}});
        form.resize(900, 380);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.setCurrentRow(c.atBottom ? t.prog.log.trailingRow() : 1);
        if (c.editing)
            form.Grille_LOG->edit(form.Grille_LOG->currentIndex());
        QApplication::processEvents();
        const int scrolledTo = form.Grille_LOG->verticalScrollBar()->value();

        const int row = t.addQso({{TLogColumn::His_Call, QStringLiteral("NEW")}, {TLogColumn::date, QStringLiteral("02/06/2025")},
                                  {TLogColumn::error, QStringLiteral(" -DUPE-")}});
        if (c.follow)
            form.setCurrentRow(t.prog.log.trailingRow());
        QApplication::processEvents();

        const QImage shown = ShownOnScreen(form);
        ASSERT_FALSE(shown.isNull());
        QTableView* g = form.Grille_LOG;
        auto* editor = g->viewport()->findChild<QLineEdit*>();
        EXPECT_EQ(editor != nullptr, c.editing);
        const QRect editorAt = editor ? editor->geometry() : QRect();
        EXPECT_EQ(shown, DrawnAfresh(form));
        if (editor) {
            EXPECT_EQ(editorAt, editor->geometry());
        }

        auto shownWhole = [g](int logRow) {
            const QRect r = g->visualRect(g->model()->index(logRow - 1, TLogColumn::nr));
            return r.top() >= 0 && r.bottom() < g->viewport()->height();
        };
        if (c.follow) {
            EXPECT_EQ(form.currentRow(), t.prog.log.trailingRow());
            EXPECT_TRUE(shownWhole(row));
            EXPECT_TRUE(shownWhole(t.prog.log.trailingRow()));
        } else {
            EXPECT_EQ(form.currentRow(), c.atBottom ? row : 1);
            EXPECT_EQ(g->verticalScrollBar()->value(), scrolledTo);
        }
    }
}

// Draws each cell as a plain table with a plain delegate would: the column's background (the
// selection's where selected), the text in its ink with QPainter::drawText, two pixels in,
// vertically centred, clipped to the cell.
class PlainCellDelegate : public QStyledItemDelegate {
public:
    PlainCellDelegate(const LogTable& log, const MessageTexts& msg, const QFont& font) : m_log(log), m_msg(msg), m_font(font) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int col = index.column();
        const int row = index.row() + 1;
        const unsigned back = CellBackColour(col);
        painter->fillRect(option.rect, (option.state & QStyle::State_Selected) ? option.palette.color(QPalette::Highlight)
                                       : back == kGridBackground           ? option.palette.color(QPalette::Midlight)
                                                                           : QColor(QRgb(back)));
        const CellInk ink = CellTextColour(col, m_log.cell(TLogColumn::error, row), m_msg);
        painter->save();
        painter->setClipRect(option.rect);
        painter->setFont(m_font);
        painter->setPen(ink == CellInk::Blue ? QColor(0, 0, 255) : ink == CellInk::Red ? QColor(255, 0, 0) : QColor(0, 0, 0));
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          m_log.cell(col, row));
        painter->restore();
    }

private:
    const LogTable& m_log;
    const MessageTexts& m_msg;
    QFont m_font;
};

// Cells rewritten together (the duplicate marks a commit adds over a long log, a sort) show on
// the screen exactly as a full redraw of the window shows them: those in view, across the whole
// row or one column, with the grid scrolled right or a cell being edited; those out of view
// change nothing on the screen.
TEST(LogGridWindow, CellsRewrittenTogetherShowAsAFullRedrawWould)
{
    struct Case {
        const char* name;
        std::vector<int> rows; // marked, as rows of the log
        bool wholeRows;        // the rows rewritten whole, else their marks only
        int scrolledRight;
        bool editing;          // a cell editor open on the current cell
    };
    const Case cases[] = {
        {"marks in view and above it", {3, 20, 55, 58, 60}, false, 12, false},
        {"marks above the view only", {2, 4, 6}, false, 12, false},
        {"rows rewritten whole", {10, 57, 59}, true, 0, false},
        {"rows rewritten whole, scrolled right", {10, 57, 59}, true, 5, false},
        {"marks while a cell is edited", {1, 59}, false, 12, true},
    };
    const SteadyTextCursor steady;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        TForm_Grille form(t.prog);
        for (int i = 1; i <= 60; ++i)
            t.addQso({{TLogColumn::nr, QString::number(i)}, {TLogColumn::His_Call, QStringLiteral("CALL%1").arg(i)},
                      {TLogColumn::date, QStringLiteral("01/06/2025")}});
        form.resize(900, 380);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        LogTable& log = t.prog.log;
        form.setCurrentRow(log.trailingRow() - 1);
        QTableView* g = form.Grille_LOG;
        g->horizontalScrollBar()->setValue(c.scrolledRight);
        if (c.editing)
            g->edit(g->currentIndex());
        QApplication::processEvents();

        struct PaintedRegion : QObject {
            QRegion region;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    region += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } painted;
        g->viewport()->installEventFilter(&painted);
        {
            LogTable::Batch batch(log);
            for (int r : c.rows) {
                if (c.wholeRows) {
                    LogTable::Row row = log.row(r);
                    row[TLogColumn::His_Call] = QStringLiteral("NEW%1").arg(r);
                    row[TLogColumn::error] = QStringLiteral(" - DUPE");
                    log.setRow(r, row);
                } else {
                    log.setCell(TLogColumn::error, r, QStringLiteral(" - DUPE"));
                }
            }
        }
        QApplication::processEvents();

        g->viewport()->removeEventFilter(&painted);
        // The rows in view that the batch did not write are not drawn again (with a cell editor
        // open the table view draws the range).
        if (!c.editing) {
            for (int row = g->rowAt(0); row >= 0 && row <= g->rowAt(g->viewport()->height() - 1); ++row) {
                const bool written = std::find(c.rows.begin(), c.rows.end(), row + 1) != c.rows.end();
                const QRect band(0, g->rowViewportPosition(row), g->viewport()->width(), g->rowHeight(row) - 1);
                EXPECT_EQ(painted.region.intersects(band), written) << "log row " << row + 1;
            }
        }

        const QImage shown = ShownOnScreen(form);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(g->viewport()->findChild<QLineEdit*>() != nullptr, c.editing);
        EXPECT_EQ(shown, DrawnAfresh(form));
    }
}

// The log grid draws what a plain table view with a plain delegate draws from the same log, at
// the same place: texts, inks, backgrounds, selection, grid lines and clipping, whether the
// whole viewport is drawn or only parts of it, wherever the grid is scrolled.
TEST(LogGridWindow, DrawsWhatAPlainTableDraws)
{
    struct Case {
        const char* name;
        int qsos;
        bool atEnd;         // scrolled to the trailing row, else at the top
        int scrolledRight;  // the horizontal scroll bar's value
        bool selection;     // a range of cells selected, the current cell inside it
        bool hideColumn;    // a column hidden, as the column chooser hides it
        bool parts;         // only two separate parts of the viewport drawn
    };
    const Case cases[] = {
        {"top of the log", 40, false, 0, false, false, false},
        {"end of the log, a range selected", 40, true, 0, true, false, false},
        {"scrolled right to the marks, a column hidden", 40, true, 12, true, true, false},
        {"two parts of the viewport", 40, true, 0, true, false, true},
        {"two parts, scrolled right, a column hidden", 40, false, 5, false, true, true},
        {"a short log, the grid's background below it", 5, true, 0, true, false, false},
        {"a short log, two parts reaching below it", 5, false, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.prog.msg.er_mon_koru = QStringLiteral("MYREF");
        t.prog.msg.er_son_locator = QStringLiteral("HISLOC");
        TForm_Grille form(t.prog);
        for (int i = 1; i <= c.qsos; ++i) {
            t.addQso({{TLogColumn::nr, QString::number(i)}, {TLogColumn::date, QStringLiteral("01/06/2025")},
                      {TLogColumn::time, QStringLiteral("10:%1").arg(i % 60, 2, 10, QLatin1Char('0'))},
                      {TLogColumn::mode, QStringLiteral("CW")}, {TLogColumn::band, QStringLiteral("20M")},
                      {TLogColumn::op, QStringLiteral("F4XYZ")}, {TLogColumn::MY_KORU_REF, QStringLiteral("F/AM-001")},
                      {TLogColumn::His_Call, i % 7 ? QStringLiteral("Q%1ABC").arg(i) : QStringLiteral("EA8/Q%1ABC/P with a long text").arg(i)},
                      {TLogColumn::His_locator, QStringLiteral("JN18EU")}, {TLogColumn::his_name, QStringLiteral("Émile")},
                      {TLogColumn::distance, QStringLiteral("%1 km").arg(i * 37)},
                      {TLogColumn::error, i % 5 == 0 ? QStringLiteral(" -MYREF- -HISLOC- - DUPE") : QString()}});
        }
        form.resize(900, 380);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTableView* g = form.Grille_LOG;
        if (c.hideColumn)
            g->setColumnHidden(TLogColumn::station, true);
        form.setCurrentRow(c.atEnd ? t.prog.log.trailingRow() : 1);
        if (c.selection) {
            const int row = std::max(t.prog.log.trailingRow() - 4, 0);
            g->selectionModel()->select(QItemSelection(g->model()->index(row, TLogColumn::date), g->model()->index(row + 2, TLogColumn::His_Call)),
                                        QItemSelectionModel::ClearAndSelect);
            g->selectionModel()->setCurrentIndex(g->model()->index(row + 1, TLogColumn::op), QItemSelectionModel::NoUpdate);
        }
        g->horizontalScrollBar()->setValue(c.scrolledRight);
        QApplication::processEvents();

        // The plain table: the same log, font, columns, look and place.
        QTableView plain;
        plain.setModel(g->model());
        plain.setItemDelegate(new PlainCellDelegate(t.prog.log, t.prog.msg, g->font()));
        plain.setFont(g->font());
        plain.setStyleSheet(g->styleSheet());
        plain.horizontalHeader()->setFont(g->horizontalHeader()->font());
        plain.verticalHeader()->hide();
        plain.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        plain.verticalHeader()->setDefaultSectionSize(20);
        for (int col = 0; col < g->model()->columnCount(); ++col) {
            plain.setColumnWidth(col, g->columnWidth(col));
            plain.setColumnHidden(col, g->isColumnHidden(col));
        }
        plain.setSelectionModel(g->selectionModel());
        plain.resize(g->size());
        plain.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
        plain.viewport()->setAutoFillBackground(true);
        plain.verticalScrollBar()->setValue(g->verticalScrollBar()->value());
        plain.horizontalScrollBar()->setValue(g->horizontalScrollBar()->value());
        QApplication::processEvents();
        ASSERT_EQ(plain.viewport()->size(), g->viewport()->size());
        ASSERT_EQ(plain.rowAt(0), g->rowAt(0));
        ASSERT_EQ(plain.columnViewportPosition(TLogColumn::date), g->columnViewportPosition(TLogColumn::date));

        const QSize size = g->viewport()->size();
        const QRegion drawn = c.parts ? QRegion(25, 7, 300, 45) + QRegion(410, 130, 230, 61) : QRegion(QRect(QPoint(0, 0), size));
        auto draw = [&](QWidget* viewport) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::magenta);
            viewport->render(&image, QPoint(), drawn);
            return image;
        };
        EXPECT_EQ(draw(g->viewport()), draw(plain.viewport()));
    }
}

} // namespace
