// Start-up of the real program against a bare Qt Widgets window (one QMainWindow with a label)
// built on the same machine, on a private Xvfb display, in alternating runs. The program is the
// built executable, started from a fresh program folder that holds the shipped data and a
// settings file with a station callsign (no reminder is due, spots and keyer are off). Each run
// is timed from exec, from outside the process: to the station callsign prompt painted, then,
// the prompt answered with Return the moment it is painted, to the two main windows painted;
// the bare window to its window painted, and the bare program that first asks for a text in the
// same kind of input box to that box painted. Medians; "x_bare_prompt_box" is the program's
// prompt over the bare program's box (goal: at most 1.25), "x_bare_prompt" and "x_bare_entry"
// the program's figures over the bare window's. The peers an operator would pick instead (KLog
// and Xlog, Debian packages klog and xlog) run in the same rounds where they are installed:
// their first window painted, against which the program's prompt must come first.
#include "support/OutsideProgram.h"
#include "support/XWindowWatch.h"
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

using Windows = std::vector<XWindowWatch::Window>;

struct Run {
    double splashMs = -1; // the splash window painted
    double promptMs = -1; // the station callsign prompt painted
    double entryMs = -1;  // the two main windows painted after the prompt's answer
};

const XWindowWatch::Window* Painted(const Windows& ws, const std::function<bool(const QString&)>& title)
{
    for (const auto& w : ws)
        if (w.paintedMs >= 0 && title(w.title))
            return &w;
    return nullptr;
}

bool IsMain(const QString& title)
{
    return title.startsWith(QStringLiteral("TARVEK"));
}

bool IsPrompt(const QString& title)
{
    return !IsMain(title) && title != QStringLiteral("INITIALISATION");
}

class Launcher {
public:
    explicit Launcher(const QString& display) : watch(display), m_display(display) {}

    // Starts the program of the folder; the clock starts just before exec.
    std::unique_ptr<QProcess> start(const QString& program, const QStringList& args = {},
                                    const QProcessEnvironment& extra = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A lock folder of the run's own and no session bus to wait for, as on a machine without
        // a desktop session, for every program alike.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + m_runtime.path() + QStringLiteral("/no-session-bus"));
        env.insert(extra);
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(QFileInfo(program).path());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        watch.restart();
        p->start(program, args);
        return p;
    }

    static void stop(QProcess& p)
    {
        p.kill();
        p.waitForFinished(5000);
    }

    XWindowWatch watch;

private:
    QString m_display;
    QTemporaryDir m_runtime;
};

// One start of the program from a fresh folder laid out from the template.
Run RunProgram(Launcher& l, const ProgramTemplate& tmpl)
{
    QTemporaryDir dir;
    if (!tmpl.layOut(dir.path()))
        return {};
    Run r;
    auto p = l.start(dir.filePath(QStringLiteral("tarvek")));
    const XWindowWatch::Window* prompt = nullptr;
    if (l.watch.waitUntil([&](const Windows& ws) { return (prompt = Painted(ws, IsPrompt)) != nullptr; }, 30000)) {
        r.promptMs = prompt->paintedMs;
        l.watch.pressReturn(prompt->id);
        if (const XWindowWatch::Window* splash =
                Painted(l.watch.windows(), [](const QString& t) { return t == QStringLiteral("INITIALISATION"); }))
            r.splashMs = splash->paintedMs;
        auto mainPainted = [](const Windows& ws) {
            return std::count_if(ws.begin(), ws.end(), [](const auto& w) { return w.paintedMs >= 0 && IsMain(w.title); });
        };
        if (l.watch.waitUntil([&](const Windows& ws) { return mainPainted(ws) == 2; }, 30000))
            for (const auto& w : l.watch.windows())
                if (w.paintedMs >= 0 && IsMain(w.title))
                    r.entryMs = std::max(r.entryMs, w.paintedMs);
    }
    Launcher::stop(*p);
    return r;
}

// The bare window painted; with the prompt first, the prompt painted (promptMs) and the window
// painted after the prompt's answer (entryMs).
Run RunBare(Launcher& l, const QString& bare, bool withPrompt)
{
    auto p = l.start(bare, withPrompt ? QStringList{QStringLiteral("prompt")} : QStringList{});
    Run r;
    auto painted = [&](const QString& title) {
        const XWindowWatch::Window* w = nullptr;
        const bool ok = l.watch.waitUntil(
            [&](const Windows& ws) {
                return (w = Painted(ws, [&](const QString& t) { return t == title; })) != nullptr;
            },
            30000);
        return ok ? std::optional<XWindowWatch::Window>(*w) : std::nullopt;
    };
    if (withPrompt) {
        if (const auto prompt = painted(QStringLiteral("prompt"))) {
            r.promptMs = prompt->paintedMs;
            l.watch.pressReturn(prompt->id);
        }
    }
    if (const auto window = painted(QStringLiteral("bare window")))
        r.entryMs = window->paintedMs;
    Launcher::stop(*p);
    return r;
}

