// The KORU CSV v2 files and the WWFF CSV file: the line of a row field by field, the comment
// forms, the band labels, the files' conditions, the WWFF name and the file endings.
#include "support/TestSupport.h"
#include "core/files/AdifExport.h"
#include "core/files/CsvExport.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

// Compares the bytes the export functions build from small logs with literal expectations, line
// ends and encoding included. The line cases alter a common row and station setup, and the same
// data is written once for the activator and once for the chaser file, so each pair of expected
// lines shows where the sides differ. The printer here stands outside the unnamed namespace
// because GoogleTest finds it through QByteArray's own namespace, and it shows bytes as quoted
// text in a failure.
static void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.toStdString() << '"';
}


namespace {

namespace C = TLogColumn;

const QByteArray kCsvHeader = "Signature,Call (activator),Full Reference (activator),Date,Time,Band,Mode,Call (chaser),"
                              "Full Reference (chaser),\"Comments\"\r\n";
const QByteArray kWwffHeader =
    "stationCall,operatorCall,reference,qsoDate,qsoTime,qsoBand,qsoMode,hunterCall,hunterRef,EOH\r\n";

// Station and operator differ from those of Station(), so an expected line shows where a call came
// from: v2 lines carry F4XYZ/P from the setup, WWFF lines F4OP/P from the row.
LogTable::Row BaseRow()
{
    LogTable::Row r;
    r[C::date] = "05/03/2025";
    r[C::time] = "14:07";
    r[C::mode] = "CW";
    r[C::band] = "20M";
    r[C::op] = "F4OP";
    r[C::station] = "F4OP/P";
    r[C::MY_KORU_REF] = "F/AB-123";
    r[C::His_Call] = "DL1ABC";
    // The activator line has this reference trimmed, the chaser line as it stands. Blanks alone
    // count as no reference and keep the row out of the chaser file.
    r[C::His_KORU_REF] = " DL/AL-044 ";
    return r;
}

// Pairs of a mode and its category. The activator file looks the mode up by exact spelling and
// writes the category, USB giving SSB; cw and PSK31 find no entry and leave the field empty.
std::array<TModes_Utiles, 16> Modes()
{
    std::array<TModes_Utiles, 16> m;
    m[0] = {"CW", "CW"};
    m[1] = {"USB", "SSB"};
    m[2] = {"FT8", "DATA"};
    m[3] = {"FM", "FM"};
    return m;
}

// PlainRow relies on CommentS2S being off by default: with both references present, a set switch
// would fill its empty comment field.
StationSetup Station()
{
    StationSetup st;
    st.StationCall = "F4XYZ/P";
    st.Operator = "F4XYZ";
    return st;
}

std::unique_ptr<LogTable> LogOf(const std::vector<LogTable::Row>& rows)
{
    auto log = std::make_unique<LogTable>();
    log->replaceQsos(rows);
    return log;
}

// The data line of one row in the activator or the chaser file.
QByteArray CsvLine(const LogTable::Row& row, ExportSide side, const StationSetup& st = Station())
{
    const QByteArray file = CsvV2File(*LogOf({row}), side, st, Modes());
    // A short or broken file could otherwise be cut to nothing and pass for a row left out. The
    // prefixed text matches no expected line and shows the whole file.
    if (!file.startsWith(kCsvHeader))
        return "no header: " + file;
    return file.mid(kCsvHeader.size());
}

struct LineCase {
    const char* name;
    std::function<void(LogTable::Row&, StationSetup&)> change;
    QByteArray activator; // the data line of the activator file
    QByteArray chaser;    // and of the chaser file; empty: the row is not in it
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvLineTest : public ::testing::TestWithParam<LineCase> {};

// The change runs once and both sides are written from the same row and setup, so a difference
// between the two expected lines comes from the side alone.
TEST_P(CsvLineTest, WritesTheRow)
{
    const LineCase& c = GetParam();
    LogTable::Row row = BaseRow();
    StationSetup st = Station();
    c.change(row, st);
    EXPECT_EQ(CsvLine(row, ExportSide::Activator, st), c.activator);
    EXPECT_EQ(CsvLine(row, ExportSide::Chaser, st), c.chaser);
}

// Dates of ten characters lose their century, 05/03/2025 becoming 05/03/25, and other lengths pass
// unchanged; times keep five characters. A row without a worked call is in neither file, one
// without an own reference is in both, and one without the other reference is in the activator
// file only.
INSTANTIATE_TEST_SUITE_P(
    Lines, CsvLineTest,
    ::testing::Values(
        LineCase{"PlainRow", [](LogTable::Row&, StationSetup&) {},
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC,DL/AL-044,\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC, DL/AL-044 ,\r\n"},
        LineCase{"DateNotTenCharactersUnchanged", [](LogTable::Row& r, StationSetup&) { r[C::date] = "5/3/2025"; },
                 "v2,F4XYZ/P,F/AB-123,5/3/2025,14:07,14MHz,CW,DL1ABC,DL/AL-044,\r\n",
                 "v2,F4XYZ/P,F/AB-123,5/3/2025,14:07,14MHz,CW,DL1ABC, DL/AL-044 ,\r\n"},
        LineCase{"TimeWithSecondsCut", [](LogTable::Row& r, StationSetup&) { r[C::time] = "14:07:33"; },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC,DL/AL-044,\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC, DL/AL-044 ,\r\n"},
        LineCase{"LowerCaseBand", [](LogTable::Row& r, StationSetup&) { r[C::band] = "20m"; },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC,DL/AL-044,\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC, DL/AL-044 ,\r\n"},
        LineCase{"SixtyMetresUpperCaseZ", [](LogTable::Row& r, StationSetup&) { r[C::band] = "60M"; },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,5MHZ,CW,DL1ABC,DL/AL-044,\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,5MHZ,CW,DL1ABC, DL/AL-044 ,\r\n"},
        LineCase{"UnknownBandEmptyField", [](LogTable::Row& r, StationSetup&) { r[C::band] = "11M"; },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,,CW,DL1ABC,DL/AL-044,\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,,CW,DL1ABC, DL/AL-044 ,\r\n"},
        LineCase{"EmptyBandEmptyField", [](LogTable::Row& r, StationSetup&) { r[C::band] = ""; },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,,CW,DL1ABC,DL/AL-044,\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,,CW,DL1ABC, DL/AL-044 ,\r\n"},
        LineCase{"ModeCategoryInActivatorFileOnly", [](LogTable::Row& r, StationSetup&) { r[C::mode] = "USB"; },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,SSB,DL1ABC,DL/AL-044,\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,USB,DL1ABC, DL/AL-044 ,\r\n"},
        LineCase{"ModeNotInTableEmptyInActivatorFile", [](LogTable::Row& r, StationSetup&) { r[C::mode] = "PSK31"; },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,,DL1ABC,DL/AL-044,\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,PSK31,DL1ABC, DL/AL-044 ,\r\n"},
        LineCase{"ModeCaseCounts", [](LogTable::Row& r, StationSetup&) { r[C::mode] = "cw"; },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,,DL1ABC,DL/AL-044,\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,cw,DL1ABC, DL/AL-044 ,\r\n"},
        LineCase{"AllThreeCommentParts",
                 [](LogTable::Row& r, StationSetup& s) {
                     // Name and locator are trimmed before they are joined, so " Hans " and
                     // "JN58TD " give Hans,JN58TD. S2S follows because both references are filled.
                     r[C::his_name] = " Hans ";
                     r[C::His_locator] = "JN58TD ";
                     s.CommentName = s.CommentLocator = s.CommentS2S = true;
                 },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC,DL/AL-044,\"Hans,JN58TD,S2S\"\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC, DL/AL-044 ,\"Hans,JN58TD,S2S\"\r\n"},
        LineCase{"S2SAlone", [](LogTable::Row& r, StationSetup& s) { r[C::his_name] = "Hans"; s.CommentS2S = true; },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC,DL/AL-044,\"S2S\"\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC, DL/AL-044 ,\"S2S\"\r\n"},
        LineCase{"NameOfBlanksAddsNoLeadingComma",
                 [](LogTable::Row& r, StationSetup& s) {
                     // The name is trimmed to nothing and then skipped together with its comma:
                     // the result is S2S, not ,S2S.
                     r[C::his_name] = "   ";
                     s.CommentName = s.CommentS2S = true;
                 },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC,DL/AL-044,\"S2S\"\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC, DL/AL-044 ,\"S2S\"\r\n"},
        LineCase{"QuoteInCommentWrittenTwice",
                 [](LogTable::Row& r, StationSetup& s) {
                     // Each inner quote is doubled and the whole comment is wrapped, so the text
                     // ends in three quotes: two for the one after Bo and one that closes the
                     // field.
                     r[C::his_name] = "Al \"Bo\"";
                     s.CommentName = true;
                 },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC,DL/AL-044,\"Al \"\"Bo\"\"\"\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC, DL/AL-044 ,\"Al \"\"Bo\"\"\"\r\n"},
        LineCase{"NonAsciiInQuotedAndPlainFields",
                 [](LogTable::Row& r, StationSetup& s) {
                     // Written in Windows-1252: ü becomes FC and the euro sign 80. The emoji has
                     // no code there and becomes a single ?, though it takes two UTF-16 units in
                     // the QString.
                     r[C::his_name] = QString::fromUtf8("\"J\u00fcrgen\" \u20ac\U0001F600");
                     // É becomes the byte C9. The expected literals are split after \xc9 because
                     // the hex escape would otherwise swallow the A1B that follows.
                     r[C::His_Call] = QString::fromUtf8("\u00c9A1B");
                     s.CommentName = true;
                 },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,\xc9" "A1B,DL/AL-044,\"\"\"J\xfcrgen\"\" \x80?\"\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,\xc9" "A1B, DL/AL-044 ,\"\"\"J\xfcrgen\"\" \x80?\"\r\n"},
        LineCase{"CommaInCallQuoted", [](LogTable::Row& r, StationSetup&) { r[C::His_Call] = "AB,C"; },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,\"AB,C\",DL/AL-044,\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,\"AB,C\", DL/AL-044 ,\r\n"},
        LineCase{"QuoteAndLineBreakInOtherFieldsQuoted",
                 [](LogTable::Row& r, StationSetup& s) {
                     s.StationCall = "F4\"X";
                     // The line break stays inside the quotes as it is, so one record spans two
                     // lines of the file.
                     r[C::MY_KORU_REF] = "F/AB\r\n1";
                     r[C::His_KORU_REF] = "DL,1";
                     r[C::mode] = "C\nW";
                 },
                 "v2,\"F4\"\"X\",\"F/AB\r\n1\",05/03/25,14:07,14MHz,,DL1ABC,\"DL,1\",\r\n",
                 "v2,\"F4\"\"X\",\"F/AB\r\n1\",05/03/25,14:07,14MHz,\"C\nW\",DL1ABC,\"DL,1\",\r\n"},
        LineCase{"RowWithoutOwnSummitInActivatorFile",
                 [](LogTable::Row& r, StationSetup&) { r[C::MY_KORU_REF] = ""; },
                 "v2,F4XYZ/P,,05/03/25,14:07,14MHz,CW,DL1ABC,DL/AL-044,\r\n",
                 "v2,F4XYZ/P,,05/03/25,14:07,14MHz,CW,DL1ABC, DL/AL-044 ,\r\n"},
        LineCase{"RowWithoutOtherSummitNotInChaserFile",
                 [](LogTable::Row& r, StationSetup&) { r[C::His_KORU_REF] = "  "; },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC,,\r\n", ""},
        LineCase{"RowWithoutCallInNeitherFile", [](LogTable::Row& r, StationSetup&) { r[C::His_Call] = ""; }, "",
                 ""},
        LineCase{"NonAsciiNameOneBytePerCharacter",
                 [](LogTable::Row& r, StationSetup& s) {
                     r[C::his_name] = QString::fromUtf8("Jürgen");
                     s.CommentName = true;
                 },
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC,DL/AL-044,\"J\xFCrgen\"\r\n",
                 "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC, DL/AL-044 ,\"J\xFCrgen\"\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvBandLabel, EveryBandOfTheTable)
{
    // A label carries the comma that ends its field, so an unknown band yields a lone comma and
    // later columns keep their places. The input is not trimmed and needs its unit: " 20M" and
    // "20" both count as unknown.
    const std::vector<std::pair<QString, QString>> table = {
        {"160M", "1.8MHz,"}, {"80M", "3.5MHz,"},   {"60M", "5MHZ,"},     {"40M", "7MHz,"},    {"30M", "10MHz,"},
        {"20M", "14MHz,"},   {"17M", "18MHz,"},    {"15M", "21MHz,"},    {"12M", "24MHz,"},   {"10M", "28MHz,"},
        {"6M", "50MHz,"},    {"4M", "70MHz,"},     {"2M", "144MHz,"},    {"1.25M", "220MHz,"}, {"70CM", "433MHz,"},
        {"33CM", "900MHz,"}, {"23CM", "1240MHz,"}, {"13CM", "2.3GHz,"},  {"9CM", "3.4GHz,"},  {"6CM", "5.6GHz,"},
        {"3CM", "10GHz,"},   {"1.25cm", "24GHz,"}, {"70cm", "433MHz,"},  {" 20M", ","},       {"20", ","},
    };
    for (const auto& [band, label] : table)
        EXPECT_EQ(BandLabel(band), label) << band.toStdString();
}

TEST(CsvComment, FormsOfTheComment)
{
    struct Case {
        bool name, loc, s2s;
        QString his_name, his_loc, myRef, hisRef, comment;
    };
    // A part appears only when its switch is on and it has text after trimming. S2S needs both
    // reference cells filled, so the own one alone gives an empty comment; unlike name and
    // locator, the references are not trimmed for this.
    const std::vector<Case> cases = {
        {true, true, true, " Ana", "IO91 ", "G/LD-001", "G/LD-002", "Ana,IO91,S2S"},
        {false, true, false, "Ana", "IO91", "", "", "IO91"},
        {true, false, false, "", "IO91", "", "", ""},
        {false, false, true, "", "", "G/LD-001", "", ""},
        {false, false, true, "", "", " ", " ", "S2S"}, // cells of blanks count as present
        {false, true, true, "", "  ", "G/LD-001", "G/LD-002", "S2S"},
        {false, false, false, "Ana", "IO91", "G/LD-001", "G/LD-002", ""},
    };
    for (const Case& c : cases) {
        LogTable::Row r;
        r[C::his_name] = c.his_name;
        r[C::His_locator] = c.his_loc;
        r[C::MY_KORU_REF] = c.myRef;
        r[C::His_KORU_REF] = c.hisRef;
        EXPECT_EQ(CommentText(r, c.name, c.loc, c.s2s), c.comment) << c.comment.toStdString();
    }
}

TEST(CsvV2File, ConditionsAndLineEnds)
{
    LogTable::Row noRefs = BaseRow();
    noRefs[C::MY_KORU_REF] = " ";
    noRefs[C::His_KORU_REF] = "";
    EXPECT_FALSE(CsvV2Wanted(*LogOf({noRefs}), ExportSide::Activator));
    EXPECT_FALSE(CsvV2Wanted(*LogOf({noRefs}), ExportSide::Chaser));
    LogTable::Row noCall = BaseRow();
    noCall[C::His_Call] = "";
    // A row without callsign still makes the file wanted, but is not in it.
    EXPECT_TRUE(CsvV2Wanted(*LogOf({noRefs, noCall}), ExportSide::Activator));
    EXPECT_TRUE(CsvV2Wanted(*LogOf({noRefs, noCall}), ExportSide::Chaser));
    EXPECT_EQ(CsvV2File(*LogOf({noCall}), ExportSide::Activator, Station(), Modes()), kCsvHeader);

    // CsvV2Wanted rejects a log of noRefs alone, yet its row is written here beside one with
    // references. The own reference is not trimmed, hence the single blank between two commas.
    const QByteArray two = CsvV2File(*LogOf({BaseRow(), noRefs}), ExportSide::Activator, Station(), Modes());
    EXPECT_EQ(two, kCsvHeader + "v2,F4XYZ/P,F/AB-123,05/03/25,14:07,14MHz,CW,DL1ABC,DL/AL-044,\r\n" +
                       "v2,F4XYZ/P, ,05/03/25,14:07,14MHz,CW,DL1ABC,,\r\n");
}

TEST(WwffFile, RowsOfTheOwnReferenceAndEofWithoutLineEnd)
{
    // Own reference, worked reference and worked call are trimmed, the band goes to lower case and
    // the mode stays as typed. The date turns round from 05/03/2025 to 20250305.
    LogTable::Row a = BaseRow();
    a[C::MY_WFF] = " FFF-0001 ";
    a[C::HIS_WFF] = " DLFF-0002";
    a[C::His_Call] = " DL1ABC ";
    a[C::band] = "20M";
    a[C::mode] = "cw";
    LogTable::Row b = BaseRow();
    // An empty own reference drops the row, so b shows up nowhere in the expected file.
    b[C::MY_WFF] = "";
    LogTable::Row c = BaseRow();
    c[C::MY_WFF] = "FFF-0001";
    c[C::His_Call] = ""; // no worked callsign: still in the WWFF file
    // One colon goes and four characters stay: 14:07 gives 1407, this value gives 905: with its
    // second colon.
    c[C::time] = "9:05:12";
    c[C::band] = "70CM";
    EXPECT_EQ(WwffFile(*LogOf({a, b, c})),
              kWwffHeader + "F4OP/P,F4OP,FFF-0001,20250305,1407,20m,cw,DL1ABC,DLFF-0002,EOR\r\n" +
                  "F4OP/P,F4OP,FFF-0001,20250305,905:,70cm,CW,,,EOR\r\nEOF");
    EXPECT_EQ(WwffFile(LogTable()), kWwffHeader + "EOF");

    // A field with a comma, a double quote or a line break is quoted, its quotes written twice.
    LogTable::Row q = BaseRow();
    q[C::MY_WFF] = "FFF-0001";
    q[C::station] = "F4\"OP";
    q[C::His_Call] = "AB,C";
    q[C::HIS_WFF] = "DL\nFF";
    EXPECT_EQ(WwffFile(*LogOf({q})),
              kWwffHeader + "\"F4\"\"OP\",F4OP,FFF-0001,20250305,1407,20m,CW,\"AB,C\",\"DL\nFF\",EOR\r\nEOF");
}

// The name is built from operator, @, reference and the date as year-month-day. Slashes,
// backslashes and control characters each become one hyphen, so a typed part adds no folder level.
TEST(WwffFileName, NamePartsStayInTheFolder)
{
    struct Case {
        QString op, fff, date, name;
    };
    // Dots stay unless they make up the whole part: ../FFF becomes ..-FFF, but .. becomes --. The
    // date is trimmed, then cut by position, day at 0, month at 3, year at 6. From 5/3/25 that
    // takes "5/", "/2" and nothing, giving -/2-5/ and, with the slashes replaced, --2-5-.
    const std::vector<Case> cases = {
        {"F4XYZ", "FFF-0001", "05/03/2025", "F4XYZ @ FFF-0001 2025-03-05.csv"},
        {"F4XYZ", "FFF-0001", " 05/03/2025 ", "F4XYZ @ FFF-0001 2025-03-05.csv"},
        {"F/F4XYZ/P", "FFF-0001", "05/03/2025", "F-F4XYZ-P @ FFF-0001 2025-03-05.csv"},
        {"..\\..\\X", "../FFF", "05/03/2025", "..-..-X @ ..-FFF 2025-03-05.csv"},
        {"..", ".", "05/03/2025", "-- @ - 2025-03-05.csv"},
        {"F4XYZ", "FFF-0001", "", "F4XYZ @ FFF-0001 --.csv"},
        {"F4XYZ", "FFF-0001", "5/3/25", "F4XYZ @ FFF-0001 --2-5-.csv"},
        // Tabs, line breaks and other control characters typed into the fields.
        {"F4\tXYZ", "FFF-\r\n0001", "05/03/2025", "F4-XYZ @ FFF---0001 2025-03-05.csv"},
        {QStringLiteral("F4XYZ\u0085\u2028"), QStringLiteral("FFF\x7f" "0001"), "05/03/20\t5",
         "F4XYZ-- @ FFF-0001 20-5-03-05.csv"},
    };
    for (const Case& c : cases) {
        const QString name = WwffFileName(c.op, c.fff, c.date);
        EXPECT_EQ(name, c.name);
        EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\')) << name.toStdString();
        // Covers codes below 32 only; U+0085, U+2028 and 7F are covered by the exact name above.
        EXPECT_FALSE(std::any_of(name.begin(), name.end(), [](QChar ch) { return ch.unicode() < 32; }))
            << name.toStdString();
    }
}

} // namespace
