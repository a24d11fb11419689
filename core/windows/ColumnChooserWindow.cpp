// The log-grid column chooser (TForm_setup_grille).
#include "core/windows/ColumnChooserWindow.h"
#include "platform/qt/PlaceKeeper.h"
#include "settings/Language.h"
#include "settings/StoredSettings.h"
#include "platform/Text.h"
#include "core/Program.h"
#include "platform/ErrorGuard.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Offers one check box per log column and passes changes on to the log grid by signals, without
// touching the grid itself. A toggled box goes through CheckBoxClick to the column rule, which
// works on the shared m_prog.columns, and the result leaves in gridColumnChanged. In the other
// direction FormCreate and Checked_to_CheckBoxes set the boxes with their signals blocked. OK
// copies the boxes into the flags and then asks for the settings to be saved.
TForm_setup_grille::TForm_setup_grille(Program& prog, QWidget* parent) : QDialog(parent), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_setup_grille"));
    setWindowTitle(QStringLiteral("Setup grille Log"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    BitBtn_OK = new QPushButton(QStringLiteral("OK"), Panel1);
    BitBtn_OK->setObjectName(QStringLiteral("BitBtn_OK"));
    BitBtn_OK->setAutoDefault(false);
    auto* bar = new QHBoxLayout(Panel1);
    bar->addWidget(BitBtn_OK);
    bar->addStretch(1);

    GroupBox_grille = new QGroupBox(QStringLiteral("Colonne ON/OFF"), this);
    GroupBox_grille->setObjectName(QStringLiteral("GroupBox_grille"));
    auto* grid = new QGridLayout(GroupBox_grille);
    grid->setHorizontalSpacing(18);
    // i is the log column and indexes the boxes, the flags and the signals alike. Only the place
    // in the layout comes from the table, so a box can sit elsewhere without changing its column.
    for (int i = 0; i < kLogColumns; ++i) {
        const ColumnBox& b = kColumnBoxes[std::size_t(i)];
        QCheckBox* box = new QCheckBox(QString::fromUtf8(b.caption), GroupBox_grille);
        box->setObjectName(QString::fromLatin1(b.name));
        grid->addWidget(box, b.layoutRow, b.layoutColumn);
        CheckBoxes[std::size_t(i)] = box;
        // toggled also fires when code changes a box, so code that must not run the click rule has
        // to block the box's signals first.
        ConnectGuarded(m_prog.dialogs, box, &QCheckBox::toggled, this,
                       [this, i](bool checked) { CheckBoxClick(i, checked); });
    }

    auto* box = new QVBoxLayout(this);
    box->addWidget(Panel1);
    box->addWidget(GroupBox_grille);

    ConnectGuarded(m_prog.dialogs, BitBtn_OK, &QPushButton::clicked, this, &TForm_setup_grille::BitBtn_OKClick);
    m_place = new PlaceKeeper(this);
    // Must stay after the loop above: FormCreate dereferences every entry of CheckBoxes.
    FormCreate();
}

TForm_setup_grille::~TForm_setup_grille()
{
}

void TForm_setup_grille::FormCreate()
{
    // The boxes show the column flags as they are now; the columns are as the flags made them.
    for (int i = 0; i < kLogColumns; ++i) {
        // Without the blocker, each box that changes here would run the click rule and emit
        // gridColumnChanged while only being brought in line with its flag.
        const QSignalBlocker quiet(CheckBoxes[std::size_t(i)]);
        CheckBoxes[std::size_t(i)]->setChecked(m_prog.columns.Grid_column_checked[std::size_t(i)]);
    }
}

ColumnBoxes TForm_setup_grille::boxStates() const
{
    ColumnBoxes states{};
    for (int i = 0; i < kLogColumns; ++i)
        states[std::size_t(i)] = CheckBoxes[std::size_t(i)]->isChecked();
    return states;
}

void TForm_setup_grille::CheckBoxClick(int col, bool checked)
{
    emit gridColumnChanged(col, ColumnBoxClick(m_prog.columns, col, checked));
}

void TForm_setup_grille::Checked_to_CheckBoxes()
{
    // The :: in the loop below picks the free function; the bare name would find this member,
    // which takes no arguments.
    ColumnBoxes states = boxStates();
    // The rule has run for every change; the boxes only show the result.
    for (const ColumnBoxChange& c : ::Checked_to_CheckBoxes(m_prog.columns, states)) {
        {
            // Only the box is silenced, so CheckBoxClick does not run the rule a second time; the
            // dialog's own signal below still goes out.
            const QSignalBlocker quiet(CheckBoxes[std::size_t(c.col)]);
            CheckBoxes[std::size_t(c.col)]->setChecked(c.checked);
        }
        emit gridColumnChanged(c.col, c.grid);
    }
}

void TForm_setup_grille::Apply_grid_columns()
{
    emit gridColumnsApplied(::Apply_grid_columns(m_prog.columns, boxStates()));
}

void TForm_setup_grille::BitBtn_OKClick()
{
    // The flags come before the save request, because a directly connected slot runs inside the
    // emit and would otherwise write the old ones.
    CheckBoxes_to_Checked(m_prog.columns, boxStates());
    emit settingsSaveRequested();
    accept();
}

void TForm_setup_grille::applySettings(const StoredSettings& s)
{
    m_place->apply(s.place(StoredWindow::Form_setup_grille));
}

void TForm_setup_grille::captureSettings(StoredSettings& s) const
{
    s.setPlace(StoredWindow::Form_setup_grille, m_place->shownPlace());
}

const TextTargets<TForm_setup_grille>& TForm_setup_grille::textTargets()
{
    using C = TForm_setup_grille;
    // Built once, on the first call. Each box's setter captures col by value, since it runs long
    // after the loop has ended.
    static const TextTargets<TForm_setup_grille> targets = [] {
        TextTargets<C> t = {
            {"Form_Setup_Grille", "Form_Setup_Grille.Caption", Title<C>},
            {"Form_Setup_Grille", "GroupBox_grille.Caption", Caption(&C::GroupBox_grille)},
        };
        // Each box takes its column's header text without the blanks around it.
        for (int col = 0; col < kLogColumns; ++col)
            t.push_back({"Grille_LOG", LogHeaderKey(col), [col](C& c, const QString& text) {
                             SetCaption(c.CheckBoxes[std::size_t(col)], text::Trim(text));
                         }});
        return t;
    }();
    return targets;
}

void TForm_setup_grille::applyLanguage(const LanguageTexts& texts)
{
    ApplyTexts(*this, textTargets(), texts);
}
