// The band-plan editor (TForm_band).
#include "core/windows/BandPlanWindow.h"
#include "platform/qt/PlaceKeeper.h"
#include "settings/Language.h"
#include "settings/StoredSettings.h"
#include "core/entry/BandPlan.h"
#include "core/Program.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/ErrorGuard.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Rows the empty grid starts with; loading a longer plan adds more.
constexpr int kInitialBandRows = 24;

// Typed text reaches the cell at every key, so a close while a cell is being edited saves
// what stands in it.
class LiveEditDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Commits the editor's text on each keystroke. textEdited reports only the user's typing, not
    // setText, so the value written back into the editor does not set off another commit.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            // createEditor is const, but emitting commitData needs a non-const delegate.
            auto* self = const_cast<LiveEditDelegate*>(this);
            connect(edit, &QLineEdit::textEdited, self, [self, edit] { emit self->commitData(edit); });
        }
        return editor;
    }
};

} // namespace

// Builds the widgets and connects them, but reads no plan: that happens each time the window is
// shown, through showEvent and FormActivate.
TForm_band::TForm_band(Program& prog, QWidget* parent) : QDialog(parent), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_band"));
    setWindowTitle(QStringLiteral("Plan de bandes"));

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    auto* buttons = new QHBoxLayout(Panel1);
    auto tool = [&](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QToolButton(Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolTip(hint);
        buttons->addWidget(b);
        return b;
    };
    SpeedButton_inserer_bande =
        tool("SpeedButton_inserer_bande", QStringLiteral("+"), QStringLiteral("Inérer une ligne au curseur"));
    SpeedButton_effacer_bande =
        tool("SpeedButton_effacer_bande", QStringLiteral("−"), QStringLiteral("Effacer la ligne du curseur"));
    SpeedButton_ambulance = tool("SpeedButton_ambulance", QStringLiteral("↺"), QStringLiteral("Config d'origine"));
    buttons->addStretch(1);
    BitBtn_fermeture = new QPushButton(QStringLiteral("OK"), Panel1);
    BitBtn_fermeture->setObjectName(QStringLiteral("BitBtn_fermeture"));
    // Push buttons in a dialog are auto-default, so Enter could otherwise press OK and close the
    // editor.
    BitBtn_fermeture->setAutoDefault(false);
    buttons->addWidget(BitBtn_fermeture);
    box->addWidget(Panel1);

    StringGrid_bands = new QTableWidget(this);
    StringGrid_bands->setObjectName(QStringLiteral("StringGrid_bands"));
    StringGrid_bands->setToolTip(QStringLiteral("Vous pouvez modifier le plan de bandes"));
    StringGrid_bands->verticalHeader()->hide();
    // Lowered first because the header does not let the default height fall below its minimum,
    // which a style may set above 18.
    StringGrid_bands->verticalHeader()->setMinimumSectionSize(10);
    StringGrid_bands->verticalHeader()->setDefaultSectionSize(18);
    StringGrid_bands->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table does not take ownership of a delegate; the parent given here deletes it.
    StringGrid_bands->setItemDelegate(new LiveEditDelegate(StringGrid_bands));
    box->addWidget(StringGrid_bands, 1);
    resize(300, 480);

    ConnectGuarded(m_prog.dialogs, SpeedButton_inserer_bande, &QToolButton::clicked, this, &TForm_band::SpeedButton_inserer_bandeClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_effacer_bande, &QToolButton::clicked, this, &TForm_band::SpeedButton_effacer_bandeClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_ambulance, &QToolButton::clicked, this, &TForm_band::SpeedButton_ambulanceClick);
    ConnectGuarded(m_prog.dialogs, BitBtn_fermeture, &QPushButton::clicked, this, &TForm_band::BitBtn_fermetureClick);
    // itemChanged also fires when the program fills cells, so m_loading separates loading from the
    // operator's edits.
    ConnectGuarded(m_prog.dialogs, StringGrid_bands, &QTableWidget::itemChanged, this, [this] {
        if (!m_loading)
            m_changed = true;
    });
    m_place = new PlaceKeeper(this);
    FormCreate();
}

TForm_band::~TForm_band() = default;

