// The log's checks on logs of real size, with the shipped country file, a summit file of
// 180,000 lines and a names file of 20,000 lines, both read before timing. Goals: the analysis
// of 10,000 QSOs under 150 ms and of 50,000 under 0.8 s whatever TZ says, the WorkFile button
// on a 50,000-QSO work file (read, the log replaced, analysed and duplicates marked, the grid's
// model reset) under 0.5 s, a confirmed cell (its check and the error count) under 20 ms.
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

// The scaling run: 1k, 10k, 50k and 100k QSOs.
void BM_AnalyseLog(benchmark::State& state)
{
    AnalysisWorld w(int(state.range(0)));
    RunAnalysis(state, w);
}
BENCHMARK(BM_AnalyseLog)->Arg(1'000)->Arg(10'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// The WorkFile button on a 50,000-QSO work file: the file read and decoded, the log replaced,
// analysed and its duplicates marked, the grid's model reset.
void BM_WorkFileLoad50k(benchmark::State& state)
{
    AnalysisWorld w(50'000);
    SaveWorkFile(w.prog);
    const QString path = WorkFilePath(w.prog);
    LogTableModel model(w.prog.log);
    double read = 0, apply = 0, analyse = 0, dupes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.prog.log.replaceQsos({});
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const WorkFileContent content = ReadWorkFile(path);
        read += MsSince(t);
        t.restart();
        ApplyWorkFile(w.prog, content, path);
        apply += MsSince(t);
        t.restart();
        if (!AnalyseLog(w.prog))
            state.SkipWithError("analysis failed");
        analyse += MsSince(t);
        t.restart();
        MarkDupes(w.prog.log);
        w.prog.flags.Analyse_faite = true;
        dupes += MsSince(t);
    }
    // Where the time goes, per load.
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["read_ms"] = read / n;
    state.counters["apply_ms"] = apply / n;
    state.counters["analyse_ms"] = analyse / n;
    state.counters["dupes_ms"] = dupes / n;
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_WorkFileLoad50k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveWorkFile50kQsos(benchmark::State& state)
{
    RealWorld w(50'000);
    for (auto _ : state)
        SaveWorkFile(w.prog);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(w.prog.log.rowCount()) * kWorkRecordSize);
}
BENCHMARK(BM_SaveWorkFile50kQsos)->Unit(benchmark::kMillisecond)->UseRealTime();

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
