// An ADIF file read into the real program under a window manager: the file chosen in the open
// dialog by keys, and the entry line then logging the next QSO after the imported ones.
#include "E2eSupport.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

const QString kEntry = QStringLiteral("Form2");

const QByteArray kSummits = "KORU Summits List (Date=01/01/2025)\r\n"
                            "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                            "F/AM-001;Mont Aiguille;2087m;JN25TF;10pts;01/01/2000;31/12/2099;\r\n";

const QByteArray kAdif = "Written by another logger\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n"
                         "<call:5>Q1AAA <qso_date:8>20250305 <time_on:6>140700 <band:3>40m <mode:2>CW "
                         "<operator:5>F4OWN <station_callsign:7>F4OWN/P <MY_KORU_REF:8>F/AM-001 <eor>\r\n"
                         "<call:5>Q2BBB <qso_date:8>20250305 <time_on:4>1411 <band:3>20m <mode:3>SSB "
                         "<MY_KORU_REF:8>F/AM-001 <eor>\r\n";

using ImportE2E = ProgramE2ETest;

TEST_F(ImportE2E, AdifChosenByKeysIsImportedAndTheNextQsoFollowsIt)
{
    WindowManager wm(x);
    ASSERT_TRUE(wm.ok()) << "openbox could not start";
    prog.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);
    mirror.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);
    prog.write(QStringLiteral("Files/Activator/other_logger.adi"), kAdif);
    p = prog.start();
    ASSERT_EQ(prog.waitForMainWindows(*p).size(), 2) << "the two main windows did not show";
    const QSize entrySize = mirror.shownSize(kEntry);
    QString entry = prog.windowOfSize(*p, entrySize);
    ASSERT_FALSE(entry.isEmpty()) << "no window of the entry window's size";

    // The ADIF button opens the file dialog on top of the program's windows, with the keyboard.
    const QStringList shown = prog.visibleWindows(*p);
    ASSERT_TRUE(clickControl(entry, kEntry, QStringLiteral("SpeedButton_Charger_ADIF")));
    const QString dialog = prog.waitForNewWindow(*p, shown);
    ASSERT_FALSE(dialog.isEmpty()) << "no file dialog";
    QStringList stack;
    EXPECT_TRUE(wm.waitUntilTopAndActive(dialog, 10000, &stack))
        << "stacking " << stack.join(u' ').toStdString() << ", active " << wm.activeWindow().toStdString();

    // It starts in the activator folder with the file name field ready: the name and Enter.
    prog.type(QStringLiteral("other_logger.adi"));
    prog.keys(QStringLiteral("Return"));
    ASSERT_TRUE(prog.waitForWindowGone(*p, dialog)) << "the file dialog did not close";

    // The empty log takes the file's QSOs and its name; the work file follows at once.
    const QString work = prog.folder() + QStringLiteral("Files/other_logger.wrk");
    ASSERT_EQ(WaitForWorkRows(work, 2).size(), 2u) << "the import did not write its work file";

    // The entry line has the keyboard after the import: the next QSO follows the imported
    // ones on their band and mode, from the same summit, by the station the file named.
    prog.typeIntoWindow(entry, QStringLiteral("g4abc"));
    prog.keyToWindow(entry, QStringLiteral("Return"));
    const std::vector<LogTable::Row> rows = WaitForWorkRows(work, 3);
    ASSERT_EQ(rows.size(), 3u) << "the typed QSO was not logged";
    EXPECT_EQ(rows[0][C::His_Call], QStringLiteral("Q1AAA"));
    EXPECT_EQ(rows[1][C::His_Call], QStringLiteral("Q2BBB"));
    EXPECT_EQ(rows[1][C::time], QStringLiteral("14:11"));
    const LogTable::Row& next = rows[2];
    EXPECT_EQ(next[C::His_Call], QStringLiteral("G4ABC"));
    EXPECT_EQ(next[C::band], QStringLiteral("20M"));
    EXPECT_EQ(next[C::mode], QStringLiteral("SSB"));
    EXPECT_EQ(next[C::MY_KORU_REF], QStringLiteral("F/AM-001"));
    EXPECT_EQ(next[C::My_locator], QStringLiteral("JN25TF"));
    EXPECT_EQ(next[C::station], QStringLiteral("F4OWN/P"));
    EXPECT_EQ(next[C::op], QStringLiteral("F4OWN"));

    prog.keyToWindow(entry, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";
    EXPECT_EQ(p->exitCode(), 0);
}

} // namespace
