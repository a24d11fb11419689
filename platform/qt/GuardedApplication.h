// The application object with the error guard installed: an error that reaches the event loop
// is shown in a message box and the program goes on with the next event.
#pragma once
#include <QApplication>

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
