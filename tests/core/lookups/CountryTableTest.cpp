// The country table: reading the country file, the dump, and callsign to entity.
#include "support/TestSupport.h"
#include "core/lookups/CountryTable.h"
#include "platform/Codec.h"
#include "platform/Errors.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

// A small country file with the reader's edge cases, with the line ends of the case.
QByteArray SmallFile(const QByteArray& eol)
{
    const QList<QByteArray> lines = {
        // The semicolon in header line 3 must not cut a record: the four lines are skipped.
        "#",
        "# a test file",
        "# header line 3 ; skipped whole",
        "#",
        "# ADIF 101",
        "Alphaland:                14:  27:  EU:   1.00:    2.00:    -1.0:  *AL:",
        "    AL,AL1(14)[27],AL2[28],=AL1XYZ,AL3(5),",
        "# a comment, with a comma",
        "    AL4,",
        "# a comment before a full callsign",
        "    =AL4ABC;",
        "# ADIF 102",
        "Zone Only Island:          5:   8:  NA:  10.00:   20.00:     5.0:  ZO:",
        "    (5);",
        "# ADIF 1234567",
        "A Name Much Longer Than Thirty Characters: 1: 2: OCX: 0: 0: 0: LONGPRIM:",
        "    ABCDEFGHIJKLMNOP;",
        "# ADIF 104",
        "Callsign Only:             1:   2:  AF:   0.00:    0.00:     0.0:  CO:",
        "    =CO1ABC,=CO2ABC;",
        "# ADIF 105",
        "Betaland:                 14:  28:  EU:   1.00:    2.00:    -1.0:  BE:",
        "    AL,BE;",
    };
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + eol;
    return out;
}

struct Expected {
    const char *prefix, *name, *primary, *cont, *adif;
};

const Expected kSmallTable[] = {
    {"AL", "Alphaland", "AL", "EU", "101"},
    {"AL1", "Alphaland", "AL", "EU", "101"},
    {"AL2", "Alphaland", "AL", "EU", "101"},
    {"AL3", "Alphaland", "AL", "EU", "101"},
    {"AL4", "Alphaland", "AL", "EU", "101"},
    {"ZO", "Zone Only Island", "ZO", "NA", "102"},
    {"ABCDEFGHIJ", "A Name Much Longer Than Thirty", "LONGPR", "OC", "1234"},
    {"AL", "Betaland", "BE", "EU", "105"},
    {"BE", "Betaland", "BE", "EU", "105"},
};

class SmallCountryFile : public ::testing::TestWithParam<const char*> {};

TEST_P(SmallCountryFile, LoadsEveryEdgeCaseAndDumpsTheTable)
{
    TestProgram t;
    t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), SmallFile(GetParam()));
    ASSERT_TRUE(LoadCountryFile(t.prog));

    const auto& table = t.prog.country.CountryTable;
    ASSERT_EQ(t.prog.country.CountryCount, int(std::size(kSmallTable)));
    ASSERT_EQ(table.size(), std::size(kSmallTable));
    QStringList expectedDump;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Expected& x = kSmallTable[i];
        EXPECT_EQ(table[i].Prefix, QLatin1String(x.prefix)) << i;
        EXPECT_EQ(table[i].Name, QLatin1String(x.name)) << i;
        EXPECT_EQ(table[i].Primary, QLatin1String(x.primary)) << i;
        EXPECT_EQ(table[i].Cont, QLatin1String(x.cont)) << i;
        EXPECT_EQ(table[i].ADIF, QLatin1String(x.adif)) << i;
        expectedDump << QStringLiteral("%1,%2,%3,%4,%5").arg(QLatin1String(x.prefix), QLatin1String(x.name),
                                                             QLatin1String(x.primary), QLatin1String(x.cont),
                                                             QLatin1String(x.adif));
    }
    // One CR LF line per entry, nothing else.
    EXPECT_EQ(t.dir.read(QStringLiteral("Cfg/Result.csv")), codec::JoinLinesCrLf1252(expectedDump));
    EXPECT_TRUE(t.dialogs.shown.empty());
    EXPECT_FALSE(t.prog.flags.EndRequested);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, SmallCountryFile, ::testing::Values("\r\n", "\n", "\r"));