// A peer program from exec to its first window painted, whatever that window is (a first-start
// dialog or its main window); -1 when none is painted within 30 s.
double RunPeer(Launcher& l, const QString& program, const QString& home)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), home);
    auto p = l.start(QStandardPaths::findExecutable(program), {}, env);
    const XWindowWatch::Window* first = nullptr;
    const bool painted = l.watch.waitUntil(
        [&](const Windows& ws) { return (first = Painted(ws, [](const QString&) { return true; })) != nullptr; }, 30000);
    const double ms = painted ? first->paintedMs : -1;
    Launcher::stop(*p);
    return ms;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2;
}

void BM_StartupToFirstWindow(benchmark::State& state)
{
    Xvfb x;
    if (x.display.isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    Launcher l(x.display);
    if (!l.watch.ok()) {
        state.SkipWithError("the display has no DAMAGE extension");
        return;
    }
    // The template of every run's folder: the built executable and its modules, the shipped
    // data and the settings file.
    const ProgramTemplate tmpl(false);
    QTemporaryDir bareDir;
    const QString bare = bareDir.filePath(QStringLiteral("bare_window"));
    if (!tmpl.ok() || !QFile::copy(QStringLiteral(TARVEK_BARE_WINDOW), bare)) {
        state.SkipWithError("cannot lay out the program folder");
        return;
    }
    // The peers an operator would pick instead, where they are installed, each from a home
    // folder of its own (kept from run to run, as an operator's).
    const QString peerNames[] = {QStringLiteral("klog"), QStringLiteral("xlog")};
    std::vector<QString> peers;
    for (const QString& name : peerNames)
        if (!QStandardPaths::findExecutable(name).isEmpty())
            peers.push_back(name);
    QTemporaryDir peerHome;
    // One run of each first: the libraries are then in the page cache for all.
    RunProgram(l, tmpl);
    RunBare(l, bare, false);
    RunBare(l, bare, true);
    for (const QString& peer : peers)
        RunPeer(l, peer, peerHome.path());
    std::vector<double> prompt, entry, splash, theirs, theirPrompt, theirEntry;
    std::vector<std::vector<double>> peerMs(peers.size());
    for (auto _ : state) {
        const Run a = RunProgram(l, tmpl);
        const Run b = RunBare(l, bare, false);
        const Run c = RunBare(l, bare, true);
        for (size_t i = 0; i < peers.size(); ++i)
            peerMs[i].push_back(RunPeer(l, peers[i], peerHome.path()));
        if (a.promptMs < 0 || a.entryMs < 0 || b.entryMs < 0 || c.promptMs < 0 || c.entryMs < 0) {
            state.SkipWithError("a start-up did not reach its window");
            return;
        }
        prompt.push_back(a.promptMs);
        entry.push_back(a.entryMs);
        splash.push_back(a.splashMs);
        theirs.push_back(b.entryMs);
        theirPrompt.push_back(c.promptMs);
        theirEntry.push_back(c.entryMs);
    }
    const double p = Median(prompt), e = Median(entry), t = Median(theirs);
    state.counters["prompt_ms"] = p;
    state.counters["entry_ms"] = e;
    state.counters["bare_window_ms"] = t;
    state.counters["x_bare_prompt"] = t > 0 ? p / t : 0;
    state.counters["x_bare_entry"] = t > 0 ? e / t : 0;
    // The fair reference: the bare program that shows the same kind of input box first, to the
    // box painted and to its window painted after the answer.
    const double bp = Median(theirPrompt), ba = Median(theirEntry);
    state.counters["bare_prompt_ms"] = bp;
    state.counters["bare_after_prompt_ms"] = ba;
    state.counters["x_bare_prompt_box"] = bp > 0 ? p / bp : 0;
    state.counters["x_bare_after_prompt_box"] = ba > 0 ? e / ba : 0;
    // Where the time goes: the splash window painted.
    state.counters["splash_ms"] = Median(splash);
    // The peers' first window painted; ours is the prompt.
    for (size_t i = 0; i < peers.size(); ++i)
        state.counters[(peers[i] + QStringLiteral("_first_window_ms")).toStdString()] = Median(peerMs[i]);
}
BENCHMARK(BM_StartupToFirstWindow)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
