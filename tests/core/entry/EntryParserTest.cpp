// The quick-entry parser: reports, references, locators, error codes and the faulty word.
#include "core/entry/EntryParser.h"
#include <QMap>
#include <gtest/gtest.h>

namespace {

QString Summit(const QString& ref)
{
    static const QMap<QString, QString> summits = {{QStringLiteral("F/AM-340"), QStringLiteral("JN23MK")},
                                                   {QStringLiteral("Q1/ZZ-001"), QStringLiteral("IO91WM")},
                                                   {QStringLiteral("F/ABCDE-0123"), QStringLiteral("JN23MK")},
                                                   {QStringLiteral("F/ABCDEF-0123"), QStringLiteral("JN23MK")}};
    return summits.value(ref);
}

struct ParseCase {
    const char* line;
    const char* mode; // the category of the chosen mode
    const char* sent;
    const char* received;
    int code;
    int selStart; // the word the driver selects (only for code != 0)
    int selLen;
    const char* call = nullptr; // checked when given
    const char* hisRef = nullptr;
    const char* hisLocator = nullptr;
    const char* sigInfo = nullptr;
};

TEST(EntryParser, ReportsReferencesAndErrorCodes)
{
    const ParseCase cases[] = {
        // Reports completed from the short-hand.
        {"Q1ABC", "CW", "599", "599", 0, 0, 0, "Q1ABC"},
        {"Q1ABC", "SSB", "59", "59", 0, 0, 0},
        {"Q1ABC 5", "CW", "559", "599", 0, 0, 0},
        {"Q1ABC 5 4", "CW", "559", "549", 0, 0, 0},
        {"Q1ABC 44 55", "CW", "449", "559", 0, 0, 0},
        {"Q1ABC 579 589", "CW", "579", "589", 0, 0, 0},
        {"Q1ABC 4 5", "SSB", "54", "55", 0, 0, 0},
        {"Q1ABC 5", "DATA", "559", "599", 0, 0, 0},
        {"Q1ABC 5", "FM", "55", "59", 0, 0, 0},
        {"Q1ABC", "OTHER", "59", "59", 0, 0, 0},
        // A category outside the six has no defaults: the reports stay empty until a word sets
        // one, and typed reports are of the phone class.
        {"Q1ABC", "BEACON", "", "", 0, 0, 0},
        {"Q1ABC 5", "BEACON", "55", "59", 0, 0, 0},
        {"Q1ABC", "", "", "", 0, 0, 0},
        // The first report after a reference is the one sent.
        {"Q1ABC $F/AM-340 3 5", "CW", "539", "559", 0, 0, 0, "Q1ABC", "F/AM-340", "JN23MK"},
        {"Q1ABC !JN18EU 5", "CW", "559", "599", 0, 0, 0, nullptr, "", "JN18EU"},
        {"Q1ABC 5 5 *FF-0001", "CW", "559", "559", 0, 0, 0, nullptr, nullptr, nullptr, "FF-0001"},
        // Words 1 to 3 are upper-cased; runs of blanks separate like one.
        {"q1abc !jn18eu", "CW", "599", "599", 0, 0, 0, "Q1ABC", nullptr, "JN18EU"},
        {"  Q1ABC    5   4  ", "CW", "559", "549", 0, 0, 0, "Q1ABC"},
        // A line of blanks commits a QSO without callsign.
        {"   ", "CW", "599", "599", 0, 0, 0, ""},
        // A later word of the same kind wins; word 5 counts only as a reference.
        {"Q1ABC !JN18EU 5 5 !IO91WM", "CW", "559", "559", 0, 0, 0, nullptr, nullptr, "IO91WM"},
        {"Q1ABC 5 5 5 7", "CW", "559", "559", 0, 0, 0},
        {"Q1ABC 5 5 5 5 !ZZ", "CW", "559", "559", 0, 0, 0}, // a sixth word is ignored

        // Faults: the code, and the word the driver selects in the rebuilt line.
        {"Q1ABC 5X", "CW", "599", "599", 22, 6, 2},
        {"Q1ABC 579", "SSB", "59", "59", 22, 6, 3},
        {"Q1ABC 59 57 !JN18E", "CW", "599", "579", 44, 12, 6},
        {"Q1ABC 599 X", "CW", "599", "599", 23, 10, 1},
        {"Q1!ABC", "CW", "599", "599", 11, 0, 6, ""},
        {"Q1$ABC 5", "CW", "559", "599", 11, 0, 6, ""},
        {"Q1ABC 5999", "CW", "599", "599", 32, 6, 4},
        {"Q1ABC 5 4 5999", "CW", "559", "549", 34, 10, 4},
        {"Q1ABC $XX/YY-001", "CW", "599", "599", 12, 6, 10, nullptr, "XX/YY-001", ""},
        {"Q1ABC 5 $XX/YY-001", "CW", "559", "599", 13, 8, 10},
        {"Q1ABC !JN18EU 5 5 !ZZ99ZZ", "CW", "559", "559", 44, 16, 1},       // word 5 selects word 4
        {"Q1ABC 5 5 *FF-0001 $XX/YY-1", "CW", "559", "559", 14, 10, 8},     // the "*" word is word 4
        {"Q1ABC 5X !JN18EU 7Y", "CW", "599", "599", 24, 17, 2},             // the last fault wins
        {"Q1ABC 0", "CW", "599", "599", 22, 6, 1},
        {"Q1ABC 10", "CW", "599", "599", 22, 6, 2},
        {"Q1ABC 60", "CW", "599", "599", 22, 6, 2},
        {"Q1ABC 510", "CW", "599", "599", 22, 6, 3}, // no tone 0
        {"Q1ABC 609", "CW", "599", "599", 22, 6, 3},
        {"Q1ABC -5", "CW", "599", "599", 22, 6, 2},
        {"Q1ABC +5", "CW", "599", "599", 22, 6, 2},
        // Values longer than the work file holds (callsign 15, references 12, locator 6) are
        // faulty words of their kind, even where the value would be found or is well formed.
        {"Q1ABCDEFGHIJKLM 5", "CW", "559", "599", 0, 0, 0, "Q1ABCDEFGHIJKLM"},
        {"Q1ABCDEFGHIJKLMN 5", "CW", "559", "599", 11, 0, 16},
        {"Q1ABC $F/ABCDE-0123", "CW", "599", "599", 0, 0, 0, nullptr, "F/ABCDE-0123", "JN23MK"},
        {"Q1ABC $F/ABCDEF-0123", "CW", "599", "599", 12, 6, 14},
        {"Q1ABC 5 5 *FFFF-0000123", "CW", "559", "559", 0, 0, 0, nullptr, nullptr, nullptr, "FFFF-0000123"},
        {"Q1ABC 5 5 *FFFF-00001234", "CW", "559", "559", 14, 10, 14},
        {"Q1ABC 5 5 5 *FFFF-00001234", "CW", "559", "559", 14, 10, 1}, // word 5 selects word 4
        {"Q1ABC !JN18EU12", "CW", "599", "599", 42, 6, 9},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " / " + c.mode);
        EntryParse p;
        ParseEntryLine(p, QString::fromLatin1(c.line), QString::fromLatin1(c.mode), Summit);
        EXPECT_EQ(p.EntryRSTSent, QString::fromLatin1(c.sent));
        EXPECT_EQ(p.EntryRSTRcvd, QString::fromLatin1(c.received));
        EXPECT_EQ(p.EntryErrorCode, c.code);
        if (c.call) {
            EXPECT_EQ(p.EntryCall, QString::fromLatin1(c.call));
        }
        if (c.hisRef) {
            EXPECT_EQ(p.EntryHisRef, QString::fromLatin1(c.hisRef));
        }
        if (c.hisLocator) {
            EXPECT_EQ(p.EntryHisLocator, QString::fromLatin1(c.hisLocator));
        }
        if (c.sigInfo) {
            EXPECT_EQ(p.EntrySigInfo, QString::fromLatin1(c.sigInfo));
        }
        if (c.code != 0) {
            const TL_D& w = p.EntryWords[size_t(ErrorWordIndex(c.code))];
            EXPECT_EQ(w.Start, c.selStart);
            EXPECT_EQ(w.Len, c.selLen);
            // The selection covers exactly that word in the rebuilt line.
            EXPECT_EQ(RebuildEntryLine(p).mid(w.Start, w.Len), w.Text);
        }
    }
}

