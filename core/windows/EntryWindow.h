// The entry window (TForm2): the entry line and the controls of the next QSO, and the buttons
// and menus that reach every other function.
#pragma once
#include "core/entry/BandPlan.h"
#include "platform/qt/WindowTexts.h"
#include "station/StationSetup.h"
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <QTime>

class EntryClockControl;
class LanguageTexts;
class MorseSender;
class PlaceKeeper;
struct StoredSettings;

class MirrorControls;
class Program;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimeEdit;
class QTimer;
class QToolButton;
struct ImportTakeOver;
enum class ImportPlace;
struct SortHandOver;

class TForm2 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm2(Program& prog, QWidget* parent = nullptr);
    ~TForm2() override;

    // Creation steps (run by the constructor once the controls exist).
    void FormCreate();
    // The closing sequence: work file, export when unsaved, settings, end of the program. When a
    // file cannot be written, its error is shown and the operator is asked whether to close
    // anyway, naming what will not be on disk; the default answer keeps the program running.
    // Returns whether the program ends.
    bool FormClose();

    Program& program() { return m_prog; }

    // ---- Settings and language (EntrySettings.cpp) ----
    // The window's place (its width, top and left: its height is never kept) and the mode and
    // band positions, as the settings hold them; taken back at a save (the place once the
    // window was shown).
    void applySettings(const StoredSettings& s);
    void captureSettings(StoredSettings& s) const;
    // The texts of the language on the window's controls; the item of the language number is
    // the checked one of the language menu; the time-mode label follows the mode.
    void applyLanguage(const LanguageTexts& texts);
    static const TextTargets<TForm2>& textTargets();

    // The Morse sender that F1 to F7 key with (the memories are the program's keyer settings)
    // and where the log grid's selected name is read; handed over by the program. Without it
    // the keys send nothing.
    void attachMorse(MorseSender* sender, std::function<QString()> selectedName);
    // The one-second clock Timer2 as the sender stops and restores it.
    EntryClockControl& entryClock();
    // Sends memory n, upper-cased, with its macros; an error of the keyer is shown.
    void SendMorseMemory(int n);
    // True while a text is being keyed: no commit and no closing sequence run meanwhile.
    bool morseSending() const;

    // ---- Top panel (Panel1) ----
    QWidget* Panel1 = nullptr;
    QLabel* Label_Ma_REF_KORU = nullptr;
    QLineEdit* Edit_ref_KORU = nullptr;
    QLabel* Label_sommet = nullptr;
    QLabel* Label_ADIF_MY_KORU_REF = nullptr;
    QLabel* Label_Mon_WFF = nullptr;
    QLineEdit* Edit_FFF = nullptr;
    QLabel* Label_WFF = nullptr;
    QLabel* Label_station = nullptr;
    QLabel* Label_Locator = nullptr;
    QToolButton* SpeedButton_Charger_ADIF = nullptr;
    QToolButton* SpeedButton_Charger_CSV = nullptr;
    QToolButton* SpeedButton_workfile = nullptr;
    QToolButton* SpeedButton_Save_ADIF_CSV = nullptr;
    QToolButton* SpeedButton_temps_differe = nullptr;
    QToolButton* SpeedButton_Temps_Reel = nullptr;
    QLabel* Label_temps = nullptr;
    QToolButton* SpeedButton_zoom = nullptr;
    QToolButton* SpeedButton_stats = nullptr;
    QToolButton* SpeedButton_mail = nullptr;
    QToolButton* SpeedButton_help = nullptr;
    QPushButton* Button_Quit = nullptr;

    // ---- Middle panel (Panel4) ----
    QWidget* Panel4 = nullptr;
    QLabel* Label_Saisie = nullptr;
    QToolButton* SpeedButton1 = nullptr; // quick-entry examples
    QLineEdit* Edit_Saisie = nullptr;    // the entry line
    QPushButton* BitBtn1 = nullptr;      // "OK"
    QLabel* Label_Distance = nullptr;
    QLineEdit* Edit_QRB = nullptr;
    QLabel* Label_Beaming = nullptr;
    QLineEdit* Edit_QTF = nullptr;
    QLabel* Label_TIME = nullptr;
    QTimeEdit* DateTimePicker1 = nullptr; // QSO time, UTC
    QLabel* Label_DATE = nullptr;
    QDateEdit* DateTimePicker2 = nullptr; // QSO date
    QLabel* Label_MODE = nullptr;
    QComboBox* ComboBox_mode = nullptr;
    QLabel* Label_BANDE = nullptr;
    QComboBox* ComboBox_band = nullptr;
    QGroupBox* GroupBox_auto_inc = nullptr;
    QCheckBox* CheckBox_auto_inc_on = nullptr;
    QGroupBox* GroupBox_Interpolation = nullptr;
    QCheckBox* CheckBox_interpol_ON = nullptr;
    QTableWidget* StringGrid_HF = nullptr;
    QTableWidget* StringGrid_VHF = nullptr;
    QPushButton* BitBtn_HF = nullptr;
    QPushButton* BitBtn_VHF = nullptr;
    QLabel* Image1 = nullptr;

    // ---- Bottom panel (Panel5) ----
    QWidget* Panel5 = nullptr;
    QPushButton* BitBtn_nouveau_nom = nullptr;
    QLabel* Label_FICHIER = nullptr;
    QLabel* Label_nom_fichier = nullptr;
    QLabel* Label_KORU_REF_Database = nullptr;
    QLabel* Label_MAJ = nullptr;
    QLabel* Label_signature = nullptr;

    // ---- Menu ----
    QMenu* Langues1 = nullptr;
    QAction* FR1 = nullptr;
    QAction* EN1 = nullptr;
    QAction* SPanish1 = nullptr;
    QAction* Cseck1 = nullptr;
    QAction* Portugese1 = nullptr;
    QAction* OTHER1 = nullptr;
    QMenu* REF_KORU = nullptr;
    QAction* MisejourREFKORU1 = nullptr;
    QMenu* Setup1 = nullptr;
    QAction* Station = nullptr;
    QAction* KORUWATCH1 = nullptr;
    QAction* Plandebandes1 = nullptr;
    QMenu* Infos1 = nullptr;
    QAction* R1 = nullptr;

    // ---- Non-visual ----
    QTimer* Timer2 = nullptr; // the one-second clock of real-time mode

