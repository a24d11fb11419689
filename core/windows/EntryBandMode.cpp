// The entry window's band and mode lists and the HF/VHF band-mode grids.
#include "core/entry/BandModeSelector.h"
#include "core/entry/ModeTable.h"
#include "core/Program.h"
#include "core/entry/BandPlan.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/MirrorControls.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/ErrorGuard.h"
#include <QComboBox>
#include <algorithm>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimeEdit>

namespace {

// Ties the entry window's mode and band lists and its HF and VHF grids to the rules in
// BandModeSelector. A handler wraps the window in a short-lived EntryBandModeControls, through
// which the selector reads and moves the lists, swaps the grids and drives the zoom window's
// copies. What outlasts a call is kept in m_prog.bandMode, which the cell delegates also read when
// they paint. The lists are filled from the mode file and the band plan; code that moves them
// directly then calls SyncBandModeGrids to bring the grids in line.
QFont GridFont()
{
    QFont f(QStringLiteral("Calibri"));
    f.setPixelSize(12);
    f.setBold(true);
    return f;
}

// Paints a cell of a band/mode grid: header cells in the colour of fixed cells, the current
// pair's cell filled (red on HF, blue on VHF), the forbidden HF cell in black, the header
// texts in bold black.
class BandModeCellDelegate : public QStyledItemDelegate {
public:
    BandModeCellDelegate(const BandModeState& state, BandGrid grid, QObject* parent)
        : QStyledItemDelegate(parent), m_s(state), m_grid(grid)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int col = index.column();
        const int row = index.row();
        const QRect rect = option.rect;
        painter->save();
        const bool header = row == 0 || col == 0;
        painter->fillRect(rect, option.palette.color(header ? QPalette::Button : QPalette::Base));
        if (m_grid == BandGrid::HF) {
            // The row test keeps the header row plain when the state points at row 0: with HFRow 0
            // and HFCol 0 the corner matches but is not filled. The current pair is tested before
            // the forbidden cell, so red would win if both were the same cell.
            if (row == m_s.HFRow && col == m_s.HFCol && row != 0)
                painter->fillRect(rect, Qt::red);
            else if (col == bandmode::kForbiddenHFCol && row == bandmode::kForbiddenHFRow)
                painter->fillRect(rect, Qt::black);
        } else if (row == m_s.VHFRow && col == m_s.VHFCol && row != 0) {
            painter->fillRect(rect, Qt::blue);
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            QFont f = option.font;
            f.setBold(true);
            painter->setFont(f);
            painter->setPen(Qt::black);
            painter->setClipRect(rect);
            const QFontMetrics fm(f);
            const int x = rect.left() + 2;
            // Centres the text; drawText wants the baseline, hence the ascent added below. In a
            // 14-pixel cell a text 12 pixels high starts 1 pixel down. A text taller than the cell
            // gets a negative offset, and the clip keeps it out of the neighbouring cells.
            const int y = rect.top() + (rect.height() - fm.height()) / 2;
            painter->drawText(x, y + fm.ascent(), text);
        }
        // Drops the font, pen and clip set above, which would otherwise carry over to the next
        // cell drawn with this painter.
        painter->restore();
    }

private:
    // A reference, so each paint sees the current pair. The state must outlive the delegate, and a
    // change shows only when the grid is next repainted.
    const BandModeState& m_s;
    BandGrid m_grid;
};

// The entry window's lists and grids as the band/mode rules see them.
class EntryBandModeControls : public BandModeControls {
public:
    EntryBandModeControls(TForm2& form, Program& prog) : m_f(form), m_prog(prog) {}

