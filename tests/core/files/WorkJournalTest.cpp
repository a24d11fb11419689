// The work file written behind the window: a kill at any moment leaves a whole file, saves
// that wait (the close) see every QSO, and requests arriving during a write are merged.
#include "support/TestSupport.h"
#include "core/entry/Commit.h"
#include "core/entry/EntryParser.h"
#include "core/files/WorkFile.h"
#include "platform/Errors.h"
#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <string>
#include <cstdio>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace C = TLogColumn;

void FillQsos(LogTable& log, int n)
{
    std::vector<LogTable::Row> rows(size_t(n), LogTable::Row{});
    for (int i = 0; i < n; ++i) {
        rows[size_t(i)][C::date] = QStringLiteral("01/06/2025");
        rows[size_t(i)][C::His_Call] = QStringLiteral("Q%1ABC").arg(i);
        rows[size_t(i)][C::his_name] = QStringLiteral("Name %1").arg(i);
    }
    log.replaceQsos(rows);
}

void Commit(Program& prog, const QString& call)
{
    ParseEntryLine(prog.entry, call, QStringLiteral("CW"), [](const QString&) { return QString(); });
    QsoInputs in;
    in.date = QDate(2025, 6, 2);
    in.time = QTime(10, 0);
    in.modeText = in.modeCategory = QStringLiteral("CW");
    in.bandText = QStringLiteral("20m");
    CommitQSO(prog, in, QsoLookups{});
}

TEST(WorkJournal, KillRightAfterACommitLeavesTheOldFileOrTheNewOneWhole)
{
    // What the child's commit gives, worked out on a program of its own.
    TestProgram expected;
    FillQsos(expected.prog.log, 20000);
    const QByteArray before = EncodeWorkFile(expected.prog.log, expected.prog.station.value().Power);
    Commit(expected.prog, QStringLiteral("Q9NEW"));
    const QByteArray after = EncodeWorkFile(expected.prog.log, expected.prog.station.value().Power);

    // A log large enough that the write takes a while; the child is killed at once after the
    // commit returns, and later in each round, so that kills land inside the write, inside the
    // rename and after it. The last round waits long enough for the write to have finished.
    int newSeen = 0;
    for (int delayMs : {0, 1, 3, 8, 20, 60, 3000}) {
        SCOPED_TRACE(delayMs);
        TestProgram t; // its writer thread starts in the child
        FillQsos(t.prog.log, 20000);
        t.dir.write(QStringLiteral("Files/noname.wrk"), before);
        t.prog.ownFiles.noteLoaded(t.dir.path() + QStringLiteral("Files/noname.wrk"));

        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            Commit(t.prog, QStringLiteral("Q9NEW"));
            const char done = 'c';
            if (write(ready[1], &done, 1) != 1)
                _exit(2);
            for (;;)
                pause(); // killed here, whatever the writer is doing
        }
        close(ready[1]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const QByteArray onDisk = t.dir.read(QStringLiteral("Files/noname.wrk"));
        EXPECT_TRUE(onDisk == before || onDisk == after) << "a file of " << onDisk.size() << " bytes";
        newSeen += onDisk == after;
        if (delayMs == 3000) {
            EXPECT_EQ(onDisk, after);
        }
    }
    std::printf("the new file was in place after %d of 7 kills\n", newSeen);
}

TEST(WorkJournal, SaveThatWaitsSeesEveryCommitAndRequestsDuringAWriteAreMerged)
{
    TestProgram t;
    FillQsos(t.prog.log, 100);
    std::atomic<int> writes{0};
    t.prog.journal.setBeforeWrite([&] {
        ++writes;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    });
    for (int i = 0; i < 10; ++i)
        Commit(t.prog, QStringLiteral("Q9N%1").arg(i));
    // The commits returned without waiting for the disk.
    EXPECT_FALSE(QFile::exists(t.dir.path() + QStringLiteral("Files/noname.wrk")));
    // The close's save waits for everything before it and for itself.
    SaveWorkFile(t.prog);
    EXPECT_EQ(t.dir.read(QStringLiteral("Files/noname.wrk")), EncodeWorkFile(t.prog.log, t.prog.station.value().Power));
    EXPECT_LE(writes.load(), 3); // the first, the commits merged behind it, the close's own
}

