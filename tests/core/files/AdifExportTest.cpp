// The ADIF export files: the record of a row item by item, the chaser file, the station
// description levels, byte lengths of non-ASCII text, the header lines and the row filter.
#include "support/TestSupport.h"
#include "core/files/AdifExport.h"
#include "core/lookups/CountryTable.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>

// Builds log rows and station set-ups, has AdifRecordWriter turn them into ADIF records, and
// compares the bytes. Most tests start from a sparse row and an empty set-up and change one thing,
// so the expected text is the constant kAlways plus the items that this change adds. Every item
// gives its length in bytes before the value, so a wrong length fails just as a wrong value does.
// Later tests put records together into whole files with AdifHeader and AdifFile, and check the
// country lookup and the tag names by themselves.
static void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.toStdString() << '"';
}

namespace {

namespace C = TLogColumn;

LogTable::Row FullRow()
{
    // Every cell but the error mark holds something. The operator and station cells differ from
    // those of FullStation(), so the record shows that it takes these two from the set-up, not
    // from the row.
    LogTable::Row r;
    r[C::nr] = "1";
    r[C::date] = "05/03/2025";
    r[C::time] = "14:07";
    r[C::mode] = "CW";
    r[C::band] = "20M";
    // The blanks must go before the length is counted: 14.062 is written with length 6.
    r[C::freq] = " 14.062 ";
    r[C::op] = "Q1COL6";
    r[C::station] = "Q1COL7";
    r[C::MY_KORU_REF] = "F/AB-123";
    r[C::MY_WFF] = "FFF-0001";
    r[C::My_locator] = "JN03AA";
    r[C::RSTR] = "579";
    r[C::RSTS] = "599";
    r[C::His_Call] = "DL1ABC";
    r[C::His_KORU_REF] = "DL/AL-044";
    r[C::HIS_WFF] = "DLFF-0002";
    r[C::His_locator] = "JN58TD";
    r[C::his_name] = "Hans";
    r[C::his_country] = "Grid country never used";
    // The record gets the part before the blank, 1234, without the unit.
    r[C::distance] = "1234 km";
    r[C::error] = "";
    return r;
}

// A station set-up with nothing set, not even the power.
StationSetup BareStation()
{
    StationSetup st;
    // An empty power leaves out TX_PWR, which keeps kAlways free of it.
    st.Power.clear();
    return st;
}

StationSetup FullStation()
{
    // Switches on every optional item: a power, a description, a chosen tag for each reference and
    // all three parts of the comment.
    StationSetup st;
    st.Operator = "F4XYZ";
    st.StationCall = "F4XYZ/P";
    st.Power = "5";
    st.Description = "KX2;EFHW";
    // Chosen tags are set with their brackets; the writer removes these before it writes the name.
    st.tag(TagCombo::MyKoru).text = "<NOTES>";
    st.tag(TagCombo::HisKoru).text = "<QTH>";
    st.tag(TagCombo::Wff).text = "<MY_SIG_INFO>";
    st.tag(TagCombo::Rig).text = "<MY_RIG>";
    st.CommentName = st.CommentLocator = st.CommentS2S = true;
    return st;
}

// A small country table for the tests. An unknown callsign gives an empty name and number, and the
// record then has these items with length 0 instead of leaving them out.
CountryValues Countries(const QString& call)
{
    if (call == "F4XYZ")
        return {"France", "227"};
    if (call == "DL1ABC")
        return {"Fed. Rep. of Germany", "230"};
    return {};
}

QByteArray Record(const LogTable::Row& row, const StationSetup& st, ExportSide side, int modeFnt = 0,
                  CountryLookup country = Countries)
{
    // Each call makes a new writer, so a country remembered for one record cannot help the next.
    // The writer's own memory is tested separately.
    AdifRecordWriter w(st, modeFnt, std::move(country));
    QByteArray out;
    w.appendRecord(out, row, side);
    return out;
}

TEST(AdifRecord, FullActivatorRowByteForByte)
{
    // The own summit reference appears twice, once under the chosen tag NOTES and once as
    // MY_KORU_REF, and the other station's likewise under QTH and KORU_REF. The comment joins its
    // parts with commas: "Hans,JN58TD,S2S" is 4 + 1 + 6 + 1 + 3 = 15 bytes.
    EXPECT_EQ(Record(FullRow(), FullStation(), ExportSide::Activator),
              QByteArray(" <OPERATOR:5>F4XYZ <STATION_CALLSIGN:7>F4XYZ/P <QSO_DATE:8>20250305 <TIME_ON:4>1407"
                         " <MODE:2>CW <BAND:3>20M <FREQ:6>14.062 <CALL:6>DL1ABC <MY_COUNTRY:6>France <DXCC:3>230"
                         " <COUNTRY:20>Fed. Rep. of Germany <RST_RCVD:3>579 <RST_SENT:3>599 <NOTES:8>F/AB-123"
                         " <MY_KORU_REF:8>F/AB-123 <QTH:9>DL/AL-044 <KORU_REF:9>DL/AL-044 <MY_SIG:4>WWFF"
                         " <MY_SIG_INFO:8>FFF-0001 <SIG:4>WWFF <SIG_INFO:9>DLFF-0002 <NAME:4>Hans <TX_PWR:1>5"
                         " <GRIDSQUARE:6>JN58TD <MY_GRIDSQUARE:6>JN03AA <DISTANCE:4>1234"
                         " <COMMENT:15>Hans,JN58TD,S2S <MY_RIG:8>KX2;EFHW <EOR>"));
}

TEST(AdifRecord, ChaserRowLeavesOutTheOwnReferencesInOrder)
{
    // Against the activator's record four items are gone: NOTES and MY_KORU_REF with the own
    // summit, MY_SIG and MY_SIG_INFO with the own WWFF area. The own grid square, the rig and the
    // S2S part of the comment stay, and so does the order of the rest.
    EXPECT_EQ(Record(FullRow(), FullStation(), ExportSide::Chaser),
              QByteArray(" <OPERATOR:5>F4XYZ <STATION_CALLSIGN:7>F4XYZ/P <QSO_DATE:8>20250305 <TIME_ON:4>1407"
                         " <MODE:2>CW <BAND:3>20M <FREQ:6>14.062 <CALL:6>DL1ABC <MY_COUNTRY:6>France <DXCC:3>230"
                         " <COUNTRY:20>Fed. Rep. of Germany <RST_RCVD:3>579 <RST_SENT:3>599"
                         " <QTH:9>DL/AL-044 <KORU_REF:9>DL/AL-044 <SIG:4>WWFF <SIG_INFO:9>DLFF-0002 <NAME:4>Hans"
                         " <TX_PWR:1>5 <GRIDSQUARE:6>JN58TD <MY_GRIDSQUARE:6>JN03AA <DISTANCE:4>1234"
                         " <COMMENT:15>Hans,JN58TD,S2S <MY_RIG:8>KX2;EFHW <EOR>"));
}

// A sparse row: only what must always be written, with the station set-up empty.
LogTable::Row SparseRow()
{
    // No date, time, mode or band, whose items are then left out. The callsign is the only cell
    // filled.
    LogTable::Row r;
    r[C::His_Call] = "Q1TST";
    return r;
}

// One change to the sparse row or the empty set-up, and the complete record it must give. The name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct ItemCase {
    const char* name;
    std::function<void(LogTable::Row&, StationSetup&)> change;
    ExportSide side;
    QByteArray record; // activator unless said
};

