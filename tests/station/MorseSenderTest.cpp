// The Morse sender: timing from speed and weight, the macros, the exact line changes of a text
// on a fake clock, stopping, errors of the lines, and the entry clock around every send.
#include "station/EntryClock.h"
#include "fakes/KeyerFakes.h"
#include "platform/Numbers.h"
#include "station/MorseSender.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace {

// The entry window's clock, recording every start and stop.
class FakeEntryClock : public EntryClockControl {
public:
    // Public so that a test can set the state before a send, as for deferred time, where the clock
    // is already stopped.
    bool running = true;
    // Counted apart from the state, because a stop of an already stopped clock leaves running
    // unchanged and would not show otherwise.
    int starts = 0, stops = 0;
    bool isRunning() const override { return running; }
    void start() override
    {
        running = true;
        ++starts;
    }
    void stop() override
    {
        running = false;
        ++stops;
    }
};

struct SenderFixture {
    FakeMonotonicClock time;
    FakeKeyLines lines{&time};
    FakeEntryClock entryClock;
    // The sender is built on this flag, and a test sets it to true to play the Escape key. It must
    // be declared before the sender.
    bool stop = false;
    MorseSender sender{lines, time, stop};
    explicit SenderFixture(const char* speed = "20", const char* weight = "3/1")
    {
        // Without an open port each send would throw KeyingError; the closed-port test sets this
        // back to false.
        lines.portOpen = true;
        sender.setEntryClock(&entryClock);
        sender.Compute_CW_timing(QString::fromLatin1(speed), QString::fromLatin1(weight));
    }
};

using Change = FakeKeyLines::Change;

// Both lines up at `up`, both down at `down`.
void Element(std::vector<Change>& v, long long up, long long down)
{
    // RTS moves before DTR in both directions, and the lists are compared in order. One element is
    // four changes, so a count of 4 in the tests below means one dot or dash, and 12 means three.
    v.push_back({up, 'R', true});
    v.push_back({up, 'D', true});
    v.push_back({down, 'R', false});
    v.push_back({down, 'D', false});
}

TEST(MorseTiming, WorkedSpeedsAndWeights)
{
    struct Case {
        const char* wpm;
        const char* weight;
        CwTiming expected; // dot, dash, letter gap, word gap
    };
    // The expected dot is 1250 / wpm, rounded with halves going to the even number: 62.5 gives 62
    // at 20 wpm, and 41.67 gives 42 at 30. The rest is worked from the rounded dot: the dash is
    // dot x weight, the letter gap dot x 2.5 and the word gap dot x 3. At 10 wpm with 3,5/1 that
    // is 437.5, so 438, then 312.5, so 312, and 375. The weight changes the dash only.
    const Case cases[] = {
        {"10", "3/1", {125, 375, 312, 375}}, {"10", "3,5/1", {125, 438, 312, 375}},
        {"12", "3/1", {104, 312, 260, 312}}, {"12", "3,5/1", {104, 364, 260, 312}},
        {"20", "3/1", {62, 186, 155, 186}},  {"20", "3,5/1", {62, 217, 155, 186}},
        {"25", "3/1", {50, 150, 125, 150}},  {"25", "3,5/1", {50, 175, 125, 150}},
        {"30", "3/1", {42, 126, 105, 126}},  {"30", "3,5/1", {42, 147, 105, 126}},
        // Every weight of the list at 20 wpm: 62 x 4.5 = 279, 62 x 5.5 = 341.
        {"20", "4/1", {62, 248, 155, 186}},  {"20", "4,5/1", {62, 279, 155, 186}},
        {"20", "5,5/1", {62, 341, 155, 186}}, {"20", "6/1", {62, 372, 155, 186}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wpm) + " wpm, " + c.weight);
        const CwTiming t = Compute_CW_timing(QString::fromLatin1(c.wpm), QString::fromLatin1(c.weight));
        EXPECT_EQ(t.CW_dot_ms, c.expected.CW_dot_ms);
        EXPECT_EQ(t.CW_dash_ms, c.expected.CW_dash_ms);
        EXPECT_EQ(t.CW_letter_gap_ms, c.expected.CW_letter_gap_ms);
        EXPECT_EQ(t.CW_word_gap_ms, c.expected.CW_word_gap_ms);
    }
}

