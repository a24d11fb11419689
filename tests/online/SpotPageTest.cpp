// The spotting page's text read into spots, and the decision to announce the newest one.
#include "online/HtmlText.h"
#include "online/SpotPage.h"
#include "platform/FileOps.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using spots::Spot;

namespace spots {
// GoogleTest finds this through the namespace of its argument, so it has to stand in spots. A
// failed comparison then prints the six fields between bars instead of raw bytes.
void PrintTo(const Spot& s, std::ostream* os)
{
    *os << '[' << s.QTR.toStdString() << '|' << s.Call.toStdString() << '|' << s.Ref.toStdString() << '|'
        << s.QRG.toStdString() << '|' << s.Mode.toStdString() << '|' << s.Comment.toStdString() << ']';
}
} // namespace spots

namespace {

QString Page(const char* name)
{
    return QString::fromUtf8(ReadFileBytes(FixturePath(QStringLiteral("spots/") + QLatin1String(name))));
}

// Fills the Spot by position, so the arguments must keep the order in which its fields are
// declared.
Spot S(const char* qtr, const char* call, const char* ref, const char* qrg, const char* mode, const char* comment)
{
    return Spot{QString::fromUtf8(qtr), QString::fromUtf8(call), QString::fromUtf8(ref),
                QString::fromUtf8(qrg), QString::fromUtf8(mode), QString::fromUtf8(comment)};
}

// A Spot with nothing set, which each row after the last spot must equal.
const Spot kEmpty;

// One page text with the spots it must give. In the table rows is count + 1, for example 7 for a
// count of 6, whether or not the page holds that many spots.
struct PageCase {
    const char* what;
    QString page;
    int count;
    std::vector<Spot> expected; // the first rows; every later row must be empty
    int rows;                   // rows the parse must return
};

TEST(SpotPage, ParseRules)
{
    // The first seven spots of full.txt in page order. Words are taken by position, so an unusual
    // line shifts them: in the third spot "on" lands in the reference, the real reference in the
    // frequency, and frequency and mode end up together in the mode.
    const std::vector<Spot> fullRows = {
        S("12:41", "F4ABC", "F/AB-123", "14.285", "SSB", "Nice signal, thanks"),
        // A word holding "Posted" before the frequency is skipped.
        S("12:38", "EA2XYZ/P", "EA2/NV-042", "7.032", "CW", "QRV now"),
        // A bracketed name holding "on" stays, so "on" becomes the reference.
        S("12:30", "G4AAA", "on", "G/LD-003", "10.118 CW", "Jon is the operator"),
        // One extra word between the call and "on" is skipped.
        S("12:25", "DL1ZZ", "DL/AL-001", "144.300", "FM", "2m FM"),
        // A blank after the time leaves the call empty.
        S("12:20", "", "ON/ON-001", "3.620", "SSB", "after a blank"),
        S("12:15", "OK1AB", "OK/JC-001", "abc", "DATA", "QRG unreadable"),
        S("12:10", "HB9ZZ", "HB/VS-001", "50.150", "RTTY", "last shown"),
    };
    // The eighth spot shows only when there are more than seven rows, as with the counts 10 and
    // 20.
    std::vector<Spot> fullEight = fullRows;
    fullEight.push_back(S("12:05", "JA1AA", "JA/TK-001", "21.300", "SSB", "not shown with 6"));

    // After the text "new spot" the parser reads pairs of lines, a spot line and its comment.
    // "12:41F4ABC on F/AB-123 14.285 ssb" gives the time 12:41, the call F4ABC, the reference, the
    // frequency and the mode in capitals; "on" is dropped. The line after it is the comment
    // whatever it holds, even when empty, and this keeps the pairs in step. Where a spot line is
    // due, lines of another shape are passed over one at a time, not in pairs.
    const PageCase cases[] = {
        {"count 6 shows 7 spots", Page("full.txt"), 6, fullRows, 7},
        {"count 10 with 8 spots: the last rows are empty", Page("full.txt"), 10, fullEight, 11},
        {"count 20", Page("full.txt"), 20, fullEight, 21},
        {"fewer spots than asked, no ':' after them", Page("few.txt"), 6,
         {S("12:41", "F4ABC", "F/AB-123", "14.285", "SSB", "First comment"),
          S("12:38", "EA2XYZ/P", "EA2/NV-042", "7.032", "CW", "Second comment")},
         7},
        {"no \"new spot\": no spot", Page("no_new_spot.txt"), 6, {}, 7},
        {"\"new spot\" alone on its line",
         QStringLiteral("Spots\nnew spot\n12:41F4ABC on F/AB-123 14.285 ssb\nNice signal, thanks\n"), 6,
         {S("12:41", "F4ABC", "F/AB-123", "14.285", "SSB", "Nice signal, thanks")}, 7},
        {"\"new spot\" at the end of a line",
         QStringLiteral("Post a new spot\n12:41F4ABC on F/AB-123 14.285 ssb\nQRV\n"), 6,
         {S("12:41", "F4ABC", "F/AB-123", "14.285", "SSB", "QRV")}, 7},
        {"\"new spot\" inside a longer line, short comments: every spot is kept",
         QStringLiteral("Post new spot (login) and read below\n"
                        "12:41F4ABC on F/AB-123 14.285 ssb\nQRV\n"
                        "12:38EA2XYZ/P on EA2/NV-042 7.032 CW\nc2\n"
                        "12:30G4AAA on G/LD-003 10.118 CW\nc3\n"
                        "12:25DL1ZZ on DL/AL-001 144.300 FM\nc4\n"),
         6,
         {S("12:41", "F4ABC", "F/AB-123", "14.285", "SSB", "QRV"),
          S("12:38", "EA2XYZ/P", "EA2/NV-042", "7.032", "CW", "c2"),
          S("12:30", "G4AAA", "G/LD-003", "10.118", "CW", "c3"),
          S("12:25", "DL1ZZ", "DL/AL-001", "144.300", "FM", "c4")},
         7},
        {"an empty comment",
         QStringLiteral("new spot\n12:41F4ABC on F/AB-123 14.285 ssb\n\n12:38EA2XYZ/P on EA2/NV-042 7.032 CW\nc2\n"),
         6,
         {S("12:41", "F4ABC", "F/AB-123", "14.285", "SSB", ""),
          S("12:38", "EA2XYZ/P", "EA2/NV-042", "7.032", "CW", "c2")},
         7},
        {"a comment that looks like a spot line is a comment",
         QStringLiteral("new spot\n12:41F4ABC on F/AB-123 14.285 ssb\n12:45 QRT now\n"
                        "12:38EA2XYZ/P on EA2/NV-042 7.032 CW\nc2\n"),
         6,
         {S("12:41", "F4ABC", "F/AB-123", "14.285", "SSB", "12:45 QRT now"),
          S("12:38", "EA2XYZ/P", "EA2/NV-042", "7.032", "CW", "c2")},
         7},
        {"lines where a spot line is due that have not its shape are skipped",
         QStringLiteral("new spot\n: login to post\n\nUpdated 12:45\n12:41F4ABC on F/AB-123 14.285 ssb\nc1\n"
                        "No more spots\n"),
         6, {S("12:41", "F4ABC", "F/AB-123", "14.285", "SSB", "c1")}, 7},
        {"a maintenance page", QStringLiteral("Post a new spot\nDown for maintenance until 14:30 UTC\n"), 6, {}, 7},
        {"a line starting with ':' is no spot", QStringLiteral("new spot\n:x on R 1 cw\ncomment\n"), 6, {}, 7},
        {"a time without a word after it is no spot", QStringLiteral("new spot\n12:41\nc\n12:4 F4ABC\nc\n"), 6, {}, 7},
        {"no ':' at all", QStringLiteral("Post a new spot\nNothing to show today\n"), 6, {}, 7},
        {"empty page", QString(), 6, {}, 7},
        {"a spot line without its comment line at the end of the page",
         QStringLiteral("new spot\n12:41F4ABC on F/AB-123 14.285 ssb"), 6,
         {S("12:41", "F4ABC", "F/AB-123", "14.285", "SSB", "")}, 7},
        {"a short spot line: missing words are empty",
         QStringLiteral("new spot\n12:41F4ABC on F/AB-123\nc\n"), 6,
         {S("12:41", "F4ABC", "F/AB-123", "", "", "c")}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Spot> rows = spots::ParseSpotsPage(c.page, c.count);
        ASSERT_EQ(int(rows.size()), c.rows);
        // With two spots expected out of seven rows, rows 1 and 2 are held against them and rows 3
        // to 7 must be empty.
        for (std::size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(rows[r], r < c.expected.size() ? c.expected[r] : kEmpty) << "row " << r + 1;
    }
}

TEST(SpotPage, HtmlPageAsABrowserShowsIt)
{
    // The page goes through both steps: the HTML becomes plain lines, and those lines become
    // spots. The line breaks matter as much as the words, because the parser tells spot and
    // comment apart by line.
    const QString text = html::HtmlToText(Page("page.html"));
    EXPECT_EQ(text, QString::fromUtf8("Home \u00B7 Alerts\n"
                                      "Post a new spot\n"
                                      "12:41F4ABC on F/AB-123 14.285 ssb\n"
                                      "Nice\u00A0signal & 73 \u2013 merci\u00E9\n"
                                      "12:38EA2XYZ/P on EA2/NV-042 7.032 CW\n"
                                      "QRV now\n"
                                      "No more spots"));
    // "No more spots" has not the shape of a spot line, so it fills no row and rows 3 to 7 stay
    // empty.
    const std::vector<Spot> rows = spots::ParseSpotsPage(text, 6);
    ASSERT_EQ(rows.size(), 7u);
    // The no-break space, the dash and the accented letter must pass through the parser unchanged.
    EXPECT_EQ(rows[0], S("12:41", "F4ABC", "F/AB-123", "14.285", "SSB", "Nice\u00A0signal & 73 \u2013 merci\u00E9"));
    EXPECT_EQ(rows[1], S("12:38", "EA2XYZ/P", "EA2/NV-042", "7.032", "CW", "QRV now"));
    for (std::size_t r = 2; r < rows.size(); ++r)
        EXPECT_EQ(rows[r], kEmpty) << "row " << r + 1;
}

TEST(SpotPage, AnnouncementDecision)
{
    using spots::AnnounceDecision;
    const Spot newest = S("12:41", "F4ABC", "F/AB-123", "14.285", "SSB", "");
    Spot unreadable = newest;
    // The comma in place of the point makes the frequency unreadable as a number.
    unreadable.QRG = QStringLiteral("14,285");
    Spot noQrg = newest;
    noQrg.QRG.clear();
    Spot noCall = newest;
    noCall.Call.clear();
    const spots::LastSpot none;
    // A spot counts as announced only when both call and time match. The two below differ in one
    // of them each, and so must not hold back the announcement.
    const spots::LastSpot same{QStringLiteral("F4ABC"), QStringLiteral("12:41")};
    const spots::LastSpot earlier{QStringLiteral("F4ABC"), QStringLiteral("12:30")};
    const spots::LastSpot other{QStringLiteral("G4AAA"), QStringLiteral("12:41")};

    // With announcements off the answer is Forget, whether or not a spot is remembered, while a
    // missing call or a repeated spot gives Nothing. An unreadable or missing frequency does not
    // stop the announcement; it only leaves the band empty.
    const struct {
        const char* what;
        Spot spot;
        bool on;
        spots::LastSpot last;
        AnnounceDecision::Action action;
        const char* band;
        // Calls of the band function that are expected: one when a readable frequency is
        // announced, otherwise none.
        int lookups;
    } cases[] = {
        {"new spot", newest, true, none, AnnounceDecision::Announce, "20m", 1},
        {"same call, new time", newest, true, earlier, AnnounceDecision::Announce, "20m", 1},
        {"new call, same time", newest, true, other, AnnounceDecision::Announce, "20m", 1},
        {"already announced", newest, true, same, AnnounceDecision::Nothing, "", 0},
        {"no call", noCall, true, none, AnnounceDecision::Nothing, "", 0},
        {"announcements off", newest, false, none, AnnounceDecision::Forget, "", 0},
        {"announcements off, spot remembered", newest, false, same, AnnounceDecision::Forget, "", 0},
        {"frequency not a number: no band, no look-up", unreadable, true, none, AnnounceDecision::Announce, "", 0},
        {"no frequency", noQrg, true, none, AnnounceDecision::Announce, "", 0},
    };
    for (const auto& c : cases) {
        int lookups = 0;
        // This would give an empty band for "14,285" as well, so it is the count that shows the
        // frequency was judged before the look-up.
        const auto bandOf = [&](const QString& f) {
            ++lookups;
            return f == u"14.285" ? QStringLiteral("20m") : QString();
        };
        const AnnounceDecision d = spots::DecideAnnouncement(c.spot, c.on, c.last, bandOf);
        EXPECT_EQ(d.action, c.action) << c.what;
        EXPECT_EQ(d.Band, QString::fromUtf8(c.band)) << c.what;
        EXPECT_EQ(lookups, c.lookups) << c.what;
        // Call and mode are laid down only for an announcement; for Nothing and Forget the test
        // asks for no value.
        if (c.action == AnnounceDecision::Announce) {
            EXPECT_EQ(d.Call, c.spot.Call) << c.what;
            EXPECT_EQ(d.Mode, c.spot.Mode) << c.what;
        }
    }
}

} // namespace