    int modePos() const override { return m_f.ComboBox_mode->currentIndex(); }
    QString modeText() const override { return m_f.ComboBox_mode->currentText(); }
    void setModePos(int pos) override { m_f.ComboBox_mode->setCurrentIndex(pos); }
    int bandPos() const override { return m_f.ComboBox_band->currentIndex(); }
    void setBandPos(int pos) override { m_f.ComboBox_band->setCurrentIndex(pos); }
    void setZoomModePos(int pos) override
    {
        // With no mirror set the call does nothing, so the rules need not know whether there is a
        // zoom window to follow.
        if (MirrorControls* zoom = m_f.mirror())
            zoom->setModePos(pos);
    }
    void setZoomBandPos(int pos) override
    {
        if (MirrorControls* zoom = m_f.mirror())
            zoom->setBandPos(pos);
    }
    void showGrid(BandGrid grid) override
    {
        // Each grid is shown with the button that leads to the other one: the HF grid with
        // BitBtn_VHF, the VHF grid with BitBtn_HF.
        const bool hf = grid == BandGrid::HF;
        m_f.StringGrid_HF->setVisible(hf);
        m_f.BitBtn_VHF->setVisible(hf);
        m_f.StringGrid_VHF->setVisible(!hf);
        m_f.BitBtn_HF->setVisible(!hf);
    }
    void clearSelection(BandGrid grid) override
    {
        QTableWidget* g = table(grid);
        // A selection made by code is no click.
        const QSignalBlocker block(g);
        // Parks the cursor in the header corner. currentCellChanged fires only when the current
        // cell changes, so a second click on the same band/mode cell would go unnoticed if the
        // cursor were still there.
        g->setCurrentCell(0, 0);
    }
    // The cells are drawn on the viewport, so that is the widget to update, not the table itself.
    void repaint(BandGrid grid) override { table(grid)->viewport()->update(); }
    void clearFrequencyCell() override
    {
        // The row the next QSO fills; a logged QSO keeps its frequency.
        m_prog.log.setCell(TLogColumn::freq, m_prog.log.trailingRow(), QString());
    }

private:
    QTableWidget* table(BandGrid grid) const { return grid == BandGrid::HF ? m_f.StringGrid_HF : m_f.StringGrid_VHF; }
    TForm2& m_f;
    Program& m_prog;
};

} // namespace

void TForm2::setupBandMode()
{
    QFont listFont(QStringLiteral("Calibri"));
    listFont.setBold(true);
    for (QComboBox* list : {ComboBox_mode, ComboBox_band}) {
        // Must come before the lineEdit() calls below: a list that is not editable has no line
        // edit and returns null.
        list->setEditable(true);
        // Enter on a typed text adds no item, so the list positions stay those of the loaded
        // names.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setFont(listFont);
    }
    // Operator choices only: positions set by code run no handler.
    ConnectGuarded(m_prog.dialogs, ComboBox_mode, &QComboBox::activated, this, &TForm2::ComboBox_modeChange);
    // Typing in the editable list runs the rule at each edit, not only when an item is picked.
    ConnectGuarded(m_prog.dialogs, ComboBox_mode->lineEdit(), &QLineEdit::textEdited, this, &TForm2::ComboBox_modeChange);
    ConnectGuarded(m_prog.dialogs, ComboBox_band, &QComboBox::activated, this, &TForm2::ComboBox_bandChange);
    ConnectGuarded(m_prog.dialogs, ComboBox_band->lineEdit(), &QLineEdit::textEdited, this, &TForm2::ComboBox_bandChange);

    QFont buttonFont(QStringLiteral("Tahoma"));
    buttonFont.setBold(true);
    for (auto [button, colour] : {std::pair{BitBtn_VHF, QColor(Qt::blue)}, std::pair{BitBtn_HF, QColor(Qt::red)}}) {
        button->setFont(buttonFont);
        QPalette p = button->palette();
        p.setColor(QPalette::ButtonText, colour);
        button->setPalette(p);
    }
    ConnectGuarded(m_prog.dialogs, BitBtn_VHF, &QPushButton::clicked, this, &TForm2::BitBtn_VHFClick);
    ConnectGuarded(m_prog.dialogs, BitBtn_HF, &QPushButton::clicked, this, &TForm2::BitBtn_HFClick);

    const std::pair<QTableWidget*, BandGrid> grids[] = {{StringGrid_HF, BandGrid::HF}, {StringGrid_VHF, BandGrid::VHF}};
    for (auto [grid, which] : grids) {
        grid->setFont(GridFont());
        // A font change lets the headers pick their own minimum sizes again: keep the grid's
        // 31 x 14 pixel cells.
        for (QHeaderView* h : {grid->horizontalHeader(), grid->verticalHeader()}) {
            // Lowered before the sizes are set, since a section may not be smaller than the
            // minimum and the rows are only 14 pixels high.
            h->setMinimumSectionSize(10);
            h->setSectionResizeMode(QHeaderView::Fixed);
        }
        grid->horizontalHeader()->setDefaultSectionSize(31);
        grid->verticalHeader()->setDefaultSectionSize(14);
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setColumnWidth(c, 31);
        for (int r = 0; r < grid->rowCount(); ++r)
            grid->setRowHeight(r, 14);
        // The cursor still moves and reports its cell without a selection; the delegate alone
        // marks the current pair.
        grid->setSelectionMode(QAbstractItemView::NoSelection);
        // The view does not take ownership of a delegate; the grid as parent is what deletes it.
        grid->setItemDelegate(new BandModeCellDelegate(m_prog.bandMode, which, grid));
    }
    // The place of the grids holds one button above one grid, whichever pair is shown.
    QWidget* place = StringGrid_HF->parentWidget();
    // The larger width and the larger height of the two hints, so swapping the buttons does not
    // resize the place: 60 x 24 and 50 x 26 give 60 x 26.
    const QSize button = BitBtn_VHF->sizeHint().expandedTo(BitBtn_HF->sizeHint());
    const QSize grid = StringGrid_HF->size();
    place->setFixedSize(std::max(button.width(), grid.width()),
                        button.height() + place->layout()->spacing() + grid.height());

    // A click or a cursor key that moves onto a band/mode cell; header cells choose nothing.
    ConnectGuarded(m_prog.dialogs, StringGrid_HF, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        // The signal gives row before column, while the handler takes column before row. The test
        // also drops the -1 that stands for no current cell.
        if (row >= 1 && col >= 1)
            StringGrid_HFSelectCell(col, row);
    });
    ConnectGuarded(m_prog.dialogs, StringGrid_VHF, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (row >= 1 && col >= 1)
            StringGrid_VHFSelectCell(col, row);
    });
}

