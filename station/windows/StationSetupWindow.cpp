// The station set-up window (TForm_setup_activator): station data and ADIF tag choices.
#include "station/windows/StationSetupWindow.h"
#include "platform/qt/PlaceKeeper.h"
#include "settings/Language.h"
#include "settings/StoredSettings.h"
#include "core/Program.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/Text.h"
#include "platform/qt/UpperCaseInput.h"
#include "core/lookups/OwnLocator.h"
#include "station/Keyer.h"
#include "station/MorseSender.h"
#include "station/MorseTiming.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

template <class W>
W* Named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The green labels that name the ADIF field an edit or combo feeds.
QLabel* TagLabel(const QString& tag, QWidget* parent, const char* name)
{
    auto* l = Named(new QLabel(tag, parent), name);
    l->setTextFormat(Qt::PlainText);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 128, 0));
    l->setPalette(p);
    return l;
}

// The width a line edit needs to show a value of that many characters whole in its font,
// however wide they are (the upper-case W is the widest letter), with its frame and margins.
int LineEditWidthFor(const QLineEdit* e, int characters)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    constexpr int kTextSideMargin = 2; // what the edit keeps free beside its text, each side
    const QMargins m = e->textMargins();
    const QFontMetrics fm = e->fontMetrics();
    const QSize text(fm.horizontalAdvance(QString(characters, u'W')) + 2 * kTextSideMargin + m.left() + m.right(),
                     fm.height());
    return e->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, e).width();
}

std::size_t Index(TagCombo which)
{
    return static_cast<std::size_t>(which);
}

// The memory grid's cells: bold text 2 pixels from the left edge, centred vertically; the
// memories in red on the 3D-light colour (the selection colour when selected), the labels in
// blue.
class MemoryCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool memory = index.column() == 1 && index.row() >= 1;
        const bool selected = option.state & QStyle::State_Selected;
        QPalette::ColorRole fill = QPalette::Button;
        if (memory)
            fill = selected ? QPalette::Highlight : QPalette::Midlight;
        painter->save();
        painter->fillRect(option.rect, option.palette.color(fill));
        QFont font = option.font;
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(memory ? QColor(Qt::red) : QColor(Qt::blue));
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

} // namespace

