// The log grid: deleting a QSO row, renumbering, the colour rule of the cells.
#include "support/TestSupport.h"
#include "core/log/LogEdit.h"
#include "core/log/LogRow.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

struct DeleteCase {
    const char* name;
    int qsos;           // QSOs in the log before
    // Row 0 is the header and row qsos + 1 the trailing row; neither can be deleted.
    int deleteRow;      // row to delete
    DlgButton answer;   // the confirmation box's answer
    bool deleted;
    std::vector<QString> callsAfter; // worked callsigns of rows 1.. after
};

// Adds nothing to the fixture; it exists so that the cases can be passed as parameters.
class DeleteQsoRowTest : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteQsoRowTest, MovesRowsUpAndRenumbers)
{
    const DeleteCase& c = GetParam();
    TestProgram t;
    t.prog.msg.Msg_confirm_sup = QStringLiteral("Effacer ");
    for (int i = 1; i <= c.qsos; ++i)
        t.addQso({{TLogColumn::His_Call, QStringLiteral("CALL%1").arg(i)}, {TLogColumn::date, QStringLiteral("01/06/2025")}});
    // Counts the header and the trailing row as well as the QSOs, so 3 QSOs make 5 rows.
    const int rowsBefore = t.prog.log.rowCount();
    // Queued before the call, because DeleteQsoRow takes its answer while it runs.
    t.dialogs.questionAnswers.push_back(c.answer);
    // Set after the QSOs are added and right before the deletion, so that a false value afterwards
    // can only come from DeleteQsoRow.
    t.prog.flags.LogSaved = true;

    EXPECT_EQ(DeleteQsoRow(t.prog, c.deleteRow), c.deleted);
    // Only a real deletion makes the log count as unsaved.
    EXPECT_EQ(t.prog.flags.LogSaved, !c.deleted);

    const LogTable& log = t.prog.log;
    EXPECT_EQ(log.rowCount(), rowsBefore - (c.deleted ? 1 : 0));
    // Has to stop the test on a mismatch, since the loop below indexes callsAfter by row.
    ASSERT_EQ(int(c.callsAfter.size()), log.qsoCount());
    for (int r = 1; r <= log.qsoCount(); ++r) {
        EXPECT_EQ(log.cell(TLogColumn::His_Call, r), c.callsAfter[size_t(r - 1)]) << "row " << r;
        // Numbers follow the position and do not travel with the QSO: CALL3 has number 3 before
        // row 2 is deleted and number 2 after.
        EXPECT_EQ(log.cell(TLogColumn::nr, r), QString::number(r)) << "row " << r;
    }
    // The trailing row holds no QSO; after a deletion it carries its own index.
    const int tr = log.trailingRow();
    EXPECT_TRUE(log.cell(TLogColumn::His_Call, tr).isEmpty());
    EXPECT_TRUE(log.cell(TLogColumn::date, tr).isEmpty());
    // Nothing is required of this number when the log was left unchanged.
    if (c.deleted && c.deleteRow <= c.qsos) {
        EXPECT_EQ(log.cell(TLogColumn::nr, tr), QString::number(tr));
    }
}

