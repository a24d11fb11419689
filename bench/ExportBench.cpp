// Export of a log of real size with the shipped country file (every callsign finds its entity):
// both ADIF files, both CSV v2 files and the WWFF file, written to disk. Goals: 50,000 QSOs
// under 200 ms; our ADIF writer at least 10 times faster than adif-parser-ts reads the same
// file (counter "x_faster_than_parser", needs "cd tests && npm ci").
#include "core/files/AdifExport.h"
#include "core/files/Export.h"
#include "core/lookups/CountryTable.h"
#include "platform/AtomicFile.h"
#include "support/RealLog.h"
#include <QDateTime>
#include <benchmark/benchmark.h>

namespace {

ExportInputs Inputs()
{
    ExportInputs in;
    in.version = QStringLiteral("17.2.1.0");
    in.buildDate = QStringLiteral("09/10/2025 ");
    in.station.Operator = QStringLiteral("F4XYZ");
    in.station.StationCall = QStringLiteral("F4XYZ/P");
    in.station.Power = QStringLiteral("5");
    in.station.Description = QStringLiteral("KX2");
    in.ownWwff = QStringLiteral("FFF-0042");
    in.station.CommentName = in.station.CommentLocator = in.station.CommentS2S = true;
    return in;
}

// The scaling run: 1k, 10k, 50k and 100k QSOs, every file written.
void BM_ExportLog(benchmark::State& state)
{
    RealWorld w(int(state.range(0)));
    w.prog.flags.Analyse_faite = true;
    const ExportInputs in = Inputs();
    for (auto _ : state) {
        if (ExportLog(w.prog, in) != ExportOutcome::Complete)
            state.SkipWithError("export did not complete");
    }
    // The country table must answer: a log whose callsigns find no entity writes less.
    int known = 0;
    for (int r = 1; r < w.prog.log.trailingRow(); ++r)
        known += CallToDXCC(w.prog.country, w.prog.log.cell(TLogColumn::His_Call, r)).isEmpty() ? 0 : 1;
    state.counters["calls_with_entity_pct"] = 100.0 * known / std::max(1, w.prog.log.qsoCount());
}
BENCHMARK(BM_ExportLog)->Arg(1'000)->Arg(10'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The activator ADIF file of 50,000 QSOs made in memory, against adif-parser-ts reading it.
void BM_AdifWriterVsParser50k(benchmark::State& state)
{
    RealWorld w(50'000);
    const ExportInputs in = Inputs();
    const QByteArray header = AdifHeader(in.version, in.buildDate, QDateTime::currentDateTime(), in.station.Operator);
    double best = 1e300, warm = 1e300;
    QByteArray bytes;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        AdifRecordWriter writer(in.station, w.prog.flags.Mode_fnt,
                                CountriesOfTable(w.prog.country.CountryTable,
                                                 [&w](const QString& call) { return CallToDXCC(w.prog.country, call); }));
        bytes = AdifFile(w.prog.log, ExportSide::Activator, header, writer);
        best = std::min(best, MsSince(t));
        // The same writer again: its callsigns' entities are known, as for the chaser file.
        t.restart();
        benchmark::DoNotOptimize(AdifFile(w.prog.log, ExportSide::Activator, header, writer));
        warm = std::min(warm, MsSince(t));
    }
    state.counters["writer_known_calls_ms"] = warm;
    const QString path = w.prog.folders.ActivatorDir + QStringLiteral("bench.adi");
    WriteFileAtomic(path, bytes);
    const double parser = AdifParserTsMs(path);
    state.counters["writer_ms"] = best;
    state.counters["MB"] = double(bytes.size()) / 1e6;
    state.counters["adif_parser_ts_ms"] = parser;
    state.counters["x_faster_than_parser"] = parser > 0 ? parser / best : 0;
}
BENCHMARK(BM_AdifWriterVsParser50k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
