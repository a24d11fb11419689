// The summit-list update in the real program against a server on this computer: the REF KORU
// menu's item downloads and converts the list, and a summit reference typed next finds its
// locator in the new summit file.
#include "E2eSupport.h"
#include "support/LocalHttpServer.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kEntry = QStringLiteral("Form2");

const QByteArray kList = "KORU Summits List (Date=06/11/2026 09:15:00)\r\n"
                         "SummitCode,AssociationName,RegionName,SummitName,AltM,AltFt,GridRef1,GridRef2,Longitude,"
                         "Latitude,Points,BonusPoints,ValidFrom,ValidTo,ActivationCount,ActivationDate,ActivationCall\r\n"
                         "F/AM-001,France,Alpes,\"Mont Aiguille\",2087,6847,5.55,44.84,5.55,44.84,10,0,"
                         "01/01/2000,31/12/2099,3,,\r\n"
                         "VK2/SY-001,Australia,Sydney,Blue Peak,1000,3280,151.2,-33.5,151.2,-33.5,4,0,01/01/2010,"
                         "31/12/2099,0,,\r\n";

class SummitUpdateE2E : public ProgramE2ETest {
protected:
    // Starts the program with the list's address, picks "update" in the entry window's REF KORU
    // menu and answers Yes to the question. Sets entry, and known to every window seen on the
    // way (the main windows, the menu, the question).
    void startAndAcceptUpdate(const LocalHttpServer& server)
    {
        prog.write(QStringLiteral("Cfg/Installation.ini"),
                   "[Web]\nSummitListAddress=" + server.url(QStringLiteral("/summitslist.csv")).toUtf8() + "\n");
        p = prog.start();
        ASSERT_EQ(prog.waitForMainWindows(*p).size(), 2) << "the two main windows did not show";
        entrySize = mirror.shownSize(kEntry);
        entry = prog.windowOfSize(*p, entrySize);
        ASSERT_FALSE(entry.isEmpty()) << "no window of the entry window's size";
        known = prog.visibleWindows(*p);
        const std::optional<QPoint> menuAt = mirror.centreOf(kEntry, QStringLiteral("REF_KORU"), entrySize);
        ASSERT_TRUE(menuAt) << "no REF KORU menu";
        prog.click(entry, *menuAt);
        const QString menu = prog.waitForNewWindow(*p, known);
        ASSERT_FALSE(menu.isEmpty()) << "the REF KORU menu did not open";
        known << menu;
        prog.keys(QStringLiteral("Down Return"));
        const QString question = prog.waitForNewWindow(*p, known, QStringLiteral("Confirmation"));
        ASSERT_FALSE(question.isEmpty()) << "no confirmation question";
        known << question;
        prog.keyToWindow(question, QStringLiteral("Return"));
    }
    QSize entrySize;
    QString entry;
    QStringList known;
};

TEST_F(SummitUpdateE2E, MenuItemDownloadsAndASummitTypedNextFindsItsLocator)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    LocalHttpServer::Reply list;
    list.body = kList;
    server.route(QStringLiteral("/summitslist.csv"), list);
    // REF KORU > update, then Yes to the question.
    ASSERT_NO_FATAL_FAILURE(startAndAcceptUpdate(server));
    ASSERT_TRUE(prog.waitForWindowGone(*p, known.last()));

    // The success box (it may already show) closes with Enter.
    const QString done = prog.waitForNewWindow(*p, known, QStringLiteral("Information"));
    ASSERT_FALSE(done.isEmpty()) << "no report of the update";
    prog.keyToWindow(done, QStringLiteral("Return"));
    ASSERT_TRUE(prog.waitForWindowGone(*p, done));
    EXPECT_EQ(server.hits(QStringLiteral("/summitslist.csv")), 1);
    const QString dir = prog.folder();
    QFile ref(dir + QStringLiteral("Summits/Summits_REF.csv"));
    ASSERT_TRUE(ref.open(QIODevice::ReadOnly)) << "no summit file after the update";
    EXPECT_TRUE(ref.readAll().contains("VK2/SY-001;Blue Peak;1000m;QF56OM;4pts;01/01/2010;31/12/2099;\r\n"));

    // The own summit field has the focus since start-up; Enter takes it to the entry line.
    prog.typeIntoWindow(entry, QStringLiteral("f/am-001"));
    prog.keyToWindow(entry, QStringLiteral("Return"));
    prog.typeIntoWindow(entry, QStringLiteral("vk2abc $vk2/sy-001"));
    prog.keyToWindow(entry, QStringLiteral("Return"));
    prog.keyToWindow(entry, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";

    // Closing exports the unsaved log: the QSO carries the summit's locator from the new file.
    QFile adif(dir + QStringLiteral("Files/Activator/noname.adi"));
    ASSERT_TRUE(adif.open(QIODevice::ReadOnly)) << "no ADIF file written at close";
    const QByteArray text = adif.readAll().toUpper();
    EXPECT_TRUE(text.contains("<CALL:6>VK2ABC")) << text.toStdString();
    EXPECT_TRUE(text.contains("QF56OM")) << text.toStdString();
    EXPECT_TRUE(text.contains("<MY_GRIDSQUARE:6>JN24SU")) << text.toStdString();
}

// A server that trickles the list: the update window's Cancel button, clicked on the screen while
// the program waits, ends the download; the old files stay and the program goes on.
TEST_F(SummitUpdateE2E, CancelEndsATricklingDownload)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    LocalHttpServer::Reply list;
    list.body = kList;
    list.trickleMs = 200;
    server.route(QStringLiteral("/summitslist.csv"), list);
    prog.write(QStringLiteral("Summits/summitslist.csv"), "old list\r\n");
    prog.write(QStringLiteral("Summits/Summits_REF.csv"), "old summits\r\n");
    ASSERT_NO_FATAL_FAILURE(startAndAcceptUpdate(server));

    const QString update = prog.waitForNewWindow(*p, known, QStringLiteral("Updating REF.... QRX !"));
    ASSERT_FALSE(update.isEmpty()) << "no update window";
    const QSize size = prog.windowSize(update);
    const std::optional<QPoint> cancelAt = mirror.centreOf(QStringLiteral("Form_chargements"),
                                                           QStringLiteral("Button_Cancel"), size);
    ASSERT_TRUE(cancelAt) << "no Cancel button";
    prog.click(update, *cancelAt);
    ASSERT_TRUE(prog.waitForWindowGone(*p, update, 20000)) << "Cancel did not end the download";
    EXPECT_EQ(p->state(), QProcess::Running);
    EXPECT_EQ(prog.waitForNewWindow(*p, known + QStringList{update}, QString(), 1000), QString())
        << "a box after the cancel";
    QFile listFile(prog.folder() + QStringLiteral("Summits/summitslist.csv"));
    ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(listFile.readAll(), QByteArray("old list\r\n"));
    QFile ref(prog.folder() + QStringLiteral("Summits/Summits_REF.csv"));
    ASSERT_TRUE(ref.open(QIODevice::ReadOnly));
    EXPECT_EQ(ref.readAll(), QByteArray("old summits\r\n"));

    prog.keyToWindow(entry, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";
}

} // namespace
