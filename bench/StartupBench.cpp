// Start-up to the entry window against a bare Qt Widgets window built on the same machine. Both
// programs are launched from a temporary program folder that holds the shipped data, in turn,
// and timed from launch until they end, which each does the moment its window is on the
// screen. The figure is the median of each; the counter "x_bare" is ours over the bare
// window's. Goal: under 1.5. Uses the X display of DISPLAY, else the offscreen platform.
#include "support/RealLog.h"
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// Copies a folder's tree into another.
bool CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + u'/' + QDir(from).relativeFilePath(src);
        QDir().mkpath(QFileInfo(dst).path());
        if (!QFile::copy(src, dst))
            return false;
    }
    return true;
}

// Milliseconds from launch to exit; negative when the program failed or took over 30 s.
double LaunchMs(const QString& program)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QFileInfo(program).path());
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    const double ms = MsSince(t);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? ms : -1;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartupToEntryWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString probe = dir.path() + QStringLiteral("/tarvek");
    const QString bare = dir.path() + QStringLiteral("/bare_window");
    if (!CopyTree(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program"), dir.path()) ||
        !QFile::copy(QStringLiteral(TARVEK_STARTUP_PROBE), probe) || !QFile::copy(QStringLiteral(TARVEK_BARE_WINDOW), bare)) {
        state.SkipWithError("cannot lay out the program folder");
        return;
    }
    // One launch of each first: the libraries are then in the page cache for both.
    LaunchMs(probe);
    LaunchMs(bare);
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        const double a = LaunchMs(probe);
        const double b = LaunchMs(bare);
        if (a < 0 || b < 0) {
            state.SkipWithError("a start-up program failed");
            return;
        }
        ours.push_back(a);
        theirs.push_back(b);
    }
    const double o = Median(ours), t = Median(theirs);
    state.counters["tarvek_ms"] = o;
    state.counters["bare_window_ms"] = t;
    state.counters["x_bare"] = t > 0 ? o / t : 0;
}
BENCHMARK(BM_StartupToEntryWindow)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
