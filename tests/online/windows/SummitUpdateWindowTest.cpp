// The entry window's "update" item of the REF KORU menu, wired to the update window, against
// a server on this computer: the list's date label, the clock in both time modes, the update
// window and the settings-save request.
#include "app/Windows.h"
#include "core/windows/BandPlanWindow.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/ZoomWindow.h"
#include "online/QtWebFetch.h"
#include "online/windows/SummitUpdateWindow.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The title line's date ends up in the date label cut to its first 15 characters: "06/11/2026
// 09:15:00" shows as "06/11/2026 09:1". The summit name carries markup on purpose, so a test can
// see that it is stored as it came.
const QByteArray kList = "KORU Summits List (06/11/2026 09:15:00)\n"
                         "SummitCode,AssociationName,RegionName,SummitName,AltM,AltFt,GridRef1,GridRef2,Longitude,"
                         "Latitude,Points,BonusPoints,ValidFrom,ValidTo,ActivationCount,ActivationDate,ActivationCall\n"
                         "F/AM-001,France,Alpes,<b>Mont Aiguille</b>,2087,6847,5.55,44.84,5.55,44.84,10,0,"
                         "01/01/2000,31/12/2099,3,,\n";

// Claims a connection whatever the network of this machine, as the server is local; the download
// itself still goes through QtWebFetch.
class OnlineFetch : public QtWebFetch {
public:
    using QtWebFetch::QtWebFetch;
    bool connected() override { return true; }
};

// Member order matters: windows is declared last of the owners, so it is destroyed before the web
// and program objects it was built on. entry and update only borrow from windows.
struct UpdateFixture {
    TestProgram t;
    OnlineFetch web{2000};
    std::unique_ptr<Windows> windows;
    TForm2* entry = nullptr;
    TForm_chargements* update = nullptr;
    UpdateFixture()
    {
        // Set before the windows are built, so that none of them can meet another fetcher.
        t.prog.web = &web;
        windows = std::make_unique<Windows>(t.prog);
        entry = windows->Form2;
        update = &windows->get<TForm_chargements>();
    }
};

TEST(SummitUpdateWindow, MenuItemUpdatesTheDateLabelAndRestoresTheClock)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    LocalHttpServer::Reply list;
    list.body = kList;
    server.route(QStringLiteral("/summitslist.csv"), list);

    for (const bool realTime : {true, false}) {
        SCOPED_TRACE(realTime ? "real time" : "deferred time");
        UpdateFixture f;
        // Written after the windows exist, so the address must be read when the item is triggered,
        // not at construction.
        f.t.dir.write(QStringLiteral("Cfg/Installation.ini"),
                      "[Web]\nSummitListAddress=" + server.url(QStringLiteral("/summitslist.csv")).toUtf8() + "\n");
        if (realTime)
            f.entry->SetRealTimeMode();
        else
            f.entry->SetDeferredTimeMode();
        f.t.dialogs.questionAnswers = {BtnYes};
        bool clockRan = false;
        // Looks at the clock each time a dialog is shown; the |= keeps a single running clock from
        // being hidden by a later dialog.
        f.t.dialogs.onShow = [&](const FakeDialogs::Shown&) { clockRan |= f.entry->Timer2->isActive(); };
        QSignalSpy saves(f.update, &TForm_chargements::settingsSaveRequested);

        // Returns only once the update has ended, so the checks below need no wait.
        f.entry->MisejourREFKORU1->trigger();

        EXPECT_FALSE(clockRan);
        // The clock goes back to its earlier state: running in real time, still stopped in
        // deferred time.
        EXPECT_EQ(f.entry->Timer2->isActive(), realTime);
        EXPECT_EQ(f.entry->Label_MAJ->text(), QStringLiteral("06/11/2026 09:1"));
        EXPECT_EQ(f.entry->Label_MAJ->textFormat(), Qt::PlainText);
        EXPECT_FALSE(f.update->isVisible());
        EXPECT_EQ(f.update->windowTitle(), QStringLiteral("Updating REF.... QRX !"));
        EXPECT_EQ(f.update->Label2->text(), QStringLiteral(" LOADING.... pse WAIT"));
        EXPECT_EQ(saves.count(), 1);
        EXPECT_TRUE(f.t.prog.Date_MAJ.isValid());
        EXPECT_TRUE(f.t.dir.read(QStringLiteral("Summits/Summits_REF.csv")).contains("F/AM-001;<b>Mont Aiguille</b>;"));
    }
}

