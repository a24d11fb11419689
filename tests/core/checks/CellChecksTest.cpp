// The checks of a confirmed log cell, the error count and the search for the next marked row.
#include "support/TestSupport.h"
#include "core/checks/Analysis.h"
#include "core/checks/CellChecks.h"
#include "core/log/LogSort.h"
#include "core/lookups/Names.h"
#include "core/entry/ModeTable.h"
#include "platform/Errors.h"
#include <gtest/gtest.h>
#include <map>


namespace {

namespace C = TLogColumn;

// The summit file of these checks (tests/fixtures/summits_checks.csv): F/AB-001 JN18EU and
// G/LD-001 IO84IK valid to 2099, F/AB-002 expired 31/05/2025, F/AB-003 valid from 01/07/2025,
// F/AB-009 with a valid-from that is not a date.

void SetMarkTexts(MessageTexts& m)
{
    // The cases below write a mark as this text between dashes with a blank in front, so "MK"
    // shows up as " -MK-" in the error column. Changing a text here breaks each expectation that
    // spells out its mark.
    m.er_mon_koru = QStringLiteral("MK");
    m.er_son_koru = QStringLiteral("SK");
    m.er_mon_locator = QStringLiteral("ML");
    m.er_son_locator = QStringLiteral("SL");
    m.er_date = QStringLiteral("DT");
    m.er_mode = QStringLiteral("MD");
    // RunCases compares the shown message with this same literal, so the two have to stay equal.
    m.MSG_f_invalide = QStringLiteral("Fréquence invalide");
}

// A program with its files in place and two logged QSOs: a fixed one that no check should touch,
// and one built from the given cells. Each case makes its own, so marks, names and messages from
// one case can't leak into the next.
struct CheckProgram {
    TestProgram t;
    // The row number that addQso returned for the given cells. Checks go to this row, while row 1
    // stands for the rest of the log.
    int row = 0;
    explicit CheckProgram(const std::map<int, QString>& cells)
    {
        // The fixture is copied to the name Summits/Summits_REF.csv inside the test directory. Its
        // validity dates decide which cases expect a -DT- mark, so editing the fixture can change
        // results here.
        t.dir.copyFixture(QStringLiteral("summits_checks.csv"), QStringLiteral("Summits/Summits_REF.csv"));
        // The names file starts with just its two heading lines, so a name that a test finds later
        // must have been stored by that test.
        t.dir.write(QStringLiteral("Cfg/KORUNames.XDT"), "KORU names\r\nCALL\tNAME\r\n");
        SetMarkTexts(t.prog.msg);
        t.addQso({{C::His_Call, "F4OLD"}, {C::date, "01/01/2025"}}); // a row before, untouched
        // addQso takes a list of pairs, while the cases use a map. The map allows one text per
        // column and hands the pairs over in ascending column order.
        std::vector<std::pair<int, QString>> v(cells.begin(), cells.end());
        row = t.addQso(v);
    }
};

using Cells = std::map<int, QString>;

// One confirmed cell and its outcome. The after cells hold just the differences: a column left out
// must keep its text, so an empty after list means that the check may change nothing in the row.
struct CellCase {
    const char* name;
    int col;            // the confirmed column
    Cells before;       // the row's cells before Enter
    Cells after;        // cells that must hold these texts afterwards (others unchanged)
    // Left out, this is a null string, which compares equal to an empty one. Cases that write ""
    // and cases that omit it therefore ask for the same thing: no band taken over.
    QString bandName = {}; // the band the entry window must take
    bool refused = false; // MSG_f_invalide shown
};

// Runs each case in a fresh program and checks four things: the returned band name, the messages,
// every column of the confirmed row, and the row that should stay untouched.
void RunCases(const std::vector<CellCase>& cases)
{
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        CheckProgram p(c.before);
        // Both rows are read back from the log before the check runs, so the comparison is with
        // what the log held rather than with the case's own cell list.
        const LogTable::Row rowBefore = p.t.prog.log.row(p.row);
        const LogTable::Row otherBefore = p.t.prog.log.row(1);
        const CellCheckResult result = CheckLogCell(p.t.prog, c.col, p.row);
        EXPECT_EQ(result.bandName, c.bandName);
        // The whole list of messages is compared. A refused frequency must give exactly one
        // message, and an accepted one must give none.
        EXPECT_EQ(p.t.dialogs.texts("message"),
                  c.refused ? QStringList{QStringLiteral("Fréquence invalide")} : QStringList{});
        // Going through all columns catches a check that writes into a cell the case does not
        // mention.
        for (int col = 0; col < kLogColumns; ++col) {
            const auto it = c.after.find(col);
            const QString expected = it != c.after.end() ? it->second : rowBefore[size_t(col)];
            EXPECT_EQ(p.t.prog.log.cell(col, p.row), expected) << "column " << col;
        }
        EXPECT_EQ(p.t.prog.log.row(1), otherBefore);
    }
}

