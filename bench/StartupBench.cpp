// Start-up of the real program against a bare Qt Widgets window (one QMainWindow with a label)
// built on the same machine, on a private Xvfb display, in alternating runs. The program is the
// built executable, started from a fresh program folder that holds the shipped data and a
// settings file with a station callsign (no reminder is due, spots and keyer are off). Each run
// is timed from exec, from outside the process: to the station callsign prompt painted, then,
// the prompt answered with Return the moment it is painted, to the two main windows painted;
// the bare window to its window painted. Medians; "x_bare_prompt" and "x_bare_entry" are the
// program's figures over the bare window's. Goal: at most 1.5.
#include "support/XWindowWatch.h"
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

using Windows = std::vector<XWindowWatch::Window>;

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

// A file of the template folder in a run's folder: a hard link (the program never writes its
// own files), a copy where links cannot be made.
bool Place(const QString& from, const QString& to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 || QFile::copy(from, to);
}

// The settings file of an operator who has used the program before.
QByteArray SettingsFile()
{
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    return "[Langue]\r\nLNG=1\r\n"
           "[Form_setup_activator]\r\nStn_Callsign=F4ABC/P\r\nOperator=F4ABC\r\nMon_Locator=JN18EU\r\n"
           "[REF_KORU]\r\nDate_MAJ=" +
           today +
           "\r\n"
           "[KORUWATCH]\r\nOn_OFF=0\r\n[KEYER]\r\nON_OFF=0\r\n"
           "[Windows]\r\nForm_grilleW=1000\r\nForm_grilleT=60\r\nForm_grilleL=40\r\nForm_grilleH=700\r\n"
           "Form2W=900\r\nForm2T=500\r\nForm2L=300\r\n";
}

// A private X display for the runs (no window manager).
class Xvfb {
public:
    Xvfb()
    {
        m_p.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                           QStringLiteral("tcp")});
        QByteArray out;
        while (m_p.waitForReadyRead(10000) && !out.contains('\n'))
            out += m_p.readAllStandardOutput();
        bool ok = false;
        const int n = out.trimmed().toInt(&ok);
        if (ok)
            display = QStringLiteral(":%1").arg(n);
    }
    ~Xvfb()
    {
        m_p.kill();
        m_p.waitForFinished();
    }
    QString display;

private:
    QProcess m_p;
};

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
    std::unique_ptr<QProcess> start(const QString& program, const QStringList& args = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
};

// One start of the program from a fresh folder laid out from the template.
Run RunProgram(Launcher& l, const QString& templateDir)
{
    QTemporaryDir dir;
    if (!CopyTree(templateDir + QStringLiteral("/data"), dir.path()) ||
        !Place(templateDir + QStringLiteral("/tarvek"), dir.filePath(QStringLiteral("tarvek"))) ||
        !Place(templateDir + QStringLiteral("/libtarvek_media.so"), dir.filePath(QStringLiteral("libtarvek_media.so"))))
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
    // The template of every run's folder: the shipped data and the settings file; the built
    // executable and its module beside it.
    QTemporaryDir tmpl;
    const QString data = tmpl.filePath(QStringLiteral("data"));
    const QString built = QStringLiteral(TARVEK_PROGRAM_DIR);
    const QString bare = tmpl.filePath(QStringLiteral("bare_window"));
    QFile settings(data + QStringLiteral("/Cfg/TARVEK.ini"));
    if (!CopyTree(QStringLiteral(TARVEK_SOURCE_DIR "/resources/program"), data) ||
        !QFile::copy(built + QStringLiteral("/tarvek"), tmpl.filePath(QStringLiteral("tarvek"))) ||
        !QFile::copy(built + QStringLiteral("/libtarvek_media.so"), tmpl.filePath(QStringLiteral("libtarvek_media.so"))) ||
        !QFile::copy(QStringLiteral(TARVEK_BARE_WINDOW), bare) || !settings.open(QIODevice::WriteOnly) ||
        settings.write(SettingsFile()) < 0) {
        state.SkipWithError("cannot lay out the program folder");
        return;
    }
    settings.close();
    // One run of each first: the libraries are then in the page cache for both.
    RunProgram(l, tmpl.path());
    RunBare(l, bare, false);
    RunBare(l, bare, true);
    std::vector<double> prompt, entry, splash, theirs, theirPrompt, theirEntry;
    for (auto _ : state) {
        const Run a = RunProgram(l, tmpl.path());
        const Run b = RunBare(l, bare, false);
        const Run c = RunBare(l, bare, true);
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
    // Where the time goes: the splash window painted; the bare window with the same kind of
    // prompt before it, to the prompt painted and to its window painted after the answer.
    state.counters["splash_ms"] = Median(splash);
    state.counters["bare_prompt_ms"] = Median(theirPrompt);
    state.counters["bare_after_prompt_ms"] = Median(theirEntry);
}
BENCHMARK(BM_StartupToFirstWindow)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