TForm_setup_activator::TForm_setup_activator(Program& prog, QWidget* parent) : QDialog(parent), m_prog(prog)
{
    setObjectName(QStringLiteral("Form_setup_activator"));
    setWindowTitle(QStringLiteral("Setup"));
    buildLayout();

    wireStationSetup();
    wireTagCombo(TagCombo::MyKoru, &TForm_setup_activator::ComboBox_TAG_MON_KORUChange);
    wireTagCombo(TagCombo::HisKoru, &TForm_setup_activator::ComboBox_TAG_HIS_KORU_REFChange);
    wireTagCombo(TagCombo::Wff, &TForm_setup_activator::ComboBox_TAG_WFFChange);
    wireTagCombo(TagCombo::Rig, &TForm_setup_activator::ComboBox_rigChange);
    ConnectGuarded(m_prog.dialogs, SpeedButton_Ajout_Champ_KORU, &QToolButton::clicked, this,
            &TForm_setup_activator::SpeedButton_Ajout_Champ_KORUClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_ajout_champ_S2S, &QToolButton::clicked, this,
            &TForm_setup_activator::SpeedButton_ajout_champ_S2SClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_ajout_champ_WFF, &QToolButton::clicked, this,
            &TForm_setup_activator::SpeedButton_ajout_champ_WFFClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_ajout_champ_rig, &QToolButton::clicked, this,
            &TForm_setup_activator::SpeedButton_ajout_champ_rigClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_ambulance_MON_KORU, &QToolButton::clicked, this,
            &TForm_setup_activator::SpeedButton_ambulance_MON_KORUClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_ambulance_HIS_KORU, &QToolButton::clicked, this,
            &TForm_setup_activator::SpeedButton_ambulance_HIS_KORUClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_Ambulance_WFF, &QToolButton::clicked, this,
            &TForm_setup_activator::SpeedButton_Ambulance_WFFClick);
    ConnectGuarded(m_prog.dialogs, SpeedButton_ambulance_rig, &QToolButton::clicked, this,
            &TForm_setup_activator::SpeedButton_ambulance_rigClick);
    ConnectGuarded(m_prog.dialogs, BitBtnOK, &QPushButton::clicked, this, [this] {
        BitBtnOKClick();
        accept();
    });
    ConnectGuarded(m_prog.dialogs, BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    m_place = new PlaceKeeper(this);
    FormCreate();
}

TForm_setup_activator::~TForm_setup_activator() = default;

void TForm_setup_activator::wireStationSetup()
{
    // The controls show the program's station set-up as it is now (the default tag lists until
    // the settings give others)...
    for (StationField f : {StationField::Operator, StationField::Comments, StationField::Tags})
        followStationSetup(f);
    // ... edit it...
    StationSetupHolder& st = m_prog.station;
    Dialogs& d = m_prog.dialogs;
    ConnectGuarded(d, Edit_op_A, &QLineEdit::textChanged, &st, [&st](const QString& v) { st.setOperator(v); });
    ConnectGuarded(d, Edit_Stn_CALLSIGN, &QLineEdit::textChanged, &st, [&st](const QString& v) { st.setStationCall(v); });
    ConnectGuarded(d, Edit_monloc, &QLineEdit::textChanged, &st, [&st](const QString& v) { st.setOwnLocator(v); });
    ConnectGuarded(d, Edit_PWR, &QLineEdit::textChanged, &st, [&st](const QString& v) { st.setPower(v); });
    ConnectGuarded(d, Edit_stn_description, &QLineEdit::textChanged, &st, [&st](const QString& v) { st.setDescription(v); });
    for (QCheckBox* c : {CheckBox_NOM, CheckBox_LOC, CheckBox_S2S})
        ConnectGuarded(d, c, &QCheckBox::toggled, this, [this] {
            m_prog.station.setComments(CheckBox_NOM->isChecked(), CheckBox_LOC->isChecked(), CheckBox_S2S->isChecked());
        });
    for (TagCombo which : {TagCombo::MyKoru, TagCombo::HisKoru, TagCombo::Wff, TagCombo::Rig}) {
        QComboBox* c = tagCombo(which);
        ConnectGuarded(d, c, &QComboBox::editTextChanged, this, [this, which] { pushTag(which); });
        ConnectGuarded(d, c->model(), &QAbstractItemModel::rowsInserted, this, [this, which] { pushTag(which); });
        ConnectGuarded(d, c->model(), &QAbstractItemModel::rowsRemoved, this, [this, which] { pushTag(which); });
    }
    // ... and follow it when another routine sets it.
    ConnectGuarded(d, &st, &StationSetupHolder::changed, this, &TForm_setup_activator::followStationSetup);
}

void TForm_setup_activator::pushTag(TagCombo which)
{
    if (m_following)
        return;
    QComboBox* c = tagCombo(which);
    TagChoice t;
    for (int i = 0; i < c->count(); ++i)
        t.items << c->itemText(i);
    t.text = c->currentText();
    m_prog.station.setTag(which, t);
}

void TForm_setup_activator::followStationSetup(StationField what)
{
    const StationSetup& v = m_prog.station.value();
    auto follow = [](QLineEdit* e, const QString& text) {
        if (e->text() != text)
            e->setText(text);
    };
    switch (what) {
    case StationField::Operator:
    case StationField::StationCall:
    case StationField::OwnLocator:
    case StationField::Power:
    case StationField::Description:
        follow(Edit_op_A, v.Operator);
        follow(Edit_Stn_CALLSIGN, v.StationCall);
        follow(Edit_monloc, v.OwnLocator);
        follow(Edit_PWR, v.Power);
        follow(Edit_stn_description, v.Description);
        break;
    case StationField::Comments: {
        // The boxes take the three options at once: a box's own handler would otherwise store
        // the others' old states.
        const QSignalBlocker name(CheckBox_NOM), locator(CheckBox_LOC), s2s(CheckBox_S2S);
        CheckBox_NOM->setChecked(v.CommentName);
        CheckBox_LOC->setChecked(v.CommentLocator);
        CheckBox_S2S->setChecked(v.CommentS2S);
        break;
    }
    case StationField::Tags:
        for (TagCombo which : {TagCombo::MyKoru, TagCombo::HisKoru, TagCombo::Wff, TagCombo::Rig}) {
            QComboBox* c = tagCombo(which);
            const TagChoice& t = v.tag(which);
            QStringList items;
            for (int i = 0; i < c->count(); ++i)
                items << c->itemText(i);
            if (items == t.items && c->currentText() == t.text)
                continue;
            m_following = true;
            if (items != t.items) {
                c->clear();
                c->addItems(t.items);
            }
            const int pos = t.items.indexOf(t.text);
            if (pos >= 0)
                c->setCurrentIndex(pos);
            c->setEditText(t.text);
            m_following = false;
        }
        break;
    case StationField::ShownTags:
        break;
    }
}

void TForm_setup_activator::buildLayout()
{
    auto* columns = new QHBoxLayout();

    // Station group: each edit with the ADIF field it feeds beside it.
    GroupBox2 = Named(new QGroupBox(QStringLiteral("Station"), this), "GroupBox2");
    auto* station = new QGridLayout(GroupBox2);
    auto stationRow = [&](int row, QLabel* caption, const char* editName, QLabel* tag) {
        auto* e = Named(new QLineEdit(GroupBox2), editName);
        station->addWidget(caption, row, 0);
        station->addWidget(e, row, 1);
        station->addWidget(tag, row, 2);
        return e;
    };
    Label_stn = Named(new QLabel(QStringLiteral("Opérateur"), GroupBox2), "Label_stn");
    Label_Stn_sur_air = Named(new QLabel(QStringLiteral("Indicatif station"), GroupBox2), "Label_Stn_sur_air");
    Label_MON_LOC = Named(new QLabel(QStringLiteral("Mon locator"), GroupBox2), "Label_MON_LOC");
    Label_PWR = Named(new QLabel(QStringLiteral("Puissance"), GroupBox2), "Label_PWR");
    Label_description = Named(new QLabel(QStringLiteral("Description"), GroupBox2), "Label_description");
    Label_RIG = TagLabel(QStringLiteral("<RIG>"), GroupBox2, "Label_RIG");
    Edit_op_A = stationRow(0, Label_stn, "Edit_op_A",
                           TagLabel(QStringLiteral("<OPERATOR>"), GroupBox2, "Label_ADIF_OPERATOR"));
    Edit_Stn_CALLSIGN = stationRow(1, Label_Stn_sur_air, "Edit_Stn_CALLSIGN",
                                   TagLabel(QStringLiteral("<STATION_CALLSIGN>"), GroupBox2, "Label_ADIF_STATION_CALLSIGN"));
    Edit_monloc = stationRow(2, Label_MON_LOC, "Edit_monloc",
                             TagLabel(QStringLiteral("<MY_GRIDSQUARE>"), GroupBox2, "Label_ADIF_MY_GRIDSQUARE"));
    Edit_PWR = stationRow(3, Label_PWR, "Edit_PWR", TagLabel(QStringLiteral("<POWER>"), GroupBox2, "Label_ADIF_POWER"));
    Edit_stn_description = stationRow(4, Label_description, "Edit_stn_description", Label_RIG);
    for (QLineEdit* e : {Edit_op_A, Edit_Stn_CALLSIGN, Edit_monloc})
        e->setValidator(new UpperCaseInput(e));
    // However small the window is made, each field shows a whole value: a callsign of 15
    // characters, a locator of 6, a power of 6; the description as much as a callsign.
    for (auto [e, characters] : {std::pair{Edit_op_A, 15}, std::pair{Edit_Stn_CALLSIGN, 15}, std::pair{Edit_monloc, 6},
                                 std::pair{Edit_PWR, 6}, std::pair{Edit_stn_description, 15}})
        e->setMinimumWidth(LineEditWidthFor(e, characters));
    Edit_PWR->setText(QStringLiteral("5"));
    station->setRowStretch(5, 1);

    // COMMENT group, below the station group.
    GroupBox_Comment = Named(new QGroupBox(QStringLiteral("Export balise ADIF \"<COMMENT>\""), this), "GroupBox_Comment");
    auto* comment = new QHBoxLayout(GroupBox_Comment);
    auto check = [&](const char* name, const QString& caption) {
        auto* c = Named(new QCheckBox(caption, GroupBox_Comment), name);
        comment->addWidget(c);
        return c;
    };
    CheckBox_NOM = check("CheckBox_NOM", QStringLiteral("NOM"));
    CheckBox_LOC = check("CheckBox_LOC", QStringLiteral("LOCATOR"));
    CheckBox_S2S = check("CheckBox_S2S", QStringLiteral("S2S"));
    comment->addStretch(1);

    auto* left = new QVBoxLayout();
    left->addWidget(GroupBox2);
    left->addWidget(GroupBox_Comment);
    columns->addLayout(left, 3);

    // ADIF tag group: caption, combo, add and restore buttons per tag.
    GroupBox3 = Named(new QGroupBox(QStringLiteral("Balises ADIF"), this), "GroupBox3");
    auto* tags = new QGridLayout(GroupBox3);
    struct TagRow {
        QLabel** caption;
        const char* captionName;
        const char* captionText;
        QComboBox** combo;
        const char* comboName;
        QToolButton** add;
        const char* addName;
        QToolButton** restore;
        const char* restoreName;
    };
    const TagRow rows[] = {
        {&Label_champ_ADIF_KORU, "Label_champ_ADIF_KORU", "Ma réf. KORU", &ComboBox_TAG_MON_KORU,
         "ComboBox_TAG_MON_KORU", &SpeedButton_Ajout_Champ_KORU, "SpeedButton_Ajout_Champ_KORU",
         &SpeedButton_ambulance_MON_KORU, "SpeedButton_ambulance_MON_KORU"},
        {&Label_Champ_ADIF_S2S, "Label_Champ_ADIF_S2S", "Sa réf. KORU (S2S)", &ComboBox_TAG_HIS_KORU_REF,
         "ComboBox_TAG_HIS_KORU_REF", &SpeedButton_ajout_champ_S2S, "SpeedButton_ajout_champ_S2S",
         &SpeedButton_ambulance_HIS_KORU, "SpeedButton_ambulance_HIS_KORU"},
        {&Label_Champ_FFF, "Label_Champ_FFF", "Ma réf. WFF", &ComboBox_TAG_WFF, "ComboBox_TAG_WFF",
         &SpeedButton_ajout_champ_WFF, "SpeedButton_ajout_champ_WFF", &SpeedButton_Ambulance_WFF,
         "SpeedButton_Ambulance_WFF"},
        {&Label_champ_adif_rig, "Label_champ_adif_rig", "Description station", &ComboBox_rig, "ComboBox_rig",
         &SpeedButton_ajout_champ_rig, "SpeedButton_ajout_champ_rig", &SpeedButton_ambulance_rig,
         "SpeedButton_ambulance_rig"},
    };
    int row = 0;
    for (const TagRow& r : rows) {
        *r.caption = Named(new QLabel(QString::fromUtf8(r.captionText), GroupBox3), r.captionName);
        auto* c = Named(new QComboBox(GroupBox3), r.comboName);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert); // only the add button adds to the list
        c->setCompleter(nullptr);                // the text is what the operator typed
        c->setValidator(new UpperCaseInput(c));
        c->setMaxVisibleItems(12);
        c->setMinimumContentsLength(22);
        *r.combo = c;
        *r.add = Named(new QToolButton(GroupBox3), r.addName);
        (*r.add)->setText(QStringLiteral("+"));
        (*r.add)->setToolTip(QStringLiteral("Ajouter la balise saisie à la liste"));
        *r.restore = Named(new QToolButton(GroupBox3), r.restoreName);
        (*r.restore)->setText(QStringLiteral("↺"));
        (*r.restore)->setToolTip(QStringLiteral("Rétablir la liste d'origine"));
        tags->addWidget(*r.caption, row, 0, 1, 3);
        tags->addWidget(c, row + 1, 0);
        tags->addWidget(*r.add, row + 1, 1);
        tags->addWidget(*r.restore, row + 1, 2);
        row += 2;
    }
    tags->setRowStretch(row, 1);
    columns->addWidget(GroupBox3, 3);

    buildKeyerGroup();
    columns->addWidget(GroupBox_keyer, 4);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(BitBtn_macros);
    buttons->addStretch(1);
    BitBtnOK = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtnOK");
    BitBtnOK->setDefault(true);
    BitBtn2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    buttons->addWidget(BitBtnOK);
    buttons->addWidget(BitBtn2);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(columns, 1);
    outer->addLayout(buttons);
    resize(880, 300);
}

