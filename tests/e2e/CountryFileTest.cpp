// The program started for real with and without its country file.
#include "E2eSupport.h"
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Every file below folder with its size and modification time.
QMap<QString, QString> Files(const QString& folder)
{
    QMap<QString, QString> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        out.insert(QDir(folder).relativeFilePath(fi.filePath()),
                   QString::number(fi.size()) + u'@' + QString::number(fi.lastModified().toMSecsSinceEpoch()));
    }
    return out;
}

using CountryFileE2E = E2ETest;

TEST_F(CountryFileE2E, MissingCountryFileShowsTheMessageAndEndsWithoutWritingAnything)
{
    ProgramUnderTest prog(x, runtime.path());
    ASSERT_TRUE(QFile::remove(prog.folder() + QStringLiteral("Cfg/CTY_WT.DAT")));
    const QMap<QString, QString> before = Files(prog.folder());

    auto p = prog.start();
    const QStringList windows = prog.waitForWindows(*p, 60000, QStringLiteral("^TARVEK$"));
    ASSERT_FALSE(windows.isEmpty()) << "no message shown";
    QStringList names;
    for (const QString& w : windows)
        names << x.xdotool({QStringLiteral("getwindowname"), w});
    EXPECT_TRUE(names.contains(QStringLiteral("TARVEK"))) << names.join(u',').toStdString();
    // The program waits for the message box and for nothing else.
    prog.keyToWindows(*p, QStringLiteral("Return"));
    ASSERT_TRUE(WaitForExit(*p)) << "the program did not end after the message";
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);

    // Nothing written but the folder tree.
    EXPECT_EQ(Files(prog.folder()), before);
}

// Under a window manager the message box is the top window and holds the keyboard: the splash
// window, which stays above other windows, gives way to it.
TEST_F(CountryFileE2E, MissingCountryFileBoxIsTheTopWindowUnderAWindowManager)
{
    WindowManager wm(x);
    ASSERT_TRUE(wm.ok()) << "openbox could not start";
    ProgramUnderTest prog(x, runtime.path());
    ASSERT_TRUE(QFile::remove(prog.folder() + QStringLiteral("Cfg/CTY_WT.DAT")));

    auto p = prog.start();
    const QStringList boxes = prog.waitForWindows(*p, 60000, QStringLiteral("^TARVEK$"));
    if (boxes.size() != 1)
        prog.describeStuckProgram(*p);
    ASSERT_EQ(boxes.size(), 1) << "no message shown";
    const QString box = boxes.first();
    // Give the manager time to stack and focus what the program shows.
    QStringList stack;
    EXPECT_TRUE(wm.waitUntilTopAndActive(box, 5000, &stack))
        << "stacking " << stack.join(u' ').toStdString() << ", active " << wm.activeWindow().toStdString();
    // Nothing of the program is shown above the box, the splash window included.
    for (const QString& w : prog.visibleWindows(*p)) {
        if (w != box) {
            EXPECT_LT(stack.indexOf(w), stack.indexOf(box))
                << x.xdotool({QStringLiteral("getwindowname"), w}).toStdString();
        }
    }

    // The box answers the keyboard directly: the program then ends.
    prog.keys(QStringLiteral("Return"));
    ASSERT_TRUE(WaitForExit(*p)) << "the program did not end after the message";
}

TEST_F(CountryFileE2E, ShippedCountryFileLoadsAtStartUp)
{
    ProgramUnderTest prog(x, runtime.path());
    auto p = prog.start();
    ASSERT_FALSE(prog.waitForMainWindows(*p).isEmpty()) << "no window";
    QFile dump(prog.folder() + QStringLiteral("Cfg/Result.csv"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QByteArray bytes = dump.readAll();
    EXPECT_GT(bytes.count("\r\n"), 5000);
    EXPECT_TRUE(bytes.startsWith("1A,Sov Mil Order of Malta,1A,EU,246\r\n"));

    prog.keyToWindows(*p, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";
    EXPECT_EQ(p->exitCode(), 0);
}

} // namespace
