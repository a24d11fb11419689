// Look-up speed on files of real size: a summit file of 180,000 lines and a names file of
// 20,000 lines. Goals: a look-up (the keystroke after "$") under 1 ms once loaded, a first
// load under 0.5 s.
#include "core/Names.h"
#include "core/Summits.h"
#include "support/BenchSupport.h"
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSummits = 180'000;
constexpr int kNames = 20'000;

QString SummitRef(int i)
{
    // 60 associations of 3,000 summits each, like "G1/AB-001".
    return QStringLiteral("A%1/R%2-%3")
        .arg(i / 3000)
        .arg((i / 1000) % 3)
        .arg(i % 1000, 3, 10, QLatin1Char('0'));
}

QString NameCall(int i)
{
    return QStringLiteral("K%1AB%2").arg(i % 10).arg(i);
}

void WriteOld(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
    // Written long ago, as a real list is: the copy in memory is trusted from the start.
    f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
}

struct World : BenchProgram {
    QTemporaryDir dir;
    World()
    {
        prog.folders = BuildFolderTree(dir.path());
        QByteArray summits = "KORU Summits List (Date=06/11/2026)\r\n"
                             "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n";
        summits.reserve(kSummits * 80);
        for (int i = 0; i < kSummits; ++i)
            summits += SummitRef(i).toLatin1() + ";Summit Name Number " + QByteArray::number(i) + ";" +
                       QByteArray::number(100 + i % 4000) + "m;JN18EU;" + QByteArray::number(1 + i % 10) +
                       "pts;01/07/2002;31/12/2099;\r\n";
        WriteOld(SummitFilePath(prog), summits);
        QByteArray names = "# TARVEK operator names\r\n# callsign, TAB, first name\r\n";
        for (int i = 0; i < kNames; ++i)
            names += NameCall(i).toLatin1() + "\tNAME" + QByteArray::number(i) + "\r\n";
        WriteOld(NamesFilePath(prog), names);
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
