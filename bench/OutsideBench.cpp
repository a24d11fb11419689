// The operator's path on the started program, measured from outside it: the built executable
// started from a generated program folder (the shipped data, a summit file of 180,000 summits, a
// names file of 20,000 names, the generated logs, the settings file of an operator who has used
// the program before) on a private X display, its station callsign prompt answered with Return;
// then the operator's keys and clicks sent through the display (XTEST): the WorkFile and ADIF
// buttons clicked and answered in the real file dialog (the file name typed, then Return), lines
// typed into the entry line and Return, the log grid's buttons and menu. Each step is timed from
// the key or click that starts it to the last repaint of the window that shows its result, read
// from the display (DAMAGE); "cpu_ms" is the CPU time of the program's window thread meanwhile,
// and memory the program's resident memory, read from /proc as it runs (nothing trims it).
// Figures are medians of 5 starts.
//   BM_Outside_WorkFileLoad/N      the WorkFile button, the file chosen: Return in the dialog ->
//                                  the log grid painted; memory of the empty program, after the
//                                  load and after 20 QSOs; the first commit after the load and
//                                  the steady commits (Return in the entry line -> the row
//                                  painted in the log grid)
//   BM_Outside_AdifImport/N        the ADIF button on the empty log, the file chosen, against
//                                  adif-parser-ts on the same file (best of 5 each, "x_parser");
//                                  the first commit after it; the Save button after that (click
//                                  -> the save report painted)
//   BM_Outside_FirstCommitAfter{Sort,Deletion,CleanUp}/N
//                                  after a load, the grid's date sort button, a QSO deleted with
//                                  the delete button (confirmed with Return), the Bonus menu's
//                                  "Remove DUPES"; then the first commit
//   BM_Outside_BareTable/N         the yardstick of the commits: a bare Qt program with a table
//                                  of N rows that appends a row on Return (bare/BareTable.cpp),
//                                  measured by the same probe: its first Return and the steady
//                                  ones
// Goals: load 50k < 0.5 s, 100k < 1 s; memory of a 50k log < 40 MB above the empty program after
// the load and after 20 QSOs, 100k < 80 MB; import >= 3 x adif-parser-ts; save 100k <= 2.2 x
// 50k; every commit <= 1.5 x the bare table's.
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "support/OperatorProgram.h"
#include "support/OutsideProgram.h"
#include "support/RealLog.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

constexpr uint32_t kReturn = 0xff0d;
constexpr uint32_t kDown = 0xff54;
const QPoint kOffScreenCorner(1279, 1023);
constexpr int kRuns = 5;
constexpr int kTypingMs = 1000; // the operator's pause before the first commit after a step
constexpr int kSteadyCommits = 19; // after the first: 20 QSOs in all

// A time read from the display, NaN when the step did not show its result.
double Shown(double ms)
{
    return ms < 0 ? std::nan("") : ms;
}

// The median of the figures taken; a step that did not show its result counts as missing (NaN).
double Median(std::vector<double> v)
{
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }), v.end());
    std::sort(v.begin(), v.end());
    return v.empty() ? std::nan("") : (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2;
}

// The display of the outside cases, for the whole run, and what every case shares.
struct Outside {
    Xvfb x;
    std::unique_ptr<XWindowWatch> watch;
    std::unique_ptr<ProgramTemplate> tmpl;
    // The program's windows built in this process, laid out as the started program's: they
    // tell where a control sits.
    std::unique_ptr<OperatorProgram> mirror;
    QString error;
};

Outside*& SharedSlot()
{
    static Outside* o = nullptr;
    return o;
}

