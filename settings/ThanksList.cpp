/*
 * Reads the whole thanks file, decodes it and cuts it into lines.
 */
#include "settings/ThanksList.h"
#include "platform/FileOps.h"
#include "platform/Codec.h"
#include "platform/Errors.h"
#include <QFile>

QStringList ReadThanksList(const QString& path)
{
    return codec::SplitLines(codec::DecodeUtf8OrLatin1(ReadFileBytes(path)));
}
