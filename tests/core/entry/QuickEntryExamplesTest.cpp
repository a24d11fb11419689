// The quick-entry examples: what the table shows is what the entry line's parser gives.
#include "support/TestSupport.h"
#include "core/entry/EntryParser.h"
#include "core/entry/QuickEntryExamples.h"
#include <gtest/gtest.h>

namespace {

// Builds the table rows with QuickEntryExampleRows() and compares them cell by cell with a
// hand-written list, then runs every non-blank example line through ParseEntryLine in its own
// mode. The first test fixes both what the parser reads and how the cells are padded. The second
// makes sure that no example shown to the user is a line with an error code.
TEST(QuickEntryExamples, RowsShowWhatTheParserGives)
{
    // Typed line, callsign, sent, received, summit, mode, locator, WWFF (without the table's
    // leading blanks). Phone reports typed as one digit are read as 5 and that digit.
    const std::vector<std::array<const char*, 8>> expected = {
        {"Q0ZUK/P", "Q0ZUK/P", "599", "599", "", "CW", "", ""},
        {"Q0ZUK/P $F/AM-330", "Q0ZUK/P", "599", "599", "F/AM-330", "CW", "", ""},
        {"Q0ZUK/P 5 $F/AM-330", "Q0ZUK/P", "559", "599", "F/AM-330", "CW", "", ""},
        {"Q0ZUK/P 5 4 $F/AM-330", "Q0ZUK/P", "559", "549", "F/AM-330", "CW", "", ""},
        {"Q0ZUK/P 44 55 !KM47bd", "Q0ZUK/P", "449", "559", "", "CW", "KM47bd", ""},
        {"Q0ZUK/P $F/AM-340 3 5", "Q0ZUK/P", "539", "559", "F/AM-340", "CW", "", ""},
        {"Q0ZUK/P 2 $F/AM-340 6", "Q0ZUK/P", "529", "569", "F/AM-340", "CW", "", ""},
        {"", "", "", "", "", "", "", ""},
        {"Q0ZUK/P 4 5", "Q0ZUK/P", "54", "55", "", "SSB", "", ""},
        {"Q0ZUK/P 39 4 $F/AM-330", "Q0ZUK/P", "39", "54", "F/AM-330", "SSB", "", ""},
        {"Q0ZUK/P", "Q0ZUK/P", "59", "59", "", "SSB", "", ""},
        {"Q0ZUK/P *FFF-123", "Q0ZUK/P", "59", "59", "", "SSB", "", "FFF-123"},
    };
    const std::vector<ExampleRow> rows = QuickEntryExampleRows();
    // Has to stop the test on a mismatch, since the loop below indexes expected with the row
    // number of rows.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r + 1);
        const auto& e = expected[r];
        const bool empty = *e[0] == '\0';
        // Only a filled cell gets its leading blanks; an empty one stays wholly empty, so the
        // blank row compares equal to nine empty strings.
        auto lead = [&](const char* s, const char* blanks) { return *s ? QString::fromLatin1(blanks) + s : QString(); };
        const ExampleRow want = {lead(e[0], "   "), empty ? QString() : QStringLiteral("--->"),
                                 lead(e[1], "  "),  lead(e[2], "  "), lead(e[3], "  "), lead(e[4], "  "),
                                 lead(e[5], "  "),  lead(e[6], "  "), QString::fromLatin1(e[7])};
        EXPECT_EQ(rows[r], want);
    }
}

TEST(QuickEntryExamples, EveryExampleIsALineTheEntryLineAccepts)
{
    // Stands in for the summit list: the two references used by the examples have a locator, any
    // other gives an empty string.
    const auto knownSummit = [](const QString& ref) {
        return ref == "F/AM-330" || ref == "F/AM-340" ? QStringLiteral("JN33AA") : QString();
    };
    for (const QuickEntryExample& e : kQuickEntryExamples) {
        // The blank example separates two groups of rows and holds no callsign to parse.
        if (!*e.line)
            continue;
        EntryParse p;
        ParseEntryLine(p, QString::fromLatin1(e.line), QString::fromLatin1(e.mode), knownSummit);
        EXPECT_EQ(p.EntryErrorCode, 0) << e.line;
    }
}

} // namespace
