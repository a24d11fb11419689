/*
 * Runs a callable and turns a caught exception into a false return and a text, shown in the error
 * box or logged when there is no Dialogs.
 */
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

bool RunGuarded(Dialogs* dialogs, const std::function<void()>& f)
{
    // TarvekError is itself a std::exception, so its handler must come first for message() to be
    // used.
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