Outside* MakeShared()
{
    auto* s = new Outside;
    if (s->x.display.isEmpty()) {
        s->error = QStringLiteral("Xvfb did not start");
        return s;
    }
    s->watch = std::make_unique<XWindowWatch>(s->x.display);
    if (!s->watch->ok() || !s->watch->canSendInput()) {
        s->error = QStringLiteral("the display has no DAMAGE or XTEST extension");
        return s;
    }
    s->tmpl = std::make_unique<ProgramTemplate>(true);
    if (!s->tmpl->ok()) {
        s->error = QStringLiteral("cannot lay out the program folder");
        return s;
    }
    s->mirror = std::make_unique<OperatorProgram>();
    s->mirror->loadSettings(OperatorSettingsFile());
    return s;
}

Outside& Shared()
{
    Outside*& o = SharedSlot();
    if (!o)
        o = MakeShared();
    return *o;
}

bool Usable(benchmark::State& state)
{
    const Outside& o = Shared();
    if (!o.error.isEmpty())
        state.SkipWithError(o.error.toStdString().c_str());
    return o.error.isEmpty();
}

// One start of the program with the operator's hands on it.
class Operator {
public:
    Operator() : m_p(*Shared().watch, Shared().x.display, *Shared().tmpl) {}
    StartedProgram& program() { return m_p; }
    XWindowWatch& watch() { return m_p.watch; }
    bool start() { return m_p.start(); }
    QString folder() const { return m_p.folder(); }

    // Clicks a control of the entry window or the log grid window, then takes the pointer off
    // the windows (no tool tip opens); returns the moment of the click.
    double click(bool grid, const QString& control, int button = 1)
    {
        OperatorProgram& mirror = *Shared().mirror;
        QWidget* window = grid ? static_cast<QWidget*>(&mirror.grid()) : static_cast<QWidget*>(&mirror.entry());
        const uint32_t id = grid ? m_p.gridWindow() : m_p.entryWindow();
        const std::optional<QPoint> at = ControlCentre(window, control, watch().geometry(id).size());
        if (!at)
            return -1;
        const double t = watch().click(id, *at, button);
        watch().movePointer(kOffScreenCorner);
        return t;
    }

    // A file chosen with a button of the entry window: the dialog's file name typed; the
    // operator's Return is the step's start. False when no dialog showed.
    bool chooseFile(const QString& button, const QString& fileName)
    {
        const std::vector<uint32_t> known = ShownWindows(watch());
        if (click(false, button) < 0)
            return false;
        const uint32_t dialog = NewWindowPainted(watch(), known);
        if (!dialog)
            return false;
        watch().focus(dialog);
        watch().follow(300);
        watch().typeText(fileName);
        watch().follow(300);
        return true;
    }
    double pressReturn() { return watch().key(kReturn); }

    // The step that ends with the log grid painted: its time, the window thread's CPU and the
    // process's page faults of fresh memory.
    struct Step {
        double ms = std::nan("");
        double cpuMs = std::nan("");
        double faults = std::nan("");
    };
    Step gridStep(const std::function<double()>& start, int quietMs = 400, int timeoutMs = 60000)
    {
        const double cpu = m_p.windowThreadCpuMs();
        const double faults = MinorFaultsOf(m_p.pid());
        const double t0 = start();
        Step s;
        if (t0 < 0)
            return s;
        s.ms = Shown(LastRepaint(watch(), m_p.gridWindow(), t0, m_p.pid(), quietMs, timeoutMs));
        s.cpuMs = m_p.windowThreadCpuMs() - cpu;
        s.faults = MinorFaultsOf(m_p.pid()) - faults;
        return s;
    }

    // The operator goes back to the entry line (a click into it).
    void backToEntryLine()
    {
        watch().focus(m_p.entryWindow());
        click(false, QStringLiteral("Edit_Saisie"));
        watch().follow(200);
    }

    // A line typed into the entry line, a pause, then Return: to the new row painted.
    Step commit(int i, int pauseMs)
    {
        watch().typeText(OperatorProgram::entryLine(i));
        watch().follow(pauseMs);
        return gridStep([&] { return watch().key(kReturn); }, 150, 10000);
    }

