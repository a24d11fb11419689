// Numbers, dates and times of the log, independent of the user's locale.
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Pins the number, date and time functions of logfmt with tables of inputs and expected results.
// The TryParse forms answer bad text with an empty optional, while the StrTo forms throw
// ConversionError for it. The Format functions are checked against exact strings. The tests share
// nothing except the process-wide default QLocale, which one of them changes and puts back.
TEST(Numbers, Floats)
{
    // In a row with ok false, v is only a filler and is not compared.
    struct { const char* in; bool ok; double v; } cases[] = {
        {"14.074", true, 14.074}, {" 7 ", true, 7}, {"-0.5", true, -0.5}, {"+3", true, 3}, {".5", true, 0.5},
        {"5.", true, 5}, {"1e3", true, 1000}, {"1E-2", true, 0.01}, {"14,2", false, 0}, {"", false, 0},
        {"-", false, 0}, {".", false, 0}, {"1e", false, 0}, {"12a", false, 0}, {"1 2", false, 0},
        {"inf", false, 0}, {"nan", false, 0}, {"0x10", false, 0}, {"1e999", false, 0}, {"\xB2", false, 0},
        {"1\xB2", false, 0},
    };
    for (const auto& c : cases) {
        // The text, and the same read from ASCII bytes, give the same.
        for (const auto& v : {logfmt::TryParseFloat(QString::fromLatin1(c.in)), logfmt::TryParseFloatAscii(c.in)}) {
            EXPECT_EQ(v.has_value(), c.ok) << c.in;
            // A text wrongly refused has already failed the check above; this test keeps the empty
            // optional from being dereferenced.
            if (v && c.ok) {
                EXPECT_DOUBLE_EQ(*v, c.v) << c.in;
            }
        }
    }
    // Caught by hand because the message, with the refused text quoted in it, is compared too.
    try {
        logfmt::StrToFloat(QStringLiteral("14,2"));
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'14,2' n'est pas une valeur en virgule flottante correcte"));
    }
}

TEST(Numbers, FloatsIgnoreTheUserLocale)
{
    const QLocale before;
    // French writes the decimal sign as a comma, so code that followed the default locale would
    // give "14,074" here.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(logfmt::TryParseFloat(QStringLiteral("14.074")).value_or(0), 14.074);
    EXPECT_EQ(logfmt::FormatFloat(14.074), QStringLiteral("14.074"));
    // Later tests in the same process would otherwise run under French. A failed EXPECT does not
    // leave the test, so this line is still reached.
    QLocale::setDefault(before);
}

TEST(Numbers, FormatFloatUsesFifteenDigits)
{
    // The sum is 0.30000000000000004 as a double; rounded to fifteen digits it is 0.3.
    EXPECT_EQ(logfmt::FormatFloat(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(logfmt::FormatFloat(7), QStringLiteral("7"));
    EXPECT_EQ(logfmt::FormatFloat(14.285), QStringLiteral("14.285"));
}

TEST(Numbers, Integers)
{
    // Each fallback given to value_or differs from the expected number, so a refused text fails
    // the check.
    EXPECT_EQ(logfmt::TryParseInt(QStringLiteral(" 42 ")).value_or(-1), 42);
    EXPECT_EQ(logfmt::TryParseInt(QStringLiteral("-7")).value_or(0), -7);
    EXPECT_EQ(logfmt::TryParseInt(QStringLiteral("+7")).value_or(0), 7);
    EXPECT_FALSE(logfmt::TryParseInt(QStringLiteral("4.2")));
    EXPECT_FALSE(logfmt::TryParseInt(QStringLiteral("")));
    // About 1e20, beyond even an unsigned 64-bit integer: overflow is refused, not wrapped or
    // clamped.
    EXPECT_FALSE(logfmt::TryParseInt(QStringLiteral("99999999999999999999")));
    EXPECT_THROW(logfmt::StrToInt(QStringLiteral("x")), ConversionError);
}

TEST(Numbers, Dates)
{
    struct { const char* in; int y, m, d; } good[] = {
        {"01/02/2025", 2025, 2, 1}, {"1/2/2025", 2025, 2, 1}, {"29/02/2024", 2024, 2, 29},
        {"31/12/1999", 1999, 12, 31}, {" 05/06/2025 ", 2025, 6, 5},
        // Two-digit years fall within 50 years of the reference year 2025.
        {"01/02/25", 2025, 2, 1}, {"01/02/74", 2074, 2, 1}, {"01/02/75", 1975, 2, 1}, {"01/02/99", 1999, 2, 1},
        // A missing year is the reference year.
        {"01/02", 2025, 2, 1}, {"\t1/2/5\r\n", 2005, 2, 1}, {"01/02/0025", 25, 2, 1},
    };
    for (const auto& c : good) {
        // The reference year is passed in, so the results do not depend on the day of the run.
        // With 2025, "74" is 2074, 49 years ahead, while "75" is 50 years from both 1975 and 2075
        // and goes to the past.
        const auto d = logfmt::TryParseDate(QString::fromLatin1(c.in), 2025);
        // ASSERT leaves the test here, before an empty optional is read.
        ASSERT_TRUE(d.has_value()) << c.in;
        EXPECT_EQ(*d, QDate(c.y, c.m, c.d)) << c.in;
    }
    // A year may be left out together with its slash, but "01/02/" with an empty year is refused.
    // Blanks are dropped around the date, not inside it.
    for (const char* bad : {"29/02/2025", "32/01/2025", "01/13/2025", "01-02-2025", "2025/02/01x", "", "a/b/c",
                            "01/02/2025/1", "001/02/2025", "01/02/20255",
                            "01//2025", "/02/2025", "01/02/", "01/", "/", "01 /02/2025"})
        EXPECT_FALSE(logfmt::TryParseDate(QString::fromLatin1(bad), 2025).has_value()) << bad;
    EXPECT_THROW(logfmt::StrToDate(QStringLiteral("01-02-2025")), ConversionError);
    EXPECT_EQ(logfmt::FormatDate(QDate(2025, 2, 1)), QStringLiteral("01/02/2025"));
}

TEST(Numbers, Times)
{
    struct { const char* in; bool ok; int h, m, s; } cases[] = {
        {"00:00", true, 0, 0, 0}, {"23:59", true, 23, 59, 0}, {"7:05", true, 7, 5, 0}, {"12:34:56", true, 12, 34, 56},
        {"24:00", false, 0, 0, 0}, {"12:60", false, 0, 0, 0}, {"1234", false, 0, 0, 0}, {"", false, 0, 0, 0},
        {"12:3a", false, 0, 0, 0}, {"12:34:56:1", false, 0, 0, 0}, {" 07:05\r", true, 7, 5, 0},
        {"12:", false, 0, 0, 0}, {":30", false, 0, 0, 0}, {"12::", false, 0, 0, 0}, {"12:30:", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto t = logfmt::TryParseTime(QString::fromLatin1(c.in));
        EXPECT_EQ(t.has_value(), c.ok) << c.in;
        if (t && c.ok) {
            EXPECT_EQ(*t, QTime(c.h, c.m, c.s)) << c.in;
        }
    }
    // Seconds are cut, not rounded: 07:05:59 does not become 07:06.
    EXPECT_EQ(logfmt::FormatTime(QTime(7, 5, 59)), QStringLiteral("07:05"));
    EXPECT_THROW(logfmt::StrToTime(QStringLiteral("25:00")), ConversionError);
}

} // namespace