void TForm_band::FormCreate()
{
    StringGrid_bands->setColumnCount(3);
    StringGrid_bands->setHorizontalHeaderLabels(
        {QStringLiteral("   Band"), QStringLiteral(" Lower freq (MHz)"), QStringLiteral(" Upper freq (MHz)")});
    StringGrid_bands->setColumnWidth(0, 50);
    StringGrid_bands->setColumnWidth(1, 105);
    StringGrid_bands->setColumnWidth(2, 105);
    StringGrid_bands->setRowCount(kInitialBandRows);
}

// A cell that was never filled has no item and reads as empty.
QString TForm_band::cellText(int row, int col) const
{
    const QTableWidgetItem* item = StringGrid_bands->item(row, col);
    return item ? item->text() : QString();
}

// Reuses an existing item and creates one only for a cell without any; the table owns the items it
// is given.
void TForm_band::setCellText(int row, int col, const QString& text)
{
    if (QTableWidgetItem* item = StringGrid_bands->item(row, col))
        item->setText(text);
    else
        StringGrid_bands->setItem(row, col, new QTableWidgetItem(text));
}

void TForm_band::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimized
    // window. Reloading then would overwrite edits not yet saved.
    if (!event->spontaneous())
        FormActivate();
}

void TForm_band::FormActivate()
{
    // Both flags are reset before loading, so each opening starts without pending changes and a
    // failure from an earlier session cannot let Esc skip the save.
    m_changed = false;
    m_saveFailed = false;
    try {
        LoadBandPlanGrid();
    } catch (const TarvekError& e) {
        // No plan file: the grid stays as it was.
        m_prog.dialogs.showError(e.message());
    }
}

void TForm_band::LoadBandPlanGrid()
{
    // Read before any cell is touched, so a failed read leaves the whole grid as it was.
    const std::vector<TBandPlanRecord> records = bandplan::ReadPlan(m_prog.folders);
    // Restores m_loading on leaving the function, also by an exception, so that later edits are
    // noticed again.
    const QScopedValueRollback<bool> loading(m_loading, true);
    const int n = int(records.size());
    // Rows after the last record keep their content; a longer plan gets rows of its own.
    if (StringGrid_bands->rowCount() < n)
        StringGrid_bands->setRowCount(n);
    // Only the plan's own rows are written: 20 records in a 24-row grid leave the last four rows
    // unchanged.
    for (int i = 0; i < n; ++i) {
        setCellText(i, 0, records[size_t(i)].Band);
        setCellText(i, 1, records[size_t(i)].Lower);
        setCellText(i, 2, records[size_t(i)].Upper);
    }
    // Gives the insert and delete buttons a row to act on, but keeps a cursor that is already set.
    if (!StringGrid_bands->currentIndex().isValid() && StringGrid_bands->rowCount() > 0)
        StringGrid_bands->setCurrentCell(0, 0);
}

void TForm_band::SpeedButton_inserer_bandeClick()
{
    // Without a current cell the table reports -1; the new row then goes to the top.
    const int row = std::max(StringGrid_bands->currentRow(), 0);
    const int col = std::max(StringGrid_bands->currentColumn(), 0);
    // The rows from the cursor down move one row down; the cursor row is the new, empty band.
    StringGrid_bands->insertRow(row);
    // The current cell moves down with its row on insertion, so the cursor is set back onto the
    // new row.
    StringGrid_bands->setCurrentCell(row, col);
    // Inserting a row changes no item and so emits no itemChanged; the edit must be recorded here.
    m_changed = true;
}

void TForm_band::SpeedButton_effacer_bandeClick()
{
    const int row = StringGrid_bands->currentRow();
    if (row < 0)
        return;
    const int col = std::max(StringGrid_bands->currentColumn(), 0);
    StringGrid_bands->removeRow(row);
    m_changed = true;
    // The cursor row now shows the band that was below it.
    const int rows = StringGrid_bands->rowCount();
    // Keeps the cursor inside the grid: deleting row 4, the last of five, moves it to min(4, 3) =
    // 3.
    if (rows > 0)
        StringGrid_bands->setCurrentCell(std::min(row, rows - 1), col);
}

