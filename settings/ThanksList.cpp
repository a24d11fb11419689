#include "settings/ThanksList.h"
#include "platform/Codec.h"
#include "platform/Errors.h"
#include <QFile>

QStringList ReadThanksList(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(path));
    return codec::SplitLines(codec::DecodeUtf8OrLatin1(f.readAll()));
}
