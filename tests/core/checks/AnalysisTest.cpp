// The full log analysis, the compaction and the two clean-up commands.
#include "support/TestSupport.h"
#include "core/checks/Analysis.h"
#include "core/lookups/Names.h"
#include <gtest/gtest.h>
#include <map>


namespace {

namespace C = TLogColumn;
using Cells = std::vector<std::pair<int, QString>>;

// The summit file of these checks (tests/fixtures/summits_checks.csv): F/AB-001 JN18EU and
// G/LD-001 IO84IK valid to 2099, F/AB-002 expired 31/05/2025, F/AB-003 valid from 01/07/2025,
// F/AB-009 with a valid-from that is not a date.

// Records what the analysis shows.
class RecordingHooks : public LogWindowHooks {
public:
    // Kept apart from the hooks, which belong to the program, and from the progress bars, which
    // belong to the analysis, so the record can still be read once a bar is gone.
    struct Log {
        std::vector<int> maxima;
        std::vector<int> positions;
        int closed = 0;
        int hidden = 0;
        int counts = 0;
    };
    explicit RecordingHooks(Log& log) : m_log(log) {}
    std::unique_ptr<Progress> openProgress(int maximum) override
    {
        m_log.maxima.push_back(maximum);
        // The caller owns the bar, and the window counts as closed when the caller lets go of it.
        return std::make_unique<Bar>(m_log);
    }
    void hideErrorCaption() override { ++m_log.hidden; }
    void showErrorCount() override { ++m_log.counts; }

private:
    struct Bar : Progress {
        explicit Bar(Log& l) : log(l) {}
        // Counting in the destructor catches every way out of the analysis, an early stop on an
        // error included.
        ~Bar() override { ++log.closed; }
        void setPosition(int p) override { log.positions.push_back(p); }
        Log& log;
    };
    Log& m_log;
};

struct AnalysisProgram {
    TestProgram t;
    RecordingHooks::Log shown;
    // Lays down the summit file and an empty names file before any analysis runs. With markTexts
    // false the mark texts stay as TestProgram sets them.
    explicit AnalysisProgram(bool markTexts = true)
    {
        t.dir.copyFixture(QStringLiteral("summits_checks.csv"), QStringLiteral("Summits/Summits_REF.csv"));
        t.dir.write(QStringLiteral("Cfg/KORUNames.XDT"), "KORU names\r\nCALL\tNAME\r\n");
        // Short texts keep the expected marks readable: ErrorMark turns SK into " -SK-". The two
        // locator marks and the mode mark are left to the test that needs them.
        if (markTexts) {
            MessageTexts& m = t.prog.msg;
            m.er_ma_date = QStringLiteral("MA");
            m.er_mon_koru = QStringLiteral("MK");
            m.er_son_koru = QStringLiteral("SK");
            m.er_date = QStringLiteral("DT");
            m.er_24H = QStringLiteral("24H");
            m.er_meme_KORU = QStringLiteral("MEME");
        }
        t.prog.windowHooks = std::make_unique<RecordingHooks>(shown);
    }
    int add(const Cells& cells) { return t.addQso(cells); }
    // Column first, then row, as in LogTable; row 0 is the header, so the first QSO is row 1.
    const QString& cell(int col, int row) const { return t.prog.log.cell(col, row); }
};

TEST(Analysis, MarksEveryRowByItsRules)
{
    AnalysisProgram p;
    // Stored before the analysis, which fills the name column from this file for the rows of
    // G4XYZ.
    StoreOperatorName(p.t.prog.namesFile, QStringLiteral("G4XYZ"), QStringLiteral("BOB"));
    // Matched as a part of the call with its case: XB4D/P is banned by it and xb4d is not.
    p.t.prog.BannedCallsign = QStringLiteral("B4D");
    struct Row {
        const char* name;
        Cells cells;
        QString marks;    // column 20 afterwards
        QString myLoc;    // column 10 afterwards
        QString hisLoc;   // column 16 afterwards
    };
    const QString d1 = QStringLiteral("01/06/2025");
    // The order of the rows matters, since the chaser rule looks back. Row 2 is marked because row
    // 1 has the same summit and day, although the calls differ; row 3 is a day later and stays
    // clear. Row 15 is marked because of row 14, so a banned row still counts as the first chase.
    const Row rows[] = {
        {"chaser, first of the day", {{C::date, d1}, {C::His_Call, "G4XYZ"}, {C::His_KORU_REF, "G/LD-001"}, {C::My_locator, "JN18EU"}, {C::error, " - DUPE"}},
         "", "JN18EU", "IO84IK"},
        {"same summit, same day", {{C::date, d1}, {C::His_Call, "G4ABC"}, {C::His_KORU_REF, "G/LD-001"}}, " -24H(Chaser)-", "", "IO84IK"},
        {"same summit, next day", {{C::date, "02/06/2025"}, {C::His_Call, "G4ABC"}, {C::His_KORU_REF, "G/LD-001"}}, "", "", "IO84IK"},
        {"other summit on its valid-to day", {{C::date, "31/05/2025"}, {C::His_KORU_REF, "F/AB-002"}}, "", "", "JN18DT"},
        {"other summit after its validity", {{C::date, d1}, {C::His_KORU_REF, "F/AB-002"}}, " -DT-", "", "JN18DT"},
        {"own summit on its valid-from day", {{C::date, "01/07/2025"}, {C::MY_KORU_REF, "F/AB-003"}}, "", "JN18CS", ""},
        {"own summit before its validity", {{C::date, "30/06/2025"}, {C::MY_KORU_REF, "F/AB-003"}, {C::My_locator, "AA00AA"}}, " -MK-", "JN18CS", ""},
        {"own summit unknown: no mark, locator kept", {{C::date, d1}, {C::MY_KORU_REF, "F/ZZ-998"}, {C::My_locator, "JN18EU"}}, "", "JN18EU", ""},
        {"other summit unknown: locator kept", {{C::date, d1}, {C::His_KORU_REF, "F/ZZ-999"}, {C::His_locator, "IO91WM"}}, " -SK-", "", "IO91WM"},
        {"both ends on one summit", {{C::date, "05/06/2025"}, {C::MY_KORU_REF, "F/AB-001"}, {C::His_KORU_REF, "F/AB-001"}}, " -MEME-", "JN18EU", "JN18EU"},
        {"same summit differing in blanks", {{C::date, "05/06/2025"}, {C::MY_KORU_REF, "F/AB-001"}, {C::His_KORU_REF, "F/AB-001 "}}, "", "JN18EU", "JN18EU"},
        {"date that is no date", {{C::date, "hier"}, {C::His_KORU_REF, "G/LD-001"}, {C::MY_KORU_REF, "F/AB-002"}}, " -MA-", "JN18DT", "IO84IK"},
        {"undated row is skipped", {{C::His_Call, "G4XYZ"}, {C::His_KORU_REF, "F/ZZ-999"}, {C::error, " - DUPE"}}, " - DUPE", "", ""},
        {"banned", {{C::date, "03/06/2025"}, {C::His_Call, "XB4D/P"}, {C::His_KORU_REF, "G/LD-001"}, {C::My_locator, "JN18EU"}, {C::distance, "1 km"}, {C::error, " -MA-"}},
         " - banned", "JN18EU", ""},
        {"chased after a banned row", {{C::date, "03/06/2025"}, {C::His_Call, "G4XYZ"}, {C::His_KORU_REF, "G/LD-001"}}, " -24H(Chaser)-", "", "IO84IK"},
        {"banned is case-sensitive", {{C::date, "04/06/2025"}, {C::His_Call, "xb4d"}}, "", "", ""},
    };
    // All rows go into one log and are analysed in one run, so a row added in the middle can
    // change the marks of later rows and moves the fixed row numbers used below.
    for (const Row& r : rows)
        p.add(r.cells);

    ASSERT_TRUE(AnalyseLog(p.t.prog));
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].name);
        const int r = i + 1;
        // Old marks are written anew for dated rows: the DUPE of row 1 goes, while the undated row
        // 13 keeps its own.
        EXPECT_EQ(p.cell(C::error, r), rows[i].marks);
        // A known summit's locator replaces the typed one even outside the validity dates: row 7
        // is marked MK and its AA00AA still becomes JN18CS.
        EXPECT_EQ(p.cell(C::My_locator, r), rows[i].myLoc);
        // Row 11 gets JN18EU although its reference ends in a blank, so the summit is looked up
        // without the blank; the same-summit comparison takes the texts as they stand and sets no
        // mark.
        EXPECT_EQ(p.cell(C::His_locator, r), rows[i].hisLoc);
    }
    // Distance and name complete the analysed rows; the banned row keeps its own.
    EXPECT_EQ(p.cell(C::distance, 1), QStringLiteral("734 km"));
    EXPECT_EQ(p.cell(C::his_name, 1), QStringLiteral("BOB"));
    // Row 2 has his locator from the summit but none of its own, and a distance needs both.
    EXPECT_EQ(p.cell(C::distance, 2), QString());
    // A value put in beforehand, which shows that the analysis neither works out nor clears the
    // distance of a banned row.
    EXPECT_EQ(p.cell(C::distance, 14), QStringLiteral("1 km"));
    EXPECT_EQ(p.cell(C::his_name, 14), QString());
    EXPECT_EQ(p.cell(C::his_name, 15), QStringLiteral("BOB"));
    // The call is G4XYZ, whose name is known, so the empty cell comes from the missing date alone.
    EXPECT_EQ(p.cell(C::his_name, 13), QString()); // skipped

    // The progress window: maximum the row count, one position per dated row, closed at the end;
    // the caption hidden meanwhile and the count shown after.
    const int rowCount = p.t.prog.log.rowCount();
    EXPECT_EQ(p.shown.maxima, std::vector<int>{rowCount});
    std::vector<int> dated;
    // Runs up to the trailing row as well, which has no date and so adds no position.
    for (int r = 1; r < rowCount; ++r)
        if (!p.cell(C::date, r).isEmpty())
            dated.push_back(r);
    EXPECT_EQ(p.shown.positions, dated);
    EXPECT_EQ(p.shown.closed, 1);
    EXPECT_EQ(p.shown.hidden, 1);
    EXPECT_EQ(p.shown.counts, 1);
}