public slots:
    // ---- Window shell: dispatch handlers (EntryWindow.cpp) ----
    void BitBtn_nouveau_nomClick();
    void SpeedButton_helpClick();
    void SpeedButton_zoomClick();
    void FR1Click();
    void EN1Click();
    void SPanish1Click();
    void Cseck1Click();
    void Portugese1Click();
    void OTHER1Click();
    void ComboBox_bandClick();
    void ComboBox_modeClick();
    void DateTimePicker2Change();
    void SpeedButton1Click();
    void StationClick();
    void SpeedButton_Charger_ADIFClick();
    void SpeedButton_Charger_CSVClick();
    void SpeedButton_workfileClick();
    void SpeedButton_Save_ADIF_CSVClick();
    void Label_stationClick();
    void SpeedButton_mailClick();
    void SpeedButton_statsClick();
    void KORUWATCH1Click();
    void Plandebandes1Click();
    void MisejourREFKORU1Click();
    void R1Click();
    void Button_QuitClick();
    void Image1MouseDown(Qt::MouseButton button);
    // The new-log-name prompt.
    void AskNewFileName();

    // ---- Entry line (EntryLine.cpp) ----
    // Key-down of the entry line; returns true when the key is consumed.
    bool Edit_SaisieKeyDown(int key, Qt::KeyboardModifiers shift);
    // Key-press of the entry line with the typed character; returns true when consumed.
    bool Edit_SaisieKeyPress(QChar& key);
    void Edit_SaisieChange();
    void BitBtn1Click();
    // Parses the line; commits it, or rebuilds it with the faulty word selected and a sound,
    // or refuses it (no band or mode, no callsign) as typed. Returns whether the QSO is logged.
    bool ValidateAndCommitEntry();
    // Writes the parsed QSO with the values of the window's controls into the log.
    void CommitQSO();

    // ---- Time keeping (EntryTime.cpp) ----
    void Timer2Timer();
    void SpeedButton_Temps_ReelClick();
    void SpeedButton_temps_differeClick();
    void CheckBox_auto_inc_onClick();
    void CheckBox_interpol_ONClick();
    void SetRealTimeMode();
    void SetDeferredTimeMode();
    // The time picker plus or minus one minute, wrapping at midnight.
    void IncQSOTime();
    void DecQSOTime();

    // ---- Band and mode (EntryBandMode.cpp) ----
    void ComboBox_modeChange();
    void ComboBox_bandChange();
    void StringGrid_HFSelectCell(int col, int row);
    void StringGrid_VHFSelectCell(int col, int row);
    void BitBtn_HFClick();
    void BitBtn_VHFClick();
    // Loads the mode table from the mode file and fills the mode and band lists of this window
    // and of the zoom window (a creation step). Returns the band plan it read for the band
    // lists, if it read one.
    std::optional<bandplan::PlanReading> LoadModeTable();
    // Sets the headers and selections of the two band/mode grids (a creation step).
    void InitBandModeGrids();
    // Brings both grids in step with the two lists.
    void SyncBandModeGrids();
    // Takes a spot over: the line into the entry line, the first mode and band items equal
    // to mode and band selected (a list without one keeps its selection), the grids in step,
    // the caret at the end of the line. Nothing is logged.
    void TakeSpot(const QString& line, const QString& mode, const QString& band);
    // Takes the band list's position as the new band (called after code sets the position).
    void ApplyBandChange();
    // Makes the band of that name (any case) the band, as if chosen in the band list; a name
    // the list does not hold changes nothing.
    void ChooseBand(const QString& bandName);
    // Refills the band lists of this window and of its mirror from the band plan and returns
    // their items; neither list has a selected item afterwards. Throws FileError when no plan
    // file exists (this window's list is then empty).
    QStringList FillBandLists();
    QStringList FillBandLists(const std::vector<TBandPlanRecord>& records);
    // The band plan was saved: both band lists are refilled and keep the band chosen before
    // when the plan still holds it (else the first band of its grid, else the first item);
    // that band is the last accepted one and the grids follow.
    void ReloadBandLists();
    // Tells the operator once what is wrong with the band-plan file (nothing when all is well):
    // the plan as read already when given, else as read now.
    void ReportBandPlanFaults(const std::optional<bandplan::PlanReading>& read = std::nullopt);
    // The window whose lists and clock follow this window's; they take the current items,
    // positions and time at once. Null for none.
    void setMirror(MirrorControls* mirror);
    MirrorControls* mirror() const { return m_mirror; }

    // ---- Own references (EntryOwnRef.cpp) ----
    // Tests the own summit reference against the summit file and shows the result: the
    // summit's line (red when expired) or "REF not valid", the summit's locator as the own
    // locator, and the distance and bearing to the other station.
    void LookupMySummitRef();
    void Edit_ref_KORUChange();
    // Key-press of the own-reference field; returns true when consumed.
    bool Edit_ref_KORUKeyPress(QChar key);
    // The field loses the focus; returns true when it takes the focus back.
    bool Edit_ref_KORUExit();
    bool Edit_FFFKeyPress(QChar key);
    // The labels and boxes that show the station set-up follow it.
    void followStationSetup(StationField what);

    // ---- What other windows hand over ----
    // The zoom window's lists were chosen by the operator: this window's lists and grids follow.
    void FollowZoomMode(int zoomModePos);
    void FollowZoomBand(int zoomModePos, int zoomBandPos);
    // The log was sorted by date and time: the next QSO continues from its last one (date,
    // time plus one minute, mode, band, own references).
    void TakeOverSortedQso(const SortHandOver& h);
    // The QSO time the clock set last (the zoom window starts from it).
    QTime clockTime() const { return m_clockTime; }
    // Shows the summit list's date (plain text).
    void showListDate(const QString& label);
    // Sets the mode and band lists to these positions as stored settings, without the change
    // handlers' checks (a position outside its list chooses the first item): the zoom window's
    // lists follow, the positions the lists report are remembered as the last ones, and the
    // band/mode grids follow.
    void setStoredModeBand(int modePos, int bandPos);
    // The panels' start-up colours.
    void SetPanelColours();
    // What writes the settings file (after a new log name, and in the closing sequence, where
    // a failure keeps the window open); none: nothing is written.
    void setSettingsSaver(std::function<void()> save) { m_saveSettings = std::move(save); }

