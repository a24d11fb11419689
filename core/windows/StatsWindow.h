// The statistics window (TForm_stats).
#pragma once
#include "platform/qt/WindowTexts.h"
#include "core/stats/Statistics.h"
#include <QWidget>
#include <functional>

class LanguageTexts;
class PlaceKeeper;
class Program;
struct StoredSettings;
class QKeyEvent;
class QLabel;
class QPrinter;
class QPushButton;
class QTableWidget;
class QToolButton;

class TForm_stats : public QWidget {
    Q_OBJECT
public:
    explicit TForm_stats(Program& prog, QWidget* parent = nullptr);
    ~TForm_stats() override;
    void FormCreate();

    // The window's place as the settings hold it; taken back at a save once it was shown.
    void applySettings(const StoredSettings& s);
    void captureSettings(StoredSettings& s) const;
    void applyLanguage(const LanguageTexts& texts);
    static const TextTargets<TForm_stats>& textTargets();

    // The tallies of the last computation.
    const StatsTallies& tallies() const { return m_tallies; }

    QWidget* Panel1 = nullptr;
    QToolButton* SpeedButton_print = nullptr;
    QLabel* Label_Summit = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTableWidget* StringGrid_Stats = nullptr;

public slots:
    // Computes the tallies of the log, fills the grid and shows the window.
    void ComputeStats();
    // The print dialog, then the printout of the last computation.
    void SpeedButton_printClick();
    void BitBtn1Click();

public:
    // Paints the statistics on the printer, one or more pages.
    void PrintStats(QPrinter& printer);

protected:
    // Esc closes the window, as its OK button does.
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The own summit reference: shown above the grid and in the printout's title, read at each
    // computation and each printout.
    QString ownRef() const;

    Program& m_prog;
    PlaceKeeper* m_place = nullptr;
    StatsTallies m_tallies;
};
