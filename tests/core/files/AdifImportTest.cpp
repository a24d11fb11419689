// ADIF import: the field reader, the records and their rows, the files of other programs, the
// import into the program's log and what the entry window takes over.
#include "support/TestSupport.h"
#include "core/files/AdifImport.h"
#include "core/files/WorkFile.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

using Fields = std::vector<std::pair<QString, QString>>;

// Collects the fields in the order the reader reports them, doubles included, so comparing two
// lists checks names, values, order and count at once. Each value is turned into a string of its
// own inside the callback; the line number of a field is left out here and has its own test.
Fields Scan(const QString& text)
{
    Fields out;
    ScanAdifFields(text, [&](const AdifField& f) { out.emplace_back(f.name, f.value.toString()); });
    return out;
}

// One input text with the complete list of fields it must give. Names are expected in upper case,
// however the tag is written, and a tag without a usable length stands there with an empty value
// instead of being left out.
struct FieldCase {
    const char* what;
    const char* text;
    Fields fields;
};

// The declared length alone decides where a value ends. In "<NAME:7>a<EOR>b<EOR>" the seven
// characters are a, the five of <EOR>, and b, so only the second <EOR> is a tag. A length that
// runs past the end, as in "<CALL:99>AB", gives an empty value and not the two characters that are
// there.
TEST(AdifFieldReader, ReadsEachTagByItsDeclaredLength)
{
    const FieldCase cases[] = {
        {"plain record", "<CALL:5>Q1TST<EOR>", {{"CALL", "Q1TST"}, {"EOR", ""}}},
        {"lower and mixed case tags", "<call:4>dl1a <Mode:2>CW<eor>", {{"CALL", "dl1a"}, {"MODE", "CW"}, {"EOR", ""}}},
        {"typed tags", "<FREQ:6:N>14.074<BAND:2:E>2M", {{"FREQ", "14.074"}, {"BAND", "2M"}}},
        {"value across a line end", "<COMMENT:6>ab\r\ncd<EOR>", {{"COMMENT", "ab\r\ncd"}, {"EOR", ""}}},
        {"text after the value is skipped", "<MY_STATE:2>NY // New York\n<EOR>", {{"MY_STATE", "NY"}, {"EOR", ""}}},
        {"length-less tag", "<eor>\n\n<APP_LoTW_EOF>\n", {{"EOR", ""}, {"APP_LOTW_EOF", ""}}},
        {"empty values", "<sig:0><sig_info:0>\n<eor>", {{"SIG", ""}, {"SIG_INFO", ""}, {"EOR", ""}}},
        {"tags inside a value stay in it", "<NAME:7>a<EOR>b<EOR>", {{"NAME", "a<EOR>b"}, {"EOR", ""}}},
        {"tag without > ends its line", "<CALL:4 DL1A\n<EOR>", {{"EOR", ""}}},
        {"length not a number", "<CALL:x>AB<EOR>", {{"CALL", ""}, {"EOR", ""}}},
        {"negative length", "<CALL:-2>AB<EOR>", {{"CALL", ""}, {"EOR", ""}}},
        {"length past the end", "<CALL:99>AB", {{"CALL", ""}}},
        {"stray < before a tag", "a < b <CALL:2>AB", {{"CALL", "AB"}}},
        {"several records on one line", "<CALL:2>AA<EOR><CALL:2>BB<EOR>",
         {{"CALL", "AA"}, {"EOR", ""}, {"CALL", "BB"}, {"EOR", ""}}},
        {"free-text header", "Made by me\n<adif_ver:5>3.0.5\n<EOH>\n", {{"ADIF_VER", "3.0.5"}, {"EOH", ""}}},
    };
    for (const FieldCase& c : cases) {
        Fields want;
        for (const auto& [n, v] : c.fields)
            want.emplace_back(n, v);
        // Latin-1 gives one character for each byte, so the lengths declared in the tags count the
        // same in the string as in the file.
        EXPECT_EQ(Scan(QString::fromLatin1(c.text)), want) << c.what;
    }
}

TEST(AdifFieldReader, GivesTheLineOfEachTag)
{
    std::vector<int> lines;
    ScanAdifFields(u"hdr\r\n<EOH>\r\n<NOTE:4>a\r\nb<CALL:1>X\r<EOR>", [&](const AdifField& f) { lines.push_back(f.line); });
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5}));
}

// The set-up a user would have before an import. Operator and station callsign differ, so a test
// sees when one lands in the column of the other, and the locator is what rows show until a file
// brings its own.
StationSetup Station()
{
    StationSetup s;
    s.Operator = "F4OP";
    s.StationCall = "F4OP/P";
    s.OwnLocator = "JN18EU";
    return s;
}

