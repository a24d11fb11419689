// Conversion of the downloaded summit list into Summits_REF.csv, the list's date label and
// the check that a download is a summit list at all.
#include "online/SummitListConvert.h"
#include "platform/Codec.h"
#include "platform/FileOps.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using namespace summitlist;

namespace {

QByteArray Excerpt()
{
    return ReadFileBytes(FixturePath(QStringLiteral("summits/summitslist_excerpt.csv")));
}

// The lines of a converted file, which must all end in CR LF.
QList<QByteArray> CrLfLines(const QByteArray& bytes)
{
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    // The final LF leaves an empty piece at the end of the split, which is no line.
    lines.removeLast();
    for (QByteArray& l : lines) {
        EXPECT_TRUE(l.endsWith('\r')) << l.toStdString();
        l.chop(1);
    }
    return lines;
}

TEST(SummitListConvert, ExcerptGivesHandWorkedLines)
{
    const Conversion c = ConvertSummitList(Excerpt());
    // Each summit row is written and none is skipped. Title and heading come on top, so the file
    // has 1944 + 2 = 1946 lines.
    EXPECT_EQ(c.linesWritten, 1944);
    EXPECT_EQ(c.summitLines, 1944);
    EXPECT_EQ(c.linesSkipped, 0);
    EXPECT_EQ(c.title, QStringLiteral("KORU Summits List (Date=06/11/2026)"));

    const QList<QByteArray> lines = CrLfLines(c.bytes);
    ASSERT_EQ(lines.size(), 1946);
    EXPECT_EQ(lines[0], "KORU Summits List (Date=06/11/2026)");
    EXPECT_EQ(lines[1], "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto");
    // In the list's order: first and last rows of the excerpt.
    EXPECT_TRUE(lines[2].startsWith("3B8/MU-001;"));
    EXPECT_TRUE(lines.last().startsWith("JA6/NS-063;"));

    // Worked by hand from the rows: name in Windows-1252 with its quotes, altitude + "m",
    // locator from longitude and latitude, points + "pts", both dates.
    const QByteArray expected[] = {
        // UTF-8 name, quoted.
        "3B8/MU-001;\"Piton de la Petite Rivi\xE8re Noire (Black River Peak)\";828m;LG89QO;10pts;01/08/2026;31/12/2099;",
        // Quoted name with a comma followed by a blank: the comma belongs to the name.
        "FL/NO-087;\"La Motte, Plogonnec\";285m;IN78VC;1pts;01/04/2014;31/12/2099;",
        // A character Windows-1252 lacks becomes '?'; one it has (U+2019, Z caron) is kept.
        "4O/IC-004;\"Kom vasojevi?ki\";2461m;JN92UQ;10pts;01/03/2019;31/12/2099;",
        "FL/VO-005;\"Ballon d\x92""Alsace\";1247m;JN37KT;10pts;01/04/2007;31/12/2099;",
        "4O/IC-008;\x8Eljeb;2365m;KN02DS;10pts;01/03/2019;31/12/2099;",
        // Valid-to in the past, a quoted grid reference in field 7 and an empty field 8.
        "G/LD-002;Scafell;964m;IO84JK;10pts;02/03/2002;06/03/2002;",
    };
    for (const QByteArray& e : expected) {
        // The reference is cut out with its ";", so it cannot match a longer reference that begins
        // the same way.
        const QByteArray ref = e.left(e.indexOf(';') + 1);
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const QByteArray& l) { return l.startsWith(ref); });
        // This has to end the test on failure, because the next check reads through the iterator
        // and end() must not be read.
        ASSERT_NE(it, lines.end()) << ref.toStdString();
        EXPECT_EQ(*it, e);
    }
    // Every summit line holds its seven fields, each ended by ";".
    for (qsizetype i = 2; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].count(';'), 7) << lines[i].toStdString();
}

TEST(SummitListConvert, LineEndsAndByteOrderMarkGiveTheSameFile)
{
    const QByteArray lf = Excerpt();
    // With CR LF already in the excerpt, the replace below would make CR CR LF, and the variants
    // would not be what their names say.
    ASSERT_FALSE(lf.contains('\r'));
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    // The three bytes of the UTF-8 byte-order mark must not reach the output, or its title line
    // would differ from the reference.
    const QByteArray withBom = QByteArray("\xEF\xBB\xBF") + crlf;
    QByteArray noFinalEnd = lf;
    // Without the last LF the last summit ends with the data instead of a line end, and must be
    // converted all the same.
    noFinalEnd.chop(1);

    const QByteArray reference = ConvertSummitList(lf).bytes;
    for (const QByteArray& variant : {crlf, withBom, noFinalEnd})
        EXPECT_EQ(ConvertSummitList(variant).bytes, reference);
    EXPECT_EQ(TitleLine(withBom), QStringLiteral("KORU Summits List (Date=06/11/2026)"));
}

// One line of the downloaded list and the line it becomes in the summit file, both without line
// ends.
struct LineCase {
    const char* what;
    const char* line; // UTF-8
    const char* converted; // empty: the line is skipped
};

