// A commit through the real zoom window, on logs of 1,000 to 100,000 QSOs: parse with its
// summit look-up, the row with name and distance, the work file handed to its writer, and the
// log grid window showing the new row. Wall time on the window's thread.
#include "core/windows/ZoomWindow.h"
#include "support/CommitFixture.h"
#include <QLineEdit>
#include <benchmark/benchmark.h>

static void BM_ZoomCommit(benchmark::State& state)
{
    CommitFixture f(int(state.range(0)));
    RunCommits(state, f, [&f](const QString& line) {
        f.zoom->Edit1_saisie_zoom->setText(line);
        f.zoom->Button_OKClick();
    }, false);
}
BENCHMARK(BM_ZoomCommit)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