// The dump holds the table after every load: an old dump of the same size but other bytes is
// replaced, one that already holds the table stays.
TEST(CountryTable, DumpRewrittenOnlyWhenItDiffers)
{
    TestProgram t;
    t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), SmallFile("\r\n"));
    ASSERT_TRUE(LoadCountryFile(t.prog));
    const QByteArray dump = t.dir.read(QStringLiteral("Cfg/Result.csv"));
    ASSERT_FALSE(dump.isEmpty());
    QByteArray other = dump;
    other[0] = other[0] == 'X' ? 'Y' : 'X';
    for (const QByteArray& before : {other, dump, dump.left(dump.size() - 1), QByteArray()}) {
        t.dir.write(QStringLiteral("Cfg/Result.csv"), before);
        ASSERT_TRUE(LoadCountryFile(t.prog));
        EXPECT_EQ(t.dir.read(QStringLiteral("Cfg/Result.csv")), dump);
    }
}

// The file read ahead on a worker thread gives the load exactly what a read at the load gives:
// the table, the messages, the end request, the dump, and a dump that cannot be written. The
// read ahead writes nothing: the start-up clears leftover temporary files meanwhile.
TEST(CountryTable, FileReadAheadLoadsLikeAFileReadAtTheLoad)
{
    const struct {
        const char* name;
        std::optional<QByteArray> file; // none: no country file
        bool dumpIsFolder;              // the dump cannot be written
    } cases[] = {
        {"good file", SmallFile("\r\n"), false},
        {"no country file", std::nullopt, false},
        {"file without countries", QByteArray("hello\r\nworld;\r\n"), false},
        {"dump cannot be written", SmallFile("\n"), true},
    };
    for (const auto& c : cases) {
        struct Outcome {
            bool returned = false;
            QString error;
            QStringList prefixes, messages;
            bool endRequested = false;
            QByteArray dump;
        } outcomes[2];
        for (int ahead = 0; ahead < 2; ++ahead) {
            TestProgram t;
            if (c.file)
                t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), *c.file);
            if (c.dumpIsFolder)
                QDir().mkpath(t.prog.folders.CfgDir + QStringLiteral("Result.csv/x"));
            else
                t.dir.write(QStringLiteral("Cfg/Result.csv"), "old dump\r\n");
            if (ahead) {
                PreloadCountryFile(t.prog);
                t.prog.countryFileAhead.wait();
                if (!c.dumpIsFolder) {
                    EXPECT_EQ(t.dir.read(QStringLiteral("Cfg/Result.csv")), QByteArray("old dump\r\n")) << c.name;
                }
            }
            Outcome& o = outcomes[ahead];
            try {
                o.returned = LoadCountryFile(t.prog);
            } catch (const FileError& e) {
                o.error = QString(e.message()).replace(t.prog.folders.CfgDir, QStringLiteral("Cfg/"));
            }
            for (const TCountryEntry& e : t.prog.country.CountryTable)
                o.prefixes << e.Prefix + u'/' + e.Primary;
            o.messages = t.dialogs.texts(QStringLiteral("message"));
            o.endRequested = t.prog.flags.EndRequested;
            if (!c.dumpIsFolder)
                o.dump = t.dir.read(QStringLiteral("Cfg/Result.csv"));
            // A second load reads the file itself.
            if (!c.dumpIsFolder && c.file) {
                EXPECT_TRUE(LoadCountryFile(t.prog)) << c.name;
            }
        }
        EXPECT_EQ(outcomes[1].returned, outcomes[0].returned) << c.name;
        EXPECT_EQ(outcomes[1].error, outcomes[0].error) << c.name;
        EXPECT_EQ(outcomes[1].prefixes, outcomes[0].prefixes) << c.name;
        EXPECT_EQ(outcomes[1].messages, outcomes[0].messages) << c.name;
        EXPECT_EQ(outcomes[1].endRequested, outcomes[0].endRequested) << c.name;
        EXPECT_EQ(outcomes[1].dump, outcomes[0].dump) << c.name;
    }
    // The unwritable dump is reported with the table loaded.
    TestProgram t;
    t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), SmallFile("\n"));
    QDir().mkpath(t.prog.folders.CfgDir + QStringLiteral("Result.csv/x"));
    PreloadCountryFile(t.prog);
    EXPECT_THROW(LoadCountryFile(t.prog), FileError);
    EXPECT_EQ(CallToDXCC(t.prog.country, QStringLiteral("AL4XX")), QStringLiteral("AL"));
}

