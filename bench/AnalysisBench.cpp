// The log's checks on logs of real size, with a summit file of 180,000 lines and a names file
// of 20,000 lines. Goals: the full analysis of 10,000 QSOs under 2 s (summit and names files
// read from disk first), the work file of 50,000 QSOs under 100 ms, a confirmed cell (its check
// and the error count) under 20 ms.
#include "core/checks/Analysis.h"
#include "core/checks/CellChecks.h"
#include "core/lookups/Names.h"
#include "core/lookups/Summits.h"
#include "core/files/WorkFile.h"
#include "support/BenchSupport.h"
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

namespace C = TLogColumn;

constexpr int kSummits = 180'000;
constexpr int kNames = 20'000;

QString SummitRef(int i) { return BenchSummitRef(i); }

QString NameCall(int i)
{
    return QStringLiteral("G%1ABC").arg(i);
}

struct World : BenchProgram {
    QTemporaryDir dir;
    LogTable pristine; // the log before any analysis
    explicit World(int qsos)
    {
        prog.folders = BuildFolderTree(dir.path());
        WriteBenchSummitFile(prog, kSummits, "IO84IK", [](int i) { return i % 50 == 0; });
        WriteBenchNamesFile(prog, kNames, [](int i) { return NameCall(i * 3); });

        FillLog(prog.log, qsos);
        LogTable::Batch batch(prog.log);
        for (int r = 1; r <= qsos; ++r) {
            // Own summits from the file; the other station's mostly too, some unknown, some empty,
            // and chased summits coming back on the same day.
            prog.log.setCell(C::MY_KORU_REF, r, SummitRef((r * 7) % kSummits));
            prog.log.setCell(C::His_KORU_REF, r,
                             r % 10 == 0 ? QString() : r % 17 == 0 ? QStringLiteral("ZZ/XX-999") : SummitRef((r % 400) * 11));
            prog.log.setCell(C::His_locator, r, QString());
            prog.log.setCell(C::error, r, r % 5 == 0 ? QStringLiteral(" - DUPE") : QString());
        }
        for (int r = 0; r < prog.log.rowCount(); ++r)
            pristine.appendRow();
        pristine.setRowCount(prog.log.rowCount());
        for (int r = 0; r < prog.log.rowCount(); ++r)
            pristine.setRow(r, prog.log.row(r));
    }
    void restoreLog()
    {
        LogTable::Batch batch(prog.log);
        for (int r = 0; r < pristine.rowCount(); ++r)
            prog.log.setRow(r, pristine.row(r));
    }
};

void BM_AnalyseLog10kQsos(benchmark::State& state)
{
    World w(10'000);
    for (auto _ : state) {
        state.PauseTiming();
        w.restoreLog();
        // Read both look-up files from disk again, as the first analysis after start-up does.
        w.prog.summitFile.file.invalidate();
        w.prog.namesFile.file.invalidate();
        state.ResumeTiming();
        if (!AnalyseLog(w.prog))
            state.SkipWithError("analysis failed");
    }
}
BENCHMARK(BM_AnalyseLog10kQsos)->Unit(benchmark::kMillisecond);

void BM_SaveWorkFile50kQsos(benchmark::State& state)
{
    BenchProgram b;
    QTemporaryDir dir;
    b.prog.folders = BuildFolderTree(dir.path());
    b.prog.names.set(QStringLiteral("bench"));
    FillLog(b.prog.log, 50'000);
    for (auto _ : state)
        SaveWorkFile(b.prog);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(b.prog.log.rowCount()) * kWorkRecordSize);
}
BENCHMARK(BM_SaveWorkFile50kQsos)->Unit(benchmark::kMillisecond);

// Enter in a cell of a 50,000-QSO log: the cell's check, then the error count of the whole log.
void BM_CellCheckAndCount(benchmark::State& state)
{
    World w(50'000);
    const int col = int(state.range(0));
    const int row = 25'000;
    CheckLogCell(w.prog, C::His_KORU_REF, row); // the summit file is in memory from here on
    for (auto _ : state) {
        CheckLogCell(w.prog, col, row);
        benchmark::DoNotOptimize(CountLogErrors(w.prog.log));
    }
}
BENCHMARK(BM_CellCheckAndCount)
    ->Arg(C::His_KORU_REF)
    ->Arg(C::MY_KORU_REF)
    ->Arg(C::date)
    ->Arg(C::freq)
    ->Arg(C::His_locator)
    ->Unit(benchmark::kMillisecond);

} // namespace
