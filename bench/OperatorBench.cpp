// The operator's path on logs of 1,000 to 100,000 QSOs, through the real program: started by its
// own start-up (the look-up files read ahead as it reads them), its windows on the display, each
// step run by the handler the button or the key runs, the repaint included. Times are wall
// times from the handler on; "cpu_ms" is the CPU time of the window's thread.
//   BM_WorkFileLoad             the WorkFile button, as the first load after start
//   BM_FirstCommitAfterLoad     the OK button right after that load
//   BM_AdifImport               the ADIF button on an empty log, against adif-parser-ts on the
//                               same file (counter "x_parser"; needs "cd tests && npm ci")
//   BM_FirstCommitAfterImport   the OK button right after that import
//   BM_FirstCommitAfterSort, …Deletion, …CleanUp
//                               the OK button right after the grid's date sort, the deletion of
//                               a QSO, the removal of the marked QSOs (after a load)
//   BM_Commit                   the OK button once the log has settled (the steady state)
//   BM_Save                     the Save button after an import: the analysis it runs, the two
//                               ADIF files, the two CSV files and the WWFF file
//   BM_Analysis                 the Analyse button after a load
//   BM_Memory50k                resident memory (after malloc_trim) of a 50,000-QSO log above
//                               the same program with an empty log, after the load and after a
//                               commit, in a benchmark program started afresh for it
// Goals: a commit under 5 ms at 50k and 100k, first or not; the load of 50k under 0.5 s and of
// 100k under 1 s; the import at least 3 times adif-parser-ts; the save of 100k at most 2.2 times
// that of 50k; a 50k log under 40 MB.
#include "core/Program.h"
#include "core/windows/EntryWindow.h"
#include "support/OperatorProgram.h"
#include "support/RealLog.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

// Times one step: wall time for the benchmark, the window thread's CPU time added to cpuMs.
void TimeStep(benchmark::State& state, double& cpuMs, const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    const double cpu = ThreadCpuMs();
    step();
    cpuMs += ThreadCpuMs() - cpu;
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
}

