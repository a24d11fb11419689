/*
 * Keeps the band and mode lists, their zoom copies and the two grids on one band-mode pair, and
 * turns back the forbidden pair. List changes go through a test that either restores the last
 * accepted pair or records the new one, and then Sync works out the grid cell from the band
 * position and the mode text. Grid clicks go the other way, from cell to list positions. The state
 * object holds the accepted pair and the highlighted cells. Setters run no change handlers, so the
 * code here must move the lists and refresh the grids itself.
 */
#include "core/entry/BandModeSelector.h"
#include "core/entry/ModeTable.h"
#include "platform/Text.h"
#include <algorithm>
#include <array>

namespace bandmode {

namespace {
// Indexed by grid row, as is kModePosOfRow below, so both must keep the same order. Row 0 is the
// header row, which lets 0 stand for "no row".
const std::array<QString, 7> kCategories = {QString(), QStringLiteral("CW"), QStringLiteral("SSB"),
                                            QStringLiteral("DATA"), QStringLiteral("FM"), QStringLiteral("AM"),
                                            QStringLiteral("OTHER")};
// Mode position of each grid row: CW 1, SSB 8, DATA 7, FM 2, AM 0, OTHER 9.
constexpr std::array<int, 7> kModePosOfRow = {-1, 1, 8, 7, 2, 0, 9};
} // namespace

int CategoryRow(const QString& category)
{
    for (int r = 1; r < int(kCategories.size()); ++r)
        if (category == kCategories[size_t(r)])
            return r;
    return 0;
}

int ModePosOfRow(int row)
{
    if (row < 1 || row >= int(kModePosOfRow.size()))
        return -1;
    return kModePosOfRow[size_t(row)];
}

int ModeTextRow(const std::array<TModes_Utiles, 16>& table, const QString& modeText)
{
    const TModes_Utiles* e = ModeEntryOf(table, modeText);
    return e ? CategoryRow(e->Category) : 0;
}

int HandOverModePos(const QStringList& items, const QString& name)
{
    const int named = int(items.indexOf(name));
    if (named >= 0)
        return named;
    // "DATA" gives row 3 and so position 7; with a list of only seven items that position does not
    // exist and the result is -1.
    const int row = CategoryRow(name);
    const int pos = row > 0 ? ModePosOfRow(row) : -1;
    return pos < items.size() ? pos : -1;
}

int HandOverLoggedModePos(const QStringList& items, const QString& loggedMode, const QString& fallback)
{
    const QString upper = text::UpperAscii(loggedMode);
    // An empty logged mode is not searched for, because indexOf would match an empty list item.
    const int named = upper.isEmpty() ? -1 : int(items.indexOf(upper));
    return named >= 0 ? named : HandOverModePos(items, fallback);
}

BandGrid GridOfBand(int bandPos)
{
    return bandPos <= kLastHFBandPos ? BandGrid::HF : BandGrid::VHF;
}

int KeptBandPos(const QStringList& items, const QString& previousText, int previousPos)
{
    if (items.isEmpty())
        return -1;
    if (!previousText.isEmpty()) {
        // The old position is tried before the search by name, so with duplicate names the
        // selection does not jump to the first of them.
        if (previousPos >= 0 && previousPos < items.size() && items[previousPos] == previousText)
            return previousPos;
        if (const int named = int(items.indexOf(previousText)); named >= 0)
            return named;
    }
    const bool hf = GridOfBand(previousPos) == BandGrid::HF;
    const int from = hf ? 0 : kLastHFBandPos + 1;
    // The HF range is cut to the list's length. For a VHF band and a list of 11 items or fewer,
    // the range 11 to the end is empty and the result is 0.
    const int to = hf ? std::min(int(items.size()) - 1, kLastHFBandPos) : int(items.size()) - 1;
    for (int i = from; i <= to; ++i)
        if (!items[i].isEmpty())
            return i;
    return 0;
}

int StoredListPos(int pos, int count)
{
    if (count <= 0)
        return -1;
    return pos >= 0 && pos < count ? pos : 0;
}

QString RowHeader(int row)
{
    // The one header that differs from its category text, "OTHER".
    if (row == 6)
        return QStringLiteral("OTH");
    return row >= 1 && row <= 5 ? kCategories[size_t(row)] : QString();
}

QString ColumnHeader(BandGrid g, int col)
{
    static const std::array<const char*, 11> hf = {"160m", "80m", "60m", "40m", "30m", "20m",
                                                   "17m",  "15m", "12m", "10m", "6m"};
    static const std::array<const char*, 11> vhf = {"4m",  "2m",  "1.25m", "70cm", "33cm", "23cm",
                                                    "13cm", "9cm", "6cm",  "3cm",  "1.25"};
    // Checked before the subtraction, as column 1 reads index 0. The texts are fixed and do not
    // follow the band plan's names.
    if (col < 1 || col > 11)
        return QString();
    return QString::fromLatin1((g == BandGrid::HF ? hf : vhf)[size_t(col - 1)]);
}

} // namespace bandmode