// Takes the set-up by value because ReadAdifRecords writes into the one it is given: operator,
// station or locator of one test text must not reach the next. The changed copy is dropped, so a
// test that looks at the set-up afterwards has to call ReadAdifRecords itself. The default lookup
// is empty, which suits texts that name no own summit.
std::vector<LogTable::Row> Records(const QString& text, StationSetup s = Station(), const OwnSummitLookup& look = {})
{
    std::vector<LogTable::Row> rows;
    ReadAdifRecords(text.toLatin1(), s, look, rows);
    return rows;
}

using Cells = std::vector<std::pair<int, QString>>;

// The number of lists in rows is also the number of rows the text must make. Columns that are not
// listed go unchecked; one that must be blank is listed with an empty text.
struct RecordCase {
    const char* what;
    const char* text;
    std::vector<Cells> rows; // the cells each row must hold
};

// Two kinds of fields are told apart here. What belongs to one contact, such as name and report,
// starts blank in each record, while operator, station and own locator stay in force until a later
// record changes them. Fields before <EOH> count for neither: HDR1 does not replace F4OP, and the
// header's CALL makes no row.
TEST(AdifRecords, RowsTheRecordsMake)
{
    // In the locator case the first row has both locators and so gets 930 km. The second keeps
    // IO91WM but has no other locator, so its distance stays empty, and JN18 of the third record
    // then serves the fourth.
    const RecordCase cases[] = {
        {"one record, operator and station from the set-up",
         "<CALL:5>Q1TST <QSO_DATE:8>20240315 <TIME_ON:6>142530 <BAND:3>20m <MODE:3>ssb <EOR>",
         {{{C::His_Call, "Q1TST"}, {C::date, "15/03/2024"}, {C::time, "14:25"}, {C::band, "20M"}, {C::mode, "SSB"},
           {C::op, "F4OP"}, {C::station, "F4OP/P"}, {C::My_locator, "JN18EU"}}}},
        {"TIME_ON of four characters", "<CALL:2>AA<TIME_ON:4>0934<EOR>", {{{C::time, "09:34"}}}},
        {"callsign upper-cased and trimmed", "<call:6> dl1a <eor>", {{{C::His_Call, "DL1A"}}}},
        {"two records on one line", "<CALL:2>AA<NAME:3>Ann<EOR> <CALL:2>BB<EOR>",
         {{{C::His_Call, "AA"}, {C::his_name, "Ann"}}, {{C::His_Call, "BB"}, {C::his_name, ""}}}},
        {"a record without callsign leaks nothing", "<NAME:3>Ann<RST_SENT:3>599<EOR>\n<CALL:2>BB<EOR>",
         {{{C::His_Call, "BB"}, {C::his_name, ""}, {C::RSTS, ""}}}},
        {"header fields stay out of the rows", "<OPERATOR:4>HDR1 <CALL:2>HH <EOH>\n<CALL:2>AA<EOR>",
         {{{C::His_Call, "AA"}, {C::op, "F4OP"}}}},
        {"operator and station of a record carry to the next",
         "<OPERATOR:4>G4AB<STATION_CALLSIGN:6>g4ab/p<CALL:2>AA<EOR><CALL:2>BB<EOR>",
         {{{C::op, "G4AB"}, {C::station, "G4AB/P"}}, {{C::op, "G4AB"}, {C::station, "G4AB/P"}}}},
        {"first occurrence of a field wins", "<CALL:2>AA<NAME:3>Ann<NAME:3>Bob<EOR>", {{{C::his_name, "Ann"}}}},
        {"the other summit keeps only reference characters",
         "<CALL:2>AA<KORU_REF:10>dl/al-044 <EOR>", {{{C::His_KORU_REF, "dl/al-044"}}}},
        {"values without trimming", "<CALL:2>AA<NAME:5> Ann <SIG_INFO:7>DLFF-01<COUNTRY:7>Germany<RST_RCVD:2>57<EOR>",
         {{{C::his_name, " Ann "}, {C::HIS_WFF, "DLFF-01"}, {C::his_country, "Germany"}, {C::RSTR, "57"}}}},
        {"own WWFF under the chosen tag", "<CALL:2>AA<MY_SIG:4>WWFF<MY_SIG_INFO:8>FFF-0001<EOR>",
         {{{C::MY_WFF, "FFF-0001"}}}},
        {"an own locator serves later rows until the next one, with distances",
         "<CALL:2>AA<MY_GRIDSQUARE:6>IO91WM<GRIDSQUARE:6>JO62QM<EOR><CALL:2>BB<EOR>"
         "<CALL:2>CC<MY_GRIDSQUARE:4>JN18<EOR><CALL:2>DD<EOR>",
         {{{C::My_locator, "IO91WM"}, {C::His_locator, "JO62QM"}, {C::distance, "930 km"}},
          {{C::My_locator, "IO91WM"}, {C::distance, ""}},
          {{C::My_locator, "JN18"}},
          {{C::My_locator, "JN18"}}}},
        {"a header's own locator stays out of the rows", "<MY_GRIDSQUARE:4>IO91<EOH><CALL:2>AA<EOR>",
         {{{C::My_locator, "JN18EU"}}}},
        {"a record cut off before its EOR is no row", "<CALL:2>AA<EOR><CALL:2>BB", {{{C::His_Call, "AA"}}}},
    };
    for (const RecordCase& c : cases) {
        const std::vector<LogTable::Row> rows = Records(QString::fromLatin1(c.text));
        // Has to stop the test, since the loop below uses the same index for both lists. The cases
        // after a failed one do not run then.
        ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
        for (size_t r = 0; r < rows.size(); ++r)
            for (const auto& [col, want] : c.rows[r])
                EXPECT_EQ(rows[r][size_t(col)], want) << c.what << ", row " << r + 1 << ", column " << col;
    }
}

