// The CSV import of logs of real size, written by our own export from a generated log, with the
// look-ups of a real summit and names file (read before timing). The ADIF import through its
// button is timed in OperatorBench.cpp.
#include "core/files/AdifExport.h"
#include "core/files/AdifImport.h"
#include "core/files/CsvExport.h"
#include "core/files/CsvImport.h"
#include "core/lookups/CountryTable.h"
#include "core/lookups/Summits.h"
#include "platform/AtomicFile.h"
#include "platform/Codec.h"
#include "platform/FileOps.h"
#include "support/RealLog.h"
#include <benchmark/benchmark.h>

namespace {

void BM_CsvImport(benchmark::State& state)
{
    const int n = int(state.range(0));
    RealWorld w(n);
    StationSetup st;
    st.StationCall = QStringLiteral("F4XYZ/P");
    const QString path = w.prog.folders.FilesDir + QStringLiteral("bench.csv");
    // The activator file: every QSO of the generated log with an own summit.
    const QByteArray bytes = CsvV2File(w.prog.log, ExportSide::Activator, st, w.prog.bandMode.ModeTable);
    WriteFileAtomic(path, bytes);
    const int expected = int(bytes.count('\n')) - 1;
    if (SummitLocator(w.prog.summitFile, BenchSummitRef(1)).isEmpty())
        state.SkipWithError("the summit file does not answer");
    for (auto _ : state) {
        if (Charger_CSV(w.prog, path, ImportPlace::Replace).imported != expected)
            state.SkipWithError("not every QSO imported");
        state.PauseTiming();
        w.prog.journal.wait(); // the work file on disk before the next run
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CsvImport)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
