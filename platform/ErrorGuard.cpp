#include "platform/ErrorGuard.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include <QDebug>
#include <exception>

namespace {
void Report(Dialogs* dialogs, const QString& text)
{
    if (dialogs)
        dialogs->showError(text);
    else
        qWarning().noquote() << text;
}
} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    RunGuarded(m_dialogs, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool RunGuarded(Dialogs* dialogs, const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const TarvekError& e) {
        Report(dialogs, e.message());
    } catch (const std::exception& e) {
        Report(dialogs, QString::fromLocal8Bit(e.what()));
    }
    return false;
}
