// Export of a 50,000-QSO log, analysis already done: both ADIF files and both CSV files.
#include "core/lookups/CountryTable.h"
#include "core/files/Export.h"
#include "support/BenchSupport.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_Export50kLog(benchmark::State& state)
{
    QTemporaryDir dir;
    BenchProgram b;
    Program& prog = b.prog;
    prog.folders = BuildFolderTree(dir.path());
    prog.names.set(QStringLiteral("bench"));
    prog.flags.Analyse_faite = true;
    const char* const modes[] = {"CW", "SSB", "FM", "FT8"};
    const char* const categories[] = {"CW", "SSB", "FM", "DATA"};
    for (int i = 0; i < 4; ++i)
        prog.bandMode.ModeTable[size_t(i)] = {QString::fromLatin1(modes[i]), QString::fromLatin1(categories[i])};
    // A country table of the usual size: a few hundred entities with many prefixes each.
    for (int i = 0; i < 5000; ++i) {
        const QString primary = QStringLiteral("P%1").arg(i % 400);
        prog.country.CountryTable.push_back({primary + QString::number(i), primary, QStringLiteral("EU"),
                                             QStringLiteral("Entity %1").arg(i % 400), QString::number(i % 400)});
    }
    FillLog(prog.log, 50000);
    {
        LogTable::Batch batch(prog.log);
        for (int r = 1; r < prog.log.trailingRow(); r += 4) {
            prog.log.setCell(TLogColumn::His_KORU_REF, r, QStringLiteral("G/LD-%1").arg(r % 300, 3, 10, QChar(u'0')));
            prog.log.setCell(TLogColumn::his_name, r, QStringLiteral("Hans"));
        }
    }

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