void TForm_setup_activator::buildKeyerGroup()
{
    GroupBox_keyer = Named(new QGroupBox(QStringLiteral("Keyer"), this), "GroupBox_keyer");
    auto* grid = new QGridLayout(GroupBox_keyer);
    CheckBox_Keyer_on = Named(new QCheckBox(QStringLiteral("Keyer"), GroupBox_keyer), "CheckBox_Keyer_on");
    Label_keyer_On_OFF = Named(new QLabel(QStringLiteral("OFF"), GroupBox_keyer), "Label_keyer_On_OFF");
    ComboBox_com_keyer = Named(new QComboBox(GroupBox_keyer), "ComboBox_com_keyer");
    ComboBox_com_keyer->setEditable(true);
    ComboBox_com_keyer->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_com_keyer->setCompleter(nullptr); // a typed fragment is never completed into a port
    // Its width does not depend on the names of the ports present.
    ComboBox_com_keyer->setMinimumContentsLength(10);
    ComboBox_com_keyer->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Label_etat_port_keyer = Named(new QLabel(QStringLiteral("--"), GroupBox_keyer), "Label_etat_port_keyer");
    Label_etat_port_keyer->setTextFormat(Qt::PlainText);
    Button_cw_speed = Named(new QPushButton(QStringLiteral("CW speed"), GroupBox_keyer), "Button_cw_speed");
    Button_poids = Named(new QPushButton(QStringLiteral("Test"), GroupBox_keyer), "Button_poids");
    Label_poids = Named(new QLabel(QStringLiteral("Poids"), GroupBox_keyer), "Label_poids");
    ComboBox_weight = Named(new QComboBox(GroupBox_keyer), "ComboBox_weight");
    ComboBox_weight->addItems(CwWeightChoices());
    ComboBox_weight->setCurrentIndex(0);

    StringGrid_memoires = Named(new QTableWidget(10, 2, GroupBox_keyer), "StringGrid_memoires");
    StringGrid_memoires->horizontalHeader()->hide();
    StringGrid_memoires->verticalHeader()->hide();
    StringGrid_memoires->verticalHeader()->setMinimumSectionSize(1);
    StringGrid_memoires->setColumnWidth(0, 70);
    StringGrid_memoires->setColumnWidth(1, 280);
    StringGrid_memoires->setItemDelegate(new MemoryCellDelegate(StringGrid_memoires));
    StringGrid_memoires->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid_memoires->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed);
    const QString labels[10] = {
        QStringLiteral("            Fn"), QStringLiteral("       F1"), QStringLiteral("       F2"),
        QStringLiteral("       F3"),      QStringLiteral("       F4"), QStringLiteral("       F5"),
        QStringLiteral("       F6"),      QStringLiteral("       F7"), QStringLiteral("   INSERT"),
        QStringLiteral("   \"+\" PLUS"),
    };
    for (int row = 0; row < 10; ++row) {
        StringGrid_memoires->setRowHeight(row, 17);
        auto* label = new QTableWidgetItem(labels[row]);
        label->setFlags(Qt::ItemIsEnabled);
        StringGrid_memoires->setItem(row, 0, label);
        auto* memory = new QTableWidgetItem(row == 0 ? QStringLiteral("                       Messages") : QString());
        if (row == 0)
            memory->setFlags(Qt::ItemIsEnabled);
        StringGrid_memoires->setItem(row, 1, memory);
    }
    StringGrid_memoires->setMinimumSize(70 + 280 + 2 * StringGrid_memoires->frameWidth() + 4,
                                        10 * 17 + 2 * StringGrid_memoires->frameWidth() + 2);

    grid->addWidget(CheckBox_Keyer_on, 0, 0);
    grid->addWidget(Label_keyer_On_OFF, 0, 1);
    grid->addWidget(ComboBox_com_keyer, 0, 2);
    grid->addWidget(Label_etat_port_keyer, 0, 3);
    grid->addWidget(Button_cw_speed, 1, 0);
    grid->addWidget(Button_poids, 1, 1);
    grid->addWidget(Label_poids, 1, 2, Qt::AlignRight);
    grid->addWidget(ComboBox_weight, 1, 3);
    grid->addWidget(StringGrid_memoires, 2, 0, 1, 4);
    grid->setRowStretch(3, 1);

    // Outside the group box, beside OK and Cancel.
    BitBtn_macros = Named(new QPushButton(QStringLiteral("Macros"), this), "BitBtn_macros");
    // Nothing of the keyer works until it is handed over.
    GroupBox_keyer->hide();
    BitBtn_macros->hide();

    Dialogs& d = m_prog.dialogs;
    // clicked: a mouse click and a keyboard toggle, never a change made by code.
    ConnectGuarded(d, CheckBox_Keyer_on, &QCheckBox::clicked, this, &TForm_setup_activator::CheckBox_Keyer_onClick);
    ConnectGuarded(d, ComboBox_com_keyer, &QComboBox::editTextChanged, this,
                   &TForm_setup_activator::ComboBox_com_keyerChange);
    ConnectGuarded(d, Button_cw_speed, &QPushButton::clicked, this, [this] { emit speedWindowRequested(); });
    ConnectGuarded(d, Button_poids, &QPushButton::clicked, this, &TForm_setup_activator::Button_poidsClick);
    ConnectGuarded(d, BitBtn_macros, &QPushButton::clicked, this, &TForm_setup_activator::BitBtn_macrosClick);

    // The weight and the memories edit the program's keyer settings and follow them.
    followKeyerSettings(KeyerField::Weight);
    followKeyerSettings(KeyerField::Memories);
    KeyerSettingsHolder& keyer = m_prog.keyer;
    ConnectGuarded(d, ComboBox_weight, &QComboBox::currentTextChanged, &keyer,
                   [&keyer](const QString& w) { keyer.setWeight(w); });
    ConnectGuarded(d, StringGrid_memoires, &QTableWidget::itemChanged, &keyer, [&keyer](QTableWidgetItem* item) {
        if (item->column() == 1)
            keyer.setMemory(item->row(), item->text());
    });
    ConnectGuarded(d, &keyer, &KeyerSettingsHolder::changed, this, &TForm_setup_activator::followKeyerSettings);
}