using namespace bandmode;

void BandModeSelector::TakeModeRow(int& rowVar) const
{
    // Looked up by the list's text, not its position: a typed mode finds no row.
    const int r = ModeTextRow(m_s.ModeTable, m_c.modeText());
    if (r != 0)
        rowVar = r;
}

void BandModeSelector::Guard(Change what)
{
    // Compares positions, not names, so reordering the mode file or the band plan changes which
    // pair is refused.
    if (m_c.modePos() == kForbiddenModePos && m_c.bandPos() == kForbiddenBandPos) {
        // Silently back to the last accepted pair.
        m_c.setModePos(m_s.LastModeIndex);
        m_c.setZoomModePos(m_s.LastModeIndex);
        m_c.setBandPos(m_s.LastBandIndex);
        m_c.setZoomBandPos(m_s.LastBandIndex);
    } else {
        m_s.LastBandIndex = m_c.bandPos();
        m_s.LastModeIndex = m_c.modePos();
        // Only a mode change empties the frequency cell, and only the zoom list of the kind that
        // changed is moved.
        if (what == Change::Mode) {
            m_c.clearFrequencyCell();
            m_c.setZoomModePos(m_c.modePos());
        } else {
            m_c.setZoomBandPos(m_c.bandPos());
        }
    }
    Sync();
}

void BandModeSelector::ModeChange() { Guard(Change::Mode); }

void BandModeSelector::BandChange() { Guard(Change::Band); }

void BandModeSelector::ZoomModeChange(int zoomModePos)
{
    m_c.setModePos(zoomModePos);
    Sync();
}

// The zoom positions come in as arguments because BandModeControls can set the zoom lists but not
// read them.
void BandModeSelector::ZoomBandChange(int zoomModePos, int zoomBandPos)
{
    if (zoomModePos == kForbiddenModePos && zoomBandPos == kForbiddenBandPos) {
        m_c.setZoomModePos(m_s.LastModeIndex);
        m_c.setZoomBandPos(m_s.LastBandIndex);
        m_c.setModePos(m_s.LastModeIndex);
        m_c.setBandPos(m_s.LastBandIndex);
    } else {
        m_s.LastBandIndex = zoomBandPos;
        m_s.LastModeIndex = zoomModePos;
        m_c.setBandPos(zoomBandPos);
    }
    Sync();
}

void BandModeSelector::Sync()
{
    // Band position 3 becomes HF column 4, and position 12 becomes VHF column 2. Without a
    // selection, -1 gives the HF grid and column 0, which is no band column. The hidden grid's
    // stored cell is left as it was.
    const int p = m_c.bandPos();
    if (GridOfBand(p) == BandGrid::HF) {
        m_c.showGrid(BandGrid::HF);
        m_c.clearSelection(BandGrid::HF);
        m_s.HFCol = p + 1;
        TakeModeRow(m_s.HFRow);
        m_c.repaint(BandGrid::HF);
        m_c.clearSelection(BandGrid::VHF);
    } else {
        m_c.showGrid(BandGrid::VHF);
        m_c.clearSelection(BandGrid::VHF);
        m_s.VHFCol = p - kLastHFBandPos;
        TakeModeRow(m_s.VHFRow);
        m_c.repaint(BandGrid::VHF);
        m_c.clearSelection(BandGrid::HF);
    }
}

