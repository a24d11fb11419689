// The commit's QSO row, the duplicate rule and the callsign reduction.
#include "support/TestSupport.h"
#include "core/entry/Commit.h"
#include "core/log/Dupes.h"
#include "core/entry/EntryParser.h"
#include <QMap>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace C = TLogColumn;

// Gives the tests a complete set of commit inputs, returned by value so that a case can change one
// field without touching the others. Operator and station call differ, so a row that swapped the
// two columns would fail. The tests combine these inputs with a parsed entry line and fake
// look-ups, and BuildQsoRow turns the three into a row or CommitQSO also stores it in the log.
QsoInputs Inputs()
{
    QsoInputs in;
    in.station.Operator = QStringLiteral("Q9OP");
    in.station.StationCall = QStringLiteral("Q9OP/P");
    in.station.OwnLocator = QStringLiteral("JN18EU");
    in.date = QDate(2025, 6, 1);
    // The seconds are there to be dropped: the row must read "09:05".
    in.time = QTime(9, 5, 42);
    in.modeText = QStringLiteral("CW");
    in.modeCategory = QStringLiteral("CW");
    // Written in lower case on purpose; the row must hold "20M".
    in.bandText = QStringLiteral("20m");
    in.ownRef = QStringLiteral("Q9/AB-001");
    in.ownWff = QStringLiteral("QQFF-0001");
    return in;
}

// Look-ups answering from small tables and remembering what they were asked.
struct FakeLookups {
    // Filled by the look-ups in the order of the calls, so a test can check both the key used and
    // how often it was asked.
    QStringList namesAsked, prefixesAsked;
    // The first two functions capture this object's address, so the FakeLookups has to outlive the
    // QsoLookups it returns. The tests keep it as a local variable for that reason.
    QsoLookups get()
    {
        QsoLookups l;
        l.operatorName = [this](const QString& c) {
            namesAsked.append(c);
            return c == QLatin1String("Q1ABC") ? QStringLiteral("Anna") : QString();
        };
        l.callToDxcc = [this](const QString& c) {
            prefixesAsked.append(c);
            if (c.startsWith(QLatin1String("EA8")))
                return QStringLiteral("EA8");
            return c.startsWith(u'Q') ? QStringLiteral("Q") : QString();
        };
        l.countryName = [](const QString& p) {
            static const QMap<QString, QString> names = {{QStringLiteral("Q"), QStringLiteral("Qland")},
                                                         {QStringLiteral("EA8"), QStringLiteral("Canary Islands")}};
            // An unknown or empty prefix gives an empty name, so a call without a prefix ends with
            // an empty country.
            return names.value(p);
        };
        return l;
    }
};

// The category matters because the parser expands a short report by it: "5" becomes 559 under CW
// and 55 under BEACON. Only the reference Q1/ZZ-001 has a locator here.
EntryParse Parsed(const QString& line, const QString& category = QStringLiteral("CW"))
{
    EntryParse p;
    ParseEntryLine(p, line, category, [](const QString& ref) {
        return ref == QLatin1String("Q1/ZZ-001") ? QStringLiteral("IO91WM") : QString();
    });
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_EQ(p.EntryErrorCode, 0) << line.toStdString();
    return p;
}

TEST(QsoCommit, EveryColumnOfTheRow)
{
    TestProgram t;
    // The earlier QSO on the same band makes the new row number 2 and supplies the frequency
    // 14.062, which appears in neither the line nor the inputs.
    t.addQso({{C::band, QStringLiteral("20M")}, {C::freq, QStringLiteral("14.062")}, {C::His_Call, QStringLiteral("Q2X")}});
    FakeLookups f;
    // The first digit is the report sent and the second the one received, so "5 4" gives RSTS 559
    // and RSTR 549. The locator IO91WM comes from the look-up of the $ reference, and the distance
    // follows from it and JN18EU.
    const LogTable::Row row =
        BuildQsoRow(t.prog.log, Parsed(QStringLiteral("q1abc 5 4 $Q1/ZZ-001 *QQFF-0002")), Inputs(), f.get());
    const std::pair<int, const char*> expected[] = {
        {C::nr, "2"},           {C::date, "01/06/2025"},      {C::time, "09:05"},          {C::mode, "CW"},
        {C::band, "20M"},       {C::freq, "14.062"},          {C::op, "Q9OP"},             {C::station, "Q9OP/P"},
        {C::MY_KORU_REF, "Q9/AB-001"}, {C::MY_WFF, "QQFF-0001"}, {C::My_locator, "JN18EU"}, {C::RSTR, "549"},
        {C::RSTS, "559"},       {C::His_Call, "Q1ABC"},       {C::His_KORU_REF, "Q1/ZZ-001"}, {C::HIS_WFF, "QQFF-0002"},
        {C::His_locator, "IO91WM"}, {C::his_name, "Anna"},    {C::his_country, "Qland"},   {C::distance, "346 km"},
        {C::error, ""},
    };
    for (const auto& [col, text] : expected)
        EXPECT_EQ(row[size_t(col)], QString::fromUtf8(text)) << "column " << col;
}