// Counts the length from the value itself, in bytes, so the tag cannot disagree with it. The space
// added at the end lies outside that length and is skipped by the reader.
QByteArray Field(const char* name, const QByteArray& value)
{
    return QByteArray("<") + name + ":" + QByteArray::number(value.size()) + ">" + value + " ";
}

// A long file is read as its fields are found, a few thousand at a time: every record gives its
// row, in order, and a value read again, however many other values of its column came between,
// gives its own text.
TEST(AdifRecords, LongFileGivesEveryRecordInOrder)
{
    const int n = 6000;
    // The name returns after 100 records: i = 0 and i = 100 both give N0, with 99 other names
    // between them.
    const auto name = [](int i) { return "N" + QByteArray::number(i * 7 % 700); }; // 700 names, each again
    // Runs from 1000 to 2299 and passes values that are no clock time. Record 76 has 1075 and is
    // expected as "10:75", because the test is only about the digits arriving in their own row.
    const auto time = [](int i) { return QByteArray::number(1000 + i % 1300); };
    // Seven reports, 539 to 599 in steps of ten. Their period differs from those of the names and
    // times, so a value taken from a neighbouring record shows up in at least one column.
    const auto rst = [](int i) { return "5" + QByteArray::number(3 + i % 7) + "9"; };
    QByteArray text = "Made by hand " + Field("ADIF_VER", "3.1.4") + "<EOH>\r\n";
    for (int i = 0; i < n; ++i)
        text += Field("CALL", "Q" + QByteArray::number(i) + "AB") + Field("FREQ", "14.062") + Field("NAME", name(i)) +
                Field("TIME_ON", time(i)) + Field("RST_SENT", rst(i)) + "<EOR>\r\n";
    StationSetup s = Station();
    std::vector<LogTable::Row> rows;
    ReadAdifRecords(text, s, {}, rows);
    ASSERT_EQ(rows.size(), size_t(n));
    for (int i = 0; i < n; ++i) {
        const LogTable::Row& row = rows[size_t(i)];
        const QString t = QString::fromLatin1(time(i));
        // Compared by hand and not with an EXPECT per cell, so a failure gives one message with
        // the whole row.
        if (row[C::His_Call] != QStringLiteral("Q%1AB").arg(i) || row[C::his_name] != QString::fromLatin1(name(i)) ||
            row[C::time] != t.left(2) + ":" + t.mid(2) || row[C::RSTS] != QString::fromLatin1(rst(i))) {
            // Reports the first wrong row and stops: once a row is missing or doubled, the
            // thousands after it would be wrong as well.
            ADD_FAILURE() << "row " << i + 1 << " is " << row[C::His_Call].toStdString() << " "
                          << row[C::his_name].toStdString() << " " << row[C::time].toStdString() << " "
                          << row[C::RSTS].toStdString();
            break;
        }
    }
}

