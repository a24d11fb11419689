/*
 * Makes typed or outside text usable as a log name: set cuts and cleans it before setDerived
 * builds the export names, while PlainLogName reduces an answer to its bare file name.
 */
#include "core/log/LogName.h"
#include "platform/Text.h"

QString SafeNamePart(QString part)
{
    for (QChar& c : part) {
        const QChar::Category cat = c.category();
        if (c == u'/' || c == u'\\' || cat == QChar::Other_Control || cat == QChar::Separator_Line ||
            cat == QChar::Separator_Paragraph)
            c = u'-';
    }
    if (part == QStringLiteral(".") || part == QStringLiteral(".."))
        part.fill(u'-');
    return part;
}

void LogNames::set(const QString& base)
{
    qsizetype n = std::min(base.size(), qsizetype(kMaxLength));
    if (n > 0 && n < base.size() && base.at(n - 1).isHighSurrogate())
        --n; // never half a character
    setDerived(SafeNamePart(base.left(n)));
}

QString PlainLogName(const QString& answer)
{
    // Stays -1 without a separator, so mid(0) keeps the whole answer; "C:\logs\day.1.adi" gives
    // "day".
    qsizetype cut = -1;
    for (QChar sep : {QChar(u'/'), QChar(u'\\'), QChar(u':')})
        cut = std::max(cut, answer.lastIndexOf(sep));
    QString name = answer.mid(cut + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return text::Trim(name);
}
