// The players the program holds from its start, backed by the sound module it loads on the first
// sound: found in the program folder, or a clear reason when it is missing.
#include "platform/qt/ModulePlayers.h"
#include "support/LocalHttpServer.h"
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <optional>

namespace {

TEST(ModulePlayers, TheBuiltModuleMakesThePlayers)
{
    QStringList reports;
    MediaModule module([&](const QString& why) { reports.append(why); }, QStringLiteral(TARVEK_BUILT_PROGRAM_DIR));
    EXPECT_NE(module.newSoundPlayer(), nullptr) << module.error().toStdString();
    EXPECT_NE(module.newMediaPlayer(), nullptr) << module.error().toStdString();
    EXPECT_TRUE(reports.isEmpty());
}

TEST(ModulePlayers, AMissingModuleIsReportedNotFatal)
{
    QTemporaryDir empty;
    QStringList reports;
    MediaModule module([&](const QString& why) { reports.append(why); }, empty.path());

    // Sounds go on as beeps; the operator is told once, with the module's file named.
    ModuleSoundPlayer sound(module);
    sound.play(QStringLiteral("a.wav"));
    sound.play(QStringLiteral("b.wav"));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("libtarvek_media.so"))) << reports[0].toStdString();

    // A media file fails through its done, from the event loop, once; a stop drops it.
    ModuleMediaPlayer media(module);
    struct Result {
        int calls = 0;
        bool played = true;
        QString error;
    };
    Result r;
    media.play(QStringLiteral("spot.mp3"), [&](bool played, const QString& error) {
        ++r.calls, r.played = played, r.error = error;
    });
    EXPECT_EQ(r.calls, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.played);
    EXPECT_TRUE(r.error.contains(QStringLiteral("libtarvek_media.so"))) << r.error.toStdString();

    Result stopped;
    media.play(QStringLiteral("spot.mp3"), [&](bool, const QString&) { ++stopped.calls; });
    media.stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(stopped.calls, 0);
    EXPECT_EQ(reports.size(), 1); // the media player's failure is its done's to tell
}

// A system without the GStreamer plug-in packages: building a player there used to crash the
// program. GStreamer reads its plug-ins once per process, so the test runs itself again with no
// plug-in to be found, and that run plays a shipped piece and prints how it ended.
TEST(ModulePlayers, WithoutGStreamerPlugInsAPlayFailsNamingWhatToInstall)
{
    const QString piece = QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Sounds_E/A.mp3");
    if (qEnvironmentVariableIsSet("TARVEK_PLAYER_CHILD")) {
        MediaModule module([](const QString&) {}, QStringLiteral(TARVEK_BUILT_PROGRAM_DIR));
        ModuleMediaPlayer player(module);
        std::optional<std::pair<bool, QString>> result;
        player.play(piece, [&](bool played, const QString& error) { result.emplace(played, error); });
        ASSERT_TRUE(WaitFor([&] { return result.has_value(); }, 30000));
        std::printf("played=%d error=%s\n", int(result->first), qPrintable(result->second));
        return;
    }
    QTemporaryDir gst;
    ASSERT_TRUE(QDir(gst.path()).mkpath(QStringLiteral("plugins")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVEK_PLAYER_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("GST_PLUGIN_SYSTEM_PATH_1_0"), gst.filePath(QStringLiteral("plugins")));
    env.insert(QStringLiteral("GST_PLUGIN_PATH_1_0"), gst.filePath(QStringLiteral("plugins")));
    env.insert(QStringLiteral("GST_REGISTRY_1_0"), gst.filePath(QStringLiteral("registry.bin")));
    env.insert(QStringLiteral("QT_MEDIA_BACKEND"), QStringLiteral("gstreamer"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ModulePlayers.WithoutGStreamerPlugInsAPlayFailsNamingWhatToInstall")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "the player crashed";
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("played=0"))) << out.toStdString();
    for (const char* named : {"audioconvert", "mpg123audiodec", "gstreamer1.0-plugins-base", "gstreamer1.0-plugins-good"})
        EXPECT_TRUE(out.contains(QLatin1String(named))) << named << " in " << out.toStdString();
}

} // namespace