// The user can choose which tag carries the own summit. With COMMENT chosen, the first COMMENT of
// a record is the reference, and the later "S2S" must not take its place. A summit that the lookup
// knows also brings its locator, which then replaces the one of the set-up.
TEST(AdifRecords, ChosenOwnSummitTagAndItsLocator)
{
    StationSetup s = Station();
    s.tag(TagCombo::MyKoru).text = "<COMMENT>";
    QStringList asked;
    // Stands in for the summit data and notes each question, which lets the test check how often
    // the reader asks. An empty optional means that the summit is not known.
    const OwnSummitLookup look = [&](const QString& ref) -> std::optional<QString> {
        asked << ref;
        if (ref == "F/AB-123")
            return QString("JN23AA");
        return std::nullopt;
    };
    // Our export with the COMMENT tag chosen writes the reference first and the comment last.
    const QString text = "<CALL:2>AA<COMMENT:8>F/AB-123<MY_KORU_REF:8>F/AB-123<COMMENT:3>S2S<EOR>\n"
                         "<CALL:2>BB<EOR>\n"
                         "<CALL:2>CC<COMMENT:8>X/YY-999<EOR>\n"
                         "<CALL:2>DD<COMMENT:8>F/AB-123<EOR>\n";
    std::vector<LogTable::Row> rows;
    // Uses the local set-up and not the Records helper, because the changed locator is checked in
    // it below.
    ReadAdifRecords(text.toLatin1(), s, look, rows);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][C::MY_KORU_REF], "F/AB-123");
    EXPECT_EQ(rows[0][C::My_locator], "JN23AA");
    EXPECT_EQ(rows[1][C::My_locator], "JN23AA"); // the summit's locator stays the set-up's
    EXPECT_EQ(rows[2][C::My_locator], "JN23AA"); // an unknown summit changes nothing
    EXPECT_EQ(s.OwnLocator, "JN23AA");
    // F/AB-123 comes again in the fourth record, after the unknown summit. A reader that
    // remembered only its latest reference would ask three times.
    EXPECT_EQ(asked, QStringList({"F/AB-123", "X/YY-999"})); // each summit looked up once
}

// Counted by hand: the records holding a callsign in each file.
struct FileCase {
    const char* file;
    int qsos;
};

// Checks both the number the import reports and the number of contacts in the log, so neither can
// drift from the other unnoticed. The callsign check then makes sure that no counted row is blank.
TEST(AdifFiles, EveryFileOfOtherProgramsImportsAllItsQsos)
{
    const FileCase cases[] = {
        {"2018-06-24-Helvellyn-KORU.adi", 27}, {"2019-11-21-Brant-Fell-WOTA-fta.adi", 1},
        {"WW4N_POTA-K-5490-20210704.adi", 49}, {"adif-sample.adi", 2},
        {"fle_koru_wwff.adif", 8},             {"hamrs_20m-POTA-K-1980-06.21.21.adi", 1},
        {"lotw.adi", 1},                       {"qlog_LU7HF.adi", 1},
        {"qrz.adi", 3},                        {"wsjtx.adi", 1},
    };
    for (const FileCase& c : cases) {
        // A new program for each file, so names, flags and rows of one import cannot influence the
        // next.
        TestProgram t;
        // The import gets a copy in the test's own folder and not the fixture itself.
        const QString path = t.dir.copyFixture(QStringLiteral("adif/") + c.file, QStringLiteral("Files/in.adi"));
        const AdifImportResult r = ImportADIFFile(t.prog, path, ImportPlace::Replace, Station());
        EXPECT_EQ(r.outcome.imported, c.qsos) << c.file;
        EXPECT_EQ(t.prog.log.qsoCount(), c.qsos) << c.file;
        for (int row = 1; row <= t.prog.log.qsoCount(); ++row)
            EXPECT_FALSE(t.prog.log.cell(C::His_Call, row).isEmpty()) << c.file << " row " << row;
    }
}

// Turns the ADIF form into the one the log shows: 20240315 becomes 15/03/2024. Expects all eight
// digits.
QString JsonDate(const QString& v)
{
    return v.mid(6, 2) + "/" + v.mid(4, 2) + "/" + v.left(4);
}

