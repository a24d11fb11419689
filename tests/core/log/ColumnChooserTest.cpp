// The column chooser: boxes, flags, stored widths and the log grid's columns through start-up,
// clicks, mouse-ups on the grid, OK and restarts.
#include "core/log/ColumnChooser.h"
#include "core/log/LogTable.h"
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

// One run of the program as the chooser and the log grid see it.
struct Session {
    ColumnSettings settings; // as loaded from and saved to the settings file
    ColumnBoxes boxes{};     // all unchecked when the chooser is created
    GridColumns grid{};

    // Boxes must be cleared first: Checked_to_CheckBoxes returns an entry only for a box whose
    // state differs from its flag, so a box left checked from an earlier run would be passed over.
    void start()
    {
        boxes.fill(false);
        for (const ColumnBoxChange& c : Checked_to_CheckBoxes(settings, boxes))
            grid[std::size_t(c.col)] = c.grid;
        // The whole grid is built again here, because the loop above reaches only the columns
        // whose box changed. A column with a false flag has no entry in that loop and gets its
        // hidden state {true, 0} from this call.
        grid = Apply_grid_columns(settings, boxes);
    }
    // The box and the grid follow a click at once, while the stored flag stays as it was until OK.
    // That is why a column unchecked without OK is shown again after a restart.
    void click(int col, bool checked)
    {
        boxes[std::size_t(col)] = checked;
        grid[std::size_t(col)] = ColumnBoxClick(settings, col, checked);
    }
};

// Ok copies the boxes into the flags, MouseUp copies the grid's widths into the settings, and
// Restart keeps nothing but the settings.
enum class Do { Uncheck, Check, Drag, MouseUp, Ok, Restart, UncheckAll };
struct Step {
    Do what;
    // Read by Uncheck, Check and Drag; the other steps act on all columns or on the whole session
    // and leave it at 0.
    int col = 0;
    // Read by Drag alone.
    int width = 0;
};

struct Case {
    const char* name;
    int col;
    bool flag;     // stored flag before start-up
    int stored;    // stored width before start-up
    std::vector<Step> steps;
    // Given as {hidden, width}; a hidden column has width 0.
    GridColumn grid;   // the column in the grid at the end
    int storedAfter;   // its stored width at the end
    bool flagAfter;
};

