/*
 * Sets up the program as it stands in the middle of a long log, then times single commits into it.
 * The constructor fills the folder and look-up files first, then the log, then the windows that
 * show it, and last the input lines. Log rows, names file and input lines all draw their callsigns
 * from the same 20,000 indexes, and their summits from the same 180,000, so the look-ups have an
 * entry to find. RunCommits feeds the lines one by one to the caller's commit function and stops
 * at the first one that did not fill its row.
 */
#include "CommitFixture.h"
#include "app/Windows.h"
#include "core/files/WorkFile.h"
#include "core/log/Dupes.h"
#include "core/lookups/CountryTable.h"
#include "core/windows/EntryWindow.h"
#include "core/windows/LogGridWindow.h"
#include "core/windows/ZoomWindow.h"
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <cstdlib>

namespace {

const char* const kPrefixes[] = {"G", "M0", "DL", "F", "EA", "I", "ON", "PA", "OK", "SP", "HB9", "OE", "W",
                                 "K", "VE", "JA", "VK", "CT", "LA", "SM", "OH", "YO", "S5", "9A", "GW", "EI"};

void CopyShippedFolder(const QString& to)
{
    const QString from = QStringLiteral(TARVEK_BENCH_DIR "/../resources/program");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + u'/' + QDir(from).relativeFilePath(src);
        QDir().mkpath(QFileInfo(dst).path());
        // QFile::copy refuses to overwrite, so a file already at the target has to go first; the
        // remove may fail when there is none.
        QFile::remove(dst);
        if (!QFile::copy(src, dst))
            std::abort();
    }
}

} // namespace

QString BenchCallsign(int i)
{
    const int n = int(std::size(kPrefixes));
    QString suffix;
    // The suffix is i / n in base 26, lowest letter first, padded with A to two letters for even i
    // and three for odd. For i = 31 the prefix is I, the digit 1 and the suffix BAA: I1BAA.
    for (int k = i / n, len = 2 + i % 2; len > 0; --len, k /= 26)
        suffix += QChar(u'A' + k % 26);
    QString call = QString::fromLatin1(kPrefixes[i % n]) + QString::number(i % 10) + suffix;
    // Multiples of 9 win over multiples of 13: 13 gives EA8/K3AAA, but 117, a multiple of both,
    // gives K7EAA/P.
    if (i % 9 == 0)
        call += QStringLiteral("/P");
    else if (i % 13 == 0)
        call = QStringLiteral("EA8/") + call;
    return call;
}