    // A message box or a menu that the last step opened, answered with keys.
    bool answer(const std::vector<uint32_t>& known, const std::vector<uint32_t>& keys)
    {
        const uint32_t box = NewWindowPainted(watch(), known);
        if (!box)
            return false;
        watch().focus(box);
        watch().follow(100);
        for (uint32_t k : keys)
            watch().key(k);
        return true;
    }

private:
    StartedProgram m_p;
};

// The generated log's files in the run's folder, as the operator keeps them.
bool PlaceLog(const Operator& op, const GeneratedLog& g, bool workFile)
{
    const QString to = workFile ? op.folder() + QStringLiteral("Files/log%1.wrk").arg(g.qsos)
                                : op.folder() + QStringLiteral("Files/Activator/log%1.adi").arg(g.qsos);
    QDir().mkpath(QFileInfo(to).path());
    return QFile::copy(workFile ? g.workFile : g.adifFile, to);
}

// The program started with the generated log's file in its folder; the case ends with an error
// when it does not start.
bool Started(benchmark::State& state, Operator& op, const GeneratedLog& g, bool workFile)
{
    if (PlaceLog(op, g, workFile) && op.start())
        return true;
    state.SkipWithError("the program did not start");
    return false;
}

// The log loaded with the WorkFile button on a started program.
Operator::Step Load(Operator& op, const GeneratedLog& g)
{
    if (!op.chooseFile(QStringLiteral("SpeedButton_workfile"), QStringLiteral("log%1.wrk").arg(g.qsos)))
        return {};
    return op.gridStep([&] { return op.pressReturn(); });
}

void Put(benchmark::State& state, const char* name, const std::vector<double>& v)
{
    state.counters[name] = Median(v);
}

void BM_Outside_WorkFileLoad(benchmark::State& state)
{
    if (!Usable(state))
        return;
    const GeneratedLog& g = GeneratedLogOf(int(state.range(0)));
    std::vector<double> load, cpu, faults, empty, afterLoad, afterQsos, first, firstCpu, steady, steadyCpu;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            Operator op;
            if (!Started(state, op, g, true))
                return;
            const double emptyMb = op.program().residentMb();
            const Operator::Step s = Load(op, g);
            if (std::isnan(s.ms)) {
                state.SkipWithError("the load did not show");
                return;
            }
            load.push_back(s.ms);
            cpu.push_back(s.cpuMs);
            faults.push_back(s.faults);
            op.watch().follow(1000);
            empty.push_back(emptyMb);
            afterLoad.push_back(op.program().residentMb() - emptyMb);
            op.backToEntryLine();
            const Operator::Step c = op.commit(run * 100, kTypingMs);
            first.push_back(c.ms);
            firstCpu.push_back(c.cpuMs);
            for (int i = 1; i <= kSteadyCommits; ++i) {
                const Operator::Step s2 = op.commit(run * 100 + i, 300);
                steady.push_back(s2.ms);
                steadyCpu.push_back(s2.cpuMs);
            }
            op.watch().follow(1000);
            afterQsos.push_back(op.program().residentMb() - emptyMb);
        }
    }
    Put(state, "load_ms", load);
    Put(state, "cpu_ms", cpu);
    Put(state, "page_faults", faults);
    Put(state, "empty_program_MB", empty);
    Put(state, "after_load_MB", afterLoad);
    Put(state, "after_20_qsos_MB", afterQsos);
    Put(state, "first_commit_ms", first);
    Put(state, "first_commit_cpu_ms", firstCpu);
    Put(state, "commit_ms", steady);
    Put(state, "commit_cpu_ms", steadyCpu);
}

