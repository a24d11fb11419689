// The players the program holds from its start, backed by the sound module it loads on the first
// sound: found in the program folder, or a clear reason when it is missing.
#include "platform/qt/ModulePlayers.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace
