// The zoom window offscreen: typing and committing lines, faults with their sounds and the
// selected word, the name box, the live distance, fonts and the lists that follow the entry
// window's.
#include "support/WindowSupport.h"
#include "app/Windows.h"
#include "core/files/WorkFile.h"
#include "core/lookups/Locator.h"
#include "core/lookups/Names.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/ZoomWindow.h"
#include "platform/AppPaths.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

// Members are destroyed in reverse order, so the windows go before the program t that they were
// built on; keep t declared first. The reference log needs t for the same reason. The raw pointers
// borrow from windows and own nothing.
struct ZoomFixture {
    TestProgram t;
    std::unique_ptr<WiredEntryWindows> windows;
    TForm_Grille* grid = nullptr;
    TForm4* zoom = nullptr;
    TForm2* form = nullptr;
    LogTable& log = t.prog.log;

    // The clock, the station, the summit list and the names file are in place before the windows
    // are built on the program. Band and mode come next, then the click on the entry window's zoom
    // button, so each test starts with CW on 20m and an empty log.
    ZoomFixture()
    {
        // With the two-hour offset, 23:50:10 UTC on 1 June is 01:50:10 on 2 June local time, so a
        // test can tell which of the two clocks a logged field was taken from.
        t.clock.utc = QDateTime(QDate(2025, 6, 1), QTime(23, 50, 10), Qt::UTC);
        t.clock.offsetSeconds = 2 * 3600; // the local date is already the next day
        t.prog.station.setOperator(QStringLiteral("Q9OP"));
        t.prog.station.setStationCall(QStringLiteral("Q9OP/P"));
        t.prog.station.setOwnLocator(QStringLiteral("JN18EU"));
        t.dir.write(QStringLiteral("Summits/Summits_REF.csv"),
                    "KORU Summits List (Date=06/11/2026)\r\n"
                    "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                    "Q9/AB-001;High Top;978m;IO91WM;10pts;01/07/2002;31/12/2099;\r\n");
        t.dir.copyShipped(QStringLiteral("Cfg/KORUNames.XDT"));
        // The name is stored under the bare call and in mixed case. The tests type F/Q3XYZ and
        // expect ANNA, so they also cover the step from the prefixed call to the bare one and the
        // change to capitals.
        StoreOperatorName(t.prog.namesFile, QStringLiteral("Q3XYZ"), QStringLiteral("Anna"));
        windows = std::make_unique<WiredEntryWindows>(t.prog);
        grid = windows->grid;
        zoom = windows->zoom;
        form = windows->form;
        setMode("CW");
        // MatchFixedString compares without regard to case, so the list may write the band as 20m
        // or 20M. The default match used for the modes is exact.
        zoom->ComboBox_Bande_zoom->setCurrentIndex(zoom->ComboBox_Bande_zoom->findText(QStringLiteral("20m"), Qt::MatchFixedString));
        form->SpeedButton_zoom->click();
    }
    // The text must match a list entry exactly: findText gives -1 for an unknown one, which leaves
    // no mode chosen, and a line is then refused. setCurrentIndex does not emit activated, so a
    // test that needs that signal emits it itself.
    void setMode(const char* mode)
    {
        zoom->ComboBox_Mode_zoom->setCurrentIndex(zoom->ComboBox_Mode_zoom->findText(QString::fromLatin1(mode)));
    }
    QLineEdit* line() const { return zoom->Edit1_saisie_zoom; }
    // Sends one key press after another, so what the window does while the operator types happens
    // as well, such as the distance and the name box. setText would send no key events.
    void type(const QString& text) { QTest::keyClicks(line(), text); }
    // Return goes to the line unless another widget is given, which lets a test commit from one of
    // the lists.
    void enter(QWidget* where = nullptr) { QTest::keyClick(where ? where : line(), Qt::Key_Return); }
    QString cell(int col, int row) const { return log.cell(col, row); }
    QString programFile(const char* name) const
    {
        return apppaths::Join(t.prog.folders.AppDir, QString::fromLatin1(name));
    }
};

// Each case gives a mode, a typed line and the two reports expected in the row. The sent report
// comes from word 2 and the received one from word 3; a word left out gets the mode's default.
TEST(ZoomWindow, ReportsFollowTheZoomListsModeText)
{
    struct Case {
        const char* mode;
        const char* line;
        const char* sent;
        const char* received;
    };
    // In CW a report of one digit gets 5 before it and 9 behind it, so 7 becomes 579, and one of
    // two digits gets the 9, so 55 becomes 559. In SSB 7 becomes 79, while a two-digit 44 stays as
    // it is.
    const Case cases[] = {
        {"SSB", "q1abc 7", "79", "59"},      // a phone digit gets the 9 behind it
        {"CW", "q1abc 7", "579", "599"},
        {"CW", "q1abc 55 57", "559", "579"},
        {"CW", "q1abc 579", "599", "599"},   // three characters: ignored, the defaults stay
        {"SSB", "q1abc 5 44", "59", "44"},   // word 3 is always the report received
        {"FT8", "q1abc", "59", "59"},        // no default for the mode: written as 59
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the log empty beforehand, so the QSO under test is
        // always row 1.
        ZoomFixture f;
        f.setMode(c.mode);
        f.type(QString::fromLatin1(c.line));
        f.enter();
        ASSERT_EQ(f.log.qsoCount(), 1) << c.line;
        EXPECT_EQ(f.cell(C::RSTS, 1), QString::fromLatin1(c.sent)) << c.mode << " " << c.line;
        EXPECT_EQ(f.cell(C::RSTR, 1), QString::fromLatin1(c.received)) << c.mode << " " << c.line;
    }
}

// Follows one full line from the keys to the row, the work file and the state left for the next
// line, then logs a second, bare call to show that nothing is carried over.
TEST(ZoomWindow, EnterWritesTheRowJournalsAndMakesTheTrailingRowCurrent)
{
    ZoomFixture f;
    f.form->Edit_ref_KORU->setText(QStringLiteral("  Q9/AB-001 "));
    f.form->Edit_FFF->setText(QStringLiteral("QQFF-0001"));
    // The clock moves on after the window was opened, and the timer's handler is called directly
    // instead of waiting for it. The row must then hold 23:55, not the 23:50 of the start.
    f.t.clock.utc = QDateTime(QDate(2025, 6, 1), QTime(23, 55, 40), Qt::UTC);
    f.form->Timer2Timer(); // the entry window's clock sets the zoom time
    // Set to true first, so that the false expected after Enter proves that logging the row
    // cleared it.
    f.t.prog.flags.LogSaved = true;
    // The words after the call are told apart by their first character: 5 is the report sent, *
    // marks the WWFF reference and ! the locator. No received report is typed, so the row gets the
    // default 599.
    f.type(QStringLiteral("f/q3xyz 5 *qqff-0042 !io91wm"));
    // Checked before Enter, so the distance must appear while typing. The first check ties it to
    // the shared function, the second to a fixed number, so that a change in that function is
    // noticed too.
    EXPECT_EQ(f.zoom->Edit_QRB_zoom->text(), LocatorDistanceText(QStringLiteral("JN18EU"), QStringLiteral("IO91WM")));
    EXPECT_EQ(f.zoom->Edit_QRB_zoom->text(), QStringLiteral("346 km"));
    EXPECT_TRUE(f.zoom->Edit_QTF_zoom->text().endsWith(QStringLiteral("°")));
    f.enter();

    ASSERT_EQ(f.log.qsoCount(), 1);
    // The date is the local one and the time is UTC: 23:55 on 1 June is already 2 June two hours
    // further east. The summit reference was entered with blanks around it and is expected without
    // them.
    const std::pair<int, const char*> expected[] = {
        {C::nr, "1"},           {C::date, "02/06/2025"},        {C::time, "23:55"},         {C::mode, "CW"},
        {C::band, "20m"},       {C::op, "Q9OP"},                {C::station, "Q9OP/P"},     {C::MY_KORU_REF, "Q9/AB-001"},
        {C::MY_WFF, "QQFF-0001"}, {C::My_locator, "JN18EU"},    {C::RSTR, "599"},           {C::RSTS, "559"},
        {C::His_Call, "F/Q3XYZ"}, {C::His_KORU_REF, ""},        {C::HIS_WFF, "QQFF-0042"},  {C::His_locator, "IO91WM"},
        {C::his_name, "ANNA"},  {C::his_country, ""},           {C::distance, "346 km"},
    };
    for (const auto& [col, text] : expected)
        EXPECT_EQ(f.cell(col, 1), QString::fromUtf8(text)) << "column " << col;
    EXPECT_TRUE(f.line()->text().isEmpty());
    EXPECT_TRUE(f.zoom->ZoomQRB.isEmpty());
    EXPECT_TRUE(f.zoom->ZoomQTF.isEmpty());
    // Row 1 now holds the QSO and row 2 is the empty trailing row, ready for the next one.
    EXPECT_EQ(f.grid->currentRow(), 2);
    EXPECT_FALSE(f.t.prog.flags.LogSaved);
    // The journal has to finish before the file is opened, or the read could come before the row
    // is there.
    f.t.prog.journal.wait();
    QFile work(WorkFilePath(f.t.prog));
    ASSERT_TRUE(work.open(QIODevice::ReadOnly));
    EXPECT_TRUE(work.readAll().contains("F/Q3XYZ"));
    EXPECT_TRUE(f.t.sound.played.isEmpty());
    EXPECT_TRUE(f.t.dialogs.shown.empty());

    // The next line has no locator: nothing of the first one's distance, locator or WWFF
    // reference reaches it.
    f.type(QStringLiteral("q1abc"));
    f.enter();
    ASSERT_EQ(f.log.qsoCount(), 2);
    EXPECT_EQ(f.cell(C::distance, 2), QString());
    EXPECT_EQ(f.cell(C::His_locator, 2), QString());
    EXPECT_EQ(f.cell(C::HIS_WFF, 2), QString());
    EXPECT_EQ(f.grid->currentRow(), 3);
}

// Each case lists the typed line, the line as rebuilt after the fault, the start and length of the
// selection, and the second sound. Nothing may be logged and no message shown.
TEST(ZoomWindow, FaultsSoundRebuildTheLineAndSelectTheWord)
{
    struct Case {
        const char* line;
        const char* rebuilt;
        int start, length;
        const char* sound;
    };
    // A rebuilt line is four words in capitals, each followed by a blank even when the word is
    // empty: two words therefore end in three blanks, four words in one. Doubled blanks between
    // words shrink to one. In the second case !ZZ starts at 6 + 2 + 2 = 10, and its length of 3
    // includes the mark.
    const Case cases[] = {
        {"q1abc 5x !io91wm", "Q1ABC 5X !IO91WM  ", 6, 2, "Er_RST.wav"},
        {"q1abc 5 7 !zz", "Q1ABC 5 7 !ZZ ", 10, 3, "Er_LOC.wav"},
        {"q1abc $q9/zz-999", "Q1ABC $Q9/ZZ-999   ", 6, 10, "Er_S2S.wav"},
        {"q1$x 5 7 9 extra", "Q1$X 5 7 9 ", 0, 4, "Er_CALL.wav"}, // the fifth word is gone
        {"q1abc  0", "Q1ABC 0   ", 6, 1, "Er_RST.wav"},
    };
    for (const Case& c : cases) {
        ZoomFixture f;
        f.type(QString::fromLatin1(c.line));
        f.enter();
        EXPECT_EQ(f.log.qsoCount(), 0) << c.line;
        EXPECT_EQ(f.line()->text(), QString::fromLatin1(c.rebuilt)) << c.line;
        EXPECT_EQ(f.line()->selectionStart(), c.start) << c.line;
        EXPECT_EQ(f.line()->selectedText().size(), c.length) << c.line;
        // The order counts: the general error sound first, then the one that names the faulty
        // word.
        EXPECT_EQ(f.t.sound.played, (QStringList{f.programFile("error.wav"), f.programFile(c.sound)})) << c.line;
        EXPECT_TRUE(f.t.dialogs.shown.empty()) << c.line;
    }
}

// The zoom window never logs a QSO without a band or a mode either: the line stays as typed
// and the general error sound plays.
TEST(ZoomWindow, LineIsRefusedWhileNoBandOrModeIsChosen)
{
    // The same steps run once without a band and once without a mode, with the other list left as
    // the fixture set it.
    for (const bool band : {true, false}) {
        SCOPED_TRACE(band ? "no band" : "no mode");
        ZoomFixture f;
        QComboBox* list = band ? f.zoom->ComboBox_Bande_zoom : f.zoom->ComboBox_Mode_zoom;
        list->setCurrentIndex(-1);
        f.type(QStringLiteral("q1abc 5"));
        f.enter();
        EXPECT_EQ(f.log.qsoCount(), 0);
        // Capitals come from the typing itself. There are no blanks at the end, so a refusal for a
        // missing band or mode does not rebuild the line as a faulty word does.
        EXPECT_EQ(f.line()->text(), QStringLiteral("Q1ABC 5"));
        EXPECT_EQ(f.t.sound.played, QStringList{f.programFile("error.wav")});
        // Choosing an entry is enough: the line is still there, and a second Enter logs it without
        // retyping.
        list->setCurrentIndex(0);
        f.enter();
        EXPECT_EQ(f.log.qsoCount(), 1);
    }
}

// Nor without a callsign: a line of blanks is refused with the general error sound and the
// reason, and stays as typed.
TEST(ZoomWindow, LineWithoutCallsignIsRefused)
{
    ZoomFixture f;
    // The test gives the message its text, so the comparison below does not depend on a language
    // file.
    f.t.prog.msg.Msg_sans_indicatif = QStringLiteral("Pas d'indicatif");
    f.line()->setText(QStringLiteral("  "));
    f.enter();
    EXPECT_EQ(f.log.qsoCount(), 0);
    EXPECT_EQ(f.line()->text(), QStringLiteral("  "));
    EXPECT_EQ(f.t.sound.played, QStringList{f.programFile("error.wav")});
    EXPECT_EQ(f.t.dialogs.texts("message"), QStringList{QStringLiteral("Pas d'indicatif")});
    f.line()->setText(QStringLiteral("Q1ABC"));
    f.enter();
    EXPECT_EQ(f.log.qsoCount(), 1);
}

// The name is looked up when a blank ends the first word, and not again at later blanks.
TEST(ZoomWindow, SpaceAfterALoneCallShowsItsNameAndEnterEmptiesIt)
{
    ZoomFixture f;
    f.type(QStringLiteral("f/q3xyz "));
    EXPECT_EQ(f.zoom->Edit_prenom_zoom->text(), QStringLiteral("ANNA"));
    // A different text is put in the box, so that a second lookup would show by bringing ANNA
    // back.
    f.zoom->Edit_prenom_zoom->setText(QStringLiteral("kept"));
    f.type(QStringLiteral("5 ")); // a second word: the box is left alone
    EXPECT_EQ(f.zoom->Edit_prenom_zoom->text(), QStringLiteral("kept"));
    f.enter();
    EXPECT_EQ(f.log.qsoCount(), 1);
    EXPECT_TRUE(f.zoom->Edit_prenom_zoom->text().isEmpty());
}

// A summit reference leads to its locator through the summit list, so the distance equals the one
// for !io91wm typed by hand. The row gets the reference without the dollar sign.
TEST(ZoomWindow, SummitTypedAfterDollarShowsItsDistance)
{
    ZoomFixture f;
    f.type(QStringLiteral("q1abc $q9/ab-001"));
    EXPECT_EQ(f.zoom->Edit_QRB_zoom->text(), QStringLiteral("346 km"));
    EXPECT_EQ(f.t.prog.entry.EntryHisLocator, QStringLiteral("IO91WM"));
    f.enter();
    ASSERT_EQ(f.log.qsoCount(), 1);
    EXPECT_EQ(f.cell(C::His_KORU_REF, 1), QStringLiteral("Q9/AB-001"));
    EXPECT_EQ(f.cell(C::distance, 1), QStringLiteral("346 km"));

    // An unknown summit empties both boxes.
    f.type(QStringLiteral("q1abc $q9/zz"));
    EXPECT_TRUE(f.zoom->Edit_QRB_zoom->text().isEmpty());
    EXPECT_TRUE(f.zoom->Edit_QTF_zoom->text().isEmpty());
}

TEST(ZoomWindow, EnterInAListAndTheHiddenButtonCommitAsEnterInTheLine)
{
    ZoomFixture f;
    f.type(QStringLiteral("q1abc"));
    // Focus may still be in a list after choosing from it, so Return there has to log the line as
    // well.
    f.enter(f.zoom->ComboBox_Mode_zoom);
    EXPECT_EQ(f.log.qsoCount(), 1);
    f.type(QStringLiteral("q2abc"));
    f.enter(f.zoom->ComboBox_Bande_zoom);
    EXPECT_EQ(f.log.qsoCount(), 2);
    f.type(QStringLiteral("q3abc"));
    f.zoom->Button_OK->click();
    EXPECT_EQ(f.log.qsoCount(), 3);
    EXPECT_EQ(f.cell(C::His_Call, 3), QStringLiteral("Q3ABC"));
    // An empty line logs nothing.
    f.enter();
    EXPECT_EQ(f.log.qsoCount(), 3);
}

// Three clicks take the font from 16 to 22 points, two points a click, and widen the band list
// from 90 to 144. The reset brings back 16 points and the first widths and leaves the line bold.
TEST(ZoomWindow, FontButtonsGrowAndResetTheSixControls)
{
    ZoomFixture f;
    for (int i = 0; i < 3; ++i)
        f.zoom->SpeedButton_inc_font->click();
    EXPECT_EQ(f.line()->font().pointSize(), 22);
    EXPECT_EQ(f.line()->width(), 439);
    EXPECT_EQ(f.zoom->ComboBox_Bande_zoom->width(), 144);
    EXPECT_EQ(f.zoom->Edit_QRB_zoom->width(), 124);
    f.zoom->SpeedButton_RAZ_fonte->click();
    EXPECT_EQ(f.line()->font().pointSize(), 16);
    EXPECT_EQ(f.line()->width(), 395);
    EXPECT_EQ(f.zoom->ComboBox_Bande_zoom->width(), 90);
    EXPECT_EQ(f.zoom->ComboBox_Mode_zoom->font().pointSize(), 16);
    EXPECT_TRUE(f.line()->font().bold());
}

TEST(ZoomWindow, ListsChosenHereMoveTheEntryWindowsLists)
{
    ZoomFixture f;
    const int ssb = f.zoom->ComboBox_Mode_zoom->findText(QStringLiteral("SSB"));
    const int m30 = f.zoom->ComboBox_Bande_zoom->findText(QStringLiteral("30m"), Qt::MatchFixedString);
    const int m20 = f.zoom->ComboBox_Bande_zoom->findText(QStringLiteral("20m"), Qt::MatchFixedString);
    // The entry window's lists are compared by index below, so both windows must keep their bands
    // and modes in the same order. These two checks pin the positions.
    ASSERT_EQ(ssb, 8);
    ASSERT_EQ(m30, 4);
    f.zoom->ComboBox_Bande_zoom->setCurrentIndex(m20);
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so the test sets
    // the index and then emits the signal.
    emit f.zoom->ComboBox_Bande_zoom->activated(m20);
    EXPECT_EQ(f.form->ComboBox_band->currentIndex(), m20);

    f.zoom->ComboBox_Mode_zoom->setCurrentIndex(ssb);
    emit f.zoom->ComboBox_Mode_zoom->activated(ssb);
    EXPECT_EQ(f.form->ComboBox_mode->currentIndex(), ssb);

    // SSB on 30 m is refused: all four lists go back to the last accepted pair.
    f.zoom->ComboBox_Bande_zoom->setCurrentIndex(m30);
    emit f.zoom->ComboBox_Bande_zoom->activated(m30);
    // The mode expected is CW, which the fixture set, and not the SSB chosen a moment earlier; the
    // band goes back to 20m.
    const int cw = f.zoom->ComboBox_Mode_zoom->findText(QStringLiteral("CW"));
    EXPECT_EQ(f.zoom->ComboBox_Mode_zoom->currentIndex(), cw);
    EXPECT_EQ(f.zoom->ComboBox_Bande_zoom->currentIndex(), m20);
    EXPECT_EQ(f.form->ComboBox_mode->currentIndex(), cw);
    EXPECT_EQ(f.form->ComboBox_band->currentIndex(), m20);
}

} // namespace