TEST(CountryTable, MissingFileShowsTheMessageRequestsTheEndAndWritesNothing)
{
    TestProgram t;
    t.dir.write(QStringLiteral("Cfg/Result.csv"), "old dump\r\n");
    EXPECT_FALSE(LoadCountryFile(t.prog));
    EXPECT_EQ(t.dialogs.texts(QStringLiteral("message")), QStringList{QStringLiteral("File CTY_WT.DAT not found")});
    EXPECT_TRUE(t.prog.flags.EndRequested);
    EXPECT_TRUE(t.dialogs.ending());
    EXPECT_EQ(t.prog.country.CountryCount, 0);
    EXPECT_TRUE(t.prog.country.CountryTable.empty());
    EXPECT_EQ(t.dir.read(QStringLiteral("Cfg/Result.csv")), QByteArray("old dump\r\n"));
    EXPECT_EQ(CallToDXCC(t.prog.country, QStringLiteral("F5ABC")), QString());
}

// The country file as a user without the superuser's rights reads it (in a child process that
// gives them up when the tests run as root): what the operator would be told.
QString MissingTextAsAUser(const QString& cfgDir)
{
    return QString::fromUtf8(InChildProcess([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return QByteArray("<could not give up the superuser's rights>");
        return ReadCountryFile(cfgDir).missingText.toUtf8();
    }));
}

// A country file that is there but cannot be used is said for what it is, not as missing; the
// program then ends as without the file, writing nothing.
TEST(CountryTable, FileThatCannotBeUsedIsSaidForWhatItIs)
{
    const struct {
        const char* name;
        std::function<void(TestProgram&)> setUp;
        const char* says;
        bool denied; // the superuser would read it
    } cases[] = {
        {"no file", [](TestProgram&) {}, "File CTY_WT.DAT not found", false},
        {"a folder in its place",
         [](TestProgram& t) { ASSERT_TRUE(QDir().mkpath(t.prog.folders.CfgDir + QStringLiteral("CTY_WT.DAT"))); },
         "File CTY_WT.DAT is a folder", false},
        {"a Cfg folder that cannot be read",
         [](TestProgram& t) {
             t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), "a\nb\nc\nd\n");
             QFile::setPermissions(t.prog.folders.CfgDir, QFile::WriteOwner);
         },
         "File CTY_WT.DAT cannot be read: Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.dir.write(QStringLiteral("Cfg/Result.csv"), "old dump\r\n");
        QFile::setPermissions(t.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                QFile::ExeOther);
        c.setUp(t);
        EXPECT_EQ(MissingTextAsAUser(t.prog.folders.CfgDir), QString::fromLatin1(c.says));
        if (!c.denied || ::geteuid() != 0) {
            EXPECT_FALSE(LoadCountryFile(t.prog));
            EXPECT_EQ(t.dialogs.texts(QStringLiteral("message")), QStringList{QString::fromLatin1(c.says)});
            EXPECT_TRUE(t.prog.flags.EndRequested);
            EXPECT_EQ(t.dir.read(QStringLiteral("Cfg/Result.csv")), QByteArray("old dump\r\n"));
        }
        QFile::setPermissions(t.prog.folders.CfgDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A file that yields no country is reported; the program goes on without countries and the
// dump of the last good file is not rewritten from it.
TEST(CountryTable, FileWithoutCountriesIsReportedAndLeavesTheTableEmpty)
{
    const QByteArray random = NoiseBytes(10 * 1024);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"random bytes", random},
        {"text without entity lines", QByteArray("hello\r\nworld;\r\nF,G,DL;\r\n")},
        {"entity lines without a continent", QByteArray("a\nb\nc\nd\nName: 1: 2: XX: 0: 0: 0: NM:\n NM;\n")},
    };
    for (const auto& c : cases) {
        TestProgram t;
        t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), c.bytes);
        t.dir.write(QStringLiteral("Cfg/Result.csv"), "old dump\r\n");
        EXPECT_TRUE(LoadCountryFile(t.prog)) << c.name;
        EXPECT_EQ(t.dialogs.texts(QStringLiteral("message")), QStringList{QStringLiteral("CTY_WT.DAT holds no country")})
            << c.name;
        EXPECT_FALSE(t.prog.flags.EndRequested) << c.name;
        EXPECT_EQ(t.prog.country.CountryCount, 0) << c.name;
        EXPECT_TRUE(t.prog.country.CountryTable.empty()) << c.name;
        EXPECT_EQ(t.dir.read(QStringLiteral("Cfg/Result.csv")), QByteArray("old dump\r\n")) << c.name;
        EXPECT_EQ(CallToDXCC(t.prog.country, QStringLiteral("NM1A")), QString()) << c.name;
    }
    // One larger than a country file can be is not read, and is said so.
    TestProgram t;
    QFile huge(t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), "a\nb\nc\nd\n"));
    ASSERT_TRUE(huge.resize(100 * 1024 * 1024));
    EXPECT_TRUE(LoadCountryFile(t.prog));
    EXPECT_EQ(t.dialogs.texts(QStringLiteral("message")),
              QStringList{QStringLiteral("CTY_WT.DAT is 100 MB, larger than the 32 MB such a file can be: it is not read.")});
    EXPECT_FALSE(t.prog.flags.EndRequested);
    EXPECT_EQ(t.prog.country.CountryCount, 0);
}

