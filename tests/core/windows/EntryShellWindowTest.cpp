// The entry window's shell offscreen: creation, the log-name prompt, help, web site, the
// protected-mode prompt, the language items and the picture's right click.
#include "support/TestSupport.h"
#include "app/Windows.h"
#include "core/AccessCodes.h"
#include "core/windows/BandPlanWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/ZoomWindow.h"
#include "platform/ErrorGuard.h"
#include "platform/qt/GuardedApplication.h"
#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Works the entry window's buttons, labels and menu items and reads the effects from the test
// program: recorded dialogs, opened addresses, flags, names and written files. The fixture sets
// the clock before it builds the windows, because creation fills the time pickers. Answers to
// prompts are queued before the action that asks for them, since the prompt takes its answer while
// that action is still running. Installation settings are written after the windows exist, so they
// have to be read at the moment of use. The closing tests block the files first and then compare
// errors, question and final state.
struct ShellFixture {
    TestProgram t;
    std::unique_ptr<::Windows> windows;
    TForm_Grille* grid = nullptr;
    TForm4* zoom = nullptr;
    TForm_band* band = nullptr;
    TForm2* form = nullptr;
    ShellFixture()
    {
        // With the offset of two hours, local time is already 01:30:05 on 2 June. A picker that
        // showed local time would therefore be wrong in both the date and the hour.
        t.clock.utc = QDateTime(QDate(2025, 6, 1), QTime(23, 30, 5), Qt::UTC);
        t.clock.offsetSeconds = 2 * 3600;
        windows = std::make_unique<::Windows>(t.prog);
        grid = &windows->get<TForm_Grille>();
        zoom = &windows->get<TForm4>();
        band = &windows->get<TForm_band>();
        form = &windows->get<TForm2>();
    }
    void installation(const QByteArray& ini) { t.dir.write(QStringLiteral("Cfg/Installation.ini"), ini); }
};

// Builds the section with three hashed codes: level 2, level 1 and the band plan. It uses 10,000
// iterations, a hundredth of what the slow test below uses, so each check stays short.
QByteArray Codes()
{
    const QByteArray salt = QByteArray::fromHex("0102030405060708");
    return "[AccessCodes]\n"
           "Level2=" + HashAccessCode(QStringLiteral("ABCD1234"), salt, 10000).toLatin1() + "\n"
           "Level1=" + HashAccessCode(QStringLiteral("Q1ABC"), salt, 10000).toLatin1() + "\n"
           "BandPlan=" + HashAccessCode(QStringLiteral("PLAN"), salt, 10000).toLatin1() + "\n";
}

TEST(EntryShellWindow, CreationSetsNamesPickersAndStoppedClock)
{
    ShellFixture f;
    EXPECT_EQ(f.t.prog.names.LogBaseName, QStringLiteral("noname"));
    EXPECT_EQ(f.t.prog.names.ADIFFileName, QStringLiteral("noname.adi"));
    EXPECT_EQ(f.t.prog.names.CSVFileName, QStringLiteral("noname.csv"));
    EXPECT_EQ(f.form->Label_nom_fichier->text(), QStringLiteral("noname"));
    // Creation leaves this timer stopped although RealTimeMode is already true.
    EXPECT_FALSE(f.form->Timer2->isActive());
    EXPECT_TRUE(f.t.prog.time.RealTimeMode);
    EXPECT_FALSE(f.t.prog.flags.AppClosing);
    // The sign is the reverse of the clock's: 7200 seconds ahead of UTC is stored as -2.
    EXPECT_EQ(f.t.prog.time.UTCOffsetHours, -2);
    // The pickers show the UTC date and time.
    EXPECT_EQ(f.form->DateTimePicker2->date(), QDate(2025, 6, 1));
    EXPECT_EQ(f.form->DateTimePicker1->time(), QTime(23, 30, 5));
    EXPECT_EQ(f.zoom->DateTimePicker1_zoom->time(), QTime(23, 30, 5));
}

