// Text helpers, the Windows-1252 codec and line splitting.
#include "platform/Codec.h"
#include "platform/Text.h"
#include <gtest/gtest.h>

namespace {

// Checks two groups of helpers. The text functions work on QString: trimming, ASCII case, folding
// to ASCII, slicing counted from 1, and rounding. The codec functions go between QString and bytes
// in Windows-1252, UTF-8 or Latin-1, and cut text into lines. Most tests run a table of inputs
// against exact results, and the Windows-1252 test also takes all 256 byte values through a read
// and a write.
TEST(Text, TrimRemovesEveryControlAndBlankAtBothEnds)
{
    EXPECT_EQ(text::Trim(QStringLiteral("\t\r\n  F4ABC \x01\x1f")), QStringLiteral("F4ABC"));
    EXPECT_EQ(text::Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(text::Trim(QStringLiteral("\xa0x\xa0")), QStringLiteral("\xa0x\xa0")); // no-break space stays
    EXPECT_EQ(text::Trim(QString()), QString());
    EXPECT_EQ(text::TrimLeft(QStringLiteral("  x  ")), QStringLiteral("x  "));
    EXPECT_EQ(text::TrimRight(QStringLiteral("  x  ")), QStringLiteral("  x"));
}

TEST(Text, UpperAsciiChangesAsciiLettersOnly)
{
    // A full Unicode upper case would turn é into É and ß into SS, which also changes the length.
    EXPECT_EQ(text::UpperAscii(QStringLiteral("f4abc/p é ß")), QStringLiteral("F4ABC/P é ß"));
    EXPECT_EQ(text::LowerAscii(QStringLiteral("JN18EU É")), QStringLiteral("jn18eu É"));
}

TEST(Text, AsciiOfDropsAccentsAndMarksTheRest)
{
    // The result can be longer than the input, since ß gives "ss" and Þ gives "TH". A replaced
    // character gives one '?' even when it takes two UTF-16 units.
    const std::pair<const char*, const char*> cases[] = {
        {"F4ABC/P 59 <x>", "F4ABC/P 59 <x>"},
        {"Émile Šťastný Tomaž Jürgen Łukasz", "Emile Stastny Tomaz Jurgen Lukasz"},
        {"ß Æ æ Ø ø Œ œ Þ ð Ÿ ƒ", "ss AE ae O o OE oe TH d Y f"},
        {"Ǖ \u212b ñ ç", "U A n c"},       // several marks, the angstrom sign, a tilde, a cedilla
        {"€ – “x” ½  ", "? ? ?x? ? ?"}, // not letters
        {"Иван 東京 α", "???? ?? ?"},    // letters of other scripts
        {"A😀B", "A?B"},        // one character outside the basic plane
        {"\ufb01", "?"},                // a ligature that no accent makes
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(text::AsciiOf(QString::fromUtf8(in)), QString::fromLatin1(out)) << in;
    // A lone half of a surrogate pair is a character of its own.
    EXPECT_EQ(text::AsciiOf(QString(QChar(char16_t(0xD83D))) + u'x'), QStringLiteral("?x"));
}

TEST(Text, CopyPosDeleteClampAndNeverThrow)
{
    const QString s = QStringLiteral("ABCDEF");
    // The index counts from 1. A start below 1 is moved to 1 without shortening the count, so {-5,
    // 2} still gives "AB"; a count past the end stops at the end.
    struct { int index, count; const char* expected; } copies[] = {
        {1, 3, "ABC"}, {4, 10, "DEF"}, {0, 2, "AB"}, {-5, 2, "AB"}, {7, 1, ""}, {6, 1, "F"}, {2, 0, ""}, {2, -1, ""},
    };
    for (const auto& c : copies)
        EXPECT_EQ(text::Copy(s, c.index, c.count), QString::fromLatin1(c.expected)) << c.index << "," << c.count;
    EXPECT_EQ(text::Pos(QStringLiteral("CD"), s), 3);
    // 0 means not found, which is free for that use because positions start at 1. An empty search
    // text is not found either.
    EXPECT_EQ(text::Pos(QStringLiteral("X"), s), 0);
    EXPECT_EQ(text::Pos(QString(), s), 0);
    EXPECT_EQ(text::Delete(s, 2, 2), QStringLiteral("ADEF"));
    EXPECT_EQ(text::Delete(s, 5, 99), QStringLiteral("ABCD"));
    EXPECT_EQ(text::Delete(s, 9, 1), s);
    // Delete does not move a start below 1 as Copy does: it leaves the text whole.
    EXPECT_EQ(text::Delete(s, 0, 1), s);
}

TEST(Text, RoundHalfEven)
{
    // A tie goes to the even neighbour, so 345.5 and 346.5 both give 346; rounding halves up would
    // give 347 for the second.
    struct { double v; long long r; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {345.5, 346}, {346.5, 346}, {0.0, 0}, {7.0, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::RoundHalfEven(c.v), c.r) << c.v;
}

TEST(Codec, Windows1252RoundTripAndReplacement)
{
    const QString s = QStringLiteral("é€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ÿ");
    const QByteArray b = codec::ToCp1252(s);
    // One byte for each character: € is a single byte here, where UTF-8 needs three.
    EXPECT_EQ(b.size(), s.size());
    EXPECT_EQ(codec::FromCp1252(b), s);
    EXPECT_EQ(codec::ToCp1252(QStringLiteral("€")), QByteArray("\x80"));
    // Characters outside the code page become one '?' each, also outside the BMP.
    EXPECT_EQ(codec::ToCp1252(QStringLiteral("a\u0416b\U0001F600c")), QByteArray("a?b?c"));
    // Counts bytes of the code page, so É is 1; in UTF-8 the word would take 6.
    EXPECT_EQ(codec::Cp1252Length(QStringLiteral("Émile")), 5);
    // Every byte reads as one character.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_EQ(codec::FromCp1252(all).size(), 256);
    // Windows-1252 leaves five byte values undefined. They have to survive as well, so reading may
    // not fold them into a common replacement character.
    EXPECT_EQ(codec::ToCp1252(codec::FromCp1252(all)), all);
}

TEST(Codec, SplitLinesAcceptsEveryLineEnd)
{
    // A line end closes a line and does not open another, so "a\nb\n" is two lines, "" is none and
    // "\r\n" is one empty line. CR followed by LF counts once, which makes "a\r\r\nb" three lines.
    struct { const char* in; QStringList out; } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codec::SplitLines(QString::fromLatin1(c.in)), c.out) << c.in;
}

TEST(Codec, Utf8BytesAsWindows1252Text)
{
    // The break in the BOM literal ends the hex escape, which would otherwise take the B as one
    // more digit.
    for (const char* valid : {"", "ASCII", "Toma\xc5\xbe", "\xef\xbb\xbf" "BOM", "\xf0\x9f\x98\x80"})
        EXPECT_TRUE(codec::IsUtf8(QByteArray(valid))) << valid;
    // A lone Windows-1252 byte, a cut sequence, an overlong form, a UTF-16 surrogate.
    for (const char* invalid : {"J\xfcrgen", "Toma\xc5", "\xc0\xaf", "\xed\xa0\x80"})
        EXPECT_FALSE(codec::IsUtf8(QByteArray(invalid))) << invalid;
    // ž and € exist in Windows-1252. Č, the emoji and the cut sequence at the end become one '?'
    // each.
    EXPECT_EQ(codec::Utf8To1252Text("Toma\xc5\xbe \xe2\x82\xac \xc4\x8c \xf0\x9f\x98\x80 \xc5"),
              QString::fromUtf8("Tomaž € ? ? ?"));
}

TEST(Codec, Utf8OrLatin1)
{
    EXPECT_EQ(codec::DecodeUtf8OrLatin1(QByteArray("Merci \xc3\xa0 tous")), QStringLiteral("Merci à tous"));
    // 0xE0 followed by a blank is not valid UTF-8, so the bytes are read as Latin-1.
    EXPECT_EQ(codec::DecodeUtf8OrLatin1(QByteArray("Merci \xe0 tous")), QStringLiteral("Merci à tous"));
    EXPECT_EQ(codec::DecodeUtf8OrLatin1(QByteArray("\xef\xbb\xbfOK")), QStringLiteral("OK"));
    // The last line gets its CR LF too, and an empty line is a bare CR LF.
    EXPECT_EQ(codec::JoinLinesCrLf1252({QStringLiteral("é"), QString()}), QByteArray("\xe9\r\n\r\n"));
}

} // namespace
