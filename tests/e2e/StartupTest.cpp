// The program started for real: folder tree, single instance, closing with Quit.
#include "E2eSupport.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using StartupE2E = E2ETest;

TEST_F(StartupE2E, FreshFolderGetsTheTreeAndQuitEndsWithStatusZero)
{
    ProgramUnderTest prog(x, runtime.path());
    auto p = prog.start();
    // The folder checks and the Quit key below need a running program with its windows up, so a
    // failure here ends the test.
    ASSERT_FALSE(prog.waitForMainWindows(*p).isEmpty()) << "no window";
    for (const char* sub : {"Cfg", "Error", "Files", "Files/Activator", "Files/Chaser", "Files/WFF", "Lng", "Summits"})
        EXPECT_TRUE(QDir(prog.folder() + QString::fromLatin1(sub)).exists()) << sub;

    prog.keyToWindows(*p, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    // QProcess gives a meaningful exit code only after a normal exit, hence the check of the
    // status before it.
    EXPECT_EQ(p->exitCode(), 0);
}

TEST_F(StartupE2E, SecondStartIsRefusedAndTheFirstKeepsRunning)
{
    ProgramUnderTest prog(x, runtime.path());
    auto first = prog.start();
    ASSERT_FALSE(prog.waitForMainWindows(*first).isEmpty());

    // Started from the same prog while the first process still runs, so both use one program
    // folder.
    auto second = prog.start();
    // The second start shows only its message box; answering it ends that process.
    const QStringList boxes = prog.waitForWindows(*second, 60000, QStringLiteral("^TARVEK$"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(x.xdotool({QStringLiteral("getwindowname"), boxes.first()}), QStringLiteral("TARVEK"));
    prog.keyToWindows(*second, QStringLiteral("Return"));
    ASSERT_TRUE(WaitForExit(*second));
    // A refused start also ends with 0, so the message box above is what tells it from an accepted
    // one.
    EXPECT_EQ(second->exitCode(), 0);

    EXPECT_EQ(first->state(), QProcess::Running);
    // The process being alive is not enough: its windows must still show, and they are already up,
    // so a short wait does.
    EXPECT_FALSE(prog.waitForMainWindows(*first, 2000).isEmpty());

    prog.keyToWindows(*first, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*first));
    EXPECT_EQ(first->exitCode(), 0);
}

TEST_F(StartupE2E, LockLeftByACrashedInstanceDoesNotBlock)
{
    ProgramUnderTest prog(x, runtime.path());
    auto crashed = prog.start();
    ASSERT_FALSE(prog.waitForMainWindows(*crashed).isEmpty());
    // kill() gives the process no chance to clean up, unlike alt+q, so whatever marks a running
    // instance stays behind.
    crashed->kill();
    // The next start must not meet a process that is still ending, which could rightly refuse it.
    crashed->waitForFinished();

    auto next = prog.start();
    const QStringList windows = prog.waitForMainWindows(*next);
    // A refused start would show one message box; the program shows its two windows.
    EXPECT_GE(windows.size(), 2);
    prog.keyToWindows(*next, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*next));
    EXPECT_EQ(next->exitCode(), 0);
}

} // namespace
