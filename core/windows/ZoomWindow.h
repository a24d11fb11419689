// The zoom window (TForm4): a second, large-font entry window.
#pragma once
#include <QString>
#include <QTime>
#include "core/windows/MirrorControls.h"
#include "platform/qt/WindowTexts.h"
#include <QWidget>
#include <array>

class LanguageTexts;
class PlaceKeeper;
class Program;
struct StoredSettings;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;

class TForm4 : public QWidget, public MirrorControls {
    Q_OBJECT
public:
    explicit TForm4(Program& prog, QWidget* parent = nullptr);
    ~TForm4() override;
    void FormCreate();

    // The window's place as the settings hold it; taken back at a save once it was shown.
    void applySettings(const StoredSettings& s);
    void captureSettings(StoredSettings& s) const;
    void applyLanguage(const LanguageTexts& texts);
    static const TextTargets<TForm4>& textTargets();

    QLabel* Label_titre = nullptr;
    QToolButton* SpeedButton_inc_font = nullptr;
    QToolButton* SpeedButton_RAZ_fonte = nullptr;
    QPushButton* Button_OK = nullptr; // hidden; acts as Enter in the entry line
    QLabel* Label1_saisie = nullptr;
    QLineEdit* Edit1_saisie_zoom = nullptr; // the entry line
    QLabel* Label1 = nullptr;
    QLineEdit* Edit_prenom_zoom = nullptr; // the worked operator's name
    QLabel* Label_QRB = nullptr;
    QLineEdit* Edit_QRB_zoom = nullptr;
    QLabel* Label_QTF = nullptr;
    QLineEdit* Edit_QTF_zoom = nullptr;
    QLabel* Label1_Mode = nullptr;
    QComboBox* ComboBox_Mode_zoom = nullptr;  // follows the entry window's mode list by position
    QLabel* Label1_band = nullptr;
    QComboBox* ComboBox_Bande_zoom = nullptr; // follows the entry window's band list by position
    QDateEdit* DateTimePicker2_zoom = nullptr; // hidden; the local date when the window was shown
    QTimeEdit* DateTimePicker1_zoom = nullptr; // hidden; set by the clock

    // The entry window's lists and clock, mirrored.
    void setModeItems(const QStringList& items) override;
    void setBandItems(const QStringList& items) override;
    void setModePos(int pos) override;
    void setBandPos(int pos) override;
    void setClockTime(const QTime& time) override;

    // The distance and bearing of the entry being typed; emptied by every commit.
    QString ZoomQRB, ZoomQTF;

public slots:
    // A character key in the entry line or in one of the lists, before it is inserted ('\r'
    // for Enter): the live distance and bearing; Enter commits.
    void Edit1_saisie_zoomKeyPress(QChar key);
    // A key going down in the entry line: a space after a lone callsign shows its name.
    void Edit1_saisie_zoomKeyDown(int key);
    // Parses the line; commits it, or rebuilds it with the faulty word selected and sounds.
    void ValidateAndCommitZoomEntry();
    // Writes the parsed QSO with this window's values into the log.
    void CommitZoomEntry();
    void ComboBox_Mode_zoomChange();
    void ComboBox_Bande_zoomChange();
    void SpeedButton_inc_fontClick();
    void SpeedButton_RAZ_fonteClick();
    // Fonts and widths back to the base look (also at every start).
    void ResetZoomFonts();
    void Button_OKClick();
    // The entry window's clock gave a new QSO time.
    void setQsoTime(const QTime& utc);
    // Shows the window with the focus on its entry line.
    void showForEntry();
    // A spot handed over from the spot window: "call $ref" into the entry line.
    void TakeSpotLine(const QString& line);

signals:
    // The operator chose a mode in this window's list (its position).
    void modeChosen(int modePos);
    // The operator chose a band; the mode list stands at modePos.
    void bandChosen(int modePos, int bandPos);
    // A QSO was written; the log's new trailing row.
    void qsoCommitted(int trailingRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The six controls whose fonts grow, in the order of their base widths.
    std::array<QWidget*, 6> fontControls() const;

    Program& m_prog;
    PlaceKeeper* m_place = nullptr;
};