// The marks of the cell checks that the analysis does not test itself stay while the row
// still shows their fault; a mark whose fault is gone goes. No distance comes from a text that
// is no locator.
TEST(Analysis, KeepsTheCellChecksMarksWhileTheirFaultStays)
{
    AnalysisProgram p;
    MessageTexts& m = p.t.prog.msg;
    // These three texts are the ones the AnalysisProgram constructor leaves alone; set here, they
    // cannot be part of one another or of its short texts.
    m.er_mon_locator = QStringLiteral("MLOC");
    m.er_son_locator = QStringLiteral("HLOC");
    m.er_mode = QStringLiteral("MODE");
    p.t.prog.BannedCallsign = QStringLiteral("B4D");
    const QString d = QStringLiteral("01/06/2025");
    // Built with ErrorMark, as the program does, so an expected cell is a plain joining of marks:
    // hloc followed by kBannedMark.
    const QString hloc = ErrorMark(QStringLiteral("HLOC")), mloc = ErrorMark(QStringLiteral("MLOC"));
    const QString mk = ErrorMark(QStringLiteral("MK")), mode = ErrorMark(QStringLiteral("MODE"));
    struct Row {
        const char* name;
        Cells cells;
        QString marks;    // column 20 afterwards
        QString distance; // column 19 afterwards
    };
    // ZZ99ZZ has the shape of a locator, but the first pair of letters ends at R, so it is no grid
    // square. Emptying his locator keeps its mark, while emptying the own summit clears MK. Four
    // characters get no new mark, yet an own locator of four keeps the mark it had; neither gives
    // a distance.
    const Row rows[] = {
        {"his locator that is no locator", {{C::My_locator, "JO62QM"}, {C::His_locator, "ZZ99ZZ"}, {C::distance, "13441 km"}, {C::error, hloc}},
         hloc, ""},
        {"his locator mended since", {{C::My_locator, "JO62QM"}, {C::His_locator, "JN18EU"}, {C::error, hloc + kDupeMark}}, "", "876 km"},
        {"his locator emptied", {{C::My_locator, "JO62QM"}, {C::error, hloc}}, hloc, ""},
        {"his locator taken from his summit", {{C::My_locator, "JO62QM"}, {C::His_KORU_REF, "F/AB-001"}, {C::His_locator, "ZZ99ZZ"}, {C::error, hloc}},
         "", "876 km"},
        {"his locator no grid square, never checked (a reloaded log)", {{C::My_locator, "JO62QM"}, {C::His_locator, "ZZ99ZZ"}, {C::distance, "13441 km"}},
         hloc, ""},
        {"own locator no grid square, never checked", {{C::My_locator, "JO62Q"}, {C::His_locator, "JN18EU"}}, mloc, ""},
        {"grid square of four characters, never checked: no mark", {{C::My_locator, "JO62QM"}, {C::His_locator, "JN18"}}, "", ""},
        {"own locator too short", {{C::My_locator, "JO62"}, {C::His_locator, "JN18EU"}, {C::error, mloc}}, mloc, ""},
        {"own summit not in the summit file", {{C::MY_KORU_REF, "F/ZZ-998"}, {C::error, mk}}, mk, ""},
        {"own summit emptied", {{C::error, mk}}, "", ""},
        {"own summit found since", {{C::MY_KORU_REF, "F/AB-001"}, {C::My_locator, "AA00AA"}, {C::error, mk + mloc}}, "", ""},
        {"mode the program does not know", {{C::mode, "RTTY"}, {C::error, mode}}, mode, ""},
        {"mode mended since", {{C::mode, "CW"}, {C::error, mode}}, "", ""},
        {"kept in front of the analysis' own marks", {{C::His_KORU_REF, "F/ZZ-999"}, {C::My_locator, "JO6"}, {C::error, mloc}},
         mloc + ErrorMark(QStringLiteral("SK")), ""},
        {"mark that lost its leading blank", {{C::My_locator, "JO6"}, {C::error, mloc.mid(1)}}, mloc, ""},
        {"banned", {{C::His_Call, "B4D"}, {C::His_locator, "ZZ99ZZ"}, {C::error, hloc + ErrorMark(QStringLiteral("MA"))}},
         hloc + kBannedMark, ""},
    };
    for (const Row& r : rows) {
        Cells cells = r.cells;
        // Every row needs a date or the analysis would skip it. Sharing one day is harmless here,
        // as no two rows chase the same summit.
        cells.push_back({C::date, d});
        p.add(cells);
    }

    ASSERT_TRUE(AnalyseLog(p.t.prog));
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].name);
        // A kept mark stands once and in its normal form: one that had lost its leading blank
        // comes back with it.
        EXPECT_EQ(p.cell(C::error, i + 1), rows[i].marks);
        // An old distance does not survive a locator that is no grid square: 13441 km becomes
        // empty, while mended locators give 876 km.
        EXPECT_EQ(p.cell(C::distance, i + 1), rows[i].distance);
    }
}

TEST(Analysis, DefaultMarkTextsLetEveryMarkThrough)
{
    // The built-in texts hold none of each other, so a row that already has a mark still gets
    // the chaser and same-summit marks.
    AnalysisProgram p(false);
    const MessageTexts& m = p.t.prog.msg;
    const QString d = QStringLiteral("01/06/2025");
    p.add({{C::date, d}, {C::His_KORU_REF, "F/ZZ-999"}});
    // Earns three marks in one cell: the summit is unknown, it was chased the same day in the row
    // above, and it is the own summit too. An unknown summit therefore counts for the chaser rule
    // as well.
    p.add({{C::date, d}, {C::His_KORU_REF, "F/ZZ-999"}, {C::MY_KORU_REF, "F/ZZ-999"}});
    p.add({{C::date, d}, {C::His_KORU_REF, "G/LD-001"}});
    p.add({{C::date, d}, {C::His_KORU_REF, "G/LD-001"}});
    ASSERT_TRUE(AnalyseLog(p.t.prog));
    // The suffix goes inside the mark, before the closing dash, as in " -24H(Chaser)-".
    const QString chaser = ErrorMark(m.er_24H + QStringLiteral("(Chaser)"));
    EXPECT_EQ(p.cell(C::error, 1), ErrorMark(m.er_son_koru));
    // Fixes the order of the marks within a cell as well: unknown summit, chaser, same summit.
    EXPECT_EQ(p.cell(C::error, 2), ErrorMark(m.er_son_koru) + chaser + ErrorMark(m.er_meme_KORU));
    EXPECT_EQ(p.cell(C::error, 3), QString());
    EXPECT_EQ(p.cell(C::error, 4), chaser);
}