void TForm2::ComboBox_modeChange()
{
    EntryBandModeControls c(*this, m_prog);
    BandModeSelector(m_prog.bandMode, c).ModeChange();
}

void TForm2::ComboBox_bandChange()
{
    ApplyBandChange();
}

void TForm2::ApplyBandChange()
{
    EntryBandModeControls c(*this, m_prog);
    BandModeSelector(m_prog.bandMode, c).BandChange();
}

// Chooses a band by name as if the operator had picked it. The comparison ignores case, so "40M"
// finds an item "40m"; a name not in the list changes nothing.
void TForm2::ChooseBand(const QString& bandName)
{
    const int index = ComboBox_band->findText(bandName, Qt::MatchFixedString);
    if (index < 0)
        return;
    {
        const QSignalBlocker quiet(ComboBox_band);
        ComboBox_band->setCurrentIndex(index);
    }
    // Moving the list by code does not emit activated, so the band rule has to be run by hand.
    ApplyBandChange();
}

void TForm2::SyncBandModeGrids()
{
    EntryBandModeControls c(*this, m_prog);
    BandModeSelector(m_prog.bandMode, c).Sync();
}

// Moves the lists directly, without the mode and band change rules, then brings the zoom window
// and the grids in line. A mode or band that is not found leaves its list where it was.
void TForm2::TakeSpot(const QString& line, const QString& mode, const QString& band)
{
    Edit_Saisie->setText(line);
    EntryBandModeControls c(*this, m_prog);
    // Unlike in ChooseBand, case counts here: "40M" does not find "40m".
    if (const int m = ComboBox_mode->findText(mode, Qt::MatchExactly | Qt::MatchCaseSensitive); m >= 0)
        c.setModePos(m);
    // An empty band skips the search, so it cannot land on an item with an empty text.
    if (const int b = band.isEmpty() ? -1 : ComboBox_band->findText(band, Qt::MatchExactly | Qt::MatchCaseSensitive);
        b >= 0)
        c.setBandPos(b);
    // Taken from the lists and not from m and b, so the zoom window also gets the right position
    // when a name was not found and the old choice stayed.
    c.setZoomModePos(ComboBox_mode->currentIndex());
    c.setZoomBandPos(ComboBox_band->currentIndex());
    SyncBandModeGrids();
    Edit_Saisie->setFocus();
    // Puts the cursor behind the text with nothing selected, so further typing adds to the line
    // instead of replacing it.
    Edit_Saisie->end(false);
}