void TForm_setup_activator::wireTagCombo(TagCombo which, void (TForm_setup_activator::*change)())
{
    QComboBox* c = tagCombo(which);
    HandledText* handled = &m_handled[Index(which)];
    auto run = [this, c, handled, change] {
        handled->text = c->currentText();
        handled->valid = true;
        (this->*change)();
    };
    // Typing.
    ConnectGuarded(m_prog.dialogs, c->lineEdit(), &QLineEdit::textEdited, this, run);
    // Picking from the list (also the combo's own pick when editing ends on a list entry's text):
    // runs only when the text differs from the one the handler last saw.
    ConnectGuarded(m_prog.dialogs, c, &QComboBox::activated, this, [c, handled, run] {
        if (handled->valid && handled->text == c->currentText())
            return;
        run();
    });
    ConnectGuarded(m_prog.dialogs, c, &QComboBox::editTextChanged, this, [handled](const QString& t) {
        if (handled->valid && handled->text != t)
            handled->valid = false;
    });
}

void TForm_setup_activator::FormCreate()
{
    // The tag lists show the station set-up's, which start as the default lists.
}

QComboBox* TForm_setup_activator::tagCombo(TagCombo which) const
{
    switch (which) {
    case TagCombo::MyKoru:
        return ComboBox_TAG_MON_KORU;
    case TagCombo::HisKoru:
        return ComboBox_TAG_HIS_KORU_REF;
    case TagCombo::Wff:
        return ComboBox_TAG_WFF;
    case TagCombo::Rig:
        return ComboBox_rig;
    }
    return nullptr;
}