// Every fill rebuilds the look-up indexes, also when the new table has the size of the old one
// and takes over its storage.
TEST(CountryTable, RefilledTableIsLookedUpAfresh)
{
    TestProgram t;
    auto entry = [](const char* prefix, const char* primary) {
        return TCountryEntry{QLatin1String(prefix), QLatin1String(primary), QStringLiteral("EU"), QStringLiteral("X"),
                             QStringLiteral("1")};
    };
    CountryData& c = t.prog.country;
    c.fill({entry("2E", "G"), entry("F", "F")});
    EXPECT_EQ(CallToDXCC(t.prog.country, QStringLiteral("2D2")), QString());
    EXPECT_EQ(CallToDXCC(t.prog.country, QStringLiteral("2E0ABC")), QStringLiteral("G"));
    // Same size, same storage, first and last entries' texts shared with the old ones.
    std::vector<TCountryEntry> next = c.CountryTable;
    next[0] = entry("2D", "GD");
    next[1] = c.CountryTable[1];
    c.fill(std::move(next));
    EXPECT_EQ(CallToDXCC(t.prog.country, QStringLiteral("2D2")), QStringLiteral("GD"));
    EXPECT_EQ(CallToDXCC(t.prog.country, QStringLiteral("2E0ABC")), QString());
    EXPECT_EQ(DXCCToContinent(t.prog.country, QStringLiteral("GD")), QStringLiteral("EU"));

    // Reloading the file refills the table too.
    t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), "1\n2\n3\n4\n# ADIF 114\nMan: 14: 27: EU: 0: 0: 0: GD:\n 2D,GD;\n");
    ASSERT_TRUE(LoadCountryFile(t.prog));
    EXPECT_EQ(CallToDXCC(t.prog.country, QStringLiteral("2D2")), QStringLiteral("GD"));
    t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), "1\n2\n3\n4\n# ADIF 294\nWales: 14: 27: EU: 0: 0: 0: GW:\n 2W,GW;\n");
    ASSERT_TRUE(LoadCountryFile(t.prog));
    EXPECT_EQ(CallToDXCC(t.prog.country, QStringLiteral("2D2")), QString());
    EXPECT_EQ(CallToDXCC(t.prog.country, QStringLiteral("2W2")), QStringLiteral("GW"));
}

TEST(CountryTable, StopsAddingAtTheTableSizeAndReadsOn)
{
    TestProgram t;
    QByteArray file = "#\r\n#\r\n#\r\n#\r\n# ADIF 1\r\nBig:  1:  2:  EU:  0:  0:  0:  BG:\r\n    ";
    for (int i = 0; i < kCountryTableSize + 100; ++i)
        file += "P" + QByteArray::number(i) + (i % 10 == 9 ? ",\r\n    " : ",");
    file += "LAST;\r\n# ADIF 2\r\nAfter:  1:  2:  EU:  0:  0:  0:  AF:\r\n    AF;\r\n";
    t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), file);
    ASSERT_TRUE(LoadCountryFile(t.prog));
    EXPECT_EQ(t.prog.country.CountryCount, kCountryTableSize);
    EXPECT_EQ(t.prog.country.CountryTable.back().Prefix, QStringLiteral("P9000"));
    EXPECT_EQ(codec::SplitLines(QString::fromLatin1(t.dir.read(QStringLiteral("Cfg/Result.csv")))).size(),
              kCountryTableSize);
}

