// What the log's long operations need from the windows: the progress window and the error-count
// labels of the log grid window. The log grid window
// installs them in the program object; without them (tests, benchmarks) nothing is shown.
#pragma once
#include <QString>
#include <functional>
#include <memory>

class Program;

// An open progress window; destroying it closes the window.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void setPosition(int position) = 0;
};

class LogWindowHooks {
public:
    virtual ~LogWindowHooks() = default;
    // Opens the progress window with the bar's maximum (the minimum is 0).
    virtual std::unique_ptr<Progress> openProgress(int maximum) = 0;
    // Hides the error-count caption while the analysis runs.
    virtual void hideErrorCaption() = 0;
    // Counts the error marks of the log and shows the count with its caption.
    virtual void showErrorCount() = 0;
    // Runs work, which may rebuild the log's view, and keeps the log grid's current row.
    virtual void keepingCurrentRow(const std::function<void()>& work) { work(); }
    // Shows the log row that stops the export: selected, scrolled to the top, focused.
    virtual void showBlockedRow(int /*row*/) {}
};

// The progress window of the program's hooks, or nothing when no window is installed.
std::unique_ptr<Progress> OpenProgress(Program& prog, int maximum);
// Runs work keeping the log grid's current row; without a window it just runs work.
void KeepingLogRow(Program& prog, const std::function<void()>& work);