TagTexts TForm_setup_activator::tagTexts() const
{
    return {ComboBox_TAG_MON_KORU->currentText(), ComboBox_TAG_HIS_KORU_REF->currentText(),
            ComboBox_TAG_WFF->currentText(), ComboBox_rig->currentText()};
}

bool TForm_setup_activator::Tags_distinct() const
{
    return ::Tags_distinct(tagTexts());
}

// ---- Tag changes ----

void TForm_setup_activator::ComboBox_TAG_MON_KORUChange()
{
    if (Tags_distinct()) {
        m_prog.station.setShownMyKoruTag(ComboBox_TAG_MON_KORU->currentText());
    } else {
        m_prog.dialogs.showMessage(m_prog.msg.MSG_Balise_utilisee);
    }
}

void TForm_setup_activator::ComboBox_TAG_HIS_KORU_REFChange()
{
    if (!Tags_distinct())
        m_prog.dialogs.showMessage(m_prog.msg.MSG_Balise_utilisee);
}

void TForm_setup_activator::ComboBox_TAG_WFFChange()
{
    if (Tags_distinct()) {
        m_prog.station.setShownWffTag(ComboBox_TAG_WFF->currentText());
    } else {
        m_prog.dialogs.showMessage(m_prog.msg.MSG_Balise_utilisee + QStringLiteral("  ") +
                                   ComboBox_TAG_WFF->currentText());
    }
}

