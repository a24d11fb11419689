// The exported files read back by independent readers (an ADIF parser and a CSV parser from the
// npm registry, installed in tests/node_modules): every record and field holds the log's values,
// and the CSV files follow the upload layout.
#include "support/TestSupport.h"
#include "core/files/Export.h"
#include "core/files/CsvImport.h"
#include "core/entry/EntryParser.h"
#include "core/entry/ModeTable.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <ostream>


namespace {

namespace C = TLogColumn;


using Fields = std::map<QString, QString>;

// Flattens one JSON record into a sorted map. QJsonValue::toString() gives an empty string for a
// value that is not a JSON string, so a number or null would compare as "" here. A key the record
// does not have stays out of the map, which keeps "empty field" and "no field" apart in the
// comparison.
Fields FieldsOf(const QJsonObject& record)
{
    Fields f;
    for (auto it = record.begin(); it != record.end(); ++it)
        f[it.key()] = it.value().toString();
    return f;
}

// Text for a failure message. The map iterates in key order, so the "got" and "want" lines list
// their fields in the same order and can be compared by eye.
std::string Show(const Fields& f)
{
    std::string s;
    for (const auto& [k, v] : f)
        s += k.toStdString() + "=" + v.toStdString() + "; ";
    return s;
}

// Gives each test a fresh program with the same four QSOs and station data. Which files a row
// reaches follows from its cells: the own and chased references, the own WWFF reference and the
// callsign. A test that adds a row gets it after these four, and the row counts in the tests below
// build on that.
struct ReadBack : ::testing::Test {
    TestProgram t;
    ExportInputs in;