// The chunks a write has taken are packed; later changes to their rows, rows removed, QSOs added
// and a second log replacing the first must still give exactly the full encoding, in memory
// and on disk.
TEST(WorkJournal, ChunksPackedAfterAWriteFollowLaterChanges)
{
    struct Step {
        const char* name;
        std::function<void(LogTable&)> change;
    };
    const std::vector<Step> steps = {
        {"a cell of the first chunk", [](LogTable& log) { log.setCell(C::his_name, 3, QStringLiteral("Changed")); }},
        {"cells of two packed chunks", [](LogTable& log) {
             log.setCell(C::His_Call, 600, QStringLiteral("Q1AAA"));
             log.setCell(C::His_Call, 1100, QStringLiteral("Q2BBB"));
         }},
        {"a row removed in the middle", [](LogTable& log) { log.removeRow(700); }},
        {"QSOs added", [](LogTable& log) {
             for (int i = 0; i < 600; ++i) {
                 const int r = log.rowCount();
                 log.setRowCount(r + 1);
                 log.setCell(C::His_Call, r, QStringLiteral("Q7N%1").arg(i));
             }
         }},
        {"the log replaced", [](LogTable& log) { FillQsos(log, 1500); }},
    };
    TestProgram t;
    FillQsos(t.prog.log, 2600);
    const QString file = QStringLiteral("Files/noname.wrk");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        SaveWorkFile(t.prog); // the chunks this write took are packed before it returns
        step.change(t.prog.log);
        EXPECT_EQ(t.prog.journal.bytes(QString()), EncodeWorkFile(t.prog.log, QString()));
        SaveWorkFile(t.prog);
        EXPECT_EQ(t.dir.read(file), EncodeWorkFile(t.prog.log, t.prog.station.value().Power));
    }
}

// A loaded work file's bytes stand for the encoded log until the log changes: what the journal
// then writes is what a fresh encode of the loaded log writes, also where the file held bytes
// the encoder does not write.
TEST(WorkJournal, PrimedFromTheLoadedFileWritesWhatAFreshEncodeWrites)
{
    TestProgram t;
    FillQsos(t.prog.log, 1100); // three chunks
    t.prog.log.setCell(C::his_name, 5, QString::fromUtf8("Zo\u00eb \u20ac\u0081"));
    const QByteArray good = EncodeWorkFile(t.prog.log, QStringLiteral("5"));
    const auto at = [](int record, int offset) { return qsizetype(record) * kWorkRecordSize + offset; };

    QByteArray afterText = good; // a byte after a callsign's text
    afterText[at(600, 129)] = 'x';
    QByteArray longLength = good; // a length byte beyond the callsign's 15 bytes
    longLength[at(3, 114)] = char(200);
    QByteArray reserved = good;
    reserved[at(1000, 184)] = char(4);
    reserved.replace(at(1000, 185), 4, "JUNK");
    QByteArray otherPower = good; // the last record's power is the file's
    otherPower.replace(at(2, 0), 3, QByteArray("\x02" "10", 3));
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"as the encoder writes it", good},
        {"a byte after a text", afterText},
        {"a length byte too large", longLength},
        {"a reserved field filled", reserved},
        {"a record with another power", otherPower},
        {"the last record a QSO", good.left(good.size() - kWorkRecordSize)},
        {"no records", QByteArray(kWorkRecordSize, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram u;
        const QString path = u.dir.write(QStringLiteral("Files/x.wrk"), c.bytes);
        const WorkFileContent content = ReadWorkFile(path);
        ApplyWorkFile(u.prog, content, path);
        if (content.power)
            u.prog.station.setPower(*content.power);
        const QString power = u.prog.station.value().Power;
        EXPECT_EQ(u.prog.journal.bytes(power), EncodeWorkFile(u.prog.log, power));
        u.prog.log.setCell(C::his_name, 700, QStringLiteral("Changed"));
        Commit(u.prog, QStringLiteral("DL1ABC"));
        SaveWorkFile(u.prog);
        EXPECT_EQ(u.dir.read(QStringLiteral("Files/x.wrk")), EncodeWorkFile(u.prog.log, power));
    }
}