// Holds the log against JSON files with the fields of the same records. The JSON has the values as
// the ADIF file writes them, so each is first brought into the form of its column: callsigns,
// bands and modes trimmed and in upper case, dates and times rearranged, names and reports
// unchanged.
TEST(AdifFiles, FieldsEqualTheKnownParses)
{
    for (const char* name : {"adif-sample", "lotw", "qrz", "wsjtx"}) {
        TestProgram t;
        const QString path = t.dir.copyFixture(QStringLiteral("adif/%1.adi").arg(name), QStringLiteral("Files/in.adi"));
        ImportADIFFile(t.prog, path, ImportPlace::Replace, Station());
        QFile jf(FixturePath(QStringLiteral("adif/%1.json").arg(name)));
        ASSERT_TRUE(jf.open(QIODevice::ReadOnly));
        const QJsonArray records = QJsonDocument::fromJson(jf.readAll()).object().value("records").toArray();
        // The loop below pairs records by position, so the counts must agree first. JSON that
        // cannot be parsed gives an empty array and fails here too, as long as the log holds a
        // contact.
        ASSERT_EQ(t.prog.log.qsoCount(), records.size()) << name;
        for (int i = 0; i < records.size(); ++i) {
            const QJsonObject rec = records[i].toObject();
            // Contacts in the log are numbered from 1, the JSON array from 0.
            const int row = i + 1;
            auto want = [&](const char* key, int col, const std::function<QString(const QString&)>& conv) {
                // A key that the JSON does not have is passed over and not expected to be empty,
                // since the cell may be filled from the set-up, as operator and station are.
                if (!rec.contains(key))
                    return;
                EXPECT_EQ(t.prog.log.cell(col, row), conv(rec.value(key).toString())) << name << " " << key;
            };
            auto same = [](const QString& v) { return v; };
            auto up = [](const QString& v) { return v.trimmed().toUpper(); };
            want("call", C::His_Call, up);
            want("qso_date", C::date, JsonDate);
            // The log shows hours and minutes only: 142530 becomes 14:25, and a time of four
            // digits gives the same form.
            want("time_on", C::time, [](const QString& v) { return v.left(2) + ":" + v.mid(2, 2); });
            want("band", C::band, up);
            want("mode", C::mode, up);
            want("gridsquare", C::His_locator, same);
            want("name", C::his_name, same);
            want("country", C::his_country, same);
            want("rst_sent", C::RSTS, same);
            want("rst_rcvd", C::RSTR, same);
            want("station_callsign", C::station, up);
            want("operator", C::op, up);
        }
    }
}

// ---- the import into the program's log ----

const char* const kTwoQsos = "Made by hand\r\n<EOH>\r\n"
                             "<CALL:4>DL1A<QSO_DATE:8>20240315<TIME_ON:4>1425<MODE:2>CW<BAND:3>20M<EOR>\r\n"
                             "<CALL:4>DL2B<QSO_DATE:8>20240315<TIME_ON:4>1431<MODE:5>PSK31<BAND:3>40m"
                             "<MY_KORU_REF:8>F/AB-123<MY_SIG_INFO:9>FFF/0001 <EOR>\r\n";

// Fills rows 1 to 10 with OLD0 to OLD9, so a test can tell by the callsign whether the old log is
// still there and where new rows begin.
void AddTenQsos(TestProgram& t)
{
    for (int i = 0; i < 10; ++i)
        t.addQso({{C::His_Call, QStringLiteral("OLD%1").arg(i)}, {C::date, "01/01/2024"}});
}

// After a replace the log goes by the name of the file, cut at the first dot: Summit.day.adi gives
// Summit. The work file is then Files/Summit.wrk, although the import came from a folder below.
// The name and the saved flag are set to other values beforehand, so the checks cannot pass by
// themselves.
TEST(AdifImport, ReplaceTakesTheFileNameAndJournalsTheLog)
{
    TestProgram t;
    AddTenQsos(t);
    t.prog.names.set("mylog");
    t.prog.flags.LogSaved = true;
    const QString path = t.dir.write("Files/Activator/Summit.day.adi", kTwoQsos);
    ImportADIFFile(t.prog, path, ImportPlace::Replace, Station());
    EXPECT_EQ(t.prog.log.qsoCount(), 2);
    EXPECT_EQ(t.prog.log.cell(C::nr, 1), "1");
    EXPECT_EQ(t.prog.log.cell(C::His_Call, 2), "DL2B");
    EXPECT_EQ(t.prog.names.LogBaseName, "Summit");
    EXPECT_EQ(t.prog.names.ADIFFileName, "Summit.adi");
    EXPECT_FALSE(t.prog.flags.LogSaved);
    t.prog.journal.wait(); // the work file is written by its own thread, as a load waits for it
    const WorkFileContent wrk = ReadWorkFile(t.dir.path() + "Files/Summit.wrk");
    // One row more than the log has contacts. Rows read from the work file count from 0, so index
    // 1 is the second contact.
    ASSERT_EQ(wrk.rows.size(), 3u);
    EXPECT_EQ(wrk.rows[1][C::His_Call], "DL2B");
}