void BM_Outside_AdifImport(benchmark::State& state)
{
    if (!Usable(state))
        return;
    const GeneratedLog& g = GeneratedLogOf(int(state.range(0)));
    AdifParserTsPeer peer(g.adifFile);
    std::vector<double> import, cpu, faults, first, firstCpu, save, saveCpu;
    double best = 1e300, parser = 1e300;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            Operator op;
            if (!Started(state, op, g, false))
                return;
            const Operator::Step s =
                op.chooseFile(QStringLiteral("SpeedButton_Charger_ADIF"), QStringLiteral("log%1.adi").arg(g.qsos))
                    ? op.gridStep([&] { return op.pressReturn(); })
                    : Operator::Step{};
            if (std::isnan(s.ms)) {
                state.SkipWithError("the import did not show");
                return;
            }
            import.push_back(s.ms);
            cpu.push_back(s.cpuMs);
            faults.push_back(s.faults);
            best = std::min(best, s.ms);
            const double ms = peer.parseMs();
            parser = ms > 0 ? std::min(parser, ms) : -1;
            op.watch().follow(kTypingMs);
            op.backToEntryLine();
            const Operator::Step c = op.commit(run, kTypingMs);
            first.push_back(c.ms);
            firstCpu.push_back(c.cpuMs);
            op.watch().follow(1000);
            // The Save button: to its report painted.
            const std::vector<uint32_t> known = ShownWindows(op.watch());
            const double cpu0 = op.program().windowThreadCpuMs();
            const double t0 = op.click(false, QStringLiteral("SpeedButton_Save_ADIF_CSV"));
            const uint32_t box = NewWindowPainted(op.watch(), known, 120000);
            if (!box || t0 < 0) {
                state.SkipWithError("the save report did not show");
                return;
            }
            save.push_back(op.watch().window(box)->paintedMs - t0);
            saveCpu.push_back(op.program().windowThreadCpuMs() - cpu0);
            op.watch().focus(box);
            op.watch().key(kReturn);
        }
    }
    Put(state, "import_ms", import);
    Put(state, "cpu_ms", cpu);
    Put(state, "page_faults", faults);
    state.counters["best_ms"] = best;
    state.counters["adif_parser_ts_ms"] = parser;
    state.counters["x_parser"] = parser > 0 ? parser / best : 0;
    Put(state, "first_commit_ms", first);
    Put(state, "first_commit_cpu_ms", firstCpu);
    Put(state, "save_ms", save);
    Put(state, "save_cpu_ms", saveCpu);
}

// After a load and the operator's pause, a step of the log grid, the pause, and the first commit.
void FirstCommitAfterGridStep(benchmark::State& state, const std::function<bool(Operator&)>& step)
{
    if (!Usable(state))
        return;
    const GeneratedLog& g = GeneratedLogOf(int(state.range(0)));
    std::vector<double> stepMs, first, firstCpu;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            Operator op;
            if (!Started(state, op, g, true))
                return;
            if (std::isnan(Load(op, g).ms)) {
                state.SkipWithError("the load did not show");
                return;
            }
            op.watch().follow(kTypingMs);
            const double t0 = op.watch().elapsedMs();
            if (!step(op)) {
                state.SkipWithError("the step did not run");
                return;
            }
            stepMs.push_back(Shown(LastRepaint(op.watch(), op.program().gridWindow(), t0, op.program().pid())));
            op.backToEntryLine();
            const Operator::Step c = op.commit(run, kTypingMs);
            first.push_back(c.ms);
            firstCpu.push_back(c.cpuMs);
        }
    }
    Put(state, "step_ms", stepMs);
    Put(state, "first_commit_ms", first);
    Put(state, "first_commit_cpu_ms", firstCpu);
}

void BM_Outside_FirstCommitAfterSort(benchmark::State& state)
{
    FirstCommitAfterGridStep(state, [](Operator& op) { return op.click(true, QStringLiteral("SpeedButton_tri")) >= 0; });
}