TEST(EntryShellWindow, NewLogNamePrompt)
{
    // An empty optional stands for Cancel, an empty string for OK without text; both keep the old
    // name. Otherwise folders are dropped, with either kind of slash, and the rest is cut at the
    // first dot: "C:\logs\summit.2025.adi" gives "summit". ".bashrc" has nothing before its dot,
    // so nothing changes. A tab, a carriage return and a line feed each become one "-", which is
    // why "day" is followed by two.
    const struct {
        std::optional<QString> answer;
        const char* name;
    } cases[] = {
        {QStringLiteral("C:\\logs\\summit.2025.adi"), "summit"},
        {QStringLiteral("../../home/op/.bashrc"), "mylog"}, // nothing usable: unchanged
        {QStringLiteral("/tmp/escape"), "escape"},
        {QStringLiteral(""), "mylog"},
        {std::nullopt, "mylog"}, // Cancel keeps the name
        {QString(70, u'k'), "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"}, // cut to 64
        {QStringLiteral("summit\tday\r\n2"), "summit-day--2"}, // control characters become "-"
    };
    for (const auto& c : cases) {
        ShellFixture f;
        // A name other than the initial "noname" shows that a refused answer keeps the current
        // name and does not fall back to the default.
        f.t.prog.names.set(QStringLiteral("mylog"));
        f.t.dialogs.inputAnswers.push_back(c.answer);
        f.form->BitBtn_nouveau_nom->click();
        EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("input")), QStringList{QStringLiteral("Test program|Nouveau nom")});
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(f.t.prog.names.LogBaseName, name) << c.answer.value_or(QStringLiteral("<cancel>")).toStdString();
        EXPECT_EQ(f.t.prog.names.ADIFFileName, name + QStringLiteral(".adi"));
        EXPECT_EQ(f.t.prog.names.CSVFileName, name + QStringLiteral(".csv"));
        // names.set() above does not go through the window, so the label is only compared when the
        // prompt itself changed the name.
        if (name != QLatin1String("mylog")) {
            EXPECT_EQ(f.form->Label_nom_fichier->text(), name);
        }
    }
}

TEST(EntryShellWindow, HelpFileByLanguage)
{
    // Only language 1 gets the French page. The others tried here, 2, 4 and 6, share the English
    // one.
    const struct {
        int lng;
        const char* file;
    } cases[] = {{1, "Tarvek_F.html"}, {2, "Tarvek_EN.html"}, {4, "Tarvek_EN.html"}, {6, "Tarvek_EN.html"}};
    for (const auto& c : cases) {
        ShellFixture f;
        f.t.prog.LNG = c.lng;
        f.form->SpeedButton_help->click();
        EXPECT_EQ(f.t.shell.opened, QStringList{f.t.prog.folders.CfgDir + QString::fromLatin1(c.file)}) << c.lng;
    }
}

