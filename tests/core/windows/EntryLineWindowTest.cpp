// The entry window offscreen: typing lines, Enter and OK, faults, the live distance, the keys
// of the entry line and the time keeping around them.
#include "support/TestSupport.h"
#include "app/Windows.h"
#include "core/lookups/CountryTable.h"
#include "core/lookups/Locator.h"
#include "core/lookups/Names.h"
#include "core/files/WorkFile.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/ZoomWindow.h"
#include "station/windows/StationSetupWindow.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

// The windows the entry line reaches, with a small mode table and band list.
struct EntryFixture {
    // Declared first because `log` refers into it and the windows are built on its program;
    // members are destroyed in reverse order, so it outlives both.
    TestProgram t;
    std::unique_ptr<::Windows> windows;
    TForm_Grille* grid = nullptr;
    TForm4* zoom = nullptr;
    TForm_setup_activator* station = nullptr;
    TForm2* form = nullptr;
    // A reference to the program's own log, not a copy, so it shows each commit at once.
    LogTable& log = t.prog.log;

    EntryFixture()
    {
        // The clock is set before the windows are built. The date 01/06/2025 and the time 09:05
        // expected in the tests come from here; the 42 seconds do not appear in a row.
        t.clock.utc = QDateTime(QDate(2025, 6, 1), QTime(9, 5, 42), Qt::UTC);
        windows = std::make_unique<::Windows>(t.prog);
        grid = &windows->get<TForm_Grille>();
        zoom = &windows->get<TForm4>();
        station = &windows->get<TForm_setup_activator>();
        // Own operator, callsign and locator, which come back in the op, station and My_locator
        // columns. The locator is also the starting point of each distance.
        station->Edit_op_A->setText(QStringLiteral("Q9OP"));
        station->Edit_Stn_CALLSIGN->setText(QStringLiteral("Q9OP/P"));
        station->Edit_monloc->setText(QStringLiteral("JN18EU"));
        form = &windows->get<TForm2>();
        // Pairs of mode and category. The two differ for CWX, FT8, SSTV and WSPR, so a test can
        // tell whether a report was chosen by the category or by the mode's name.
        const std::pair<const char*, const char*> modes[] = {{"AM", "AM"},     {"CW", "CW"},      {"FM", "FM"},
                                                             {"FT8", "DATA"},  {"CWX", "CW"},     {"SSB", "SSB"},
                                                             {"SSTV", "OTHER"}, {"WSPR", "BEACON"}};
        form->ComboBox_mode->clear();
        int i = 0;
        for (const auto& [mode, category] : modes) {
            // Table and list are filled in step, so that an index means the same mode in both.
            t.prog.bandMode.ModeTable[size_t(i++)] = {QString::fromLatin1(mode), QString::fromLatin1(category)};
            form->ComboBox_mode->addItem(QString::fromLatin1(mode));
        }
        // The list is cleared first so that the tests can count on the indexes: 0 is 40m, 1 is
        // 20m, and a further item would be 2.
        form->ComboBox_band->clear();
        form->ComboBox_band->addItems({QStringLiteral("40m"), QStringLiteral("20m")});
        setMode("CW");
        form->ComboBox_band->setCurrentIndex(1);
        form->show();
        // The keys of the tests go to the entry line, so it takes the focus once the window shows.
        form->Edit_Saisie->setFocus();
    }
    void setMode(const char* mode)
    {
        // The search matches the whole text, so "CW" does not pick "CWX". A name missing from the
        // list gives -1, which leaves no mode chosen.
        form->ComboBox_mode->setCurrentIndex(form->ComboBox_mode->findText(QString::fromLatin1(mode)));
    }
    // Sends one key event per character, so the handling of each key runs; tests that call setText
    // on the line pass it by.
    void type(const QString& line) { QTest::keyClicks(form->Edit_Saisie, line); }
    void enter() { QTest::keyClick(form->Edit_Saisie, Qt::Key_Return); }
    QString cell(int col, int row) const { return t.prog.log.cell(col, row); }
    QString pickerTime() const { return form->DateTimePicker1->time().toString(QStringLiteral("HH:mm")); }
    QString pickerDate() const { return form->DateTimePicker2->date().toString(QStringLiteral("dd/MM/yyyy")); }
    void deferred(const QTime& time, const QDate& date = QDate(2025, 6, 1))
    {
        // The mode is switched first: in real time a timer tick writes the clock's time into the
        // pickers, and deferred mode stops that timer before the test's values go in.
        form->SpeedButton_temps_differe->click();
        form->DateTimePicker1->setTime(time);
        form->DateTimePicker2->setDate(date);
    }
};

