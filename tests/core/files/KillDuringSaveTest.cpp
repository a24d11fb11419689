// A save killed at any moment: every rewritten file is always one whole version, and the next
// start leaves no temporary file behind.
#include "support/TestSupport.h"
#include "core/entry/BandPlan.h"
#include "core/lookups/Names.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/OwnFiles.h"
#include <QDir>
#include <array>
#include <QRandomGenerator>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Two versions of a file, large enough that a kill often lands inside a write.
QByteArray Version(const char* name, int v)
{
    QByteArray line = QByteArray(name) + " version " + QByteArray::number(v) + "\r\n";
    return line.repeated(4000);
}

QByteArray NamesVersion(int v)
{
    QByteArray out = "TARVEK names\r\nCALL\tNAME\r\n";
    for (int i = 0; i < 3000; ++i)
        out += "G" + QByteArray::number(i) + "ABC\tNAME" + QByteArray::number(i) + "\r\n";
    return out + (v == 0 ? "F5ABC\tJEAN\r\n" : "F5ABC\tPAUL\r\n");
}

struct Saved {
    QString rel;
    std::function<void(int v)> save;
    std::function<QByteArray(int v)> bytes;
};

TEST(KillDuringSave, EveryFileIsOneWholeVersionAndNoTemporaryFileOutlivesTheNextStart)
{
    TestProgram t;
    const Folders& f = t.prog.folders;
    OwnFiles own;
    const QString ini = f.AppDir + QStringLiteral("TARVEK.ini");
    const std::vector<Saved> files = {
        {QStringLiteral("Files/noname.wrk"),
         [&](int v) { own.write(f.FilesDir + QStringLiteral("noname.wrk"), Version("wrk", v), {}); },
         [](int v) { return Version("wrk", v); }},
        {QStringLiteral("Files/Activator/noname.adi"),
         [&](int v) { own.write(f.ActivatorDir + QStringLiteral("noname.adi"), Version("adi", v), {}); },
         [](int v) { return Version("adi", v); }},
        {QStringLiteral("Cfg/Bandplan.db"),
         [&](int v) { bandplan::WritePlan(f, {{QStringLiteral("%1m").arg(v + 20), "14", "14.35"}}); },
         [](int v) { return bandplan::EncodePlan({{QStringLiteral("%1m").arg(v + 20), "14", "14.35"}}); }},
        {QStringLiteral("Summits/Summits_REF.csv"),
         [&](int v) { WriteFileAtomic(f.SummitsDir + QStringLiteral("/Summits_REF.csv"), Version("summits", v)); },
         [](int v) { return Version("summits", v); }},
        {QStringLiteral("TARVEK.ini"),
         [&](int v) {
             IniFile file(ini, IniCodec::Cp1252);
             file.load();
             file.writeString(QStringLiteral("Fill"), QStringLiteral("Text"), QString(2000, QLatin1Char('a' + v)));
             file.writeInteger(QStringLiteral("Langue"), QStringLiteral("LNG"), v);
             file.save();
         },
         {}},
        {QStringLiteral("Cfg/KORUNames.XDT"),
         [&](int v) { StoreOperatorName(t.prog.namesFile, QStringLiteral("F5ABC"), v == 0 ? QStringLiteral("Jean") : QStringLiteral("Paul")); },
         [](int v) { return NamesVersion(v); }},
    };
    t.dir.write(QStringLiteral("Cfg/KORUNames.XDT"), NamesVersion(0));
    // Each file's two versions as whole saves write them; the run starts from version 0.
    std::vector<std::array<QByteArray, 2>> versions(files.size());
    for (int v : {1, 0})
        for (std::size_t i = 0; i < files.size(); ++i) {
            files[i].save(v);
            versions[i][std::size_t(v)] = t.dir.read(files[i].rel);
        }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].bytes) {
            EXPECT_EQ(versions[i][0], files[i].bytes(0)) << files[i].rel.toStdString();
        }
        ASSERT_NE(versions[i][0], versions[i][1]) << files[i].rel.toStdString();
    }

    // Files of other programs with names like temporary copies are never touched.
    const QStringList foreign = {QStringLiteral("Files/noname.wrk.KBhVMZ"), QStringLiteral("Cfg/KORUNames.BAK.LNaRRY"),
                                 QStringLiteral("Cfg/notes.tarvek-tmp.txt")};
    for (const QString& rel : foreign)
        t.dir.write(rel, "not ours");

    QRandomGenerator rng(20251217);
    int killedWithALeftover = 0;
    for (int trial = 0; trial < 30; ++trial) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 1;; ++i)
                for (const Saved& s : files)
                    s.save(i % 2);
        }
        ::usleep(useconds_t(rng.bounded(2000, 40000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own";

        for (std::size_t i = 0; i < files.size(); ++i) {
            const QByteArray now = t.dir.read(files[i].rel);
            EXPECT_TRUE(now == versions[i][0] || now == versions[i][1])
                << files[i].rel.toStdString() << " after trial " << trial << ": " << now.size() << " bytes";
        }
        const QByteArray backup = t.dir.read(QStringLiteral("Cfg/KORUNames.BAK"));
        EXPECT_TRUE(backup == NamesVersion(0) || backup == NamesVersion(1)) << "trial " << trial;

        // The next start removes what the kill left, and only that.
        killedWithALeftover += RemoveSaveLeftovers(f) > 0 ? 1 : 0;
        for (const QString& dir : {f.AppDir, f.CfgDir, f.FilesDir, f.ActivatorDir, f.SummitsDir})
            for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
                EXPECT_FALSE(IsOwnTempFileName(name)) << name.toStdString();
        for (const QString& rel : foreign)
            EXPECT_EQ(t.dir.read(rel), QByteArray("not ours")) << rel.toStdString();
    }
    // Kills land inside writes often enough for the clean-up to have had work.
    EXPECT_GT(killedWithALeftover, 0);
}

// Runs of the program one after another, each killed during its saves, as an operator who
// starts, logs and is cut off again and again: each run finds the file of the run before and
// keeps it, often within the second in which the run before kept its own. No run ever stops
// saving on a backup name taken, and the file and every backup are always one whole version.
TEST(KillDuringSave, SuccessiveRunsKeepEachEarlierFileAndNeverStopSaving)
{
    TestProgram t;
    const Folders& f = t.prog.folders;
    const QString path = f.FilesDir + QStringLiteral("noname.wrk");
    const QByteArray versions[] = {Version("wrk", 0), Version("wrk", 1)};
    WriteFileAtomic(path, versions[0]);
    constexpr int kSaveFailed = 3;

    QRandomGenerator rng(20261201);
    for (int trial = 0; trial < 20; ++trial) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int run = 1;; ++run) {
                OwnFiles own; // a new run knows no file of the runs before
                try {
                    own.write(path, versions[run % 2], {});
                } catch (const FileError&) {
                    _exit(kSaveFailed);
                }
            }
        }
        ::usleep(useconds_t(rng.bounded(2000, 40000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "a run stopped saving (exit code "
                                         << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";

        RemoveSaveLeftovers(f);
        const QStringList names = QDir(f.FilesDir).entryList(QDir::Files | QDir::Hidden);
        ASSERT_TRUE(names.contains(QStringLiteral("noname.wrk"))) << "after trial " << trial;
        for (const QString& name : names) {
            const QByteArray bytes = t.dir.read(QStringLiteral("Files/") + name);
            EXPECT_TRUE(bytes == versions[0] || bytes == versions[1])
                << name.toStdString() << " after trial " << trial << ": " << bytes.size() << " bytes";
        }
    }
}

} // namespace
