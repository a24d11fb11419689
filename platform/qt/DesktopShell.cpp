/*
 * Makes a QUrl from an absolute path or an address and passes it to the desktop.
 */
#include "platform/qt/DesktopShell.h"
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool DesktopShell::open(const QString& fileOrAddress)
{
    // fromLocalFile keeps "#" and "?" as parts of a file name.
    const QUrl url = QFileInfo(fileOrAddress).isAbsolute() ? QUrl::fromLocalFile(fileOrAddress)
                                                           : QUrl(fileOrAddress, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}