void Report(benchmark::State& state, double cpuMs)
{
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

// The log must hold the file's QSOs and the new one must be in with its look-ups.
bool Committed(Program& prog, int qsosBefore)
{
    const LogTable& log = prog.log;
    const int r = qsosBefore + 1;
    return log.qsoCount() == r && !log.cell(TLogColumn::his_name, r).isEmpty() &&
           !log.cell(TLogColumn::His_locator, r).isEmpty() && !log.cell(TLogColumn::his_country, r).isEmpty();
}

void BM_WorkFileLoad(benchmark::State& state)
{
    const GeneratedLog& g = GeneratedLogOf(int(state.range(0)));
    double cpu = 0;
    for (auto _ : state) {
        OperatorProgram op;
        TimeStep(state, cpu, [&] { op.loadWorkFile(g.workFile); });
        if (op.prog().log.qsoCount() != g.qsos)
            state.SkipWithError("the work file was not loaded whole");
    }
    Report(state, cpu);
}

// The OK button right after a step on the generated log, with the operator's pause between
// them: the event loop runs for a second while the next line is typed. Work the program does
// meanwhile off the window's thread is not timed; "pause_cpu_ms" is what the window's thread
// spent in that pause.
constexpr int kTypingMs = 1000;

void FirstCommitAfter(benchmark::State& state, const std::function<void(OperatorProgram&, const GeneratedLog&)>& step)
{
    const GeneratedLog& g = GeneratedLogOf(int(state.range(0)));
    double cpu = 0;
    double pauseCpu = 0;
    int i = 0;
    for (auto _ : state) {
        OperatorProgram op;
        step(op, g);
        pauseCpu += op.pause(kTypingMs);
        const int before = op.prog().log.qsoCount();
        TimeStep(state, cpu, [&] { op.commit(OperatorProgram::entryLine(i++)); });
        if (!Committed(op.prog(), before))
            state.SkipWithError("the QSO was not committed with its look-ups");
    }
    Report(state, cpu);
    state.counters["pause_cpu_ms"] = benchmark::Counter(pauseCpu, benchmark::Counter::kAvgIterations);
}

void BM_FirstCommitAfterLoad(benchmark::State& state)
{
    FirstCommitAfter(state, [](OperatorProgram& op, const GeneratedLog& g) { op.loadWorkFile(g.workFile); });
}

// A step of the log grid window on a loaded log, a while after the load.
void FirstCommitAfterGridStep(benchmark::State& state, void (*gridStep)(OperatorProgram&, const GeneratedLog&))
{
    FirstCommitAfter(state, [gridStep](OperatorProgram& op, const GeneratedLog& g) {
        op.loadWorkFile(g.workFile);
        op.pause(kTypingMs);
        gridStep(op, g);
    });
}

void BM_FirstCommitAfterSort(benchmark::State& state)
{
    FirstCommitAfterGridStep(state, [](OperatorProgram& op, const GeneratedLog&) { op.sortByDate(); });
}

void BM_FirstCommitAfterDeletion(benchmark::State& state)
{
    FirstCommitAfterGridStep(state, [](OperatorProgram& op, const GeneratedLog& g) { op.deleteQso(g.qsos / 2); });
}

void BM_FirstCommitAfterCleanUp(benchmark::State& state)
{
    FirstCommitAfterGridStep(state, [](OperatorProgram& op, const GeneratedLog&) { op.removeMarked(); });
}

// adif-parser-ts parses the same file once after each of our runs, in a node process started
// before them: both sides are timed as often, under the same load, and compared best to best.
void BM_AdifImport(benchmark::State& state)
{
    const GeneratedLog& g = GeneratedLogOf(int(state.range(0)));
    AdifParserTsPeer peer(g.adifFile);
    double cpu = 0;
    double best = 1e300;
    double parser = 1e300;
    for (auto _ : state) {
        OperatorProgram op;
        QElapsedTimer t;
        t.start();
        TimeStep(state, cpu, [&] { op.importAdif(g.adifFile); });
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
        if (op.prog().log.qsoCount() != g.qsos)
            state.SkipWithError("not every QSO was imported");
        const double ms = peer.parseMs();
        parser = ms > 0 ? std::min(parser, ms) : -1;
    }
    Report(state, cpu);
    state.counters["best_ms"] = best;
    state.counters["adif_parser_ts_ms"] = parser;
    state.counters["x_parser"] = parser > 0 ? parser / best : 0;
}

void BM_FirstCommitAfterImport(benchmark::State& state)
{
    FirstCommitAfter(state, [](OperatorProgram& op, const GeneratedLog& g) { op.importAdif(g.adifFile); });
}

void BM_Commit(benchmark::State& state)
{
    const GeneratedLog& g = GeneratedLogOf(int(state.range(0)));
    OperatorProgram op;
    op.loadWorkFile(g.workFile);
    // The first commits after the load are cases of their own; the log settles after them.
    int i = 0;
    for (; i < 5; ++i)
        op.commit(OperatorProgram::entryLine(i));
    op.prog().journal.wait();
    double cpu = 0;
    for (auto _ : state) {
        const int before = op.prog().log.qsoCount();
        TimeStep(state, cpu, [&] { op.commit(OperatorProgram::entryLine(i++)); });
        if (!Committed(op.prog(), before)) {
            state.SkipWithError("the QSO was not committed with its look-ups");
            break;
        }
    }
    Report(state, cpu);
}

void BM_Save(benchmark::State& state)
{
    const GeneratedLog& g = GeneratedLogOf(int(state.range(0)));
    double cpu = 0;
    for (auto _ : state) {
        OperatorProgram op;
        op.entry().Edit_FFF->setText(QStringLiteral("FFF-0042"));
        op.importAdif(g.adifFile);
        op.dialogs().shown.clear();
        TimeStep(state, cpu, [&] { op.save(); });
        // The save report names the activator CSV file: the export went through its gate.
        const Program& p = op.prog();
        if (op.dialogs().shown.size() != 1 || !op.dialogs().shown.front().contains(QStringLiteral("(/WFF)")) ||
            !QFile::exists(p.folders.ActivatorDir + p.names.CSVFileName))
            state.SkipWithError("the save did not write every file");
    }
    Report(state, cpu);
}

void BM_Analysis(benchmark::State& state)
{
    const GeneratedLog& g = GeneratedLogOf(int(state.range(0)));
    double cpu = 0;
    for (auto _ : state) {
        OperatorProgram op;
        op.loadWorkFile(g.workFile);
        TimeStep(state, cpu, [&] { op.analyse(); });
    }
    Report(state, cpu);
}

// Measured in a benchmark program started afresh for it: in this one, the memory earlier cases
// freed but the allocator kept would take the log's storage without growing the process, and
// the figures would depend on what ran before.
void BM_Memory50k(benchmark::State& state)
{
    const GeneratedLog& g = GeneratedLogOf(50'000);
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kMemoryOfWorkFile), g.workFile);
        env.insert(QString::fromLatin1(kLookupFilesRoot), LookupFilesRoot());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        const QList<QByteArray> figures = child.waitForFinished(300'000) && child.exitCode() == 0
                                              ? child.readAllStandardOutput().trimmed().split(' ')
                                              : QList<QByteArray>();
        if (figures.size() != 3) {
            state.SkipWithError("the measuring program did not end with its figures");
            break;
        }
        const double empty = figures[0].toDouble();
        state.counters["empty_program_MB"] = empty;
        state.counters["after_load_MB"] = figures[1].toDouble() - empty;
        state.counters["after_commit_MB"] = figures[2].toDouble() - empty;
    }
}

} // namespace

int MeasureMemoryOfWorkFile(const QString& workFile)
{
    OperatorProgram op;
    const double empty = ResidentMb();
    op.loadWorkFile(workFile);
    op.prog().journal.wait();
    const double loaded = ResidentMb();
    if (op.prog().log.qsoCount() == 0)
        return 1;
    op.commit(OperatorProgram::entryLine(0));
    op.prog().journal.wait();
    const double committed = ResidentMb();
    std::printf("%.3f %.3f %.3f\n", empty, loaded, committed);
    return 0;
}

namespace {

#define OPERATOR_SIZES ->Arg(1'000)->Arg(10'000)->Arg(50'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond)

BENCHMARK(BM_WorkFileLoad) OPERATOR_SIZES->Iterations(5);
BENCHMARK(BM_FirstCommitAfterLoad) OPERATOR_SIZES->Iterations(5);
BENCHMARK(BM_AdifImport) OPERATOR_SIZES->Iterations(5);
BENCHMARK(BM_FirstCommitAfterImport) OPERATOR_SIZES->Iterations(5);
BENCHMARK(BM_FirstCommitAfterSort) OPERATOR_SIZES->Iterations(5);
BENCHMARK(BM_FirstCommitAfterDeletion) OPERATOR_SIZES->Iterations(5);
BENCHMARK(BM_FirstCommitAfterCleanUp) OPERATOR_SIZES->Iterations(5);
BENCHMARK(BM_Commit) OPERATOR_SIZES->Iterations(200);
BENCHMARK(BM_Save) OPERATOR_SIZES->Iterations(5);
BENCHMARK(BM_Analysis) OPERATOR_SIZES->Iterations(5);
BENCHMARK(BM_Memory50k)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