void BM_Outside_FirstCommitAfterDeletion(benchmark::State& state)
{
    FirstCommitAfterGridStep(state, [](Operator& op) {
        // A row in view chosen with a click, then the delete button, confirmed with Return.
        const QRect grid = op.watch().geometry(op.program().gridWindow());
        op.watch().click(op.program().gridWindow(), QPoint(grid.width() / 3, grid.height() / 2));
        op.watch().movePointer(kOffScreenCorner);
        op.watch().follow(300);
        const std::vector<uint32_t> known = ShownWindows(op.watch());
        return op.click(true, QStringLiteral("SpeedButton_supprimer")) >= 0 && op.answer(known, {kReturn});
    });
}

void BM_Outside_FirstCommitAfterCleanUp(benchmark::State& state)
{
    FirstCommitAfterGridStep(state, [](Operator& op) {
        // The Bonus menu shows after a right click on the entry window's picture; its third
        // item removes the marked QSOs.
        if (op.click(false, QStringLiteral("Image1"), 3) < 0)
            return false;
        op.watch().follow(300);
        Shared().mirror->grid().showBonusMenu();
        const std::vector<uint32_t> known = ShownWindows(op.watch());
        return op.click(true, QStringLiteral("Bonus1")) >= 0 && op.answer(known, {kDown, kDown, kDown, kReturn});
    });
}

// The bare table program of N rows: its first Return and the steady ones, as the program's
// commits are measured.
void BM_Outside_BareTable(benchmark::State& state)
{
    if (!Usable(state))
        return;
    XWindowWatch& watch = *Shared().watch;
    std::vector<double> first, steady;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), Shared().x.display);
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            watch.restart();
            p.start(QStringLiteral(TARVEK_BARE_TABLE), {QString::number(state.range(0))});
            uint32_t table = 0, entry = 0;
            watch.waitUntil(
                [&](const std::vector<XWindowWatch::Window>& ws) {
                    for (const auto& w : ws) {
                        if (w.paintedMs >= 0 && w.title == QStringLiteral("bare table"))
                            table = w.id;
                        if (w.paintedMs >= 0 && w.title == QStringLiteral("bare entry"))
                            entry = w.id;
                    }
                    return table && entry;
                },
                30000);
            if (!table || !entry) {
                state.SkipWithError("the bare table did not show");
                return;
            }
            watch.follow(1500);
            watch.focus(entry);
            for (int i = 0; i <= kSteadyCommits; ++i) {
                watch.typeText(OperatorProgram::entryLine(run * 100 + i));
                watch.follow(i == 0 ? kTypingMs : 300);
                const double t0 = watch.key(kReturn);
                (i == 0 ? first : steady).push_back(Shown(LastRepaint(watch, table, t0, p.processId(), 150)));
            }
            p.kill();
            p.waitForFinished();
        }
    }
    Put(state, "first_return_ms", first);
    Put(state, "return_ms", steady);
}

} // namespace

void EndOutsideBenchmarks()
{
    // The mirror and the display go while the application still runs.
    delete SharedSlot();
    SharedSlot() = nullptr;
}

namespace {

#define OUTSIDE(size) ->Arg(size)->Iterations(1)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Outside_BareTable) OUTSIDE(50'000) OUTSIDE(100'000);
BENCHMARK(BM_Outside_WorkFileLoad) OUTSIDE(1'000) OUTSIDE(10'000) OUTSIDE(50'000) OUTSIDE(100'000);
BENCHMARK(BM_Outside_AdifImport) OUTSIDE(1'000) OUTSIDE(10'000) OUTSIDE(50'000) OUTSIDE(100'000);
BENCHMARK(BM_Outside_FirstCommitAfterSort) OUTSIDE(50'000) OUTSIDE(100'000);
BENCHMARK(BM_Outside_FirstCommitAfterDeletion) OUTSIDE(50'000) OUTSIDE(100'000);
BENCHMARK(BM_Outside_FirstCommitAfterCleanUp) OUTSIDE(50'000) OUTSIDE(100'000);

} // namespace