TEST(Analysis, LevelTwoAnalysesFrenchCallsWithAKnownSummitOnly)
{
    AnalysisProgram p;
    // A table of two countries set by hand instead of loaded; CountryCount has to be set with it
    // to match its length.
    p.t.prog.country.CountryTable = {{"F", "F", "EU", "France", "227"}, {"G", "G", "EU", "England", "223"}};
    p.t.prog.country.CountryCount = 2;
    p.t.prog.flags.Mode_fnt = 2;
    const QString d = QStringLiteral("01/06/2025");
    // French call and known summit, so the row is analysed: the DUPE goes and DT comes, as
    // F/AB-002 ended on 31/05/2025. The blanks around the reference do not hinder the lookup.
    p.add({{C::date, d}, {C::His_Call, "F4ABC"}, {C::His_KORU_REF, " F/AB-002 "}, {C::error, " - DUPE"}});
    // Same summit and day but an English call, so marks, locator and distance must all stay
    // untouched.
    p.add({{C::date, d}, {C::His_Call, "G4XYZ"}, {C::His_KORU_REF, "F/AB-002"}, {C::error, " - DUPE"}, {C::distance, "5 km"}});
    p.add({{C::date, d}, {C::His_Call, "F4ABC"}, {C::His_KORU_REF, "F/ZZ-999"}, {C::error, " -old-"}});
    ASSERT_TRUE(AnalyseLog(p.t.prog));
    EXPECT_EQ(p.cell(C::error, 1), QStringLiteral(" -DT-"));
    EXPECT_EQ(p.cell(C::His_locator, 1), QStringLiteral("JN18DT"));
    EXPECT_EQ(p.cell(C::error, 2), QStringLiteral(" - DUPE"));
    EXPECT_EQ(p.cell(C::His_locator, 2), QString());
    EXPECT_EQ(p.cell(C::distance, 2), QStringLiteral("5 km"));
    // At this level a French call with an unknown summit is passed over, where the general level
    // would have replaced the old mark by SK.
    EXPECT_EQ(p.cell(C::error, 3), QStringLiteral(" -old-"));
}