// In MiddleQso, row 2 of 4 goes, CALL3 and CALL4 move up to rows 2 and 3, and the trailing row
// becomes row 4. TrailingRowCurrent asks for row 4 of a log with 3 QSOs, which is the trailing
// row. That case and HeaderRow answer OK, so the refusal comes from the row and not from the
// answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteQsoRowTest,
    ::testing::Values(
        DeleteCase{"LastQso", 3, 3, BtnOK, true, {"CALL1", "CALL2"}},
        DeleteCase{"MiddleQso", 4, 2, BtnOK, true, {"CALL1", "CALL3", "CALL4"}},
        DeleteCase{"FirstQso", 2, 1, BtnOK, true, {"CALL2"}},
        DeleteCase{"OnlyQso", 1, 1, BtnOK, true, {}},
        DeleteCase{"TrailingRowCurrent", 3, 4, BtnOK, false, {"CALL1", "CALL2", "CALL3"}},
        DeleteCase{"HeaderRow", 3, 0, BtnOK, false, {"CALL1", "CALL2", "CALL3"}},
        DeleteCase{"Cancel", 3, 2, BtnCancel, false, {"CALL1", "CALL2", "CALL3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeleteQsoRow, AsksWithTheMessageFollowedByTheCallsign)
{
    // The message and the callsign are joined without a separator, so the blank between them has
    // to be the last character of the message text. Cancel is enough here, as the question is
    // recorded whatever the answer.
    TestProgram t;
    t.prog.msg.Msg_confirm_sup = QStringLiteral("Effacer le QSO avec ");
    t.addQso({{TLogColumn::His_Call, QStringLiteral("F4ABC")}});
    t.dialogs.questionAnswers.push_back(BtnCancel);
    DeleteQsoRow(t.prog, 1);
    EXPECT_EQ(t.dialogs.texts("question"), QStringList{QStringLiteral("Effacer le QSO avec F4ABC")});
}

TEST(DeleteQsoRow, NextCommitRowKeepsItsIndexAfterMiddleDeletion)
{
    TestProgram t;
    for (int i = 1; i <= 3; ++i)
        t.addQso({{TLogColumn::His_Call, QStringLiteral("C%1").arg(i)}});
    t.dialogs.questionAnswers.push_back(BtnOK);
    // With 3 QSOs the trailing row is row 4; one deletion moves it to row 3, and its number must
    // follow, because the next QSO is entered there.
    ASSERT_TRUE(DeleteQsoRow(t.prog, 1));
    EXPECT_EQ(t.prog.log.trailingRow(), 3);
    EXPECT_EQ(t.prog.log.cell(TLogColumn::nr, 3), QStringLiteral("3"));
}

// The colour rule over (column, marks of column 20).
struct InkCase {
    int col;
    // The text of column 20 in the same row; the ink of a cell depends on it, not on the cell's
    // own text.
    const char* marks;
    CellInk ink;
};

class CellInkTest : public ::testing::TestWithParam<InkCase> {};

TEST_P(CellInkTest, FollowsTheMarksOfTheRow)
{
    MessageTexts msg;
    msg.setDefaults();
    // Short known texts replace the defaults, so the marks in the cases do not depend on the
    // default wording.
    msg.er_mon_koru = QStringLiteral("MyRef");
    msg.er_son_koru = QStringLiteral("HisRef");
    msg.er_mode = QStringLiteral("Mode");
    msg.er_date = QStringLiteral("Date");
    msg.er_mon_locator = QStringLiteral("MyLoc");
    msg.er_son_locator = QStringLiteral("HisLoc");
    msg.er_24H = QStringLiteral("24H");
    msg.er_ma_date = QString(); // an empty mark text never matches
    const InkCase& c = GetParam();
    EXPECT_EQ(CellTextColour(c.col, QString::fromUtf8(c.marks), msg), c.ink) << c.col << " " << c.marks;
}

// Each mark colours its own column: HisLoc turns column 16 blue and leaves column 10 black, which
// answers to MyLoc instead. MyRef and HisRef split columns 8 and 14 in the same way. Column 20 is
// red even when it is empty, and a DUPE mark leaves the callsign in column 13 black.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellInkTest,
    ::testing::Values(InkCase{16, " -HisLoc-", CellInk::Blue}, InkCase{20, " -HisLoc-", CellInk::Red},
                      InkCase{10, " -HisLoc-", CellInk::Black}, InkCase{13, " -HisLoc-", CellInk::Black},
                      InkCase{8, " -MyRef-", CellInk::Blue}, InkCase{14, " -HisRef-", CellInk::Blue},
                      InkCase{3, " -Mode-", CellInk::Blue}, InkCase{1, " -Date-", CellInk::Blue},
                      InkCase{10, " -MyLoc-", CellInk::Blue}, InkCase{14, " -MyRef-", CellInk::Black},
                      InkCase{1, " -24H(Chaser)-", CellInk::Black}, InkCase{13, " - DUPE", CellInk::Black},
                      InkCase{20, "", CellInk::Red}, InkCase{0, "", CellInk::Black},
                      // Plain substring test: "HisLoc" inside another mark still counts.
                      InkCase{16, " -XHisLocX-", CellInk::Blue}));

TEST(CellBackColour, ColumnBands)
{
    for (int c = 0; c < 21; ++c) {
        // Both bands include their ends, 6 to 10 and 13 to 18. Columns 11 and 12 between them keep
        // the grid background.
        const unsigned expected = (c >= 6 && c <= 10) ? 0xCCCCEEu : (c >= 13 && c <= 18) ? 0xCCFFCCu : kGridBackground;
        EXPECT_EQ(CellBackColour(c), expected) << c;
    }
}

TEST(FolderTree, FreshFolderGetsEveryFolder)
{
    TempProgramDir dir;
    const Folders f = BuildFolderTree(dir.path());
    // The names are appended straight to dir.path(), which therefore has to end with a slash.
    for (const char* sub : {"Cfg", "Error", "Files", "Files/Activator", "Files/Chaser", "Files/WFF", "Lng", "Summits"})
        EXPECT_TRUE(QDir(dir.path() + QString::fromLatin1(sub)).exists()) << sub;
    // CfgDir and WffDir end with a slash, so a file name can be appended directly. LngDir and
    // SummitsDir below do not, and code that uses them has to add one.
    EXPECT_EQ(f.CfgDir, dir.path() + "Cfg/");
    EXPECT_EQ(f.WffDir, dir.path() + "Files/WFF/");
    EXPECT_EQ(f.LngDir, dir.path() + "Lng");
    EXPECT_EQ(f.SummitsDir, dir.path() + "Summits");
}

} // namespace
