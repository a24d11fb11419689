// ADIF and CSV import of logs of real size, written by our own export from a generated log,
// with the look-ups of a real summit and names file (read before timing). The ADIF import is
// also measured against the npm parser adif-parser-ts on the same file (the counter "x_faster"
// is its time over ours; needs "cd tests && npm ci"). Goal: at least 3 times faster.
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

enum Shape { AsExported = 0, FieldPerLine = 1, OneLine = 2 };

// Our own export of the world's log, in one of three shapes.
QByteArray AdifOf(RealWorld& w, Shape shape)
{
    StationSetup st;
    st.Operator = QStringLiteral("F4XYZ");
    st.StationCall = QStringLiteral("F4XYZ/P");
    st.Power = QStringLiteral("5");
    st.CommentName = st.CommentLocator = st.CommentS2S = true;
    AdifRecordWriter writer(st, 0, CountriesOfTable(w.prog.country.CountryTable, [&w](const QString& call) {
                                return CallToDXCC(w.prog.country, call);
                            }));
    QByteArray bytes = AdifFile(w.prog.log, ExportSide::Activator, "ADIF Export from TARVEK\r\n<EOH>\r\n\r\n", writer);
    if (shape == FieldPerLine)
        bytes.replace(" <", "\r\n<");
    else if (shape == OneLine)
        bytes.replace("\r\n", " ");
    return bytes;
}

void BM_AdifImport(benchmark::State& state)
{
    const int n = int(state.range(0));
    const Shape shape = Shape(state.range(1));
    RealWorld w(n);
    const QString path = w.prog.folders.ActivatorDir + QStringLiteral("bench.adi");
    WriteFileAtomic(path, AdifOf(w, shape));
    if (SummitLocator(w.prog.summitFile, BenchSummitRef(1)).isEmpty())
        state.SkipWithError("the summit file does not answer");
    StationSetup setup;
    setup.Operator = QStringLiteral("F4XYZ");
    double best = 1e300, journal = 1e300;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const AdifImportResult r = ImportADIFFile(w.prog, path, ImportPlace::Replace, setup);
        best = std::min(best, MsSince(t));
        // The work file is written by the journal's thread once the import has returned; the
        // next run starts once it is on disk.
        t.restart();
        w.prog.journal.wait();
        journal = std::min(journal, MsSince(t));
        if (r.outcome.imported != n)
            state.SkipWithError("not every QSO imported");
    }
    state.counters["best_ms"] = best;
    state.counters["work_file_after_ms"] = journal;
    state.counters["ms_per_1k_qsos"] = best / n * 1000;
    // The reader alone, on the text in memory, with the own-summit look-ups.
    const QString text = codec::FromCp1252(ReadFileBytes(path));
    QElapsedTimer t;
    t.start();
    std::vector<LogTable::Row> rows;
    StationSetup s = setup;
    ReadAdifRecords(text, s, [&](const QString& ref) -> std::optional<QString> {
        const SummitScan scan = w.prog.summitFile.find(ref, ref);
        return scan.line ? std::optional<QString>(SummitField(*scan.line, 4)) : std::nullopt;
    }, rows);
    const double read = MsSince(t);
    state.counters["read_ms"] = read;
    if (n >= 10000) {
        const double node = AdifParserTsMs(path);
        state.counters["adif_parser_ts_ms"] = node;
        state.counters["x_faster"] = node > 0 ? node / best : 0;
        state.counters["x_faster_read"] = node > 0 ? node / read : 0;
    }
}
BENCHMARK(BM_AdifImport)
    ->ArgsProduct({{1000, 10000, 50000}, {AsExported}})
    ->Args({50000, FieldPerLine})
    ->Args({50000, OneLine})
    ->ArgNames({"qsos", "shape"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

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