TEST(Analysis, BadValidityDateStopsAtItsRow)
{
    AnalysisProgram p;
    const QString d = QStringLiteral("01/06/2025");
    p.add({{C::date, d}, {C::His_KORU_REF, "F/ZZ-999"}, {C::error, " - DUPE"}});
    // The summit's valid-from is not a date, which ends the whole run with one error dialog and a
    // false result.
    p.add({{C::date, d}, {C::His_KORU_REF, "F/AB-009"}, {C::error, " -old-"}});
    p.add({{C::date, d}, {C::His_KORU_REF, "F/ZZ-999"}, {C::error, " -old-"}});
    EXPECT_FALSE(AnalyseLog(p.t.prog));
    // Rows before the bad one keep their new marks; the run is not undone.
    EXPECT_EQ(p.cell(C::error, 1), QStringLiteral(" -SK-"));
    // The failing row still has its old mark, so its marks are not cleared before the validity
    // check has passed.
    EXPECT_EQ(p.cell(C::error, 2), QStringLiteral(" -old-"));
    EXPECT_EQ(p.cell(C::error, 3), QStringLiteral(" -old-"));
    EXPECT_EQ(p.t.dialogs.texts("error").size(), 1);
    // The progress window is closed on the early stop too, but the error count is not shown.
    EXPECT_EQ(p.shown.closed, 1);
    EXPECT_EQ(p.shown.counts, 0);
}