void TForm_setup_activator::ComboBox_rigChange()
{
    if (!Tags_distinct())
        m_prog.dialogs.showMessage(m_prog.msg.MSG_Balise_utilisee);
    Label_RIG->setText(ComboBox_rig->currentText());
}

// ---- Add and restore ----

void TForm_setup_activator::addTag(TagCombo which)
{
    QComboBox* c = tagCombo(which);
    const QString tag = c->currentText();
    if (!IsAddableTag(tag)) {
        m_prog.dialogs.showMessage(m_prog.msg.br_missing_msg);
        return;
    }
    c->addItem(tag);
    c->setCurrentIndex(c->count() - 1);
}

void TForm_setup_activator::restoreTags(TagCombo which)
{
    QComboBox* c = tagCombo(which);
    c->clear();
    c->clearEditText();
    c->addItems(DefaultTagList(which));
    c->setCurrentIndex(0);
}

void TForm_setup_activator::SpeedButton_Ajout_Champ_KORUClick() { addTag(TagCombo::MyKoru); }
void TForm_setup_activator::SpeedButton_ajout_champ_S2SClick() { addTag(TagCombo::HisKoru); }
void TForm_setup_activator::SpeedButton_ajout_champ_WFFClick() { addTag(TagCombo::Wff); }
void TForm_setup_activator::SpeedButton_ajout_champ_rigClick() { addTag(TagCombo::Rig); }
void TForm_setup_activator::SpeedButton_ambulance_MON_KORUClick() { restoreTags(TagCombo::MyKoru); }
void TForm_setup_activator::SpeedButton_ambulance_HIS_KORUClick() { restoreTags(TagCombo::HisKoru); }
void TForm_setup_activator::SpeedButton_Ambulance_WFFClick() { restoreTags(TagCombo::Wff); }
void TForm_setup_activator::SpeedButton_ambulance_rigClick() { restoreTags(TagCombo::Rig); }

