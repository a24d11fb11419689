// A restart never costs the last run's log: three QSOs typed, Quit, start again, Quit. The
// second run's close replaces the work file and the ADIF files with its own empty log, and the
// first run's files stay on disk beside them as dated ".bak" files.
#include "E2eSupport.h"
#include "core/files/WorkFile.h"
#include "platform/OwnFiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

const QString kEntry = QStringLiteral("Form2");

const QByteArray kSummits = "KORU Summits List (Date=01/01/2025)\r\n"
                            "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n"
                            "F/AM-001;Mont Aiguille;2087m;JN25TF;10pts;01/01/2000;31/12/2099;\r\n";

QStringList WorkFileCalls(const QString& path)
{
    QStringList calls;
    for (const LogTable::Row& row : ReadWorkFile(path).rows)
        if (!row[TLogColumn::His_Call].isEmpty())
            calls << row[TLogColumn::His_Call];
    return calls;
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class RestartE2E : public ProgramE2ETest {
protected:
    // Starts the program and gives back its entry window.
    QString startProgram()
    {
        p = prog.start();
        if (prog.waitForMainWindows(*p).size() != 2) {
            ADD_FAILURE() << "the two main windows did not show";
            return {};
        }
        const QString entry = prog.windowOfSize(*p, mirror.shownSize(kEntry));
        if (entry.isEmpty())
            ADD_FAILURE() << "no window of the entry window's size";
        return entry;
    }
    void quit(const QString& entry)
    {
        prog.keyToWindow(entry, QStringLiteral("alt+q"));
        ASSERT_TRUE(WaitForExit(*p)) << "Quit did not end the program";
        EXPECT_EQ(p->exitCode(), 0);
    }
};

TEST_F(RestartE2E, ThreeQsosSurviveARestart)
{
    prog.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);
    mirror.write(QStringLiteral("Summits/Summits_REF.csv"), kSummits);
    const QString dir = prog.folder();
    const QString work = dir + QStringLiteral("Files/noname.wrk");
    const QString activatorAdif = dir + QStringLiteral("Files/Activator/noname.adi");
    const QString chaserAdif = dir + QStringLiteral("Files/Chaser/noname.adi");
    const QString activatorCsv = dir + QStringLiteral("Files/Activator/noname.csv");

    // First run: the own summit (it gives the own locator), three QSOs, Quit.
    QString entry = startProgram();
    ASSERT_FALSE(entry.isEmpty());
    prog.typeIntoWindow(entry, QStringLiteral("f/am-001"));
    prog.keyToWindow(entry, QStringLiteral("Return"));
    for (const char* line : {"g4abc", "f4xyz 57", "dl1aa !jn18eu"}) {
        prog.typeIntoWindow(entry, QString::fromLatin1(line));
        prog.keyToWindow(entry, QStringLiteral("Return"));
    }
    quit(entry);
    const QStringList three = {QStringLiteral("G4ABC"), QStringLiteral("F4XYZ"), QStringLiteral("DL1AA")};
    ASSERT_EQ(WorkFileCalls(work), three);
    ASSERT_EQ(AdifCalls(activatorAdif), three);
    ASSERT_TRUE(AdifCalls(chaserAdif).isEmpty()); // no summit of another station
    const QByteArray firstWork = Read(work), firstAdif = Read(activatorAdif), firstCsv = Read(activatorCsv);
    ASSERT_EQ(firstCsv.count("\r\nv2,"), 3);
    const QString workBak = BackupPath(work, QFileInfo(work).lastModified());
    const QString adifBak = BackupPath(activatorAdif, QFileInfo(activatorAdif).lastModified());

    // Second run: start and Quit at once. Its close writes its own empty log.
    entry = startProgram();
    ASSERT_FALSE(entry.isEmpty());
    quit(entry);

    // The work file and the activator ADIF file hold the new, empty log; the first run's files
    // are kept whole under their dated names.
    EXPECT_TRUE(WorkFileCalls(work).isEmpty());
    EXPECT_TRUE(AdifCalls(activatorAdif).isEmpty());
    EXPECT_EQ(Read(workBak), firstWork);
    EXPECT_EQ(WorkFileCalls(workBak), three);
    EXPECT_EQ(Read(adifBak), firstAdif);
    EXPECT_EQ(AdifCalls(adifBak), three);
    EXPECT_EQ(QDir(dir + "Files").entryList(QDir::Files),
              (QStringList{QStringLiteral("noname.wrk"), QFileInfo(workBak).fileName()}));
    EXPECT_EQ(QDir(dir + "Files/Activator").entryList(QDir::Files),
              (QStringList{QStringLiteral("noname.adi"), QFileInfo(adifBak).fileName(), QStringLiteral("noname.csv")}));
    // An empty log writes no CSV file: the first run's stays as it was.
    EXPECT_EQ(Read(activatorCsv), firstCsv);
    // The chaser file held no QSO: replaced without a backup.
    EXPECT_EQ(QDir(dir + "Files/Chaser").entryList(QDir::Files), QStringList{QStringLiteral("noname.adi")});
}

} // namespace