// Lets GoogleTest show a case by its name; without this it would print the raw bytes of the
// struct.
void PrintTo(const ItemCase& c, std::ostream* os)
{
    *os << c.name;
}

class AdifItemTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(AdifItemTest, WritesTheRecord)
{
    const ItemCase& c = GetParam();
    LogTable::Row row = SparseRow();
    StationSetup st = BareStation();
    // With a tag present, level 0 writes a station item even for an empty description, and every
    // expected record would need it. A case that wants a tag sets it in its change function, which
    // runs after this line.
    st.tag(TagCombo::Rig).text.clear();
    c.change(row, st);
    EXPECT_EQ(Record(row, st, c.side), c.record);
}

// With an empty mode and band cell: neither MODE nor BAND, which strict readers would refuse empty.
const QByteArray kAlways = " <CALL:5>Q1TST <MY_COUNTRY:0> <DXCC:0> <COUNTRY:0> <RST_RCVD:0> <RST_SENT:0>";

// Together the cases show three ways of treating a cell without a usable value: the reports and
// countries are written with length 0, blank references, locators and frequencies are left out,
// and a name made of blanks is written as it stands.
INSTANTIATE_TEST_SUITE_P(
    Items, AdifItemTest,
    ::testing::Values(
        ItemCase{"EmptyCellsStillGiveTheirItems", [](LogTable::Row&, StationSetup&) {}, ExportSide::Activator,
                 kAlways + " <EOR>"},
        ItemCase{"AdifModeAndBandAreWrittenAsHeld",
                 [](LogTable::Row& r, StationSetup&) {
                     // Mode and band keep their small letters in the record.
                     r[C::mode] = "cw";
                     r[C::band] = "20m";
                 },
                 ExportSide::Activator, " <MODE:2>cw <BAND:3>20m" + kAlways + " <EOR>"},
        ItemCase{"CategoryIsNoAdifModeAndIsLeftOut",
                 [](LogTable::Row& r, StationSetup&) {
                     // DATA is a category in the log and not a mode that ADIF knows. Only the mode
                     // item is dropped; the band is still written.
                     r[C::mode] = "DATA";
                     r[C::band] = "2M";
                 },
                 ExportSide::Activator, " <BAND:2>2M" + kAlways + " <EOR>"},
        ItemCase{"SubmodeIsNoAdifModeAndIsLeftOut", [](LogTable::Row& r, StationSetup&) { r[C::mode] = "USB"; },
                 ExportSide::Chaser, kAlways + " <EOR>"},
        ItemCase{"UnknownEntityGivesEmptyCountryItemsWhateverTheGridHolds",
                 [](LogTable::Row& r, StationSetup&) { r[C::his_country] = "Germany"; }, ExportSide::Activator,
                 kAlways + " <EOR>"},
        ItemCase{"DefaultOwnTagGivesMyKoruRefOnce",
                 [](LogTable::Row& r, StationSetup&) { r[C::MY_KORU_REF] = "F/AB-123"; }, ExportSide::Activator,
                 kAlways + " <MY_KORU_REF:8>F/AB-123 <EOR>"},
        ItemCase{"ChosenCommentTagComesBeforeMyKoruRef",
                 [](LogTable::Row& r, StationSetup& s) {
                     r[C::MY_KORU_REF] = "F/AB-123";
                     // The reference is written under the chosen tag first and then under
                     // MY_KORU_REF, so choosing a tag adds an item and replaces none.
                     s.tag(TagCombo::MyKoru).text = "<COMMENT>";
                 },
                 ExportSide::Activator, kAlways + " <COMMENT:8>F/AB-123 <MY_KORU_REF:8>F/AB-123 <EOR>"},
        ItemCase{"DefaultOtherTagGivesKoruRefOnce",
                 [](LogTable::Row& r, StationSetup&) { r[C::His_KORU_REF] = "DL/AL-044"; }, ExportSide::Chaser,
                 kAlways + " <KORU_REF:9>DL/AL-044 <EOR>"},
        ItemCase{"BlankReferenceCellsGiveNoItem",
                 [](LogTable::Row& r, StationSetup&) {
                     // Cells holding nothing but blanks count as empty here. The distance is among
                     // them, although a distance with digits and no blank, such as 77, gives an
                     // item of length 0.
                     r[C::MY_KORU_REF] = "  ";
                     r[C::His_KORU_REF] = " ";
                     r[C::MY_WFF] = " ";
                     r[C::HIS_WFF] = " ";
                     r[C::His_locator] = " ";
                     r[C::My_locator] = " ";
                     r[C::freq] = "  ";
                     r[C::distance] = " ";
                 },
                 ExportSide::Activator, kAlways + " <EOR>"},
        ItemCase{"DistanceWithoutBlankIsEmpty", [](LogTable::Row& r, StationSetup&) { r[C::distance] = "77"; },
                 ExportSide::Activator, kAlways + " <DISTANCE:0> <EOR>"},
        ItemCase{"NameOfBlanksIsWrittenAsHeld", [](LogTable::Row& r, StationSetup&) { r[C::his_name] = "  "; },
                 ExportSide::Activator, kAlways + " <NAME:2>   <EOR>"},
        ItemCase{"HandEditedDateDeclaresTheLengthWritten",
                 [](LogTable::Row& r, StationSetup&) {
                     // The cell is cut at fixed places, as if it read dd/mm/yyyy: characters 7 to
                     // 10, then 4 and 5, then 1 and 2. From 5/3/2025 these are "25", "/2" and
                     // "5/", together "25/25/", and the length given is the 6 bytes really
                     // written.
                     r[C::date] = "5/3/2025";
                     // Cut in the same manner, characters 1 and 2 and then 4 and 5: "9:" and "5"
                     // give "9:5", length 3.
                     r[C::time] = "9:05";
                 },
                 ExportSide::Activator, " <QSO_DATE:6>25/25/ <TIME_ON:3>9:5" + kAlways + " <EOR>"},
        ItemCase{"LongTimeKeepsHoursAndMinutes", [](LogTable::Row& r, StationSetup&) { r[C::time] = "14:07:33"; },
                 ExportSide::Activator, " <TIME_ON:4>1407" + kAlways + " <EOR>"},
        ItemCase{"OwnWwffWithChosenTag",
                 [](LogTable::Row& r, StationSetup& s) {
                     r[C::MY_WFF] = "FFF-0001";
                     // The chosen tag takes the place of MY_SIG_INFO, while MY_SIG with WWFF stays
                     // in front of it.
                     s.tag(TagCombo::Wff).text = "<NOTES>";
                 },
                 ExportSide::Activator, kAlways + " <MY_SIG:4>WWFF <NOTES:8>FFF-0001 <EOR>"},
        ItemCase{"EmptyWwffTagLeavesOutOnlyTheNamelessItem",
                 [](LogTable::Row& r, StationSetup& s) {
                     r[C::MY_WFF] = "FFF-0001";
                     s.tag(TagCombo::Wff).text.clear();
                 },
                 ExportSide::Activator, kAlways + " <MY_SIG:4>WWFF <EOR>"},
        ItemCase{"CommentIsTrimmed",
                 [](LogTable::Row& r, StationSetup& s) {
                     // The same name is written in two ways: the NAME item keeps its blanks and
                     // has length 5, the comment loses them and has length 3.
                     r[C::his_name] = " Ana ";
                     s.CommentName = true;
                 },
                 ExportSide::Activator, kAlways + " <NAME:5> Ana  <COMMENT:3>Ana <EOR>"}),
    [](const auto& info) { return std::string(info.param.name); });