TEST(MorseTiming, RefusedSpeedsAndWeightsKeepTheTimingInForce)
{
    struct Case {
        const char* speed;
        const char* weight;
        QString message;
    };
    // The speed must be a whole number above zero. The weight needs a slash, and the number before
    // it must be above zero with a comma as its decimal sign, so 3.5/1 is refused. The message
    // quotes the text that failed: the part before the slash, or the whole weight when there is no
    // slash.
    const Case cases[] = {
        {"", "3/1", logfmt::IntErrorText("")},
        {"0", "3/1", logfmt::IntErrorText("0")},
        {"-5", "3/1", logfmt::IntErrorText("-5")},
        {"12.5", "3/1", logfmt::IntErrorText("12.5")},
        {"20x", "3/1", logfmt::IntErrorText("20x")},
        {"abc", "3/1", logfmt::IntErrorText("abc")},
        {"20", "3,5", logfmt::FloatErrorText("3,5")},
        {"20", "x/1", logfmt::FloatErrorText("x")},
        {"20", "3.5/1", logfmt::FloatErrorText("3.5")},
        {"20", "0/1", logfmt::FloatErrorText("0")},
        {"20", "-3/1", logfmt::FloatErrorText("-3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("speed '") + c.speed + "', weight '" + c.weight + "'");
        // Starts from a timing other than the fixture's default, so a fall back to 20 wpm and 3/1
        // would be noticed as well as a half-made change.
        SenderFixture f("25", "3,5/1");
        const CwTiming before = f.sender.timing();
        try {
            f.sender.Compute_CW_timing(QString::fromLatin1(c.speed), QString::fromLatin1(c.weight));
            ADD_FAILURE() << "accepted";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(f.sender.timing(), before);
    }
}

TEST(MorseTiming, CharacterTable)
{
    // P stands for a dot and T for a dash. The "E" of the blank is no element: a blank keys
    // nothing and waits the word gap, as WordSpaceBetweenWords shows. Small letters have no
    // pattern here because the sender turns text into capitals before it looks them up.
    const std::pair<QChar, const char*> cases[] = {
        {u' ', "E"},      {u'A', "PT"},     {u'K', "TPT"},    {u'Q', "TTPT"},  {u'Z', "TTPP"},
        {u'0', "TTTTT"},  {u'5', "PPPPP"},  {u'9', "TTTTP"},  {u'/', "TPPTP"}, {u'?', "PPTTPP"},
        {u'+', "PTPTP"},  {u',', "TTPPTT"}, {u'.', "PTPTPT"}, {u'=', "TPPPT"},
        // Outside the table.
        {u'a', ""},       {u'-', ""},       {u'$', ""},       {u':', ""},      {u'@', ""},
        {u'[', ""},       {QChar(0x1F), ""}, {QChar(0xC9), ""},
    };
    for (const auto& [c, pattern] : cases)
        EXPECT_EQ(CW_PatternOf(c), QString::fromLatin1(pattern)) << "character " << int(c.unicode());
    int withPattern = 0;
    for (int code = 0; code < 256; ++code)
        withPattern += CW_PatternOf(QChar(code)).isEmpty() ? 0 : 1;
    // 26 letters, 10 digits and the seven others listed above: blank, slash, question mark, plus,
    // comma, full stop and equals sign. A character added to the table changes this count.
    EXPECT_EQ(withPattern, 43);
}

TEST(MorseMacros, Expansion)
{
    struct Case {
        const char* text;
        CwMacroValues values;
        const char* expected;
    };
    // The order is the value for $MYCALL, the one shared by $LOGGEDCALL and $HISCALL, then $NAME
    // and $REF.
    const CwMacroValues station{QStringLiteral("F/AB1CD/P"), QStringLiteral("DL1ABC 57 57"),
                                QStringLiteral("Jean"), QStringLiteral(" F/AB-001 ")};
    // A macro word runs from its "$" to the next blank or the end of the text and is replaced only
    // if the whole of it is known. That is why $MYCALL$NAME stays as it is.
    const Case cases[] = {
        {"CQ $MYCALL K", station, "CQ F/AB1CD/P K"},
        {"$MYCALLK", station, "$MYCALLK"},           // a macro word must end at a blank
        {"$mycall", station, "$mycall"},             // words compare exactly
        {"A$MYCALL", station, "AF/AB1CD/P"},         // the word starts at the "$"
        {"$REF", station, "F/AB001"},                // trimmed, first "-" removed
        {"$REF", {{}, {}, {}, QStringLiteral("F/AB-001-X")}, "F/AB001-X"},
        {"$LOGGEDCALL", station, "DL1ABC"},
        {"$HISCALL TU", station, "DL1ABC TU"},
        {"$LOGGEDCALL", {}, ""},
        {"R $LOGGEDCALL", {{}, QStringLiteral(" DL1ABC"), {}, {}}, "R "}, // not trimmed
        {"TU $NAME 73", station, "TU Jean 73"},
        {"$FOO $MYCALL", station, "$FOO F/AB1CD/P"}, // an unknown word stays and sending goes on
        {"$MYCALL$NAME", station, "$MYCALL$NAME"},
        {"$", station, "$"},
        {"$NAME $NAME", {{}, {}, QStringLiteral("$MYCALL"), {}}, "$MYCALL $MYCALL"}, // not re-expanded
        {"", station, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandCwMacros(QString::fromLatin1(c.text), c.values), QString::fromLatin1(c.expected))
            << "text: " << c.text;
}

TEST(MorseSender, TestAt20WpmKeysTheExactLineChanges)
{
    SenderFixture f;
    f.sender.Send_CW_text(QStringLiteral("TEST"));
    // With a dot of 62 and a dash of 186, elements inside a character are 62 apart and characters
    // 62 + 155 = 217. So T ends at 186 and E starts at 403, and the three dots of S start at 682,
    // 806 and 930.
    std::vector<Change> expected;
    Element(expected, 0, 186);      // T, then 62 + 155 to the next character
    Element(expected, 403, 465);    // E
    Element(expected, 682, 744);    // S
    Element(expected, 806, 868);
    Element(expected, 930, 992);
    Element(expected, 1209, 1395);  // T
    ASSERT_EQ(f.lines.changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(f.lines.changes[i].ms, expected[i].ms) << "change " << i;
        EXPECT_EQ(f.lines.changes[i].line, expected[i].line) << "change " << i;
        EXPECT_EQ(f.lines.changes[i].high, expected[i].high) << "change " << i;
    }
    // Both gaps are waited after the last character too, so text sent next keeps its distance.
    EXPECT_EQ(f.time.ms(), 1395 + 62 + 155);
    EXPECT_FALSE(f.lines.rts);
    EXPECT_FALSE(f.lines.dtr);
    // The waits sleep until the last millisecond and only spin through it.
    EXPECT_LT(f.time.spins, 1100LL * 30);
}

TEST(MorseSender, WordSpaceBetweenWords)
{
    SenderFixture f;
    f.sender.Send_CW_text(QStringLiteral("E E"));
    // E: up 0, down 62; 62 + 155 of gaps; the blank waits 186; the next E at 465.
    std::vector<Change> expected;
    Element(expected, 0, 62);
    // Up at 465 and down at 527, which leaves 403 ms of silence between the two words.
    Element(expected, 62 + 62 + 155 + 186, 62 + 62 + 155 + 186 + 62);
    EXPECT_EQ(f.lines.changes, expected);
}

// Each text keys exactly what its twin keys, at the same moments.
TEST(MorseSender, TextsKeyedAsTheirTwin)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Jean", "JEAN"},        // letters upper-cased
        {"E-E", "EE"},           // no pattern: nothing keyed, nothing waited
        {"-E", "E"},
        {"E:;E", "EE"},
        {"$FOO E", "FOO E"},     // an unknown macro word is sent as text, its "$" silent
        {"CQ $MYCALL K", "CQ F4XYZ K"},
    };
    for (const auto& [text, twin] : cases) {
        SCOPED_TRACE(text);
        const CwMacroValues values{QStringLiteral("f4xyz"), {}, {}, {}};
        // Two separate fixtures, so both clocks start at 0. Comparing the end times as well
        // catches a silent character that keys nothing but still waits.
        SenderFixture a, b;
        a.sender.Send_CW_text(QString::fromLatin1(text), values);
        b.sender.Send_CW_text(QString::fromLatin1(twin));
        EXPECT_EQ(a.lines.changes, b.lines.changes);
        EXPECT_EQ(a.time.ms(), b.time.ms());
    }
}

TEST(MorseSender, EscapeStopsBetweenCharactersAndTheClockRunsAgain)
{
    SenderFixture f;
    // Escape arrives with the events serviced after the first character's last element.
    f.sender.setEventPump([&] {
        // Four changes mean the first E is complete. The sender looks at the flag between
        // characters, so the other three are not keyed.
        if (f.lines.changes.size() == 4)
            f.stop = true;
    });
    f.sender.Send_CW_text(QStringLiteral("EEEE"));
    EXPECT_EQ(f.lines.changes.size(), 4u);
    // The sender clears the flag once it has obeyed it; left set, it would cut short a later send.
    EXPECT_FALSE(f.stop);
    EXPECT_TRUE(f.entryClock.running);
    EXPECT_FALSE(f.sender.isSending());
}

TEST(MorseSender, EscapeWhileIdleDoesNotStopTheNextSend)
{
    SenderFixture f;
    // A stop asked for while nothing is being sent must not wait for the next text.
    f.sender.Stop_CW();
    f.sender.Send_CW_text(QStringLiteral("E"));
    EXPECT_EQ(f.lines.changes.size(), 4u);
}

TEST(MorseSender, EntryClockStateAfterSending)
{
    struct Case {
        bool runningBefore;
        const char* text;
        int stops;
        bool runningAfter;
    };
    // The stops column shows that any text to key stops the clock, even one already stopped, and
    // that the sender then puts back the state it found. Empty text does not touch the clock.
    const Case cases[] = {
        {true, "E", 1, true},
        {false, "E", 1, false}, // deferred time: the clock stays stopped
        {true, "", 0, true},    // an empty memory leaves the clock alone
        {false, "", 0, false},
    };
    for (const Case& c : cases) {
        SenderFixture f;
        f.entryClock.running = c.runningBefore;
        bool stoppedWhileKeying = false;
        // The hook runs before each line change, so it sees the clock in the middle of keying and
        // keeps what it saw last.
        f.lines.beforeChange = [&](char, bool) { stoppedWhileKeying = !f.entryClock.running; };
        f.sender.Send_CW_text(QString::fromLatin1(c.text));
        EXPECT_EQ(f.entryClock.stops, c.stops);
        EXPECT_EQ(f.entryClock.running, c.runningAfter);
        // Empty text makes no line change, so the hook never ran.
        if (*c.text) {
            EXPECT_TRUE(stoppedWhileKeying);
        }
    }
}

TEST(MorseSender, PortErrorBetweenRtsAndDtrDropsBothLinesAndRestoresTheClock)
{
    SenderFixture f;
    int raisedDtr = 0;
    f.lines.beforeChange = [&](char line, bool high) {
        // The order of the tests matters: only a raise of DTR is counted, so the second one
        // belongs to the second E, after its RTS has gone up. Lowering the lines never throws,
        // which lets the clean-up run.
        if (line == 'D' && high && ++raisedDtr == 2)
            throw KeyingError(QStringLiteral("DTR failed"));
    };
    bool clockRunningAtError = true;
    try {
        f.sender.Send_CW_text(QStringLiteral("EE"));
        ADD_FAILURE() << "no error";
    } catch (const KeyingError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("DTR failed"));
        // Read inside the handler, to show that the clock was restored before the error reached
        // the caller.
        clockRunningAtError = f.entryClock.running;
        EXPECT_FALSE(f.lines.rts);
        EXPECT_FALSE(f.lines.dtr);
    }
    EXPECT_TRUE(clockRunningAtError);
    EXPECT_FALSE(f.sender.isSending());
    // The first E, then RTS raised for the second, the failed DTR raise, and both dropped.
    std::vector<Change> expected;
    Element(expected, 0, 62);
    // The second E starts at 62 + 62 + 155 = 279. The failed DTR raise is not recorded, because
    // the hook throws before the change is made, yet DTR is lowered along with RTS.
    expected.push_back({279, 'R', true});
    expected.push_back({279, 'R', false});
    expected.push_back({279, 'D', false});
    EXPECT_EQ(f.lines.changes, expected);
}

TEST(MorseSender, ClosedPortKeysNothingAndRestoresTheClock)
{
    SenderFixture f;
    f.lines.portOpen = false;
    EXPECT_THROW(f.sender.Send_CW_text(QStringLiteral("TEST")), KeyingError);
    EXPECT_TRUE(f.lines.changes.empty());
    EXPECT_TRUE(f.entryClock.running);
    // The closed port is noticed before any wait, so no time passes.
    EXPECT_EQ(f.time.ms(), 0);
}

TEST(MorseSender, SendStartedFromTheEventPumpRunsInsideTheFirst)
{
    SenderFixture f;
    bool nestedStarted = false;
    bool sendingSeenInside = false;
    f.sender.setEventPump([&] {
        if (!nestedStarted && f.lines.changes.size() == 4) { // after the first T
            // Set before the inner send because the pump runs during that send as well.
            nestedStarted = true;
            f.sender.Send_CW_text(QStringLiteral("E"));
            // Read after the inner send has returned: its end must not mark the outer one as
            // finished.
            sendingSeenInside = f.sender.isSending();
        }
    });
    f.sender.Send_CW_text(QStringLiteral("TT"));
    ASSERT_EQ(f.lines.changes.size(), 12u);
    // T, then the inner E, then the second T.
    EXPECT_EQ(f.lines.changes[4].ms, 403);
    EXPECT_EQ(f.lines.changes[6].ms, 403 + 62);
    // 465 + 62 + 155: the outer sender goes straight on once the inner one has waited its gaps.
    EXPECT_EQ(f.lines.changes[8].ms, 682);
    EXPECT_TRUE(sendingSeenInside);
    EXPECT_FALSE(f.sender.isSending());
    // Only the outer send restarts the clock. The inner one found it stopped and left it so.
    EXPECT_EQ(f.entryClock.starts, 1);
    EXPECT_TRUE(f.entryClock.running);
}

TEST(MorseSender, EscapeInsideANestedSendStopsOnlyOne)
{
    SenderFixture f;
    bool nestedStarted = false, escaped = false;
    f.sender.setEventPump([&] {
        if (!nestedStarted && f.lines.changes.size() == 4) {
            nestedStarted = true;
            f.sender.Send_CW_text(QStringLiteral("EEE"));
        } else if (!escaped && f.lines.changes.size() == 8) {
            escaped = true; // Escape after the inner sender's first E
            f.stop = true;
        }
    });
    f.sender.Send_CW_text(QStringLiteral("TT"));
    // T, one inner E, then the outer sender goes on with its second T.
    EXPECT_EQ(f.lines.changes.size(), 12u);
    EXPECT_FALSE(f.stop);
}

TEST(MorseStopwatch, WaitsAtLeastTheTimeOnTheRealClock)
{
    SteadyMonotonicClock clock;
    Timer_ZUK timer(clock);
    const auto start = std::chrono::steady_clock::now();
    timer.Start();
    timer.Wait(20);
    timer.Stop();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The lower limit is strict, since a wait cut short would shorten the keyed elements. The
    // upper one is wide because a busy system may wake the thread late.
    EXPECT_GE(elapsed, std::chrono::milliseconds(20));
    EXPECT_LT(elapsed, std::chrono::seconds(5));
    EXPECT_GT(timer.StopCount, timer.StartCount);
}

} // namespace
