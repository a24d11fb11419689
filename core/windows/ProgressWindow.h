// The progress window (ProgressWindow): an information box without buttons that stays above
// every other window while a long operation runs, with one progress bar.
#pragma once
#include "core/WindowHooks.h"
#include <QDialog>
#include <QElapsedTimer>

class QProgressBar;

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    // Creates and shows the window with the caption and the bar's maximum.
    ProgressWindow(const QString& caption, int maximum);
    ~ProgressWindow() override;

    void setPosition(int position);
    QProgressBar* bar() const { return m_bar; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The operator cannot close it; it closes when the work is done.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeBar();
    // Draws the window now; the work runs inside its handler, without the event loop.
    void refresh(bool force);

    QProgressBar* m_bar = nullptr;
    QElapsedTimer m_sinceRefresh;
    int m_barPixel = 0; // how far the bar was filled when its value was last set
};

// A Progress that owns an open ProgressWindow and closes it when destroyed.
std::unique_ptr<Progress> OpenProgressWindow(const QString& caption, int maximum);
