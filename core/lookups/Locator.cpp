#include "core/lookups/Locator.h"
#include "platform/Text.h"
#include <cmath>

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kEarthRadiusKm = 6378.0L;

int Code(const QString& s, int pos1) // character code at 1-based position
{
    return pos1 <= s.size() ? s.at(pos1 - 1).unicode() : 0;
}

bool InRange(int c, char lo, char hi) { return c >= lo && c <= hi; }

bool LocatorShape(const QString& s)
{
    return s.size() == 6 && InRange(Code(s, 1), 'A', 'R') && InRange(Code(s, 2), 'A', 'R') &&
           InRange(Code(s, 3), '0', '9') && InRange(Code(s, 4), '0', '9') && InRange(Code(s, 5), 'A', 'X') &&
           InRange(Code(s, 6), 'A', 'X');
}

int DigitOrZero(int c) { return InRange(c, '0', '9') ? c - '0' : 0; }

// The routines read six characters: a text that is no grid square of six or eight characters
// stands for no locator, so no distance or bearing is ever worked out from one.
bool Usable(const QString& s) { return s.size() >= 6 && IsGridSquare(s); }

} // namespace

bool IsValidLocator(const QString& s)
{
    return LocatorShape(text::UpperAscii(s));
}

bool IsStrictLocator(const QString& s)
{
    return LocatorShape(s);
}

bool IsGridSquare(QStringView s)
{
    if (s.size() < 2 || s.size() > 8 || s.size() % 2 != 0)
        return false;
    // Each pair: two letters "A" to "R", two digits, two letters "A" to "X", two digits.
    static const char kRanges[4][2] = {{'A', 'R'}, {'0', '9'}, {'A', 'X'}, {'0', '9'}};
    for (qsizetype i = 0; i < s.size(); ++i) {
        int c = s.at(i).unicode();
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        if (!InRange(c, kRanges[i / 2][0], kRanges[i / 2][1]))
            return false;
    }
    return true;
}

QString LonLatToLocator(double Y, double X)
{
    const int A = int(std::trunc(X));
    const int B = int(std::trunc(Y));
    const double X1 = (X - A) * 10;
    const double Y1 = (Y - B) * 10;
    const int C = int(std::trunc(X1));
    const int D = int(std::trunc(Y1));
    const int E = int(std::trunc((X1 - C) * 24));
    const int F = int(std::trunc((Y1 - D) * 24));
    QString r;
    for (int code : {'A' + A, 'A' + B, '0' + C, '0' + D, 'A' + E, 'A' + F})
        r += QChar(char16_t(code));
    return r;
}

long double LocatorLonRad(const QString& s)
{
    const long double d3 = DigitOrZero(Code(s, 3));
    const long double t = std::fabs((Code(s, 5) - 'A') * 5.0L / 60.0L);
    const long double west = -(20.0L * (Code(s, 1) - 'A') + 2.0L * d3 - 180.0L + t);
    return (west + 0.0001L) * kPi / 180.0L;
}

long double LocatorLatRad(const QString& s)
{
    const long double d4 = DigitOrZero(Code(s, 4));
    const long double t = std::fabs((Code(s, 6) - 'A') * 2.5L / 60.0L);
    const long double lat = 10.0L * (Code(s, 2) - 'A') - 90.0L + d4 + t;
    return (lat + 0.0001L) * kPi / 180.0L;
}

QString LocatorDistanceText(const QString& first, const QString& second)
{
    const QString a = text::Trim(text::UpperAscii(first));
    const QString b = text::Trim(text::UpperAscii(second));
    if (a.isEmpty() || b.isEmpty() || a == b || !Usable(a) || !Usable(b))
        return {};
    const long double w1 = LocatorLonRad(a), p1 = LocatorLatRad(a);
    const long double w2 = LocatorLonRad(b), p2 = LocatorLatRad(b);
    const long double x = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(w2 - w1);
    const long double root = 1.0L - x * x;
    // Two texts for the same point bring x to 1 within rounding: no distance, as for equal ones.
    if (!(root > 0.0L))
        return {};
    const long double km = std::atan2(std::sqrt(root), x) * kEarthRadiusKm;
    if (!std::isfinite(km))
        return {};
    return text::IntToStr(text::RoundHalfEven(double(km))) + QStringLiteral(" km");
}

QString LocatorBearingText(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty() || a == b || !Usable(a) || !Usable(b))
        return {};
    const long double w1 = LocatorLonRad(a), p1 = LocatorLatRad(a);
    const long double w2 = LocatorLonRad(b), p2 = LocatorLatRad(b);
    const long double halfPi = kPi / 2.0L;
    long double c = std::sin(halfPi - p2) * std::cos(w1 - w2) * std::sin(halfPi - p1) +
                    std::cos(halfPi - p2) * std::cos(halfPi - p1);
    if (c == 0.0L)
        c = -1.0E-7L;
    const long double cRoot = 1.0L - c * c;
    // The same point under two texts: c reaches 1 and the angular distance is undefined.
    if (!(cRoot > 0.0L))
        return {};
    const long double d = halfPi - std::atan(c / std::sqrt(cRoot));
    const long double denom = std::cos(p1) * std::sin(d);
    if (denom == 0.0L)
        return {};
    const long double u = (std::sin(p2) - std::sin(p1) * std::cos(d)) / denom;
    long double az = halfPi;
    const long double uRoot = 1.0L - u * u;
    if (uRoot > 0.0L) {
        const long double v = halfPi - std::atan(u / std::sqrt(uRoot));
        if (std::isfinite(v))
            az = v;
    }
    const long double deg = az * 180.0L / kPi;
    // The side is taken from the shorter way round: the longitude difference is brought into
    // -180..180 degrees, so a path across the 180th meridian is not mirrored.
    long double dw = std::remainder(w2 - w1, 2.0L * kPi);
    if (dw == -kPi)
        dw = kPi;
    const long double value = (dw >= 0.0L) ? 360.0L - deg : deg;
    if (!std::isfinite(value))
        return {};
    return text::IntToStr(text::RoundHalfEven(double(value)));
}