    void SetUp() override
    {
        // Tells the export that the analysis has been done, so it goes by the marks in the log,
        // and these rows carry none.
        t.prog.flags.Analyse_faite = true;
        t.prog.names.set("readback");
        // Only CW and SSB get a category. The FT8 row below has none, so its mode column in the
        // CSV file is expected empty while the ADIF record still says FT8.
        t.prog.bandMode.ModeTable[0] = {"CW", "CW"};
        t.prog.bandMode.ModeTable[1] = {"SSB", "SSB"};
        in.version = "17.2.1.0";
        // The trailing blank is deliberate data: it comes out again before the bracket in the
        // header, "(09/10/2025 )".
        in.buildDate = "09/10/2025 ";
        in.station.Operator = "F4XYZ";
        in.station.StationCall = "F4XYZ/P";
        in.station.Power = "5";
        in.station.Description = "KX2 EFHW";
        // Sends the chased reference to the QTH field as well: DL/AL-044 is expected both as "qth"
        // and as "koru_ref".
        in.station.tag(TagCombo::HisKoru).text = "<QTH>";
        // Turns on the parts of the comment field. With all of them available the first row gives
        // "Jürgen,JN58TD,S2S"; the second has neither a locator nor an own reference, so only the
        // name is left.
        in.station.CommentName = in.station.CommentLocator = in.station.CommentS2S = true;
        in.ownWwff = "FFF-0001";
        // Stands in for the country list. The own call is matched exactly, so "my_country" becomes
        // France only when the export asks with F4XYZ; F4XYZ/P would fall through to the empty
        // answer. Q9ZZ gets that empty answer on purpose.
        in.country = [](const QString& call) -> CountryValues {
            if (call == "F4XYZ")
                return {"France", "227"};
            if (call.startsWith("DL"))
                return {"Fed. Rep. of Germany", "230"};
            if (call.startsWith("G"))
                return {"England", "223"};
            return {};
        };
        auto row = [&](std::vector<std::pair<int, QString>> cells) { t.addQso(cells); };
        // The full row: it has both references, so it belongs in both ADIF and both CSV files and
        // counts as S2S, and its own WWFF reference takes it into the WWFF file too.
        row({{C::date, "05/03/2025"}, {C::time, "14:07"}, {C::mode, "CW"}, {C::band, "20M"}, {C::freq, "14.062"},
             {C::MY_KORU_REF, "F/AB-123"}, {C::MY_WFF, "FFF-0001"}, {C::My_locator, "JN03AA"}, {C::RSTR, "579"},
             {C::RSTS, "599"}, {C::His_Call, "DL1ABC"}, {C::His_KORU_REF, "DL/AL-044"}, {C::HIS_WFF, "DLFF-0002"},
             {C::His_locator, "JN58TD"}, {C::his_name, QString::fromUtf8("Jürgen")}, {C::distance, "1234 km"}});
        // Has no own reference and no own WWFF reference, so its records lack the "my_" reference
        // fields. The name holds "€", which has no ASCII form, and "<b:2>", which looks like an
        // ADIF tag; a reader that goes by the field length must pass over it as plain data.
        row({{C::date, "05/03/2025"}, {C::time, "14:09"}, {C::mode, "SSB"}, {C::band, "40m"}, {C::RSTR, "57"},
             {C::RSTS, "59"}, {C::His_Call, "G4ABC/P"}, {C::His_KORU_REF, "G/LD-008"},
             {C::his_name, QString::fromUtf8("Œdon € <b:2>x")}});
        // Has no chased reference, which keeps it out of the chaser files, and neither reports nor
        // a country, which shows how empty values are written.
        row({{C::date, "06/03/2025"}, {C::time, "08:00"}, {C::mode, "FT8"}, {C::band, "2M"},
             {C::MY_KORU_REF, "F/AB-123"}, {C::MY_WFF, "FFF-0001"}, {C::His_Call, "Q9ZZ"}});
        // Must turn up in none of the files; the record and row counts below would be one too high
        // if it did.
        row({{C::date, "06/03/2025"}, {C::time, "08:05"}, {C::mode, "CW"}, {C::band, "2M"}}); // no callsign
    }
};

// The ADIF files hold the log's values in ASCII: accents dropped, "?" for what has no ASCII form.
TEST_F(ReadBack, AdifFilesReadBackWithTheLogsValues)
{
    ASSERT_EQ(ExportLog(t.prog, in), ExportOutcome::Complete);

    // Station fields that are the same in each record, whichever QSO it holds.
    const Fields common = {{"operator", "F4XYZ"}, {"station_callsign", "F4XYZ/P"}, {"tx_pwr", "5"},
                           {"my_country", "France"}, {"my_rig", "KX2 EFHW"}};
    // Takes the map by value and adds the common fields. std::map::insert leaves a key that is
    // already there alone, so a record's own value would win over the common one.
    auto with = [&](Fields f) {
        f.insert(common.begin(), common.end());
        return f;
    };
    // Expected values after conversion: the date 05/03/2025 becomes 20250305, the time 14:07
    // becomes 1407, and "1234 km" loses its unit.
    const Fields dl1abc = with({{"qso_date", "20250305"},  {"time_on", "1407"},       {"mode", "CW"},
                                {"band", "20M"},           {"freq", "14.062"},        {"call", "DL1ABC"},
                                {"dxcc", "230"},           {"country", "Fed. Rep. of Germany"},
                                {"rst_rcvd", "579"},       {"rst_sent", "599"},       {"my_koru_ref", "F/AB-123"},
                                {"qth", "DL/AL-044"},      {"koru_ref", "DL/AL-044"}, {"my_sig", "WWFF"},
                                {"my_sig_info", "FFF-0001"}, {"sig", "WWFF"},         {"sig_info", "DLFF-0002"},
                                {"name", "Jurgen"}, {"gridsquare", "JN58TD"},
                                {"my_gridsquare", "JN03AA"}, {"distance", "1234"},
                                {"comment", "Jurgen,JN58TD,S2S"}});
    // One letter may become two: "Œdon €" turns into "OEdon ?". The row has no frequency, locator
    // or distance, and those fields are expected to be absent, not empty.
    const Fields g4abc = with({{"qso_date", "20250305"}, {"time_on", "1409"}, {"mode", "SSB"}, {"band", "40m"},
                               {"call", "G4ABC/P"}, {"dxcc", "223"}, {"country", "England"}, {"rst_rcvd", "57"},
                               {"rst_sent", "59"}, {"qth", "G/LD-008"}, {"koru_ref", "G/LD-008"},
                               {"name", "OEdon ? <b:2>x"}, {"comment", "OEdon ? <b:2>x"}});
    // Country, DXCC number and both reports are written even when empty, so they appear here with
    // "" while "name", "freq" and "comment" are missing altogether.
    const Fields q9zz = with({{"qso_date", "20250306"}, {"time_on", "0800"}, {"mode", "FT8"}, {"band", "2M"},
                              {"call", "Q9ZZ"}, {"dxcc", ""}, {"country", ""}, {"rst_rcvd", ""}, {"rst_sent", ""},
                              {"my_koru_ref", "F/AB-123"}, {"my_sig", "WWFF"}, {"my_sig_info", "FFF-0001"}});
    // The chaser file holds the same record without the own summit and own WWFF reference. Only
    // these keys go: "my_gridsquare" stays. The map is a copy, so the activator's expectation is
    // not changed.
    auto chaser = [](Fields f) {
        for (const char* k : {"my_koru_ref", "my_sig", "my_sig_info"})
            f.erase(k);
        return f;
    };
    // Records are listed in log order, which is the order the files must keep. Q9ZZ is missing
    // from the chaser list for want of a chased reference.
    const struct {
        const char* file;
        std::vector<Fields> records;
    } files[] = {{"Files/Activator/readback.adi", {dl1abc, g4abc, q9zz}},
                 {"Files/Chaser/readback.adi", {chaser(dl1abc), chaser(g4abc)}}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const QJsonObject doc = ReadWithClient("adif", t.dir.path() + f.file).object();
        EXPECT_TRUE(doc["header"].toObject()["text"].toString().startsWith(
            "ADIF Export from TARVEK  Version: 17.2.1.0 (09/10/2025 )"));
        const QJsonArray records = doc["records"].toArray();
        // Stops here on a wrong count, because the loop below uses the same index into the
        // expected records.
        ASSERT_EQ(records.size(), qsizetype(f.records.size()));
        for (qsizetype i = 0; i < records.size(); ++i) {
            const Fields got = FieldsOf(records[i].toObject());
            // Compares the whole map, so a surplus field fails the test just as a missing or
            // different one does.
            EXPECT_TRUE(got == f.records[size_t(i)]) << "record " << i << "\n got: " << Show(got)
                                                 << "\nwant: " << Show(f.records[size_t(i)]);
        }
    }
}

TEST_F(ReadBack, CsvFilesFollowTheUploadLayout)
{
    ASSERT_EQ(ExportLog(t.prog, in), ExportOutcome::Complete);

    const QStringList header = {"Signature",    "Call (activator)", "Full Reference (activator)",
                                "Date",         "Time",             "Band",
                                "Mode",         "Call (chaser)",    "Full Reference (chaser)",
                                "Comments"};
    // The exact spellings a band cell may have in the file, capitals included ("5MHZ" beside
    // "7MHz"). The log's own "20M", "40m" and "2M" are not among them, so a band copied over
    // unconverted fails.
    const QStringList bandLabels = {"1.8MHz", "3.5MHz", "5MHZ",  "7MHz",   "10MHz",   "14MHz",  "18MHz", "21MHz",
                                    "24MHz",  "28MHz",  "50MHz", "70MHz",  "144MHz",  "220MHz", "433MHz", "900MHz",
                                    "1240MHz", "2.3GHz", "3.4GHz", "5.6GHz", "10GHz", "24GHz"};
    // The year has two digits in this layout, against four in the log, and the anchors reject a
    // date such as 05/03/2025.
    const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d$"));
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d$"));
    // Expected columns, one entry for each data row. The empty mode belongs to the FT8 row, which
    // has no category in this fixture's table. Unlike the ADIF files, the CSV files keep accents
    // and "€".
    const struct {
        const char* file;
        QStringList calls, modes, comments;
    } files[] = {
        {"Files/Activator/readback.csv",
         {"DL1ABC", "G4ABC/P", "Q9ZZ"},
         {"CW", "SSB", ""},
         {QString::fromUtf8("Jürgen,JN58TD,S2S"), QString::fromUtf8("Œdon € <b:2>x"), ""}},
        {"Files/Chaser/readback.csv",
         {"DL1ABC", "G4ABC/P"},
         {"CW", "SSB"},
         {QString::fromUtf8("Jürgen,JN58TD,S2S"), QString::fromUtf8("Œdon € <b:2>x")}},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const QJsonArray rows = ReadWithClient("csv", t.dir.path() + f.file).array();
        // One more than the calls, for the header row.
        ASSERT_EQ(rows.size(), f.calls.size() + 1);
        QStringList got;
        for (const QJsonValue& v : rows[0].toArray())
            got << v.toString();
        EXPECT_EQ(got, header);
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QJsonArray r = rows[i].toArray();
            // A misplaced separator changes the field count, and the checks below address columns
            // by position, so the test stops here.
            ASSERT_EQ(r.size(), 10) << "row " << i;
            EXPECT_EQ(r[0].toString(), "v2");
            EXPECT_EQ(r[1].toString(), "F4XYZ/P");
            EXPECT_TRUE(date.match(r[3].toString()).hasMatch()) << r[3].toString().toStdString();
            EXPECT_TRUE(time.match(r[4].toString()).hasMatch()) << r[4].toString().toStdString();
            EXPECT_TRUE(bandLabels.contains(r[5].toString())) << r[5].toString().toStdString();
            // Row 0 is the header, so data row i belongs to entry i - 1.
            EXPECT_EQ(r[6].toString(), f.modes[i - 1]);
            EXPECT_EQ(r[7].toString(), f.calls[i - 1]);
            EXPECT_EQ(r[9].toString(), f.comments[i - 1]);
        }
    }

