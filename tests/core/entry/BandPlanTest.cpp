// The band-plan records on file, the choice of file, the frequency look-up and the shipped
// factory plan.
#include "support/TestSupport.h"
#include "core/entry/BandModeSelector.h"
#include "core/entry/BandPlan.h"
#include "platform/Errors.h"
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Checks the path of a band plan from raw bytes to a band name: records are encoded and decoded,
// plans are written to and read from disk, damaged files are read as far as they can be, and
// frequencies are looked up in the result. Expected bytes come from the small builders below and
// not from the encoder, so an error in the layout cannot cancel itself out. The file tests work in
// a TestProgram folder, where an operator's plan takes precedence over the factory plan. The last
// test reads the shipped factory plan itself and ties its order to the band grid.
static void PrintTo(const TBandPlanRecord& r, std::ostream* os)
{
    *os << '{' << r.Band.toStdString() << '|' << r.Lower.toStdString() << '|' << r.Upper.toStdString() << '}';
}

namespace {

// Lays out one text field as a length byte, the text and zero bytes up to the capacity: Field(3,
// "20m", 6) gives 03, the three characters and three zeros, 7 bytes in total. The text must fit
// the capacity; a longer one gets no padding and would push the following fields out of place.
QByteArray Field(int len, const QByteArray& text, int capacity)
{
    QByteArray f(1, char(len));
    f += text;
    f += QByteArray(capacity - text.size(), '\0');
    return f;
}

// The three fields put the band length at offset 0, the lower edge's length at 7 and the upper
// edge's length at 18. With their text that makes 7 + 11 + 11 = 29 bytes.
QByteArray RawRecord(const QByteArray& band, const QByteArray& lower, const QByteArray& upper)
{
    return Field(int(band.size()), band, 6) + Field(int(lower.size()), lower, 10) + Field(int(upper.size()), upper, 10);
}

// Text that is too long is cut before its length is stored, so "1234567" gives length 6 and not 7.
// The last case shows one Windows-1252 byte per character: e with an acute accent becomes E9, and
// a Greek omega, which has no such byte, becomes a question mark.
TEST(BandPlanRecord, EncodesToItsFields)
{
    const struct {
        const char* name;
        TBandPlanRecord record;
        QByteArray bytes;
    } cases[] = {
        {"padded_with_zeros", {"20m", "14.000", "14.350"}, RawRecord("20m", "14.000", "14.350")},
        {"band_cut_to_6", {"1234567", "1", "2"}, RawRecord("123456", "1", "2")},
        {"edges_cut_to_10", {"x", "12345678901", "123.4567890123"}, RawRecord("x", "1234567890", "123.456789")},
        {"empty_record_is_all_zeros", {}, QByteArray(29, '\0')},
        {"one_byte_per_character", {QStringLiteral("\u00e9\u00e9"), "", QStringLiteral("\u03a9")},
         RawRecord("\xe9\xe9", "", "?")},
    };
    for (const auto& c : cases) {
        const QByteArray b = bandplan::EncodeRecord(c.record);
        EXPECT_EQ(b.size(), 29) << c.name;
        // Compared as hex so that a failure shows the length bytes and the zero padding in
        // readable form.
        EXPECT_EQ(b.toHex(), c.bytes.toHex()) << c.name;
    }
}

// A length beyond its field is clamped to the capacity, which keeps the decoder inside the field.
// The padding zeros then count as text, so the expected band is "40m" followed by three null
// characters.
TEST(BandPlanRecord, DecodesWithClampedLengths)
{
    // The upper edge keeps its valid length, which shows that a bad length in one field does not
    // shift the next.
    QByteArray overlong = RawRecord("40m", "7.000", "7.200");
    overlong[0] = char(200); // larger than the 6-byte field
    overlong[7] = char(11);  // larger than the 10-byte field
    QByteArray garbageAfterText = RawRecord("2m", "144", "146");
    // With a band length of 2 the text fills offsets 1 and 2, so offset 3 is the first padding
    // byte.
    garbageAfterText[3] = 'Z'; // bytes after the valid characters carry nothing
    const struct {
        const char* name;
        QByteArray bytes;
        TBandPlanRecord record;
    } cases[] = {
        {"plain", RawRecord("20m", "14.000", "14.350"), {"20m", "14.000", "14.350"}},
        {"length_larger_than_field", overlong, {QString::fromLatin1("40m\0\0\0", 6), QString::fromLatin1("7.000\0\0\0\0\0", 10), "7.200"}},
        {"bytes_after_length_ignored", garbageAfterText, {"2m", "144", "146"}},
        {"windows_1252", RawRecord("\xe9", "1", "2"), {QStringLiteral("\u00e9"), "1", "2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bandplan::DecodeRecord(c.bytes), c.record) << c.name;
}

TEST(BandPlanRecord, PlanKeepsOrderAndIgnoresAPartialRecord)
{
    // The empty record in the middle has to survive the round trip, because a record's position in
    // the plan carries meaning.
    const std::vector<TBandPlanRecord> plan = {{"160m", "1.810", "2.000"}, {}, {"80m", "3.500", "3.800"}};
    const QByteArray bytes = bandplan::EncodePlan(plan);
    ASSERT_EQ(bytes.size(), 3 * 29);
    EXPECT_EQ(bandplan::DecodePlan(bytes), plan);
    // A file cut inside its last record: the whole records before it stand.
    EXPECT_EQ(bandplan::DecodePlan(bytes.left(2 * 29 + 12)), std::vector<TBandPlanRecord>(plan.begin(), plan.begin() + 2));
    // One byte short of a record gives an empty plan and no error.
    EXPECT_TRUE(bandplan::DecodePlan(bytes.left(28)).empty());
}

TEST(BandPlanRecord, EditorRowBecomesARecord)
{
    // The edges stay as typed: "14" is not turned into "14.000". The extra parentheses keep the
    // macro from splitting the braces at their commas.
    EXPECT_EQ(bandplan::RecordFromCells("20m", "14", "14.35"), (TBandPlanRecord{"20m", "14", "14.35"}));
    // An empty band cell saves an empty record, whatever its edges hold.
    EXPECT_TRUE(bandplan::RecordFromCells("", "14", "14.35").isEmpty());
}

TEST(BandPlanFile, ReadersTakeThePlanOverTheFactoryCopy)
{
    TestProgram t;
    // A test folder starts with the factory plan, so it has to go before the case without a plan
    // can be tested. The name is appended without a slash and relies on path() ending in one.
    QFile::remove(t.dir.path() + QStringLiteral("Cfg/Bandplan_org.db"));
    EXPECT_THROW(bandplan::ReadPlan(t.prog.folders), FileError);
    t.dir.write("Cfg/Bandplan_org.db", bandplan::EncodePlan({{"160m", "1.8", "2"}}));
    EXPECT_EQ(bandplan::BandNames(bandplan::ReadPlan(t.prog.folders)), QStringList{"160m"});
    // From here on both files exist, and the names read back must be those of the written plan.
    // Its empty second record is stored too, hence 58 bytes.
    bandplan::WritePlan(t.prog.folders, {{"80m", "3.5", "3.8"}, {}});
    EXPECT_EQ(bandplan::BandNames(bandplan::ReadPlan(t.prog.folders)), (QStringList{"80m", ""}));
    EXPECT_EQ(t.dir.read("Cfg/Bandplan.db").size(), 2 * 29);
}

// A damaged operator's plan is read record by record, each in its place, and what is wrong is
// said in one text; a plan without any band gives the factory plan.
TEST(BandPlanFile, DamagedPlansKeepEveryRecordInItsPlace)
{
    const QByteArray good = RawRecord("20m", "14.000", "14.350");
    const QByteArray empty(29, '\0');
    // These two bands occur in none of the damaged plans below, so finding them in a result proves
    // that the factory plan was used.
    const QByteArray factory = bandplan::EncodePlan({{"160m", "1.8", "2"}, {"80m", "3.5", "3.8"}});
    const struct {
        const char* name;
        QByteArray bytes;
        // A record that was left empty appears as "", which keeps the later bands at their
        // original positions.
        QStringList bands;
        const char* fault; // a part of the text, or "" for none
    } cases[] = {
        {"whole and valid", empty + good + empty, {"", "20m", ""}, ""},
        {"band without edges", RawRecord("6m", "", "") + good, {"6m", "20m"}, ""},
        {"partial record at the end", good + good.left(10), {"20m"},
         "Bandplan.db is damaged: its size is not a whole number of 29-byte records"},
        {"edges that are not numbers", RawRecord("40m", "7,0", "7.2") + good + RawRecord("XX", "a", "b"),
         {"", "20m", ""}, "Bandplan.db: the band edges of 2 records are not numbers (records 1, 3); they are left empty."},
        {"one edge that is not a number", good + RawRecord("40m", "7.0", "x"), {"20m", ""},
         "Bandplan.db: the band edges of 1 record are not numbers (record 2); it is left empty."},
        // A garbage file holds thousands: the count and the first ten are said, no more.
        {"many edges that are not numbers", RawRecord("XX", "a", "b").repeated(2260) + good,
         QStringList(2260, QString()) << "20m",
         "the band edges of 2260 records are not numbers (the first ten: records 1, 2, 3, 4, 5, 6, 7, 8, 9, 10); "
         "they are left empty."},
        {"all empty", empty + empty, {"160m", "80m"}, "Bandplan.db holds no band: the factory band plan is used."},
        {"empty file", QByteArray(), {"160m", "80m"}, "Bandplan.db holds no band"},
        {"garbage", QByteArray(100, '\xff'), {"160m", "80m"}, "not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps the plan of one case from reaching the next.
        TestProgram t;
        t.dir.write("Cfg/Bandplan_org.db", factory);
        t.dir.write("Cfg/Bandplan.db", c.bytes);
        const bandplan::PlanReading r = bandplan::ReadCheckedPlan(t.prog.folders);
        EXPECT_EQ(bandplan::BandNames(r.records), c.bands);
        // The plain reader must come to the same bands as the checked one, including the fall-back
        // to the factory plan.
        EXPECT_EQ(bandplan::BandNames(bandplan::ReadPlan(t.prog.folders)), c.bands);
        const QString fault = bandplan::PlanFaultText(r);
        // An empty expectation needs its own exact comparison, because contains() is true for an
        // empty text and would let an unexpected fault pass.
        if (*c.fault == 0)
            EXPECT_EQ(fault, QString());
        else
            EXPECT_TRUE(fault.contains(QString::fromUtf8(c.fault))) << fault.toStdString();
    }
    // A plan larger than a plan can be is not read: the factory plan stands in, and the file is
    // left as it is.
    {
        TestProgram t;
        t.dir.write("Cfg/Bandplan_org.db", factory);
        QFile huge(t.dir.write("Cfg/Bandplan.db", good));
        // Growing the file keeps the valid 20m record at its start. If the reader took even that
        // first record, 20m would show up in place of the factory bands.
        ASSERT_TRUE(huge.resize(100 * 1024 * 1024));
        const bandplan::PlanReading r = bandplan::ReadCheckedPlan(t.prog.folders);
        EXPECT_EQ(bandplan::BandNames(r.records), (QStringList{"160m", "80m"}));
        EXPECT_EQ(bandplan::PlanFaultText(r),
                  QStringLiteral("Bandplan.db is 100 MB, larger than the 4 MB such a file can be: it is not read. "
                                 "The factory band plan is used."));
        EXPECT_EQ(QFileInfo(huge).size(), 100 * 1024 * 1024);
        EXPECT_EQ(bandplan::BandOfFrequency(bandplan::ReadPlan(t.prog.folders), 3.6), QStringLiteral("80m"));
    }
    // Garbage records with a band name are left empty: the list keeps their places.
    TestProgram t;
    t.dir.write("Cfg/Bandplan.db", RawRecord("40m", "x", "7.2") + good);
    // The first record loses its band because "x" is not a number; the look-up passes over it and
    // finds 14.1 in the second.
    EXPECT_EQ(bandplan::BandOfFrequency(bandplan::ReadPlan(t.prog.folders), 14.1), QStringLiteral("20m"));
}

// One typed frequency with the band it should give. The message flag is set for text that is not a
// number; a number outside the bands and an empty text both give an empty band silently.
struct FreqCase {
    const char* name;
    QString freq;
    QString band;
    bool message;
};
// Must stay in the namespace of FreqCase, since googletest finds it through the type of its
// argument.
void PrintTo(const FreqCase& c, std::ostream* os) { *os << c.name; }


class FreqToBandTest : public ::testing::TestWithParam<FreqCase> {};

// Records are tried in stored order with both edges included: 14.32 lies in 20m and 20m-2 and
// gives 20m, while 14.38 lies in 20m-2 alone. Unusable edges must not count as zero. If they did,
// "bad" would claim 14.000 and "blank" would claim 20, which has to find no band.
TEST_P(FreqToBandTest, GivesTheFirstEnclosingBand)
{
    const FreqCase& c = GetParam();
    TestProgram t;
    t.prog.msg.MSG_convert_error = QStringLiteral(" is not a number");
    t.dir.write("Cfg/Bandplan.db",
                bandplan::EncodePlan({
                    {},                                  // empty record
                    {"bad", "abc", "14.100"},            // edges that are no numbers
                    {"blank", "  ", "30"},               // blank edge
                    {"20m", "14.000", "14.350"},
                    {"20m-2", "14.300", "14.400"},       // overlaps the 20 m record
                    {" 6m ", "50", "54"},                // band text as stored
                }));
    EXPECT_EQ(FreqToBand(t.prog.folders, t.dialogs, t.prog.msg.MSG_convert_error, c.freq), c.band);
    const QStringList shown = t.dialogs.texts("message");
    // The list must hold exactly one message, the typed text followed by the message text, such as
    // "14,2 is not a number".
    if (c.message)
        EXPECT_EQ(shown, QStringList{c.freq + QStringLiteral(" is not a number")});
    else
        EXPECT_TRUE(shown.isEmpty());
}

// The case names become part of the test names, so a new one must be unique and use just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FreqToBandTest,
                         ::testing::Values(FreqCase{"inside", "14.2", "20m", false},
                                           FreqCase{"lower_edge", "14.000", "20m", false},
                                           FreqCase{"upper_edge", "14.35", "20m", false},
                                           FreqCase{"overlap_earlier_wins", "14.32", "20m", false},
                                           FreqCase{"only_in_the_later", "14.38", "20m-2", false},
                                           FreqCase{"band_text_as_stored", "50.1", " 6m ", false},
                                           FreqCase{"between_bands", "20", "", false},
                                           FreqCase{"empty", "", "", false},
                                           FreqCase{"comma", "14,2", "", true},
                                           FreqCase{"letters", "14.2MHz", "", true}),
                         [](const ::testing::TestParamInfo<FreqCase>& i) { return std::string(i.param.name); });

TEST(FreqToBand, NoPlanFileIsAnError)
{
    TestProgram t;
    QFile::remove(t.dir.path() + QStringLiteral("Cfg/Bandplan_org.db"));
    EXPECT_THROW(FreqToBand(t.prog.folders, t.dialogs, t.prog.msg.MSG_convert_error, "14.2"), FileError);
    // Empty input gives an empty band without needing a plan, so the missing files raise no error
    // here.
    EXPECT_EQ(FreqToBand(t.prog.folders, t.dialogs, t.prog.msg.MSG_convert_error, ""), QString());
}

TEST(FactoryBandPlan, HoldsTheGridBandsInOrderWithTheWidestEdgesOfAllRegions)
{
    // The macro has to be a string literal, as it is joined with the path at compile time.
    const auto plan =
        bandplan::ReadFile(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Cfg/Bandplan_org.db"));
    const QStringList expected = {"160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m",
                                  "4m", "2m", "1.25m", "70cm", "33cm", "23cm", "13cm", "9cm", "6cm", "3cm", "1.25cm"};
    // A wrong count has to end the test here, since the loop below indexes 22 records.
    ASSERT_EQ(bandplan::BandNames(plan), expected);
    // Each band sits under its grid column: HF positions 0..10, VHF from 11 on.
    for (int p = 0; p < 22; ++p) {
        const BandGrid g = bandmode::GridOfBand(p);
        // Columns count from 1 within each grid: position 0 is HF column 1, and position 11 is VHF
        // column 1. The header may be shorter than the band name, so the name needs to start with
        // it and not equal it.
        const QString header = bandmode::ColumnHeader(g, g == BandGrid::HF ? p + 1 : p - 10);
        EXPECT_TRUE(plan[size_t(p)].Band.startsWith(header)) << p;
    }
    // Each band spans the widest allocation of the three ITU regions (the ADIF band table), so
    // the frequencies of every region find it, both edges included.
    const struct {
        const char* band;
        double lower, upper;
    } widest[] = {{"160m", 1.8, 2.0},       {"80m", 3.5, 4.0},          {"60m", 5.06, 5.45},
                  {"40m", 7.0, 7.3},        {"30m", 10.1, 10.15},       {"20m", 14.0, 14.35},
                  {"17m", 18.068, 18.168},  {"15m", 21.0, 21.45},       {"12m", 24.89, 24.99},
                  {"10m", 28.0, 29.7},      {"6m", 50, 54},             {"4m", 70, 71},
                  {"2m", 144, 148},         {"1.25m", 222, 225},        {"70cm", 420, 450},
                  {"33cm", 902, 928},       {"23cm", 1240, 1300},       {"13cm", 2300, 2450},
                  {"9cm", 3300, 3500},      {"6cm", 5650, 5925},        {"3cm", 10000, 10500},
                  {"1.25cm", 24000, 24250}};
    for (const auto& w : widest) {
        const QString band = QString::fromLatin1(w.band);
        EXPECT_EQ(bandplan::BandOfFrequency(plan, w.lower), band) << w.band;
        EXPECT_EQ(bandplan::BandOfFrequency(plan, w.upper), band) << w.band;
        // Together with the edge checks this pins the stored edges to within 0.0005 MHz, or 500
        // Hz. For 160m, 1.8 and 2.0 must be inside and 1.7995 and 2.0005 outside.
        EXPECT_NE(bandplan::BandOfFrequency(plan, w.lower - 0.0005), band) << w.band;
        EXPECT_NE(bandplan::BandOfFrequency(plan, w.upper + 0.0005), band) << w.band;
    }
    // Frequencies used outside Region 1, through the text look-up the spot window uses (a test
    // program folder holds the shipped factory plan).
    TestProgram t;
    const struct {
        const char* freq;
        const char* band;
    } samples[] = {{"1.85", "160m"}, {"3.9", "80m"}, {"7.25", "40m"}, {"146.52", "2m"}, {"147.0", "2m"},
                   {"5.357", "60m"}, {"70.75", "4m"}, {"223.5", "1.25m"}, {"446.0", "70cm"},
                   {"3456.1", "9cm"}, {"5900.0", "6cm"}, {"4.1", ""}, {"148.01", ""}};
    // The message text can stay empty because the samples are valid numbers; 4.1 and 148.01 simply
    // lie just above a band.
    for (const auto& s : samples)
        EXPECT_EQ(FreqToBand(t.prog.folders, t.dialogs, {}, QString::fromLatin1(s.freq)), QString::fromLatin1(s.band)) << s.freq;
    // Neighbouring bands may not even touch, so the rule that the first match wins has nothing to
    // decide in this plan. The edges are compared as numbers, since as text "10.1" would sort
    // before "7.3".
    for (size_t i = 1; i < plan.size(); ++i)
        EXPECT_LT(plan[i - 1].Upper.toDouble(), plan[i].Lower.toDouble()) << i;
}

} // namespace
