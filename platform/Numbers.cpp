/*
 * Turns text into numbers, dates and times and formats them back, independently of the system's
 * locale. Each kind has a Try function that returns nothing on bad input and a throwing twin that
 * wraps it and quotes the input in a French message. Floats given as UTF-16 or as bytes end in one
 * ASCII parser; dates and times share one splitter and one digit reader.
 */
#include "platform/Numbers.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include <charconv>
#include <cmath>
#include <string>

namespace logfmt {
namespace {

bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Reads a run of 1..maxDigits decimal digits; returns -1 when there is none or it is longer.
int ReadNumber(QStringView s, int maxDigits, int* digits = nullptr)
{
    // The length limit, at most 4 for the callers here, also keeps v from overflowing. An empty
    // part, as in "12//2024", is refused.
    if (s.isEmpty() || s.size() > maxDigits)
        return -1;
    int v = 0;
    for (QChar c : s) {
        if (!IsDigit(c))
            return -1;
        v = v * 10 + (c.unicode() - '0');
    }
    if (digits)
        *digits = int(s.size());
    return v;
}

// The two or three parts of the trimmed text between separators, as views (no allocation);
// nothing for one part or more than three.
struct Parts {
    QStringView part[3];
    int count = 0;
};

// The views point into input's characters, so input must outlive the result. Parts may be empty:
// "12/" gives two, and ReadNumber refuses the second.
std::optional<Parts> SplitParts(const QString& input, QChar sep)
{
    const QStringView s = text::TrimmedView(input);
    const qsizetype first = s.indexOf(sep);
    if (first < 0)
        return std::nullopt;
    const qsizetype second = s.indexOf(sep, first + 1);
    if (second >= 0 && s.indexOf(sep, second + 1) >= 0)
        return std::nullopt;
    Parts p;
    p.part[0] = s.left(first);
    if (second < 0) {
        p.part[1] = s.sliced(first + 1);
        p.count = 2;
    } else {
        p.part[1] = s.sliced(first + 1, second - first - 1);
        p.part[2] = s.sliced(second + 1);
        p.count = 3;
    }
    return p;
}

} // namespace

QString FloatErrorText(const QString& s) { return QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(s); }
QString IntErrorText(const QString& s) { return QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(s); }
QString DateErrorText(const QString& s) { return QStringLiteral("'%1' n'est pas une date correcte").arg(s); }
QString TimeErrorText(const QString& s) { return QStringLiteral("'%1' n'est pas une heure correcte").arg(s); }

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// A trimmed number in ASCII: [sign] digits [. digits] [e [sign] digits], at least one digit in
// the mantissa, finite.
std::optional<double> ParseAsciiFloat(const char* first, const char* last)
{
    // The form is checked by hand first because from_chars would also take words such as "inf" and
    // "nan". ".5" and "5." pass; "." and "1e" do not.
    const char* p = first;
    if (p == last)
        return std::nullopt;
    if (*p == '+' || *p == '-')
        ++p;
    int mantissaDigits = 0;
    while (p != last && IsAsciiDigit(*p)) { ++p; ++mantissaDigits; }
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsAsciiDigit(*p)) { ++p; ++mantissaDigits; }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != last && (*p == '+' || *p == '-'))
            ++p;
        int expDigits = 0;
        while (p != last && IsAsciiDigit(*p)) { ++p; ++expDigits; }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (p != last)
        return std::nullopt;
    // from_chars accepts a leading minus but not a plus.
    if (*first == '+')
        ++first;
    double v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    // A well-formed number too large for a double, such as 1e999, is refused here.
    if (ec != std::errc() || ptr != last || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

std::optional<double> TryParseFloat(const QString& input)
{
    return TryParseFloatView(input);
}

std::optional<double> TryParseFloatView(QStringView input)
{
    const QStringView s = text::TrimmedView(input);
    // A number is ASCII: any other character makes none. Short texts are narrowed on the stack.
    char small[64];
    // Declared outside the branch so that the buffer narrow points to lives until the parse is
    // done.
    std::string large;
    char* narrow = small;
    if (s.size() > qsizetype(sizeof small)) {
        large.resize(std::size_t(s.size()));
        narrow = large.data();
    }
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Tested before narrowing, which keeps only the low byte: U+0131 would otherwise turn into
        // the digit "1".
        if (s[i].unicode() > 127)
            return std::nullopt;
        narrow[i] = char(s[i].unicode());
    }
    return ParseAsciiFloat(narrow, narrow + s.size());
}

