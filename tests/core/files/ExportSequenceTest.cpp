// The export sequence on disk: both ADIF files, the blocking-mark gate, the ".bak" step, the CSV
// steps and their conditions, the save report, the log-saved flag, and the per-month export.
#include "support/TestSupport.h"
#include "core/checks/CellChecks.h"
#include "core/files/Export.h"
#include "core/log/LogRow.h"
#include "platform/Errors.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <ostream>


namespace {

namespace C = TLogColumn;

// A plain struct and not a gtest fixture, so a test can build a new one for each case of a loop
// and start with an empty log, an empty folder and no messages.
struct ExportFixture {
    TestProgram t;
    ExportInputs in;
    std::vector<int> blockedRows;
    ExportFixture()
    {
        t.prog.msg.MSG_sauvegarde = "Sauvegarde";
        t.prog.msg.Msg_Err_corriger = "Corriger les erreurs";
        // The gate finds a blocking mark by its text in the error cell, so these texts must be set
        // and must differ from the harmless ones below ("VALID ?", "24H", "SAME").
        t.prog.msg.er_mon_koru = "REF ?";
        t.prog.msg.er_son_koru = "S REF ?";
        t.prog.msg.er_mon_locator = "MY LOC ?";
        t.prog.msg.er_son_locator = "HIS LOC ?";
        t.prog.msg.er_date = "DATE ?";
        t.prog.msg.er_mode = "MODE ?";
        t.prog.msg.er_ma_date = "VALID ?";
        t.prog.msg.er_24H = "24H";
        t.prog.msg.er_meme_KORU = "SAME";
        t.prog.msg.MSG_lignes_sans_indicatif = "%1 sans indicatif";
        t.prog.msg.MSG_lignes_sans_mois = "%1 sans mois";
        // Keeps the export from running its analysis, which would write the marks anew. Tests that
        // set marks by hand rely on this.
        t.prog.flags.Analyse_faite = true;
        in.station.Operator = "F4XYZ";
        in.station.StationCall = "F4XYZ/P";
        in.version = "17.2.1.0";
        in.buildDate = "09/10/2025 ";
        // The lambda holds this object's address, so a fixture must stay where it was built; a
        // copy would still record into the first one's list.
        in.showBlockedRow = [this](int r) { blockedRows.push_back(r); };
    }
    // Appends a QSO and returns its row, counted from 1. With the defaults it has an own summit
    // and no chased one, so it goes into the activator files and leaves the chaser ADIF file with
    // a header only.
    int add(const QString& call, const QString& myRef = "F/AB-123", const QString& hisRef = "",
            const QString& date = "05/03/2025")
    {
        return t.addQso({{C::His_Call, call}, {C::MY_KORU_REF, myRef}, {C::His_KORU_REF, hisRef}, {C::date, date},
                         {C::time, "14:07"}, {C::band, "20M"}, {C::mode, "CW"}});
    }
    ExportOutcome run() { return ExportLog(t.prog, in); }
    QByteArray file(const QString& rel) const { return t.dir.read(rel); }
    bool exists(const QString& rel) const { return QFile::exists(t.dir.path() + rel); }
    QStringList messages() const { return t.dialogs.texts("message"); }
};

// Counts end-of-record tags that are followed by a line end, so a record cut off before its end is
// not counted.
int Records(const QByteArray& adif)
{
    return int(adif.count("<EOR>\r\n"));
}

TEST(ExportSequence, WritesFiveFilesAndReports)
{
    ExportFixture f;
    f.in.ownWwff = "FFF-0001";
    f.add("DL1ABC", "F/AB-123", "DL/AL-044");
    f.add("G4XYZ");
    // Only the first of the two rows gets an own WWFF reference.
    f.t.prog.log.setCell(C::MY_WFF, 1, "FFF-0001");

    EXPECT_EQ(f.run(), ExportOutcome::Complete);

    EXPECT_EQ(Records(f.file("Files/Activator/noname.adi")), 2);
    EXPECT_EQ(Records(f.file("Files/Chaser/noname.adi")), 1);
    EXPECT_TRUE(f.file("Files/Activator/noname.adi").startsWith("ADIF Export from TARVEK  Version: 17.2.1.0 (09/10/2025 )\r\n"));
    // The pattern starts with the line end before a data row, so the header line is not counted
    // and the result is the number of QSOs.
    EXPECT_EQ(f.file("Files/Activator/noname.csv").count("\r\nv2,"), 2);
    EXPECT_EQ(f.file("Files/Chaser/noname.csv").count("\r\nv2,"), 1);
    const QByteArray wwff = f.file("Files/WFF/F4XYZ @ FFF-0001 2025-03-05.csv");
    // The EOF line closes the file with no line end after it.
    EXPECT_TRUE(wwff.endsWith(",EOR\r\nEOF")) << wwff.constData();
    EXPECT_TRUE(f.t.prog.flags.LogSaved);
    // The report lists the files in the order they are written. The name "noname" is what the log
    // has before a name is set.
    EXPECT_EQ(f.messages(), QStringList{"Sauvegarde\n\n--- noname.adi (/Activator)\n--- noname.adi (/Chaser)\n"
                                        "--- noname.csv (/Activator)\n--- noname.csv (/Chaser)\n"
                                        "--- F4XYZ @ FFF-0001 2025-03-05.csv (/WFF)"});
    EXPECT_TRUE(f.blockedRows.empty());
}

TEST(ExportSequence, ReportTextSeparatesLinesWithCarriageReturns)
{
    // An empty file name leaves out its line, while the ADIF name gives two lines, one for each
    // folder. The third argument is the activator CSV file, the fourth the chaser one and the
    // fifth the WWFF one.
    EXPECT_EQ(SaveReportText("OK", "log.adi", "", "log.csv", ""),
              "OK\r\r--- log.adi (/Activator)\r--- log.adi (/Chaser)\r--- log.csv (/Chaser)");
    EXPECT_EQ(SaveReportText("OK", "log.adi", "log.csv", "", "A @ B 2025-01-02.csv"),
              "OK\r\r--- log.adi (/Activator)\r--- log.adi (/Chaser)\r--- log.csv (/Activator)\r"
              "--- A @ B 2025-01-02.csv (/WFF)");
}

// Rows with an own WWFF reference and an empty WWFF field: still no WWFF file, but the report
// says how many rows no WWFF file holds.
TEST(ExportSequence, ReportNamesTheWwffRowsAnEmptyWwffFieldLeavesUnwritten)
{
    const struct {
        const char* name;
        QString field;     // the entry window's WWFF field
        int rowsWithRef;   // of three QSOs, the first ones with an own WWFF reference
        QString lastLine;  // of the report
    } cases[] = {
        {"empty field, two rows with a reference", "", 2,
         "--- 2 row(s) with an own WWFF reference not written: the WWFF field is empty (/WFF)"},
        {"empty field, no row with a reference", "", 0, "--- noname.csv (/Activator)"},
        {"field set: the file holds the rows", "FFF-0001", 2, "--- F4XYZ @ FFF-0001 2025-03-05.csv (/WFF)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f;
        f.in.ownWwff = c.field;
        // The inner add() makes the row and hands its number to setCell. With rowsWithRef = 2, the
        // QSOs 0 and 1 get a reference and QSO 2 gets an empty cell.
        for (int i = 0; i < 3; ++i)
            f.t.prog.log.setCell(C::MY_WFF, f.add(QStringLiteral("Q%1AA").arg(i)), i < c.rowsWithRef ? "FFF-0001" : "");
        EXPECT_EQ(f.run(), ExportOutcome::Complete);
        ASSERT_EQ(f.messages().size(), 1);
        // The notice stands after the file lines, so the last line shows it, or the last file
        // written when there is nothing to tell.
        EXPECT_EQ(f.messages().front().split(u'\n').last(), c.lastLine);
        // The folder may hold something only if the field was set, whatever the rows say.
        EXPECT_EQ(QDir(f.t.dir.path() + "Files/WFF").isEmpty(), c.field.isEmpty());
    }
}

// A row without callsign is in no ADIF or KORU CSV file: the save report counts such rows on a
// line of their own. A text that has lost its "%1" still gives the number.
TEST(ExportSequence, ReportCountsTheRowsWithoutCallsign)
{
    const struct {
        const char* name;
        int withoutCall;
        // Without "%1" there is no place to put the number, so it is expected in front: "2 sans
        // indicatif".
        QString text;
        QString lastLine; // of the report
    } cases[] = {
        {"none", 0, "%1 sans indicatif", "--- noname.csv (/Activator)"},
        {"one", 1, "%1 sans indicatif", "--- 1 sans indicatif"},
        {"two, text without its number", 2, "sans indicatif", "--- 2 sans indicatif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f;
        f.t.prog.msg.MSG_lignes_sans_indicatif = c.text;
        f.add("DL1ABC");
        // The rows without callsign stand between two good ones, so the check on G4XYZ shows that
        // the export skips them and does not stop there.
        for (int i = 0; i < c.withoutCall; ++i)
            f.add("");
        f.add("G4XYZ");
        EXPECT_EQ(f.run(), ExportOutcome::Complete);
        ASSERT_EQ(f.messages().size(), 1);
        EXPECT_EQ(f.messages().front().split(u'\n').last(), c.lastLine);
        QStringList calls;
        for (const QJsonValue& q :
             ReadWithClient("tcadif", f.t.dir.path() + "Files/Activator/noname.adi").object()["qsos"].toArray())
            calls << q.toObject()["CALL"].toString();
        EXPECT_EQ(calls, (QStringList{"DL1ABC", "G4XYZ"}));
        const QJsonArray csv = ReadWithClient("csv-strict", f.t.dir.path() + "Files/Activator/noname.csv").array();
        // The header and the two rows with a callsign.
        ASSERT_EQ(csv.size(), 3);
        EXPECT_EQ(csv[2].toArray()[7].toString(), QStringLiteral("G4XYZ"));
        EXPECT_TRUE(ReadWithClient("tcadif", f.t.dir.path() + "Files/Chaser/noname.adi").object()["qsos"].toArray().isEmpty());
    }
}

// A mode the ADIF files cannot carry is marked before they are written and left out of its
// record; the mark stops the CSV files, also where the analysis has written the marks anew. A
// row without callsign, in no ADIF file, is not marked.
TEST(ExportSequence, ModeOutsideAdifIsMarkedAndLeftOutOfTheAdifFiles)
{
    // Both values of "analysed" must lead to the same result: with false, the analysis rewrites
    // the error cells first, and the mode mark has to be there afterwards all the same. An empty
    // mode is marked like an unknown one, while "ssb" passes in small letters.
    const struct {
        const char* mode;
        bool analysed; // false: the export runs the analysis
        bool marked;
    } cases[] = {
        {"DATA", true, true}, {"OTHER", false, true}, {"USB", true, true}, {"", false, true},
        {"FT8", false, false}, {"ssb", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ExportFixture f;
        f.t.prog.flags.Analyse_faite = c.analysed;
        const int r = f.add("DL1ABC");
        f.t.prog.log.setCell(C::mode, r, c.mode);
        // A second row with a bad mode but no callsign. In the cases that are not marked, the
        // export can complete only if this row is passed over.
        const int noCall = f.add("");
        f.t.prog.log.setCell(C::mode, noCall, "DATA");

        EXPECT_EQ(f.run(), c.marked ? ExportOutcome::Blocked : ExportOutcome::Complete);

        // Compares the whole cell, so the mark must be there once and alone, with no second copy
        // from the analysis.
        EXPECT_EQ(f.t.prog.log.cell(C::error, r), c.marked ? ErrorMark("MODE ?") : QString());
        EXPECT_EQ(f.t.prog.log.cell(C::error, noCall), QString());
        const QByteArray adif = f.file("Files/Activator/noname.adi");
        // The QSO itself is kept: only its MODE field is left out, and the record still ends
        // properly.
        EXPECT_EQ(Records(adif), 1);
        EXPECT_EQ(adif.contains("<MODE:"), !c.marked) << adif.constData();
        EXPECT_EQ(f.exists("Files/Activator/noname.csv"), !c.marked);
    }
}

// With no rows there is no own or chased reference, which is what the two CSV files need. The ADIF
// files need no row, and the WWFF file needs only its field.
TEST(ExportSequence, EmptyLogGivesHeaderOnlyAdifFilesAndNoCsv)
{
    ExportFixture f;
    f.in.ownWwff = "FFF-0001";
    EXPECT_EQ(f.run(), ExportOutcome::Complete);
    const QByteArray act = f.file("Files/Activator/noname.adi");
    EXPECT_EQ(act.count("\r\n"), 4);
    EXPECT_TRUE(act.endsWith("<EOH>\r\n\r\n"));
    EXPECT_EQ(f.file("Files/Chaser/noname.adi").count("\r\n"), 4);
    EXPECT_FALSE(f.exists("Files/Activator/noname.csv"));
    EXPECT_FALSE(f.exists("Files/Chaser/noname.csv"));
    // The date parts of the name are empty, so only the two hyphens between them remain. The file
    // still has its header and its EOF line.
    EXPECT_EQ(f.file("Files/WFF/F4XYZ @ FFF-0001 --.csv"),
              "stationCall,operatorCall,reference,qsoDate,qsoTime,qsoBand,qsoMode,hunterCall,hunterRef,EOH\r\nEOF");
    EXPECT_EQ(f.messages(), QStringList{"Sauvegarde\n\n--- noname.adi (/Activator)\n--- noname.adi (/Chaser)\n"
                                        "--- F4XYZ @ FFF-0001 --.csv (/WFF)"});
}

TEST(ExportSequence, BlockingMarkInRowFiveOfTwenty)
{
    ExportFixture f;
    // Old files in all three places, to show that a blocked export neither overwrites nor renames
    // them.
    f.t.dir.write("Files/Activator/noname.csv", "old activator");
    f.t.dir.write("Files/Chaser/noname.csv", "old chaser");
    f.t.dir.write("Files/noname.csv", "old log csv");
    f.in.ownWwff = "FFF-0001";
    // Odd numbers get a chased reference: 10 of the 20 rows, and so 10 records in the chaser file.
    for (int i = 1; i <= 20; ++i)
        f.add(QStringLiteral("Q%1AA").arg(i), "F/AB-123", i % 2 ? "DL/AL-044" : "");
    // Row 3 has a harmless mark and must be passed over, row 5 has a blocking mark behind a
    // harmless one, and row 9 blocks too but comes later. Only row 5 may be shown.
    f.t.prog.log.setCell(C::error, 3, kDupeMark);
    f.t.prog.log.setCell(C::error, 5, kDupeMark + ErrorMark("HIS LOC ?"));
    f.t.prog.log.setCell(C::error, 9, ErrorMark("REF ?"));
    f.t.prog.flags.AppClosing = true; // the gate message shows also while closing

    EXPECT_EQ(f.run(), ExportOutcome::Blocked);

    // The gate comes after the ADIF files, so these are complete, the marked rows included.
    EXPECT_EQ(Records(f.file("Files/Activator/noname.adi")), 20);
    EXPECT_EQ(Records(f.file("Files/Chaser/noname.adi")), 10);
    EXPECT_EQ(f.blockedRows, std::vector<int>{5});
    EXPECT_EQ(f.messages(), QStringList{"Corriger les erreurs"});
    EXPECT_EQ(f.file("Files/Activator/noname.csv"), "old activator");
    EXPECT_EQ(f.file("Files/Chaser/noname.csv"), "old chaser");
    EXPECT_EQ(f.file("Files/noname.csv"), "old log csv");
    EXPECT_FALSE(f.exists("Files/noname.csv.bak"));
    EXPECT_TRUE(QDir(f.t.dir.path() + "Files/WFF").isEmpty());
    // The flag goes by the ADIF files: the log counts as saved although the CSV files were held
    // back.
    EXPECT_TRUE(f.t.prog.flags.LogSaved);
}

TEST(ExportSequence, WhichMarksBlock)
{
    struct Case {
        QString marks;
        bool blocks;
    };
    // The last case is not a formatted mark at all. It blocks because the gate looks for the text
    // anywhere in the cell.
    const std::vector<Case> cases = {
        {kDupeMark, false},
        {kBannedMark, false},
        {ErrorMark("VALID ?") + ErrorMark("24H") + ErrorMark("SAME") + kDupeMark, false},
        {ErrorMark("REF ?"), true},
        {ErrorMark("S REF ?"), true},
        {ErrorMark("MY LOC ?"), true},
        {ErrorMark("HIS LOC ?"), true},
        {ErrorMark("DATE ?"), true},
        {ErrorMark("MODE ?"), true},
        {"text holding MODE ? anywhere", true},
    };
    for (const Case& c : cases) {
        ExportFixture f;
        f.add("DL1ABC");
        f.add("G4XYZ");
        // The mark is put on the second row, so that the expected answer 2 cannot come from a
        // search that merely returns the first row.
        f.t.prog.log.setCell(C::error, 2, c.marks);
        // Rows count from 1, which leaves 0 free to say that nothing blocks.
        EXPECT_EQ(FirstBlockingRow(f.t.prog.log, f.t.prog.msg), c.blocks ? 2 : 0) << c.marks.toStdString();
        EXPECT_EQ(f.run(), c.blocks ? ExportOutcome::Blocked : ExportOutcome::Complete) << c.marks.toStdString();
        EXPECT_EQ(f.exists("Files/Activator/noname.csv"), !c.blocks) << c.marks.toStdString();
    }
}

// A mark a cell check gave outlives the analysis the export runs when the log has not been
// analysed: the gate stops at its row, on Save and at close, after both ADIF files, which leave
// out a locator that is no grid square and give no distance from it. A fault mended by a
// second check lets the export through.
TEST(ExportSequence, CellCheckMarkStopsTheExportAfterItsAnalysis)
{
    // The expected values are those after the checks and the export. A bad locator takes the
    // distance with it, and a summit not in the file leaves the own locator empty too, whereas an
    // unknown mode touches neither. In the mended case "jo62qm" comes out in capitals and the
    // distance is back at 876.
    const struct {
        const char* name;
        std::vector<std::pair<int, const char*>> typed; // cell and text, each confirmed in turn
        bool blocks;
        const char* grid;   // GRIDSQUARE of the record, "" for none
        const char* myGrid; // MY_GRIDSQUARE
        const char* distance;
    } cases[] = {
        {"his locator that is no locator", {{C::His_locator, "ZZ99ZZ"}}, true, "", "JN18EU", ""},
        {"own locator that is no locator", {{C::My_locator, "ZZ99ZZ"}}, true, "JO62QM", "", ""},
        {"own summit missing from the summit file", {{C::MY_KORU_REF, "F/ZZ-998"}}, true, "JO62QM", "", ""},
        {"mode the program does not know", {{C::mode, "RTTY"}}, true, "JO62QM", "JN18EU", "876"},
        {"his locator mended", {{C::His_locator, "ZZ99ZZ"}, {C::His_locator, "jo62qm"}}, false, "JO62QM", "JN18EU", "876"},
    };
    // Each case runs twice, since the gate must stop the export at close just as it does on Save.
    for (const auto& c : cases)
        for (const bool closing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (closing ? ", closing" : ", Save"));
            ExportFixture f;
            // Makes the export run its analysis. A mark from CheckLogCell would be lost here if
            // the analysis simply cleared the error cells.
            f.t.prog.flags.Analyse_faite = false;
            f.t.prog.flags.AppClosing = closing;
            // A good row first, so the row under test is row 2 and its record has index 1 in the
            // file.
            f.add("DL1ABC");
            const int r = f.add("DL9CC");
            LogTable& log = f.t.prog.log;
            // Good locators and their distance to start from; the texts typed below then spoil one
            // cell at a time.
            log.setCell(C::My_locator, r, "JN18EU");
            log.setCell(C::His_locator, r, "JO62QM");
            log.setCell(C::distance, r, "876 km");
            // Checks after each text and not once at the end: in the mended case the first check
            // has to leave its mark before the second one can take it away.
            for (const auto& [col, text] : c.typed) {
                log.setCell(col, r, QString::fromLatin1(text));
                CheckLogCell(f.t.prog, col, r);
            }

            EXPECT_EQ(f.run(), c.blocks ? ExportOutcome::Blocked : ExportOutcome::Complete);

            EXPECT_EQ(f.blockedRows, c.blocks ? std::vector<int>{r} : std::vector<int>{});
            if (c.blocks) {
                EXPECT_EQ(f.messages(), QStringList{"Corriger les erreurs"});
            } else {
                // Closing hides only the report of a finished export. The message of the gate,
                // checked above, comes in both runs.
                EXPECT_EQ(f.messages().size(), closing ? 0 : 1);
            }
            EXPECT_EQ(f.exists("Files/Activator/noname.csv"), !c.blocks);
            const QString distance = log.cell(C::distance, r);
            // Takes the number before the blank: "876 km" gives "876", and an empty cell gives "".
            EXPECT_EQ(distance.section(u' ', 0, 0), QString::fromLatin1(c.distance));
            const QJsonArray qsos =
                ReadWithClient("tcadif", f.t.dir.path() + "Files/Activator/noname.adi").object()["qsos"].toArray();
            ASSERT_EQ(qsos.size(), 2);
            const QJsonObject qso = qsos[1].toObject();
            EXPECT_EQ(qso["CALL"].toString(), QStringLiteral("DL9CC"));
            EXPECT_EQ(qso["GRIDSQUARE"].toString(), QString::fromLatin1(c.grid));
            // The reader gives no value for a field that is missing from the record, and
            // toString() turns that into "", which is how "left out" is written in the table.
            EXPECT_EQ(qso["MY_GRIDSQUARE"].toString(), QString::fromLatin1(c.myGrid));
            EXPECT_EQ(qso["DISTANCE"].toString(), QString::fromLatin1(c.distance));
            EXPECT_TRUE(ReadWithClient("tcadif", f.t.dir.path() + "Files/Chaser/noname.adi").object()["qsos"].toArray().isEmpty());
            if (!c.blocks) {
                EXPECT_EQ(ReadWithClient("csv-strict", f.t.dir.path() + "Files/Activator/noname.csv").array().size(), 3);
            }
        }
}

// QString::contains is true for an empty text, so a message left empty in a language file would
// match each row that has a mark unless the gate skips it. The harmless mark gives the cell some
// content to search in.
TEST(ExportSequence, EmptyMarkTextNeverBlocks)
{
    ExportFixture f;
    f.t.prog.msg.er_mon_koru.clear();
    f.add("DL1ABC");
    f.t.prog.log.setCell(C::error, 1, kDupeMark);
    EXPECT_EQ(FirstBlockingRow(f.t.prog.log, f.t.prog.msg), 0);
}

// Concerns the CSV file directly in Files/, not those in the subfolders: a save renames it to
// ".bak" and puts no new one in its place.
TEST(ExportSequence, BakStep)
{
    ExportFixture f;
    f.add("DL1ABC");
    f.t.dir.write("Files/noname.csv", "first");
    f.run();
    EXPECT_FALSE(f.exists("Files/noname.csv"));
    EXPECT_EQ(f.file("Files/noname.csv.bak"), "first");

    // A second save with a ".bak" present leaves the Files/ CSV file in place and goes on.
    f.t.dir.write("Files/noname.csv", "second");
    EXPECT_EQ(f.run(), ExportOutcome::Complete);
    // The first ".bak" is the older state and is not replaced, so the second file has to stay
    // under its own name.
    EXPECT_EQ(f.file("Files/noname.csv"), "second");
    EXPECT_EQ(f.file("Files/noname.csv.bak"), "first");
    // One line end for the header and one for the single QSO, so the second save has replaced the
    // file and not added to it.
    EXPECT_EQ(f.file("Files/Activator/noname.csv").count("\r\n"), 2);
    EXPECT_EQ(f.messages().size(), 2);
}

TEST(ExportSequence, CsvStepWithoutItsReferenceLeavesTheOldFile)
{
    ExportFixture f;
    f.t.dir.write("Files/Chaser/noname.csv", "old chaser");
    // A single blank as chased reference counts as none, so the chaser CSV step is skipped.
    f.add("DL1ABC", "F/AB-123", " ");
    f.run();
    EXPECT_EQ(f.file("Files/Chaser/noname.csv"), "old chaser");
    EXPECT_TRUE(f.file("Files/Activator/noname.csv").startsWith("Signature,"));
    // The skipped file is missing from the report as well, so the report does not claim a file
    // that is older than this save.
    EXPECT_EQ(f.messages(), QStringList{"Sauvegarde\n\n--- noname.adi (/Activator)\n--- noname.adi (/Chaser)\n"
                                        "--- noname.csv (/Activator)"});
}

TEST(ExportSequence, ClosingShowsNoReport)
{
    ExportFixture f;
    f.add("DL1ABC");
    f.t.prog.flags.AppClosing = true;
    EXPECT_EQ(f.run(), ExportOutcome::Complete);
    EXPECT_TRUE(f.exists("Files/Activator/noname.csv"));
    EXPECT_TRUE(f.messages().isEmpty());
}

TEST(ExportSequence, WwffNameWithSlashesStaysInWffFolder)
{
    ExportFixture f;
    // The slashes in both parts of the name become hyphens: "F/F4XYZ/P" gives "F-F4XYZ-P" and
    // "../FFF-0001" gives "..-FFF-0001". With no separator left, the dots are just part of a file
    // name.
    f.in.station.Operator = "F/F4XYZ/P";
    f.in.ownWwff = "../FFF-0001";
    f.add("DL1ABC");
    f.t.prog.log.setCell(C::MY_WFF, 1, "FFF-0001");
    EXPECT_EQ(f.run(), ExportOutcome::Complete);
    EXPECT_EQ(QDir(f.t.dir.path() + "Files/WFF").entryList(QDir::Files),
              QStringList{"F-F4XYZ-P @ ..-FFF-0001 2025-03-05.csv"});
    // Nothing may have landed one folder up, in Files/ itself.
    EXPECT_EQ(QDir(f.t.dir.path() + "Files").entryList(QDir::Files), QStringList{});
}

TEST(ExportSequence, FailedAdifWriteLeavesTheLogUnsaved)
{
    ExportFixture f;
    f.add("DL1ABC");
    // Gives the first step an old file to replace, so the check further down can tell a new file
    // from an untouched one.
    f.t.dir.write("Files/Activator/noname.adi", "previous activator file");
    // A folder where the chaser file belongs: the chaser file cannot be written.
    QDir().mkpath(f.t.dir.path() + "Files/Chaser/noname.adi");
    EXPECT_THROW(f.run(), FileError);
    // Both ADIF files have to be written before the log counts as saved; one of them is not
    // enough.
    EXPECT_FALSE(f.t.prog.flags.LogSaved);
    // The activator file comes first and already holds the new record: an export that fails later
    // does not bring the previous file back.
    EXPECT_EQ(Records(f.file("Files/Activator/noname.adi")), 1);
    EXPECT_FALSE(f.exists("Files/Activator/noname.csv"));
    EXPECT_TRUE(f.messages().isEmpty());
}

TEST(ExportSequence, FailedCsvWriteKeepsTheOldFileWhole)
{
    ExportFixture f;
    f.in.ownWwff = "FFF-0001";
    f.add("DL1ABC");
    f.t.prog.log.setCell(C::MY_WFF, 1, "FFF-0001");
    // A folder with the name of the WWFF file makes the last step fail.
    QDir().mkpath(f.t.dir.path() + "Files/WFF/F4XYZ @ FFF-0001 2025-03-05.csv");
    EXPECT_THROW(f.run(), FileError);
    // The ADIF files were written before the failure, so the flag is set although the export ended
    // with an exception and showed no report.
    EXPECT_TRUE(f.t.prog.flags.LogSaved);
    EXPECT_TRUE(f.exists("Files/Activator/noname.csv"));
    EXPECT_TRUE(f.messages().isEmpty());
    EXPECT_TRUE(QDir(f.t.dir.path() + "Files/WFF").entryList(QDir::Files).isEmpty()); // no temporary left
}

// The files are made side by side but take their places in order: a file that cannot be
// written stops the export at its place, the files before it are whole, the files after it
// are not written, and no temporary file is left in any folder.
TEST(ExportSequence, FailedWriteStopsAtItsPlaceInTheOrder)
{
    // The order in which the files must take their places. The checks below use the index, so a
    // change in the order of the export has to be made here too.
    const QStringList order = {"Files/Activator/noname.adi", "Files/Chaser/noname.adi", "Files/Activator/noname.csv",
                               "Files/Chaser/noname.csv", "Files/WFF/F4XYZ @ FFF-0001 2025-03-05.csv"};
    for (int failing = 0; failing < order.size(); ++failing) {
        SCOPED_TRACE(order[failing].toStdString());
        ExportFixture f;
        f.in.ownWwff = "FFF-0001";
        // Needs both references, and the WWFF reference set next, so that none of the five files
        // is skipped for another reason.
        f.add("DL1ABC", "F/AB-123", "DL/AL-044");
        f.t.prog.log.setCell(C::MY_WFF, 1, "FFF-0001");
        QDir().mkpath(f.t.dir.path() + order[failing]); // a folder where the file belongs
        EXPECT_THROW(f.run(), FileError);
        // Index 0 and 1 are the ADIF files. A failure there leaves the flag unset; from index 2 on
        // both are written and it is set.
        EXPECT_EQ(f.t.prog.flags.LogSaved, failing >= 2);
        for (int i = 0; i < order.size(); ++i)
            if (i != failing) {
                // With failing = 3, files 0 to 2 must exist and file 4 must not. File 3 itself is
                // passed over, because the folder standing in its place would count as existing.
                EXPECT_EQ(f.exists(order[i]), i < failing) << order[i].toStdString();
            }
        // Hidden files are listed too, so a temporary file whose name begins with a dot would be
        // found.
        for (const char* dir : {"Files/Activator", "Files/Chaser", "Files/WFF"})
            for (const QString& name : QDir(f.t.dir.path() + dir).entryList(QDir::Files | QDir::Hidden))
                EXPECT_FALSE(name.contains(".tarvek-tmp.")) << dir << "/" << name.toStdString();
        EXPECT_TRUE(f.messages().isEmpty());
    }
}

TEST(ExportByMonth, MonthsOfTwoYearsEachInItsOwnFile)
{
    ExportFixture f;
    f.t.prog.names.set("summit");
    // The dates are out of order, two QSOs share March 2024, January comes in two years and one
    // QSO has no date. Grouping by month number alone, or keeping the order of the log, would give
    // a different result.
    f.add("Q1MAR", "F/AB-123", "", "10/03/2024");
    f.add("Q1JAN", "F/AB-123", "", "02/01/2025");
    f.add("Q1MAY", "F/AB-123", "", "20/05/2024");
    f.add("Q2MAR", "F/AB-123", "", "11/03/2024");
    f.add("Q1NOD", "F/AB-123", "", "");
    f.add("Q2JAN", "F/AB-123", "", "03/01/2024");
    // Copies all rows, the empty one at the end included, while the log is still whole. The check
    // at the end compares against this copy.
    const std::vector<LogTable::Row> before = [&] {
        std::vector<LogTable::Row> rows;
        for (int r = 1; r < f.t.prog.log.rowCount(); ++r)
            rows.push_back(f.t.prog.log.row(r));
        return rows;
    }();
    int beeps = 0;
    QStringList seen;
    // The first function is called once for each month, while the log holds only that month's rows
    // and the file names carry the month. It looks at this state and then runs the real export on
    // it.
    ExportByMonth(
        f.t.prog,
        [&] {
            QString calls;
            for (int r = 1; r < f.t.prog.log.trailingRow(); ++r)
                calls += f.t.prog.log.cell(C::nr, r) + ":" + f.t.prog.log.cell(C::His_Call, r) + " ";
            // The reduced log must still end in an empty row like any other log.
            EXPECT_TRUE(f.t.prog.log.row(f.t.prog.log.trailingRow()) == LogTable::Row{});
            seen << f.t.prog.names.ADIFFileName + " " + calls.trimmed();
            f.run();
        },
        [&] { ++beeps; });

    // Sorted by year first and then by month. The row numbers start again at 1 in each month, and
    // rows of one month keep their order: Q1MAR stands before Q2MAR.
    EXPECT_EQ(seen, (QStringList{"summit_01_2024.adi 1:Q2JAN", "summit_03_2024.adi 1:Q1MAR 2:Q2MAR",
                                 "summit_05_2024.adi 1:Q1MAY", "summit_01_2025.adi 1:Q1JAN"}));
    // One more than the four month exports.
    EXPECT_EQ(beeps, 5);
    for (const QString name : {"summit_01_2024", "summit_03_2024", "summit_05_2024", "summit_01_2025"}) {
        EXPECT_TRUE(f.exists("Files/Activator/" + name + ".adi")) << name.toStdString();
        EXPECT_TRUE(f.exists("Files/Activator/" + name + ".csv")) << name.toStdString();
    }
    EXPECT_EQ(Records(f.file("Files/Activator/summit_03_2024.adi")), 2);
    EXPECT_TRUE(f.file("Files/Activator/summit_01_2025.csv").contains("Q1JAN"));
    // Both QSOs are from a January, and the year keeps them in separate files.
    EXPECT_FALSE(f.file("Files/Activator/summit_01_2025.csv").contains("Q2JAN"));
    // A report for each month, then the QSO without date, in no month's files, is counted.
    ASSERT_EQ(f.messages().size(), 5);
    EXPECT_EQ(f.messages().last(), "1 sans mois");

    // The full log and its names are back.
    EXPECT_EQ(f.t.prog.names.LogBaseName, "summit");
    EXPECT_EQ(f.t.prog.names.ADIFFileName, "summit.adi");
    EXPECT_EQ(f.t.prog.names.CSVFileName, "summit.csv");
    // The copy starts at row 1, so row 0 makes up the difference.
    ASSERT_EQ(f.t.prog.log.rowCount(), int(before.size()) + 1);
    for (int r = 1; r < f.t.prog.log.rowCount(); ++r)
        EXPECT_TRUE(f.t.prog.log.row(r) == before[size_t(r - 1)]) << "row " << r;
    EXPECT_TRUE(f.t.prog.flags.LogSaved);
}

// The log holds only one month's rows when the exception comes, so the full log and the names have
// to be put back on the way out and not just after the last month. Failing on the second call
// shows this after one month has already gone through.
TEST(ExportByMonth, ErrorPutsTheLogAndNamesBack)
{
    ExportFixture f;
    f.t.prog.names.set("summit");
    f.add("Q1MAR", "F/AB-123", "", "10/03/2024");
    f.add("Q1MAY", "F/AB-123", "", "20/05/2024");
    int runs = 0;
    EXPECT_THROW(ExportByMonth(
                     f.t.prog,
                     [&] {
                         if (++runs == 2)
                             throw FileError("disk full");
                     },
                     {}),
                 FileError);
    EXPECT_EQ(f.t.prog.names.ADIFFileName, "summit.adi");
    // Both QSOs are back, and the later one is in row 2 again as before.
    EXPECT_EQ(f.t.prog.log.qsoCount(), 2);
    EXPECT_EQ(f.t.prog.log.cell(C::His_Call, 2), "Q1MAY");
}

// With no QSO there is no month, so the export function is not called and the flag for a saved log
// stays unset. The two rows left are row 0 and the empty row at the end.
TEST(ExportByMonth, EmptyLogExportsNothing)
{
    ExportFixture f;
    int runs = 0;
    ExportByMonth(f.t.prog, [&] { ++runs; }, {});
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(f.t.prog.flags.LogSaved);
    EXPECT_EQ(f.t.prog.log.rowCount(), 2);
}

// Empty text is no error and gives a fixed base value, 30/12/1899 or 00:00. Other text must have
// the right separators and be a real date or time: day and month may have one digit and seconds
// may be missing, but 31/02/2024 and 25:00 throw and are not carried over into the next month or
// day.
TEST(LogDateTime, Conversions)
{
    EXPECT_EQ(StrToLogDate(""), QDate(1899, 12, 30));
    EXPECT_EQ(StrToLogDate("15/03/2024"), QDate(2024, 3, 15));
    EXPECT_EQ(StrToLogDate("5/3/2024"), QDate(2024, 3, 5));
    EXPECT_THROW(StrToLogDate("15-03-2024"), ConversionError);
    EXPECT_THROW(StrToLogDate("31/02/2024"), ConversionError);
    EXPECT_EQ(StrToLogTime(""), QTime(0, 0));
    EXPECT_EQ(StrToLogTime("14:25"), QTime(14, 25));
    EXPECT_EQ(StrToLogTime("14:25:30"), QTime(14, 25, 30));
    EXPECT_THROW(StrToLogTime("1425"), ConversionError);
    EXPECT_THROW(StrToLogTime("25:00"), ConversionError);
}

} // namespace
