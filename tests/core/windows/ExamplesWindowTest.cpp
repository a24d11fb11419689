// The quick-entry examples window: its table as the operator reads it, and its shading.
#include "support/WindowSupport.h"
#include "core/windows/EntryWindow.h"
#include "app/Windows.h"
#include "core/windows/ExamplesWindow.h"
#include "core/windows/StatsWindow.h"
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Builds the examples window on a test program and checks it as the operator meets it: cell texts,
// column widths, painted colours, and what clicks and Esc do to its visibility. Cell joins the
// header and the table items into one row numbering, so the first test compares both with a single
// list. The tests declare their TestProgram before the windows built on its prog, so the windows
// are destroyed first.
QString Cell(const QTableWidget* g, int row, int col)
{
    // Row 0 is the header; the examples are rows 1 to 12.
    if (row == 0) {
        const QTableWidgetItem* h = g->horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    // A missing item reads as an empty string, so "" in the expected rows matches both an absent
    // cell and an empty one.
    const QTableWidgetItem* i = g->item(row - 1, col);
    return i ? i->text() : QString();
}

TEST(ExamplesWindow, TableShowsTheTypedLinesAndWhatTheyGive)
{
    TestProgram t;
    TForm_infos w(t.prog);
    const QTableWidget* g = w.Grille_infos;
    EXPECT_EQ(w.windowTitle(), "Saisie rapide, exemples");
    // Twelve model rows plus the header, which the model does not count, make 13.
    ASSERT_EQ(g->rowCount() + 1, 13);
    ASSERT_EQ(g->columnCount(), 9);
    const int widths[] = {200, 35, 80, 50, 50, 90, 50, 90, 80};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(g->columnWidth(c), widths[c]) << c;
    EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);

    // row, then columns 0 to 8
    const std::vector<std::vector<const char*>> rows = {
        {"   Saisie", "", "   Call", "   RSTS", "   RSTR", " Son KORU", " Mode", " Gridsquare", " WFF"},
        {"   Q0ZUK/P", "--->", "  Q0ZUK/P", "  599", "  599", "", "  CW", "", ""},
        {"   Q0ZUK/P $F/AM-330", "--->", "  Q0ZUK/P", "  599", "  599", "  F/AM-330", "  CW", "", ""},
        {"   Q0ZUK/P 5 4 $F/AM-330", "--->", "  Q0ZUK/P", "  559", "  549", "  F/AM-330", "  CW", "", ""},
        {"   Q0ZUK/P 44 55 !KM47bd", "--->", "  Q0ZUK/P", "  449", "  559", "", "  CW", "  KM47bd", ""},
        {"   Q0ZUK/P 2 $F/AM-340 6", "--->", "  Q0ZUK/P", "  529", "  569", "  F/AM-340", "  CW", "", ""},
        {"", "", "", "", "", "", "", "", ""},
        // The reports as the entry line reads them in SSB.
        {"   Q0ZUK/P 4 5", "--->", "  Q0ZUK/P", "  54", "  55", "", "  SSB", "", ""},
        {"   Q0ZUK/P 39 4 $F/AM-330", "--->", "  Q0ZUK/P", "  39", "  54", "  F/AM-330", "  SSB", "", ""},
        {"   Q0ZUK/P *FFF-123", "--->", "  Q0ZUK/P", "  59", "  59", "", "  SSB", "", "FFF-123"},
    };
    // Runs in parallel with rows: rows[3] is compared with displayed row 4. Rows 3, 6 and 11 are
    // not listed, so their texts are not checked.
    const int rowNumbers[] = {0, 1, 2, 4, 5, 7, 8, 9, 10, 12};
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(Cell(g, rowNumbers[i], c), QString::fromLatin1(rows[i][std::size_t(c)]))
                << "row " << rowNumbers[i] << " column " << c;
}

TEST(ExamplesWindow, EvenRowsAreAquaAndOkHides)
{
    TestProgram t;
    TForm_infos w(t.prog);
    w.resize(900, 400);
    w.show();
    QTableWidget* g = w.Grille_infos;
    // A selected or current cell may be painted in its own colours, which would hide the shading
    // read below.
    g->clearSelection();
    g->setCurrentItem(nullptr);
    const QImage shot = g->viewport()->grab().toImage();
    // Column 8 is empty on rows 1, 2 and 8, so its middle shows the background.
    auto background = [&](int row) {
        const QRect r = g->visualRect(g->model()->index(row - 1, 8));
        // visualRect counts in logical pixels, the grabbed image in device pixels: at a ratio of
        // 2, the point (100, 50) is image pixel (200, 100).
        return QColor(shot.pixel(r.center() * g->viewport()->devicePixelRatioF()));
    };
    EXPECT_EQ(background(2), QColor(0, 255, 255));
    EXPECT_EQ(background(8), QColor(0, 255, 255));
    // Only a difference from aqua is required; the odd rows' own colour stays open.
    EXPECT_NE(background(1), QColor(0, 255, 255));

    QTest::mouseClick(w.Button_OK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST(ExamplesWindow, InfoButtonShowsTheOneWindow)
{
    TestProgram t;
    Windows w(t.prog);
    QTest::mouseClick(w.Form2->SpeedButton1, Qt::LeftButton);
    // Kept after the first click, so the comparison below shows that the second click neither
    // replaced the window nor hid it.
    TForm_infos* examples = w.Form_infos;
    QTest::mouseClick(w.Form2->SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(examples);
    EXPECT_EQ(w.Form_infos, examples);
    EXPECT_TRUE(examples->isVisible());
}

// Esc closes the examples window and the statistics window as their OK buttons do, wherever
// the keyboard focus stands in them.
TEST(ExamplesWindow, EscClosesTheExamplesAndTheStatisticsWindows)
{
    TestProgram t;
    TForm_infos examples(t.prog);
    TForm_stats stats(t.prog);
    const std::pair<QWidget*, QWidget*> windows[] = {{&examples, examples.Grille_infos},
                                                     {&examples, examples.Button_OK},
                                                     {&stats, stats.StringGrid_Stats},
                                                     {&stats, stats.BitBtn1}};
    for (const auto& [window, focused] : windows) {
        SCOPED_TRACE(window->objectName().toStdString() + " " + focused->objectName().toStdString());
        // Each window is listed twice, so the second round has to show it again after Esc closed
        // it.
        window->show();
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}

} // namespace