void TForm_band::SpeedButton_ambulanceClick()
{
    std::vector<TBandPlanRecord> records;
    try {
        // Read into a local list first, so an error or an empty factory file leaves the grid and
        // m_changed alone.
        records = bandplan::ReadFile(bandplan::FactoryFilePath(m_prog.folders));
    } catch (const TarvekError& e) {
        // No factory plan: the grid stays as it was.
        m_prog.dialogs.showError(e.message());
        return;
    }
    if (records.empty())
        return;
    // Exactly one row per factory band; written to the plan when the window closes.
    m_changed = true;
    // Keeps the cell writes below out of the itemChanged handler, which is why m_changed is set by
    // hand above.
    const QScopedValueRollback<bool> loading(m_loading, true);
    const int n = int(records.size());
    // Unlike LoadBandPlanGrid this also drops surplus rows, so nothing of the edited plan remains
    // below the factory bands.
    StringGrid_bands->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        setCellText(i, 0, records[size_t(i)].Band);
        setCellText(i, 1, records[size_t(i)].Lower);
        setCellText(i, 2, records[size_t(i)].Upper);
    }
}

void TForm_band::BitBtn_fermetureClick()
{
    // accept() calls the overridden done(), which saves before the window closes.
    accept();
}

// Saves when something changed and tells done() whether the window may close. It returns false
// only after a failed write; m_changed then stays true, so pressing OK again retries the save.
bool TForm_band::FormClose()
{
    // An operator who only looked is never asked to save.
    if (m_changed) {
        std::vector<TBandPlanRecord> records;
        records.reserve(size_t(StringGrid_bands->rowCount()));
        // Takes every row of the grid in order, blank ones included.
        for (int r = 0; r < StringGrid_bands->rowCount(); ++r)
            records.push_back(bandplan::RecordFromCells(cellText(r, 0), cellText(r, 1), cellText(r, 2)));
        try {
            bandplan::WritePlan(m_prog.folders, records);
        } catch (const TarvekError& e) {
            // From here until the next opening, done() lets Esc and the close box skip the save.
            m_saveFailed = true;
            m_prog.dialogs.showError(e.message() + QStringLiteral("\n\nÉchap ou la case de fermeture ferment "
                                                                  "l'éditeur sans enregistrer le plan de bandes."));
            return false;
        }
        m_changed = false;
    }
    if (StringGrid_bands->rowCount() > 0)
        StringGrid_bands->setCurrentCell(0, 0);
    // Emitted whether or not anything was written, but not when the operator leaves without
    // saving, since done() then skips this method.
    emit bandPlanClosed();
    return true;
}

void TForm_band::done(int result)
{
    // After a failed save the operator has seen the error and the rows once: Esc and the
    // close box now leave the editor without saving, so it can always be left.
    const bool leaveUnsaved = m_saveFailed && result == QDialog::Rejected;
    // With a plan that cannot be written, the first Esc shows the error and the window stays open;
    // the second finds m_saveFailed set and closes it. OK always goes through FormClose.
    if (!leaveUnsaved && !FormClose())
        return;
    QDialog::done(result);
}

void TForm_band::closeEvent(QCloseEvent* event)
{
    // A close event for a window already hidden must not pass through done(), which would emit
    // bandPlanClosed again.
    if (!isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    // The close box: the same way out as OK and Esc, through done().
    done(QDialog::Rejected);
    // After a failed save the window is still visible, so the event is refused and the editor
    // stays open.
    event->setAccepted(!isVisible());
}

void TForm_band::applySettings(const StoredSettings& s)
{
    m_place->apply(s.place(StoredWindow::Form_band));
}

void TForm_band::captureSettings(StoredSettings& s) const
{
    s.setPlace(StoredWindow::Form_band, m_place->shownPlace());
}

const TextTargets<TForm_band>& TForm_band::textTargets()
{
    using B = TForm_band;
    // Built once and shared by all instances, since the entries hold member pointers rather than
    // widgets. Only tool tips are listed; the title, button captions and column headings are not.
    static const TextTargets<TForm_band> targets = {
        {"Form_band", "StringGrid_bands.hint", Hint(&B::StringGrid_bands)},
        {"Form_band", "SpeedButton_inserer_bande.hint", Hint(&B::SpeedButton_inserer_bande)},
        {"Form_band", "SpeedButton_effacer_bande.hint", Hint(&B::SpeedButton_effacer_bande)},
        {"Form_band", "SpeedButton_ambulance.hint", Hint(&B::SpeedButton_ambulance)},
    };
    return targets;
}

void TForm_band::applyLanguage(const LanguageTexts& texts)
{
    ApplyTexts(*this, textTargets(), texts);
}