// ---- Keyer ----

void TForm_setup_activator::attachKeyer(Keyer* keyer, MorseSender* sender)
{
    m_keyer = keyer;
    m_sender = sender;
    GroupBox_keyer->setVisible(m_keyer != nullptr);
    if (!m_keyer) {
        BitBtn_macros->hide();
        return;
    }
    {
        // The ports present now; the port is the one the keyer settings name.
        const QSignalBlocker block(ComboBox_com_keyer);
        ComboBox_com_keyer->clear();
        ComboBox_com_keyer->addItems(m_keyer->Fill_COM_ports());
    }
    showKeyerPort();
    ConnectGuarded(m_prog.dialogs, m_keyer, &Keyer::viewChanged, this, &TForm_setup_activator::showKeyerView);
    showKeyerView();
}

void TForm_setup_activator::showKeyerView()
{
    if (!m_keyer)
        return;
    const KeyerGroupView& v = m_keyer->view;
    {
        const QSignalBlocker block(CheckBox_Keyer_on);
        CheckBox_Keyer_on->setChecked(v.checked);
    }
    Label_keyer_On_OFF->setText(v.onOff);
    for (QWidget* w : std::initializer_list<QWidget*>{Button_cw_speed, Button_poids, ComboBox_weight, BitBtn_macros,
                                                      StringGrid_memoires, Label_poids})
        w->setVisible(v.controlsVisible);
    Label_etat_port_keyer->setText(v.portStatus);
}

void TForm_setup_activator::showKeyerPort()
{
    const QString name = m_prog.keyer.value().port;
    if (ComboBox_com_keyer->currentText() == name)
        return;
    const QSignalBlocker block(ComboBox_com_keyer);
    const int listed = ComboBox_com_keyer->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ComboBox_com_keyer->setCurrentIndex(listed);
    ComboBox_com_keyer->setEditText(name);
}

void TForm_setup_activator::followKeyerSettings(KeyerField what)
{
    const KeyerSettings& v = m_prog.keyer.value();
    switch (what) {
    case KeyerField::Switch:
        showKeyerPort();
        break;
    case KeyerField::Weight: {
        const QSignalBlocker block(ComboBox_weight);
        ComboBox_weight->setCurrentIndex(ComboBox_weight->findText(v.weight));
        break;
    }
    case KeyerField::Memories: {
        const QSignalBlocker block(StringGrid_memoires);
        for (int n = 1; n <= 9; ++n)
            if (memoryText(n) != v.memory(n))
                setMemoryText(n, v.memory(n));
        break;
    }
    case KeyerField::Speed:
        break;
    }
}

QString TForm_setup_activator::memoryText(int n) const
{
    if (n < 1 || n > 9)
        return {};
    const QTableWidgetItem* item = StringGrid_memoires->item(n, 1);
    return item ? item->text() : QString();
}

void TForm_setup_activator::setMemoryText(int n, const QString& text)
{
    if (n < 1 || n > 9)
        return;
    if (QTableWidgetItem* item = StringGrid_memoires->item(n, 1))
        item->setText(text);
    else
        StringGrid_memoires->setItem(n, 1, new QTableWidgetItem(text));
}

int TForm_setup_activator::keyerPortIndex() const
{
    return ComboBox_com_keyer->currentIndex();
}

void TForm_setup_activator::CheckBox_Keyer_onClick(bool checked)
{
    if (!m_keyer)
        return;
    m_prog.keyer.setOn(checked);
    // Set again as it was: the keyer shows its own state again.
    showKeyerView();
}

void TForm_setup_activator::ComboBox_com_keyerChange(const QString& text)
{
    if (!m_keyer)
        return;
    m_prog.keyer.setPort(text);
}

void TForm_setup_activator::Button_poidsClick()
{
    if (!m_sender)
        return;
    const KeyerSettings& v = m_prog.keyer.value();
    m_sender->Compute_CW_timing(v.speed, v.weight);
    m_sender->Send_CW_text(QStringLiteral("TEST"));
}

void TForm_setup_activator::BitBtn_macrosClick()
{
    m_prog.dialogs.question(CwMacroHelpText(), MsgKind::Custom, BtnOK, QPoint(x() + width() / 2 - 70, y() + 380));
}

// ---- Closing: OK, Cancel, Esc and the close box all pass here ----