    // The file name joins operator, WWFF reference and the date of the first QSO. Q9ZZ was worked
    // a day later and is still in this same file.
    const QJsonArray wwff = ReadWithClient("csv", t.dir.path() + "Files/WFF/F4XYZ @ FFF-0001 2025-03-05.csv").array();
    ASSERT_EQ(wwff.size(), 3 + 1); // header, two rows with an own WWFF reference, EOF
    // Leaves out the last row, since the EOF line has a single field and not ten.
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_EQ(wwff[i].toArray().size(), 10) << "row " << i;
    EXPECT_EQ(wwff[1].toArray()[7].toString(), "DL1ABC");
    EXPECT_EQ(wwff[2].toArray()[7].toString(), "Q9ZZ");
    EXPECT_EQ(wwff[3].toArray(), QJsonArray{"EOF"});
}

// A comment with double quotes and commas and a callsign typed with a comma keep every field in
// its column for a CSV reader with every relaxation off, in all three CSV files.
TEST_F(ReadBack, QuotesAndCommasStayInTheirFieldsForAStrictCsvReader)
{
    EntryParse p;
    // Typed in small letters, while the lookup answers only to "G/LD-001": the locator is found
    // only if the parser has raised the reference to capitals first. The comma belongs to the
    // callsign and must not split it.
    ParseEntryLine(p, "ab,c 59 $g/ld-001", "SSB", [](const QString& ref) {
        return ref == "G/LD-001" ? QStringLiteral("IO84HL") : QString();
    });
    ASSERT_EQ(p.EntryErrorCode, 0);
    ASSERT_EQ(p.EntryCall, "AB,C");
    // Becomes the last row of each file, with a comma in the callsign and both quotes and a comma
    // in the name, so that quoting is tried in two columns of one line.
    t.addQso({{C::date, "07/03/2025"}, {C::time, "10:00"}, {C::mode, "SSB"}, {C::band, "20M"},
              {C::op, "F4XYZ"}, {C::station, "F4XYZ/P"}, {C::MY_KORU_REF, "F/AB-123"}, {C::MY_WFF, "FFF-0001"},
              {C::His_Call, p.EntryCall}, {C::His_KORU_REF, p.EntryHisRef}, {C::His_locator, p.EntryHisLocator},
              {C::his_name, "Bob \"Ace\",Jr"}, {C::RSTS, p.EntryRSTSent}, {C::RSTR, p.EntryRSTRcvd}});
    ASSERT_EQ(ExportLog(t.prog, in), ExportOutcome::Complete);

    const QString comment = "Bob \"Ace\",Jr,IO84HL,S2S";
    // Counts include the fixture's rows: three of them are in the activator file, two in the
    // chaser file and two in the WWFF file, each plus the new one. A commentField of -1 marks the
    // WWFF layout, which has no comment column.
    const struct {
        const char* file;
        int rows;      // data rows, the new one last
        int callField; // where the callsign stands
        int commentField;
    } files[] = {{"Files/Activator/readback.csv", 4, 7, 9},
                 {"Files/Chaser/readback.csv", 3, 7, 9},
                 {"Files/WFF/F4XYZ @ FFF-0001 2025-03-05.csv", 3, 7, -1}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const QJsonArray rows = ReadWithClient("csv-strict", t.dir.path() + f.file).array();
        // Expects the header and the data rows only, also for the WWFF file, so the one-field EOF
        // line is not among the rows here and each row can be held to ten fields.
        ASSERT_EQ(rows.size(), f.rows + 1);
        for (const QJsonValue& r : rows)
            EXPECT_EQ(r.toArray().size(), 10);
        const QJsonArray last = rows.last().toArray();
        EXPECT_EQ(last[f.callField].toString(), "AB,C");
        if (f.commentField >= 0) {
            EXPECT_EQ(last[f.commentField].toString(), comment);
            EXPECT_EQ(last[8].toString(), "G/LD-001");
        } else {
            EXPECT_EQ(last[2].toString(), "FFF-0001");
            // The WWFF layout closes each data row with EOR as its tenth field, so a field split
            // by a stray comma would push it out of this column.
            EXPECT_EQ(last[9].toString(), "EOR");
        }
    }
}

