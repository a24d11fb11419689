// The column chooser wired to the log grid: boxes show and hide the grid's columns at once,
// the widths they come back with, OK and the close box, and the start-up from the settings.
#include "support/WindowSupport.h"
#include "app/Windows.h"
#include "core/windows/ColumnChooserWindow.h"
#include "core/windows/LogGridWindow.h"
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

// Builds the whole window set on a test program, with the log grid already shown. The chooser
// stays hidden, so a test that clicks boxes shows it first. The raw pointers are borrowed from
// `windows` and hold only while the fixture lives. `t` is declared before `windows`, so the
// windows are destroyed before the program they were built on.
struct ChooserFixture {
    TestProgram t;
    std::unique_ptr<::Windows> windows;
    TForm_Grille* grid = nullptr;
    TForm_setup_grille* chooser = nullptr;
    // settings: what the settings file gave before the windows are built.
    explicit ChooserFixture(const std::function<void(ColumnSettings&)>& settings = {})
    {
        // The default argument is an empty function, which tests false, so nothing is called and
        // the settings keep their defaults. Changes have to land here, before the windows are
        // built, because the grid and the boxes take their start-up state from them.
        if (settings)
            settings(t.prog.columns);
        windows = std::make_unique<::Windows>(t.prog);
        grid = &windows->get<TForm_Grille>();
        chooser = &windows->get<TForm_setup_grille>();
        grid->show();
    }
    // Boxes are indexed by log column number, the same number the grid and the settings arrays
    // use.
    QCheckBox* box(int col) const { return chooser->CheckBoxes[std::size_t(col)]; }
    void click(int col) const { QTest::mouseClick(box(col), Qt::LeftButton); }
    bool hidden(int col) const { return grid->Grille_LOG->isColumnHidden(col); }
    int width(int col) const { return grid->Grille_LOG->columnWidth(col); }
    // A lone release, without a press, is enough: the mouse-up makes the grid copy its current
    // column widths into the settings.
    void mouseUpOnGrid() const { QTest::mouseRelease(grid->Grille_LOG->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }
};

TEST(ColumnChooserWindow, BoxesStandInFourColumnsUnderTheirCaptions)
{
    ChooserFixture f;
    EXPECT_EQ(f.chooser->windowTitle(), "Setup grille Log");
    // A sample of captions rather than all of them; "Fréquence" holds an accent, hence the UTF-8
    // conversion in the comparison.
    const std::pair<int, const char*> some[] = {{C::nr, "QSO nr"}, {C::freq, "Fréquence"}, {C::RSTS, "RSTS"},
                                                {C::his_country, "Pays"}, {C::error, "Erreur"}};
    for (const auto& [col, caption] : some)
        EXPECT_EQ(f.box(col)->text(), QString::fromUtf8(caption));
    EXPECT_EQ(f.box(C::MY_KORU_REF)->objectName(), "CheckBox_MY_KORU_REF");
    // The first box of each layout column stands level with the others, left to right.
    f.chooser->show();
    // Positions are read only after the show, once the layout has placed the boxes.
    const int y = f.box(C::nr)->y();
    int x = f.box(C::nr)->x();
    for (int col : {C::op, C::RSTS, C::his_country}) {
        EXPECT_EQ(f.box(col)->y(), y) << col;
        EXPECT_GT(f.box(col)->x(), x) << col;
        // The reference moves along with each pass, so every box has to stand right of the one
        // before it, not just right of the first.
        x = f.box(col)->x();
    }
    EXPECT_GT(f.box(C::freq)->y(), f.box(C::band)->y());
}

struct ClickCase {
    const char* name;
    int col;
    bool mouseUpBetween; // a mouse-up on the log grid between unchecking and checking again
    // The width expected when the column returns, in the grid and in the settings alike: the
    // stored one if it survived, else the column's default.
    int widthBack;
};

TEST(ColumnChooserWindow, UncheckingHidesAndCheckingBringsTheColumnBack)
{
    // Both columns are widened to 77 first. Without a mouse-up the settings still hold 77 and the
    // column returns at 77; with one, the hidden column is stored as -1 and returns at its
    // default, 50 for RSTS and 180 for error.
    const ClickCase cases[] = {
        {"RSTS, no mouse-up: its earlier width", C::RSTS, false, 77},
        {"RSTS after a mouse-up: its default width", C::RSTS, true, 50},
        {"error after a mouse-up: its default width", C::error, true, 180},
        {"error, no mouse-up: its earlier width", C::error, false, 77},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChooserFixture f;
        f.chooser->show();
        ASSERT_TRUE(f.box(c.col)->isChecked());
        // The operator widened the column; the mouse-up keeps the width in the settings.
        f.grid->Grille_LOG->setColumnWidth(c.col, 77);
        f.mouseUpOnGrid();
        // The rest of the case rests on this stored 77, so it stops here if the mouse-up did not
        // record it.
        ASSERT_EQ(f.t.prog.columns.Grid_column_widths[std::size_t(c.col)], 77);

        f.click(c.col);
        EXPECT_FALSE(f.box(c.col)->isChecked());
        EXPECT_TRUE(f.hidden(c.col));
        EXPECT_GE(f.grid->Grille_LOG->horizontalHeader()->sectionSize(c.col), 0);
        EXPECT_EQ(f.t.prog.columns.Grid_column_widths[std::size_t(c.col)], 77); // unchanged by hiding
        if (c.mouseUpBetween) {
            f.mouseUpOnGrid();
            // The mouse-up stores -1 for a hidden column, which drops the 77; the next check then
            // has only the default width to go by.
            EXPECT_EQ(f.t.prog.columns.Grid_column_widths[std::size_t(c.col)], -1);
        }
        f.click(c.col);
        EXPECT_FALSE(f.hidden(c.col));
        EXPECT_EQ(f.width(c.col), c.widthBack);
        EXPECT_EQ(f.t.prog.columns.Grid_column_widths[std::size_t(c.col)], c.widthBack);
        // The flags change only through OK.
        EXPECT_TRUE(f.t.prog.columns.Grid_column_checked[std::size_t(c.col)]);
    }
}

TEST(ColumnChooserWindow, OkKeepsTheBoxesAsFlagsAndAsksForTheSave)
{
    ChooserFixture f;
    // The spy has to be connected before the click on OK, as it counts only signals sent after its
    // creation.
    QSignalSpy saves(f.chooser, &TForm_setup_grille::settingsSaveRequested);
    f.chooser->show();
    for (int col : {C::RSTS, C::error, C::nr})
        f.click(col);
    QTest::mouseClick(f.chooser->BitBtn_OK, Qt::LeftButton);
    EXPECT_EQ(saves.count(), 1);
    EXPECT_FALSE(f.chooser->isVisible());
    for (int col = 0; col < kLogColumns; ++col) {
        // Just the three boxes clicked above may be off; the loop over all columns also shows that
        // no neighbour was changed with them.
        const bool off = col == C::RSTS || col == C::error || col == C::nr;
        EXPECT_EQ(f.t.prog.columns.Grid_column_checked[std::size_t(col)], !off) << col;
        EXPECT_EQ(f.hidden(col), off) << col;
    }

    // All boxes unchecked: every column hidden, every flag false.
    f.chooser->show();
    // Three boxes are still unchecked from the first round, and a click would check them again, so
    // only the checked ones are clicked.
    for (int col = 0; col < kLogColumns; ++col)
        if (f.box(col)->isChecked())
            f.click(col);
    QTest::mouseClick(f.chooser->BitBtn_OK, Qt::LeftButton);
    // The spy keeps counting over both rounds: one request for each OK.
    EXPECT_EQ(saves.count(), 2);
    for (int col = 0; col < kLogColumns; ++col) {
        EXPECT_FALSE(f.t.prog.columns.Grid_column_checked[std::size_t(col)]) << col;
        EXPECT_TRUE(f.hidden(col)) << col;
    }
}

TEST(ColumnChooserWindow, CloseBoxKeepsTheGridButNotTheFlags)
{
    ChooserFixture f;
    QSignalSpy saves(f.chooser, &TForm_setup_grille::settingsSaveRequested);
    f.chooser->show();
    f.click(C::his_name);
    // Leaving by the close box skips OK. The column was hidden at the click and stays hidden,
    // while the flag remains true and no save is requested.
    f.chooser->close();
    EXPECT_TRUE(f.hidden(C::his_name));
    EXPECT_TRUE(f.t.prog.columns.Grid_column_checked[C::his_name]);
    EXPECT_EQ(saves.count(), 0);
}

TEST(ColumnChooserWindow, StartUpFollowsTheStoredFlagsAndWidths)
{
    // Four start-up cases: off with a width, on without one, on with its own width, and off
    // without one.
    ChooserFixture f([](ColumnSettings& s) {
        s.Grid_column_checked[C::distance] = false;
        s.Grid_column_widths[C::distance] = 70; // hidden whatever its width
        s.Grid_column_widths[C::RSTS] = -1;      // shown: at its default width
        s.Grid_column_widths[C::His_Call] = 140;
        s.Grid_column_checked[C::time] = false;
        s.Grid_column_widths[C::time] = -1;
    });
    EXPECT_FALSE(f.box(C::distance)->isChecked());
    EXPECT_TRUE(f.hidden(C::distance));
    EXPECT_FALSE(f.box(C::time)->isChecked());
    EXPECT_TRUE(f.hidden(C::time));
    EXPECT_TRUE(f.box(C::RSTS)->isChecked());
    EXPECT_FALSE(f.hidden(C::RSTS));
    EXPECT_EQ(f.width(C::RSTS), 50);
    EXPECT_EQ(f.t.prog.columns.Grid_column_widths[C::RSTS], 50); // the next save stores it
    EXPECT_EQ(f.width(C::His_Call), 140);
    // The start-up leaves the width of a hidden column alone; it becomes -1 only with the mouse-up
    // below.
    EXPECT_EQ(f.t.prog.columns.Grid_column_widths[C::distance], 70);
    // A mouse-up keeps the hidden columns as hidden.
    f.mouseUpOnGrid();
    EXPECT_EQ(f.t.prog.columns.Grid_column_widths[C::distance], -1);
    EXPECT_EQ(f.t.prog.columns.Grid_column_widths[C::His_Call], 140);
}

TEST(ColumnChooserWindow, SetupGrilleMenuOpensTheChooserModally)
{
    ChooserFixture f;
    bool shownModal = false;
    // Queued before the trigger, because the modal chooser keeps control in its own event loop
    // until it closes. The timer fires inside that loop, notes the state and rejects the dialog,
    // which lets the trigger return.
    QTimer::singleShot(0, f.chooser, [&] {
        shownModal = f.chooser->isVisible() && f.chooser->isModal();
        f.chooser->reject();
    });
    f.grid->setupgrille1->trigger();
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(f.chooser->isVisible());
}

} // namespace