bool TForm_setup_activator::FormCloseQuery()
{
    if (Tags_distinct())
        return true;
    m_prog.dialogs.showMessage(m_prog.msg.MSG_Balise_utilisee);
    return false;
}

void TForm_setup_activator::BitBtnOKClick()
{
}

void TForm_setup_activator::done(int r)
{
    if (isVisible() && !FormCloseQuery())
        return;
    QDialog::done(r);
}

void TForm_setup_activator::closeEvent(QCloseEvent* event)
{
    if (isVisible() && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TForm_setup_activator::applySettings(const StoredSettings& s)
{
    m_place->apply(s.place(StoredWindow::Form_setup_activator));
    // The description's tag label shows the rig list's text as the settings leave it.
    Label_RIG->setText(ComboBox_rig->currentText());
}

void TForm_setup_activator::captureSettings(StoredSettings& s) const
{
    s.setPlace(StoredWindow::Form_setup_activator, m_place->shownPlace());
    // The port list's position of the port chosen (the port itself is kept by its name).
    s.ComboPort = keyerPortIndex();
}

const TextTargets<TForm_setup_activator>& TForm_setup_activator::textTargets()
{
    using S = TForm_setup_activator;
    static const TextTargets<TForm_setup_activator> targets = {
        {"Groupbox2", "Label_stn.caption", Caption(&S::Label_stn)},
        {"Groupbox2", "Label_Stn_sur_air.caption", Caption(&S::Label_Stn_sur_air)},
        {"Groupbox2", "Label_MON_LOC.caption", Caption(&S::Label_MON_LOC)},
        {"Groupbox2", "Label_Poids.caption", Caption(&S::Label_poids)},
        {"Groupbox2", "Edit_op.Hint", Hint(&S::Edit_op_A)},
        {"Groupbox2", "Edit_Stn.Hint", Hint(&S::Edit_Stn_CALLSIGN)},
        {"PaGroupbox2nel2", "Edit_PWR.Hint", Hint(&S::Edit_PWR)},
        {"Groupbox2", "Edit_monloc.Hint", Hint(&S::Edit_monloc)},
        {"Groupbox3", "Groupbox3.caption", Caption(&S::GroupBox3)},
        {"Groupbox3", "Label_champ_ADIF_KORU.caption", Caption(&S::Label_champ_ADIF_KORU)},
        {"Groupbox3", "Label_Champ_ADIF_FFF.caption", Caption(&S::Label_Champ_FFF)},
        {"Groupbox3", "Label_champ_adif_rig.caption", Caption(&S::Label_champ_adif_rig)},
        {"Groupbox3", "Label_champ_adif_S2S.caption", Caption(&S::Label_Champ_ADIF_S2S)},
        {"Groupbox3", "ComboBox_TAG_MON_KORU.hint", Hint(&S::ComboBox_TAG_MON_KORU)},
        {"Groupbox3", "ComboBox_FFF.hint", Hint(&S::ComboBox_TAG_WFF)},
        {"Groupbox3", "ComboBox_rig.hint", Hint(&S::ComboBox_rig)},
        {"Groupbox3", "ComboBox_CHAMP_ADIF_S2S.hint", Hint(&S::ComboBox_TAG_HIS_KORU_REF)},
        {"Groupbox3", "SpeedButton_ajout_champ_WFF.hint", Hint(&S::SpeedButton_ajout_champ_WFF)},
        {"Groupbox3", "SpeedButton_Ambulance_WFF.hint", Hint(&S::SpeedButton_Ambulance_WFF)},
        {"Groupbox3", "SpeedButton_ajout_champ_rig.hint", Hint(&S::SpeedButton_ajout_champ_rig)},
        {"Groupbox3", "SpeedButton_ambulance_rig.hint", Hint(&S::SpeedButton_ambulance_rig)},
        {"Groupbox3", "SpeedButton_ajout_champ_S2S.hint", Hint(&S::SpeedButton_ajout_champ_S2S)},
        {"Groupbox3", "SpeedButton_ambulance_S2S.hint", Hint(&S::SpeedButton_ambulance_HIS_KORU)},
        {"GroupBox_Comment", "Caption", Caption(&S::GroupBox_Comment)},
        {"GroupBox_Comment", "CheckBox_NOM", Caption(&S::CheckBox_NOM)},
        {"GroupBox_Comment", "CheckBox_LOC", Caption(&S::CheckBox_LOC)},
        {"GroupBox_Comment", "CheckBox_S2S", Caption(&S::CheckBox_S2S)},
    };
    return targets;
}

void TForm_setup_activator::applyLanguage(const LanguageTexts& texts)
{
    ApplyTexts(*this, textTargets(), texts);
}