// Every ADIF file the program writes goes through the strict reader with every record
// accepted: a log of our own activator CSV file read back (it holds categories, not modes), a
// QSO in each mode of the shipped list, names beyond ASCII, summit, S2S, WWFF and chaser QSOs.
// The activator CSV file writes each mode's category.
TEST(StrictAdifReader, AcceptsEveryRecordOfBothFiles)
{
    const auto modes = ReadModeFile(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Cfg/Bands_Modes.txt"));
    ASSERT_TRUE(modes.has_value());
    // Fixes the length of the shipped list. The loop below makes one QSO per mode, so a mode added
    // to the file has to be acknowledged here.
    ASSERT_EQ(modes->modeNames.size(), 16);
    TestProgram t;
    t.prog.flags.Analyse_faite = true;
    t.prog.bandMode.ModeTable = modes->table;
    // The imported file gives the log its base name: the export below writes own.adi and own.csv.
    Charger_CSV(t.prog, t.dir.copyFixture("csv/own_activator_categories.csv", "Files/own.csv"), ImportPlace::Replace);
    ASSERT_EQ(t.prog.log.qsoCount(), 6);
    ExportInputs in;
    in.version = "17.2.1.0";
    in.buildDate = "09/10/2025 ";
    in.station.Operator = "F4XYZ";
    in.station.StationCall = "F4XYZ/P";
    in.station.Power = "5";
    in.station.Description = QString::fromUtf8("Poste portatif équipé");
    in.station.CommentName = in.station.CommentLocator = in.station.CommentS2S = true;
    in.ownWwff = "FFF-0001";
    in.country = [](const QString& call) -> CountryValues {
        return call.startsWith("DL") ? CountryValues{"Fed. Rep. of Germany", "230"} : CountryValues{"France", "227"};
    };
    // A name as typed and as the ADIF file must hold it. "ß" becomes two letters, and each of the
    // four Cyrillic letters becomes one "?".
    const char* const names[][2] = {{"Tomaž", "Tomaz"}, {"Jürgen", "Jurgen"}, {"Øyvind", "Oyvind"},
                                    {"Strauß", "Strauss"}, {"Иван", "????"}};
    // Starts with the modes expected for the six imported rows, in row order. The QStringList(6)
    // beside it holds six empty strings, because those rows have no name.
    QStringList wantModes = {"FT8", "SSTV", "CW", "SSB", "FM", "AM"};
    QStringList wantNames(6);
    for (qsizetype i = 0; i < modes->modeNames.size(); ++i) {
        // Steps of 2 and 3 run through the four pairings of own and chased summit in six QSOs: i =
        // 0 has both, 1 neither, 3 only the chased one and 4 only the own one. The steps of 4 and
        // 5 further down spread band, frequency, WWFF references and names over them in the same
        // way.
        const bool summit = i % 2 == 0;     // an activation, else a chaser QSO
        const bool hisSummit = i % 3 != 1; // with a chased summit: S2S from an own summit
        // The index is padded to two digits, so i = 7 gives 14:07 and the callsign DL7ABC; each
        // QSO has a callsign of its own and can be told apart in the file.
        t.addQso({{C::date, "06/03/2025"}, {C::time, QStringLiteral("14:%1").arg(i, 2, 10, QChar(u'0'))},
                  {C::mode, modes->modeNames[i]}, {C::band, i % 4 ? "20M" : "2M"}, {C::freq, i % 4 ? "14.062" : ""},
                  {C::RSTR, "59"}, {C::RSTS, "59"}, {C::His_Call, QStringLiteral("DL%1ABC").arg(i)},
                  {C::MY_KORU_REF, summit ? "F/AB-123" : ""}, {C::MY_WFF, i % 4 == 0 ? "FFF-0001" : ""},
                  {C::His_KORU_REF, hisSummit ? "DL/AL-044" : ""}, {C::HIS_WFF, i % 5 == 0 ? "DLFF-0002" : ""},
                  {C::My_locator, "JN03AA"}, {C::His_locator, "JN58TD"}, {C::distance, "1234 km"},
                  {C::his_name, QString::fromUtf8(names[i % 5][0])}});
        wantModes << modes->modeNames[i];
        wantNames << names[i % 5][1];
    }
    ASSERT_EQ(ExportLog(t.prog, in), ExportOutcome::Complete);

    const struct {
        const char* file;
        bool chaser;
    } files[] = {{"Files/Activator/own.adi", false}, {"Files/Chaser/own.adi", true}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const QJsonArray qsos = ReadWithClient("tcadif", t.dir.path() + f.file).object()["qsos"].toArray();
        // Counts records while the loop counts log rows. It moves only for rows the file should
        // hold, so the order of the records is checked along with their content.
        qsizetype q = 0;
        for (int row = 1; row <= t.prog.log.qsoCount(); ++row) {
            if (f.chaser && t.prog.log.cell(C::His_KORU_REF, row).isEmpty())
                continue;
            // Ends the test when the file has too few records; the check after the loop catches
            // too many.
            ASSERT_LT(q, qsos.size());
            const QJsonObject qso = qsos[q++].toObject();
            EXPECT_EQ(qso["CALL"].toString(), t.prog.log.cell(C::His_Call, row));
            // Log rows count from 1 and the lists from 0.
            EXPECT_EQ(qso["MODE"].toString(), wantModes[row - 1]);
            EXPECT_EQ(qso["NAME"].toString(), wantNames[row - 1]) << "row " << row;
        }
        EXPECT_EQ(q, qsos.size());
    }
    const QJsonArray csv = ReadWithClient("csv-strict", t.dir.path() + "Files/Activator/own.csv").array();
    ASSERT_EQ(csv.size(), t.prog.log.qsoCount() + 1);
    // All rows here have a callsign and an own summit is not asked of them, so CSV row and log row
    // have the same number, the header being row 0. The category is looked up from the mode
    // expected in the ADIF file.
    for (int row = 1; row <= t.prog.log.qsoCount(); ++row)
        EXPECT_EQ(csv[row].toArray()[6].toString(), ModeCategoryOf(modes->table, wantModes[row - 1])) << "row " << row;
}

} // namespace
