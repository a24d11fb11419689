// The band and mode rules without a window: the forbidden pair and its restore, the grid
// clicks, the switch buttons and which grid shows.
#include "support/TestSupport.h"
#include "core/entry/BandModeSelector.h"
#include <gtest/gtest.h>
#include <functional>


namespace {

// Lists that behave like the window's: a position outside the list selects nothing.
struct FakeList {
    QStringList items;
    int pos = -1;
    // A position equal to the item count is already outside, so it clears the choice just as -1
    // does.
    void set(int p) { pos = (p >= 0 && p < items.size()) ? p : -1; }
    QString text() const { return pos >= 0 ? items[pos] : QString(); }
};

// Keeps the four lists apart, so a rule that forgets one of them is noticed. Setting a position
// here does not call back into the selector, which is why the cases change a list and then call
// ModeChange or BandChange themselves. Clearing a selection and repainting leave no trace and are
// not tested.
class FakeControls : public BandModeControls {
public:
    FakeList mode, band, zoomMode, zoomBand;
    BandGrid shown = BandGrid::HF;
    // A count rather than a flag, so emptying the frequency twice for one change would fail a case
    // that expects 1.
    int frequencyClears = 0;

    int modePos() const override { return mode.pos; }
    QString modeText() const override { return mode.text(); }
    void setModePos(int p) override { mode.set(p); }
    int bandPos() const override { return band.pos; }
    void setBandPos(int p) override { band.set(p); }
    void setZoomModePos(int p) override { zoomMode.set(p); }
    void setZoomBandPos(int p) override { zoomBand.set(p); }
    void showGrid(BandGrid g) override { shown = g; }
    void clearSelection(BandGrid) override {}
    void repaint(BandGrid) override {}
    void clearFrequencyCell() override { ++frequencyClears; }
};

// This list and kCategories run in parallel by position: 7 is FT8 in DATA, and 8 is SSB. The
// numbers in the cases refer to these positions, so reordering either list breaks them.
const QStringList kModes = {"AM", "CW", "FM", "RTTY", "PSK", "MFSK", "JT65", "FT8",
                            "SSB", "SSTV", "OLIVIA", "HELL", "MSK144", "JT9", "ATV", "FAX"};
const QStringList kCategories = {"AM", "CW", "FM", "DATA", "DATA", "DATA", "DATA", "DATA",
                                 "SSB", "OTHER", "DATA", "DATA", "DATA", "DATA", "OTHER", "OTHER"};
// Positions 0 to 10 belong to the HF grid and 11 to 21 to the VHF grid. Position 4 is 30m, 5 is
// 20m and 12 is 2m.
const QStringList kBands = {"160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m",
                            "4m", "2m", "1.25m", "70cm", "33cm", "23cm", "13cm", "9cm", "6cm", "3cm", "1.25cm"};

// The window's lists standing on a pair that was accepted.
struct ListsOnPair {
    BandModeState s;
    FakeControls c;
    ListsOnPair(int modePos, int bandPos)
    {
        for (int i = 0; i < 16; ++i)
            s.ModeTable[size_t(i)] = {kModes[i], kCategories[i]};
        // The items must be in place before a position is set, because FakeList turns a position
        // outside its items into -1.
        for (FakeList* l : {&c.mode, &c.zoomMode})
            l->items = kModes;
        for (FakeList* l : {&c.band, &c.zoomBand})
            l->items = kBands;
        for (FakeList* l : {&c.mode, &c.zoomMode})
            l->set(modePos);
        for (FakeList* l : {&c.band, &c.zoomBand})
            l->set(bandPos);
        // The last accepted pair equals the lists' positions, so a case that ends in a restore
        // returns to the starting pair.
        s.LastModeIndex = modePos;
        s.LastBandIndex = bandPos;
        // Brings grid and highlight in line with the lists, so each case starts from a settled
        // state. The selector made here is a temporary; what it worked out stays in s and c.
        BandModeSelector(s, c).Sync();
    }
};

// The columns count from 1 within their grid: band 5 is HF column 6, and band 12 is VHF column 2.
// The row comes from the mode's category, such as 1 for CW. A column and row of 0 mean that this
// grid has not had a highlight yet.
struct Expect {
    int mode, band, zoomMode, zoomBand, lastMode, lastBand;
    BandGrid shown;
    int hfCol, hfRow, vhfCol, vhfRow;
    int frequencyClears;
};

struct SelectorCase {
    const char* name;
    int startMode, startBand; // the accepted pair the lists stand on
    // Gets the controls as well as the selector, since the operator's choice changes the list
    // before the selector hears of it.
    std::function<void(BandModeSelector&, FakeControls&)> act;
    Expect expect;
};
// Makes the test framework print a failing case by its name instead of as raw bytes.
void PrintTo(const SelectorCase& c, std::ostream* os) { *os << c.name; }


class Selector : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(Selector, LeavesListsAndGridsAsExpected)
{
    const SelectorCase& k = GetParam();
    // Has to be declared before the selector, which works on its state and controls.
    ListsOnPair u(k.startMode, k.startBand);
    BandModeSelector sel(u.s, u.c);
    k.act(sel, u.c);
    const Expect& e = k.expect;
    EXPECT_EQ(u.c.mode.pos, e.mode);
    EXPECT_EQ(u.c.band.pos, e.band);
    EXPECT_EQ(u.c.zoomMode.pos, e.zoomMode);
    EXPECT_EQ(u.c.zoomBand.pos, e.zoomBand);
    EXPECT_EQ(u.s.LastModeIndex, e.lastMode);
    EXPECT_EQ(u.s.LastBandIndex, e.lastBand);
    EXPECT_EQ(u.c.shown, e.shown);
    EXPECT_EQ(u.s.HFCol, e.hfCol);
    EXPECT_EQ(u.s.HFRow, e.hfRow);
    EXPECT_EQ(u.s.VHFCol, e.vhfCol);
    EXPECT_EQ(u.s.VHFRow, e.vhfRow);
    EXPECT_EQ(u.c.frequencyClears, e.frequencyClears);
}

constexpr BandGrid HF = BandGrid::HF;
constexpr BandGrid VHF = BandGrid::VHF;

// Reading one row of numbers: choosing 2m with CW after 20m expects {1, 12, 1, 12, 1, 12, VHF, 6,
// 1, 2, 1, 0}. Entry lists, zoom lists and last pair are all on 1 and 12, and the VHF grid shows.
// The HF highlight keeps column 6, row 1 from 20m, the VHF one is column 2, row 1, and the
// frequency was not emptied.
INSTANTIATE_TEST_SUITE_P(
    Cases, Selector,
    ::testing::Values(
        // 20 m CW accepted; the operator picks SSB while on 30 m CW.
        SelectorCase{"ssb_chosen_on_30m_restores_the_last_pair", 1, 4,
                     [](BandModeSelector& s, FakeControls& c) { c.mode.set(8); s.ModeChange(); },
                     {1, 4, 1, 4, 1, 4, HF, 5, 1, 0, 0, 0}},
        SelectorCase{"30m_chosen_with_ssb_restores_the_last_pair", 8, 5,
                     [](BandModeSelector& s, FakeControls& c) { c.band.set(4); s.BandChange(); },
                     {8, 5, 8, 5, 8, 5, HF, 6, 2, 0, 0, 0}},
        // A VHF click moves all four lists without accepting the pair; the black cell then
        // puts all four back on the last accepted pair.
        SelectorCase{"black_hf_cell_restores_the_last_pair", 0, 7,
                     [](BandModeSelector& s, FakeControls&) {
                         s.VHFButton();
                         // Column 1, row 1 is 4m with CW. The lists move there, but the last
                         // accepted pair stays AM on 15m (0, 7).
                         s.VHFSelectCell(1, 1);
                         s.HFButton();
                         // Column 5 is 30m and row 2 is SSB, the forbidden pair. All lists go back
                         // to 0 and 7 rather than to the 4m choice in between.
                         s.HFSelectCell(5, 2);
                     },
                     {0, 7, 0, 7, 0, 7, HF, 8, 5, 1, 1, 0}},
        SelectorCase{"accepted_mode_change_empties_the_frequency", 1, 5,
                     [](BandModeSelector& s, FakeControls& c) { c.mode.set(3); s.ModeChange(); },
                     {3, 5, 3, 5, 3, 5, HF, 6, 3, 0, 0, 1}},
        SelectorCase{"accepted_band_change_keeps_the_frequency", 1, 5,
                     [](BandModeSelector& s, FakeControls& c) { c.band.set(12); s.BandChange(); },
                     {1, 12, 1, 12, 1, 12, VHF, 6, 1, 2, 1, 0}},
        SelectorCase{"hf_click_chooses_band_and_mode", 0, 0,
                     [](BandModeSelector& s, FakeControls&) { s.HFSelectCell(6, 3); },
                     {7, 5, 7, 5, 7, 5, HF, 6, 3, 0, 0, 0}},
        SelectorCase{"vhf_click_2m_fm_keeps_the_last_pair", 1, 5,
                     [](BandModeSelector& s, FakeControls&) {
                         s.VHFButton();
                         // Column 2 is band position 12, and row 4 is FM at mode position 2. The
                         // last pair remains 1 and 5, so a later refusal would undo this click
                         // too.
                         s.VHFSelectCell(2, 4);
                     },
                     {2, 12, 2, 12, 1, 5, VHF, 6, 1, 2, 4, 0}},
        // A VHF click on SSB, then 30 m from the list: back to the pair from before the click.
        SelectorCase{"guard_after_vhf_click_restores_the_pair_before_it", 1, 5,
                     [](BandModeSelector& s, FakeControls& c) {
                         s.VHFButton();
                         s.VHFSelectCell(1, 2);
                         c.band.set(4);
                         // SSB comes from the grid click and 30m from the list, so the two
                         // together are refused. The VHF highlight stays on the clicked cell (1,
                         // 2) although the HF grid shows again.
                         s.BandChange();
                     },
                     {1, 5, 1, 5, 1, 5, HF, 6, 1, 1, 2, 0}},
        SelectorCase{"band_position_10_shows_hf", 0, 0,
                     [](BandModeSelector& s, FakeControls& c) { c.band.set(10); s.Sync(); },
                     {0, 10, 0, 0, 0, 0, HF, 11, 5, 0, 0, 0}},
        SelectorCase{"band_position_11_shows_vhf", 0, 0,
                     [](BandModeSelector& s, FakeControls& c) { c.band.set(11); s.Sync(); },
                     {0, 11, 0, 0, 0, 0, VHF, 1, 5, 1, 5, 0}},
        SelectorCase{"no_band_shows_hf_without_column", 1, 0,
                     [](BandModeSelector& s, FakeControls& c) { c.band.set(-1); s.Sync(); },
                     {1, -1, 1, 0, 1, 0, HF, 0, 1, 0, 0, 0}},
        SelectorCase{"vhf_button_on_20m_shows_vhf_without_highlight", 1, 5,
                     [](BandModeSelector& s, FakeControls&) { s.VHFButton(); },
                     {1, 5, 1, 5, 1, 5, VHF, 6, 1, 0, 0, 0}},
        SelectorCase{"hf_button_after_vhf_button_highlights_20m_again", 1, 5,
                     [](BandModeSelector& s, FakeControls&) {
                         s.VHFButton();
                         // The buttons change which grid shows and leave the lists alone, so 20m
                         // is still chosen when the HF grid returns.
                         s.HFButton();
                     },
                     {1, 5, 1, 5, 1, 5, HF, 6, 1, 0, 0, 0}},
        SelectorCase{"vhf_button_on_2m_highlights_2m", 2, 12,
                     [](BandModeSelector& s, FakeControls&) {
                         // 2m has no column in the HF grid, so its highlight stays 0, 0, and the
                         // VHF button brings back column 2, row 4.
                         s.HFButton();
                         s.VHFButton();
                     },
                     {2, 12, 2, 12, 2, 12, VHF, 0, 0, 2, 4, 0}},
        // A typed mode names no table entry: the highlighted row stays.
        SelectorCase{"unknown_mode_text_keeps_the_row", 1, 5,
                     [](BandModeSelector& s, FakeControls& c) {
                         // Only the list item is renamed and the table still says RTTY, so the
                         // text has no match there. The mode is accepted all the same and the
                         // frequency emptied, but the highlight stays on the CW row.
                         c.mode.items[3] = QStringLiteral("FT4");
                         c.mode.set(3);
                         s.ModeChange();
                     },
                     {3, 5, 3, 5, 3, 5, HF, 6, 1, 0, 0, 1}},
        // The zoom window's lists: a mode follows by position without the guard and without
        // touching the last pair or the frequency.
        SelectorCase{"zoom_mode_moves_the_entry_mode_only", 1, 5,
                     [](BandModeSelector& s, FakeControls& c) { c.zoomMode.set(8); s.ZoomModeChange(8); },
                     {8, 5, 8, 5, 1, 5, HF, 6, 2, 0, 0, 0}},
        SelectorCase{"zoom_band_is_accepted_with_the_zoom_mode", 1, 5,
                     [](BandModeSelector& s, FakeControls& c) {
                         c.zoomMode.set(2);
                         c.zoomBand.set(12);
                         // The band reaches the entry list while the entry mode stays CW (1). The
                         // last pair takes the zoom window's FM (2), yet the highlighted row 1
                         // still follows the entry mode.
                         s.ZoomBandChange(2, 12);
                     },
                     {1, 12, 2, 12, 2, 12, VHF, 6, 1, 2, 1, 0}},
        SelectorCase{"zoom_30m_with_ssb_sends_all_four_lists_back", 1, 5,
                     [](BandModeSelector& s, FakeControls& c) {
                         // This moves the entry mode to SSB without accepting it. The 30m band
                         // chosen next is refused, and all four lists return to 1 and 5, undoing
                         // the mode as well.
                         s.ZoomModeChange(8);
                         c.zoomMode.set(8);
                         c.zoomBand.set(4);
                         s.ZoomBandChange(8, 4);
                     },
                     {1, 5, 1, 5, 1, 5, HF, 6, 1, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<SelectorCase>& i) { return std::string(i.param.name); });

TEST(BandModeRows, HandOverOfALoggedModeSelectsItsItemOrItsCategoryRowsPosition)
{
    // Too short for the positions that stand for DATA and OTHER, so OTHER has to give -1 instead
    // of a position past the end.
    const QStringList shortList = {"AM", "CW", "FM", "RTTY"};
    // Lists the category names as items of their own. Such an item wins over the category's usual
    // position: OTHER gives 5 here, but 9 in kModes.
    const QStringList withCategoryNames = {"AM", "CW", "FM", "RTTY", "DATA", "OTHER"};
    const struct {
        const QStringList* items;
        const char* name;
        int pos;
    } cases[] = {
        {&kModes, "OTHER", 9}, {&kModes, "DATA", 7}, {&kModes, "SSB", 8}, {&kModes, "FT8", 7},
        {&kModes, "CW", 1},    {&kModes, "RTTY", 3}, {&kModes, "JS8", -1}, {&kModes, "ft8", -1},
        {&kModes, "", -1},     {&withCategoryNames, "OTHER", 5}, {&withCategoryNames, "DATA", 4},
        {&shortList, "OTHER", -1}, {&shortList, "CW", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bandmode::HandOverModePos(*c.items, QString::fromLatin1(c.name)), c.pos)
            << c.name << " in " << c.items->join(u',').toStdString();
}

TEST(BandModeRows, CategoryAndHeaders)
{
    // A category must match exactly. A leading blank, lower case or the shortened "OTH" gives 0,
    // meaning no row.
    const struct {
        QString category;
        int row;
    } cases[] = {{"CW", 1}, {"SSB", 2}, {"DATA", 3}, {"FM", 4}, {"AM", 5}, {"OTHER", 6},
                 {" CW", 0}, {"cw", 0}, {"OTH", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(bandmode::CategoryRow(c.category), c.row) << c.category.toStdString();
    // The heading is shortened while the category is "OTHER", so a heading can't be passed back to
    // CategoryRow, which gives 0 for "OTH".
    EXPECT_EQ(bandmode::RowHeader(6), QStringLiteral("OTH"));
    EXPECT_EQ(bandmode::ColumnHeader(BandGrid::HF, 5), QStringLiteral("30m"));
    // Column 11 of the VHF grid is band position 21, the last band, and its heading drops the
    // unit.
    EXPECT_EQ(bandmode::ColumnHeader(BandGrid::VHF, 11), QStringLiteral("1.25"));
}

TEST(BandModeRows, CategoryOfALeadingBlankSelectsNoRow)
{
    ListsOnPair u(1, 5);
    // Changed after ListsOnPair has synchronised once, so only the Sync below sees the blank.
    u.s.ModeTable[1].Category = QStringLiteral(" CW");
    // A row that CW would not give. If the category were matched after all, the row would become 1
    // and the test would notice.
    u.s.HFRow = 4;
    BandModeSelector(u.s, u.c).Sync();
    EXPECT_EQ(u.s.HFRow, 4);
}

} // namespace

// The band plan saved again: both band lists keep the band chosen before when the plan still
// holds it, else take the first band of the grid it showed on, else the first item; that band
// is the last accepted one and its grid shows.
TEST(BandListRefilled, KeepsTheBandOrTakesTheFirstOfItsGrid)
{
    QStringList without20m = kBands;
    // The later bands move up by one, so position 5 now holds 17m. Keeping the old position would
    // quietly choose another band, hence the search by name.
    without20m.removeAt(5);
    QStringList with2mGone = kBands;
    // Differs from "2m" only in case, which counts as another band.
    with2mGone.replace(12, QStringLiteral("2M"));
    QStringList vhfFirstEmpty = with2mGone;
    // With position 11 empty, the first VHF item that has a name is position 12.
    vhfFirstEmpty.replace(11, QString());
    // Ends at position 10, so there is no VHF item to fall back to and the first item of the list
    // is taken.
    const QStringList hfOnly = kBands.mid(0, 11);
    QStringList twoFirstEmpty = kBands;
    twoFirstEmpty.replace(0, QString());
    twoFirstEmpty.replace(1, QString());
    QStringList twoFirstEmptyWithout20m = twoFirstEmpty;
    twoFirstEmptyWithout20m.removeAt(5);
    QStringList shiftedDown = kBands;
    // The blank item pushes 20m from position 5 to 6, where it must be found by its text.
    shiftedDown.insert(2, QString());
    struct Case {
        const char* name;
        int before; // the band list's position before (-1: none chosen)
        QStringList items;
        int after;
        BandGrid shown;
    } cases[] = {
        {"unchanged plan keeps 20m", 5, kBands, 5, BandGrid::HF},
        {"20m moved down a row is found", 5, shiftedDown, 6, BandGrid::HF},
        {"20m gone: the first HF band", 5, without20m, 0, BandGrid::HF},
        {"2m renamed: the first VHF band", 12, with2mGone, 11, BandGrid::VHF},
        {"2m renamed, first VHF item empty: the first named VHF band", 12, vhfFirstEmpty, 12, BandGrid::VHF},
        {"no VHF part left: item 0", 12, hfOnly, 0, BandGrid::HF},
        {"20m gone, first HF items empty: the first named HF band", 5, twoFirstEmptyWithout20m, 2, BandGrid::HF},
        {"nothing chosen before: the first HF band", -1, twoFirstEmpty, 2, BandGrid::HF},
        {"empty plan: nothing", 5, {}, -1, BandGrid::HF},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ListsOnPair l(1, 0);
        // Moves the list without a Sync, so the HF grid still shows even for 2m. The expected VHF
        // grid must then come from the refill itself.
        l.c.band.set(k.before);
        // Text and position are taken before the items are replaced, because the refill loses
        // both. The text finds the band again, and the position tells which grid it belonged to
        // when it is gone.
        const QString beforeText = l.c.band.text();
        const int beforePos = l.c.band.pos;
        // The lists as the refill leaves them: the new items, nothing chosen.
        for (FakeList* list : {&l.c.band, &l.c.zoomBand}) {
            list->items = k.items;
            list->pos = -1;
        }
        BandModeSelector(l.s, l.c).BandListRefilled(k.items, beforeText, beforePos);
        EXPECT_EQ(l.c.band.pos, k.after);
        EXPECT_EQ(l.c.zoomBand.pos, k.after);
        // The last accepted band moves along with the lists, since an old position could mean a
        // different band in the new plan. With an empty plan it becomes -1.
        EXPECT_EQ(l.s.LastBandIndex, k.after);
        EXPECT_EQ(l.c.shown, k.shown);
    }
}