// Values longer than the work file holds stay whole in the log; the import counts them and the
// work file keeps their first bytes.
TEST(AdifImport, ValuesLongerThanTheWorkFileHoldsAreKeptAndCounted)
{
    TestProgram t;
    const QString path = t.dir.write("Files/long.adi",
                                      "x\r\n<EOH>\r\n"
                                      "<CALL:19>VP2E/DL1ABCDEFGHIJK<QSO_DATE:8>20240315<TIME_ON:4>1425<MODE:2>CW"
                                      "<GRIDSQUARE:8>JN18EU12<EOR>\r\n"
                                      "<CALL:15>DL1ABCDEFGHIJKL<QSO_DATE:8>20240315<TIME_ON:4>1426<MODE:2>CW<EOR>\r\n");
    const AdifImportResult r = ImportADIFFile(t.prog, path, ImportPlace::Replace, Station());
    // The two are the callsign of 19 characters and the locator of eight, both in the first
    // record. The second callsign has exactly 15 characters, still fits and is not counted.
    EXPECT_EQ(r.outcome.beyondWorkFile, 2);
    EXPECT_EQ(t.prog.log.cell(C::His_Call, 1), "VP2E/DL1ABCDEFGHIJK");
    EXPECT_EQ(t.prog.log.cell(C::His_locator, 1), "JN18EU12");
    t.prog.journal.wait(); // the work file is written by its own thread, as a load waits for it
    const WorkFileContent wrk = ReadWorkFile(t.dir.path() + "Files/long.wrk");
    ASSERT_GE(wrk.rows.size(), 2u);
    // The first 15 of the 19 characters; the log above still has the whole callsign.
    EXPECT_EQ(wrk.rows[0][C::His_Call], "VP2E/DL1ABCDEFG");
    EXPECT_EQ(wrk.rows[1][C::His_Call], "DL1ABCDEFGHIJKL");
    EXPECT_TRUE(BeyondWorkFileText(2).startsWith("2 value(s)"));
    // With nothing cut there is no message, so the text can be used without asking for the count
    // first.
    EXPECT_EQ(BeyondWorkFileText(0), QString());
}

// A UTF-8 file, as many loggers write them, gives its names and countries as written, with '?'
// for a character the log's code page cannot hold; the values are cut by their byte lengths.
TEST(AdifImport, Utf8FileIsReadAsUtf8)
{
    TestProgram t;
    ImportADIFFile(t.prog, t.dir.copyFixture("adif/utf8_names.adi", "Files/utf8.adi"), ImportPlace::Replace, Station());
    // What the log must show, not what the file holds: each character the code page lacks has
    // become one question mark, so a name of four such letters is expected as four.
    const struct {
        const char* call;
        const char* name;
        const char* country;
    } rows[] = {
        {"S51AA", "Tomaž", ""},
        {"DL1ABC", "Jürgen", "Fed. Rep. of Germany"},
        {"OK1XYZ", "Š?astný", "?esko"},
        {"LA9ZZ", "Ærø Øyvind", ""},
        {"R3AA", "????", ""},
    };
    // Keeps the index into the table below within its bounds.
    ASSERT_EQ(t.prog.log.qsoCount(), int(std::size(rows)));
    for (int r = 1; r <= t.prog.log.qsoCount(); ++r) {
        const auto& want = rows[r - 1];
        EXPECT_EQ(t.prog.log.cell(C::His_Call, r), want.call);
        EXPECT_EQ(t.prog.log.cell(C::his_name, r), QString::fromUtf8(want.name)) << want.call;
        EXPECT_EQ(t.prog.log.cell(C::his_country, r), QString::fromUtf8(want.country)) << want.call;
    }
    // The row whose name turned into question marks still gives its other fields as written.
    EXPECT_EQ(t.prog.log.cell(C::His_locator, 5), "KO85");
}

// Only a file that is valid UTF-8 as a whole is read so: one Windows-1252 byte beyond ASCII
// anywhere, even after UTF-8 text, makes every byte a character of the code page.
TEST(AdifImport, FileThatIsNoUtf8IsReadAsWindows1252)
{
    // A hex escape in a C++ literal takes in every hex digit that follows it, so a new name with a
    // letter from a to f right after such a byte needs its literal split there.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* name;
    } cases[] = {
        {"a Windows-1252 name", "<CALL:4>DL1A<NAME:6>J\xfcrgen<EOR>\r\n", "Jürgen"},
        {"UTF-8 first, a Windows-1252 byte later",
         "<CALL:4>DL1A<NAME:7>J\xc3\xbcrgen<EOR>\r\n<CALL:4>DL2B<NAME:3>Z\xe9\x9e<EOR>\r\n", "JÃ¼rgen"},
        {"ASCII only", "<CALL:4>DL1A<NAME:4>Hans<EOR>\r\n", "Hans"},
    };
    for (const auto& c : cases) {
        TestProgram t;
        ImportADIFFile(t.prog, t.dir.write("Files/in.adi", c.bytes), ImportPlace::Replace, Station());
        ASSERT_GE(t.prog.log.qsoCount(), 1) << c.what;
        EXPECT_EQ(t.prog.log.cell(C::his_name, 1), QString::fromUtf8(c.name)) << c.what;
    }
}

