// The log grid window's checks offscreen: Enter in a cell editor, the error count, F2, the
// analysis button, the Bonus clean-up commands, the progress window and the work-file button.
#include "support/TestSupport.h"
#include "app/Windows.h"
#include "core/files/WorkFile.h"
#include "core/windows/BandPlanWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/LogTableModel.h"
#include "core/windows/ProgressWindow.h"
#include "core/windows/ZoomWindow.h"
#include "platform/qt/GuardedApplication.h"
#include "platform/Errors.h"
#include "station/windows/StationSetupWindow.h"
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>


namespace {

namespace C = TLogColumn;

// The windows the checks reach, created in the program's order.
struct Windows {
    TestProgram t;
    std::unique_ptr<::Windows> windows;
    TForm_Grille* grid = nullptr;
    TForm4* zoom = nullptr;
    TForm_setup_activator* setup = nullptr;
    TForm_band* bandPlan = nullptr;
    TForm2* entry = nullptr;
    Windows()
    {
        t.prog.msg.MSG_f_invalide = QStringLiteral("Fréquence invalide");
        t.prog.msg.Msg_nbr_err = QStringLiteral("Erreurs :");
        t.prog.msg.er_mode = QStringLiteral("MD");
        windows = std::make_unique<::Windows>(t.prog);
        grid = &windows->get<TForm_Grille>();
        zoom = &windows->get<TForm4>();
        setup = &windows->get<TForm_setup_activator>();
        bandPlan = &windows->get<TForm_band>();
        entry = &windows->get<TForm2>();
        grid->show();
    }
    QModelIndex index(int col, int logRow) const { return grid->model->index(logRow - 1, col); }
    // Opens the cell editor, replaces its text and confirms it with Enter.
    void edit(int col, int logRow, const QString& text)
    {
        grid->Grille_LOG->setCurrentIndex(index(col, logRow));
        grid->Grille_LOG->edit(index(col, logRow));
        auto* editor = grid->Grille_LOG->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
};

TEST(LogChecksWindow, FrequencyCellMovesTheEntryWindowsBand)
{
    const struct {
        const char* name;
        QString typed;
        QString cell; // afterwards
        QString band; // of the entry window afterwards
        bool refused;
    } cases[] = {
        {"20 m with a comma", "14,074", "14.074", "20m", false},
        {"2 m", "145.5", "145.5", "2m", false},
        {"kHz refused", "1850", "1850", "40m", true},
        {"SSB on 30 m is put back", "10.120", "10.120", "40m", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Windows w;
        w.t.addQso({{C::His_Call, "G4XYZ"}, {C::band, "40M"}, {C::freq, "7.030"}, {C::mode, "SSB"}});
        // The entry window stands on SSB and 40m.
        TForm2& e = *w.entry;
        e.ComboBox_mode->setCurrentIndex(e.ComboBox_mode->findText(QStringLiteral("SSB")));
        e.ComboBox_modeChange();
        e.ComboBox_band->setCurrentIndex(e.ComboBox_band->findText(QStringLiteral("40m")));
        e.ApplyBandChange();
        ASSERT_EQ(e.ComboBox_band->currentText(), QStringLiteral("40m"));
        w.t.prog.flags.LogSaved = true;

        w.edit(C::freq, 1, c.typed);
        EXPECT_EQ(w.t.prog.log.cell(C::freq, 1), c.cell);
        EXPECT_EQ(w.t.prog.log.cell(C::band, 1), QStringLiteral("40M"));
        EXPECT_EQ(e.ComboBox_band->currentText(), c.band);
        EXPECT_EQ(w.t.dialogs.texts("message").contains(QStringLiteral("Fréquence invalide")), c.refused);
        EXPECT_FALSE(w.t.prog.flags.LogSaved);
        // Every Enter ends with the count.
        EXPECT_FALSE(w.grid->Label_nbr_err->isHidden());
        EXPECT_EQ(w.grid->Label_nbr_err->text(), QStringLiteral("Erreurs :"));
        EXPECT_EQ(w.grid->Label_nombre_erreurs->text(), QStringLiteral("0"));
    }
}

TEST(LogChecksWindow, EnterInAModeCellMarksTheRowAndCounts)
{
    Windows w;
    w.t.addQso({{C::His_Call, "G4XYZ"}, {C::mode, "CW"}, {C::error, " - DUPE"}});
    w.t.addQso({{C::His_Call, "G4ABC"}, {C::mode, "CW"}, {C::error, " -XX-"}});
    w.edit(C::mode, 1, QStringLiteral("JS8")); // a mode the mode list does not hold
    EXPECT_EQ(w.t.prog.log.cell(C::mode, 1), QStringLiteral("JS8"));
    EXPECT_EQ(w.t.prog.log.cell(C::error, 1), QStringLiteral(" -MD- - DUPE"));
    EXPECT_EQ(w.grid->Label_nombre_erreurs->text(), QStringLiteral("2"));

    // Enter on a cell without an editor runs the check of that cell as well; a mode of the list
    // in any case is accepted.
    w.t.prog.log.setCell(C::mode, 1, QStringLiteral("ft8"));
    w.grid->Grille_LOG->setCurrentIndex(w.index(C::mode, 1));
    QTest::keyClick(w.grid->Grille_LOG, Qt::Key_Return);
    EXPECT_EQ(w.t.prog.log.cell(C::error, 1), QStringLiteral(" - DUPE"));
    EXPECT_EQ(w.grid->Label_nombre_erreurs->text(), QStringLiteral("1"));
}

// A name cleared in its cell is the operator's correction: the call's line leaves the names
// file, whether the edit ends with Enter or by leaving the cell, so neither the analysis of the
// next Save nor the next QSO with that call brings it back. Enter on a cell that held no name
// leaves the names file as it is.
TEST(LogChecksWindow, ClearedNameStaysClearedThroughSaveAndTheNextQso)
{
    const QByteArray names = "KORU names\r\nCALL\tNAME\r\nG4XYZ\tBOBB\r\nF5ABC\tJEAN\r\n";
    const QByteArray without = "KORU names\r\nCALL\tNAME\r\nF5ABC\tJEAN\r\n";
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "leaving the cell");
        Windows w;
        w.t.dir.write(QStringLiteral("Cfg/KORUNames.XDT"), names);
        for (const char* name : {"", "BOBB"})
            w.t.addQso({{C::date, "01/06/2025"}, {C::time, "10:00"}, {C::mode, "CW"}, {C::band, "20M"}, {C::RSTS, "599"},
                        {C::RSTR, "599"}, {C::His_Call, "G4XYZ/P"}, {C::his_name, name}});
        w.t.prog.flags.Analyse_faite = false;

        // Enter on the first QSO's empty name cell stores nothing and removes nothing.
        w.grid->Grille_LOG->setCurrentIndex(w.index(C::his_name, 1));
        QTest::keyClick(w.grid->Grille_LOG, Qt::Key_Return);
        EXPECT_EQ(w.t.dir.read(QStringLiteral("Cfg/KORUNames.XDT")), names);

        w.grid->Grille_LOG->setCurrentIndex(w.index(C::his_name, 2));
        w.grid->Grille_LOG->edit(w.index(C::his_name, 2));
        auto* editor = w.grid->Grille_LOG->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        if (enter)
            QTest::keyClick(editor, Qt::Key_Return);
        else
            w.grid->Grille_LOG->setCurrentIndex(w.index(C::His_Call, 1)); // the editor closes and commits
        EXPECT_EQ(w.t.prog.log.cell(C::his_name, 2), QString());
        EXPECT_EQ(w.t.dir.read(QStringLiteral("Cfg/KORUNames.XDT")), without);

        w.entry->SpeedButton_Save_ADIF_CSV->click();
        EXPECT_EQ(w.t.prog.log.cell(C::his_name, 1), QString());
        EXPECT_EQ(w.t.prog.log.cell(C::his_name, 2), QString());
        for (const char* file : {"Files/Activator/noname.adi", "Files/Chaser/noname.adi"}) {
            const QJsonArray qsos = ReadWithClient("tcadif", w.t.dir.path() + file).object()["qsos"].toArray();
            for (const QJsonValue& q : qsos)
                EXPECT_FALSE(q.toObject().contains("NAME")) << file;
        }

        QTest::keyClicks(w.entry->Edit_Saisie, QStringLiteral("g4xyz"));
        QTest::keyClick(w.entry->Edit_Saisie, Qt::Key_Space);
        QTest::keyClick(w.entry->Edit_Saisie, Qt::Key_Return);
        ASSERT_EQ(w.t.prog.log.qsoCount(), 3);
        EXPECT_EQ(w.t.prog.log.cell(C::His_Call, 3), QStringLiteral("G4XYZ"));
        EXPECT_EQ(w.t.prog.log.cell(C::his_name, 3), QString());
    }
}

TEST(LogChecksWindow, DateThatIsNoDateIsReportedByTheGuard)
{
    Windows w;
    w.t.dir.write(QStringLiteral("Summits/Summits_REF.csv"),
                  "F/AB-002;Ancien;800m;JN18DT;2pts;01/01/2010;31/05/2025;\r\n");
    w.t.prog.msg.er_date = QStringLiteral("DT");
    w.t.addQso({{C::His_Call, "G4XYZ"}, {C::date, "01/06/2025"}, {C::His_KORU_REF, "F/AB-002"}, {C::error, " -DT-"}});
    auto* app = static_cast<GuardedApplication*>(qApp);
    app->setDialogs(&w.t.dialogs);
    w.edit(C::date, 1, QStringLiteral("1 juin"));
    app->setDialogs(nullptr);
    EXPECT_EQ(w.t.prog.log.cell(C::date, 1), QStringLiteral("1 juin"));
    EXPECT_EQ(w.t.prog.log.cell(C::error, 1), QStringLiteral(" -DT-"));
    EXPECT_EQ(w.t.dialogs.texts("error").size(), 1);
    EXPECT_EQ(w.grid->Label_nombre_erreurs->text(), QStringLiteral("--")); // no count ran
}

TEST(LogChecksWindow, NextErrorSelectsTheMarkedRow)
{
    Windows w;
    for (const char* marks : {"", "", " - DUPE", "", " -MD-"})
        w.t.addQso({{C::His_Call, "CALL"}, {C::error, QString::fromLatin1(marks)}});
    QTableView* view = w.grid->Grille_LOG;
    view->setCurrentIndex(w.index(C::time, 1));

    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_EQ(w.grid->currentRow(), 3);
    EXPECT_EQ(w.grid->currentCol(), int(C::his_name));
    const QModelIndexList sel = view->selectionModel()->selectedIndexes();
    EXPECT_EQ(sel.size(), 18);
    for (const QModelIndex& i : sel)
        EXPECT_EQ(i.row(), 2);

    w.grid->BitBtn_goto_err->click();
    EXPECT_EQ(w.grid->currentRow(), 5);
    // Wraps to row 1, which carries no mark: column 0, nothing else selected.
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_EQ(w.grid->currentRow(), 1);
    EXPECT_EQ(w.grid->currentCol(), 0);
    EXPECT_LE(view->selectionModel()->selectedIndexes().size(), 1);
    EXPECT_TRUE(view->hasFocus() || !view->isActiveWindow());
}

TEST(LogChecksWindow, AnalyseButtonSetsTheFlagAndShowsTheCount)
{
    Windows w;
    w.t.prog.msg.er_son_koru = QStringLiteral("SK");
    w.t.addQso({{C::His_Call, "G4XYZ"}, {C::date, "01/06/2025"}, {C::His_KORU_REF, "G/LD-001"}, {C::error, " - DUPE"}});
    w.t.addQso({{C::His_Call, "G4ABC"}, {C::date, "01/06/2025"}});
    w.t.addQso({{C::His_Call, "G4ABC"}, {C::date, "01/06/2025"}});
    w.t.prog.flags.Analyse_faite = false;
    w.grid->Button_analyse_KORU->click();
    EXPECT_TRUE(w.t.prog.flags.Analyse_faite);
    // The analysis rebuilds the marks (no summit file here), the duplicate rule adds its own.
    EXPECT_EQ(w.t.prog.log.cell(C::error, 1), QStringLiteral(" -SK-"));
    EXPECT_EQ(w.t.prog.log.cell(C::error, 2), QString());
    EXPECT_EQ(w.t.prog.log.cell(C::error, 3), QStringLiteral(" - DUPE"));
    EXPECT_EQ(w.grid->Label_nombre_erreurs->text(), QStringLiteral("1"));
    EXPECT_FALSE(w.grid->Label_nbr_err->isHidden());
}

// The whole-log commands leave the operator on the row where they were (clamped to the last
// QSO when the log got shorter), so the next F2 searches on from there.
TEST(LogChecksWindow, WholeLogCommandsKeepTheCurrentRow)
{
    enum class Command { Analyse, RemoveDupes, SelectSummits };
    const int kTrailing = 0;
    struct Case {
        const char* name;
        Command command;
        std::vector<const char*> refs;  // the other station's reference per row
        std::vector<const char*> marks; // column 20 per row before the command
        int before;                     // kTrailing: the trailing row
        int after;
        int nextError;                  // row F2 goes to afterwards, 0: not checked
    };
    const Case cases[] = {
        {"analysis with marks above and below", Command::Analyse, {"G/LD-001", "", "", "", "G/LD-002"},
         {"", "", "", "", ""}, 3, 3, 5},
        {"analysis on the trailing row", Command::Analyse, {"G/LD-001", "", ""}, {"", "", ""}, kTrailing, kTrailing, 0},
        {"clean-up below the current row", Command::RemoveDupes, {"", "", "", "", ""},
         {"", " - DUPE", "", " -MD-", ""}, 1, 1, 0},
        {"clean-up clamps to the last QSO", Command::RemoveDupes, {"", "", "", "", ""},
         {"", " - DUPE", "", " -MD-", ""}, 5, 3, 0},
        {"clean-up on the trailing row", Command::RemoveDupes, {"", "", "", "", ""},
         {"", " - DUPE", "", " -MD-", ""}, kTrailing, kTrailing, 0},
        {"summit selection clamps to the last QSO", Command::SelectSummits, {"G/LD-001", "", "G/LD-002", "", ""},
         {"", "", "", "", ""}, 4, 2, 0},
        {"summit selection keeps the row number", Command::SelectSummits, {"G/LD-001", "", "G/LD-002", "G/LD-003", ""},
         {"", "", "", "", ""}, 2, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Windows w;
        w.t.prog.msg.er_son_koru = QStringLiteral("SK");
        for (size_t i = 0; i < c.refs.size(); ++i)
            w.t.addQso({{C::His_Call, QStringLiteral("CALL%1").arg(i + 1)}, {C::date, "01/06/2025"},
                        {C::His_KORU_REF, QString::fromLatin1(c.refs[i])}, {C::error, QString::fromLatin1(c.marks[i])}});
        const int before = c.before == kTrailing ? w.t.prog.log.trailingRow() : c.before;
        w.grid->Grille_LOG->setCurrentIndex(w.index(C::time, before));
        switch (c.command) {
        case Command::Analyse: w.grid->Button_analyse_KORU->click(); break;
        case Command::RemoveDupes: w.grid->RemoveDUPES1->trigger(); break;
        case Command::SelectSummits: w.grid->SlectKORUREF1->trigger(); break;
        }
        EXPECT_EQ(w.grid->currentRow(), c.after == kTrailing ? w.t.prog.log.trailingRow() : c.after);
        EXPECT_EQ(w.grid->currentCol(), int(C::time));
        if (c.nextError != 0) {
            QTest::keyClick(w.grid->Grille_LOG, Qt::Key_F2);
            EXPECT_EQ(w.grid->currentRow(), c.nextError);
        }
    }
}

TEST(LogChecksWindow, RemoveDupesLeavesTheUnmarkedQsos)
{
    Windows w;
    for (const char* marks : {"", " - DUPE", "", " -MD-", ""})
        w.t.addQso({{C::His_Call, "CALL"}, {C::error, QString::fromLatin1(marks)}});
    w.grid->RemoveDUPES1->trigger();
    EXPECT_EQ(w.t.prog.log.qsoCount(), 3);
    EXPECT_EQ(w.t.prog.log.cell(C::nr, 4), QStringLiteral("4"));
    EXPECT_EQ(w.grid->Label_nombre_erreurs->text(), QStringLiteral("0    "));
    EXPECT_TRUE(w.grid->Label_nbr_err->isHidden()); // no count ran
    EXPECT_EQ(w.grid->Grille_LOG->model()->rowCount(), 4);
}

TEST(LogChecksWindow, ProgressWindowStaysOnTopWithItsBar)
{
    TestProgram t;
    t.prog.msg.Msg_Analyse_KORU_LOG = QStringLiteral("Analyse du log");
    ProgressWindow win(t.prog.msg.Msg_Analyse_KORU_LOG, 250);
    EXPECT_TRUE(win.isVisible());
    EXPECT_FALSE(win.isModal());
    EXPECT_EQ(win.windowTitle(), QStringLiteral("Analyse du log"));
    EXPECT_TRUE(win.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(win.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(win.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(win.findChildren<QAbstractButton*>().isEmpty());
    EXPECT_EQ(win.bar()->minimum(), 0);
    EXPECT_EQ(win.bar()->maximum(), 250);
    EXPECT_EQ(win.bar()->width(), win.frameGeometry().width() / 10 * 8);
    EXPECT_TRUE(win.rect().contains(win.bar()->geometry()));
    win.setPosition(120);
    EXPECT_EQ(win.bar()->value(), 120);

    // The log grid window opens it for the log's long operations and closes it afterwards.
    TForm_Grille grid(t.prog);
    auto count = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ProgressWindow*>(w) && w->isVisible() && w->windowTitle() == QStringLiteral("Analyse du log"))
                ++n;
        return n;
    };
    const int before = count();
    {
        std::unique_ptr<Progress> p = t.prog.windowHooks->openProgress(10);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(count(), before + 1);
        p->setPosition(3);
    }
    EXPECT_EQ(count(), before);
}

TEST(LogChecksWindow, WorkFileButtonLoadsTheLog)
{
    Windows w;
    // The file to load: two QSOs written by the program with power 10.
    TestProgram other;
    other.addQso({{C::His_Call, "G4XYZ"}, {C::date, "01/06/2025"}, {C::mode, "CW"}, {C::freq, "14.062"}, {C::error, " -x-"}});
    other.addQso({{C::His_Call, "F4ABC"}, {C::date, "02/06/2025"}});
    other.addQso({{C::His_Call, "F4ABC"}, {C::date, "02/06/2025"}});
    const QString path = w.t.dir.write(QStringLiteral("backup/sota.2025.wrk"), EncodeWorkFile(other.prog.log, QStringLiteral("10")));

    w.t.addQso({{C::His_Call, "OLD"}});
    w.t.prog.flags.LogSaved = true;
    w.t.prog.flags.Analyse_faite = false;

    // Cancel leaves everything.
    w.entry->SpeedButton_workfile->click();
    EXPECT_EQ(w.t.prog.log.cell(C::His_Call, 1), QStringLiteral("OLD"));
    EXPECT_EQ(w.entry->Label_nom_fichier->text(), QStringLiteral("noname"));

    // A file that cannot be read leaves the log as it is.
    w.t.dialogs.openAnswers.push_back(w.t.dir.path() + QStringLiteral("backup/none.wrk"));
    EXPECT_THROW(w.entry->SpeedButton_workfileClick(), FileError);
    EXPECT_EQ(w.t.prog.log.cell(C::His_Call, 1), QStringLiteral("OLD"));
    EXPECT_EQ(w.t.prog.names.LogBaseName, QStringLiteral("noname"));
    // So does a file that is no work file (its record 0 is not zero bytes).
    w.t.dialogs.openAnswers.push_back(w.t.dir.write(QStringLiteral("backup/garbage.wrk"), QByteArray(3000, 'G')));
    EXPECT_THROW(w.entry->SpeedButton_workfileClick(), FileError);
    EXPECT_EQ(w.t.prog.log.qsoCount(), 1);
    EXPECT_EQ(w.t.prog.log.cell(C::His_Call, 1), QStringLiteral("OLD"));
    EXPECT_EQ(w.t.prog.names.LogBaseName, QStringLiteral("noname"));

    w.t.dialogs.openAnswers.push_back(path);
    w.grid->setCurrentRow(1);
    w.entry->SpeedButton_workfile->click();
    const LogTable& log = w.t.prog.log;
    ASSERT_EQ(log.qsoCount(), 3);
    EXPECT_EQ(log.cell(C::His_Call, 1), QStringLiteral("G4XYZ"));
    EXPECT_EQ(log.cell(C::freq, 1), QString());
    EXPECT_EQ(log.cell(C::error, 1), QString()); // rebuilt by the analysis
    EXPECT_EQ(log.cell(C::error, 3), QStringLiteral(" - DUPE"));
    EXPECT_EQ(log.cell(C::nr, 4), QStringLiteral("4"));
    EXPECT_EQ(w.entry->Label_nom_fichier->text(), QStringLiteral("sota"));
    EXPECT_EQ(w.t.prog.names.ADIFFileName, QStringLiteral("sota.adi"));
    EXPECT_EQ(w.setup->Edit_PWR->text(), QStringLiteral("10"));
    EXPECT_TRUE(w.t.prog.flags.Analyse_faite);
    EXPECT_FALSE(w.t.prog.flags.LogSaved);
    EXPECT_EQ(w.grid->currentRow(), 1);
    EXPECT_EQ(w.grid->Grille_LOG->model()->rowCount(), 4);

    // The next save writes the file of the new name, in Files, with the set-up power.
    w.setup->Edit_PWR->setText(QStringLiteral("50"));
    SaveWorkFile(w.t.prog);
    const QByteArray saved = w.t.dir.read(QStringLiteral("Files/sota.wrk"));
    EXPECT_EQ(saved, EncodeWorkFile(log, QStringLiteral("50")));
}

// While a long operation runs, only its progress window is drawn: a timer that falls due (the
// clock, the spot refresh) and the repaint of another window wait until the work is done.
TEST(LogChecksWindow, NothingButTheProgressWindowRunsInsideTheWork)
{
    TestProgram t;
    int ticks = 0;
    QTimer clock;
    clock.setInterval(1);
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    struct PaintCounter : QWidget {
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    } other;
    other.resize(50, 50);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QApplication::processEvents();

    clock.start();
    {
        ProgressWindow win(QStringLiteral("Analyse du log"), 5);
        other.paints = 0;
        other.update();
        for (int i = 1; i <= 5; ++i) {
            QThread::msleep(60); // the clock falls due, the window's next refresh too
            win.setPosition(i);
        }
        EXPECT_EQ(win.bar()->value(), 5);
        EXPECT_EQ(ticks, 0) << "a timer ran inside the work";
        EXPECT_EQ(other.paints, 0) << "another window was drawn inside the work";
    }
    // Afterwards the event loop handles both.
    QTest::qWait(20);
    EXPECT_GT(ticks, 0);
    EXPECT_GT(other.paints, 0);
}

} // namespace
