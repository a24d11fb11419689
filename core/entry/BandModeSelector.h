// The rules of the band and mode choice: the forbidden pair and its restore, the HF/VHF
// band-mode grids (which shows, which cell is highlighted), their clicks and switch buttons.
// The lists and grids are reached through BandModeControls, so the rules run without a window.
#pragma once
#include "core/entry/ModeTable.h"
#include <QString>
#include <QStringList>

// Band and mode selection state.
struct BandModeState {
    std::array<TModes_Utiles, 16> ModeTable;
    int LastBandIndex = 0;
    int LastModeIndex = 0;
    int HFCol = 0, HFRow = 0;
    int VHFCol = 0, VHFRow = 0;
};

enum class BandGrid { HF, VHF };

// The four lists, the two grids and the log cell that the rules act on.
class BandModeControls {
public:
    virtual ~BandModeControls() = default;
    // Positions are those the list reports: -1 when nothing is selected. Setting a position
    // outside the list leaves it without a selection. Setting runs no change handler.
    virtual int modePos() const = 0;
    virtual QString modeText() const = 0;
    virtual void setModePos(int pos) = 0;
    virtual int bandPos() const = 0;
    virtual void setBandPos(int pos) = 0;
    virtual void setZoomModePos(int pos) = 0;
    virtual void setZoomBandPos(int pos) = 0;
    // Shows that grid with the button that switches to the other one; hides the other grid
    // and its button.
    virtual void showGrid(BandGrid grid) = 0;
    // Puts the grid's selection back on the corner cell (0, 0).
    virtual void clearSelection(BandGrid grid) = 0;
    virtual void repaint(BandGrid grid) = 0;
    // Empties the frequency cell of the log grid's current row.
    virtual void clearFrequencyCell() = 0;
};

namespace bandmode {

constexpr int kForbiddenModePos = 8; // SSB with the shipped mode file
constexpr int kForbiddenBandPos = 4; // 30 m with the shipped band plan
constexpr int kForbiddenHFCol = kForbiddenBandPos + 1;
constexpr int kForbiddenHFRow = 2;
constexpr int kLastHFBandPos = 10;

// Grid row of a mode category: "CW" 1, "SSB" 2, "DATA" 3, "FM" 4, "AM" 5, "OTHER" 6; 0 for
// any other text.
int CategoryRow(const QString& category);
// Mode list position selected by a click on grid row 1..6; -1 for any other row.
int ModePosOfRow(int row);
// Grid row of the first mode table entry named exactly modeText; 0 when there is none or
// its category selects no row.
int ModeTextRow(const std::array<TModes_Utiles, 16>& table, const QString& modeText);
// The mode list position that taking over a logged mode selects (the imports and the sort hand
// their last QSO to the entry window): the first item equal to name; when no item is so named
// and name is a category, the position its grid row selects, so "OTHER" selects 9 and "DATA" 7
// although the list holds modes, not category names; -1 when neither gives a position.
int HandOverModePos(const QStringList& items, const QString& name);
// The position taking over a logged QSO's mode selects: the item named as the logged mode (in
// upper case) when the list holds it, so an FT8 QSO selects FT8; otherwise HandOverModePos of
// fallback, the category or "OTHER" that the logged mode maps to.
int HandOverLoggedModePos(const QStringList& items, const QString& loggedMode, const QString& fallback);
// The grid that shows a band position: HF for positions up to 10 (and none), VHF from 11 on.
BandGrid GridOfBand(int bandPos);
// The position a refilled band list takes, the list having stood at previousPos showing
// previousText: the item so named (at its old position when it still stands there), else the
// first named item on the grid the old band showed on (HF positions 0 to 10, VHF from 11),
// else 0; -1 for an empty list.
int KeptBandPos(const QStringList& items, const QString& previousText, int previousPos);
// A position read from the settings file for a list of count items: outside the list it is 0
// (-1 for an empty list).
int StoredListPos(int pos, int count);
// Header texts of the grids.
QString RowHeader(int row);             // rows 1..6
QString ColumnHeader(BandGrid g, int col); // columns 1..11

} // namespace bandmode

class BandModeSelector {
public:
    BandModeSelector(BandModeState& state, BandModeControls& controls) : m_s(state), m_c(controls) {}

    // The operator chose a mode in the mode list.
    void ModeChange();
    // A new band stands in the band list (chosen by the operator or set by code).
    void BandChange();
    // Shows the grid of the current band with the current pair highlighted.
    void Sync();
    void HFSelectCell(int col, int row);
    void VHFSelectCell(int col, int row);
    void VHFButton();
    void HFButton();
    // The operator chose a mode in the zoom window's list: the entry window's list follows by
    // position (no forbidden-pair test, the last accepted pair stays), then the grids.
    void ZoomModeChange(int zoomModePos);
    // The operator chose a band in the zoom window's list, its mode list standing at
    // zoomModePos: the forbidden pair sends all four lists back to the last accepted pair;
    // any other pair becomes the last accepted one and the entry window's band list follows.
    // Then the grids.
    void ZoomBandChange(int zoomModePos, int zoomBandPos);
    // The band lists hold items now (the band plan was saved); before, the entry window's list
    // stood at previousPos showing previousText. Both lists take KeptBandPos, which becomes
    // the last accepted band, then the grids.
    void BandListRefilled(const QStringList& items, const QString& previousText, int previousPos);

private:
    enum class Change { Mode, Band };
    void Guard(Change what);
    // Sets the highlighted row from the mode list's text; keeps it when the text gives none.
    void TakeModeRow(int& rowVar) const;

    BandModeState& m_s;
    BandModeControls& m_c;
};
