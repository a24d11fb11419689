// The station set-up window (TForm_setup_activator): station data and ADIF tag choices.
#include "station/windows/StationSetupWindow.h"
#include "core/Program.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

TForm_setup_activator* Form_setup_activator = nullptr;

TForm_setup_activator::TForm_setup_activator(Program& prog, QWidget* parent) : QDialog(parent), m_prog(prog)
{
    Form_setup_activator = this;
    setObjectName(QStringLiteral("Form_setup_activator"));
    setWindowTitle(QStringLiteral("Setup"));
    auto* form = new QFormLayout(this);
    auto edit = [&](const char* name, const QString& label) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(label, e);
        return e;
    };
    Edit_op_A = edit("Edit_op_A", QStringLiteral("<OPERATOR>"));
    Edit_Stn_CALLSIGN = edit("Edit_Stn_CALLSIGN", QStringLiteral("<STATION_CALLSIGN>"));
    Edit_monloc = edit("Edit_monloc", QStringLiteral("<MY_GRIDSQUARE>"));
    Edit_PWR = edit("Edit_PWR", QStringLiteral("<POWER>"));
    Edit_PWR->setText(QStringLiteral("5"));
    Edit_stn_description = edit("Edit_stn_description", QStringLiteral("<RIG>"));
    auto combo = [&](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        form->addRow(c);
        return c;
    };
    ComboBox_TAG_MON_KORU = combo("ComboBox_TAG_MON_KORU");
    ComboBox_TAG_HIS_KORU_REF = combo("ComboBox_TAG_HIS_KORU_REF");
    ComboBox_TAG_WFF = combo("ComboBox_TAG_WFF");
    ComboBox_rig = combo("ComboBox_rig");
    auto check = [&](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        form->addRow(c);
        return c;
    };
    CheckBox_NOM = check("CheckBox_NOM", QStringLiteral("NOM"));
    CheckBox_LOC = check("CheckBox_LOC", QStringLiteral("LOCATOR"));
    CheckBox_S2S = check("CheckBox_S2S", QStringLiteral("S2S"));
    FormCreate();
}

TForm_setup_activator::~TForm_setup_activator()
{
    if (Form_setup_activator == this)
        Form_setup_activator = nullptr;
}

void TForm_setup_activator::FormCreate() {}