TEST(ColumnChooser, ClicksMouseUpsOkAndRestarts)
{
    // Hiding sets the grid width to 0 but leaves the stored width, so checking again brings back
    // 70. A mouse-up in between captures the hidden column too and the 70 is lost, so the next
    // check falls back on the default, 50 for RSTS. A stored -1 means no width yet: a shown error
    // column then gets 180, a hidden one keeps -1.
    const Case cases[] = {
        {"a shown column at its stored width", C::RSTS, true, 70, {}, {false, 70}, 70, true},
        {"a hidden column", C::RSTS, false, 70, {}, {true, 0}, 70, false},
        {"shown without a stored width: default width, stored for the next save", C::error, true, -1, {},
         {false, 180}, 180, true},
        {"hidden without a stored width stays without one", C::error, false, -1, {}, {true, 0}, -1, false},
        {"unchecked and checked again: its earlier width", C::RSTS, true, 70,
         {{Do::Uncheck, C::RSTS}, {Do::Check, C::RSTS}}, {false, 70}, 70, true},
        {"unchecked, a mouse-up on the grid, checked: its default width", C::RSTS, true, 70,
         {{Do::Uncheck, C::RSTS}, {Do::MouseUp}, {Do::Check, C::RSTS}}, {false, 50}, 50, true},
        {"the same for the remarks column", C::error, true, 300,
         {{Do::Uncheck, C::error}, {Do::MouseUp}, {Do::Check, C::error}}, {false, 180}, 180, true},
        {"a dragged width is kept at the mouse-up", C::His_Call, true, 102,
         {{Do::Drag, C::His_Call, 150}, {Do::MouseUp}}, {false, 150}, 150, true},
        {"a dragged width survives hiding and a restart", C::His_Call, true, 102,
         {{Do::Drag, C::His_Call, 150}, {Do::MouseUp}, {Do::Uncheck, C::His_Call}, {Do::Check, C::His_Call},
          {Do::Restart}},
         {false, 150}, 150, true},
        {"unchecked and OK: hidden after a restart", C::distance, true, 59,
         {{Do::Uncheck, C::distance}, {Do::Ok}, {Do::Restart}}, {true, 0}, 59, false},
        {"unchecked, OK, mouse-up: hidden after a restart, checking it gives the default width", C::distance, true, 80,
         {{Do::Uncheck, C::distance}, {Do::Ok}, {Do::MouseUp}, {Do::Restart}, {Do::Check, C::distance}},
         {false, 59}, 59, false},
        {"unchecked and closed without OK: hidden for the run, shown after a restart", C::distance, true, 59,
         {{Do::Uncheck, C::distance}, {Do::Restart}}, {false, 59}, 59, true},
        {"all unchecked and OK: flags stored false", C::nr, true, 36, {{Do::UncheckAll}, {Do::Ok}, {Do::Restart}},
         {true, 0}, 36, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // Only the column under test is set up; the others keep the defaults of ColumnSettings.
        s.settings.Grid_column_checked[std::size_t(c.col)] = c.flag;
        s.settings.Grid_column_widths[std::size_t(c.col)] = c.stored;
        s.start();
        for (const Step& step : c.steps) {
            switch (step.what) {
            case Do::Uncheck: s.click(step.col, false); break;
            case Do::Check: s.click(step.col, true); break;
            // A drag changes the grid alone. Without a later MouseUp the new width never reaches
            // the settings and would be gone after a restart.
            case Do::Drag: s.grid[std::size_t(step.col)].width = step.width; break;
            case Do::MouseUp: CaptureGridColumnWidths(s.settings, s.grid); break;
            case Do::Ok: CheckBoxes_to_Checked(s.settings, s.boxes); break;
            case Do::Restart: {
                // The copy has to be taken before the session is replaced, since the assignment
                // below resets the settings along with the boxes and the grid.
                const ColumnSettings saved = s.settings;
                s = Session{};
                s.settings = saved;
                s.start();
                break;
            }
            case Do::UncheckAll:
                // Each column goes through click, so the grid and the boxes change together as
                // they do for single clicks.
                for (int i = 0; i < kLogColumns; ++i)
                    s.click(i, false);
                break;
            }
        }
        EXPECT_EQ(s.grid[std::size_t(c.col)], c.grid);
        EXPECT_EQ(s.settings.Grid_column_widths[std::size_t(c.col)], c.storedAfter);
        EXPECT_EQ(s.settings.Grid_column_checked[std::size_t(c.col)], c.flagAfter);
        // Whatever the steps were, a box is checked exactly when its column is shown. The stored
        // flag may differ from both, as in the case that ends with a check and no OK.
        EXPECT_EQ(s.boxes[std::size_t(c.col)], !c.grid.hidden);
        for (const GridColumn& g : s.grid)
            if (!g.hidden) {
                EXPECT_GT(g.width, 0); // a shown column never gets -1
            }
    }
}

TEST(ColumnChooser, StartUpChecksTheBoxesOfShownColumnsOnly)
{
    ColumnSettings s;
    s.Grid_column_checked.fill(false);
    s.Grid_column_checked[C::date] = true;
    s.Grid_column_checked[C::His_Call] = true;
    // No stored width, so the change for this column must carry the default of 102.
    s.Grid_column_widths[C::His_Call] = -1;
    ColumnBoxes boxes{};
    const std::vector<ColumnBoxChange> changes = Checked_to_CheckBoxes(s, boxes);
    // The entries are read by index below, so a wrong count has to end the test here. They are
    // expected in column order, date before His_Call.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].col, C::date);
    EXPECT_EQ(changes[0].grid, (GridColumn{false, 77}));
    EXPECT_EQ(changes[1].col, C::His_Call);
    EXPECT_EQ(changes[1].grid, (GridColumn{false, 102}));
    for (int i = 0; i < kLogColumns; ++i)
        EXPECT_EQ(boxes[std::size_t(i)], i == C::date || i == C::His_Call) << i;
    // Boxes already in their flag's state run nothing.
    EXPECT_TRUE(Checked_to_CheckBoxes(s, boxes).empty());
}

TEST(ColumnChooser, OneBoxPerColumnInFourColumns)
{
    int perColumn[4] = {};
    for (std::size_t i = 0; i < kColumnBoxes.size(); ++i) {
        const ColumnBox& b = kColumnBoxes[i];
        // These two checks stop the test before layoutColumn is used as an index into perColumn.
        ASSERT_GE(b.layoutColumn, 0);
        ASSERT_LT(b.layoutColumn, 4);
        // Rows must count up from 0 within each layout column, in table order: the third box met
        // for a layout column has to carry row 2. A gap, a repeated row or a swapped pair fails
        // here.
        EXPECT_EQ(b.layoutRow, perColumn[b.layoutColumn]++) << b.name;
    }
    EXPECT_EQ(perColumn[0], 6);
    EXPECT_EQ(perColumn[3], 3);
    // The table is indexed by log column number, so these entries also show that its order matches
    // TLogColumn.
    EXPECT_STREQ(kColumnBoxes[C::His_KORU_REF].name, "CheckBox_His_KORU_REF");
    EXPECT_STREQ(kColumnBoxes[C::error].caption, "Erreur");
}

} // namespace
