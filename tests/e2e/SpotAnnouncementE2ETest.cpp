// The spoken spot announcement in the real program on a system without the GStreamer plug-ins
// that play MP3 files: the program goes on, writes the announcement file and tells the operator
// once what is missing.
#include "E2eSupport.h"
#include "platform/FileOps.h"
#include "support/LocalHttpServer.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class SpotAnnouncementE2E : public ProgramE2ETest {};

TEST_F(SpotAnnouncementE2E, WithoutTheSoundPlugInsTheProgramGoesOnAndTellsOnce)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    // The page is missing until the start's questions are answered: a box of the announcement
    // would stand in their way.
    const QString path = QStringLiteral("/en/");
    LocalHttpServer::Reply missing;
    missing.status = 404;
    server.route(path, missing);
    prog.write(QStringLiteral("Cfg/Installation.ini"),
               "[Web]\nSpotPageAddress=" + server.url(QString()).toUtf8() + "\n");
    prog.write(QStringLiteral("Cfg/TARVEK.ini"), "[KORUWATCH]\r\nOn_OFF=1\r\nAnnonce=1\r\n");

    // GStreamer without a single plug-in: what a system without its plug-in packages offers.
    QTemporaryDir gst;
    ASSERT_TRUE(QDir(gst.path()).mkpath(QStringLiteral("plugins")));
    QProcessEnvironment env;
    env.insert(QStringLiteral("GST_PLUGIN_SYSTEM_PATH_1_0"), gst.filePath(QStringLiteral("plugins")));
    env.insert(QStringLiteral("GST_PLUGIN_PATH_1_0"), gst.filePath(QStringLiteral("plugins")));
    env.insert(QStringLiteral("GST_REGISTRY_1_0"), gst.filePath(QStringLiteral("registry.bin")));
    env.insert(QStringLiteral("QT_MEDIA_BACKEND"), QStringLiteral("gstreamer"));
    p = prog.start(env);
    ASSERT_FALSE(prog.waitForMainWindows(*p).isEmpty()) << "the main windows did not show";

    const QStringList spots = prog.waitForWindows(*p, 10000, QStringLiteral("^KORUWATCH$"));
    ASSERT_EQ(spots.size(), 1) << "no spot window";
    LocalHttpServer::Reply page;
    page.body = ReadFileBytes(FixturePath(QStringLiteral("spots/page.html")));
    page.contentType = "text/html; charset=utf-8";
    server.route(path, page);
    const QString announcement = prog.folder() + QStringLiteral("Annonce.mp3");

    // The refresh button loads the page and speaks its newest spot: the failure is told in a
    // box of the program's own, and the second time not at all.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const int before = server.hits(path);
        x.xdotool({QStringLiteral("windowraise"), spots[0]}); // above the entry window
        ASSERT_TRUE(clickControl(spots[0], QStringLiteral("Form_Spots"), QStringLiteral("SpeedButton_refresh")));
        ASSERT_TRUE(WaitFor([&] { return server.hits(path) > before; }, 10000)) << "no reload";
        const QStringList boxes = prog.waitForWindows(*p, round == 1 ? 30000 : 3000, QStringLiteral("^TARVEK$"));
        ASSERT_EQ(p->state(), QProcess::Running) << "the program ended (exit code " << p->exitCode() << ")";
        EXPECT_GT(QFileInfo(announcement).size(), 0);
        if (round == 1) {
            ASSERT_EQ(boxes.size(), 1) << "no box, or more than one";
            prog.keyToWindow(boxes[0], QStringLiteral("Return"));
            ASSERT_TRUE(prog.waitForWindowGone(*p, boxes[0]));
            QFile::remove(announcement);
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << "a second box";
        }
    }

    const QStringList entry = prog.waitForWindows(*p, 5000, QStringLiteral("^TARVEK"));
    ASSERT_FALSE(entry.isEmpty());
    prog.keyToWindows(*p, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
}

} // namespace