// After a sort, a deletion or an import the writer encodes the work file again from a copy of
// the log once the event loop runs, and at the next save at the latest. Whether the next save comes after that encoding or while
// the writer is still busy, and whatever changed in the log since the copy, the file written is
// what a fresh encode writes; the save does not wait for the writer.
TEST(WorkJournal, AfterARestructuringTheFileIsEncodedAheadAndSavesWriteWhatAFreshEncodeWrites)
{
    struct Change {
        const char* name;
        std::function<void(LogTable&)> apply;
    };
    const std::vector<Change> changes = {
        {"rows reordered", [](LogTable& log) {
             std::vector<LogTable::Row> rows;
             for (int r = log.qsoCount(); r >= 1; --r)
                 rows.push_back(log.row(r));
             log.replaceQsos(rows);
         }},
        {"a row removed", [](LogTable& log) { log.removeRow(5); }},
        {"the log replaced", [](LogTable& log) { FillQsos(log, 1300); }},
        {"rows rewritten in their places, as a sort does", [](LogTable& log) {
             LogTable::Batch batch(log);
             for (int r = 1; r <= 300; ++r) {
                 LogTable::Row row = log.row(2601 - r);
                 row[C::his_name] += QStringLiteral(" (moved)");
                 log.setRow(r, row);
             }
         }},
    };
    for (const Change& change : changes) {
        for (const bool writerBusy : {false, true}) {
            SCOPED_TRACE(std::string(change.name) + (writerBusy ? ", writer busy" : ", writer done"));
            TestProgram t;
            FillQsos(t.prog.log, 2600);
            SaveWorkFile(t.prog);
            std::atomic<bool> release{!writerBusy};
            t.prog.journal.setBeforeWrite([&] {
                for (int i = 0; i < 500 && !release.load(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            });
            if (writerBusy)
                Commit(t.prog, QStringLiteral("Q9A")); // the writer holds this write back

            change.apply(t.prog.log);
            QCoreApplication::processEvents(); // the copy is taken and handed to the writer
            if (!writerBusy)
                t.prog.journal.wait();
            // Changes after the copy: rows of the copy rewritten, a QSO added.
            t.prog.log.setCell(C::his_name, 3, QStringLiteral("Changed"));
            t.prog.log.setCell(C::His_Call, t.prog.log.qsoCount(), QStringLiteral("Q8LAST"));
            Commit(t.prog, QStringLiteral("Q9B"));
            EXPECT_EQ(release.load(), !writerBusy) << "the save waited for the writer";
            release = true;
            t.prog.journal.wait();
            const QString power = t.prog.station.value().Power;
            EXPECT_EQ(t.dir.read(QStringLiteral("Files/noname.wrk")), EncodeWorkFile(t.prog.log, power));
            // The saves after it go on from that encoding.
            t.prog.log.setCell(C::his_name, 1200, QStringLiteral("Later"));
            Commit(t.prog, QStringLiteral("Q9C"));
            SaveWorkFile(t.prog);
            EXPECT_EQ(t.dir.read(QStringLiteral("Files/noname.wrk")), EncodeWorkFile(t.prog.log, power));
            EXPECT_EQ(t.prog.journal.bytes(power), EncodeWorkFile(t.prog.log, power));
        }
    }
}

TEST(WorkJournal, FailedWriteIsShownOnceAndTheNextWriteRetries)
{
    TestProgram t;
    FillQsos(t.prog.log, 5);
    const QString path = t.dir.path() + QStringLiteral("Files/noname.wrk");
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file belongs
    Commit(t.prog, QStringLiteral("Q9A"));
    Commit(t.prog, QStringLiteral("Q9B"));
    t.prog.journal.wait();
    EXPECT_TRUE(t.dialogs.texts(QStringLiteral("error")).isEmpty()); // shown from the event loop
    QCoreApplication::processEvents();
    const QStringList errors = t.dialogs.texts(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(path));

    // A save that waits throws its own failure instead, and it is not shown a second time.
    EXPECT_THROW(SaveWorkFile(t.prog), FileError);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.texts(QStringLiteral("error")).size(), 1);

    ASSERT_TRUE(QDir(path).removeRecursively());
    Commit(t.prog, QStringLiteral("Q9C"));
    t.prog.journal.wait();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dir.read(QStringLiteral("Files/noname.wrk")), EncodeWorkFile(t.prog.log, t.prog.station.value().Power));
    EXPECT_EQ(t.dialogs.texts(QStringLiteral("error")).size(), 1);
}

} // namespace
