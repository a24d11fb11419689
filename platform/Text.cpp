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

namespace {

// Shifts the letters first..last by delta; the text is copied only when one of them is there.
QString ShiftLetters(const QString& s, char16_t first, char16_t last, int delta)
{
    const QChar* p = s.constData();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && (p[i].unicode() < first || p[i].unicode() > last))
        ++i;
    if (i == n)
        return s;
    QString r = s;
    QChar* out = r.data();
    for (; i < n; ++i)
        if (out[i].unicode() >= first && out[i].unicode() <= last)
            out[i] = QChar(char16_t(out[i].unicode() + delta));
    return r;
}

} // namespace

QString UpperAscii(const QString& s)
{
    return ShiftLetters(s, u'a', u'z', -32);
}

QString UpperAsciiOf(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const char16_t* src = s.utf16();
    for (qsizetype i = 0; i < s.size(); ++i)
        dst[i] = UpperAsciiChar(src[i]);
    return out;
}

QString LowerAscii(const QString& s)
{
    return ShiftLetters(s, u'A', u'Z', 32);
}

QStringView TrimmedView(QStringView s)
{
    while (!s.isEmpty() && s.front().unicode() <= 32)
        s = s.sliced(1);
    while (!s.isEmpty() && s.back().unicode() <= 32)
        s.chop(1);
    return s;
}

QStringView CopyView(QStringView s, int index, int count)
{
    if (count <= 0)
        return {};
    if (index < 1)
        index = 1;
    if (index > s.size())
        return {};
    return s.sliced(index - 1, std::min<qsizetype>(count, s.size() - (index - 1)));
}

QString Copy(const QString& s, int index, int count)
{
    const QStringView v = CopyView(s, index, count);
    // The whole text stays shared rather than copied.
    return v.size() == s.size() ? s : v.toString();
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