// The typed band is put in upper case before it is compared with the band of the row above, which
// is taken as it stands. So "20m" after "20M" carries 14.062 over, but "20m" after "20m" compares
// "20M" with "20m" and leaves the frequency empty.
TEST(QsoCommit, FrequencyCarriesOverOnlyOnTheSameBand)
{
    const struct {
        const char* prevBand;
        const char* prevFreq;
        const char* band;
        const char* expected;
    } cases[] = {
        {"20M", "14.062", "20m", "14.062"},
        {"20M", "14.062", "20M", "14.062"},
        {"40M", "7.030", "20m", ""},
        {"20M", "", "20m", ""},
        {"20m", "14.062", "20m", ""}, // the row above holds the band as written; it must be upper case
    };
    for (const auto& c : cases) {
        TestProgram t;
        t.addQso({{C::band, QString::fromLatin1(c.prevBand)}, {C::freq, QString::fromLatin1(c.prevFreq)}});
        QsoInputs in = Inputs();
        in.bandText = QString::fromLatin1(c.band);
        FakeLookups f;
        EXPECT_EQ(BuildQsoRow(t.prog.log, Parsed(QStringLiteral("Q1ABC")), in, f.get())[C::freq],
                  QString::fromLatin1(c.expected))
            << c.prevBand << " " << c.prevFreq << " -> " << c.band;
    }
    // The first QSO of a log has nothing to carry over.
    TestProgram t;
    FakeLookups f;
    EXPECT_EQ(BuildQsoRow(t.prog.log, Parsed(QStringLiteral("Q1ABC")), Inputs(), f.get())[C::freq], QString());
}

// The category decides the default, not the mode name: CW and DATA give 599, and the other
// categories here, the empty one included, give 59. Each report is filled on its own, so "Q1ABC 5"
// under CW keeps 559 as sent and still gets 599 as received.
TEST(QsoCommit, ReportStillEmptyGetsTheDefaultOfTheModeCategory)
{
    const struct {
        const char* line;
        const char* mode;
        const char* category;
        const char* sent;
        const char* received;
    } cases[] = {
        {"Q1ABC", "FT8", "DATA", "599", "599"},
        {"Q1ABC", "CWX", "CW", "599", "599"},
        {"Q1ABC", "SSTV", "OTHER", "59", "59"},
        {"Q1ABC", "JT65", "", "59", "59"},         // no category: the commit's default
        {"Q1ABC", "WSPR", "BEACON", "59", "59"},   // a category without defaults
        {"Q1ABC 5", "CWX", "CW", "559", "599"},    // reports set by the line stay
        {"Q1ABC 5", "WSPR", "BEACON", "55", "59"},
    };
    for (const auto& c : cases) {
        TestProgram t;
        QsoInputs in = Inputs();
        in.modeText = QString::fromLatin1(c.mode);
        in.modeCategory = QString::fromLatin1(c.category);
        FakeLookups f;
        // The category goes to the parser and, through the inputs, to the row builder. The two
        // must agree, or a report expanded from the line and a default would follow different
        // rules.
        const LogTable::Row row = BuildQsoRow(t.prog.log, Parsed(QString::fromLatin1(c.line), in.modeCategory), in, f.get());
        EXPECT_EQ(row[C::RSTS], QString::fromLatin1(c.sent)) << c.line << " " << c.mode;
        EXPECT_EQ(row[C::RSTR], QString::fromLatin1(c.received)) << c.line << " " << c.mode;
    }
}

