// Commit after commit, the duplicate marks and the work file kept beside the log give exactly
// what a full pass over the log and a full encoding give, whatever happens to the log between
// the commits: zoom commits, edits, removed marks, deletions, sorts, time interpolation, the
// whole log replaced and marked as a load marks it.
#include "support/TestSupport.h"
#include "core/entry/Commit.h"
#include "core/entry/EntryParser.h"
#include "core/entry/TimeKeeping.h"
#include "core/entry/ZoomCommit.h"
#include "core/files/WorkFile.h"
#include "core/log/Dupes.h"
#include "core/log/LogEdit.h"
#include "core/log/LogSort.h"
#include <QCoreApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

namespace C = TLogColumn;

const char* const kCalls[] = {"Q1ABC", "Q2XY", "EA8/Q3Z/P", "Q4W"};

// A log of 300 QSOs in which every key repeats, some already marked.
std::vector<LogTable::Row> GeneratedLog()
{
    std::vector<LogTable::Row> rows(300);
    for (int i = 0; i < 300; ++i) {
        LogTable::Row& r = rows[size_t(i)];
        r[C::nr] = QString::number(i + 1);
        r[C::date] = i % 3 ? QStringLiteral("01/06/2025") : QStringLiteral("02/06/2025");
        r[C::time] = QStringLiteral("%1:%2").arg(8 + i / 60, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0'));
        r[C::mode] = i % 5 ? QStringLiteral("CW") : QStringLiteral("SSB");
        r[C::band] = i % 4 ? QStringLiteral("20M") : QStringLiteral("40M");
        r[C::His_Call] = QString::fromLatin1(kCalls[i % 4]);
        r[C::His_KORU_REF] = i % 7 ? QString() : QStringLiteral("Q1/ZZ-001");
        r[C::MY_KORU_REF] = QStringLiteral("Q9/AB-001");
        r[C::his_name] = QStringLiteral("Name %1").arg(i);
        r[C::error] = i % 11 ? QString() : QStringLiteral(" -bad date-");
    }
    return rows;
}

struct Twin {
    TestProgram t;
    LogTable ref; // the same log, handled with full passes only
    QsoLookups lookups;
    QDate date{2025, 6, 1};
    QTime time{9, 0};

    Twin()
    {
        t.prog.log.replaceQsos(GeneratedLog());
        ref.replaceQsos(GeneratedLog());
        MarkDupes(t.prog.log);
        MarkDupes(ref);
        t.prog.time.RealTimeMode = false;
        lookups.operatorName = [](const QString& c) { return c == QLatin1String("Q1ABC") ? QStringLiteral("Anna") : QString(); };
        lookups.callToDxcc = [](const QString& c) { return c.startsWith(u'Q') ? QStringLiteral("Q") : QString(); };
        lookups.countryName = [](const QString&) { return QStringLiteral("Qland"); };
    }

    QsoInputs inputs(const QString& band) const
    {
        QsoInputs in;
        in.station.Operator = in.station.StationCall = QStringLiteral("Q9OP");
        in.station.OwnLocator = QStringLiteral("JN18EU");
        in.date = date;
        in.time = time;
        in.modeText = in.modeCategory = QStringLiteral("CW");
        in.bandText = band;
        in.ownRef = QStringLiteral("Q9/AB-001");
        in.interpolationTicked = true;
        in.autoIncOff = true;
        return in;
    }

    void parse(int call)
    {
        const QString line = QString::fromLatin1(kCalls[call]) + (call == 1 ? QStringLiteral(" $Q1/ZZ-001") : QString());
        ParseEntryLine(t.prog.entry, line, QStringLiteral("CW"),
                       [](const QString&) { return QStringLiteral("IO91WM"); });
    }

    void commit(int call, const QString& band)
    {
        parse(call);
        const QsoInputs in = inputs(band);
        const int R = ref.trailingRow();
        ref.setRow(R, BuildQsoRow(ref, t.prog.entry, in, lookups));
        MarkDupes(ref);
        InterpolateQTR(ref, R, false, true);
        ref.appendRow();
        CommitQSO(t.prog, in, lookups);
    }

    void zoomCommit(int call)
    {
        parse(call);
        const QsoInputs in = inputs(QStringLiteral("20m"));
        EntryParse copy = t.prog.entry;
        CommitZoomRow(ref, copy, in, lookups);
        CommitZoomQSO(t.prog, in, lookups);
    }

    void both(const std::function<void(LogTable&)>& change)
    {
        change(t.prog.log);
        change(ref);
    }

    void step(const QString& op)
    {
        const int n = op.size() > 1 ? op.mid(1).toInt() : 0;
        switch (op.at(0).unicode()) {
        case 'c': commit(n, QStringLiteral("20m")); break;
        case 'C': commit(n, QStringLiteral("40m")); break;
        case 'z': zoomCommit(n); break;
        case 'T': time = time.addSecs(600); break; // a gap the interpolation spreads
        case 'M': // past midnight: the spread rows take the new day
            time = QTime(0, 5);
            date = date.addDays(1);
            break;
        case 'e': both([n](LogTable& l) { l.setCell(C::His_Call, n, QStringLiteral("Q1ABC")); }); break;
        case 'b': both([n](LogTable& l) { l.setCell(C::band, n, QStringLiteral("20M")); }); break;
        case 'u': both([n](LogTable& l) { l.setCell(C::error, n, QString()); }); break;
        case 'f': both([n](LogTable& l) { l.setCell(C::freq, n, QStringLiteral("7.032")); }); break;
        case 'n': both([](LogTable& l) { l.setCell(C::his_name, l.trailingRow(), QStringLiteral("Typed")); }); break;
        case 'm': both([](LogTable& l) { MarkDupes(l); }); break;
        case 'D': // the program's own marker, as a load's analysis runs it
            t.prog.dupes.mark();
            MarkDupes(ref);
            break;
        case 'B': both([n](LogTable& l) { l.setRow(n, LogTable::Row{}); }); break; // a row with an empty key
        case 'L': both([](LogTable& l) { l.replaceQsos(GeneratedLog()); }); break; // a load or an import
        case 'w': // the operator's pause: the event loop runs, the checks and encodings ahead end
            QCoreApplication::processEvents();
            if (n)
                QThreadPool::globalInstance()->waitForDone();
            break;
        case 's': both([](LogTable& l) { SortLogByDateTime(l); }); break;
        case 'S': both([](LogTable& l) { SortLogByCall(l); }); break;
        case 'd':
            t.dialogs.questionAnswers.push_back(BtnOK);
            ASSERT_TRUE(DeleteQsoRow(t.prog, n));
            ref.removeRow(n);
            ref.renumberFrom(n);
            break;
        default: FAIL() << "unknown step " << op.toStdString();
        }
    }
};

TEST(IncrementalCommit, MarksAndWorkFileEqualFullPasses)
{
    const char* const sequences[] = {
        "c0 c0 c1 c0 C0 C0 c2 c3 c3",                 // commits only
        "z0 z0 c1 z1 z1 c0 c0 z2 z2 z2 c3",           // zoom commits in between, marked by the next commit
        "c0 c0 u302 c1 c3 e304 c2 f303 c2",          // a removed mark, an edited call, another column
        "c2 b5 c0 d301 c0 c1 d1 c1 n c1 d150 c0 n z0 c0", // an edited band, deletions, a typed name
        "c0 c1 s c0 c1 S c1 c0 m c0 c0",              // both sorts and a full pass
        "c0 c0 T c0 c1 c1 c1 M c0 c0 T c1 c1",        // interpolation, once past midnight
        "z0 z0 e1 z1 c0 d2 s z1 c1 u4 c0 S z3 c3 T c3", // all of it mixed
        "c0 c1 L c0 c1 d5 L z0 c0",                  // the whole log replaced, as a load or an import does
        "L D c0 c1 B5 D c0 n c1 L B7 D z0 c2 D c3",   // marked as after a load, an empty key the trailing row repeats
        // The event loop running after a sort, a deletion or a replaced log, the next commit
        // coming before or after the check on the worker thread ends, with changes in between.
        "c0 s w1 c0 c1 d5 w1 c2 L w1 c0 S w1 c1 c1",
        "s w c0 d5 w z0 c1 L w C0 w c3",
        "L w1 e3 c0 s w1 u4 c1 d2 w1 b3 c2 L w1 B7 D z0 n c0",
        "L w1 z0 c0 S w1 D c1 w1 c1 L w c0 w1 c0",
    };
    for (const char* sequence : sequences) {
        SCOPED_TRACE(sequence);
        Twin w;
        for (const QString& op : QString::fromLatin1(sequence).split(u' ')) {
            SCOPED_TRACE(op.toStdString());
            w.step(op);
            const LogTable& log = w.t.prog.log;
            ASSERT_EQ(log.rowCount(), w.ref.rowCount());
            for (int r = 1; r < log.rowCount(); ++r)
                ASSERT_EQ(log.row(r), w.ref.row(r)) << "row " << r;
            ASSERT_EQ(w.t.prog.journal.bytes(QString()), EncodeWorkFile(w.ref, QString()));
        }
        w.t.prog.journal.wait();
        EXPECT_EQ(w.t.dir.read(QStringLiteral("Files/noname.wrk")), EncodeWorkFile(w.ref, w.t.prog.station.value().Power));
        EXPECT_TRUE(w.t.dialogs.texts(QStringLiteral("error")).isEmpty());
    }
}

// The empty trailing row is marked like any row when an earlier row's key is empty too, by a
// full pass and by the program's marker, and the QSO that then fills it is checked again.
TEST(IncrementalCommit, EmptyTrailingRowRepeatingAnEmptyKeyIsMarked)
{
    Twin w;
    w.both([](LogTable& l) { l.setRow(5, LogTable::Row{}); });
    MarkDupes(w.ref);
    w.t.prog.dupes.mark();
    for (const LogTable* log : {&w.ref, &w.t.prog.log})
        EXPECT_TRUE(log->cell(C::error, log->trailingRow()).contains(QLatin1String("DUPE")));
    w.commit(3, QStringLiteral("20m"));
    EXPECT_EQ(w.t.prog.log.row(w.t.prog.log.trailingRow() - 1), w.ref.row(w.ref.trailingRow() - 1));
}

} // namespace
