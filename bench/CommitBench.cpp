// A commit of the entry window (parse, row, duplicate marking) on a log of 50,000 QSOs.
#include "core/entry/Commit.h"
#include "core/entry/EntryParser.h"
#include "support/BenchSupport.h"
#include <benchmark/benchmark.h>

static void BM_CommitOn50kLog(benchmark::State& state)
{
    BenchProgram b;
    Program& prog = b.prog;
    FillLog(prog.log, 50000);

    QsoInputs in;
    in.op = in.stationCall = QStringLiteral("F4XYZ");
    in.ownLocator = QStringLiteral("JN18EU");
    in.date = QDate(2025, 6, 1);
    in.time = QTime(12, 0);
    in.modeText = in.modeCategory = QStringLiteral("CW");
    in.bandText = QStringLiteral("20m");
    in.ownRef = QStringLiteral("F/AB-101");
    QsoLookups lookups;
    lookups.operatorName = [](const QString&) { return QString(); };
    lookups.callToDxcc = [](const QString&) { return QStringLiteral("G"); };
    lookups.countryName = [](const QString&) { return QStringLiteral("England"); };
    const auto summit = [](const QString&) { return QStringLiteral("IO91WM"); };

    for (auto _ : state) {
        ParseEntryLine(prog.entry, QStringLiteral("G1ABC 5 4 $G/LD-001"), in.modeCategory, summit);
        benchmark::DoNotOptimize(CommitQSO(prog, in, lookups));
        state.PauseTiming();
        // Back to 50,000 QSOs and an empty trailing row.
        prog.log.setRowCount(prog.log.rowCount() - 1);
        prog.log.setRow(prog.log.trailingRow(), LogTable::Row{});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CommitOn50kLog)->Unit(benchmark::kMillisecond);