TEST(EntryParser, RebuiltLineHasWordsOneToFourEachFollowedByABlank)
{
    const struct {
        const char* line;
        const char* rebuilt;
    } cases[] = {
        {"Q1ABC 5X", "Q1ABC 5X   "},
        {"Q1ABC 59 57 !JN18E", "Q1ABC 59 57 !JN18E "},
        {"q1abc  5x", "q1abc 5X   "}, // word 1 keeps its case; words 2 and 3 are upper-cased
        {"Q1ABC 5 4 !JN18EU !ZZ", "Q1ABC 5 4 !JN18EU "}, // word 5 is dropped
    };
    for (const auto& c : cases) {
        EntryParse p;
        ParseEntryLine(p, QString::fromLatin1(c.line), QStringLiteral("CW"), Summit);
        EXPECT_EQ(RebuildEntryLine(p), QString::fromLatin1(c.rebuilt)) << c.line;
    }
}

TEST(EntryParser, ParseLeavesTheLiveDistanceAlone)
{
    EntryParse p;
    p.EntryQRB = QStringLiteral("346 km");
    p.EntryQTF = QStringLiteral("330");
    ParseEntryLine(p, QStringLiteral("Q1ABC 5X"), QStringLiteral("CW"), Summit);
    EXPECT_EQ(p.EntryQRB, QStringLiteral("346 km"));
    EXPECT_EQ(p.EntryQTF, QStringLiteral("330"));
}