void BandModeSelector::BandListRefilled(const QStringList& items, const QString& previousText, int previousPos)
{
    const int pos = KeptBandPos(items, previousText, previousPos);
    m_c.setBandPos(pos);
    m_c.setZoomBandPos(pos);
    // Reads back what the list took, so the restore point matches the list. The last accepted mode
    // is not touched.
    m_s.LastBandIndex = m_c.bandPos();
    Sync();
}

void BandModeSelector::HFSelectCell(int col, int row)
{
    // Column 5 and row 2 are band position 4 and mode position 8, the pair Guard refuses. The test
    // comes before any list is moved, so the accepted pair is still intact for the restore.
    if (col == kForbiddenHFCol && row == kForbiddenHFRow) {
        m_s.HFCol = 0;
        m_s.HFRow = 0;
        m_c.setModePos(m_s.LastModeIndex);
        m_c.setBandPos(m_s.LastBandIndex);
        // After a VHF click the zoom lists stand on the clicked pair too.
        m_c.setZoomModePos(m_s.LastModeIndex);
        m_c.setZoomBandPos(m_s.LastBandIndex);
        m_c.repaint(BandGrid::HF);
        // Shows the VHF grid instead when the restored band belongs there.
        Sync();
        return;
    }
    // The old cell is dropped before the repaint, so drawing at this point finds no highlighted
    // cell.
    m_s.HFCol = 0;
    m_s.HFRow = 0;
    m_c.repaint(BandGrid::HF);
    m_s.HFRow = row;
    m_s.HFCol = col;
    m_c.setBandPos(col - 1);
    m_c.setZoomBandPos(col - 1);
    // Column 6, row 1 gives band position 5 and mode position 1. A row outside 1 to 6 gives -1,
    // which leaves the mode lists without a selection.
    m_c.setModePos(ModePosOfRow(row));
    m_c.setZoomModePos(ModePosOfRow(row));
    m_s.LastModeIndex = m_c.modePos();
    m_s.LastBandIndex = m_c.bandPos();
    Sync();
}

void BandModeSelector::VHFSelectCell(int col, int row)
{
    m_s.VHFCol = 0;
    m_s.VHFRow = 0;
    m_c.repaint(BandGrid::VHF);
    m_s.VHFCol = col;
    m_s.VHFRow = row;
    // Column 2 gives position 12. Columns from 1 on give at least 11, so the forbidden band
    // position cannot arise and needs no test here.
    m_c.setBandPos(col + kLastHFBandPos);
    m_c.setZoomBandPos(col + kLastHFBandPos);
    m_c.setModePos(ModePosOfRow(row));
    m_c.setZoomModePos(ModePosOfRow(row));
    // The last accepted pair stays: the guard still restores the pair from before this click.
    m_c.repaint(BandGrid::VHF);
}

// Switches the view only: no list moves. When the current band is an HF one, the VHF cell is
// zeroed so that the grid does not highlight a pair that is not chosen.
void BandModeSelector::VHFButton()
{
    m_c.showGrid(BandGrid::VHF);
    const int p = m_c.bandPos();
    if (GridOfBand(p) == BandGrid::VHF) {
        m_s.VHFCol = p - kLastHFBandPos;
        TakeModeRow(m_s.VHFRow);
        m_c.repaint(BandGrid::VHF);
        m_c.clearSelection(BandGrid::HF);
        m_c.repaint(BandGrid::HF);
    } else {
        m_s.VHFCol = 0;
        m_s.VHFRow = 0;
        m_c.clearSelection(BandGrid::VHF);
        m_c.repaint(BandGrid::VHF);
    }
}

void BandModeSelector::HFButton()
{
    m_c.showGrid(BandGrid::HF);
    const int p = m_c.bandPos();
    // Also true when no band is selected, since -1 counts as HF; the column is then 0.
    if (GridOfBand(p) == BandGrid::HF) {
        m_s.HFCol = p + 1;
        TakeModeRow(m_s.HFRow);
        m_c.clearSelection(BandGrid::VHF);
        m_c.repaint(BandGrid::VHF);
        m_c.repaint(BandGrid::HF);
    } else {
        m_s.HFCol = 0;
        m_s.HFRow = 0;
        m_c.clearSelection(BandGrid::HF);
        m_c.repaint(BandGrid::HF);
    }
}
