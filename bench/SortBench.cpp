// The two sorts of a 50,000-QSO log, each run on the unsorted log.
#include "core/log/LogSort.h"
#include "support/BenchSupport.h"
#include <benchmark/benchmark.h>
#include <random>

namespace {

// 50,000 QSOs in no order, with a run of equal dates and times and some blank-padded cells.
std::vector<LogTable::Row> UnsortedRows()
{
    LogTable log;
    FillLog(log, 50000);
    std::vector<LogTable::Row> rows;
    for (int r = 1; r <= log.qsoCount(); ++r)
        rows.push_back(log.row(r));
    std::mt19937 rng(50000);
    std::shuffle(rows.begin(), rows.end(), rng);
    for (size_t i = 0; i < rows.size(); i += 7)
        rows[i][TLogColumn::his_name] = QStringLiteral(" Name ");
    return rows;
}

template <typename Sort>
void RunSort(benchmark::State& state, Sort sort)
{
    const std::vector<LogTable::Row> rows = UnsortedRows();
    LogTable log;
    for (auto _ : state) {
        state.PauseTiming();
        log.replaceQsos(rows);
        state.ResumeTiming();
        sort(log);
    }
}

void BM_SortByDateTime50k(benchmark::State& state)
{
    RunSort(state, [](LogTable& log) { benchmark::DoNotOptimize(SortLogByDateTime(log)); });
}
void BM_SortByCall50k(benchmark::State& state)
{
    RunSort(state, [](LogTable& log) { SortLogByCall(log); });
}

} // namespace

BENCHMARK(BM_SortByDateTime50k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByCall50k)->Unit(benchmark::kMillisecond);
