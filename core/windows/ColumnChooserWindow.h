// The log-grid column chooser (TForm_setup_grille).
#pragma once
#include "platform/qt/WindowTexts.h"
#include "core/log/ColumnChooser.h"
#include <QDialog>
#include <array>

class LanguageTexts;
class PlaceKeeper;
class Program;
struct StoredSettings;
class QCheckBox;
class QGroupBox;
class QPushButton;

class TForm_setup_grille : public QDialog {
    Q_OBJECT
public:
    explicit TForm_setup_grille(Program& prog, QWidget* parent = nullptr);
    ~TForm_setup_grille() override;
    void FormCreate();

    // The window's place as the settings hold it; taken back at a save once it was shown.
    void applySettings(const StoredSettings& s);
    void captureSettings(StoredSettings& s) const;
    void applyLanguage(const LanguageTexts& texts);
    static const TextTargets<TForm_setup_grille>& textTargets();

    // The boxes' states, by log column.
    ColumnBoxes boxStates() const;

    // Every box follows its column's flag; each box that changes runs the click rule.
    void Checked_to_CheckBoxes();
    // The log grid's columns follow the boxes: checked at the stored width, unchecked hidden.
    void Apply_grid_columns();

    QWidget* Panel1 = nullptr;
    QPushButton* BitBtn_OK = nullptr;
    QGroupBox* GroupBox_grille = nullptr;
    std::array<QCheckBox*, kLogColumns> CheckBoxes{}; // by log column

public slots:
    // A box was checked or unchecked, by the operator or from code.
    void CheckBoxClick(int col, bool checked);
    // The flags become the boxes' states and the settings are saved; the chooser closes.
    void BitBtn_OKClick();

signals:
    // The log grid's column col is to become grid.
    void gridColumnChanged(int col, const GridColumn& grid);
    // Every column of the log grid is to become what columns says.
    void gridColumnsApplied(const GridColumns& columns);
    // The column flags changed and are to be written to the settings file.
    void settingsSaveRequested();

private:
    Program& m_prog;
    PlaceKeeper* m_place = nullptr;
};
