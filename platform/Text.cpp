#include "platform/Text.h"
#include <cmath>

namespace text {

QString Trim(const QString& s)
{
    return TrimRight(TrimLeft(s));
}

QString TrimLeft(const QString& s)
{
    int i = 0;
    while (i < s.size() && s.at(i).unicode() <= 32)
        ++i;
    return s.mid(i);
}

QString TrimRight(const QString& s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1).unicode() <= 32)
        --n;
    return s.left(n);
}

QString UpperAscii(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return r;
}

QString LowerAscii(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

QString Copy(const QString& s, int index, int count)
{
    if (count <= 0)
        return {};
    if (index < 1)
        index = 1;
    if (index > s.size())
        return {};
    const qsizetype avail = s.size() - (index - 1);
    return s.mid(index - 1, std::min<qsizetype>(count, avail));
}

int Pos(const QString& sub, const QString& s)
{
    if (sub.isEmpty())
        return 0;
    return int(s.indexOf(sub)) + 1;
}

QString Delete(const QString& s, int index, int count)
{
    if (count <= 0 || index < 1 || index > s.size())
        return s;
    QString r = s;
    r.remove(index - 1, std::min<qsizetype>(count, s.size() - (index - 1)));
    return r;
}

std::int64_t RoundHalfEven(double value)
{
    double whole = std::floor(value);
    const double diff = value - whole;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<std::int64_t>(whole);
}

QString IntToStr(std::int64_t value)
{
    return QString::number(value);
}

} // namespace text