TEST(EntryShellWindow, ShippedHelpPagesAndErrorSounds)
{
    for (const char* file : {"Er_CALL.wav", "Er_S2S.wav", "Er_RST.wav", "Er_LOC.wav"}) {
        // Reads from the source tree, not the test folder. The macro must be a string literal for
        // the compiler to join it to the path.
        QFile f(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Error/") + QString::fromLatin1(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        const QByteArray wav = f.readAll();
        // A WAVE file has "RIFF" in bytes 0 to 3 and "WAVE" in bytes 8 to 11, with a size between
        // them that is skipped. The length test rules out a file with little more than a header.
        // On a short file mid() returns fewer bytes, so the comparison simply fails.
        EXPECT_TRUE(wav.startsWith("RIFF") && wav.mid(8, 4) == "WAVE" && wav.size() > 1000) << file;
    }
    for (const char* file : {"Tarvek_F.html", "Tarvek_EN.html"}) {
        QFile f(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Cfg/") + QString::fromLatin1(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        const QByteArray html = f.readAll();
        // Each page explains the quick-entry marks.
        for (const char* mark : {"$", "!", "*", "F1", "Files"})
            EXPECT_TRUE(html.contains(mark)) << file << " " << mark;
    }
}

TEST(EntryShellWindow, WebSiteButtonOpensOnlyWebAddresses)
{
    // A null opened means that nothing may be started and one message must appear. That holds for
    // an address with the file scheme as well as for a missing setting.
    const struct {
        const char* ini;
        const char* opened;
    } cases[] = {
        {"[Web]\nDatabaseSite=https://db.example.org/\n", "https://db.example.org/"},
        {"[Web]\nDatabaseSite=file:///etc/passwd\n", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        ShellFixture f;
        f.installation(c.ini);
        f.form->SpeedButton_mail->click();
        if (c.opened) {
            EXPECT_EQ(f.t.shell.opened, QStringList{QString::fromLatin1(c.opened)});
            EXPECT_TRUE(f.t.dialogs.shown.empty());
        } else {
            EXPECT_TRUE(f.t.shell.opened.isEmpty()) << c.ini;
            EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("message")).size(), 1) << c.ini;
        }
    }
}

TEST(EntryShellWindow, ProtectedModePrompt)
{
    // Codes are case-sensitive: the level-1 code in small letters gives level 0. The band plan
    // code opens the editor but also leaves the level at 0.
    const struct {
        std::optional<QString> answer;
        int level;
        bool bandPlan;
    } cases[] = {
        {QStringLiteral("ABCD1234"), 2, false}, {QStringLiteral("Q1ABC"), 1, false}, {QStringLiteral(""), 0, false},
        {std::nullopt, 0, false},               {QStringLiteral("q1abc"), 0, false}, {QStringLiteral("PLAN"), 0, true},
    };
    for (const auto& c : cases) {
        ShellFixture f;
        f.installation(Codes());
        // Starting from level 1 makes a result of 0 a real change: an empty, cancelled or wrong
        // answer takes away the level held before.
        f.t.prog.flags.Mode_fnt = 1;
        f.t.dialogs.inputAnswers.push_back(c.answer);
        // The editor is closed once it shows (the check of the answer lets timers run before).
        bool editorShown = false;
        QTimer closer;
        // An interval of 0 fires on each turn of the event loop, so the editor can be closed while
        // the click below is still being handled.
        closer.setInterval(0);
        // The band plan window is the context object, so the connection ends with it and the
        // lambda cannot run on a destroyed window.
        QObject::connect(&closer, &QTimer::timeout, f.band, [&] {
            if (f.band->isVisible()) {
                editorShown = true;
                f.band->reject();
            }
        });
        closer.start();
        QTest::mouseClick(f.form->Label_station, Qt::LeftButton);
        closer.stop();
        EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("input")),
                  QStringList{QStringLiteral("Accès aux modes protégés, return pour général|Mot de passe")});
        // The prompt must be asked for as a password input, exactly once.
        EXPECT_EQ(f.t.dialogs.passwordInputs, std::vector<bool>{true});
        EXPECT_EQ(f.t.prog.flags.Mode_fnt, c.level) << c.answer.value_or(QStringLiteral("<cancel>")).toStdString();
        EXPECT_EQ(editorShown, c.bandPlan);
    }
}

// A code stored with the most iterations the program takes needs seconds to check: meanwhile the
// event loop turns under the busy cursor, so the windows keep painting; the answer's effect is
// that of a quick check.
TEST(EntryShellWindow, SlowAccessCodeCheckLetsTheWindowsPaint)
{
    // The level-1 code Q1ABC, hashed with 1,000,000 iterations (made once, outside the test).
    const QByteArray slowCode = "pbkdf2-sha256:1000000:0102030405060708:"
                                "b2b8be7c2f3cc9389d0305f8449e70902978801e40c7be6695269307b3ebb7b2";
    ShellFixture f;
    f.installation("[AccessCodes]\nLevel1=" + slowCode + "\n");
    // Begins at the highest level used here, so that the wrong answer below has something to take
    // away.
    f.t.prog.flags.Mode_fnt = 2;
    f.form->show();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint ? 1 : 0;
            // Returning false passes the event on, so the label is still painted while its paints
            // are counted.
            return false;
        }
    } counter;
    f.form->Label_station->installEventFilter(&counter);
    int ticks = 0;
    // Remembered once seen, because the cursor is put back before the call returns and could not
    // be observed afterwards.
    bool busyCursor = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        busyCursor = busyCursor || (QGuiApplication::overrideCursor() &&
                                    QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
        // update() only requests a paint. The counter rises only if the event loop also delivers
        // it while the code is being checked.
        f.form->Label_station->update();
    });
    timer.start();
    f.t.dialogs.inputAnswers.push_back(QStringLiteral("WRONG"));
    // The call returns after the check has finished, so every tick and paint counted up to here
    // fell within it or the prompt before it.
    f.form->Label_stationClick();
    timer.stop();

    EXPECT_EQ(f.t.prog.flags.Mode_fnt, 0);
    EXPECT_GT(ticks, 0);
    EXPECT_GT(counter.paints, 0);
    EXPECT_TRUE(busyCursor);
    // The busy cursor has to be removed again after a wrong answer too, or it would stay over the
    // whole program.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(EntryShellWindow, WithoutInstallationCodesEveryAnswerIsGeneral)
{
    ShellFixture f;
    for (const char* answer : {"", "ABCD1234", "PLAN"}) {
        // One fixture serves all three answers, so the level is raised again each time; otherwise
        // the later passes would start at 0 and show nothing.
        f.t.prog.flags.Mode_fnt = 2;
        f.t.dialogs.inputAnswers.push_back(QString::fromLatin1(answer));
        f.form->Label_stationClick();
        EXPECT_EQ(f.t.prog.flags.Mode_fnt, 0) << answer;
    }
}