TEST(EntryLineWindow, TypedLineAndEnterWriteTheRow)
{
    EntryFixture f;
    f.form->Edit_ref_KORU->setText(QStringLiteral("Q9/AB-001"));
    f.form->Edit_FFF->setText(QStringLiteral("QQFF-0001"));
    // The first digit is the report sent and the second the one received; in CW each fills the
    // middle of a three-digit report, so 5 gives 559 and 4 gives 549. The word after "!" is the
    // other station's locator.
    f.type(QStringLiteral("q1abc 5 4 !io91wm"));
    EXPECT_EQ(f.form->Edit_Saisie->text(), QStringLiteral("Q1ABC 5 4 !IO91WM")); // upper case as typed
    // Set to true beforehand, as otherwise the check that the commit clears it would prove
    // nothing.
    f.t.prog.flags.LogSaved = true;
    f.enter();

    EXPECT_EQ(f.log.qsoCount(), 1);
    // The band list says "20m" while the row holds it in upper case; 346 km is the distance from
    // JN18EU to IO91WM.
    const std::pair<int, const char*> expected[] = {
        {C::nr, "1"},         {C::date, "01/06/2025"},      {C::time, "09:05"},          {C::mode, "CW"},
        {C::band, "20M"},     {C::op, "Q9OP"},              {C::station, "Q9OP/P"},      {C::MY_KORU_REF, "Q9/AB-001"},
        {C::MY_WFF, "QQFF-0001"}, {C::My_locator, "JN18EU"}, {C::RSTR, "549"},           {C::RSTS, "559"},
        {C::His_Call, "Q1ABC"}, {C::His_locator, "IO91WM"},  {C::distance, "346 km"},    {C::error, ""},
    };
    for (const auto& [col, text] : expected)
        EXPECT_EQ(f.cell(col, 1), QString::fromLatin1(text)) << "column " << col;
    EXPECT_TRUE(f.form->Edit_Saisie->text().isEmpty());
    // Rows count from 1 here: the QSO fills row 1 and the cursor moves on to the empty row after
    // it.
    EXPECT_EQ(f.grid->currentRow(), 2); // the new trailing row
    EXPECT_FALSE(f.t.prog.flags.LogSaved);
    EXPECT_TRUE(f.t.sound.played.isEmpty());
    EXPECT_TRUE(f.t.dialogs.shown.empty());
    // The distance kept for the entry is emptied by the commit, so it cannot pass into the next
    // QSO.
    EXPECT_TRUE(f.t.prog.entry.EntryQRB.isEmpty());
}

