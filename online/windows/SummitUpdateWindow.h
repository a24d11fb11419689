// The summit-list download window (TForm_chargements): shown while the summit list downloads.
#pragma once
#include "platform/qt/WindowTexts.h"
#include "online/SummitUpdate.h"
#include <QPointer>
#include <QWidget>

class EntryClockControl;
class LanguageTexts;
class PlaceKeeper;
class Program;
struct StoredSettings;
class QLabel;
class QProgressBar;
class QPushButton;

class TForm_chargements : public QWidget, private SummitUpdateView {
    Q_OBJECT
public:
    explicit TForm_chargements(Program& prog, QWidget* parent = nullptr);
    ~TForm_chargements() override;
    void FormCreate();

    // The window's place as the settings hold it; taken back at a save once it was shown.
    void applySettings(const StoredSettings& s);
    void captureSettings(StoredSettings& s) const;
    void applyLanguage(const LanguageTexts& texts);
    static const TextTargets<TForm_chargements>& textTargets();

    // The window the update's boxes and this window are placed on, and its clock.
    void setEntryWindow(QWidget* entry, EntryClockControl* clock);

    QLabel* Label1 = nullptr; // hidden
    QLabel* Label2 = nullptr; // the progress text
    QProgressBar* ProgressBar1 = nullptr; // hidden
    QPushButton* Button_Cancel = nullptr;   // ends the download; the old files stay

public slots:
    // The whole update: question, download, conversion, the update date.
    SummitUpdateResult MAJ_REF_KORU();

protected:
    // Closing the window while it waits ends the download, as Cancel does.
    void closeEvent(QCloseEvent* event) override;

signals:
    // The list's date to show in the entry window (plain text).
    void listDateChanged(const QString& label);
    // The update date changed: the settings file should be written.
    void settingsSaveRequested();

private:
    QRect entryGeometry() const override;
    void showUpdateWindow(const QString& text) override;
    void closeUpdateWindow() override;
    void showListDate(const QString& label) override;
    void requestSettingsSave() override;

    Program& m_prog;
    PlaceKeeper* m_place = nullptr;
    QPointer<QWidget> m_entry;
    EntryClockControl* m_clock = nullptr;
    bool m_busyCursor = false;
};
