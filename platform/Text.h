// Text helpers with the exact semantics the program's rules assume.
#pragma once
#include <QString>
#include <cstdint>

namespace text {

// Removes every character of code 32 or less at both ends.
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);
// The same as Trim, as a view into s (no copy).
QStringView TrimmedView(QStringView s);

// Upper-cases the ASCII letters a-z only; every other character stays.
QString UpperAscii(const QString& s);
QString LowerAscii(const QString& s);
// The same for one character, and for a view (made in one piece, as a new text).
constexpr char16_t UpperAsciiChar(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}
QString UpperAsciiOf(QStringView s);

// The text in ASCII, for files that take nothing else: a Latin letter with accents or other
// marks loses them (É gives E, Š gives S), the Latin letters made otherwise are spelt out (ß ss,
// Æ AE, Ø O, Œ OE, Þ TH, Ł L), and every other character outside ASCII becomes "?" (a pair of
// UTF-16 surrogates is one character). ASCII characters stay as they are.
QString AsciiOf(QStringView s);

// 1-based substring: characters index .. index+count-1, clamped to the text; never throws.
QString Copy(const QString& s, int index, int count);
// The same as a view into s (no copy).
QStringView CopyView(QStringView s, int index, int count);

// 1-based position of the first occurrence of sub in s, 0 when absent or sub is empty.
int Pos(const QString& sub, const QString& s);

// Removes count characters from the 1-based index, clamped; never throws.
QString Delete(const QString& s, int index, int count);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
std::int64_t RoundHalfEven(double value);

// Decimal text of a whole number.
QString IntToStr(std::int64_t value);

} // namespace text