// The two new contacts take rows 11 and 12 and continue the numbering, and the empty row for the
// next entry stays behind them. The log keeps its own name, so the work file is mylog.wrk and not
// one named after the imported file.
TEST(AdifImport, AppendFollowsTheLastQsoAndKeepsTheName)
{
    TestProgram t;
    AddTenQsos(t);
    t.prog.names.set("mylog");
    const QString path = t.dir.write("Files/other.adi", kTwoQsos);
    ImportADIFFile(t.prog, path, ImportPlace::Append, Station());
    EXPECT_EQ(t.prog.log.qsoCount(), 12);
    EXPECT_EQ(t.prog.log.cell(C::His_Call, 11), "DL1A");
    EXPECT_EQ(t.prog.log.cell(C::nr, 12), "12");
    EXPECT_TRUE(t.prog.log.row(t.prog.log.trailingRow())[C::His_Call].isEmpty());
    EXPECT_EQ(t.prog.names.LogBaseName, "mylog");
    t.prog.journal.wait();
    EXPECT_TRUE(QFile::exists(t.dir.path() + "Files/mylog.wrk"));
}

// Uses Replace because that is the mode that would clear the log. A missing file is reported
// through the outcome and not by an exception, and the set-up comes back with the operator it was
// given.
TEST(AdifImport, MissingFileChangesNothing)
{
    TestProgram t;
    AddTenQsos(t);
    t.prog.names.set("mylog");
    t.prog.flags.LogSaved = true;
    const AdifImportResult r = ImportADIFFile(t.prog, t.dir.path() + "Files/nothere.adi", ImportPlace::Replace, Station());
    EXPECT_FALSE(r.outcome.fileFound);
    EXPECT_EQ(r.setup.Operator, "F4OP");
    EXPECT_EQ(t.prog.log.qsoCount(), 10);
    EXPECT_EQ(t.prog.names.LogBaseName, "mylog");
    EXPECT_TRUE(t.prog.flags.LogSaved);
}

// The first record is complete before the second fails. Appending keeps that row, which makes 11;
// replacing leaves the ten old contacts and the name untouched. The line reported is 3, where the
// summit field stands, and not 2, where its record begins.
TEST(AdifImport, ErrorMidImportNamesTheLineAndKeepsRowsOnlyWhenAppending)
{
    // The second record's own summit needs the summit folder, which is gone.
    const QString text = "<CALL:4>DL1A<EOR>\n<CALL:4>DL2B\n<MY_KORU_REF:8>F/AB-123<EOR>\n";
    for (const ImportPlace place : {ImportPlace::Append, ImportPlace::Replace}) {
        TestProgram t;
        AddTenQsos(t);
        t.prog.names.set("mylog");
        const QString path = t.dir.write("Files/broken.adi", text.toLatin1());
        // Has to come after the test program has been set up and before the import, which looks
        // for the summit there.
        QDir(t.prog.folders.SummitsDir).removeRecursively();
        try {
            ImportADIFFile(t.prog, path, place, Station());
            // Reached only if the import returns normally, which would otherwise let the test pass
            // without an error having been seen.
            ADD_FAILURE() << "no error";
        } catch (const ImportError& e) {
            EXPECT_EQ(e.line(), 3);
            EXPECT_TRUE(e.message().contains("line 3")) << e.message().toStdString();
        }
        const bool append = place == ImportPlace::Append;
        EXPECT_EQ(t.prog.log.qsoCount(), append ? 11 : 10);
        EXPECT_EQ(t.prog.log.cell(C::His_Call, 1), "OLD0");
        EXPECT_EQ(t.prog.names.LogBaseName, "mylog");
    }
}

// The log holds each text once for all the cells that show it: when some of those cells
// change, and new texts come into the log, the others still show the text the import gave them.
TEST(AdifImport, TextsOfManyCellsStayWhenSomeOfThemChange)
{
    TestProgram t;
    const QString path = t.dir.write("Files/in.adi", "<NAME:3>Ann<EOR>\r\n" // no callsign: no row
                                                     "<CALL:2>AA<NAME:3>Ann<EOR>\r\n"
                                                     "<CALL:2>BB<NAME:3>Ann<EOR>\r\n"
                                                     "<CALL:2>CC<NAME:3>Ann<EOR>\r\n");
    ImportADIFFile(t.prog, path, ImportPlace::Replace, Station());
    LogTable& log = t.prog.log;
    ASSERT_EQ(log.qsoCount(), 3);
    for (int r = 1; r <= 2; ++r) {
        log.setCell(C::his_name, r, "Bob");
        log.setCell(C::op, r, "G4AB");
        log.setCell(C::My_locator, r, "IO91");
    }
    // Each turn overwrites the same cell, so the text of the turn before is no longer needed. If a
    // text still shown in row 3 had been given up by mistake, these new ones could take its place.
    for (int i = 0; i < 10; ++i)
        log.setCell(C::His_locator, 1, QStringLiteral("JN%1").arg(i)); // new texts, the last ones let go
    EXPECT_EQ(log.cell(C::his_name, 3), "Ann");
    EXPECT_EQ(log.cell(C::op, 3), "F4OP");
    EXPECT_EQ(log.cell(C::My_locator, 3), "JN18EU");
}