TEST(EntryShellWindow, LanguageItemsSetTheLanguageNumber)
{
    ShellFixture f;
    const std::pair<QAction*, int> items[] = {{f.form->FR1, 1},      {f.form->EN1, 2},        {f.form->SPanish1, 3},
                                             {f.form->Cseck1, 4},   {f.form->Portugese1, 5}, {f.form->OTHER1, 6}};
    for (const auto& [item, lng] : items) {
        // trigger() acts as if the user chose the item. Each number differs from the one before,
        // so an item that did nothing would be noticed.
        item->trigger();
        EXPECT_EQ(f.t.prog.LNG, lng);
    }
}

TEST(EntryShellWindow, RightClickOnThePictureShowsTheBonusMenu)
{
    ShellFixture f;
    // The menu belongs to the grid window, while the picture is in the entry window. It must start
    // hidden for the clicks to prove anything.
    ASSERT_FALSE(f.grid->Bonus1->menuAction()->isVisible());
    // The left click has to come first, because once the right click has shown the menu, a later
    // check could not tell whether the left one did.
    QTest::mouseClick(f.form->Image1, Qt::LeftButton);
    EXPECT_FALSE(f.grid->Bonus1->menuAction()->isVisible());
    QTest::mouseClick(f.form->Image1, Qt::RightButton);
    EXPECT_TRUE(f.grid->Bonus1->menuAction()->isVisible());
}

TEST(EntryShellWindow, FailedCloseLeavesTheProgramRunningAsBefore)
{
    ShellFixture f;
    // The cast is unchecked and relies on the test program having created a GuardedApplication as
    // its application object.
    auto* app = static_cast<GuardedApplication*>(QCoreApplication::instance());
    // Errors that escape an event handler are to be recorded by this fixture. The pointer is
    // cleared after the click because the dialogs end with the fixture, while the application
    // lives on.
    app->setDialogs(&f.t.dialogs);
    const QString workFile = f.t.dir.path() + QStringLiteral("Files/noname.wrk");
    // A folder with the work file's name makes opening that file for writing fail.
    ASSERT_TRUE(QDir().mkpath(workFile)); // the work file cannot be written
    f.form->show();
    f.form->Button_Quit->click();
    app->setDialogs(nullptr);

    EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("error")).size(), 1);
    EXPECT_TRUE(f.form->isVisible());
    EXPECT_FALSE(f.t.prog.flags.AppClosing);
    // A later Save reports as usual.
    f.form->SpeedButton_Save_ADIF_CSV->click();
    EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("message")).size(), 1);
    // Only the work file's path is blocked, so the ADIF file can still be written after the failed
    // close.
    EXPECT_TRUE(QFile::exists(f.t.dir.path() + QStringLiteral("Files/Activator/noname.adi")));
}