TEST(EntryLineWindow, RowTakesTheSummitNameAndCountryFromTheLookUpFiles)
{
    EntryFixture f;
    // One summit is enough: its locator IO84HL has to reach the row although the typed line holds
    // no "!" word.
    f.t.dir.write(QStringLiteral("Summits/Summits_REF.csv"),
                  "KORU Summits List (Date=06/11/2026)\r\n"
                  "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                  "G/LD-001;Scafell Pike;978m;IO84HL;10pts;01/07/2002;31/12/2099;\r\n");
    f.t.dir.copyShipped(QStringLiteral("Cfg/CTY_WT.DAT"));
    // The table is loaded by hand after the file is copied, as the windows were built before it
    // was there. Without it the country check below has nothing to go on.
    ASSERT_TRUE(LoadCountryFile(f.t.prog));
    f.t.dir.copyShipped(QStringLiteral("Cfg/KORUNames.XDT"));
    StoreOperatorName(f.t.prog.namesFile, QStringLiteral("G4ABC"), QStringLiteral("Bob"));
    // The expected name is read back through the look-up instead of being written out, so the test
    // does not depend on how the name is stored. It must not be empty, or the later comparisons
    // could pass without a name.
    const QString name = LookupOperatorName(f.t.prog.namesFile, QStringLiteral("G4ABC"));
    ASSERT_FALSE(name.isEmpty());
    const QString distance = LocatorDistanceText(QStringLiteral("JN18EU"), QStringLiteral("IO84HL"));
    ASSERT_FALSE(distance.isEmpty());

    f.type(QStringLiteral("G4ABC/P"));
    f.type(QStringLiteral(" ")); // the name goes ahead into the trailing row
    EXPECT_EQ(f.cell(C::his_name, 1), name);
    f.type(QStringLiteral("$G/LD-001 5"));
    // The live distance appears before Enter, worked out from the summit's locator alone.
    EXPECT_EQ(f.form->Edit_QRB->text(), distance);
    f.enter();

    ASSERT_EQ(f.log.qsoCount(), 1);
    EXPECT_EQ(f.cell(C::His_Call, 1), QStringLiteral("G4ABC/P"));
    EXPECT_EQ(f.cell(C::His_KORU_REF, 1), QStringLiteral("G/LD-001"));
    EXPECT_EQ(f.cell(C::His_locator, 1), QStringLiteral("IO84HL"));
    EXPECT_EQ(f.cell(C::RSTS, 1), QStringLiteral("559"));
    // The name was stored for G4ABC and is found for G4ABC/P, so the suffix does not prevent the
    // look-up.
    EXPECT_EQ(f.cell(C::his_name, 1), name);
    EXPECT_EQ(f.cell(C::his_country, 1), QStringLiteral("England"));
    EXPECT_EQ(f.cell(C::distance, 1), distance);
}

TEST(EntryLineWindow, FaultyLinePlaysItsSoundAndSelectsTheWord)
{
    // After a fault the line is rebuilt from its first four words, each followed by a blank, with
    // missing words left empty. "Q1ABC 5X" thus gains three blanks at its end, a line of four
    // words gains one, and the fifth word of the last case is not carried over.
    const struct {
        const char* line;
        const char* sound;
        const char* rebuilt;
        const char* selected;
        // Offset of the selection in the rebuilt line: "Q1ABC 59 57 " is 12 characters long, so
        // "!JN18E" starts at 12.
        int start;
    } cases[] = {
        {"Q1ABC 59 57 !JN18E", "Er_LOC.wav", "Q1ABC 59 57 !JN18E ", "!JN18E", 12},
        {"Q1ABC 5X", "Er_RST.wav", "Q1ABC 5X   ", "5X", 6},
        {"Q1!ABC 5", "Er_CALL.wav", "Q1!ABC 5   ", "Q1!ABC", 0},
        {"Q1ABC $Q1/ZZ-001", "Er_S2S.wav", "Q1ABC $Q1/ZZ-001   ", "$Q1/ZZ-001", 6}, // no summit file
        {"Q1ABC 5 5 5 !ZZ99ZZ", "Er_LOC.wav", "Q1ABC 5 5 5 ", "5", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A new fixture for each case, so the played sounds and the log start empty.
        EntryFixture f;
        f.type(QString::fromLatin1(c.line));
        f.enter();
        EXPECT_EQ(f.log.qsoCount(), 0);
        // The whole list is compared: exactly one sound, taken from the error sound folder.
        EXPECT_EQ(f.t.sound.played, QStringList{f.t.prog.folders.ErrorDir + QString::fromLatin1(c.sound)});
        EXPECT_EQ(f.form->Edit_Saisie->text(), QString::fromLatin1(c.rebuilt));
        EXPECT_EQ(f.form->Edit_Saisie->selectedText(), QString::fromLatin1(c.selected));
        EXPECT_EQ(f.form->Edit_Saisie->selectionStart(), c.start);
    }
}

// A QSO is never logged without a band or a mode: Enter and OK refuse the line with the
// program's general error sound and leave it as typed; once both are chosen, it is logged.
TEST(EntryLineWindow, LineIsRefusedWhileNoBandOrModeIsChosen)
{
    struct Case {
        const char* name;
        // The first function takes the band or mode away; the second commits the line and runs
        // twice, once to be refused and once to be accepted.
        std::function<void(EntryFixture&)> unchoose;
        std::function<void(EntryFixture&)> commit;
    } cases[] = {
        {"no band, Enter", [](EntryFixture& f) { f.form->ComboBox_band->setCurrentIndex(-1); },
         [](EntryFixture& f) { f.enter(); }},
        {"empty band item, OK",
         [](EntryFixture& f) {
             // The new item gets index 2, after 40m and 20m. The index is valid but the text
             // empty, so a test for -1 alone would let this line through.
             f.form->ComboBox_band->addItem(QString());
             f.form->ComboBox_band->setCurrentIndex(2);
         },
         [](EntryFixture& f) { f.form->BitBtn1->click(); }},
        {"no mode, Enter", [](EntryFixture& f) { f.form->ComboBox_mode->setCurrentIndex(-1); },
         [](EntryFixture& f) { f.enter(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryFixture f;
        c.unchoose(f);
        f.type(QStringLiteral("Q1ABC 5"));
        c.commit(f);
        EXPECT_EQ(f.log.qsoCount(), 0);
        // The general error sound lies in the program folder, unlike the sounds for faulty words,
        // which lie in the error folder.
        EXPECT_EQ(f.t.sound.played, QStringList{f.t.prog.folders.AppDir + QStringLiteral("error.wav")});
        EXPECT_EQ(f.form->Edit_Saisie->text(), QStringLiteral("Q1ABC 5"));

        // Both choices are restored in every case, whichever was missing. The line is not typed
        // again, so the second commit also shows that the refusal left it usable.
        f.form->ComboBox_band->setCurrentIndex(1);
        f.setMode("CW");
        c.commit(f);
        ASSERT_EQ(f.log.qsoCount(), 1);
        EXPECT_EQ(f.cell(C::band, 1), QStringLiteral("20M"));
        EXPECT_EQ(f.cell(C::RSTS, 1), QStringLiteral("559"));
    }
}

TEST(EntryLineWindow, ReportsFollowTheCategoryOfTheChosenMode)
{
    // Modes of the CW and DATA categories give three digits, OTHER and BEACON two. A typed 5
    // changes the sent report alone: FT8 gives 559 and SSTV 55, while the received one stays at
    // the full 599 or 59.
    const struct {
        const char* mode;
        const char* line;
        const char* sent;
        const char* received;
    } cases[] = {
        {"CWX", "Q1ABC", "599", "599"},  {"FT8", "Q1ABC", "599", "599"},  {"FT8", "Q1ABC 5", "559", "599"},
        {"SSTV", "Q1ABC", "59", "59"},   {"SSTV", "Q1ABC 5", "55", "59"}, {"WSPR", "Q1ABC", "59", "59"},
        {"WSPR", "Q1ABC 5", "55", "59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " / " + c.line);
        EntryFixture f;
        f.setMode(c.mode);
        f.type(QString::fromLatin1(c.line));
        f.enter();
        // The row keeps the mode as chosen, such as CWX, and not its category.
        EXPECT_EQ(f.cell(C::mode, 1), QString::fromLatin1(c.mode));
        EXPECT_EQ(f.cell(C::RSTS, 1), QString::fromLatin1(c.sent));
        EXPECT_EQ(f.cell(C::RSTR, 1), QString::fromLatin1(c.received));
    }
}

TEST(EntryLineWindow, EmptyOwnLocatorWarnsAndStillLogs)
{
    EntryFixture f;
    f.station->Edit_monloc->clear();
    f.type(QStringLiteral("Q1ABC !IO91WM"));
    f.enter();
    // Enter warns about the missing own locator, but the QSO is logged all the same, with the
    // distance left empty.
    EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("message")), QStringList{QStringLiteral("Your Locator is empty; go to setup")});
    EXPECT_EQ(f.log.qsoCount(), 1);
    EXPECT_EQ(f.cell(C::distance, 1), QString());
}

// An empty line does nothing; a line of blanks, without a callsign, is refused with the general
// error sound and the reason, and nothing reaches the log or the work file.
TEST(EntryLineWindow, EnterOnAnEmptyLineDoesNothingAndALineWithoutCallsignIsRefused)
{
    EntryFixture f;
    // A truly empty line is passed over in silence, whereas the blanks below are refused with a
    // sound and a message.
    f.enter();
    EXPECT_EQ(f.log.qsoCount(), 0);
    EXPECT_TRUE(f.t.dialogs.shown.empty());

    // The test supplies its own text, so the message compared below is known to come from this
    // entry of the message table.
    f.t.prog.msg.Msg_sans_indicatif = QStringLiteral("Pas d'indicatif");
    const struct {
        const char* name;
        std::function<void(EntryFixture&)> commit;
    } ways[] = {
        {"Enter", [](EntryFixture& f) { f.enter(); }},
        {"OK", [](EntryFixture& f) { f.form->BitBtn1->click(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        // Both ways share one fixture, so what the first one played and showed is cleared before
        // the second.
        f.t.sound.played.clear();
        f.t.dialogs.shown.clear();
        f.form->Edit_Saisie->setText(QStringLiteral("   "));
        w.commit(f);
        EXPECT_EQ(f.log.qsoCount(), 0);
        EXPECT_EQ(f.t.sound.played, QStringList{f.t.prog.folders.AppDir + QStringLiteral("error.wav")});
        EXPECT_EQ(f.t.dialogs.texts("message"), QStringList{QStringLiteral("Pas d'indicatif")});
        EXPECT_EQ(f.form->Edit_Saisie->text(), QStringLiteral("   "));
    }
    // The work file is written in the background. Without this wait the check could pass merely
    // because a write had not finished yet.
    f.t.prog.journal.wait();
    EXPECT_FALSE(QFile::exists(f.t.dir.path() + QStringLiteral("Files/noname.wrk")));
}

TEST(EntryLineWindow, OkButtonLogsWithoutWarningAndMarksTheLogUnsaved)
{
    EntryFixture f;
    // Enter with an empty own locator shows a warning; the same line through OK must log without
    // one.
    f.station->Edit_monloc->clear();
    f.form->Edit_Saisie->setText(QStringLiteral("Q1ABC"));
    f.t.prog.flags.LogSaved = true;
    f.form->BitBtn1->click();
    EXPECT_EQ(f.log.qsoCount(), 1);
    EXPECT_TRUE(f.t.dialogs.shown.empty());
    // Saved before, but this QSO is in no file yet: the close must export again.
    EXPECT_FALSE(f.t.prog.flags.LogSaved);
}

TEST(EntryLineWindow, StaleDistanceNeverReachesARow)
{
    EntryFixture f;
    f.type(QStringLiteral("Q1ABC !IO91WM"));
    // Distance and bearing are shown as soon as the locator is complete, before any commit.
    EXPECT_EQ(f.form->Edit_QRB->text(), QStringLiteral("346 km"));
    EXPECT_EQ(f.form->Edit_QTF->text(), QStringLiteral("330°"));
    // Eight keys take away " !IO91WM": the blank, the mark and six characters.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(f.form->Edit_Saisie, Qt::Key_Backspace);
    EXPECT_EQ(f.form->Edit_Saisie->text(), QStringLiteral("Q1ABC"));
    f.enter();
    // The row is worked out from the line as it stands at Enter, so the 346 km shown a moment ago
    // must not turn up in it.
    EXPECT_EQ(f.cell(C::distance, 1), QString());
    EXPECT_EQ(f.cell(C::His_locator, 1), QString());
}

TEST(EntryLineWindow, LiveBoxesFollowTheOwnLocator)
{
    EntryFixture f;
    f.station->Edit_monloc->clear();
    // A leftover value is planted so the check shows that the box is cleared, not just that it was
    // never filled.
    f.form->Edit_QRB->setText(QStringLiteral("old"));
    f.type(QStringLiteral("Q1ABC !IO91WM"));
    EXPECT_EQ(f.form->Edit_QRB->text(), QString());
    EXPECT_EQ(f.form->Edit_QTF->text(), QString());
}

TEST(EntryLineWindow, OnShortHandAndReplacedCharacters)
{
    EntryFixture f;
    // The word "on" followed by a blank turns into the summit mark, and the blank goes with it, so
    // the reference can be typed right behind.
    f.type(QStringLiteral("q1abc on "));
    EXPECT_EQ(f.form->Edit_Saisie->text(), QStringLiteral("Q1ABC $"));
    // Position 7 is directly after the "$", the end of the line.
    EXPECT_EQ(f.form->Edit_Saisie->cursorPosition(), 7);

    f.form->Edit_Saisie->clear();
    // Three characters are replaced as they are typed: £ by $, µ by * and § by !.
    f.type(QStringLiteral("Q1ABC £ µ §"));
    EXPECT_EQ(f.form->Edit_Saisie->text(), QStringLiteral("Q1ABC $ * !"));
}

TEST(EntryLineWindow, ArrowKeysStepTheTimeOnlyInDeferredMode)
{
    EntryFixture f;
    // In real time the clock owns the picker, so the Up key has to leave 09:05 in place.
    f.form->SetRealTimeMode();
    f.type(QStringLiteral("Q1ABC"));
    QTest::keyClick(f.form->Edit_Saisie, Qt::Key_Up);
    EXPECT_EQ(f.pickerTime(), QStringLiteral("09:05"));

    // Midnight tests the wrap in both directions: Down goes from 00:00 to 23:59, then two Ups go
    // by way of 00:00 to 00:01.
    f.deferred(QTime(0, 0));
    QTest::keyClick(f.form->Edit_Saisie, Qt::Key_Down);
    EXPECT_EQ(f.pickerTime(), QStringLiteral("23:59"));
    QTest::keyClick(f.form->Edit_Saisie, Qt::Key_Up);
    QTest::keyClick(f.form->Edit_Saisie, Qt::Key_Up);
    EXPECT_EQ(f.pickerTime(), QStringLiteral("00:01"));
    // Only the time wraps; stepping over midnight leaves the date as it was.
    EXPECT_EQ(f.pickerDate(), QStringLiteral("01/06/2025"));
    EXPECT_EQ(f.form->Edit_Saisie->text(), QStringLiteral("Q1ABC")); // the keys are consumed
}

TEST(EntryLineWindow, AutomaticIncrementWrapsAtMidnight)
{
    EntryFixture f;
    f.deferred(QTime(23, 59));
    // The increment is already ticked on entering deferred mode, and the rest of this test depends
    // on it.
    ASSERT_TRUE(f.form->CheckBox_auto_inc_on->isChecked());
    f.type(QStringLiteral("Q1ABC"));
    f.enter();
    // The row takes the time from before the increment; the picker moves on only after that.
    EXPECT_EQ(f.cell(C::time, 1), QStringLiteral("23:59"));
    EXPECT_EQ(f.cell(C::date, 1), QStringLiteral("01/06/2025"));
    EXPECT_EQ(f.pickerTime(), QStringLiteral("00:00"));
    // The increment wraps like the arrow keys do, from 23:59 to 00:00 on the same date.
    EXPECT_EQ(f.pickerDate(), QStringLiteral("01/06/2025"));
}

// Typing a paper log: a line refused at Enter or OK leaves the time where it was, so the line
// typed again is logged at its time; only the logged QSO moves the time on.
TEST(EntryLineWindow, RefusedLineLeavesTheDeferredTime)
{
    const struct {
        const char* name;
        const char* line;
        // Three of the faults lie in the line itself and need nothing here; only the missing band
        // has to be set up outside the line.
        std::function<void(EntryFixture&)> refuse; // what makes the line refused, undone after
        std::function<void(EntryFixture&)> undo;
    } cases[] = {
        {"faulty report", "Q1ABC 5X", [](EntryFixture&) {}, [](EntryFixture& f) { f.form->Edit_Saisie->setText("Q1ABC 5"); }},
        {"faulty locator", "Q1ABC !ZZ99ZZ", [](EntryFixture&) {}, [](EntryFixture& f) { f.form->Edit_Saisie->setText("Q1ABC"); }},
        {"no callsign", "   ", [](EntryFixture&) {}, [](EntryFixture& f) { f.form->Edit_Saisie->setText("Q1ABC"); }},
        {"no band", "Q1ABC", [](EntryFixture& f) { f.form->ComboBox_band->setCurrentIndex(-1); },
         [](EntryFixture& f) { f.form->ComboBox_band->setCurrentIndex(1); }},
    };
    // Each fault is run through Enter and through OK, as both have to leave the time alone.
    for (const auto& c : cases)
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (ok ? ", OK" : ", Enter"));
            EntryFixture f;
            f.deferred(QTime(9, 35));
            auto commit = [&] {
                if (ok)
                    f.form->BitBtn1->click();
                else
                    f.enter();
            };
            c.refuse(f);
            f.form->Edit_Saisie->setText(QString::fromLatin1(c.line));
            commit();
            // Refused twice on purpose: a time that moved at each try would now read 09:37.
            commit();
            EXPECT_EQ(f.log.qsoCount(), 0);
            EXPECT_EQ(f.pickerTime(), QStringLiteral("09:35"));
            c.undo(f);
            commit();
            ASSERT_EQ(f.log.qsoCount(), 1);
            EXPECT_EQ(f.cell(C::time, 1), QStringLiteral("09:35"));
            // One logged QSO after two refusals moves the time by exactly one minute.
            EXPECT_EQ(f.pickerTime(), QStringLiteral("09:36"));
        }
}

TEST(EntryLineWindow, RealTimeDateAndTimeAreUtcAtEveryTick)
{
    EntryFixture f;
    // 00:30 local time, one hour east of UTC: the QSO date is still the UTC day before.
    f.t.clock.utc = QDateTime(QDate(2025, 6, 1), QTime(23, 30, 10), Qt::UTC);
    f.t.clock.offsetSeconds = 3600;
    // Entering the mode fills the pickers at once from the clock, without waiting for the first
    // tick.
    f.form->SetRealTimeMode();
    EXPECT_TRUE(f.form->Timer2->isActive());
    EXPECT_EQ(f.pickerDate(), QStringLiteral("01/06/2025"));
    EXPECT_EQ(f.pickerTime(), QStringLiteral("23:30"));

    // Past 00:00 UTC the next tick moves the date too.
    f.t.clock.utc = QDateTime(QDate(2025, 6, 2), QTime(0, 0, 30), Qt::UTC);
    // The tick is called directly, so the test need not wait for the timer to run out.
    f.form->Timer2Timer();
    EXPECT_EQ(f.pickerDate(), QStringLiteral("02/06/2025"));
    EXPECT_EQ(f.pickerTime(), QStringLiteral("00:00"));
    // The zoom window's picker is set by the same tick and keeps the seconds as well.
    EXPECT_EQ(f.zoom->DateTimePicker1_zoom->time(), QTime(0, 0, 30));
    f.type(QStringLiteral("Q1ABC"));
    f.enter();
    EXPECT_EQ(f.cell(C::date, 1), QStringLiteral("02/06/2025"));
    EXPECT_EQ(f.cell(C::time, 1), QStringLiteral("00:00"));

    // A zone 5 hours 30 minutes east of UTC.
    f.t.clock.utc = QDateTime(QDate(2025, 6, 2), QTime(12, 0), Qt::UTC);
    // 19800 seconds are 5 hours 30 minutes, so local time would be 17:30; the picker must show
    // 12:00.
    f.t.clock.offsetSeconds = 19800;
    f.form->Timer2Timer();
    EXPECT_EQ(f.pickerTime(), QStringLiteral("12:00"));
}

TEST(EntryLineWindow, TimeModeSwitches)
{
    EntryFixture f;
    // Three different texts, so each label and message can be traced to its own entry.
    f.t.prog.msg.Msg_QTR = QStringLiteral("Set the QSO time");
    f.t.prog.msg.msg_tps_differe = QStringLiteral("Deferred");
    f.t.prog.msg.msg_tps_reel = QStringLiteral("Real time");
    f.form->SpeedButton_temps_differe->click();
    EXPECT_FALSE(f.t.prog.time.RealTimeMode);
    EXPECT_FALSE(f.form->Timer2->isActive());
    EXPECT_EQ(f.form->Label_temps->text(), QStringLiteral("Deferred"));
    EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("message")), QStringList{QStringLiteral("Set the QSO time")});
    // Asks whether the box would show inside the form, which leaves the state of the form's own
    // window out of the answer.
    EXPECT_TRUE(f.form->GroupBox_auto_inc->isVisibleTo(f.form));
    EXPECT_TRUE(f.form->CheckBox_auto_inc_on->isChecked());
    EXPECT_EQ(f.form->CheckBox_auto_inc_on->text(), QStringLiteral("ON"));
    EXPECT_FALSE(f.form->GroupBox_Interpolation->isVisibleTo(f.form));
    // The full state is compared, because it also tells a partly checked box from an unchecked or
    // a checked one.
    EXPECT_EQ(f.form->CheckBox_interpol_ON->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.form->CheckBox_interpol_ON->text(), QStringLiteral("OFF"));

    // Unticking the increment offers the interpolation, still unticked.
    f.form->CheckBox_auto_inc_on->click();
    EXPECT_EQ(f.form->CheckBox_auto_inc_on->text(), QStringLiteral("OFF"));
    EXPECT_TRUE(f.form->GroupBox_Interpolation->isVisibleTo(f.form));
    EXPECT_EQ(f.form->CheckBox_interpol_ON->checkState(), Qt::Unchecked);
    f.form->CheckBox_interpol_ON->click();
    EXPECT_EQ(f.form->CheckBox_interpol_ON->checkState(), Qt::Checked);
    EXPECT_EQ(f.form->CheckBox_interpol_ON->text(), QStringLiteral("ON"));
    f.form->CheckBox_interpol_ON->click();
    EXPECT_EQ(f.form->CheckBox_interpol_ON->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.form->CheckBox_interpol_ON->text(), QStringLiteral("OFF"));

    // Ticking the increment again hides and unticks the interpolation.
    f.form->CheckBox_interpol_ON->click();
    f.form->CheckBox_auto_inc_on->click();
    EXPECT_EQ(f.form->CheckBox_auto_inc_on->text(), QStringLiteral("ON"));
    EXPECT_FALSE(f.form->GroupBox_Interpolation->isVisibleTo(f.form));
    EXPECT_EQ(f.form->CheckBox_interpol_ON->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.form->CheckBox_interpol_ON->text(), QStringLiteral("OFF"));

    // Going back to real time hides both groups and starts the timer again.
    f.form->SpeedButton_Temps_Reel->click();
    EXPECT_TRUE(f.t.prog.time.RealTimeMode);
    EXPECT_TRUE(f.form->Timer2->isActive());
    EXPECT_EQ(f.form->Label_temps->text(), QStringLiteral("Real time"));
    EXPECT_FALSE(f.form->GroupBox_auto_inc->isVisibleTo(f.form));
    EXPECT_FALSE(f.form->GroupBox_Interpolation->isVisibleTo(f.form));
    EXPECT_TRUE(f.form->CheckBox_auto_inc_on->isChecked()); // the boxes keep their state
}

TEST(EntryLineWindow, InterpolationRunsWhenTickedInDeferredMode)
{
    EntryFixture f;
    f.deferred(QTime(10, 0));
    // The order matters: the interpolation box is offered only once the increment is unticked.
    f.form->CheckBox_auto_inc_on->click(); // off
    f.form->CheckBox_interpol_ON->click(); // on
    // The three QSOs at 10:05 are spread up to the next new time: 15 minutes over three steps
    // gives 10:05, 10:10 and 10:15, then 10:20.
    for (const char* time : {"10:00", "10:05", "10:05", "10:05", "10:20"}) {
        f.form->DateTimePicker1->setTime(QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm")));
        f.form->Edit_Saisie->setText(QStringLiteral("Q1ABC"));
        f.enter();
    }
    // Rows are read only after the fifth commit, since the spread cannot be worked out before
    // 10:20 is known.
    QStringList times;
    for (int r = 1; r <= 5; ++r)
        times.append(f.cell(C::time, r));
    EXPECT_EQ(times, (QStringList{QStringLiteral("10:00"), QStringLiteral("10:05"), QStringLiteral("10:10"),
                                  QStringLiteral("10:15"), QStringLiteral("10:20")}));
    // The repeated contacts are marked as duplicates.
    EXPECT_EQ(f.cell(C::error, 1), QString());
    // The first contact has no earlier one to repeat and stays unmarked; the fifth, with the same
    // callsign, band and mode, is marked.
    EXPECT_EQ(f.cell(C::error, 5), QStringLiteral(" - DUPE"));
}

TEST(EntryLineWindow, KeysClearLogSavedAndEscapeStopsMorse)
{
    EntryFixture f;
    f.t.prog.flags.LogSaved = true;
    // Escape does two things here: it asks the Morse sending to stop and marks the log as unsaved.
    QTest::keyClick(f.form->Edit_Saisie, Qt::Key_Escape);
    EXPECT_TRUE(f.t.prog.flags.StopMorse);
    EXPECT_FALSE(f.t.prog.flags.LogSaved);
    f.t.prog.flags.LogSaved = true;
    // A function key puts no text in the line, yet it clears the flag too.
    QTest::keyClick(f.form->Edit_Saisie, Qt::Key_F3);
    EXPECT_FALSE(f.t.prog.flags.LogSaved);
}

TEST(EntryLineWindow, SpaceAfterALoneCallsignLooksUpTheName)
{
    EntryFixture f;
    const int trailing = f.log.trailingRow();
    // A name is planted in the empty last row, where the look-up puts its result ahead of the
    // commit.
    f.log.setCell(C::his_name, trailing, QStringLiteral("stale"));
    f.type(QStringLiteral("Q1ABC 5"));
    // The names file has no entry for Q1ABC: the stale name is replaced by nothing.
    EXPECT_EQ(f.cell(C::his_name, trailing), QString());
    // Planted again after the first look-up, so that a second one would be noticed by its loss.
    f.log.setCell(C::his_name, trailing, QStringLiteral("kept"));
    f.type(QStringLiteral(" "));
    EXPECT_EQ(f.cell(C::his_name, trailing), QStringLiteral("kept")); // two words: no look-up
}

TEST(EntryLineWindow, FailedWorkFileWriteStillCompletesTheCommit)
{
    EntryFixture f;
    f.deferred(QTime(10, 0));
    const QString workFile = f.t.dir.path() + QStringLiteral("Files/noname.wrk");
    // A folder where the work file belongs: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(workFile));
    f.type(QStringLiteral("Q1ABC"));
    f.enter();

    // The log in memory has the QSO whatever becomes of the file.
    EXPECT_EQ(f.log.qsoCount(), 1);
    // The work file is written behind the window; its failure is shown once it is known.
    f.t.prog.journal.wait();
    // Waiting only lets the write end; its failure reaches the window through the event loop,
    // which has to run before the dialog can appear.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("error")).size(), 1);
    // The message has to name the file that could not be written.
    EXPECT_TRUE(f.t.dialogs.texts(QStringLiteral("error")).value(0).contains(workFile));
    // Cleared as after a good commit: a second Enter cannot log the QSO twice.
    EXPECT_TRUE(f.form->Edit_Saisie->text().isEmpty());
    // The time has moved on by a minute, which happens only for a logged QSO.
    EXPECT_EQ(f.pickerTime(), QStringLiteral("10:01"));
    f.enter();
    EXPECT_EQ(f.log.qsoCount(), 1);

    // Once the path is free, the next commit writes the whole log.
    ASSERT_TRUE(QDir(workFile).removeRecursively());
    f.type(QStringLiteral("Q2XYZ"));
    QTest::mouseClick(f.form->BitBtn1, Qt::LeftButton);
    // The same wait and event run as above, so that the file is complete when read and a new error
    // would have been shown.
    f.t.prog.journal.wait();
    QCoreApplication::processEvents();
    const WorkFileContent written = ReadWorkFile(workFile);
    ASSERT_EQ(written.rows.size(), 3u); // two QSOs and the empty row
    // Rows of the file count from 0, those of the log from 1. Q1ABC is there although its own
    // write failed.
    EXPECT_EQ(written.rows[0][C::His_Call], QStringLiteral("Q1ABC"));
    EXPECT_EQ(written.rows[1][C::His_Call], QStringLiteral("Q2XYZ"));
    // Still the one error from the first commit; the second write added none.
    EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("error")).size(), 1);
}

} // namespace

namespace {

TEST(EntryLineWindow, CloseWaitsForTheLastWorkFileWrite)
{
    EntryFixture f;
    f.deferred(QTime(10, 0));
    // A slow disk: each write takes a while, so the commits return long before it ends.
    f.t.prog.journal.setBeforeWrite([] { QThread::msleep(200); });
    f.type(QStringLiteral("Q1ABC"));
    f.enter();
    f.type(QStringLiteral("Q2XYZ"));
    f.enter();
    // Both QSOs are in the log straight after Enter, without the test waiting for the slowed
    // writes.
    EXPECT_EQ(f.log.qsoCount(), 2);
    // The close ends the application's event loop: run it inside one, as the program does.
    QTimer::singleShot(0, f.form, [&] { f.form->close(); });
    QTimer stuck; // a close that does not end the loop fails the test instead of hanging it
    stuck.setSingleShot(true);
    // Leaves the loop with code 1, so a close that never ends it shows up as a failed comparison
    // with 0.
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    // Twenty seconds is far more than the two writes of 200 ms need, so a merely slow run does not
    // set it off.
    stuck.start(20000);
    EXPECT_EQ(QApplication::exec(), 0);
    // Read without waiting for the journal first: the rows can be relied on here only because the
    // close itself waited for the last write.
    const WorkFileContent written = ReadWorkFile(f.t.dir.path() + QStringLiteral("Files/noname.wrk"));
    ASSERT_EQ(written.rows.size(), 3u); // two QSOs and the empty row
    EXPECT_EQ(written.rows[0][C::His_Call], QStringLiteral("Q1ABC"));
    EXPECT_EQ(written.rows[1][C::His_Call], QStringLiteral("Q2XYZ"));
}

} // namespace