// ---- CallToDXCC on a table built by hand: which prefix answers ----

struct CallCase {
    const char* call;
    std::vector<std::pair<const char*, const char*>> table; // prefix, primary, in table order
    const char* expected;
};

void PrintTo(const CallCase& c, std::ostream* os)
{
    *os << '"' << c.call << "\" with " << c.table.size() << " entries";
}

class CallToDXCCPrefixes : public ::testing::TestWithParam<CallCase> {};

TEST_P(CallToDXCCPrefixes, ReturnsThePrimaryOfTheLongestPrefixTheCallStartsWith)
{
    const CallCase& c = GetParam();
    TestProgram t;
    std::vector<TCountryEntry> table;
    for (const auto& [prefix, primary] : c.table)
        table.push_back(
            {QLatin1String(prefix), QLatin1String(primary), QStringLiteral("EU"), QStringLiteral("X"), QStringLiteral("1")});
    t.prog.country.fill(std::move(table));
    EXPECT_EQ(CallToDXCC(t.prog.country, QLatin1String(c.call)), QLatin1String(c.expected)) << c.call;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CallToDXCCPrefixes,
    ::testing::Values(
        // Letter, digit, three letters: first three characters, two, one.
        CallCase{"F5ABC", {{"F", "P1"}, {"F5", "P2"}, {"F5A", "P3"}}, "P3"},
        CallCase{"F5ABC", {{"F", "P1"}, {"F5", "P2"}}, "P2"},
        CallCase{"F5ABC", {{"F", "P1"}}, "P1"},
        // Two letters, digit, letters and a suffix: four characters first, the suffix never.
        CallCase{"DL1ABC/P", {{"DL", "P1"}, {"DL1A", "P2"}}, "P2"},
        CallCase{"DL1ABC/P", {{"D", "P1"}, {"P", "P2"}}, "P1"},
        // A prefix before "/": the part before the "/" only.
        CallCase{"F/DL1ABC", {{"DL", "P1"}, {"F", "P2"}}, "P2"},
        CallCase{"DL1/F5ABC", {{"F", "P1"}}, ""},
        // Digit first: a longer prefix wins over the two characters before the second digit.
        CallCase{"9M6XX", {{"9M", "P1"}, {"9M6", "P2"}}, "P2"},
        CallCase{"9M6XX", {{"9M6", "P1"}, {"9M", "P2"}}, "P1"},
        CallCase{"3C0AA", {{"3C", "P1"}, {"3C0", "P2"}}, "P2"},
        CallCase{"3G0XAB", {{"3G0", "P1"}, {"3G0X", "P2"}, {"3G", "P3"}}, "P2"},
        CallCase{"9A1ABC", {{"9A", "P1"}, {"9A1A", "P2"}}, "P2"},
        CallCase{"9A1ABC", {{"9A", "P1"}, {"9A1AX", "P2"}}, "P1"},
        CallCase{"9A1ABC", {{"9", "P1"}}, "P1"},
        CallCase{"3B8ABC", {{"3B8", "P1"}, {"3B8A", "P2"}}, "P2"},
        // Letter first too: a prefix longer than the letters up to the digit and one more.
        CallCase{"RI1ANA", {{"R", "P1"}, {"RI1AN", "P2"}}, "P2"},
        // One letter and one digit: itself, then its letter.
        CallCase{"F5", {{"F5", "P1"}}, "P1"},
        CallCase{"F5", {{"F", "P1"}}, "P1"},
        // The first entry in table order wins; comparisons are case-sensitive.
        CallCase{"F5ABC", {{"F", "P1"}, {"F", "P2"}}, "P1"},
        CallCase{"f5abc", {{"F", "P1"}}, ""},
        CallCase{"", {{"F", "P1"}}, ""},
        CallCase{"/F5ABC", {{"F", "P1"}, {"/", "P2"}}, ""},
        CallCase{"Q9ZZZ", {{"F", "P1"}}, "" }));

