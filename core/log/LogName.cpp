#include "core/log/LogName.h"
#include "platform/Text.h"

QString PlainLogName(const QString& answer)
{
    qsizetype cut = -1;
    for (QChar sep : {QChar(u'/'), QChar(u'\\'), QChar(u':')})
        cut = std::max(cut, answer.lastIndexOf(sep));
    QString name = answer.mid(cut + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return text::Trim(name);
}