void TForm2::setStoredModeBand(int modePos, int bandPos)
{
    EntryBandModeControls c(*this, m_prog);
    // A QSO is never logged without a band or a mode: a position outside a list chooses its
    // first item.
    c.setModePos(bandmode::StoredListPos(modePos, ComboBox_mode->count()));
    c.setZoomModePos(ComboBox_mode->currentIndex());
    // Read back from the list, not copied from modePos, so the remembered index is the one shown,
    // even when the stored position was out of range.
    m_prog.bandMode.LastModeIndex = ComboBox_mode->currentIndex();
    c.setBandPos(bandmode::StoredListPos(bandPos, ComboBox_band->count()));
    c.setZoomBandPos(ComboBox_band->currentIndex());
    m_prog.bandMode.LastBandIndex = ComboBox_band->currentIndex();
    // One sync after both lists are set, so the grids are not matched to the new mode with the old
    // band.
    SyncBandModeGrids();
}

void TForm2::StringGrid_HFSelectCell(int col, int row)
{
    EntryBandModeControls c(*this, m_prog);
    BandModeSelector(m_prog.bandMode, c).HFSelectCell(col, row);
}

void TForm2::StringGrid_VHFSelectCell(int col, int row)
{
    EntryBandModeControls c(*this, m_prog);
    BandModeSelector(m_prog.bandMode, c).VHFSelectCell(col, row);
}

// showGrid makes this button visible only together with the VHF grid.
void TForm2::BitBtn_HFClick()
{
    EntryBandModeControls c(*this, m_prog);
    BandModeSelector(m_prog.bandMode, c).HFButton();
}

void TForm2::BitBtn_VHFClick()
{
    EntryBandModeControls c(*this, m_prog);
    BandModeSelector(m_prog.bandMode, c).VHFButton();
}

// Fills both lists and returns the plan that was read. The result is empty when there is no usable
// mode file or the plan cannot be read; either error is shown here and not passed on, so the
// caller has to test the result.
std::optional<bandplan::PlanReading> TForm2::LoadModeTable()
{
    // Emptied before the mode file is read: without modes the plan is not read at all, and no
    // bands from an earlier load may remain, here or in the zoom window.
    ComboBox_band->clear();
    if (m_mirror)
        m_mirror->setBandItems({});

    std::optional<ModeFileContent> modes;
    try {
        modes = ReadModeFile(apppaths::Join(m_prog.folders.CfgDir, kModeFileName));
        if (!modes)
            m_prog.dialogs.showMessage(ModeFileMissingText());
        else if (!modes->fault.isEmpty())
            m_prog.dialogs.showMessage(modes->fault);
        else if (!modes->tooLong.isEmpty())
            m_prog.dialogs.showMessage(ModeNamesTooLongText(modes->tooLong));
    } catch (const TarvekError& e) {
        // An unreadable mode file: shown like any file error; the window is still built.
        m_prog.dialogs.showError(e.message());
    }

    std::optional<bandplan::PlanReading> plan;
    // A fault or over-long names were only reported above; what could be read is still used. Only
    // a missing or unreadable file leaves modes empty.
    if (modes) {
        ComboBox_mode->clear();
        m_prog.bandMode.ModeTable = modes->table;
        ComboBox_mode->addItems(modes->modeNames);
        if (m_mirror)
            m_mirror->setModeItems(modes->modeNames);
        try {
            ComboBox_band->clear();
            // If this throws, plan stays empty and the band list stays cleared, while the modes
            // loaded above are kept.
            plan = bandplan::ReadCheckedPlan(m_prog.folders);
            FillBandLists(plan->records);
        } catch (const TarvekError& e) {
            m_prog.dialogs.showError(e.message());
        }
    }

    // FillBandLists leaves the band list with nothing chosen, so the first item is picked here; an
    // empty list gets -1.
    ComboBox_mode->setCurrentIndex(ComboBox_mode->count() > 0 ? 0 : -1);
    ComboBox_band->setCurrentIndex(ComboBox_band->count() > 0 ? 0 : -1);
    return plan;
}