TEST(CountryTable, ContinentAndEntityByPrimaryTakeTheFirstEntryWithThatPrimary)
{
    TestProgram t;
    auto& table = t.prog.country.CountryTable;
    table.push_back({QStringLiteral("9M"), QStringLiteral("9M2"), QStringLiteral("AS"), QStringLiteral("West Malaysia"), QStringLiteral("299")});
    table.push_back({QStringLiteral("9M6"), QStringLiteral("9M6"), QStringLiteral("OC"), QStringLiteral("East Malaysia"), QStringLiteral("46")});
    table.push_back({QStringLiteral("9W"), QStringLiteral("9M2"), QStringLiteral("XX"), QStringLiteral("Other"), QStringLiteral("0")});
    EXPECT_EQ(DXCCToContinent(t.prog.country, QStringLiteral("9M2")), QStringLiteral("AS"));
    EXPECT_EQ(DXCCToContinent(t.prog.country, QStringLiteral("9M6")), QStringLiteral("OC"));
    EXPECT_EQ(DXCCToContinent(t.prog.country, QString()), QString());
    EXPECT_EQ(DXCCToContinent(t.prog.country, QStringLiteral("ZZ")), QString());
    ASSERT_NE(EntityOfPrimary(t.prog.country, QStringLiteral("9M2")), nullptr);
    EXPECT_EQ(EntityOfPrimary(t.prog.country, QStringLiteral("9M2"))->Name, QStringLiteral("West Malaysia"));
    // The table refilled after a look-up is searched anew.
    table.insert(table.begin(), {QStringLiteral("9M2"), QStringLiteral("9M2"), QStringLiteral("EU"), QStringLiteral("First"), QStringLiteral("1")});
    EXPECT_EQ(DXCCToContinent(t.prog.country, QStringLiteral("9M2")), QStringLiteral("EU"));
    // Refilled with as many entries.
    std::vector<TCountryEntry> other = table;
    for (TCountryEntry& e : other) {
        e.Primary = QStringLiteral("Z") + e.Primary;
        e.Prefix = QStringLiteral("Z") + e.Prefix;
    }
    t.prog.country.fill(other);
    EXPECT_EQ(DXCCToContinent(t.prog.country, QStringLiteral("9M2")), QString());
    EXPECT_EQ(DXCCToContinent(t.prog.country, QStringLiteral("Z9M6")), QStringLiteral("OC"));
    EXPECT_EQ(CallToDXCC(t.prog.country, QStringLiteral("Z9W1AB")), QStringLiteral("Z9M2"));
}

// ---- the published file ----

struct RealCall {
    const char *call, *primary, *name, *adif;
};

const RealCall kRealCalls[] = {
    {"F5ABC", "F", "France", "227"},
    {"DL1ABC/P", "DL", "Fed. Rep. of Germany", "230"},
    {"F/DL1ABC", "F", "France", "227"},
    {"G4ABC", "G", "England", "223"},
    {"2E0ABC", "G", "England", "223"},
    {"UA3ABC", "UA", "European Russia", "54"}, // its primary is not among its prefixes
    {"9M2ABC", "9M2", "West Malaysia", "299"},
    {"3B8ABC", "3B8", "Mauritius", "165"},      // found by the longest leading prefix
    {"3B6XY", "3B6", "Agalega & St. Brandon", "4"}, // the prefix follows a comment line
    {"B1ABC", "BY", "China", "318"},            // the prefix follows a comment line
    {"EA8RM/P", "EA8", "Canary Islands", "29"},
    {"KH6ABC", "KH6", "Hawaii", "110"},
    {"1A0KM", "1A", "Sov Mil Order of Malta", "246"},
};

class RealCountryFile : public ::testing::TestWithParam<const char*> {};

TEST_P(RealCountryFile, LoadsAllPrefixesAndAnswersCallsigns)
{
    TestProgram t;
    t.dir.copyFixture(QStringLiteral("country/") + QLatin1String(GetParam()), QStringLiteral("Cfg/CTY_WT.DAT"));
    ASSERT_TRUE(LoadCountryFile(t.prog));
    const auto& table = t.prog.country.CountryTable;
    EXPECT_EQ(t.prog.country.CountryCount, 7196);
    QSet<QString> entities;
    for (const TCountryEntry& e : table) {
        entities.insert(e.Name);
        EXPECT_FALSE(e.Prefix.contains(u'#')) << e.Prefix.toStdString();
        EXPECT_FALSE(e.Prefix.contains(u'\n') || e.Prefix.contains(u'\r')) << e.Prefix.toStdString();
    }
    // 346 entities, of which 23 list only full callsigns.
    EXPECT_EQ(entities.size(), 323);
    for (const RealCall& c : kRealCalls) {
        const QString primary = CallToDXCC(t.prog.country, QLatin1String(c.call));
        EXPECT_EQ(primary, QLatin1String(c.primary)) << c.call;
        const TCountryEntry* e = EntityOfPrimary(t.prog.country, primary);
        ASSERT_NE(e, nullptr) << c.call;
        EXPECT_EQ(e->Name, QLatin1String(c.name)) << c.call;
        EXPECT_EQ(e->ADIF, QLatin1String(c.adif)) << c.call;
    }
}

