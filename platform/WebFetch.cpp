/*
 * Judges an address by its text alone, without looking up any name, so plain http to "localhost"
 * is refused.
 */
#include "platform/WebFetch.h"
#include <QStringList>
#include <QUrl>

namespace {

// A dotted IPv4 address in 127.0.0.0/8.
bool IsLoopbackV4(const QString& host)
{
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4 || parts[0] != QLatin1String("127"))
        return false;
    for (const QString& p : parts) {
        bool ok = false;
        const int v = p.toInt(&ok);
        // toInt also takes a sign, as in "+1", so the first character must be a digit.
        if (!ok || p.isEmpty() || p.size() > 3 || v < 0 || v > 255 || !p.at(0).isDigit())
            return false;
    }
    return true;
}

} // namespace

bool IsFetchableAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    // Checked before the scheme, so an address with a user name is refused over https too.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host();
    return IsLoopbackV4(host) || host == QLatin1String("::1");
}