CommitFixture::CommitFixture(int qsos)
{
    Program& prog = b.prog;
    CopyShippedFolder(b.folder.dir.path());
    if (!LoadCountryFile(prog))
        std::abort();
    WriteBenchSummitFile(prog, 180000, "IO91WM");
    const int callCount = 20000;
    // The entries are keyed by the base call, not by the full call with its /P or EA8/ part.
    WriteBenchNamesFile(prog, callCount, [](int i) { return BaseCallsign(BenchCallsign(i)); });
    prog.station.setOperator(QStringLiteral("F4XYZ"));
    prog.station.setStationCall(QStringLiteral("F4XYZ/P"));
    prog.station.setOwnLocator(QStringLiteral("JN18EU"));

    // The log: QSOs spread over days, bands and modes, with repeats the duplicate rule marks.
    static const char* const kBands[] = {"40M", "20M", "17M", "15M", "2M"};
    static const char* const kModes[] = {"CW", "SSB", "FM", "FT8"};
    std::vector<LogTable::Row> rows(static_cast<size_t>(qsos));
    for (int i = 0; i < qsos; ++i) {
        namespace C = TLogColumn;
        LogTable::Row& r = rows[size_t(i)];
        const int day = i / 40;
        r[C::nr] = QString::number(i + 1);
        // Forty QSOs share a day, and the year steps after 28 * 12 = 336 days: row 50000 is day
        // 1250, so 19/09/2018.
        r[C::date] = QStringLiteral("%1/%2/%3").arg(1 + day % 28, 2, 10, QChar(u'0')).arg(1 + (day / 28) % 12, 2, 10, QChar(u'0')).arg(2015 + day / 336);
        r[C::time] = QStringLiteral("%1:%2").arg(8 + (i % 40) / 6, 2, 10, QChar(u'0')).arg((i * 7) % 60, 2, 10, QChar(u'0'));
        r[C::mode] = QString::fromLatin1(kModes[(i / 7) % 4]);
        r[C::band] = QString::fromLatin1(kBands[(i / 5) % 5]);
        r[C::freq] = QStringLiteral("14.062");
        r[C::op] = QStringLiteral("F4XYZ");
        r[C::station] = QStringLiteral("F4XYZ/P");
        r[C::MY_KORU_REF] = BenchSummitRef((day * 17) % 180000);
        r[C::My_locator] = QStringLiteral("JN18EU");
        r[C::RSTR] = QStringLiteral("559");
        r[C::RSTS] = QStringLiteral("579");
        // 31 and 20,000 have no common factor, so a callsign index comes back only after 20,000
        // rows. The name below uses the same index, in the form the names file has.
        r[C::His_Call] = BenchCallsign((i * 31) % callCount);
        // Every third row has a summit. The product must fit an int, which holds up to about
        // 271,000 rows.
        r[C::His_KORU_REF] = i % 3 ? QString() : BenchSummitRef((i * 7919) % 180000);
        r[C::His_locator] = QStringLiteral("IO91WM");
        r[C::his_name] = QStringLiteral("NAME%1").arg((i * 31) % callCount);
        r[C::distance] = QStringLiteral("346 km");
    }
    prog.log.replaceQsos(rows);
    MarkDupes(prog.log);

    windows = std::make_unique<Windows>(prog);
    // These three only point into windows, which owns the objects; they are valid no longer than
    // it is.
    grid = &windows->get<TForm_Grille>();
    form = &windows->get<TForm2>();
    zoom = &windows->get<TForm4>();
    form->ComboBox_mode->setCurrentIndex(form->ComboBox_mode->findText(QStringLiteral("CW")));
    // MatchFixedString ignores case, so an item spelled 20M is found too. A text that is not found
    // gives -1, which leaves the box with no selection.
    form->ComboBox_band->setCurrentIndex(form->ComboBox_band->findText(QStringLiteral("20m"), Qt::MatchFixedString));
    form->Edit_ref_KORU->setText(BenchSummitRef(4242));
    // Deferred time: no clock ticks in the measurement.
    form->SpeedButton_temps_differe->click();
    grid->show();
    form->show();
    form->SpeedButton_zoom->click();
    zoom->ComboBox_Mode_zoom->setCurrentIndex(zoom->ComboBox_Mode_zoom->findText(QStringLiteral("CW")));
    zoom->ComboBox_Bande_zoom->setCurrentIndex(zoom->ComboBox_Bande_zoom->findText(QStringLiteral("20m"), Qt::MatchFixedString));

    // 2,000 different callsign and summit pairs; i = 1 gives "SM7DAA 5 7 $A2/R0-007".
    for (int i = 0; i < 2000; ++i)
        lines << BenchCallsign((i * 97) % callCount) + QStringLiteral(" 5 7 $") + BenchSummitRef((i * 6007) % 180000);

    // The work file as the last commit left it; then everything settled before timing.
    SaveWorkFile(prog);
    settle();
}

CommitFixture::~CommitFixture()
{
    // The body runs before the members are destroyed, so the wait happens while the program and
    // its temporary folder still exist.
    b.prog.journal.wait();
}

void CommitFixture::settle()
{
    QApplication::processEvents();
}

void RunCommits(benchmark::State& state, CommitFixture& f, const std::function<void(const QString&)>& commit,
                bool withCountry)
{
    namespace C = TLogColumn;
    const LogTable& log = f.b.prog.log;
    int i = 0;
    // Totals over all iterations, which kAvgIterations divides at the end: 600,000,000 ns in 300
    // commits is reported as 2 ms.
    double commitNs = 0, repaintNs = 0;
    for (auto _ : state) {
        const int before = log.qsoCount();
        QElapsedTimer t;
        t.start();
        // The lines start again from the first after 2,000 commits.
        commit(f.lines[i++ % f.lines.size()]);
        commitNs += double(t.nsecsElapsed());
        t.restart();
        f.settle();
        repaintNs += double(t.nsecsElapsed());
        const int r = before + 1;
        // The new QSO must be exactly one row, appended last. A missed look-up would make the
        // commit look faster than it is, so it ends the run; the country counts only if the caller
        // asks for it.
        if (log.qsoCount() != r || log.cell(C::his_name, r).isEmpty() || log.cell(C::His_locator, r).isEmpty() ||
            (withCountry && log.cell(C::his_country, r).isEmpty())) {
            state.SkipWithError("the QSO was not committed with all its look-ups");
            // SkipWithError only records the error, so the loop has to be left explicitly.
            break;
        }
    }
    state.counters["qsos"] = double(log.qsoCount());
    // The time split in two: the handler itself (commit, look-ups, marks, journal, the grid's
    // model) and the repaint of the shown windows that the event loop does next.
    state.counters["commit_ms"] = benchmark::Counter(commitNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["repaint_ms"] = benchmark::Counter(repaintNs / 1e6, benchmark::Counter::kAvgIterations);
}
