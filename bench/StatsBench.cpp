// Statistics of a 50,000-QSO log with a country table of the usual size: the tallies and the
// window's grid. Goal: under 1 s.
#include "core/lookups/CountryTable.h"
#include "core/stats/Statistics.h"
#include "support/BenchSupport.h"
#include <benchmark/benchmark.h>

static void BM_Statistics50kLog(benchmark::State& state)
{
    BenchProgram b;
    Program& prog = b.prog;
    // 400 entities with many prefixes each, on seven continents.
    static const char* const kConts[] = {"EU", "NA", "SA", "AF", "AS", "OC", "AN"};
    for (int i = 0; i < 9000; ++i) {
        const QString primary = QStringLiteral("P%1").arg(i % 400);
        prog.country.CountryTable.push_back({primary + QStringLiteral("X%1").arg(i), primary,
                                             QString::fromLatin1(kConts[i % 7]),
                                             QStringLiteral("Entity %1").arg(i % 400), QString::number(i % 400)});
    }
    prog.country.CountryCount = int(prog.country.CountryTable.size());
    static const char* const kBands[] = {"2190M", "630M", "160M", "80M", "60M", "40M", "30M", "20M",
                                         "17M",   "15M",  "12M",  "10M", "6M",  "4M",  "2M",  "1.25M",
                                         "70CM",  "33CM", "23CM", "13CM", "9CM", "6CM"};
    FillLog(prog.log, 50000);
    {
        // Callsigns from all over the table, about 20,000 distinct ones, on all 22 bands.
        LogTable::Batch batch(prog.log);
        const int n = prog.country.CountryCount;
        for (int r = 1; r < prog.log.trailingRow(); ++r) {
            const int k = r % 20000;
            const QString prefix = prog.country.CountryTable[std::size_t((k * 37) % n)].Prefix;
            prog.log.setCell(TLogColumn::His_Call, r, prefix + QString::number(k % 10) + QStringLiteral("A%1").arg(k / 10));
            prog.log.setCell(TLogColumn::band, r, QString::fromLatin1(kBands[r % 22]));
        }
    }
    for (auto _ : state) {
        const StatsTallies t = ComputeStatsTallies(prog);
        benchmark::DoNotOptimize(LayoutStatsGrid(t));
        state.counters["entities"] = double(t.DXCCList.size());
    }
}
BENCHMARK(BM_Statistics50kLog)->Unit(benchmark::kMillisecond);
