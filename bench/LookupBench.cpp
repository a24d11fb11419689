// Look-up speed on files of real size: a summit file of 180,000 lines and a names file of
// 20,000 lines. Goals: a look-up (the keystroke after "$") under 1 ms once loaded, a first
// load under 0.5 s.
#include "core/lookups/Names.h"
#include "core/lookups/Summits.h"
#include "support/BenchSupport.h"
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSummits = 180'000;
constexpr int kNames = 20'000;

QString SummitRef(int i) { return BenchSummitRef(i); }

QString NameCall(int i)
{
    return QStringLiteral("K%1AB%2").arg(i % 10).arg(i);
}

struct World : BenchProgram {
    QTemporaryDir dir;
    World()
    {
        prog.folders = BuildFolderTree(dir.path());
        WriteBenchSummitFile(prog, kSummits, "JN18EU");
        WriteBenchNamesFile(prog, kNames, NameCall);
    }
};

World& TheWorld()
{
    static World w;
    return w;
}

void BM_SummitFirstLoad(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) {
        w.prog.summitFile.file.invalidate();
        benchmark::DoNotOptimize(SummitLocator(w.prog, SummitRef(kSummits - 1)));
    }
}
BENCHMARK(BM_SummitFirstLoad)->Unit(benchmark::kMillisecond);

// Each keystroke after "$" looks up the reference typed so far.
void BM_SummitKeystroke(benchmark::State& state)
{
    World& w = TheWorld();
    SummitLocator(w.prog, SummitRef(0));
    const QString full = SummitRef(kSummits - 1);
    int n = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SummitLocator(w.prog, full.left(n)));
        n = n % full.size() + 1;
    }
}
BENCHMARK(BM_SummitKeystroke)->Unit(benchmark::kMicrosecond);

void BM_SummitValidity(benchmark::State& state)
{
    World& w = TheWorld();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Cherche_REF_validite(w.prog, SummitRef(i)));
        i = (i + 7919) % kSummits;
    }
}
BENCHMARK(BM_SummitValidity)->Unit(benchmark::kMicrosecond);

void BM_NamesFirstLoad(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) {
        w.prog.namesFile.file.invalidate();
        benchmark::DoNotOptimize(LookupOperatorName(w.prog, NameCall(kNames - 1)));
    }
}
BENCHMARK(BM_NamesFirstLoad)->Unit(benchmark::kMillisecond);

void BM_NamesLookup(benchmark::State& state)
{
    World& w = TheWorld();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LookupOperatorName(w.prog, NameCall(i) + QStringLiteral("/P")));
        i = (i + 7919) % kNames;
    }
}
BENCHMARK(BM_NamesLookup)->Unit(benchmark::kMicrosecond);

} // namespace
