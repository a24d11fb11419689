// The band-plan editor (TForm_band): the operator's band plan in a three-column grid, saved to
// Cfg/Bandplan.db whenever the window closes.
#pragma once
#include "platform/qt/WindowTexts.h"
#include <QDialog>

class LanguageTexts;
class PlaceKeeper;
class Program;
struct StoredSettings;
class QCloseEvent;
class QPushButton;
class QShowEvent;
class QTableWidget;
class QToolButton;

class TForm_band : public QDialog {
    Q_OBJECT
public:
    explicit TForm_band(Program& prog, QWidget* parent = nullptr);
    ~TForm_band() override;
    // Creation: grid headers, column widths and the initial 24 band rows.
    void FormCreate();

    // The window's place as the settings hold it; taken back at a save once it was shown.
    void applySettings(const StoredSettings& s);
    void captureSettings(StoredSettings& s) const;
    void applyLanguage(const LanguageTexts& texts);
    static const TextTargets<TForm_band>& textTargets();

    QWidget* Panel1 = nullptr;
    QToolButton* SpeedButton_inserer_bande = nullptr;
    QToolButton* SpeedButton_effacer_bande = nullptr;
    QToolButton* SpeedButton_ambulance = nullptr;
    QPushButton* BitBtn_fermeture = nullptr;
    // Band rows only: grid row i holds record i (from 0); the column titles are the header.
    QTableWidget* StringGrid_bands = nullptr;

public slots:
    // Each showing of the window: the grid from the plan.
    void FormActivate();
    // Fills the grid rows from the plan; the grid grows to hold every record.
    void LoadBandPlanGrid();
    void SpeedButton_inserer_bandeClick();
    void SpeedButton_effacer_bandeClick();
    void SpeedButton_ambulanceClick();
    void BitBtn_fermetureClick();
    // Saves every grid row to Bandplan.db when the rows were changed, and refills both band
    // lists; false when the save failed (the error is shown and the window stays open with
    // its rows).
    bool FormClose();

    // Every way out (OK, Esc, the close box) goes through here and saves first. After a failed
    // save, Esc and the close box (a reject) leave without saving; OK tries the save again.
    void done(int result) override;

    // Whether the operator changed the rows since the window was shown.
    bool rowsChanged() const { return m_changed; }

signals:
    // The editor closed: the band lists are to be refilled from the plan.
    void bandPlanClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    Program& m_prog;
    PlaceKeeper* m_place = nullptr;
    bool m_loading = false;    // rows being filled from a file, not by the operator
    bool m_changed = false;    // the operator changed the rows since the window was shown
    bool m_saveFailed = false; // the last save failed; a reject now leaves without saving
};
