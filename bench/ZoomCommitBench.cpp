// A commit of the zoom window (parse with a summit, row, work file) on a log of 50,000 QSOs,
// with the summit file and the names file of real size in the program folder.
#include "core/entry/ZoomCommit.h"
#include "core/entry/ZoomParser.h"
#include "core/lookups/Summits.h"
#include "support/BenchSupport.h"
#include <benchmark/benchmark.h>

static void BM_ZoomCommitOn50kLog(benchmark::State& state)
{
    BenchProgram b;
    Program& prog = b.prog;
    FillLog(prog.log, 50000);
    WriteBenchSummitFile(prog, 180000, "IO91WM");
    WriteBenchNamesFile(prog, 20000, [](int i) { return QStringLiteral("G%1ABC").arg(i); });

    QsoInputs in;
    in.op = in.stationCall = QStringLiteral("F4XYZ");
    in.ownLocator = QStringLiteral("JN18EU");
    in.date = QDate(2025, 6, 1);
    in.time = QTime(12, 0);
    in.modeText = in.modeCategory = QStringLiteral("SSB");
    in.bandText = QStringLiteral("20m");
    in.ownRef = QStringLiteral("F/AB-101");
    const QsoLookups lookups = ProgramLookups(prog);
    const SummitLocatorFn summit = [&prog](const QString& ref) { return SummitLocator(prog, ref); };
    const QString line = QStringLiteral("F/G123ABC 5 4 $") + BenchSummitRef(170001);

    for (auto _ : state) {
        ParseZoomEntry(prog.entry, line, in.modeText, summit);
        if (prog.entry.EntryErrorCode != 0)
            state.SkipWithError("the line did not parse");
        benchmark::DoNotOptimize(CommitZoomQSO(prog, in, lookups));
        state.PauseTiming();
        // Back to 50,000 QSOs and an empty trailing row.
        prog.log.setRowCount(prog.log.rowCount() - 1);
        prog.log.setRow(prog.log.trailingRow(), LogTable::Row{});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZoomCommitOn50kLog)->Unit(benchmark::kMillisecond);