TEST(EntryParser, ErrorSounds)
{
    const struct {
        int code;
        const char* sound;
        int word;
    } cases[] = {
        {11, "Er_CALL.wav", 0}, {12, "Er_S2S.wav", 1}, {14, "Er_S2S.wav", 3}, {22, "Er_RST.wav", 1},
        {33, "Er_RST.wav", 2},  {43, "Er_LOC.wav", 2}, {44, "Er_LOC.wav", 3}, {0, "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorSoundName(c.code), QString::fromLatin1(c.sound)) << c.code;
        EXPECT_EQ(ErrorWordIndex(c.code), c.word) << c.code;
    }
}

struct LiveCase {
    const char* line;
    const char* own;
    EntryLiveView::Boxes boxes;
    const char* qrb;
    const char* qtf;
    const char* hisLocator; // nullptr: not looked up
    const char* newLine;    // nullptr: not replaced
};

TEST(EntryParser, LiveDistanceWhileTyping)
{
    using B = EntryLiveView::Boxes;
    const LiveCase cases[] = {
        {"Q1ABC !IO91WM", "JN18EU", B::Show, "346 km", "330", nullptr, nullptr},
        {"Q1ABC !io91wm 5", "jn18eu", B::Show, "346 km", "330", nullptr, nullptr},
        {"Q1ABC !IO91WM\r", "JN18EU", B::Show, "346 km", "330", nullptr, nullptr},
        {"Q1ABC !IO91WM", "", B::Clear, "", "", nullptr, nullptr},
        {"Q1ABC !IO91W", "JN18EU", B::Unchanged, "", "", nullptr, nullptr}, // not yet a locator
        {"Q1ABC !IO91W $Q1/ZZ-001", "JN18EU", B::Unchanged, "", "", nullptr, nullptr}, // "!" comes first
        // A summit: its locator is looked up; further words do not disturb it.
        {"Q1ABC $Q1/ZZ-001", "JN18EU", B::Show, "346 km", "330", "IO91WM", nullptr},
        {"Q1ABC $Q1/ZZ-001 5", "JN18EU", B::Show, "346 km", "330", "IO91WM", nullptr},
        {"Q1ABC $Q1/ZZ-00", "JN18EU", B::Clear, "", "", "", nullptr},
        {"Q1ABC $Q1/ZZ-001", "", B::Clear, "", "", "IO91WM", nullptr},
        // The short-hand " ON " for a summit reference.
        {"Q1ABC ON ", "JN18EU", B::Unchanged, "", "", nullptr, "Q1ABC $"},
        {"Q1ABC ON", "JN18EU", B::Unchanged, "", "", nullptr, nullptr},
        {"ON4ABC 5", "JN18EU", B::Unchanged, "", "", nullptr, nullptr},
    };
    for (const LiveCase& c : cases) {
        SCOPED_TRACE(c.line);
        const EntryLiveView v = ComputeEntryLiveView(QString::fromLatin1(c.line), QString::fromLatin1(c.own), Summit);
        EXPECT_EQ(v.boxes, c.boxes);
        if (c.boxes == B::Show) {
            EXPECT_EQ(v.qrb, QString::fromLatin1(c.qrb));
            EXPECT_EQ(v.qtf, QString::fromLatin1(c.qtf));
        }
        EXPECT_EQ(v.hisLocatorSet, c.hisLocator != nullptr);
        if (c.hisLocator) {
            EXPECT_EQ(v.hisLocator, QString::fromLatin1(c.hisLocator));
        }
        EXPECT_EQ(v.lineReplaced, c.newLine != nullptr);
        if (c.newLine) {
            EXPECT_EQ(v.newLine, QString::fromLatin1(c.newLine));
        }
    }
}

} // namespace
