// Conversion of a downloaded summit list of real size (180,000 summit lines) into the summit
// file, beside the time to read the downloaded file. Goal: the conversion under 1 s.
#include "online/SummitListConvert.h"
#include "platform/FileOps.h"
#include "support/BenchSupport.h"
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kListLines = 180'000;

// A list like the programme's: quoted names (some with commas and UTF-8 letters), coordinates
// all over the globe, dates with and without a time.
QByteArray GenerateList()
{
    QByteArray list = "KORU Summits List (Date=06/11/2026)\r\n"
                      "SummitCode,AssociationName,RegionName,SummitName,AltM,AltFt,GridRef1,GridRef2,Longitude,"
                      "Latitude,Points,BonusPoints,ValidFrom,ValidTo,ActivationCount,ActivationDate,ActivationCall\r\n";
    list.reserve(kListLines * 160);
    for (int i = 0; i < kListLines; ++i) {
        const double lon = -179.9 + (i * 7.31) - 359.8 * int((i * 7.31) / 359.8);
        const double lat = -89.9 + (i * 3.17) - 179.8 * int((i * 3.17) / 179.8);
        const QByteArray name = i % 5 == 0 ? "\"Pic de l'Été, Nord\"" : "\"Summit Name " + QByteArray::number(i) + "\"";
        list += BenchSummitRef(i).toLatin1() + ",Association,\"Region, Part\"," + name + "," +
                QByteArray::number(100 + i % 4000) + "," + QByteArray::number(328 + i % 13000) + ",0,0," +
                QByteArray::number(lon, 'f', 5) + "," + QByteArray::number(lat, 'f', 5) + "," +
                QByteArray::number(1 + i % 10) + ",0," + (i % 2 ? "01/07/2002 00:00" : "01/07/2002") +
                ",31/12/2099,12,01/05/2024,F4ABC\r\n";
    }
    return list;
}

// Each iteration reads the downloaded file from disk (read_ms) and converts it (convert_ms), as
// the update does once the download is in.
void BM_ConvertSummitList(benchmark::State& state)
{
    BenchFolder folder;
    const QString path = folder.dir.filePath(QStringLiteral("summitslist.csv"));
    WriteFileSynced(path, GenerateList());
    double readMs = 0, convertMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray list = ReadFileBytes(path);
        const qint64 read = timer.nsecsElapsed();
        const summitlist::Conversion c = summitlist::ConvertSummitList(list);
        const qint64 both = timer.nsecsElapsed();
        readMs += read / 1e6;
        convertMs += (both - read) / 1e6;
        if (c.summitLines != kListLines)
            state.SkipWithError("not every line converted");
        benchmark::DoNotOptimize(c.bytes.data());
    }
    const double n = double(state.iterations());
    state.counters["read_ms"] = readMs / n;
    state.counters["convert_ms"] = convertMs / n;
    state.counters["x_read"] = convertMs / readMs;
}
BENCHMARK(BM_ConvertSummitList)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
