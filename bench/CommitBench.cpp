// A commit of the entry window (parse, row, duplicate marking) on a log of 50,000 QSOs.
#include "core/Commit.h"
#include "core/EntryParser.h"
#include "core/Program.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/SoundPlayer.h"
#include <benchmark/benchmark.h>

namespace {

struct QuietDialogs : Dialogs {
    void showMessage(const QString&) override {}
    DlgButton question(const QString&, MsgKind, unsigned, std::optional<QPoint>) override { return BtnCancel; }
    QString inputBox(const QString&, const QString&, const QString& preset) override { return preset; }
    std::optional<QString> inputQuery(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    void showError(const QString&) override {}
};
struct QuietSound : SoundPlayer {
    void play(const QString&) override {}
};
struct QuietShell : Shell {
    bool open(const QString&) override { return false; }
};

void BM_CommitOn50000Qsos(benchmark::State& state)
{
    QuietDialogs dialogs;
    QuietSound sound;
    SystemClock clock;
    QuietShell shell;
    Program prog(dialogs, sound, clock, shell);

    const int qsos = int(state.range(0));
    std::vector<LogTable::Row> rows(static_cast<size_t>(qsos));
    const char* bands[] = {"40M", "30M", "20M", "17M", "15M"};
    for (int i = 0; i < qsos; ++i) {
        LogTable::Row& r = rows[size_t(i)];
        r[TLogColumn::nr] = QString::number(i + 1);
        r[TLogColumn::date] = QStringLiteral("%1/06/2025").arg(1 + i % 28, 2, 10, QChar(u'0'));
        r[TLogColumn::time] = QStringLiteral("%1:%2").arg(i / 60 % 24, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0'));
        r[TLogColumn::mode] = i % 3 ? QStringLiteral("CW") : QStringLiteral("SSB");
        r[TLogColumn::band] = QString::fromLatin1(bands[i % 5]);
        r[TLogColumn::freq] = QStringLiteral("14.062");
        r[TLogColumn::His_Call] = QStringLiteral("Q%1AB%2").arg(i % 10).arg(i % 997);
        r[TLogColumn::MY_KORU_REF] = QStringLiteral("Q9/AB-%1").arg(i % 50, 3, 10, QChar(u'0'));
        r[TLogColumn::RSTS] = r[TLogColumn::RSTR] = QStringLiteral("599");
    }
    prog.log.replaceQsos(rows);

    QsoInputs in;
    in.op = in.stationCall = QStringLiteral("Q9OP");
    in.ownLocator = QStringLiteral("JN18EU");
    in.date = QDate(2025, 6, 1);
    in.time = QTime(12, 0);
    in.modeText = in.modeCategory = QStringLiteral("CW");
    in.bandText = QStringLiteral("20m");
    in.ownRef = QStringLiteral("Q9/AB-001");
    QsoLookups lookups;
    lookups.operatorName = [](const QString&) { return QString(); };
    lookups.callToDxcc = [](const QString&) { return QStringLiteral("Q"); };
    lookups.countryName = [](const QString&) { return QStringLiteral("Qland"); };
    const auto summit = [](const QString&) { return QStringLiteral("IO91WM"); };

    for (auto _ : state) {
        ParseEntryLine(prog.entry, QStringLiteral("Q1ABC 5 4 $Q1/ZZ-001"), in.modeText, summit);
        const int r = CommitQSO(prog, in, lookups);
        benchmark::DoNotOptimize(r);
        state.PauseTiming();
        prog.log.setRowCount(prog.log.rowCount() - 1); // back to qsos rows and an empty trailing row
        prog.log.setRow(prog.log.trailingRow(), LogTable::Row{});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CommitOn50000Qsos)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
