// Memory of a 50,000-QSO log above the empty program: the heap in use after the log came in
// through the WorkFile button (the work file read, the log analysed and its duplicates marked)
// and through the ADIF import, and its work file was written (the journal then holds the
// encoded file as every commit does), less the heap in use before. Goal: under 40 MB.
#include "core/checks/Analysis.h"
#include "core/files/AdifExport.h"
#include "core/files/AdifImport.h"
#include "core/files/WorkFile.h"
#include "core/lookups/CountryTable.h"
#include "core/lookups/Names.h"
#include "core/lookups/Summits.h"
#include <QFile>
#include "platform/AtomicFile.h"
#include "support/RealLog.h"
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

double HeapMb()
{
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0); // the heap and the blocks mapped apart
}

void BM_Memory50kLog(benchmark::State& state)
{
    const bool viaImport = state.range(0) == 1;
    state.SetLabel(viaImport ? "ADIF import" : "WorkFile button");
    // The files come from a generated log; the program that loads them starts with an empty one.
    RealWorld w(0);
    QString path;
    {
        RealWorld source(50'000);
        if (viaImport) {
            StationSetup st;
            st.Operator = QStringLiteral("F4XYZ");
            st.CommentName = st.CommentLocator = true;
            AdifRecordWriter writer(st, 0, CountriesOfTable(source.prog.country.CountryTable, [&source](const QString& call) {
                                        return CallToDXCC(source.prog.country, call);
                                    }));
            path = w.prog.folders.ActivatorDir + QStringLiteral("bench.adi");
            WriteFileAtomic(path, AdifFile(source.prog.log, ExportSide::Activator, "<EOH>\r\n", writer));
        } else {
            SaveWorkFile(source.prog);
            path = w.prog.folders.FilesDir + QStringLiteral("bench.wrk");
            if (!QFile::copy(WorkFilePath(source.prog), path))
                state.SkipWithError("cannot copy the work file");
        }
    }
    // The look-up files in memory before the empty program's heap is taken.
    LookupOperatorName(w.prog.namesFile, BenchCall(0));
    SummitLocator(w.prog.summitFile, BenchSummitRef(1));
    double mb = 0;
    for (auto _ : state) {
        const double empty = HeapMb();
        if (viaImport) {
            StationSetup setup;
            setup.Operator = QStringLiteral("F4XYZ");
            ImportADIFFile(w.prog, path, ImportPlace::Replace, setup);
            w.prog.journal.wait(); // its work file written, as after the WorkFile load
        } else {
            ApplyWorkFile(w.prog, ReadWorkFile(path), path);
            AnalyseAndMarkDupes(w.prog);
            SaveWorkFile(w.prog); // as the first commit after the load does, waiting for it
        }
        mb = HeapMb() - empty;
    }
    state.counters["log_MB"] = mb;
    state.counters["bytes_per_qso"] = mb * 1024 * 1024 / w.prog.log.qsoCount();
}
BENCHMARK(BM_Memory50kLog)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