// The distance is worked out anew from the two locators in the row, and the one held in the entry
// is ignored. When either locator is missing the column stays empty, and so it does for two equal
// locators, which do not give "0 km".
TEST(QsoCommit, DistanceComesFromTheRowsOwnLocators)
{
    const struct {
        const char* line;
        const char* own;
        const char* staleQrb;
        const char* expected;
    } cases[] = {
        {"Q1ABC !IO91WM", "JN18EU", "", "346 km"},
        {"Q1ABC !IO91WM", "JN18EU", "999 km", "346 km"},
        {"Q1ABC", "JN18EU", "346 km", ""}, // a distance left from an earlier line
        {"Q1ABC !IO91WM", "", "346 km", ""},
        {"Q1ABC !JN18EU", "JN18EU", "", ""},
    };
    for (const auto& c : cases) {
        TestProgram t;
        EntryParse p = Parsed(QString::fromLatin1(c.line));
        // Set after parsing, so that the old value is still in the entry when the row is built.
        p.EntryQRB = QString::fromLatin1(c.staleQrb);
        QsoInputs in = Inputs();
        in.station.OwnLocator = QString::fromLatin1(c.own);
        FakeLookups f;
        EXPECT_EQ(BuildQsoRow(t.prog.log, p, in, f.get())[C::distance], QString::fromLatin1(c.expected)) << c.line;
    }
}

// Name and country are looked up under different keys. For EA8/Q1ABC/P the name is asked for Q1ABC
// but the prefix for EA8, which gives Canary Islands; for Q1ABC/P both use Q1ABC.
TEST(QsoCommit, NameAndCountryKeys)
{
    const struct {
        const char* call;
        const char* nameKey;
        const char* prefixKey;
        const char* country;
    } cases[] = {
        {"Q1ABC", "Q1ABC", "Q1ABC", "Qland"},
        {"Q1ABC/P", "Q1ABC", "Q1ABC", "Qland"},
        {"EA8/Q1ABC/P", "Q1ABC", "EA8", "Canary Islands"},
        {"X9ZZ", "X9ZZ", "X9ZZ", ""}, // no prefix found
    };
    for (const auto& c : cases) {
        TestProgram t;
        // A new object for each case, so the lists start empty and hold only this case's
        // questions.
        FakeLookups f;
        const LogTable::Row row = BuildQsoRow(t.prog.log, Parsed(QString::fromLatin1(c.call)), Inputs(), f.get());
        // Comparing with a list of one entry also fails if the look-up is asked twice or not at
        // all.
        EXPECT_EQ(f.namesAsked, QStringList{QString::fromLatin1(c.nameKey)}) << c.call;
        EXPECT_EQ(f.prefixesAsked, QStringList{QString::fromLatin1(c.prefixKey)}) << c.call;
        EXPECT_EQ(row[C::his_country], QString::fromLatin1(c.country)) << c.call;
    }
}

TEST(QsoCommit, CountryNameFromTheProgramsTable)
{
    TestProgram t;
    // Both rows have Q in their second field, but only the second row has it in the first. The
    // answer "Qland" therefore shows that the second field is searched and that the first match
    // wins; a search of the first field would give "Qland bis".
    t.prog.country.CountryTable = {
        {QStringLiteral("QA"), QStringLiteral("Q"), QStringLiteral("EU"), QStringLiteral("Qland"), QStringLiteral("999")},
        {QStringLiteral("Q"), QStringLiteral("Q"), QStringLiteral("EU"), QStringLiteral("Qland bis"), QStringLiteral("998")},
    };
    const QsoLookups l = ProgramLookups(t.prog);
    EXPECT_EQ(l.countryName(QStringLiteral("Q")), QStringLiteral("Qland"));
    EXPECT_EQ(l.countryName(QStringLiteral("X")), QString());
}

TEST(QsoCommit, CommitAddsTheRowMarksDupesAndClearsTheLiveDistance)
{
    TestProgram t;
    // Agrees with the coming QSO in all the columns of the duplicate key; the time differs, 08:00
    // against 09:05, and must not matter.
    t.addQso({{C::date, QStringLiteral("01/06/2025")}, {C::time, QStringLiteral("08:00")}, {C::mode, QStringLiteral("CW")},
              {C::band, QStringLiteral("20M")}, {C::His_Call, QStringLiteral("Q1ABC")},
              {C::MY_KORU_REF, QStringLiteral("Q9/AB-001")}});
    t.prog.entry = Parsed(QStringLiteral("Q1ABC"));
    t.prog.entry.EntryQRB = QStringLiteral("12 km");
    t.prog.entry.EntryQTF = QStringLiteral("45");
    // Text already in the trailing row must not survive the commit, which writes the whole row:
    // the name found by the look-up replaces it.
    t.prog.log.setCell(C::his_name, t.prog.log.trailingRow(), QStringLiteral("typed ahead"));
    int current = -1;
    FakeLookups f;
    t.prog.flags.LogSaved = true; // saved, then the OK button commits without a key in between
    // The return value is the row the QSO went into, 2, while the callback receives the new empty
    // trailing row, 3.
    const int r = CommitQSO(t.prog, Inputs(), f.get(), [&](int row) { current = row; });
    EXPECT_FALSE(t.prog.flags.LogSaved);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(t.prog.log.qsoCount(), 2);
    EXPECT_EQ(current, 3);
    // The appended row must be blank in all columns, or leftovers would show up in the next QSO.
    EXPECT_EQ(t.prog.log.row(3), LogTable::Row{});
    EXPECT_EQ(t.prog.log.cell(C::error, 2), QStringLiteral(" - DUPE"));
    EXPECT_EQ(t.prog.log.cell(C::his_name, 2), QStringLiteral("Anna"));
    EXPECT_TRUE(t.prog.entry.EntryQRB.isEmpty());
    EXPECT_TRUE(t.prog.entry.EntryQTF.isEmpty());
}

