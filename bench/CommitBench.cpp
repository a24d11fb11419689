// A commit through the real entry window (the OK button), on logs of 1,000 to 100,000 QSOs:
// parse with its summit look-up, the QSO row with name, country and distance, duplicate
// marking, the work file handed to its writer, and the log grid window showing the new row.
// Wall time on the window's thread, the repaint of the shown windows included; the log grows
// by one QSO per iteration.
#include "core/windows/EntryWindow.h"
#include "support/CommitFixture.h"
#include <QElapsedTimer>
#include <QLineEdit>
#include <benchmark/benchmark.h>

static void BM_EntryCommit(benchmark::State& state)
{
    CommitFixture f(int(state.range(0)));
    Program& prog = f.b.prog;
    int i = 0;
    double commitNs = 0, repaintNs = 0;
    for (auto _ : state) {
        const int before = prog.log.qsoCount();
        QElapsedTimer t;
        t.start();
        f.form->Edit_Saisie->setText(f.lines[i++ % f.lines.size()]);
        f.form->BitBtn1Click();
        commitNs += double(t.nsecsElapsed());
        t.restart();
        f.settle();
        repaintNs += double(t.nsecsElapsed());
        if (prog.log.qsoCount() != before + 1 || prog.log.cell(TLogColumn::his_country, before + 1).isEmpty() ||
            prog.log.cell(TLogColumn::his_name, before + 1).isEmpty() ||
            prog.log.cell(TLogColumn::His_locator, before + 1).isEmpty()) {
            state.SkipWithError("the QSO was not committed with all its look-ups");
            break;
        }
    }
    state.counters["qsos"] = double(prog.log.qsoCount());
    // The time split in two: the handler itself (commit, look-ups, marks, journal, the grid's
    // model) and the repaint of the shown windows that the event loop does next.
    state.counters["commit_ms"] = benchmark::Counter(commitNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["repaint_ms"] = benchmark::Counter(repaintNs / 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EntryCommit)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same commit followed by the wait for the writer: the time until the QSO is on disk in a
// whole new work file. The window does not wait for this; it grows with the log's size.
static void BM_EntryCommitUntilOnDisk(benchmark::State& state)
{
    CommitFixture f(int(state.range(0)));
    Program& prog = f.b.prog;
    int i = 0;
    for (auto _ : state) {
        f.form->Edit_Saisie->setText(f.lines[i++ % f.lines.size()]);
        f.form->BitBtn1Click();
        f.settle();
        prog.journal.wait();
    }
}
BENCHMARK(BM_EntryCommitUntilOnDisk)->Arg(1000)->Arg(50000)->Arg(100000)->Iterations(30)->UseRealTime()->Unit(benchmark::kMillisecond);
