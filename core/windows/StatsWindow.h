// The statistics window (TForm_stats).
#pragma once
#include "core/stats/Statistics.h"
#include <QWidget>
#include <functional>

class Program;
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

    // Where the own summit reference comes from: shown above the grid and in the printout's
    // title, asked at each computation and each printout.
    void setOwnRefSource(std::function<QString()> source) { m_ownRef = std::move(source); }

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
    QString ownRef() const { return m_ownRef ? m_ownRef() : QString(); }

    Program& m_prog;
    std::function<QString()> m_ownRef;
    StatsTallies m_tallies;
};
