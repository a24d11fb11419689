// The application-wide error guard: an error that reaches the event loop is shown in a
// message box and the program goes on with the next event.
#pragma once
#include <QApplication>
#include <functional>

class Dialogs;

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Where the guard shows errors; without one they go to standard error.
    void setDialogs(Dialogs* dialogs) { m_dialogs = dialogs; }

private:
    Dialogs* m_dialogs = nullptr;
};

// Runs f; an error it throws is shown through dialogs (the same box the guard shows) and
// swallowed. Returns false when f threw. For code that runs outside the event loop.
bool RunGuarded(Dialogs* dialogs, const std::function<void()>& f);