// These cases fix how a line is cut up. A quoted field 2 or 3 is passed over up to its closing
// quote. The name runs to the first comma with a digit directly behind it, so "Peak,2" is cut
// after Peak even inside its quotes, and "Name only,x,y" finds no end and is skipped. From there
// on the fields are counted by position, which is why a name cut too early or too late shifts all
// that follow.
TEST(SummitListConvert, LineRules)
{
    // The plain line traced: longitude 10 + 180 = 190 is nine steps of 20 degrees (J) and five of
    // 2; latitude 50 + 90 = 140 is fourteen steps of 10 (O) and none of 1. Nothing remains, so the
    // locator is JO50AA. Longitude 180 and latitude 90 are already outside, while -180 and -90 are
    // inside. A coordinate that gives no locator leaves that field empty but the line is written;
    // a missing or empty valid-to, or one with no comma after it, drops the whole line.
    const LineCase cases[] = {
        {"plain line", "X/YY-001,Assoc,Region,Name,100,328,0,0,10.0,50.0,4,0,01/01/2020,31/12/2099,0,,",
         "X/YY-001;Name;100m;JO50AA;4pts;01/01/2020;31/12/2099;"},
        {"quoted fields 2 and 3 with commas are skipped whole",
         "X/YY-001,\"Assoc, A\",\"Region, B\",Name,100,328,0,0,10.0,50.0,4,0,01/01/2020,31/12/2099,0,,",
         "X/YY-001;Name;100m;JO50AA;4pts;01/01/2020;31/12/2099;"},
        {"unquoted field 2 with a comma: region runs into the name",
         "X/YY-001,Assoc, A,Region,Name,100,328,0,0,10.0,50.0,4,0,01/01/2020,31/12/2099,0,,",
         "X/YY-001;Region,Name;100m;JO50AA;4pts;01/01/2020;31/12/2099;"},
        {"name whose comma is followed by a digit ends there",
         "X/YY-001,A,R,\"Peak,2\",100,328,0,0,10.0,50.0,4,0,01/01/2020,31/12/2099,0,,",
         "X/YY-001;\"Peak;2\"m;JK00AA;50.0pts;0;01/01/2020;"},
        {"negative altitude joins the name and shifts the later fields",
         "X/YY-001,A,R,Name,-5,-16,0,0,10.0,50.0,4,0,01/01/2020,31/12/2099,3,12/08/2026,F4ABC/P",
         "X/YY-001;Name,-5,-16;0m;JJ10XA;01/01/2020pts;3;12/08/2026;"},
        {"negative altitude leaving no valid-to is skipped",
         "X/YY-001,A,R,Name,-5,-16,0,0,10.0,50.0,4,0,01/01/2020,31/12/2099,0,,", ""},
        {"latitude -33.5, longitude 151.2", "X/YY-001,A,R,N,1,3,0,0,151.2,-33.5,1,0,01/01/2020,31/12/2099,0,,",
         "X/YY-001;N;1m;QF56OM;1pts;01/01/2020;31/12/2099;"},
        {"longitude 180 gives no locator", "X/YY-001,A,R,N,1,3,0,0,180,10,1,0,01/01/2020,31/12/2099,0,,",
         "X/YY-001;N;1m;;1pts;01/01/2020;31/12/2099;"},
        {"latitude 90 gives no locator", "X/YY-001,A,R,N,1,3,0,0,10,90,1,0,01/01/2020,31/12/2099,0,,",
         "X/YY-001;N;1m;;1pts;01/01/2020;31/12/2099;"},
        {"corner -180/-90", "X/YY-001,A,R,N,1,3,0,0,-180,-90,1,0,01/01/2020,31/12/2099,0,,",
         "X/YY-001;N;1m;AA00AA;1pts;01/01/2020;31/12/2099;"},
        {"non-numeric coordinate", "X/YY-001,A,R,N,1,3,0,0,10.5E,50,1,0,01/01/2020,31/12/2099,0,,",
         "X/YY-001;N;1m;;1pts;01/01/2020;31/12/2099;"},
        {"empty coordinate", "X/YY-001,A,R,N,1,3,0,0,,50,1,0,01/01/2020,31/12/2099,0,,",
         "X/YY-001;N;1m;;1pts;01/01/2020;31/12/2099;"},
        {"coordinate too large to compute", "X/YY-001,A,R,N,1,3,0,0,1e300,50,1,0,01/01/2020,31/12/2099,0,,",
         "X/YY-001;N;1m;;1pts;01/01/2020;31/12/2099;"},
        {"valid-from with a time", "X/YY-001,A,R,N,1,3,0,0,10,50,1,0,01/01/2020 12:00:00,31/12/2099,0,,",
         "X/YY-001;N;1m;JO50AA;1pts;01/01/2020;31/12/2099;"},
        {"';' in written fields becomes ','", "X/YY-0;1,A,R,\"A;B\",1,3,0,0,10,50,1;0,0,01/01;2020,31/12/2099;x,0,,",
         "X/YY-0,1;\"A,B\";1m;JO50AA;1,0pts;01/01,2020;31/12/2099,x;"},
        {"control characters are dropped", "X/YY-001,A,R,N\tam\x01" "e,1\x7F,3,0,0,10,50,1,0,01/01/2020,31/12/2099,0,,",
         "X/YY-001;Name;1m;JO50AA;1pts;01/01/2020;31/12/2099;"},
        {"empty line", "", ""},
        {"line ending at the valid-to", "X/YY-001,A,R,N,1,3,0,0,10,50,1,0,01/01/2020,31/12/2099", ""},
        {"empty valid-to", "X/YY-001,A,R,N,1,3,0,0,10,50,1,0,01/01/2020,,0,,", ""},
        {"too few fields", "X/YY-001,A,R,N,1,3,0,0", ""},
        {"no comma and digit after the name", "X/YY-001,A,R,Name only,x,y", ""},
        {"unclosed quote in field 2", "X/YY-001,\"A,R,N,1,3,0,0,10,50,1,0,01/01/2020,31/12/2099,0,,", ""},
        {"closing quote at the end of the line", "X/YY-001,\"A\"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertSummitLine(QString::fromUtf8(c.line)), QString::fromUtf8(c.converted)) << c.what;
}

TEST(SummitListConvert, CountsAndSkippedLines)
{
    // Below title and heading stand a summit, an empty line, a short line and NOREF. NOREF is
    // written because its fields are complete, but it does not count as a summit line, as its
    // first field is no summit reference. That makes 2 written, 1 summit and 2 skipped.
    const QByteArray list = "Title (01/02/2026)\r\n"
                            "SummitCode,...\r\n"
                            "X/YY-001,A,R,N,1,3,0,0,10,50,1,0,01/01/2020,31/12/2099,0,,\r\n"
                            "\r\n"
                            "short,line\r\n"
                            "NOREF,A,R,N,1,3,0,0,10,50,1,0,01/01/2020,31/12/2099,0,,\r\n";
    const Conversion c = ConvertSummitList(list);
    EXPECT_EQ(c.linesWritten, 2);
    EXPECT_EQ(c.summitLines, 1);
    EXPECT_EQ(c.linesSkipped, 2);
    EXPECT_EQ(c.bytes, QByteArray("Title (01/02/2026)\r\n"
                                  "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                                  "X/YY-001;N;1m;JO50AA;1pts;01/01/2020;31/12/2099;\r\n"
                                  "NOREF;N;1m;JO50AA;1pts;01/01/2020;31/12/2099;\r\n"));

    // Empty input still gives a title line, here empty, and the heading, so it is summitLines that
    // tells there was nothing to convert.
    const Conversion empty = ConvertSummitList(QByteArray());
    EXPECT_EQ(empty.summitLines, 0);
    EXPECT_EQ(empty.bytes, QByteArray("\r\nSummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"));
}

TEST(SummitListConvert, DateLabel)
{
    // The label is at most 15 characters, taken from behind the first "(" or from the beginning
    // when there is none. "Date=06/11/2026" has exactly 15, so the ")" after it falls away, while
    // in "(abc)" it is still within reach and stays.
    const struct {
        const char* title;
        const char* label;
    } cases[] = {
        {"KORU Summits List (Date=06/11/2026)", "Date=06/11/2026"},
        {"List (06/11/2026 12:34:56)", "06/11/2026 12:3"},
        {"No bracket in this title line", "No bracket in t"},
        {"Short", "Short"},
        {"(abc)", "abc)"},
        {"a(b(c", "b(c"},
        {"ends with (", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateLabel(QString::fromUtf8(c.title)), QString::fromUtf8(c.label)) << c.title;
}

TEST(SummitListConvert, WhatCountsAsASummitList)
{
    // T and H stand where title and heading belong; the third line is a complete summit.
    const QByteArray oneSummit = "T\nH\nX/YY-001,A,R,N,1,3,0,0,10,50,1,0,01/01/2020,31/12/2099,0,,\n";
    // One line that converts and begins with a summit reference is enough for a list, but not
    // behind an HTML start: the fourth body holds a good summit and is refused all the same,
    // although a byte-order mark and blanks come before its tag.
    const struct {
        const char* what;
        QByteArray body;
        bool list;
    } cases[] = {
        {"the real excerpt", Excerpt(), true},
        {"one summit line", oneSummit, true},
        {"an HTML error page", "<!DOCTYPE html>\n<html><body>Not found</body></html>\n", false},
        {"an HTML page with blanks and BOM before it", QByteArray("\xEF\xBB\xBF \r\n<html>\n") + oneSummit, false},
        {"empty body", "", false},
        {"title and header only", "T\nH\n", false},
        {"lines without a summit reference", "T\nH\nNOREF,A,R,N,1,3,0,0,10,50,1,0,01/01/2020,31/12/2099,0,,\n", false},
        {"only malformed lines", "T\nH\nX/YY-001,A,R\nX/YY-002\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeSummitList(c.body), c.list) << c.what;
}

} // namespace