signals:
    // The operator asked for another window.
    void stationSetupRequested();
    // The closing sequence has saved everything: the program ends now.
    void closing();
    void statsRequested();
    // An import is about to read a file into the log.
    void importStarting();
    // An import ended (read, cancelled or stopped by an error): the log's trailing row is the
    // one to show.
    void importEnded();
    // The real-time clock ticked: the QSO time (UTC) it set.
    void clockTicked(const QTime& utc);
    // The operator asked for the zoom window.
    void zoomRequested();
    // The operator asked for the summit-list update.
    void summitListUpdateRequested();
    void examplesRequested();
    void bandPlanRequested();
    void thanksRequested();
    void speedRequested();
    // The operator asked for the log grid's bonus menu.
    void bonusMenuRequested();
    // The log grid's current row should move to this log row (a QSO committed, a log loaded).
    void logRowChosen(int logRow);
    // The operator picked an item of the language menu: 1 French, 2 English, 3 Spanish,
    // 4 Czech, 5 Portuguese, 6 other.
    void languageChosen(int lng);
    // The operator answered the protected-mode prompt (the level is in the program flags).
    void protectedLevelChosen(int level);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildMenu();
    // Each part of the window wires its own controls.
    void setupShell();
    void setupEntryLine();
    void setupTimeKeeping();
    void setupBandMode();
    void setupOwnRefs();
    bool ownRefMayBeLeft() const;
    // Imports (EntryImport.cpp): where the rows go, asked when the log holds QSOs (nothing:
    // cancelled); the controls taking over from the last imported QSO.
    std::optional<ImportPlace> askImportPlace();
    void applyImportTakeOver(const ImportTakeOver& t);

    Program& m_prog;
    MorseSender* m_morse = nullptr;
    std::function<QString()> m_selectedName;
    std::unique_ptr<EntryClockControl> m_entryClock;
    QTime m_clockTime;
    MirrorControls* m_mirror = nullptr;
    std::function<void()> m_saveSettings;
    PlaceKeeper* m_place = nullptr;
};
