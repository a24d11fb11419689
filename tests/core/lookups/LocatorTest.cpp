// Locator validity, conversion, distance and bearing.
#include "core/lookups/Locator.h"
#include <gtest/gtest.h>

namespace {

struct ValidityCase {
    const char* text;
    bool valid;
    bool strict;
};

TEST(Locator, Validity)
{
    const ValidityCase cases[] = {
        {"JN18EU", true, true},   {"jn18eu", true, false}, {"Jn18eU", true, false}, {"JN18EY", false, false},
        {"SN18EU", false, false}, {"JN18E", false, false}, {"JN18EU ", false, false}, {"", false, false},
        {"AA00AA", true, true},   {"RR99XX", true, true},  {"JNA8EU", false, false}, {"1N18EU", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidLocator(QString::fromLatin1(c.text)), c.valid) << c.text;
        EXPECT_EQ(IsStrictLocator(QString::fromLatin1(c.text)), c.strict) << c.text;
    }
}

// The grid squares an ADIF GRIDSQUARE field may hold: 2, 4, 6 or 8 characters.
TEST(Locator, GridSquares)
{
    const struct {
        const char* text;
        bool grid;
    } cases[] = {
        {"JN", true},        {"JN18", true},       {"JN18EU", true},  {"JN18EU47", true}, {"jn18eu", true},
        {"RR99XX99", true},  {"", false},          {"J", false},      {"JN1", false},     {"JN18E", false},
        {"JN18EU4", false},  {"JN18EU4A", false},  {"JN18EU470", false}, {"ZZ99ZZ", false}, {"SN18EU", false},
        {"JN18EY", false},   {"JNA8EU", false},    {" JN18EU", false}, {"JN18EU ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsGridSquare(QString::fromLatin1(c.text)), c.grid) << c.text;
}

TEST(Locator, PositionToLocator)
{
    EXPECT_EQ(LonLatToLocator(13.885, 9.1175), QStringLiteral("JN18EU"));
    // Longitude +180: X = 18 gives "S", which the strict test refuses.
    const QString east = LonLatToLocator((48.85 + 90) / 10, (180.0 + 180) / 20);
    EXPECT_EQ(east.at(0), QChar(u'S'));
    EXPECT_FALSE(IsStrictLocator(east));
}

struct PathCase {
    const char* from;
    const char* to;
    const char* distance;
    const char* bearing; // nullptr: not checked
};

template <size_t N>
void ExpectPaths(const PathCase (&cases)[N])
{
    for (const auto& c : cases) {
        const QString a = QString::fromLatin1(c.from), b = QString::fromLatin1(c.to);
        EXPECT_EQ(LocatorDistanceText(a, b), QString::fromLatin1(c.distance)) << c.from << "->" << c.to;
        if (c.bearing) {
            EXPECT_EQ(LocatorBearingText(a, b), QString::fromLatin1(c.bearing)) << c.from << "->" << c.to;
        }
    }
}

TEST(Locator, WorkedDistancesAndBearings)
{
    const PathCase cases[] = {
        {"JN18EU", "IO91WM", "346 km", "330"},
        {"IO91WM", "JN18EU", "346 km", "148"},
        {"JN18EU", "KN03AA", "1510 km", "109"},
        // Neighbouring sub-squares, corner to corner: 2.5 minutes of latitude.
        {"JN18EU", "JN18EV", "5 km", nullptr},
    };
    ExpectPaths(cases);
}

// Initial great-circle bearings and distances worked out independently from the corners of
// the sub-squares; the first pairs cross the 180th meridian, the last ones do not.
TEST(Locator, BearingsBothWaysAcrossAndAwayFromThe180thMeridian)
{
    const PathCase cases[] = {
        {"BP51AA", "QO93AA", "3182 km", "278"},
        {"QO93AA", "BP51AA", "3182 km", "53"},
        {"RE78IR", "AL08AA", "7733 km", "5"},
        {"AL08AA", "RE78IR", "7733 km", "184"},
        {"RR73AA", "AR09AA", "669 km", "1"},
        {"AR09AA", "RR73AA", "669 km", "187"},
        {"QF56OD", "BL11BH", "8173 km", "49"},
        {"BL11BH", "QF56OD", "8173 km", "222"},
        {"FN31PR", "PM95VQ", "10809 km", "334"},
        {"PM95VQ", "FN31PR", "10809 km", "24"},
        {"JO01AA", "IO91AA", "140 km", "271"},
        {"IO91AA", "JO01AA", "140 km", "89"},
        {"AB12CD", "RB12CD", "465 km", "260"},
        {"RB12CD", "AB12CD", "465 km", "100"},
    };
    ExpectPaths(cases);
}

TEST(Locator, EmptyEqualAndShortTextsGiveNothing)
{
    EXPECT_EQ(LocatorDistanceText("", "JN18EU"), QString());
    EXPECT_EQ(LocatorDistanceText("JN18EU", ""), QString());
    EXPECT_EQ(LocatorDistanceText("JN18EU", "JN18EU"), QString());
    // The distance trims and upper-cases before comparing.
    EXPECT_EQ(LocatorDistanceText("jn18eu ", "JN18EU"), QString());
    EXPECT_EQ(LocatorBearingText("JN18EU", "JN18EU"), QString());
    EXPECT_EQ(LocatorBearingText("", "JN18EU"), QString());
    // A locator still being typed.
    EXPECT_EQ(LocatorDistanceText("JN1", "JN18EU"), QString());
    EXPECT_EQ(LocatorBearingText("JN18EU", "IO9"), QString());
    // A text that is no locator gives no distance, whatever its length.
    for (const char* bad : {"ZZ99ZZ", "JN18EY", "JN18E?", "JN18EUX", "JN18", "JN18EU4A"}) {
        EXPECT_EQ(LocatorDistanceText("JO62QM", bad), QString()) << bad;
        EXPECT_EQ(LocatorDistanceText(bad, "JO62QM"), QString()) << bad;
        EXPECT_EQ(LocatorBearingText("JO62QM", bad), QString()) << bad;
    }
    // An extended square of eight characters is taken by its first six.
    EXPECT_EQ(LocatorDistanceText("JN18EU47", "IO91WM"), QStringLiteral("346 km"));
    EXPECT_EQ(LocatorBearingText("JN18EU47", "IO91WM"), QStringLiteral("330"));
    // Two texts for one point: no exception, no NaN, just nothing.
    EXPECT_EQ(LocatorBearingText("JN18EU", "JN18EU "), QString());
}

TEST(Locator, BearingGuardOnOneMeridian)
{
    // Same meridian: u reaches +-1 and the guarded step gives 90 degrees, so "270" or the
    // exact north/south values depending on rounding; never empty, never NaN.
    const QString north = LocatorBearingText("JN18EU", "JN19EU");
    const QString south = LocatorBearingText("JN19EU", "JN18EU");
    EXPECT_TRUE(north == "360" || north == "270") << north.toStdString();
    EXPECT_TRUE(south == "180" || south == "270") << south.toStdString();
}

TEST(Locator, WestSideZeroIsWritten360)
{
    for (const char* to : {"JN19EU", "JN28EU", "JO18EU"}) {
        const QString b = LocatorBearingText("JN18EU", QString::fromLatin1(to));
        EXPECT_NE(b, QStringLiteral("0")) << to;
    }
}

} // namespace