// The operator in the returned set-up may become part of a file name, so slash and backslash turn
// into hyphens there while the dots stay. The log cell keeps what the file says.
TEST(AdifImport, OperatorForFileNamesIsCleaned)
{
    TestProgram t;
    const QString path = t.dir.write("Files/op.adi", "<OPERATOR:8>../G4AB\\<CALL:2>AA<EOR>");
    const AdifImportResult r = ImportADIFFile(t.prog, path, ImportPlace::Replace, Station());
    EXPECT_EQ(r.setup.Operator, "..-G4AB-");
    EXPECT_EQ(t.prog.log.cell(C::op, 1), "../G4AB\\");
}

// ---- what the entry window takes over ----

struct TakeOverCase {
    const char* what;
    const char* mode;
    const char* band;
    QStringList modes;
    // Counted from 0 in the list of modes given to AdifTakeOver.
    int modePos;
    // Counted from 0 as well; -1 means that the band is not in the list and the window keeps its
    // own.
    int bandPos;
};

// A mode is first looked for by name, without regard to case. Otherwise its category decides:
// PSK31 counts as OTHER, which is position 9 in the full list. If the list has no such item,
// position 9 is used all the same, here SSTV, and a list too short for it, such as CW and SSB,
// gives 0.
TEST(AdifTakeOver, ModeAndBandPositions)
{
    const QStringList withOther = {"AM", "CW", "FM", "USB", "LSB", "DV", "X", "DATA", "SSB", "OTHER"};
    const QStringList adifModes = {"AM", "CW", "FM", "USB", "LSB", "DV", "X", "FT8", "SSB", "SSTV"};
    const QStringList bands = {"160M", "80M", "40M", "30M", "20m"};
    const TakeOverCase cases[] = {
        {"mode named in the list", "cw", "40M", withOther, 1, 2},
        {"DATA selects its item", "DATA", "20M", withOther, 7, 4},
        {"any other mode is OTHER", "PSK31", "20M", withOther, 9, 4},
        {"DATAVOICE is DV", "DATAVOICE", "20M", withOther, 5, 4},
        {"a category without its item: the grid row's position", "PSK31", "20M", adifModes, 9, 4},
        {"no such item: position 0", "PSK31", "20M", QStringList{"CW", "SSB"}, 0, 4},
        {"a band not in the list leaves it", "CW", "2M", withOther, 1, -1},
    };
    for (const TakeOverCase& c : cases) {
        LogTable log;
        // Puts in one blank contact, so that row 1 exists for the two cells set below.
        log.replaceQsos({LogTable::Row{}});
        log.setCell(C::mode, 1, c.mode);
        log.setCell(C::band, 1, c.band);
        const std::optional<ImportTakeOver> t = AdifTakeOver(log, c.modes, bands);
        ASSERT_TRUE(t) << c.what;
        EXPECT_EQ(t->modePos, c.modePos) << c.what;
        EXPECT_EQ(t->bandPos, c.bandPos) << c.what;
    }
}

// The values come from the second contact, DL2B at 14:31, and not from the first. PSK31 is not
// offered and selects OTHER at position 1; 40m finds 40M, also at 1.
TEST(AdifTakeOver, DateTimeAndReferencesOfTheLastQso)
{
    TestProgram t;
    const QString path = t.dir.write("Files/in.adi", kTwoQsos);
    ImportADIFFile(t.prog, path, ImportPlace::Replace, Station());
    const std::optional<ImportTakeOver> to = AdifTakeOver(t.prog.log, {"CW", "OTHER"}, {"20M", "40M"});
    ASSERT_TRUE(to);
    EXPECT_EQ(to->date, QDate(2024, 3, 15));
    EXPECT_EQ(to->time, QTime(14, 31));
    EXPECT_EQ(to->modePos, 1);
    EXPECT_EQ(to->bandPos, 1);
    EXPECT_EQ(to->ownRef, QString("F/AB-123"));
    // The file has FFF/0001 with a space at the end: the slash has become a hyphen, the space is
    // kept.
    EXPECT_EQ(to->ownWwff, QString("FFF-0001 "));

    // Without a contact there is nothing to take over, and the caller gets an empty optional
    // instead of blank values.
    LogTable empty;
    EXPECT_FALSE(AdifTakeOver(empty, {"CW"}, {"20M"}));
}

} // namespace