QStringList TForm2::FillBandLists()
{
    // Cleared before the plan is read, so a read that throws leaves an empty list and not outdated
    // bands.
    ComboBox_band->clear();
    return FillBandLists(bandplan::ReadPlan(m_prog.folders));
}

QStringList TForm2::FillBandLists(const std::vector<TBandPlanRecord>& records)
{
    ComboBox_band->clear();
    const QStringList names = bandplan::BandNames(records);
    ComboBox_band->addItems(names);
    // Adding items to an empty list makes the first one current. This undoes it, and the callers
    // decide which band is chosen.
    ComboBox_band->setCurrentIndex(-1);
    // The zoom window's list is an exact copy of this one.
    if (m_mirror)
        m_mirror->setBandItems(names);
    return names;
}

void TForm2::ReloadBandLists()
{
    // Text and position are saved before the refill, which clears both; the rule needs them to
    // deal with the earlier choice.
    const QString previousText = ComboBox_band->currentText();
    const int previousPos = ComboBox_band->currentIndex();
    const QStringList items = FillBandLists();
    EntryBandModeControls c(*this, m_prog);
    BandModeSelector(m_prog.bandMode, c).BandListRefilled(items, previousText, previousPos);
}

void TForm2::setMirror(MirrorControls* mirror)
{
    m_mirror = mirror;
    // Null is allowed and detaches the zoom window. Only a plain pointer is kept, so the mirror
    // has to be detached before it is destroyed.
    if (!m_mirror)
        return;
    QStringList modes, bands;
    for (int i = 0; i < ComboBox_mode->count(); ++i)
        modes << ComboBox_mode->itemText(i);
    for (int i = 0; i < ComboBox_band->count(); ++i)
        bands << ComboBox_band->itemText(i);
    m_mirror->setModeItems(modes);
    m_mirror->setBandItems(bands);
    // The positions index the items just handed over, so they follow them.
    m_mirror->setModePos(ComboBox_mode->currentIndex());
    m_mirror->setBandPos(ComboBox_band->currentIndex());
    m_mirror->setClockTime(DateTimePicker1->time());
}

void TForm2::InitBandModeGrids()
{
    for (QTableWidget* grid : {StringGrid_HF, StringGrid_VHF}) {
        const BandGrid which = grid == StringGrid_HF ? BandGrid::HF : BandGrid::VHF;
        auto headerItem = [](const QString& text) {
            auto* item = new QTableWidgetItem(text);
            // Header cells take no cursor: clicks and cursor keys pass them by.
            item->setFlags(Qt::NoItemFlags);
            return item;
        };
        // Row headers are the same for both grids, column headers depend on the grid. With the
        // header row and column, each grid needs at least 7 rows and 12 columns.
        for (int r = 1; r <= 6; ++r)
            grid->setItem(r, 0, headerItem(bandmode::RowHeader(r)));
        for (int c = 1; c <= 11; ++c)
            grid->setItem(0, c, headerItem(bandmode::ColumnHeader(which, c)));
        const QSignalBlocker block(grid);
        grid->setCurrentCell(0, 0);
    }
}

// The zoom window's positions can be used here as they are because its lists are filled with the
// same items in the same order. A change to one list without the other would make them point at
// the wrong mode or band.
void TForm2::FollowZoomMode(int zoomModePos)
{
    EntryBandModeControls c(*this, m_prog);
    BandModeSelector(m_prog.bandMode, c).ZoomModeChange(zoomModePos);
}

void TForm2::FollowZoomBand(int zoomModePos, int zoomBandPos)
{
    EntryBandModeControls c(*this, m_prog);
    BandModeSelector(m_prog.bandMode, c).ZoomBandChange(zoomModePos, zoomBandPos);
}