// A close whose files cannot be written shows each error with its reason, then asks whether to
// close anyway, naming what will not be on disk, in the language loaded; the default answer
// keeps the program running.
TEST(EntryShellWindow, CloseThatCannotSaveAsksWhetherToCloseAnyway)
{
    const QString workFile = QStringLiteral("Files/noname.wrk");
    const QString settings = QStringLiteral("Cfg/TARVEK.ini");
    // The errors are listed in the order they must appear, the work file before the settings. The
    // question then names only what failed: the QSOs, the settings or both.
    const struct {
        const char* name;
        QStringList folders;    // files replaced by folders
        bool diskFull;
        QStringList errors;     // what each error box says, in part
        int lng;                // the language loaded
        QString question;
    } cases[] = {
        {"settings file replaced by a folder", {settings}, false, {"TARVEK.ini : Is a directory"}, 2,
         "The settings will not be on disk.\n\nClose the program anyway?"},
        {"work file replaced by a folder", {workFile}, false, {"noname.wrk : Is a directory"}, 2,
         "2 QSOs of this session will not be on disk.\n\nClose the program anyway?"},
        {"both", {workFile, settings}, false, {"noname.wrk : Is a directory", "TARVEK.ini : Is a directory"}, 2,
         "2 QSOs of this session and the settings will not be on disk.\n\nClose the program anyway?"},
        {"full disk", {}, true, {"noname.wrk : File too large", "TARVEK.ini : File too large"}, 2,
         "2 QSOs of this session and the settings will not be on disk.\n\nClose the program anyway?"},
        {"both, French", {workFile, settings}, false, {"noname.wrk : Is a directory", "TARVEK.ini : Is a directory"},
         1,
         QString::fromUtf8("2 QSO de cette session et les réglages ne seront pas enregistrés sur le disque.\n\n"
                           "Fermer le programme quand même ?")},
    };
    for (const auto& c : cases) {
        for (DlgButton answer : {BtnNo, BtnYes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == BtnYes ? ", closed anyway" : ", kept open"));
            ShellFixture f;
            // These two contacts are the "2 QSOs" in the expected questions.
            f.t.addQso({{TLogColumn::His_Call, QStringLiteral("G4XYZ")}});
            f.t.addQso({{TLogColumn::His_Call, QStringLiteral("DL1ABC")}});
            // Even a log marked as saved has its work file written at closing, and its contacts
            // are still named when that fails.
            f.t.prog.flags.LogSaved = true;
            f.t.prog.msg.setDefaults(c.lng);
            for (const QString& rel : c.folders)
                ASSERT_TRUE(QDir().mkpath(f.t.dir.path() + rel));
            // Queued before FormClose(), which asks the question and waits for its answer before
            // it returns.
            f.t.dialogs.questionAnswers.push_back(answer);
            bool closed = false;
            QObject::connect(f.form, &TForm2::closing, [&] { closed = true; });
            f.form->show();
            bool ends = false;
            {
                // The limit lives only inside this block, so it affects the writes of FormClose()
                // and is lifted before the checks that follow.
                std::unique_ptr<FileSizeLimit> full = c.diskFull ? std::make_unique<FileSizeLimit>(100) : nullptr;
                ends = f.form->FormClose();
            }

            const QStringList errors = f.t.dialogs.texts(QStringLiteral("error"));
            // Must stop the test on a mismatch, since the loop below uses the same index for both
            // lists.
            ASSERT_EQ(errors.size(), c.errors.size());
            for (qsizetype i = 0; i < errors.size(); ++i)
                EXPECT_TRUE(errors[i].contains(c.errors[i])) << errors[i].toStdString();
            const QStringList questions = f.t.dialogs.texts(QStringLiteral("question"));
            ASSERT_EQ(questions.size(), 1);
            EXPECT_EQ(questions[0], c.question);
            // No is the default button, so pressing Enter without reading keeps the program and
            // its unsaved data.
            EXPECT_EQ(f.t.dialogs.questionDefaults, std::vector<DlgButton>{BtnNo});
            // The return value, the closing signal and AppClosing have to agree. If they differed,
            // the program could run on while marked as closing.
            EXPECT_EQ(ends, answer == BtnYes);
            EXPECT_EQ(closed, answer == BtnYes);
            EXPECT_EQ(f.t.prog.flags.AppClosing, answer == BtnYes);
        }
    }
}

TEST(EntryShellWindow, CloseThatSavesEverythingAsksNothing)
{
    ShellFixture f;
    f.t.addQso({{TLogColumn::His_Call, QStringLiteral("G4XYZ")}});
    // Called directly on a window that was never shown. With nothing in the way of the files it
    // returns true without an error or a question.
    EXPECT_TRUE(f.form->FormClose());
    EXPECT_TRUE(f.t.dialogs.texts(QStringLiteral("error")).isEmpty());
    EXPECT_TRUE(f.t.dialogs.texts(QStringLiteral("question")).isEmpty());
    // Checks the file itself, so a close that reported success without writing the settings would
    // not pass.
    EXPECT_TRUE(f.t.dir.read(QStringLiteral("Cfg/TARVEK.ini")).contains("[Langue]"));
}

} // namespace