TEST(CellChecks, Frequency)
{
    // The band cell says 40M in each frequency case, and no case lists it as changed. A frequency
    // on another band is thus reported through the returned bandName, with the band cell itself
    // left alone.
    const Cells base = {{C::band, "40M"}, {C::mode, "CW"}};
    // Copies the base cells on each call, so one case's frequency does not carry over to the next.
    auto with = [&](const char* f) {
        Cells c = base;
        c[C::freq] = QString::fromUtf8(f);
        return c;
    };
    // Frequencies are in MHz: 1.85 gives 160m, while 1850 is refused. Commas become points before
    // the number is read, and the cell keeps that change even on refusal: "14,0,7" ends as
    // "14.0.7" with a message. Band ends belong to the band, as 3.5 and 3.8 both give 80m, and 4.1
    // lies in a gap.
    RunCases({
        {"comma becomes a point, 20 m", C::freq, with("14,074"), {{C::freq, "14.074"}}, "20m"},
        {"160 m", C::freq, with("1.85"), {}, "160m"},
        {"kHz are refused", C::freq, with("1850"), {}, "", true},
        {"between bands", C::freq, with("4.1"), {}, "", true},
        {"lower end included", C::freq, with("3.5"), {}, "80m"},
        {"upper end included", C::freq, with("3.8"), {}, "80m"},
        {"above 6 m", C::freq, with("50.2"), {}, "", true},
        {"not a number keeps its point", C::freq, with("14,0,7"), {{C::freq, "14.0.7"}}, "", true},
        {"empty", C::freq, with(""), {}, "", true},
        {"70 cm with a comma", C::freq, with("432,2"), {{C::freq, "432.2"}}, "70cm"},
        {"highest band", C::freq, with("24048"), {}, "1.25cm"},
    });
}

TEST(CellChecks, ModeAndLocators)
{
    // A failed check puts its mark at the front and drops an older copy: " -ML- -MD- - DUPE"
    // becomes " -MD- -ML- - DUPE". A passed check removes its own mark and leaves the others. The
    // distance is filled in when both locators are usable, emptied when the confirmed one is bad,
    // and kept when the confirmed one is good but the other is missing.
    RunCases({
        {"lower-case mode accepted as typed", C::mode, {{C::mode, "ssb"}, {C::error, " -MD- - DUPE"}},
         {{C::error, " - DUPE"}}},
        {"mode outside the categories", C::mode, {{C::mode, "FT8"}}, {{C::error, " -MD-"}}},
        {"mark already there moves to the front", C::mode, {{C::mode, "FT8"}, {C::error, " -ML- -MD- - DUPE"}},
         {{C::error, " -MD- -ML- - DUPE"}}},
        {"own locator valid: distance", C::My_locator,
         {{C::My_locator, "jn18eu"}, {C::His_locator, "IO91WM"}, {C::error, " -ML-"}},
         {{C::error, ""}, {C::distance, "346 km"}}},
        {"own locator valid, other one missing: distance kept", C::My_locator,
         {{C::My_locator, "JN18EU"}, {C::distance, "12 km"}}, {}},
        {"own locator invalid", C::My_locator, {{C::My_locator, "JN18"}, {C::His_locator, "IO91WM"}, {C::distance, "346 km"}},
         {{C::error, " -ML-"}, {C::distance, ""}}},
        {"other locator empty", C::His_locator, {{C::My_locator, "JN18EU"}, {C::distance, "346 km"}},
         {{C::error, " -SL-"}, {C::distance, ""}}},
        {"other locator valid", C::His_locator,
         {{C::My_locator, "JN18EU"}, {C::His_locator, "IO91WM"}, {C::error, " -SL- -ML-"}},
         {{C::error, " -ML-"}, {C::distance, "346 km"}}},
        {"a column without a check", C::RSTR, {{C::RSTR, "5x9"}, {C::error, " -MD-"}}, {}},
    });
}

// The categories that are no ADIF mode (DATA, OTHER) are marked as the export marks them.
TEST(CellChecks, ModeCellAcceptsEveryModeOfTheShippedListAndTheCategoriesThatAreAdifModes)
{
    // The list is read from the source tree, so a mode added to the shipped file is tested here
    // without touching this test.
    const auto modes = ReadModeFile(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Cfg/Bands_Modes.txt"));
    // This has to stop the test on failure, because the next line dereferences the result.
    ASSERT_TRUE(modes.has_value());
    QStringList accepted = modes->modeNames;
    // The mixed spellings "ft8", "Sstv" and "cw" show that the mode is compared without regard to
    // case.
    accepted << "AM" << "CW" << "FM" << "SSB" << "ft8" << "Sstv" << "cw";
    for (const QString& mode : accepted) {
        // The row starts out marked. Acceptance is then visible as the mark going away, which a
        // check that did nothing could not produce, and the duplicate note has to survive.
        CheckProgram p({{C::mode, mode}, {C::error, " -MD- - DUPE"}});
        // The check is handed just the program, so the shipped table must be in place before the
        // call.
        p.t.prog.bandMode.ModeTable = modes->table;
        CheckLogCell(p.t.prog, C::mode, p.row);
        EXPECT_EQ(p.t.prog.log.cell(C::error, p.row), QStringLiteral(" - DUPE")) << mode.toStdString();
        EXPECT_EQ(p.t.prog.log.cell(C::mode, p.row), mode);
    }
    // Names of no table entry, and an empty cell, which the unused table entries must not match.
    for (const char* mode : {"JS8", "DIGITALVOI", "", " FT8", "USB", "DATA", "OTHER", "data"}) {
        // Entry 15 is emptied on a copy so that the table surely has an unused entry. Without one,
        // the empty mode cell would not prove that blank entries are skipped.
        ModeTableArray table = modes->table;
        table[15] = {};
        CheckProgram p({{C::mode, QString::fromLatin1(mode)}});
        p.t.prog.bandMode.ModeTable = table;
        CheckLogCell(p.t.prog, C::mode, p.row);
        EXPECT_EQ(p.t.prog.log.cell(C::error, p.row), QStringLiteral(" -MD-")) << '"' << mode << '"';
    }
}

TEST(CellChecks, SummitReferences)
{
    // A found summit writes its locator, clears the marks for reference and locator on that side,
    // and updates the distance. An unknown one empties both locator and distance. Validity
    // includes both end days: F/AB-002 ends on 31/05/2025, so a QSO that day passes and one on
    // 01/06/2025 gets -DT-. With no other summit to compare, confirming the date leaves an
    // existing -DT- mark alone.
    RunCases({
        {"own summit found", C::MY_KORU_REF,
         {{C::MY_KORU_REF, "f/ab-001"}, {C::His_locator, "IO91WM"}, {C::error, " -MK- -ML-"}},
         {{C::My_locator, "JN18EU"}, {C::error, ""}, {C::distance, "346 km"}}},
        {"own summit unknown", C::MY_KORU_REF,
         {{C::MY_KORU_REF, "F/ZZ-999"}, {C::My_locator, "JN18EU"}, {C::His_locator, "IO91WM"}, {C::distance, "346 km"}},
         {{C::My_locator, ""}, {C::distance, ""}, {C::error, " -MK-"}}},
        {"own summit emptied: a chaser QSO keeps its locator", C::MY_KORU_REF,
         {{C::My_locator, "JN18EU"}, {C::His_locator, "IO91WM"}, {C::error, " -MK-"}},
         {{C::error, ""}, {C::distance, "346 km"}}},
        {"other summit found, date inside", C::His_KORU_REF,
         {{C::date, "01/06/2025"}, {C::His_KORU_REF, "G/LD-001"}, {C::My_locator, "JN18EU"}, {C::error, " -SK- -SL- -DT-"}},
         {{C::His_locator, "IO84IK"}, {C::error, ""}, {C::distance, "734 km"}}},
        {"other summit on its valid-from day", C::His_KORU_REF,
         {{C::date, "01/06/2002"}, {C::His_KORU_REF, "G/LD-001"}}, {{C::His_locator, "IO84IK"}}},
        {"other summit on its valid-to day", C::His_KORU_REF,
         {{C::date, "31/05/2025"}, {C::His_KORU_REF, "F/AB-002"}, {C::error, " -DT-"}},
         {{C::His_locator, "JN18DT"}, {C::error, ""}}},
        {"other summit the day after its validity", C::His_KORU_REF,
         {{C::date, "01/06/2025"}, {C::His_KORU_REF, "F/AB-002"}, {C::error, " - DUPE"}},
         {{C::His_locator, "JN18DT"}, {C::error, " -DT- - DUPE"}}},
        {"other summit before its validity", C::His_KORU_REF,
         {{C::date, "30/06/2025"}, {C::His_KORU_REF, "F/AB-003"}}, {{C::His_locator, "JN18CS"}, {C::error, " -DT-"}}},
        {"other summit unknown", C::His_KORU_REF,
         {{C::His_KORU_REF, "F/AB-004"}, {C::His_locator, "IO91WM"}, {C::My_locator, "JN18EU"}, {C::distance, "346 km"}},
         {{C::His_locator, ""}, {C::distance, ""}, {C::error, " -SK-"}}},
        {"other summit emptied: only its mark goes", C::His_KORU_REF,
         {{C::His_locator, "IO91WM"}, {C::error, " -SK- -DT-"}}, {{C::error, " -DT-"}}},
        {"date inside the other summit's validity", C::date,
         {{C::date, "15/05/2025"}, {C::His_KORU_REF, "F/AB-002"}, {C::error, " -DT-"}}, {{C::error, ""}}},
        {"date after the other summit's validity", C::date,
         {{C::date, "02/06/2025"}, {C::His_KORU_REF, "F/AB-002"}}, {{C::error, " -DT-"}}},
        {"date without another summit", C::date, {{C::date, "02/06/2025"}, {C::error, " -DT-"}}, {}},
    });
}

// A log marked by the cell checks and sorted by date and time: correcting each marked cell
// clears its mark, the row's first mark with its leading blank too, and so does a mark that a
// work file of an earlier version holds without that blank.
TEST(CellChecks, MarksOfASortedLogClearWhenTheirCellsAreCorrected)
{
    struct Case {
        // Doubles as the key by which the row is found again, since sorting may change its row
        // number.
        const char* call;
        int col;
        Cells bad;   // besides date, time and call
        Cells fixed; // the corrected cells
    };
    const Case cases[] = {
        {"Q1MK", C::MY_KORU_REF, {{C::MY_KORU_REF, "F/ZZ-999"}}, {{C::MY_KORU_REF, "F/AB-001"}}},
        {"Q1SK", C::His_KORU_REF, {{C::His_KORU_REF, "F/AB-004"}}, {{C::His_KORU_REF, "G/LD-001"}}},
        {"Q1ML", C::My_locator, {{C::My_locator, "JN18"}}, {{C::My_locator, "JN18EU"}}},
        {"Q1SL", C::His_locator, {{C::His_locator, "IO91"}}, {{C::His_locator, "IO91WM"}}},
        {"Q1DT", C::date, {{C::date, "02/06/2025"}, {C::His_KORU_REF, "F/AB-002"}}, {{C::date, "15/05/2025"}}},
        {"Q1MD", C::mode, {{C::mode, "FT8X"}}, {{C::mode, "CW"}}},
    };
    // The program's own row is not in byCall, so the loop after the sort passes over it.
    CheckProgram p({{C::His_Call, "Q1ZZZ"}, {C::date, "01/01/2025"}});
    std::map<QString, const Case*> byCall;
    // Counting down from 59 enters the rows latest first, so they do not already stand in time
    // order when the sort runs.
    int minute = 59;
    for (const Case& c : cases) {
        Cells cells = {{C::date, "01/06/2025"}, {C::time, QStringLiteral("10:%1").arg(minute--)}, {C::His_Call, c.call}};
        // These overwrite the defaults above. For Q1DT the date 01/06/2025 becomes 02/06/2025,
        // which is after the end of F/AB-002.
        for (const auto& [col, text] : c.bad)
            cells[col] = text;
        const int row = p.t.addQso(std::vector<std::pair<int, QString>>(cells.begin(), cells.end()));
        // The Q1DT row is marked by confirming the summit reference and later cleared by
        // confirming the date, so a -DT- mark set through one column must be removable through the
        // other.
        CheckLogCell(p.t.prog, c.col == C::date ? C::His_KORU_REF : c.col, row);
        // A fresh mark starts with a blank. Checking this before the sort makes sure that the rows
        // start in the state the test is about.
        ASSERT_TRUE(p.t.prog.log.cell(C::error, row).startsWith(u' ')) << c.call;
        // The pointer stays valid because the cases array lives until the end of the test.
        byCall[c.call] = &c;
    }
    // A row of a work file written after an earlier version's sort.
    const int stored = p.t.addQso({{C::date, "01/06/2025"}, {C::time, "09:00"}, {C::His_Call, "Q1OLD"},
                                   {C::My_locator, "JN18"}, {C::error, "-ML- -SL-"}});
    // "IO91" is too short for a locator, as in the Q1SL case, so both marks stored in this row
    // match its cells.
    p.t.prog.log.setCell(C::His_locator, stored, "IO91");

    SortLogByDateTime(p.t.prog.log);

    for (int row = 1; row <= p.t.prog.log.qsoCount(); ++row) {
        const auto it = byCall.find(p.t.prog.log.cell(C::His_Call, row));
        if (it == byCall.end())
            continue;
        SCOPED_TRACE(it->first.toStdString());
        // The text goes in first, because the check reads the cell from the log.
        for (const auto& [col, text] : it->second->fixed)
            p.t.prog.log.setCell(col, row, text);
        CheckLogCell(p.t.prog, it->second->col, row);
        EXPECT_EQ(p.t.prog.log.cell(C::error, row), QString());
    }
    // The search stops at the last row even without a match, so it can't run past the log.
    int old = 1;
    while (old < p.t.prog.log.qsoCount() && p.t.prog.log.cell(C::His_Call, old) != "Q1OLD")
        ++old;
    p.t.prog.log.setCell(C::My_locator, old, "JN18EU");
    CheckLogCell(p.t.prog, C::My_locator, old);
    // Only the confirmed column's mark goes. From "-ML- -SL-" the second mark remains with its
    // leading blank, which the next check then has to clear.
    EXPECT_EQ(p.t.prog.log.cell(C::error, old), " -SL-");
    p.t.prog.log.setCell(C::His_locator, old, "IO91WM");
    CheckLogCell(p.t.prog, C::His_locator, old);
    EXPECT_EQ(p.t.prog.log.cell(C::error, old), QString());
    EXPECT_EQ(CountLogErrors(p.t.prog.log), 0);
}

TEST(CellChecks, DatesThatAreNoDatesAreReported)
{
    // For these cases the check ends in a ConversionError, and the after cells show how far it got
    // before that.
    struct Case {
        const char* name;
        int col;
        Cells before;
        Cells after;
    };
    // An unreadable date leaves the date cell's row as it was. When the summit reference is
    // confirmed, the reference mark is cleared and the locator written before the dates are
    // compared, so those changes remain although the call throws, and an old -DT- mark stays.
    const Case cases[] = {
        {"date cell", C::date, {{C::date, "32/13/2025"}, {C::His_KORU_REF, "F/AB-002"}, {C::error, " -DT-"}}, {}},
        {"date cell, no mark", C::date, {{C::date, "hier"}, {C::His_KORU_REF, "F/AB-002"}}, {}},
        {"other summit with a bad date", C::His_KORU_REF,
         {{C::date, "hier"}, {C::His_KORU_REF, "G/LD-001"}, {C::error, " -SK- -DT-"}},
         {{C::His_locator, "IO84IK"}, {C::error, " -DT-"}}},
        {"validity date of the summit file", C::His_KORU_REF, {{C::date, "01/06/2025"}, {C::His_KORU_REF, "F/AB-009"}},
         {{C::His_locator, "JN18CS"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckProgram p(c.before);
        const LogTable::Row before = p.t.prog.log.row(p.row);
        EXPECT_THROW(CheckLogCell(p.t.prog, c.col, p.row), ConversionError);
        for (int col = 0; col < kLogColumns; ++col) {
            const auto it = c.after.find(col);
            // The row is compared after the exception, which pins down the partial result as well
            // as the error.
            EXPECT_EQ(p.t.prog.log.cell(col, p.row), it != c.after.end() ? it->second : before[size_t(col)]) << col;
        }
    }
}

TEST(CellChecks, NameIsStoredForTheBaseCallsign)
{
    // The name is stored under the call without its suffix and in capitals: "Bob" for G4XYZ/P is
    // found as BOB for G4XYZ.
    CheckProgram p({{C::His_Call, "G4XYZ/P"}, {C::his_name, "Bob"}});
    CheckLogCell(p.t.prog, C::his_name, p.row);
    EXPECT_EQ(LookupOperatorName(p.t.prog.namesFile, QStringLiteral("G4XYZ")), QStringLiteral("BOB"));
    EXPECT_EQ(p.t.prog.log.cell(C::his_name, p.row), QStringLiteral("Bob")); // the cell stays as typed

    // This second program begins again with a names file of headings only, so an entry for G4XYZ
    // could come only from the empty cell being stored.
    CheckProgram empty({{C::His_Call, "G4XYZ"}});
    CheckLogCell(empty.t.prog, C::his_name, empty.row);
    EXPECT_EQ(LookupOperatorName(empty.t.prog.namesFile, QStringLiteral("G4XYZ")), QString());
}

// A name cell emptied by an edit takes the call's line out of the names file: the line a store
// writes for its base callsign and the one the analysis reads for the cell as it stands. A cell
// that held no name, or still holds one, changes nothing, nor does Enter on an empty name cell.
TEST(CellChecks, EmptiedNameRemovesTheCallsLine)
{
    // EA8 has a line of its own so that a prefix can be told from a call when lines are removed.
    const QByteArray names = "KORU names\r\nCALL\tNAME\r\nG4XYZ\tBOB\r\nEA8\tELENA\r\nF5ABC\tJEAN\r\n";
    // For EA8/G4XYZ/P only the line of G4XYZ goes. For G4XYZ/EA8 two lines go: G4XYZ, under which
    // a store writes, and EA8, which the look-up reads. Leaving the second would let the analysis
    // fill the emptied cell with ELENA.
    const struct {
        const char* name;
        const char* call;
        const char* before; // the cell before the edit
        const char* after;  // the cell after it
        QByteArray file;    // the names file afterwards
    } cases[] = {
        {"emptied", "G4XYZ", "BOB", "", "KORU names\r\nCALL\tNAME\r\nEA8\tELENA\r\nF5ABC\tJEAN\r\n"},
        {"emptied, prefix and suffix", "EA8/G4XYZ/P", "BOB", "", "KORU names\r\nCALL\tNAME\r\nEA8\tELENA\r\nF5ABC\tJEAN\r\n"},
        {"emptied, the look-up reads the part after the slash", "G4XYZ/EA8", "BOB", "",
         "KORU names\r\nCALL\tNAME\r\nF5ABC\tJEAN\r\n"},
        {"emptied, no callsign", "", "BOB", "", names},
        {"held no name", "G4XYZ", "", "", names},
        {"changed, not emptied", "G4XYZ", "BOB", "ROB", names},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row already holds the text after the edit. The earlier text reaches CellEdited only
        // as an argument, and the two together tell an emptied cell from one that was empty
        // before.
        CheckProgram p({{C::His_Call, QString::fromLatin1(c.call)}, {C::his_name, QString::fromLatin1(c.after)},
                        {C::date, "01/06/2025"}});
        // Replaces the headings-only file that CheckProgram wrote.
        p.t.dir.write(QStringLiteral("Cfg/KORUNames.XDT"), names);
        CellEdited(p.t.prog, C::his_name, p.row, QString::fromLatin1(c.before));
        EXPECT_EQ(p.t.dir.read(QStringLiteral("Cfg/KORUNames.XDT")), c.file);
        if (c.after[0] == 0) {
            // Enter on the empty cell stores nothing, and the analysis finds nothing to fill it.
            CheckLogCell(p.t.prog, C::his_name, p.row);
            EXPECT_EQ(p.t.dir.read(QStringLiteral("Cfg/KORUNames.XDT")), c.file);
        }
        // Limited to cases that removed a line. In the others the file still holds its names, so
        // the analysis could rightly find one.
        if (c.file != names) {
            ASSERT_TRUE(AnalyseLog(p.t.prog));
            EXPECT_EQ(p.t.prog.log.cell(C::his_name, p.row), QString());
        }
    }
}

TEST(CellChecks, ErrorCount)
{
    // Counts marks, not rows: " -SK- -DT- - DUPE" adds two. Duplicate and banned notes add
    // nothing. In the last case the rows give 1 + 0 + 2 + 1 = 4.
    const struct {
        const char* name;
        std::vector<QString> marks; // column 20 of rows 1.., the last one the trailing row
        int count;
    } cases[] = {
        {"no marks", {"", "", ""}, 0},
        {"duplicate alone", {" - DUPE", ""}, 0},
        {"banned alone", {" - banned", ""}, 0},
        {"one mark and a duplicate", {" -MD- - DUPE", ""}, 1},
        {"two marks in a row", {" -MD- -SK-", ""}, 2},
        {"chaser mark", {" -24H(Chaser)-", ""}, 1},
        {"over several rows, trailing row included", {" -MD-", " - DUPE", " -SK- -DT- - DUPE", " -ML-"}, 4},
    };
    for (const auto& c : cases) {
        LogTable log;
        // One row more than there are marks, because the marks start at row 1 and row 0 stays free
        // of them.
        log.setRowCount(int(c.marks.size()) + 1);
        for (size_t i = 0; i < c.marks.size(); ++i)
            log.setCell(C::error, int(i) + 1, c.marks[i]);
        EXPECT_EQ(CountLogErrors(log), c.count) << c.name;
    }
}

TEST(CellChecks, NextMarkedRow)
{
    // The search goes from the row below the current one to the end and then falls back to row 1,
    // with marked telling whether row 1 itself has a mark. Rows between are not looked at: from
    // row 5, a mark in row 3 gives {1, false}. Unlike the error count, duplicate and banned notes
    // are found here too.
    const struct {
        const char* name;
        std::vector<QString> marks; // rows 1..; the last one is the trailing row
        int current;
        NextError expected;
    } cases[] = {
        {"next below", {"", "", " - DUPE", " -MD-", ""}, 1, {3, true}},
        {"skips the current row", {"", " -MD-", "", " -SK-", ""}, 2, {4, true}},
        {"wraps to a marked row 1", {" -MD-", "", "", ""}, 3, {1, true}},
        {"wraps to an unmarked row 1", {"", "", " -MD-", "", ""}, 4, {1, false}},
        {"marked row above is not found", {"", "", " -MD-", "", "", ""}, 5, {1, false}},
        {"no marks at all", {"", "", ""}, 2, {1, false}},
        {"banned counts", {"", " - banned", ""}, 1, {2, true}},
    };
    for (const auto& c : cases) {
        LogTable log;
        log.setRowCount(int(c.marks.size()) + 1);
        for (size_t i = 0; i < c.marks.size(); ++i)
            log.setCell(C::error, int(i) + 1, c.marks[i]);
        const NextError n = FindNextError(log, c.current);
        EXPECT_EQ(n.row, c.expected.row) << c.name;
        EXPECT_EQ(n.marked, c.expected.marked) << c.name;
    }
}

} // namespace
