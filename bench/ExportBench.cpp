// The ADIF writer on a log of real size with the shipped country file (every callsign finds its
// entity), against adif-parser-ts reading the same file. Goal: our writer at least 10 times
// faster (counter "x_faster_than_parser", needs "cd tests && npm ci"). The export as the Save
// button runs it is timed in OperatorBench.cpp.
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