TEST(Analysis, LogWithoutDatedRows)
{
    AnalysisProgram p;
    p.add({{C::His_Call, "G4XYZ"}, {C::error, " - DUPE"}});
    p.t.prog.flags.LogSaved = true;
    ASSERT_TRUE(AnalyseLog(p.t.prog));
    EXPECT_EQ(p.cell(C::error, 1), QStringLiteral(" - DUPE"));
    // The maximum is the full row count: header, one QSO and trailing row make 3.
    EXPECT_EQ(p.shown.maxima, std::vector<int>{3});
    EXPECT_TRUE(p.shown.positions.empty());
    EXPECT_EQ(p.shown.closed, 1);
    EXPECT_EQ(p.shown.counts, 1);
    // A run that found no dated row does not make a saved log count as changed.
    EXPECT_TRUE(p.t.prog.flags.LogSaved);
}

// Calls of the QSOs of a log, in order.
QStringList Calls(const LogTable& log)
{
    QStringList out;
    // Stops before the trailing row, the empty one kept for the next entry, so the list holds the
    // stored QSOs alone.
    for (int r = 1; r < log.trailingRow(); ++r)
        out << log.cell(C::His_Call, r);
    return out;
}

TEST(Compaction, DropsExactlyTheSelectedRows)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> rows; // call, marks
        QStringList kept;
    };
    const Case cases[] = {
        {"rows 2 and 4 of 5 marked", {{"A", ""}, {"B", " - DUPE"}, {"C", ""}, {"D", " -MD-"}, {"E", ""}}, {"A", "C", "E"}},
        {"blanks are no mark", {{"A", "   "}, {"B", ""}}, {"A", "B"}},
        {"every row marked", {{"A", " - banned"}, {"B", " -x-"}}, {}},
        {"empty log", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        for (const auto& [call, marks] : c.rows)
            t.addQso({{C::His_Call, call}, {C::error, marks}, {C::date, "01/06/2025"}});
        t.prog.flags.LogSaved = true;
        // Gives the number of rows dropped: 2 for the first case, where three of five are kept.
        const int dropped = RemoveMarkedQsos(t.prog);
        const LogTable& log = t.prog.log;
        EXPECT_EQ(dropped, int(c.rows.size()) - int(c.kept.size()));
        EXPECT_EQ(Calls(log), c.kept);
        // The two extra rows are the header and the trailing row, which remain even when every QSO
        // is dropped or the log was empty.
        ASSERT_EQ(log.rowCount(), int(c.kept.size()) + 2);
        // Includes the trailing row, which has the next free number: with three QSOs kept it is
        // numbered 4.
        for (int r = 1; r < log.rowCount(); ++r)
            EXPECT_EQ(log.cell(C::nr, r), QString::number(r));
        EXPECT_EQ(log.row(log.trailingRow())[C::His_Call], QString());
        // The second copy of the log has to follow the compaction and lose the same rows.
        EXPECT_EQ(Calls(t.prog.Grille_Mem), c.kept);
        // The log counts as unsaved only when a row really went.
        EXPECT_EQ(t.prog.flags.LogSaved, dropped == 0);

        // A second run finds nothing more and adds no row.
        t.prog.flags.LogSaved = true;
        EXPECT_EQ(RemoveMarkedQsos(t.prog), 0);
        EXPECT_EQ(log.rowCount(), int(c.kept.size()) + 2);
        EXPECT_TRUE(t.prog.flags.LogSaved);
    }
}

TEST(Compaction, KeepsAndRenumbersAQsoWithoutNumber)
{
    TestProgram t;
    t.addQso({{C::His_Call, "A"}, {C::error, " -x-"}});
    t.addQso({{C::His_Call, "B"}});
    t.addQso({{C::His_Call, "C"}});
    // Blanks in the number column must not make the row look empty, or the compaction would lose C
    // along with the marked A.
    t.prog.log.setCell(C::nr, 3, QStringLiteral("  "));
    RemoveMarkedQsos(t.prog);
    EXPECT_EQ(Calls(t.prog.log), (QStringList{"B", "C"}));
    // C moved from row 3 to row 2 and took its number from the new place.
    EXPECT_EQ(t.prog.log.cell(C::nr, 2), QStringLiteral("2"));
}

TEST(Compaction, SelectKeepsTheQsosWithAChasedSummit)
{
    AnalysisProgram p;
    const QString d = QStringLiteral("01/06/2025");
    p.add({{C::date, d}, {C::His_Call, "A"}, {C::His_KORU_REF, "G/LD-001"}, {C::error, " - DUPE"}});
    p.add({{C::date, d}, {C::His_Call, "B"}});
    // A reference of blanks alone is not empty, so this QSO stays while B, with no reference at
    // all, is dropped.
    p.add({{C::date, d}, {C::His_Call, "C"}, {C::His_KORU_REF, "   "}});
    p.add({{C::date, d}, {C::His_Call, "D"}, {C::His_KORU_REF, "G/LD-001"}});
    p.add({{C::date, d}, {C::His_Call, "A"}, {C::His_KORU_REF, "G/LD-001"}});
    p.t.prog.flags.LogSaved = true;
    p.t.prog.flags.Analyse_faite = false;
    ASSERT_TRUE(SelectChasedSummitQsos(p.t.prog));
    EXPECT_EQ(Calls(p.t.prog.log), (QStringList{"A", "C", "D", "A"}));
    EXPECT_EQ(p.cell(C::nr, 3), QStringLiteral("3"));
    // The analysis ran on what is left, then the duplicate rule.
    EXPECT_EQ(p.cell(C::His_locator, 1), QStringLiteral("IO84IK"));
    // The old DUPE is gone because the analysis rewrites the marks first, and this is the first
    // QSO with A that day.
    EXPECT_EQ(p.cell(C::error, 1), QString());
    EXPECT_EQ(p.cell(C::error, 3), QStringLiteral(" -24H(Chaser)-"));
    // Both rules hit the last row: the summit was chased earlier that day, and A was worked at it
    // before. D in the row above is a new call and gets the chaser mark alone.
    EXPECT_EQ(p.cell(C::error, 4), QStringLiteral(" -24H(Chaser)- - DUPE"));
    // Several steps run within the command, but the error count is shown once.
    EXPECT_EQ(p.shown.counts, 1);
    EXPECT_FALSE(p.t.prog.flags.LogSaved);
    // The command runs the analysis, yet this flag is still false afterwards, so it does not tell
    // whether that run took place.
    EXPECT_FALSE(p.t.prog.flags.Analyse_faite);
}

} // namespace
