// The window tests whose outcome depends on fonts, sizes and the window manager run again on a
// real X server with openbox: the statistics grid's texts and the station set-up fields must
// show whole there too.
#include "E2eSupport.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using WindowLayoutE2E = E2ETest;

TEST_F(WindowLayoutE2E, TextsShowWholeOnADesktop)
{
    WindowManager wm(x);
    ASSERT_TRUE(wm.ok()) << "openbox could not start";
    struct Case {
        const char* program; // a window test program built beside this one
        const char* filter;
    } cases[] = {
        {"tests_core_windows", "StatsWindow.EveryTextShowsWholeInItsCell"},
        {"tests_app", "SettingsWindows.StationSetUpFieldsShowWholeValuesAtEveryStoredSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const QString program = QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(c.program);
        ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, {QStringLiteral("--gtest_filter=") + QString::fromLatin1(c.filter)});
        ASSERT_TRUE(p.waitForFinished(120000)) << "the window test did not end";
        const QString out = QString::fromLocal8Bit(p.readAll());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << out.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
        // The filter named a test that ran.
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test."))) << out.toStdString();
    }
}

} // namespace
