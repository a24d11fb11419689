// The export's gate in the real program after a cell of the log grid is edited: a locator typed
// over with one that is none stops the CSV files on Save and again at close, while the ADIF
// files are written without it; the countries of digit-first callsigns reach the ADIF files.
#include "E2eSupport.h"
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

const QString kEntry = QStringLiteral("Form2");
const QString kGrid = QStringLiteral("Form_Grille");

const QByteArray kSummits = "KORU Summits List (Date=01/01/2025)\r\n"
                            "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                            "F/AM-001;Mont Aiguille;2087m;JN25TF;10pts;01/01/2000;31/12/2099;\r\n";

class ExportGateE2E : public ProgramE2ETest {
protected:
    void run(bool windowManager);
};

// The operator's road, on a bare display (both main windows at the top left, each raised before
// it is clicked) or under a window manager (each activated).
void ExportGateE2E::run(bool windowManager)
{
    std::unique_ptr<WindowManager> wm;
    if (windowManager) {
        wm = std::make_unique<WindowManager>(x);
        ASSERT_TRUE(wm->ok()) << "openbox could not start";
    }
    auto bringUp = [&](const QString& window) {
        x.xdotool({windowManager ? QStringLiteral("windowactivate") : QStringLiteral("windowraise"), window});
        if (windowManager) {
            EXPECT_TRUE(wm->waitUntilTopAndActive(window));
        }
    };
    prog.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);
    mirror.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);
    p = prog.start();
    ASSERT_EQ(prog.waitForMainWindows(*p).size(), 2) << "the two main windows did not show";
    const QString entry = prog.windowOfSize(*p, mirror.shownSize(kEntry));
    ASSERT_FALSE(entry.isEmpty()) << "no window of the entry window's size";
    const QString grid = prog.windowOfSize(*p, mirror.shownSize(kGrid));
    ASSERT_FALSE(grid.isEmpty()) << "no window of the log grid's size";

    // An activation: the own summit (with its locator), then three QSOs; the CSV files would
    // be written.
    prog.typeIntoWindow(entry, QStringLiteral("f/am-001"));
    prog.keyToWindow(entry, QStringLiteral("Return"));
    mirror.window(kEntry)->findChild<QLineEdit*>(QStringLiteral("Edit_ref_KORU"))->setText(QStringLiteral("F/AM-001"));
    for (const char* line : {"dl9cc !jo62qm", "9m6xx", "3c0aa"}) {
        prog.typeIntoWindow(entry, QString::fromLatin1(line));
        prog.keyToWindow(entry, QStringLiteral("Return"));
    }
    const QString work = prog.folder() + QStringLiteral("Files/noname.wrk");
    ASSERT_EQ(WaitForWorkRows(work, 3).size(), 3u) << "the QSOs were not logged";

    // The first QSO's "His locator" cell (column 16) typed over in the grid and confirmed.
    bringUp(grid);
    ASSERT_TRUE(clickControl(grid, kGrid, QStringLiteral("Grille_LOG")));
    QString keys = QStringLiteral("ctrl+Home");
    for (int col = 0; col < C::His_locator; ++col)
        keys += QStringLiteral(" Right");
    prog.keys(keys);
    prog.type(QStringLiteral("Z"));
    prog.keys(QStringLiteral("ctrl+a"));
    prog.type(QStringLiteral("ZZ99ZZ"));
    prog.keys(QStringLiteral("Return"));

    // Save: the gate's message instead of the save report.
    bringUp(entry);
    const QStringList before = prog.visibleWindows(*p);
    ASSERT_TRUE(clickControl(entry, kEntry, QStringLiteral("SpeedButton_Save_ADIF_CSV")));
    const QString gate = prog.waitForNewWindow(*p, before, QStringLiteral("TARVEK"));
    ASSERT_FALSE(gate.isEmpty()) << "no message after Save";
    prog.keyToWindow(gate, QStringLiteral("Return"));
    ASSERT_TRUE(prog.waitForWindowGone(*p, gate)) << "the message did not close";
    const QString dir = prog.folder();
    EXPECT_TRUE(QFile::exists(dir + "Files/Activator/noname.adi"));
    EXPECT_FALSE(QFile::exists(dir + "Files/Activator/noname.csv")) << "the gate let the CSV file through";

    // A fourth QSO makes the log unsaved again: closing exports, and the gate stops it again.
    prog.typeIntoWindow(entry, QStringLiteral("g4abc"));
    prog.keyToWindow(entry, QStringLiteral("Return"));
    ASSERT_EQ(WaitForWorkRows(work, 4).size(), 4u) << "the fourth QSO was not logged";
    const QStringList open = prog.visibleWindows(*p);
    prog.keyToWindow(entry, QStringLiteral("alt+q"));
    const QString atClose = prog.waitForNewWindow(*p, open, QStringLiteral("TARVEK"));
    ASSERT_FALSE(atClose.isEmpty()) << "no message at close";
    prog.keyToWindow(atClose, QStringLiteral("Return"));
    ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";
    EXPECT_EQ(p->exitCode(), 0);

    // The work file, written at close, holds the edited cell.
    const std::vector<LogTable::Row> rows = WorkRows(work);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][C::His_locator], QStringLiteral("ZZ99ZZ"));

    // No CSV file; the ADIF files hold every QSO, read whole by the strict reader, the first
    // one without its locator and distance, the digit-first callsigns with their entities.
    EXPECT_TRUE(QDir(dir + "Files/Activator").entryList({QStringLiteral("*.csv")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(dir + "Files/Chaser").entryList({QStringLiteral("*.csv")}, QDir::Files).isEmpty());
    const QJsonArray qsos = ReadWithClient(QStringLiteral("tcadif"), dir + "Files/Activator/noname.adi").object()["qsos"].toArray();
    ASSERT_EQ(qsos.size(), 4);
    const QJsonObject dl9cc = qsos[0].toObject();
    EXPECT_EQ(dl9cc["CALL"].toString(), QStringLiteral("DL9CC"));
    EXPECT_FALSE(dl9cc.contains(QStringLiteral("GRIDSQUARE")));
    EXPECT_FALSE(dl9cc.contains(QStringLiteral("DISTANCE")));
    EXPECT_EQ(dl9cc["MY_GRIDSQUARE"].toString(), QStringLiteral("JN25TF"));
    const struct {
        int qso;
        const char *call, *dxcc, *country;
    } entities[] = {{1, "9M6XX", "46", "East Malaysia"}, {2, "3C0AA", "195", "Annobon Island"}};
    for (const auto& e : entities) {
        const QJsonObject q = qsos[e.qso].toObject();
        EXPECT_EQ(q["CALL"].toString(), QLatin1String(e.call));
        EXPECT_EQ(q["DXCC"].toString(), QLatin1String(e.dxcc)) << e.call;
        EXPECT_EQ(q["COUNTRY"].toString(), QLatin1String(e.country)) << e.call;
    }
    EXPECT_EQ(ReadWithClient(QStringLiteral("tcadif"), dir + "Files/Chaser/noname.adi").object()["qsos"].toArray().size(), 0);
}

TEST_F(ExportGateE2E, LocatorTypedOverInTheGridStopsTheCsvFilesOnSaveAndAtClose)
{
    run(false);
}

TEST_F(ExportGateE2E, LocatorTypedOverInTheGridStopsTheCsvFilesUnderAWindowManager)
{
    run(true);
}

} // namespace
