// The ADIF tag choices: default lists, the rule that keeps the four tags apart, the add rule;
// and what a new own locator does to the distance and bearing.
#include "station/AdifTags.h"
#include "core/lookups/OwnLocator.h"
#include <gtest/gtest.h>

namespace {

using TC = TagCombo;

struct DistinctCase {
    const char* myKoru;
    const char* hisKoru;
    const char* wff;
    const char* rig;
    std::optional<TagPair> firstEqual;
};

TEST(AdifTags, FirstEqualPairInFixedOrder)
{
    const DistinctCase cases[] = {
        {"<MY_KORU_REF>", "<KORU_REF>", "<MY_SIG_INFO>", "<MY_RIG>", std::nullopt},
        {"<QTH>", "<KORU_REF>", "<MY_SIG_INFO>", "<MY_RIG>", std::nullopt},
        {"<QTH>", "<KORU_REF>", "<MY_SIG_INFO>", "<QTH>", TagPair{TC::MyKoru, TC::Rig}},
        {"<QTH>", "<QTH>", "<MY_SIG_INFO>", "<MY_RIG>", TagPair{TC::MyKoru, TC::HisKoru}},
        // Every pair equal: the first pair of the order is reported.
        {"", "", "", "", TagPair{TC::MyKoru, TC::HisKoru}},
        {"<A>", "<A>", "<A>", "<A>", TagPair{TC::MyKoru, TC::HisKoru}},
        // Own summit/WWFF comes before own summit/description and other summit/WWFF.
        {"<A>", "<A2>", "<A>", "<A>", TagPair{TC::MyKoru, TC::Wff}},
        {"<A>", "<B>", "<B>", "<A>", TagPair{TC::MyKoru, TC::Rig}},
        // The own summit tag differs from all: other summit/WWFF before other summit/description.
        {"<A>", "<B>", "<B>", "<B>", TagPair{TC::HisKoru, TC::Wff}},
        {"<A>", "<B>", "<C>", "<B>", TagPair{TC::HisKoru, TC::Rig}},
        {"<A>", "<B>", "<C>", "<C>", TagPair{TC::Wff, TC::Rig}},
        // Exact comparison: case and blanks count.
        {"<QTH>", "<qth>", "<QTH >", " <QTH>", std::nullopt},
        {"", "<KORU_REF>", "<MY_SIG_INFO>", "<MY_RIG>", std::nullopt},
    };
    for (const auto& c : cases) {
        const TagTexts tags = {QString::fromLatin1(c.myKoru), QString::fromLatin1(c.hisKoru),
                               QString::fromLatin1(c.wff), QString::fromLatin1(c.rig)};
        const auto got = FirstEqualTagPair(tags);
        SCOPED_TRACE(testing::Message() << c.myKoru << " " << c.hisKoru << " " << c.wff << " " << c.rig);
        ASSERT_EQ(got.has_value(), c.firstEqual.has_value());
        if (got) {
            EXPECT_EQ(got->first, c.firstEqual->first);
            EXPECT_EQ(got->second, c.firstEqual->second);
        }
        EXPECT_EQ(Tags_distinct(tags), !c.firstEqual.has_value());
    }
}

struct AddCase {
    const char* text;
    bool accepted;
};

TEST(AdifTags, AddRuleWantsAUsableFieldName)
{
    const AddCase cases[] = {
        {"<MY_KORU_REF>", true},
        {"<X>", true},
        {"<APP_LOGGER32_USER_1>", true},
        {"<_>", true},
        {"<my_field>", true},
        {"", false},
        {"<>", false},              // no name
        {"<", false},
        {">", false},
        {"MY_KORU_REF", false},     // no brackets
        {"<MY_KORU_REF", false},    // no closing bracket
        {"MY_KORU_REF>", false},    // no opening bracket
        {"<NEW ADIF FIELD>", false}, // a blank cannot stand in a field name
        {"<MY:REF>", false},        // ":" would end the name in the file
        {"<MY<REF>", false},
        {"<MY>REF>", false},
        {"<MY-REF>", false},
        {" <QTH>", false},
        {"<QTH> ", false},
        {"<QTH>,", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAddableTag(QString::fromLatin1(c.text)), c.accepted) << '"' << c.text << '"';
    EXPECT_FALSE(IsAddableTag(QStringLiteral("<RÉF>")));
}

TEST(AdifTags, DefaultListsDifferOnlyInTheirHead)
{
    const QStringList tail = {"<COMMENT>", "<NOTES>", "<QTH>", "<ADDRESS>", "<APP_LOGGER32_USER_1>",
                              "<APP_LOGGER32_USER_2>", "<APP_LOGGER32_USER_3>", "<APP_HAMRADIODELUXE_CUSTOM1>",
                              "<APP_HAMRADIODELUXE_CUSTOM2>", "<APP_HAMRADIODELUXE_CUSTOM3>", "<NEW ADIF FIELD>"};
    EXPECT_EQ(DefaultTagList(TC::MyKoru), QStringList{"<MY_KORU_REF>"} + tail);
    EXPECT_EQ(DefaultTagList(TC::HisKoru), QStringList{"<KORU_REF>"} + tail);
    EXPECT_EQ(DefaultTagList(TC::Wff), QStringList{"<MY_SIG_INFO>"} + tail);
    const QStringList rig = {"<MY_RIG>", "<COMMENT>", "<NOTES>", "<APP_LOGGER32_USER_1>", "<APP_LOGGER32_USER_2>",
                             "<APP_LOGGER32_USER_3>", "<APP_HAMRADIODELUXE_CUSTOM1>", "<APP_HAMRADIODELUXE_CUSTOM2>",
                             "<APP_HAMRADIODELUXE_CUSTOM3>", "<NEW ADIF FIELD>"};
    EXPECT_EQ(DefaultTagList(TC::Rig), rig);
    // The four entries selected after a restore are distinct, so a restore always allows a close.
    EXPECT_TRUE(Tags_distinct({DefaultTagList(TC::MyKoru)[0], DefaultTagList(TC::HisKoru)[0],
                               DefaultTagList(TC::Wff)[0], DefaultTagList(TC::Rig)[0]}));
}

struct OwnLocatorCase {
    const char* own;
    const char* his;
    bool clear;
    const char* qrb;
    const char* qtf;
};

TEST(OwnLocator, DistanceAndBearingFollowTheOwnLocator)
{
    const OwnLocatorCase cases[] = {
        {"JN18EU", "IO91WM", false, "346 km", "330"},
        {"jn18eu", "io91wm", false, "346 km", "330"}, // both upper-cased, own first
        {"IO91WM", "JN18EU", false, "346 km", "148"},
        {"", "IO91WM", true, "", ""},
        {"JN18EU", "", true, "", ""},
        {"", "", true, "", ""},
        {"JN18EU", "jn18eu", false, "", ""}, // equal locators: no result, boxes keep their text
    };
    for (const auto& c : cases) {
        const OwnLocatorUpdate u = OwnLocatorDistanceBearing(QString::fromLatin1(c.own), QString::fromLatin1(c.his));
        SCOPED_TRACE(testing::Message() << c.own << " -> " << c.his);
        EXPECT_EQ(u.clearBoxes, c.clear);
        EXPECT_EQ(u.qrb, QString::fromLatin1(c.qrb));
        EXPECT_EQ(u.qtf, QString::fromLatin1(c.qtf));
    }
}

} // namespace
