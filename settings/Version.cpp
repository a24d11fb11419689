/*
 * Builds the version text for window captions. Lire_version passes the build's raw version to
 * VersionText, which checks it and fills it up to four numbers; a TarvekError from there also
 * passes through VersionedCaption.
 */
#include "settings/Version.h"
#include "platform/Errors.h"
#include <QStringList>

#ifndef TARVEK_VERSION
#define TARVEK_VERSION ""
#endif

namespace {
const QString kNoVersion = QStringLiteral("Les infos de version ne sont pas incluses dans l'exécutable");
}

QString VersionText(const QString& raw)
{
    const QStringList parts = raw.split(u'.');
    if (raw.isEmpty() || parts.size() > 4)
        throw TarvekError(kNoVersion);
    QStringList numbers;
    for (const QString& p : parts) {
        // At most five digits keep v at 99999 or below, so it cannot overflow before the 65535
        // test.
        if (p.isEmpty() || p.size() > 5)
            throw TarvekError(kNoVersion);
        uint v = 0;
        for (QChar c : p) {
            if (c < u'0' || c > u'9')
                throw TarvekError(kNoVersion);
            v = v * 10 + uint(c.unicode() - u'0');
        }
        if (v > 0xFFFF)
            throw TarvekError(kNoVersion);
        numbers.append(QString::number(v));
    }
    while (numbers.size() < 4)
        numbers.append(QStringLiteral("0"));
    return numbers.join(u'.');
}

QString Lire_version()
{
    return VersionText(QStringLiteral(TARVEK_VERSION));
}

QString VersionedCaption(const QString& caption)
{
    return caption + QStringLiteral("  Version: ") + Lire_version() + QStringLiteral(" (") + kBuildDateText +
           QStringLiteral(")");
}
