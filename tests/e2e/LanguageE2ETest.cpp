// The language chosen in the menu comes back at the next start: English picked in a French
// program, Quit, start again, and both main windows carry the English caption. A damaged
// language file is said at start, and the windows carry the language's built-in texts.
#include "E2eSupport.h"
#include "core/windows/EntryWindow.h"
#include "settings/Version.h"
#include "support/TestSupport.h"
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kEntry = QStringLiteral("Form2");

QString Captioned(const QString& text)
{
    return text + QStringLiteral("  Version: ") + Lire_version() + QStringLiteral(" (") + kBuildDateText +
           QStringLiteral(")");
}

QString EnglishCaption()
{
    return Captioned(QStringLiteral("TARVEK: KORU and WWFF logger"));
}

class LanguageE2E : public ProgramE2ETest {
protected:
    // Waits until every window has the name; gives the names last seen.
    QStringList waitForNames(const QStringList& windows, const QString& name, int timeoutMs = 20000)
    {
        QElapsedTimer t;
        t.start();
        QStringList names;
        do {
            names.clear();
            for (const QString& w : windows)
                names << x.xdotool({QStringLiteral("getwindowname"), w});
            if (names == QStringList(QList<QString>(windows.size(), name)))
                break;
            QThread::msleep(200);
        } while (t.elapsed() < timeoutMs);
        return names;
    }
};

TEST_F(LanguageE2E, EnglishChosenInTheMenuComesBackAfterARestart)
{
    // The mirror in French, as the program starts without a settings file.
    for (const char* file : {"Lng/F_F.ini", "Lng/F_EN.ini"}) {
        QFile f(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/") + QString::fromLatin1(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        mirror.write(QString::fromLatin1(file), f.readAll());
    }
    TForm2* mirrorEntry = static_cast<TForm2*>(mirror.window(kEntry));
    mirrorEntry->FR1->trigger();

    p = prog.start();
    QStringList mains = prog.waitForMainWindows(*p);
    ASSERT_EQ(mains.size(), 2) << "the two main windows did not show";
    const QSize entrySize = mirror.shownSize(kEntry);
    QString entry = prog.windowOfSize(*p, entrySize);
    ASSERT_FALSE(entry.isEmpty()) << "no window of the entry window's size";
    QSize gridSize;
    for (const auto& [id, size] : prog.windowsWithSizes(*p))
        if (mains.contains(id) && id != entry)
            gridSize = size;

    // Languages > English.
    const QStringList known = prog.visibleWindows(*p);
    const std::optional<QPoint> menuAt = mirror.centreOf(kEntry, QStringLiteral("Langues1"), entrySize);
    ASSERT_TRUE(menuAt) << "no language menu";
    prog.click(entry, *menuAt);
    ASSERT_FALSE(prog.waitForNewWindow(*p, known).isEmpty()) << "the language menu did not open";
    prog.keys(QStringLiteral("Down Down Return"));
    EXPECT_EQ(waitForNames({entry}, EnglishCaption()), QStringList{EnglishCaption()});
    prog.keyToWindow(entry, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";

    // The next start is in English.
    p = prog.start();
    mains = prog.waitForMainWindows(*p);
    ASSERT_EQ(mains.size(), 2) << "the two main windows did not show at the restart";
    EXPECT_EQ(waitForNames(mains, EnglishCaption()), (QStringList{EnglishCaption(), EnglishCaption()}));
    // The entry window is laid out afresh for the English texts; the log grid window comes back
    // at the size the first run stored, so the entry window is the other main window.
    entry.clear();
    for (const auto& [id, size] : prog.windowsWithSizes(*p))
        if (mains.contains(id) && size != gridSize)
            entry = id;
    ASSERT_FALSE(entry.isEmpty()) << "no window of the entry window's size at the restart";
    prog.keyToWindow(entry, QStringLiteral("alt+q"));
    EXPECT_TRUE(WaitForExit(*p)) << "Quit did not end the program";
}

// Under a window manager: the French file replaced by random bytes, a first start. A message box
// comes first, on top; once it is answered the start goes on, and both main windows carry the
// French built-in caption, not "??".
TEST_F(LanguageE2E, DamagedFileIsSaidAtStartAndTheBuiltInTextsAreUsed)
{
    WindowManager wm(x);
    ASSERT_TRUE(wm.ok()) << "openbox could not start";
    prog.write(QStringLiteral("Lng/F_F.ini"), NoiseBytes(64 * 1024));

    p = prog.start();
    const QStringList boxes = prog.waitForWindows(*p, 60000, QStringLiteral("^TARVEK$"));
    if (boxes.size() != 1)
        prog.describeStuckProgram(*p);
    ASSERT_EQ(boxes.size(), 1) << "no message shown";
    QStringList stack;
    EXPECT_TRUE(wm.waitUntilTopAndActive(boxes.first(), 5000, &stack)) << "stacking " << stack.join(u' ').toStdString();
    prog.keys(QStringLiteral("Return"));
    ASSERT_TRUE(prog.waitForWindowGone(*p, boxes.first())) << "the message stayed open";

    const QStringList mains = prog.waitForMainWindows(*p);
    ASSERT_EQ(mains.size(), 2) << "the two main windows did not show";
    const QString french = Captioned(QString::fromUtf8("TARVEK : carnet de trafic KORU et WWFF"));
    EXPECT_EQ(waitForNames(mains, french), (QStringList{french, french}));
}

} // namespace