TEST(SummitUpdateWindow, WithoutAnAddressTheMenuItemSaysSoAndChangesNothing)
{
    UpdateFixture f;
    f.entry->SetRealTimeMode();
    // A known text, so that a label touched by the update would show.
    f.entry->Label_MAJ->setText(QStringLiteral("01/01/2020"));
    QSignalSpy saves(f.update, &TForm_chargements::settingsSaveRequested);
    f.entry->MisejourREFKORU1->trigger();
    EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("message")), QStringList{kAddressNotSetText});
    EXPECT_TRUE(f.t.dialogs.texts(QStringLiteral("question")).isEmpty());
    EXPECT_EQ(f.entry->Label_MAJ->text(), QStringLiteral("01/01/2020"));
    EXPECT_TRUE(f.entry->Timer2->isActive());
    EXPECT_EQ(saves.count(), 0);
    EXPECT_FALSE(f.t.prog.Date_MAJ.isValid());
}

// While the list downloads, the event loop turns (timers run, the update window paints) and the
// window's Cancel button, the only control that takes input then, ends the download: the old
// files stay and no failure is told.
TEST(SummitUpdateWindow, CancelEndsTheDownloadWhileTheWindowPaints)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    LocalHttpServer::Reply trickle;
    trickle.body = kList;
    trickle.trickleMs = 20; // a byte every 20 ms: the download never stalls, never ends soon
    server.route(QStringLiteral("/summitslist.csv"), trickle);
    UpdateFixture f;
    f.t.dir.write(QStringLiteral("Cfg/Installation.ini"),
                  "[Web]\nSummitListAddress=" + server.url(QStringLiteral("/summitslist.csv")).toUtf8() + "\n");
    // Recognizable contents for both files, so that an overwrite or a removal before the cancel
    // would be seen.
    f.t.dir.write(QStringLiteral("Summits/summitslist.csv"), "old list\r\n");
    f.t.dir.write(QStringLiteral("Summits/Summits_REF.csv"), "old summits\r\n");
    f.entry->SetRealTimeMode();
    f.t.dialogs.questionAnswers = {BtnYes};

    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // Adds 1 for a paint event, 0 for others; returning false lets the label handle the
            // event as usual.
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    f.update->Label2->installEventFilter(&counter);
    int ticks = 0;
    // Stays -1 if the 20th tick never comes, which fails the check for more than 0.
    int paintsWhileWaiting = -1;
    bool modal = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        // Only asks for a paint; it is carried out, and counted, when the event loop turns again.
        f.update->Label2->update();
        // Drops the paints made before the first tick, so that the count covers the wait alone.
        if (ticks == 1)
            counter.paints = 0;
        // About 0.4 s in, while the list of over 300 bytes needs more than 6 s at 20 ms a byte, so
        // the click lands in mid-download.
        if (ticks == 20) {
            paintsWhileWaiting = counter.paints;
            // Read before the click, since the window is hidden once the update ends.
            modal = f.update->isVisible() && f.update->windowModality() == Qt::ApplicationModal;
            QTest::mouseClick(f.update->Button_Cancel, Qt::LeftButton);
        }
    });
    ticker.start(20);

    f.entry->MisejourREFKORU1->trigger();
    ticker.stop();

    // At least 20, not exactly: the ticker may fire again between the click and the return of
    // trigger().
    EXPECT_GE(ticks, 20);
    EXPECT_GT(paintsWhileWaiting, 0);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(f.update->isVisible());
    EXPECT_EQ(f.t.dialogs.texts(QStringLiteral("message")), QStringList());
    EXPECT_EQ(f.t.dir.read(QStringLiteral("Summits/summitslist.csv")), QByteArray("old list\r\n"));
    EXPECT_EQ(f.t.dir.read(QStringLiteral("Summits/Summits_REF.csv")), QByteArray("old summits\r\n"));
    EXPECT_TRUE(f.entry->Timer2->isActive());
    // Valid even after a cancel, so this date does not prove that a new list was stored.
    EXPECT_TRUE(f.t.prog.Date_MAJ.isValid());
}

} // namespace
