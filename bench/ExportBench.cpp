// Export of a 50,000-QSO log, analysis already done: both ADIF files and both CSV files.
#include "core/CountryTable.h"
#include "core/Export.h"
#include "core/Program.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/SoundPlayer.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class QuietDialogs : public Dialogs {
public:
    void showMessage(const QString&) override {}
    void showError(const QString&) override {}
    DlgButton question(const QString&, MsgKind, unsigned, std::optional<QPoint>) override { return BtnOK; }
    QString inputBox(const QString&, const QString&, const QString& preset) override { return preset; }
    std::optional<QString> inputQuery(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
};
class QuietSound : public SoundPlayer {
public:
    void play(const QString&) override {}
};
class NoShell : public Shell {
public:
    bool open(const QString&) override { return false; }
};

void BM_Export50kLog(benchmark::State& state)
{
    QTemporaryDir dir;
    QuietDialogs dialogs;
    QuietSound sound;
    SystemClock clock;
    NoShell shell;
    Program prog(dialogs, sound, clock, shell);
    prog.folders = BuildFolderTree(dir.path());
    prog.names.set(QStringLiteral("bench"));
    prog.flags.Analyse_faite = true;
    prog.bandMode.ModeTable[0] = {QStringLiteral("CW"), QStringLiteral("CW")};
    prog.bandMode.ModeTable[1] = {QStringLiteral("SSB"), QStringLiteral("SSB")};
    prog.bandMode.ModeTable[2] = {QStringLiteral("FM"), QStringLiteral("FM")};
    for (int i = 0; i < 5000; ++i) {
        const QString p = QStringLiteral("P%1").arg(i % 400);
        prog.country.CountryTable.push_back({p + QString::number(i), p, QStringLiteral("EU"),
                                             QStringLiteral("Entity %1").arg(i % 400), QString::number(i % 400)});
    }

    const QStringList modes = {QStringLiteral("CW"), QStringLiteral("SSB"), QStringLiteral("FM")};
    const QStringList bands = {QStringLiteral("40M"), QStringLiteral("20M"), QStringLiteral("2M")};
    std::vector<LogTable::Row> rows;
    rows.reserve(50000);
    for (int i = 0; i < 50000; ++i) {
        namespace C = TLogColumn;
        LogTable::Row r;
        r[C::nr] = QString::number(i + 1);
        r[C::date] = QStringLiteral("%1/%2/2024").arg(i % 28 + 1, 2, 10, QChar(u'0')).arg(i % 12 + 1, 2, 10, QChar(u'0'));
        r[C::time] = QStringLiteral("%1:%2").arg(i % 24, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0'));
        r[C::mode] = modes[i % 3];
        r[C::band] = bands[i % 3];
        r[C::op] = QStringLiteral("F4XYZ");
        r[C::station] = QStringLiteral("F4XYZ/P");
        r[C::MY_KORU_REF] = QStringLiteral("F/AB-%1").arg(i % 500, 3, 10, QChar(u'0'));
        r[C::My_locator] = QStringLiteral("JN03AA");
        r[C::RSTR] = QStringLiteral("599");
        r[C::RSTS] = QStringLiteral("579");
        r[C::His_Call] = QStringLiteral("DL%1ABC").arg(i % 20000);
        if (i % 4 == 0)
            r[C::His_KORU_REF] = QStringLiteral("DL/AL-%1").arg(i % 300, 3, 10, QChar(u'0'));
        r[C::His_locator] = QStringLiteral("JN58TD");
        r[C::his_name] = QStringLiteral("Hans");
        r[C::distance] = QStringLiteral("812 km");
        rows.push_back(r);
    }
    prog.log.replaceQsos(rows);

    ExportInputs in;
    in.version = QStringLiteral("17.2.1.0");
    in.buildDate = QStringLiteral("09/10/2025 ");
    in.station.Operator = QStringLiteral("F4XYZ");
    in.station.StationCall = QStringLiteral("F4XYZ/P");
    in.station.Power = QStringLiteral("5");
    in.station.Description = QStringLiteral("KX2");
    in.station.CommentName = in.station.CommentLocator = in.station.CommentS2S = true;
    for (auto _ : state) {
        if (ExportLog(prog, in) != ExportOutcome::Complete)
            state.SkipWithError("export did not complete");
    }
}
BENCHMARK(BM_Export50kLog)->Unit(benchmark::kMillisecond);

} // namespace
