// The thanks window (TForm_merci): the acknowledgements of Cfg/Merci.txt.
#pragma once
#include "platform/qt/WindowTexts.h"
#include <QDialog>

class LanguageTexts;
class PlaceKeeper;
class Program;
struct StoredSettings;
class QLabel;
class QListWidget;
class QPushButton;

class TForm_merci : public QDialog {
    Q_OBJECT
public:
    explicit TForm_merci(Program& prog, QWidget* parent = nullptr);
    ~TForm_merci() override;
    void FormCreate();

    // The window's place as the settings hold it; taken back at a save once it was shown.
    void applySettings(const StoredSettings& s);
    void captureSettings(StoredSettings& s) const;
    void applyLanguage(const LanguageTexts& texts);
    static const TextTargets<TForm_merci>& textTargets();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ListBox_remerciements = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    // Fills the list anew from the thanks file, each time the window shows.
    void FormActivate();
    // Saves the settings, then closes the window. The close box closes without saving.
    void Button1Click();

signals:
    // The settings file is to be written now.
    void settingsSaveRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Program& m_prog;
    PlaceKeeper* m_place = nullptr;
};
