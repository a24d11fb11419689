// Look-up speed on files of real size: a summit file of 180,000 lines and a names file of
// 20,000 lines, in a temporary program folder. Goals: a look-up (the keystroke after "$") under
// 1 ms once loaded, a first load under 0.5 s. Every case but the first loads reads the files
// before timing.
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
        w.prog.summitFile.invalidate();
        benchmark::DoNotOptimize(SummitLocator(w.prog.summitFile, SummitRef(kSummits - 1)));
    }
}
BENCHMARK(BM_SummitFirstLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each keystroke after "$" looks up the reference typed so far. Only the keystrokes that reach
// the look-up are timed (those before the reference holds its "/" and "-" answer at once): the
// partial references that miss and the whole ones that hit, across the file.
void BM_SummitKeystroke(benchmark::State& state)
{
    World& w = TheWorld();
    if (SummitLocator(w.prog.summitFile, SummitRef(0)).isEmpty()) // the file in memory before timing
        state.SkipWithError("the summit file does not answer");
    std::vector<QString> typed;
    for (int k = 0; k < 64; ++k) {
        const QString full = SummitRef((k * 2861) % kSummits);
        for (qsizetype n = full.indexOf(u'-') + 1; n <= full.size(); ++n)
            typed.push_back(full.left(n));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SummitLocator(w.prog.summitFile, typed[i]));
        i = (i + 1) % typed.size();
    }
}
BENCHMARK(BM_SummitKeystroke)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SummitValidity(benchmark::State& state)
{
    World& w = TheWorld();
    if (Cherche_REF_validite(w.prog.summitFile, w.prog.summit, SummitRef(0)).isEmpty()) // the file in memory before timing
        state.SkipWithError("the summit file does not answer");
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Cherche_REF_validite(w.prog.summitFile, w.prog.summit, SummitRef(i)));
        i = (i + 7919) % kSummits;
    }
}
BENCHMARK(BM_SummitValidity)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_NamesFirstLoad(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) {
        w.prog.namesFile.invalidate();
        benchmark::DoNotOptimize(LookupOperatorName(w.prog.namesFile, NameCall(kNames - 1)));
    }
}
BENCHMARK(BM_NamesFirstLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NamesLookup(benchmark::State& state)
{
    World& w = TheWorld();
    if (LookupOperatorName(w.prog.namesFile, NameCall(0)).isEmpty()) // the file in memory before timing
        state.SkipWithError("the names file does not answer");
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LookupOperatorName(w.prog.namesFile, NameCall(i) + QStringLiteral("/P")));
        i = (i + 7919) % kNames;
    }
}
BENCHMARK(BM_NamesLookup)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
