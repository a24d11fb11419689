// Logging from the zoom window in the real program: the Zoom button, two QSOs typed into its
// line, Quit; both QSOs are in the work file and the ADIF files the close writes.
#include "E2eSupport.h"
#include "core/files/WorkFile.h"
#include <QJsonArray>
#include <QJsonObject>
#include "core/windows/EntryWindow.h"
#include <gtest/gtest.h>
#include <QLineEdit>

namespace {

const QString kEntry = QStringLiteral("Form2");

const QByteArray kSummits = "KORU Summits List (Date=01/01/2025)\r\n"
                            "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                            "F/AM-001;Mont Aiguille;2087m;JN25TF;10pts;01/01/2000;31/12/2099;\r\n"
                            "DM/BW-001;Feldberg;1493m;JN47AU;10pts;01/01/2000;31/12/2099;\r\n";

class ZoomE2E : public ProgramE2ETest {};

TEST_F(ZoomE2E, TwoQsosTypedInTheZoomWindowReachTheFilesAtClose)
{
    prog.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);
    mirror.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);
    p = prog.start();
    ASSERT_EQ(prog.waitForMainWindows(*p).size(), 2) << "the two main windows did not show";
    const QSize entrySize = mirror.shownSize(kEntry);
    QString entry = prog.windowOfSize(*p, entrySize);
    ASSERT_FALSE(entry.isEmpty()) << "no window of the entry window's size";

    // The own summit gives the own locator; Enter takes the focus to the entry line.
    prog.typeIntoWindow(entry, QStringLiteral("f/am-001"));
    prog.keyToWindow(entry, QStringLiteral("Return"));

    // Start-up ends in real-time mode, and the own summit shows its locator: both captions
    // stand before the Zoom button, so the mirror shows them too.
    auto* mirrorEntry = qobject_cast<TForm2*>(mirror.window(kEntry));
    ASSERT_TRUE(mirrorEntry);
    mirrorEntry->SetRealTimeMode();
    mirrorEntry->Edit_ref_KORU->setText(QStringLiteral("F/AM-001"));
    const QStringList shown = prog.visibleWindows(*p);
    ASSERT_TRUE(prog.waitForWindowSize(entry, entrySize));
    const std::optional<QPoint> zoomButton = mirror.centreOf(kEntry, QStringLiteral("SpeedButton_zoom"), entrySize);
    ASSERT_TRUE(zoomButton) << "no zoom button in the entry window";
    prog.click(entry, *zoomButton);
    const QString zoom = prog.waitForNewWindow(*p, shown, QStringLiteral("Zoom"));
    ASSERT_FALSE(zoom.isEmpty()) << "the zoom window did not open";

    for (const char* line : {"g4abc 5", "dl1aa 57 $dm/bw-001"}) {
        prog.typeIntoWindow(zoom, QString::fromLatin1(line));
        prog.keyToWindow(zoom, QStringLiteral("Return"));
    }

    prog.keyToWindow(entry, QStringLiteral("alt+q"));
    ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";
    EXPECT_EQ(p->exitCode(), 0);

    const QString dir = prog.folder();
    QStringList workCalls;
    for (const LogTable::Row& row : ReadWorkFile(dir + QStringLiteral("Files/noname.wrk")).rows)
        if (!row[TLogColumn::His_Call].isEmpty())
            workCalls << row[TLogColumn::His_Call];
    const QStringList both = {QStringLiteral("G4ABC"), QStringLiteral("DL1AA")};
    EXPECT_EQ(workCalls, both);
    EXPECT_EQ(AdifCalls(dir + QStringLiteral("Files/Activator/noname.adi")), both);
    // Only the QSO with the other station's summit is a chaser QSO.
    EXPECT_EQ(AdifCalls(dir + QStringLiteral("Files/Chaser/noname.adi")), QStringList{QStringLiteral("DL1AA")});
}

} // namespace
