// Numbers, dates and times of the log, read and written independently of the user's locale:
// "." as decimal separator, dates "DD/MM/YYYY", times "HH:MM".
#pragma once
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace logfmt {

// A decimal number with "." as separator (optional sign and exponent, blanks around allowed).
std::optional<double> TryParseFloat(const QString& s);
// The same on a view of text, and on bytes read as ASCII (a byte over 127 makes no number),
// without allocating.
std::optional<double> TryParseFloatView(QStringView s);
std::optional<double> TryParseFloatAscii(QByteArrayView s);
// Same, but throws ConversionError with the platform's French message.
double StrToFloat(const QString& s);

std::optional<long long> TryParseInt(const QString& s);
long long StrToInt(const QString& s);

// Day, month, year separated by "/"; one or two digits for day and month; a year of one or
// two digits is placed within 50 years of the reference year (the current year by default);
// a missing year is the reference year.
std::optional<QDate> TryParseDate(const QString& s, int referenceYear = 0);
QDate StrToDate(const QString& s, int referenceYear = 0);

// Hours and minutes separated by ":", an optional third part is seconds.
std::optional<QTime> TryParseTime(const QString& s);
QTime StrToTime(const QString& s);

QString FormatDate(const QDate& d);   // "DD/MM/YYYY"
QString FormatTime(const QTime& t);   // "HH:MM"

// Up to fifteen significant digits, "." as separator ("14.074", "7", "0.5").
QString FormatFloat(double v);

// The French texts of the platform's conversion errors.
QString FloatErrorText(const QString& s);
QString IntErrorText(const QString& s);
QString DateErrorText(const QString& s);
QString TimeErrorText(const QString& s);

} // namespace logfmt
