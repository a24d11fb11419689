// Whole-log work on the log table: deleting a QSO from a big log renumbers every row below it.
#include "core/log/LogEdit.h"
#include "support/BenchSupport.h"
#include <benchmark/benchmark.h>

static void BM_DeleteFirstQsoOf50k(benchmark::State& state)
{
    BenchProgram b;
    FillLog(b.prog.log, 50000);
    for (auto _ : state) {
        DeleteQsoRow(b.prog, 1);
        state.PauseTiming();
        if (b.prog.log.qsoCount() < 40000)
            FillLog(b.prog.log, 50000);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteFirstQsoOf50k)->Unit(benchmark::kMillisecond);