// ---- Duplicates ----

TEST(Dupes, ThreeEqualQsosAtDifferentTimes)
{
    TestProgram t;
    for (const char* time : {"10:00", "10:20", "11:45"})
        t.addQso({{C::date, QStringLiteral("01/06/2025")}, {C::time, QString::fromLatin1(time)},
                  {C::mode, QStringLiteral("CW")}, {C::band, QStringLiteral("20M")}, {C::His_Call, QStringLiteral("Q1ABC")},
                  {C::His_KORU_REF, QStringLiteral("Q1/ZZ-001")}, {C::MY_KORU_REF, QStringLiteral("Q9/AB-001")}});
    // The first of the equal rows stays unmarked, and each later one is marked.
    MarkDupes(t.prog.log);
    EXPECT_EQ(t.prog.log.cell(C::error, 1), QString());
    EXPECT_EQ(t.prog.log.cell(C::error, 2), QStringLiteral(" - DUPE"));
    EXPECT_EQ(t.prog.log.cell(C::error, 3), QStringLiteral(" - DUPE"));
    // Marked once only, however often the rule runs.
    MarkDupes(t.prog.log);
    EXPECT_EQ(t.prog.log.cell(C::error, 3), QStringLiteral(" - DUPE"));
}

// Six columns form the key: date, mode, band, his call and the two KORU references. They are
// compared exactly, so "q1abc" does not repeat "Q1ABC". Time, reports, locators and the WFF
// references may differ and the second row is still a duplicate.
TEST(Dupes, EachKeyColumnSeparatesAndOtherColumnsDoNot)
{
    const struct {
        int col;
        const char* other;
        bool dupe;
    } cases[] = {
        {C::date, "02/06/2025", false}, {C::mode, "SSB", false}, {C::band, "40M", false}, {C::His_Call, "Q1ABD", false},
        {C::His_Call, "q1abc", false}, {C::His_KORU_REF, "Q1/ZZ-002", false}, {C::MY_KORU_REF, "Q9/AB-002", false},
        {C::time, "23:59", true},      {C::RSTS, "339", true},    {C::His_locator, "IO91WM", true},
        {C::MY_WFF, "QQFF-0009", true}, {C::HIS_WFF, "QQFF-0008", true},
    };
    for (const auto& c : cases) {
        TestProgram t;
        const std::vector<std::pair<int, QString>> base = {
            {C::date, QStringLiteral("01/06/2025")}, {C::mode, QStringLiteral("CW")}, {C::band, QStringLiteral("20M")},
            {C::His_Call, QStringLiteral("Q1ABC")}, {C::His_KORU_REF, QStringLiteral("Q1/ZZ-001")},
            {C::MY_KORU_REF, QStringLiteral("Q9/AB-001")}};
        t.addQso(base);
        auto second = base;
        // For a key column this is a second pair for the same column, and the test relies on the
        // later pair replacing the one from base.
        second.push_back({c.col, QString::fromLatin1(c.other)});
        t.addQso(second);
        MarkDupes(t.prog.log);
        EXPECT_EQ(t.prog.log.cell(C::error, 2).contains(QLatin1String("DUPE")), c.dupe) << "column " << c.col;
    }
}

TEST(Dupes, ExistingMarksAreKeptAndAnyDupeTextBlocksTheMark)
{
    TestProgram t;
    // All four rows share one key, so rows 2 to 4 are repeats and differ only in the text already
    // there. The mark is appended after " -bad date-", while any text containing DUPE, even
    // "xDUPEx", stays as it is.
    for (const char* marks : {"", " -bad date-", " - DUPE", "xDUPEx"})
        t.addQso({{C::His_Call, QStringLiteral("Q1ABC")}, {C::error, QString::fromLatin1(marks)}});
    MarkDupes(t.prog.log);
    EXPECT_EQ(t.prog.log.cell(C::error, 1), QString());
    EXPECT_EQ(t.prog.log.cell(C::error, 2), QStringLiteral(" -bad date- - DUPE"));
    EXPECT_EQ(t.prog.log.cell(C::error, 3), QStringLiteral(" - DUPE"));
    EXPECT_EQ(t.prog.log.cell(C::error, 4), QStringLiteral("xDUPEx"));
}

