// A commit through the real entry window (the OK button), on logs of 1,000 to 100,000 QSOs:
// parse with its summit look-up, the QSO row with name, country and distance, duplicate
// marking, the work file handed to its writer, and the log grid window showing the new row.
// Wall time on the window's thread, the repaint of the shown windows included; the log grows
// by one QSO per iteration.
#include "core/windows/EntryWindow.h"
#include "support/CommitFixture.h"
#include <QLineEdit>
#include <benchmark/benchmark.h>

static void BM_EntryCommit(benchmark::State& state)
{
    CommitFixture f(int(state.range(0)));
    RunCommits(state, f, [&f](const QString& line) {
        f.form->Edit_Saisie->setText(line);
        f.form->BitBtn1Click();
    }, true);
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
