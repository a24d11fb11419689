/*
 * Runs each event's delivery inside RunGuarded, where an exception from a handler is met.
 */
#include "platform/qt/GuardedApplication.h"
#include "platform/ErrorGuard.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when an exception leaves notify.
    bool handled = false;
    RunGuarded(m_dialogs, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