std::optional<double> TryParseFloatAscii(QByteArrayView input)
{
    // Compared as unsigned: where char is signed, bytes from 128 up would be negative and be
    // trimmed like blanks.
    while (!input.isEmpty() && static_cast<unsigned char>(input.front()) <= 32)
        input = input.sliced(1);
    while (!input.isEmpty() && static_cast<unsigned char>(input.back()) <= 32)
        input.chop(1);
    return ParseAsciiFloat(input.data(), input.data() + input.size());
}

double StrToFloat(const QString& s)
{
    if (auto v = TryParseFloat(s))
        return *v;
    throw ConversionError(FloatErrorText(s));
}

std::optional<long long> TryParseInt(const QString& input)
{
    const QString s = text::Trim(input);
    if (s.isEmpty())
        return std::nullopt;
    std::string ascii = s.toStdString();
    const char* first = ascii.data();
    if (*first == '+')
        ++first;
    long long v = 0;
    auto [ptr, ec] = std::from_chars(first, ascii.data() + ascii.size(), v);
    // The whole text must be consumed, so "12a" gives nothing, as does a value beyond 64 bits.
    if (ec != std::errc() || ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return v;
}

long long StrToInt(const QString& s)
{
    if (auto v = TryParseInt(s))
        return *v;
    throw ConversionError(IntErrorText(s));
}

std::optional<QDate> TryParseDate(const QString& input, int referenceYear)
{
    const std::optional<Parts> parts = SplitParts(input, u'/');
    if (!parts)
        return std::nullopt;
    // The current year is read only for a date that needs it (no year, or a short one): reading
    // it means a time-zone look-up.
    auto reference = [&referenceYear] {
        // Zero or less stands for the current year. The result is kept in the parameter, so the
        // clock is read at most once per call.
        if (referenceYear <= 0)
            referenceYear = QDate::currentDate().year();
        return referenceYear;
    };
    const int day = ReadNumber(parts->part[0], 2);
    const int month = ReadNumber(parts->part[1], 2);
    int year = 0;
    if (parts->count == 3) {
        int digits = 0;
        year = ReadNumber(parts->part[2], 4, &digits);
        if (year < 0)
            return std::nullopt;
        if (digits <= 2) {
            // Two-digit years fall within 50 years of the reference year.
            const int ref = reference();
            // The window runs from ref - 50 to ref + 49, a hundred years, so each two-digit year
            // has one match. With ref 2024, "73" stays 2073 while "80" gives 2080 and drops to
            // 1980; with ref 1990, "30" gives 1930 and rises to 2030.
            const int century = ref - ref % 100;
            year += century;
            if (year < ref - 50)
                year += 100;
            else if (year > ref + 49)
                year -= 100;
        }
    } else {
        year = reference();
    }
    // Catches the -1 of an unreadable part and the year "0000"; days and months out of range are
    // left to QDate, which also refuses 29/02 outside leap years.
    if (day < 0 || month < 0 || year < 1)
        return std::nullopt;
    const QDate d(year, month, day);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QDate StrToDate(const QString& s, int referenceYear)
{
    if (auto d = TryParseDate(s, referenceYear))
        return *d;
    throw ConversionError(DateErrorText(s));
}

std::optional<QTime> TryParseTime(const QString& input)
{
    const std::optional<Parts> parts = SplitParts(input, u':');
    if (!parts)
        return std::nullopt;
    const int h = ReadNumber(parts->part[0], 2);
    const int m = ReadNumber(parts->part[1], 2);
    // Missing seconds count as zero, but "12:30:" has an empty third part and is refused.
    const int sec = parts->count == 3 ? ReadNumber(parts->part[2], 2) : 0;
    if (h < 0 || m < 0 || sec < 0 || h > 23 || m > 59 || sec > 59)
        return std::nullopt;
    return QTime(h, m, sec);
}

QTime StrToTime(const QString& s)
{
    if (auto t = TryParseTime(s))
        return *t;
    throw ConversionError(TimeErrorText(s));
}

// The four-digit year keeps StrToDate from applying its two-digit window when the text is read
// back.
QString FormatDate(const QDate& d)
{
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.year(), 4, 10, QChar(u'0'));
}

// Seconds are dropped, not rounded: 12:30:45 gives "12:30".
QString FormatTime(const QTime& t)
{
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QChar(u'0')).arg(t.minute(), 2, 10, QChar(u'0'));
}

// Large values switch to exponent form, 1e15 giving "1e+15", which TryParseFloat reads back.
QString FormatFloat(double v)
{
    // Fifteen significant digits, like the platform's float-to-text conversion: 0.1 + 0.2 -> "0.3".
    return QString::number(v, 'g', 15);
}

} // namespace logfmt
