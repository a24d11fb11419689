/*
 * Text helpers that keep no state and do not depend on the locale. UpperAscii and LowerAscii share
 * ShiftLetters, AsciiOf tries the table kSpelt and then BaseLetter, and Copy takes its limits from
 * CopyView. Positions given or returned count from 1, so they are shifted by one where Qt, which
 * counts from 0, is called.
 */
#include "platform/Text.h"
#include <algorithm>
#include <cmath>
#include <iterator>

namespace text {

QString Trim(const QString& s)
{
    return TrimRight(TrimLeft(s));
}

QString TrimLeft(const QString& s)
{
    int i = 0;
    // Tabs and line ends go as well as blanks; a no-break space (160) stays. An all-blank text
    // gives an empty one.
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
    // r shares its text with s until data() detaches it. What lies before i needs no change, so
    // the loop goes on from there.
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

namespace {

// The Latin letters that no accent makes: each with its ASCII spelling.
struct Spelt {
    char16_t letter;
    const char* ascii;
};
// None of these has a canonical decomposition, so without its entry a letter would leave AsciiOf
// as "?".
constexpr Spelt kSpelt[] = {
    {u'\u00C6', "AE"}, {u'\u00D0', "D"},  {u'\u00D8', "O"},  {u'\u00DE', "TH"}, {u'\u00DF', "ss"}, {u'\u00E6', "ae"},
    {u'\u00F0', "d"},  {u'\u00F8', "o"},  {u'\u00FE', "th"}, {u'\u0110', "D"},  {u'\u0111', "d"},  {u'\u0126', "H"},
    {u'\u0127', "h"},  {u'\u0131', "i"},  {u'\u0132', "IJ"}, {u'\u0133', "ij"}, {u'\u013F', "L"},  {u'\u0140', "l"},
    {u'\u0141', "L"},  {u'\u0142', "l"},  {u'\u0149', "n"},  {u'\u0152', "OE"}, {u'\u0153', "oe"}, {u'\u0166', "T"},
    {u'\u0167', "t"},  {u'\u017F', "s"},  {u'\u0192', "f"},  {u'\u1E9E', "SS"},
};

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// A letter with marks: the ASCII letter its canonical decomposition begins with, followed by
// marks only; 0 for any other character.
char16_t BaseLetter(char16_t c)
{
    const QString parts = QString(QChar(c)).normalized(QString::NormalizationForm_D);
    // É decomposes into E and U+0301 and gives E; a character that does not decompose stays one
    // unit long and gives 0.
    if (parts.size() < 2 || !IsAsciiLetter(parts.front().unicode()))
        return 0;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!parts.at(i).isMark())
            return 0;
    return parts.front().unicode();
}

} // namespace

QString AsciiOf(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            out.append(QChar(c));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out.append(u'?');
            ++i;
            continue;
        }
        const Spelt* spelt = std::find_if(std::begin(kSpelt), std::end(kSpelt), [c](const Spelt& e) { return e.letter == c; });
        if (spelt != std::end(kSpelt)) {
            out.append(QLatin1StringView(spelt->ascii));
            continue;
        }
        // A combining mark standing by itself has no base letter, so E followed by U+0301 gives
        // "E?".
        const char16_t base = BaseLetter(c);
        out.append(base ? QChar(base) : QChar(u'?'));
    }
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
    // The count is not shortened by this move: index -1, count 3 on "ABCDE" gives "ABC".
    if (index < 1)
        index = 1;
    if (index > s.size())
        return {};
    // Limits count to what is left without adding index and count, which could overflow: index 4,
    // count 9 on "ABCDE" gives "DE".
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
    // indexOf would find an empty sub at 0, which would come out as 1.
    if (sub.isEmpty())
        return 0;
    return int(s.indexOf(sub)) + 1;
}

QString Delete(const QString& s, int index, int count)
{
    // Unlike in Copy, an index under 1 is not moved to 1: nothing is removed.
    if (count <= 0 || index < 1 || index > s.size())
        return s;
    QString r = s;
    r.remove(index - 1, std::min<qsizetype>(count, s.size() - (index - 1)));
    return r;
}

std::int64_t RoundHalfEven(double value)
{
    // floor goes downwards for negative values too, so diff is never negative: -2.5 gives whole -3
    // and diff 0.5, and as -3 is odd the result is -2. The value must be finite and fit 64 bits,
    // or the cast is undefined.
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