// A protected level, a rig tag and a station description, with the bytes they add behind the
// constant items. The level goes to the writer as modeFnt.
struct LevelCase {
    const char* name;
    int modeFnt;
    const char* tag;
    const char* description;
    QByteArray tail; // the items after the always-written ones
};

void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.name;
}

class StationDescriptionTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(StationDescriptionTest, FollowsTheProtectedLevel)
{
    const LevelCase& c = GetParam();
    StationSetup st = BareStation();
    st.tag(TagCombo::Rig).text = c.tag;
    st.Description = c.description;
    // The station description is the same for both kinds of file, so each case is checked on both
    // sides with one expected text.
    EXPECT_EQ(Record(SparseRow(), st, ExportSide::Activator, c.modeFnt), kAlways + c.tail + " <EOR>");
    EXPECT_EQ(Record(SparseRow(), st, ExportSide::Chaser, c.modeFnt), kAlways + c.tail + " <EOR>");
}

// Level 0 writes the description under the chosen tag, level 1 under two fixed names whatever the
// tag, level 2 not at all. Level 1 cuts at the first semicolon only: "KX2;EFHW;5W" gives "KX2" and
// "EFHW;5W". Without a semicolon the whole text goes into the second item and the first is written
// with length 0.
INSTANTIATE_TEST_SUITE_P(
    Levels, StationDescriptionTest,
    ::testing::Values(LevelCase{"Level0ChosenTag", 0, "<MY_RIG>", "KX2;EFHW", " <MY_RIG:8>KX2;EFHW"},
                      LevelCase{"Level0TagTrimmedFirst", 0, " <NOTES> ", "KX2", " <NOTES:3>KX2"},
                      LevelCase{"Level0EmptyDescription", 0, "<MY_RIG>", "", " <MY_RIG:0>"},
                      LevelCase{"Level0NoTag", 0, "  ", "KX2", ""},
                      LevelCase{"Level1SplitAtFirstSemicolon", 1, "<MY_RIG>", "KX2;EFHW;5W",
                                " <APP_LOGGER32_USER_1:3>KX2 <APP_LOGGER32_USER_2:7>EFHW;5W"},
                      LevelCase{"Level1WithoutSemicolon", 1, "<MY_RIG>", "KX2 EFHW",
                                " <APP_LOGGER32_USER_1:0> <APP_LOGGER32_USER_2:8>KX2 EFHW"},
                      LevelCase{"Level2NothingWritten", 2, "<MY_RIG>", "KX2;EFHW", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A name beyond ASCII and the NAME item it must give. The value is a QString made from UTF-8, so
// the test does not depend on the code page of the machine.
struct NonAsciiCase {
    const char* name;
    QString value;
    QByteArray item;
};

void PrintTo(const NonAsciiCase& c, std::ostream* os)
{
    *os << c.name;
}

class NonAsciiNameTest : public ::testing::TestWithParam<NonAsciiCase> {};

TEST_P(NonAsciiNameTest, WrittenInAsciiWithTheLengthOfTheBytesWritten)
{
    LogTable::Row row = SparseRow();
    row[C::his_name] = GetParam().value;
    // Level 2 keeps the station description out of the record, so the rig tag need not be cleared
    // here.
    EXPECT_EQ(Record(row, BareStation(), ExportSide::Activator, 2), kAlways + GetParam().item + " <EOR>");
}

// The length is counted after the letters are replaced, which can make the text longer: "Jürgen
// Ærø" has 10 characters, but Æ becomes AE and the item has 11 bytes. A character without a
// replacement becomes one "?", also when it takes two UTF-16 units, so "A", the emoji and "B" give
// 3 bytes.
INSTANTIATE_TEST_SUITE_P(
    Names, NonAsciiNameTest,
    ::testing::Values(NonAsciiCase{"Latin1", QString::fromUtf8("Jürgen Ærø"), QByteArray(" <NAME:11>Jurgen AEro")},
                      NonAsciiCase{"SharpS", QString::fromUtf8("Strauß"), QByteArray(" <NAME:7>Strauss")},
                      NonAsciiCase{"Windows1252Only", QString::fromUtf8("Œdon € Tomaž"), QByteArray(" <NAME:13>OEdon ? Tomaz")},
                      NonAsciiCase{"OutsideTheCodePage", QString::fromUtf8("Иван"), QByteArray(" <NAME:4>????")},
                      NonAsciiCase{"OutsideTheBasicPlane", QString::fromUtf8("A\U0001F600B"), QByteArray(" <NAME:3>A?B")}),
    [](const auto& info) { return std::string(info.param.name); });

// QSO_DATE and TIME_ON are cut out of the date and time cells as they stand, whatever their
// shape; a character outside the code page written as one "?" even where the cut brings the
// two halves of its UTF-16 pair together.
TEST(AdifRecord, DateAndTimeCutFromTheCells)
{
    // The two halves of one character. In the fifth case the low half opens the day and the high
    // half ends the month. The cut puts the month before the day, "0" and high, then low and "1",
    // so the halves meet and are written as a single "?": 20250?1, 7 bytes.
    const QChar hi(char16_t(0xD83D)), lo(char16_t(0xDE00));
    struct Case {
        QString date, time;
        QByteArray items;
    } cases[] = {
        {"05/03/2025", "14:07", " <QSO_DATE:8>20250305 <TIME_ON:4>1407"},
        {"1/6/2025", "9:05", " <QSO_DATE:6>25/21/ <TIME_ON:3>9:5"},
        {"05/03", "14:07:30", " <QSO_DATE:4>0305 <TIME_ON:4>1407"},
        {"5", "7", " <QSO_DATE:1>5 <TIME_ON:1>7"},
        {QString(lo) + "1/0" + QString(hi) + "/2025", "14:07", " <QSO_DATE:7>20250?1 <TIME_ON:4>1407"},
        {QString::fromUtf8("05/03/2\u00e9\u20ac5"), "14:07", " <QSO_DATE:8>2e?50305 <TIME_ON:4>1407"},
    };
    for (const Case& c : cases) {
        LogTable::Row row;
        row[C::date] = c.date;
        row[C::time] = c.time;
        row[C::His_Call] = "DL1ABC";
        const QByteArray out = Record(row, BareStation(), ExportSide::Activator, 2, {});
        // Looks only at the start of the record, up to the callsign item; what follows does not
        // depend on these cells.
        EXPECT_TRUE(out.startsWith(c.items + " <CALL:6>")) << c.date.toStdString() << " " << out.toStdString();
    }
}

// GRIDSQUARE and MY_GRIDSQUARE hold grid squares only: a locator cell that holds none is left
// out of a record that is still written; a grid square of 4 or 8 characters is one.
TEST(AdifRecord, LocatorCellThatIsNoGridSquareIsLeftOut)
{
    // A grid square has letters A to R first, then digits, then letters A to X. ZZ99ZZ fails at
    // its first pair, JN18EY at its last letter, and JO62QMX and JN18E by their odd length. Blanks
    // around a valid one are trimmed and its small letters kept.
    const struct {
        const char *his, *mine;
        QByteArray items; // between the always-written items and the end of the record
    } cases[] = {
        {"ZZ99ZZ", "JN18EU", " <MY_GRIDSQUARE:6>JN18EU"},
        {"JO62QM", "ZZ99ZZ", " <GRIDSQUARE:6>JO62QM"},
        {"JO62QMX", "JN18E", ""},
        {"JO62", "JN18EU47", " <GRIDSQUARE:4>JO62 <MY_GRIDSQUARE:8>JN18EU47"},
        {" jo62qm ", "JN18EY", " <GRIDSQUARE:6>jo62qm"},
        {"!JO62QM", "", ""},
    };
    for (const auto& c : cases) {
        LogTable::Row row = SparseRow();
        row[C::His_locator] = QString::fromLatin1(c.his);
        row[C::My_locator] = QString::fromLatin1(c.mine);
        // An empty country lookup is allowed: the record then carries the country items with
        // length 0, as for an unknown callsign.
        EXPECT_EQ(Record(row, BareStation(), ExportSide::Activator, 2, {}), kAlways + c.items + " <EOR>")
            << c.his << " / " << c.mine;
    }
}

TEST(AdifRecord, CountryOfARepeatedCallsignLookedUpOnce)
{
    int calls = 0;
    // The lookup counts its calls in a local variable held by reference, so the writer may not be
    // used beyond this test.
    AdifRecordWriter w(BareStation(), 2, [&](const QString& call) {
        ++calls;
        return Countries(call);
    });
    QByteArray out;
    for (int i = 0; i < 3; ++i)
        w.appendRecord(out, FullRow(), ExportSide::Activator);
    // Three records with an operator and a worked callsign each would make six lookups if nothing
    // were remembered. The empty operator is looked up as well, and it too only once.
    EXPECT_EQ(calls, 2); // the empty operator and DL1ABC
    EXPECT_EQ(out.count("<COUNTRY:20>Fed. Rep. of Germany"), 3);
}

TEST(AdifFile, HeaderLinesAndRowFilter)
{
    LogTable log;
    // Fills the trailing row and then appends a new one, which turns the filled row into a QSO.
    // The cells must be set before appendRow, as r is the trailing row only until then.
    auto add = [&](const QString& call, const QString& hisRef) {
        const int r = log.trailingRow();
        log.setCell(C::His_Call, r, call);
        log.setCell(C::His_KORU_REF, r, hisRef);
        log.setCell(C::date, r, "01/06/2025");
        log.appendRow();
    };
    add("Q1AAA", "");
    add("", "DL/AL-044"); // no worked callsign: in neither file
    add("Q1BBB", "DL/AL-044");
    // A reference of blanks counts as none, so this QSO goes into the activator's file but not
    // into the chaser's.
    add("Q1CCC", "  ");
    StationSetup st = BareStation();
    st.Operator = "F4XYZ";
    const QByteArray header = AdifHeader("17.2.1.0", "09/10/2025 ", QDateTime(QDate(2025, 6, 1), QTime(14, 3, 9)), "F4XYZ");
    const QList<QByteArray> lines = header.split('\n');
    // Four lines, each ending in a line feed, give five parts with an empty last one. The header
    // thus ends with a complete blank line and the first record can follow directly.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "ADIF Export from TARVEK  Version: 17.2.1.0 (09/10/2025 )\r");
    // The second line is checked only for its fixed words, the operator and the hour, which leaves
    // the exact form of date and time open.
    EXPECT_TRUE(lines[1].startsWith("Logs generated on ")) << lines[1].constData();
    EXPECT_TRUE(lines[1].endsWith(" by : F4XYZ\r")) << lines[1].constData();
    EXPECT_TRUE(lines[1].contains(" at ")) << lines[1].constData();
    EXPECT_TRUE(lines[1].contains("14")) << lines[1].constData();
    EXPECT_EQ(lines[2], "<ADIF_VER:5>3.1.4 <PROGRAMID:6>TARVEK <PROGRAMVERSION:8>17.2.1.0 <EOH>\r");
    EXPECT_EQ(lines[3], "\r");
    EXPECT_EQ(lines[4], "");
    // An operator beyond ASCII in the header's free text.
    const QByteArray accented =
        AdifHeader("17.2.1.0", "09/10/2025 ", QDateTime(QDate(2025, 6, 1), QTime(14, 3, 9)), QString::fromUtf8("F4ÉÉ"));
    // The header follows the same rule as the records: accented letters are replaced and no byte
    // above 0x7F remains.
    EXPECT_TRUE(accented.split('\n')[1].endsWith(" by : F4EE\r")) << accented.constData();
    EXPECT_TRUE(std::all_of(accented.begin(), accented.end(), [](char c) { return uchar(c) < 0x80; }));

    // One writer serves both files, as the side is given to AdifFile and is not part of the
    // writer.
    AdifRecordWriter w(st, 2, {});
    const QByteArray act = AdifFile(log, ExportSide::Activator, header, w);
    const QByteArray cha = AdifFile(log, ExportSide::Chaser, header, w);
    EXPECT_TRUE(act.startsWith(header));
    // Four rows were added and three are exported; the row without a worked callsign is missing.
    // Every record ends its own line.
    EXPECT_EQ(act.count("<EOR>\r\n"), 3);
    EXPECT_TRUE(act.contains("Q1AAA") && act.contains("Q1BBB") && act.contains("Q1CCC"));
    // Only the QSO with both a worked callsign and the other station's summit reference is left
    // for the chaser.
    EXPECT_EQ(cha.count("<EOR>\r\n"), 1);
    EXPECT_TRUE(cha.contains("<CALL:5>Q1BBB"));
    EXPECT_TRUE(act.endsWith(" <EOR>\r\n"));

    // A new log has just its trailing row, which is not exported, so the file is the bare header.
    LogTable empty;
    EXPECT_EQ(AdifFile(empty, ExportSide::Activator, header, w), header);
}

TEST(AdifCountry, FirstEntryOfThePrimaryPrefix)
{
    const std::vector<TCountryEntry> table = {
        {"DL", "DL", "EU", "Fed. Rep. of Germany", "230"},
        {"DA", "DL", "EU", "Germany (alias)", "999"}, // a later entry of the same primary loses
        {"F", "F", "EU", "France", "227"},
        {"X", "", "EU", "No primary", "1"},
    };
    // The lookup goes in two steps: the function given here turns a callsign into a primary
    // prefix, then the first table entry with that primary supplies name and number. DA1AA leads
    // to DL and so to "Fed. Rep. of Germany", although the entry for DA itself says otherwise.
    const CountryLookup look = CountriesOfTable(table, [](const QString& call) {
        if (call.startsWith("DA") || call.startsWith("DL"))
            return QStringLiteral("DL");
        if (call.startsWith("F"))
            return QStringLiteral("F");
        if (call.startsWith("Q"))
            return QStringLiteral("Q"); // a primary prefix without entry
        // No prefix found. 1AA must then give empty values and not match the table entry whose
        // primary prefix is empty.
        return QString();
    });
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {"DA1AA", "Fed. Rep. of Germany", "230"}, {"F4XYZ", "France", "227"}, {"Q1TST", "", ""}, {"1AA", "", ""},
    };
    for (const auto& [call, name, adif] : cases) {
        const CountryValues v = look(call);
        EXPECT_EQ(v.Name, name) << call.toStdString();
        EXPECT_EQ(v.ADIF, adif) << call.toStdString();
    }
}

TEST(AdifTag, FirstBracketsRemoved)
{
    // Only the first "<" and the first ">" go, so "<<A>>" keeps one pair. A name without brackets
    // or with blanks inside comes through unchanged.
    EXPECT_EQ(ChosenTag("<MY_KORU_REF>"), "MY_KORU_REF");
    EXPECT_EQ(ChosenTag("NOTES"), "NOTES");
    EXPECT_EQ(ChosenTag("<<A>>"), "<A>");
    EXPECT_EQ(ChosenTag("<NEW ADIF FIELD>"), "NEW ADIF FIELD");
}

} // namespace