INSTANTIATE_TEST_SUITE_P(LineEnds, RealCountryFile, ::testing::Values("cty_wt.dat", "cty_wt_crlf.dat"));

TEST(CountryTable, ShippedFileLoadsWithItsLicenceNotice)
{
    TestProgram t;
    QFile shipped(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Cfg/CTY_WT.DAT"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    EXPECT_TRUE(bytes.contains("Permission is hereby granted"));
    EXPECT_FALSE(QByteArray(bytes).replace("\r\n", "").contains('\n')); // CR LF throughout
    t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), bytes);
    ASSERT_TRUE(LoadCountryFile(t.prog));
    EXPECT_GT(t.prog.country.CountryCount, 5000);
    EXPECT_LE(t.prog.country.CountryCount, kCountryTableSize);
    // The first entry is the first entity's: the notice before it adds nothing.
    EXPECT_EQ(t.prog.country.CountryTable.front().Name, QStringLiteral("Sov Mil Order of Malta"));
    EXPECT_EQ(t.prog.country.CountryTable.front().ADIF, QStringLiteral("246"));
    for (const char* call : {"F5ABC", "DL1ABC", "G4ABC", "JA1ABC", "W1AW", "VK2ABC", "ZS6ABC", "3B8ABC"}) {
        const TCountryEntry* e = EntityOfPrimary(t.prog.country, CallToDXCC(t.prog.country, QLatin1String(call)));
        ASSERT_NE(e, nullptr) << call;
        EXPECT_FALSE(e->ADIF.isEmpty()) << call;
    }
}

// Callsigns whose entity has a longer prefix than the two characters before their second
// digit, with the shipped file: the longer prefix gives the entity; the shorter ones keep theirs.
TEST(CountryTable, ShippedFileGivesDigitFirstCallsignsTheEntityOfTheirLongestPrefix)
{
    TestProgram t;
    QFile shipped(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Cfg/CTY_WT.DAT"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), shipped.readAll());
    ASSERT_TRUE(LoadCountryFile(t.prog));
    const struct {
        const char *call, *name, *adif;
    } cases[] = {
        {"9M6XX", "East Malaysia", "46"},
        {"9M8AB", "East Malaysia", "46"},
        {"9M6XX/P", "East Malaysia", "46"},
        {"9M2ABC", "West Malaysia", "299"},
        {"3C0AA", "Annobon Island", "195"},
        {"3C1AB", "Equatorial Guinea", "49"},
        {"9M0SP", "Spratly Islands", "247"},
        {"3G0AA", "Easter Island", "47"},
        {"3G0XA", "San Felix & San Ambrosio", "217"},
        {"3G0ZA", "Juan Fernandez Islands", "125"},
        {"4A4A", "Revillagigedo", "204"},
        {"4B4AB", "Revillagigedo", "204"},
        {"4C4ABC", "Revillagigedo", "204"},
        {"4A1ABC", "Mexico", "50"},
        {"5J0ABC", "San Andres & Providencia", "216"},
        {"5K0AB", "San Andres & Providencia", "216"},
        {"5K1AB", "Colombia", "116"},
        {"4M0A", "Aves Island", "17"},
        {"RI1ANA", "Antarctica", "13"},
    };
    for (const auto& c : cases) {
        const TCountryEntry* e = EntityOfPrimary(t.prog.country, CallToDXCC(t.prog.country, QLatin1String(c.call)));
        ASSERT_NE(e, nullptr) << c.call;
        EXPECT_EQ(e->Name, QLatin1String(c.name)) << c.call;
        EXPECT_EQ(e->ADIF, QLatin1String(c.adif)) << c.call;
    }
}

} // namespace
