// The station set-up window (TForm_setup_activator): station data and ADIF tag choices.
// Its controls edit the program's station set-up and follow it when another routine sets it.
#pragma once
#include "platform/qt/WindowTexts.h"
#include "station/KeyerSettings.h"
#include "station/StationSetup.h"
#include <QDialog>
#include <array>
#include <functional>

class Keyer;
class MorseSender;
class LanguageTexts;
class PlaceKeeper;
class Program;
struct StoredSettings;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TForm_setup_activator : public QDialog {
    Q_OBJECT
public:
    explicit TForm_setup_activator(Program& prog, QWidget* parent = nullptr);
    ~TForm_setup_activator() override;
    // Creation step: the four tag lists get their defaults.
    void FormCreate();

    // The window's place as the settings hold it (taken back at a save once it was shown, with
    // the port list's position); the description's tag label shows the rig list's text.
    void applySettings(const StoredSettings& s);
    void captureSettings(StoredSettings& s) const;
    void applyLanguage(const LanguageTexts& texts);
    static const TextTargets<TForm_setup_activator>& textTargets();

    // True when the current texts of the four tag combos are pairwise different.
    bool Tags_distinct() const;
    // The current texts of the four tag combos.
    TagTexts tagTexts() const;
    QComboBox* tagCombo(TagCombo which) const;

    // The keyer group works once the program hands over the keyer switch and the sender; the
    // port list is filled then. The group edits the program's keyer settings and follows them.
    void attachKeyer(Keyer* keyer, MorseSender* sender);
    // The text of memory n (1 to 9) as typed.
    QString memoryText(int n) const;
    void setMemoryText(int n, const QString& text);
    // The port box's list position.
    int keyerPortIndex() const;

    // Station group.
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label_stn = nullptr;
    QLabel* Label_Stn_sur_air = nullptr;
    QLabel* Label_MON_LOC = nullptr;
    QLabel* Label_PWR = nullptr;
    QLabel* Label_description = nullptr;
    QLineEdit* Edit_op_A = nullptr;            // operator callsign
    QLineEdit* Edit_Stn_CALLSIGN = nullptr;    // station callsign on the air
    QLineEdit* Edit_monloc = nullptr;          // own locator
    QLineEdit* Edit_PWR = nullptr;             // power
    QLineEdit* Edit_stn_description = nullptr; // station description
    QLabel* Label_RIG = nullptr;               // the description's tag, as chosen in ComboBox_rig
    // ADIF tag group.
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label_champ_ADIF_KORU = nullptr;
    QLabel* Label_Champ_ADIF_S2S = nullptr;
    QLabel* Label_Champ_FFF = nullptr;
    QLabel* Label_champ_adif_rig = nullptr;
    QComboBox* ComboBox_TAG_MON_KORU = nullptr;
    QComboBox* ComboBox_TAG_HIS_KORU_REF = nullptr;
    QComboBox* ComboBox_TAG_WFF = nullptr;
    QComboBox* ComboBox_rig = nullptr;
    QToolButton* SpeedButton_Ajout_Champ_KORU = nullptr;
    QToolButton* SpeedButton_ajout_champ_S2S = nullptr;
    QToolButton* SpeedButton_ajout_champ_WFF = nullptr;
    QToolButton* SpeedButton_ajout_champ_rig = nullptr;
    QToolButton* SpeedButton_ambulance_MON_KORU = nullptr;
    QToolButton* SpeedButton_ambulance_HIS_KORU = nullptr;
    QToolButton* SpeedButton_Ambulance_WFF = nullptr;
    QToolButton* SpeedButton_ambulance_rig = nullptr;
    // COMMENT group.
    QGroupBox* GroupBox_Comment = nullptr;
    QCheckBox* CheckBox_NOM = nullptr;
    QCheckBox* CheckBox_LOC = nullptr;
    QCheckBox* CheckBox_S2S = nullptr;
    // Keyer group.
    QGroupBox* GroupBox_keyer = nullptr;
    QCheckBox* CheckBox_Keyer_on = nullptr;
    QLabel* Label_keyer_On_OFF = nullptr;
    QComboBox* ComboBox_com_keyer = nullptr; // the serial port's name
    QLabel* Label_etat_port_keyer = nullptr;
    QPushButton* Button_cw_speed = nullptr;
    QPushButton* Button_poids = nullptr; // "Test"
    QComboBox* ComboBox_weight = nullptr;
    QLabel* Label_poids = nullptr;
    QTableWidget* StringGrid_memoires = nullptr; // the nine memories in column 1, rows 1 to 9
    QPushButton* BitBtn_macros = nullptr;
    // Buttons.
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtn2 = nullptr; // Cancel

public slots:
    // Operator changes of a tag combo's text (typing or picking).
    void ComboBox_TAG_MON_KORUChange();
    void ComboBox_TAG_HIS_KORU_REFChange();
    void ComboBox_TAG_WFFChange();
    void ComboBox_rigChange();
    // Add the typed tag to the combo's list.
    void SpeedButton_Ajout_Champ_KORUClick();
    void SpeedButton_ajout_champ_S2SClick();
    void SpeedButton_ajout_champ_WFFClick();
    void SpeedButton_ajout_champ_rigClick();
    // Restore one combo's default list.
    void SpeedButton_ambulance_MON_KORUClick();
    void SpeedButton_ambulance_HIS_KORUClick();
    void SpeedButton_Ambulance_WFFClick();
    void SpeedButton_ambulance_rigClick();
    // False (after telling the operator) while two tags are equal.
    bool FormCloseQuery();
    void BitBtnOKClick();
    // Keyer group. The check box's handler runs for a mouse click and a keyboard toggle alike.
    void CheckBox_Keyer_onClick(bool checked);
    void ComboBox_com_keyerChange(const QString& text);
    void Button_poidsClick();
    void BitBtn_macrosClick();

signals:
    // The operator asked for the speed window.
    void speedWindowRequested();

public:
    void done(int r) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void wireTagCombo(TagCombo which, void (TForm_setup_activator::*change)());
    void addTag(TagCombo which);
    void restoreTags(TagCombo which);
    void wireStationSetup();
    // Puts a tag combo's items and text into the station set-up.
    void pushTag(TagCombo which);
    // Brings the controls in step with the station set-up.
    void followStationSetup(StationField what);
    bool m_following = false;
    void buildKeyerGroup();
    // Copies what the keyer group must show to its controls; changes by code run no handler.
    void showKeyerView();
    // The keyer group's controls follow the program's keyer settings.
    void followKeyerSettings(KeyerField what);
    // Puts the port of the keyer settings in the port box: the listed port of that name, else
    // the name as typed text; with no name, no port (a port is only ever the operator's
    // choice). No handler runs.
    void showKeyerPort();
    Keyer* m_keyer = nullptr;
    MorseSender* m_sender = nullptr;

    Program& m_prog;
    PlaceKeeper* m_place = nullptr;
    // The text each tag combo had when its change handler last ran for an operator action;
    // lets a pick or an end of editing that changes nothing go by without a second run.
    struct HandledText {
        QString text;
        bool valid = false;
    };
    std::array<HandledText, 4> m_handled;
};
