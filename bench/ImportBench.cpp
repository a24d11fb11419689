// ADIF and CSV import of logs of real size, written by our own export, with the look-ups of a
// real summit and names file. The ADIF import is also measured against the npm parser
// adif-parser-ts on the same file (the counter "x_faster" is its time over ours; needs
// "cd tests && npm ci").
#include "core/files/AdifExport.h"
#include "core/files/AdifImport.h"
#include "core/files/CsvExport.h"
#include "core/files/CsvImport.h"
#include "core/lookups/Summits.h"
#include "platform/Codec.h"
#include "platform/FileOps.h"
#include "support/BenchSupport.h"
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

enum Shape { AsExported = 0, FieldPerLine = 1, OneLine = 2 };

QByteArray AdifOf(int n, Shape shape)
{
    LogTable log;
    FillLog(log, n);
    {
        LogTable::Batch batch(log);
        for (int r = 1; r < log.trailingRow(); ++r) {
            log.setCell(TLogColumn::MY_KORU_REF, r, BenchSummitRef(r * 37 % 180000));
            if (r % 4 == 0)
                log.setCell(TLogColumn::His_KORU_REF, r, BenchSummitRef(r * 11 % 180000));
            log.setCell(TLogColumn::his_name, r, QStringLiteral("HANS"));
        }
    }
    ExportStation st;
    st.Operator = QStringLiteral("F4XYZ");
    st.StationCall = QStringLiteral("F4XYZ/P");
    st.Power = QStringLiteral("5");
    st.CommentName = st.CommentLocator = st.CommentS2S = true;
    AdifRecordWriter w(st, 0, [](const QString&) { return CountryValues{QStringLiteral("England"), QStringLiteral("223")}; });
    QByteArray bytes = AdifFile(log, ExportSide::Activator, "ADIF Export from TARVEK\r\n<EOH>\r\n\r\n", w);
    if (shape == FieldPerLine)
        bytes.replace(" <", "\r\n<");
    else if (shape == OneLine)
        bytes.replace("\r\n", " ");
    return bytes;
}

// The best time of adif-parser-ts on the file, in milliseconds; negative when node cannot run it.
double NodeMs(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("node"), {QStringLiteral(TARVEK_BENCH_DIR "/node/parse-adif.js"), file, QStringLiteral("3")});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return -1;
    bool ok = false;
    const double ms = QString::fromLatin1(p.readAllStandardOutput()).split(u' ').value(0).toDouble(&ok);
    return ok ? ms : -1;
}

void Prepare(BenchProgram& b)
{
    WriteBenchSummitFile(b.prog, 180000, "JN18EU");
    WriteBenchNamesFile(b.prog, 20000, [](int i) { return QStringLiteral("G%1ABC").arg(i); });
}

void BM_AdifImport(benchmark::State& state)
{
    const int n = int(state.range(0));
    const Shape shape = Shape(state.range(1));
    BenchProgram b;
    Prepare(b);
    const QString path = b.prog.folders.ActivatorDir + QStringLiteral("bench.adi");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(AdifOf(n, shape)) < 0)
        state.SkipWithError("cannot write the file");
    f.close();
    AdifImportSetup setup;
    setup.Operator = QStringLiteral("F4XYZ");
    double best = 1e300;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const AdifImportResult r = ImportADIFFile(b.prog, path, ImportPlace::Replace, setup);
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
        if (r.outcome.imported != n)
            state.SkipWithError("not every QSO imported");
    }
    state.counters["ms_per_1k_qsos"] = best / n * 1000;
    // The reader alone, on the text in memory, with the own-summit look-ups.
    const QString text = codec::FromCp1252(ReadFileBytes(path));
    QElapsedTimer t;
    t.start();
    std::vector<LogTable::Row> rows;
    AdifImportSetup s = setup;
    ReadAdifRecords(text, s, [&](const QString& ref) -> std::optional<QString> {
        const SummitScan scan = FindSummitLine(b.prog, ref, ref);
        return scan.line ? std::optional<QString>(SummitField(*scan.line, 4)) : std::nullopt;
    }, rows);
    const double read = double(t.nsecsElapsed()) / 1e6;
    state.counters["read_ms"] = read;
    if (n >= 10000) {
        const double node = NodeMs(path);
        state.counters["adif_parser_ts_ms"] = node;
        state.counters["x_faster"] = node > 0 ? node / best : 0;
        state.counters["x_faster_read"] = node > 0 ? node / read : 0;
    }
}
BENCHMARK(BM_AdifImport)
    ->ArgsProduct({{1000, 10000, 50000}, {AsExported}})
    ->Args({50000, FieldPerLine})
    ->Args({50000, OneLine})
    ->ArgNames({"qsos", "shape"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_CsvImport(benchmark::State& state)
{
    const int n = int(state.range(0));
    BenchProgram b;
    Prepare(b);
    LogTable log;
    FillLog(log, n);
    {
        LogTable::Batch batch(log);
        for (int r = 1; r < log.trailingRow(); ++r)
            log.setCell(TLogColumn::His_KORU_REF, r, BenchSummitRef(r * 11 % 180000));
    }
    ExportStation st;
    st.StationCall = QStringLiteral("F4XYZ/P");
    std::array<TModes_Utiles, 16> modes;
    modes[0] = {QStringLiteral("CW"), QStringLiteral("CW")};
    const QString path = b.prog.folders.FilesDir + QStringLiteral("bench.csv");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(CsvV2File(log, ExportSide::Chaser, st, modes)) < 0)
        state.SkipWithError("cannot write the file");
    f.close();
    for (auto _ : state) {
        if (Charger_CSV(b.prog, path, ImportPlace::Replace).imported != n)
            state.SkipWithError("not every QSO imported");
    }
}
BENCHMARK(BM_CsvImport)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
