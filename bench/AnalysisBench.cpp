// The log's checks on logs of real size, with the shipped country file, a summit file of
// 180,000 lines and a names file of 20,000 lines, both read before timing. Goals: the analysis
// of 10,000 QSOs the same whatever TZ says, a confirmed cell (its check and the error count)
// under 20 ms. The Analyse button and the WorkFile button are timed in OperatorBench.cpp.
#include "core/checks/Analysis.h"
#include "core/checks/CellChecks.h"
#include "core/files/WorkFile.h"
#include "core/log/Dupes.h"
#include "core/lookups/Names.h"
#include "core/lookups/Summits.h"
#include "core/windows/LogTableModel.h"
#include "support/RealLog.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>

namespace {

namespace C = TLogColumn;

// A world whose log can be put back as it was before an analysis.
struct AnalysisWorld : RealWorld {
    std::vector<LogTable::Row> pristine;
    explicit AnalysisWorld(int qsos) : RealWorld(qsos)
    {
        // Some rows already carry marks, as after an earlier analysis.
        LogTable::Batch batch(prog.log);
        for (int r = 5; r < prog.log.trailingRow(); r += 5)
            prog.log.setCell(C::error, r, QStringLiteral(" - DUPE"));
        for (int r = 1; r < prog.log.trailingRow(); ++r)
            pristine.push_back(prog.log.row(r));
        // Both look-up files in memory before timing.
        if (SummitLocator(prog.summitFile, BenchSummitRef(1)).isEmpty() || LookupOperatorName(prog.namesFile, BenchCall(0)).isEmpty())
            std::abort();
    }
    void restoreLog() { prog.log.replaceQsos(pristine); }
};

void SetTz(const char* tz)
{
    if (tz)
        ::setenv("TZ", tz, 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

void RunAnalysis(benchmark::State& state, AnalysisWorld& w)
{
    for (auto _ : state) {
        state.PauseTiming();
        w.restoreLog();
        state.ResumeTiming();
        if (!AnalyseLog(w.prog))
            state.SkipWithError("analysis failed");
    }
    state.counters["qsos"] = w.prog.log.qsoCount();
}

// The same 10,000 QSOs under three TZ settings: the figure must not move with them.
void BM_AnalyseLog10kTz(benchmark::State& state)
{
    static const char* const kZones[] = {nullptr, "UTC", "America/New_York", "Pacific/Chatham"};
    const char* zone = kZones[state.range(0)];
    state.SetLabel(zone ? zone : "TZ unset");
    AnalysisWorld w(10'000);
    SetTz(zone);
    RunAnalysis(state, w);
    SetTz(nullptr);
}
BENCHMARK(BM_AnalyseLog10kTz)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Enter in a cell of a 50,000-QSO log: the cell's check, then the error count of the whole log.
// The row chases a summit that the file holds and has a locator, so every column's check runs
// its look-up.
void BM_CellCheckAndCount(benchmark::State& state)
{
    AnalysisWorld w(50'000);
    const int col = int(state.range(0));
    const int row = 25'006; // an activation that chases a summit, with the other's locator
    if (w.prog.log.cell(C::His_KORU_REF, row).isEmpty() || w.prog.log.cell(C::His_locator, row).isEmpty() ||
        w.prog.log.cell(C::MY_KORU_REF, row).isEmpty() ||
        Cherche_REF_validite(w.prog.summitFile, w.prog.summit, w.prog.log.cell(C::His_KORU_REF, row)).isEmpty())
        std::abort();
    for (auto _ : state) {
        CheckLogCell(w.prog, col, row);
        benchmark::DoNotOptimize(CountLogErrors(w.prog.log));
    }
    state.SetLabel(col == C::His_KORU_REF ? "His_KORU_REF" : col == C::MY_KORU_REF ? "MY_KORU_REF"
                   : col == C::date       ? "date"
                   : col == C::freq       ? "freq"
                                          : "His_locator");
}
BENCHMARK(BM_CellCheckAndCount)
    ->Arg(C::His_KORU_REF)
    ->Arg(C::MY_KORU_REF)
    ->Arg(C::date)
    ->Arg(C::freq)
    ->Arg(C::His_locator)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