// The comparison of every pair of rows, as the rule reads.
void PairwiseDupes(LogTable& log)
{
    const int keys[] = {C::date, C::mode, C::band, C::His_Call, C::His_KORU_REF, C::MY_KORU_REF};
    // Rows count from 1, and the range includes the trailing row, as it does for the marker this
    // is compared with.
    for (int i = 1; i < log.rowCount(); ++i)
        for (int j = i + 1; j < log.rowCount(); ++j) {
            bool same = true;
            for (int k : keys)
                same = same && log.cell(k, i) == log.cell(k, j);
            // Row 3 of three equal rows is met twice, from rows 1 and 2, so the existing mark has
            // to be checked before another is added.
            if (same && !log.cell(C::error, j).contains(QLatin1String("DUPE")))
                log.setCell(C::error, j, log.cell(C::error, j) + QStringLiteral(" - DUPE"));
        }
}

// Runs the marker on log a and the plain comparison of pairs on log b, both filled with the same
// cells, and expects equal error columns. The values allow only 2*2*2*3*2*2 = 96 different keys,
// so 400 rows are bound to contain many repeats.
TEST(Dupes, SameMarksAsComparingEveryPair)
{
    // The fixed seed makes a failure repeatable. The draws also keep their order, because the
    // elements of a braced list are evaluated from left to right.
    std::mt19937 rng(7);
    auto pick = [&](std::initializer_list<const char*> values) {
        std::uniform_int_distribution<size_t> d(0, values.size() - 1);
        return QString::fromLatin1(*(values.begin() + d(rng)));
    };
    // Once over the whole log, and row by row as commits run it (its table of keys then grows
    // from its smallest size).
    for (const bool rowByRow : {false, true}) {
        TestProgram a, b;
        // One marker is kept for the whole run and is created while the log has no QSOs, so it has
        // to cope with rows added between its calls.
        DupeMarker marker(a.prog.log);
        for (int i = 0; i < 400; ++i) {
            // The empty strings among the values make empty key parts compare as equal too. In the
            // error column the empty text is listed twice, so about half the rows start without
            // any text.
            const std::vector<std::pair<int, QString>> cells = {
                {C::date, pick({"01/06/2025", "02/06/2025"})}, {C::mode, pick({"CW", "SSB"})},
                {C::band, pick({"20M", "40M"})},                {C::His_Call, pick({"Q1ABC", "Q2XY", ""})},
                {C::His_KORU_REF, pick({"", "Q1/ZZ-001"})},     {C::MY_KORU_REF, pick({"Q9/AB-001", ""})},
                {C::error, pick({"", "", " -x-", " - DUPE"})}};
            a.addQso(cells);
            b.addQso(cells);
            if (rowByRow)
                marker.mark();
        }
        // The trailing row takes part too when the rule runs outside a commit.
        marker.mark();
        // Runs once at the end, also for the row-by-row pass, so marking after each added row must
        // leave the same result as a single pass over the finished log.
        PairwiseDupes(b.prog.log);
        for (int r = 1; r < a.prog.log.rowCount(); ++r)
            ASSERT_EQ(a.prog.log.cell(C::error, r), b.prog.log.cell(C::error, r)) << "row " << r << ", row by row " << rowByRow;
    }
}

// The call is found on either side of a stroke: after a prefix as in F/Q3XYZ, before a suffix as
// in K1A/QRP or Q1AB/EA8, and between the two in EA8/Q1ABC/P. A trailing blank does not get in the
// way, and an empty text or a lone stroke gives an empty result.
TEST(Dupes, BaseCallsign)
{
    const struct {
        const char* call;
        const char* base;
    } cases[] = {
        {"EA8/Q1ABC/P", "Q1ABC"}, {"F/Q3XYZ", "Q3XYZ"}, {"Q1ABC/P", "Q1ABC"},   {"Q1ABC", "Q1ABC"},
        {"Q1ABC/P ", "Q1ABC"},    {"K1A/QRP", "K1A"},   {"Q1ABC/MM", "Q1ABC"}, {"", ""},
        {"Q1AB/EA8", "Q1AB"},     {"/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaseCallsign(QString::fromLatin1(c.call)), QString::fromLatin1(c.base)) << c.call;
}

} // namespace
