// The station set-up window (TForm_setup_activator): station data and ADIF tag choices.
// Its controls are the only store of the station data; other code reads them here.
#pragma once
#include <QDialog>

class Program;
class QCheckBox;
class QComboBox;
class QLineEdit;

class TForm_setup_activator : public QDialog {
    Q_OBJECT
public:
    explicit TForm_setup_activator(Program& prog, QWidget* parent = nullptr);
    ~TForm_setup_activator() override;
    void FormCreate();

    // Station group.
    QLineEdit* Edit_op_A = nullptr;            // operator callsign
    QLineEdit* Edit_Stn_CALLSIGN = nullptr;    // station callsign on the air
    QLineEdit* Edit_monloc = nullptr;          // own locator
    QLineEdit* Edit_PWR = nullptr;             // power
    QLineEdit* Edit_stn_description = nullptr; // station description
    // ADIF tag group.
    QComboBox* ComboBox_TAG_MON_KORU = nullptr;
    QComboBox* ComboBox_TAG_HIS_KORU_REF = nullptr;
    QComboBox* ComboBox_TAG_WFF = nullptr;
    QComboBox* ComboBox_rig = nullptr;
    // COMMENT group.
    QCheckBox* CheckBox_NOM = nullptr;
    QCheckBox* CheckBox_LOC = nullptr;
    QCheckBox* CheckBox_S2S = nullptr;

private:
    Program& m_prog;
};

extern TForm_setup_activator* Form_setup_activator;
