// A commit through the real zoom window, on logs of 1,000 to 100,000 QSOs: parse with its
// summit look-up, the row with name and distance, the work file handed to its writer, and the
// log grid window showing the new row. Wall time on the window's thread.
#include "core/windows/ZoomWindow.h"
#include "support/CommitFixture.h"
#include <QElapsedTimer>
#include <QLineEdit>
#include <benchmark/benchmark.h>

static void BM_ZoomCommit(benchmark::State& state)
{
    CommitFixture f(int(state.range(0)));
    Program& prog = f.b.prog;
    int i = 0;
    double commitNs = 0, repaintNs = 0;
    for (auto _ : state) {
        const int before = prog.log.qsoCount();
        QElapsedTimer t;
        t.start();
        f.zoom->Edit1_saisie_zoom->setText(f.lines[i++ % f.lines.size()]);
        f.zoom->Button_OKClick();
        commitNs += double(t.nsecsElapsed());
        t.restart();
        f.settle();
        repaintNs += double(t.nsecsElapsed());
        if (prog.log.qsoCount() != before + 1 || prog.log.cell(TLogColumn::his_name, before + 1).isEmpty() ||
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
BENCHMARK(BM_ZoomCommit)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
