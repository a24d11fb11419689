#include "core/files/Export.h"
#include "core/files/AdifExport.h"
#include "core/checks/Analysis.h"
#include "core/checks/CellChecks.h"
#include "core/lookups/CountryTable.h"
#include "core/files/CsvExport.h"
#include "core/Program.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/AtomicFile.h"
#include "platform/OwnFiles.h"
#include <QFile>
#include <QHash>
#include <future>
#include <map>
#include <memory>
#include <optional>

namespace {

// One file of the export, made on a thread of its own: encoded, written beside its place and
// synced, so that the files' encodings and syncs overlap. It takes its place only in finish(),
// called in the export's order; until then nothing the operator sees has changed, and a file
// never finished leaves nothing behind.
class PendingFile {
public:
    PendingFile(const QString& path, std::function<QByteArray()> encode)
        : m_task(std::async(std::launch::async, [path, encode = std::move(encode)] {
              return OwnFiles::stage(path, encode());
          }))
    {
    }
    // Replaces the old file (an earlier run's file with QSOs kept first); throws the error of
    // the encoding or of the write.
    void finish(OwnFiles& own, const HoldsQso& holdsQso) { own.replace(*m_task.get(), holdsQso); }

private:
    std::future<std::unique_ptr<AtomicFile>> m_task;
};

// The three CSV steps under way: a file is absent when its step writes nothing.
struct PendingCsv {
    std::optional<PendingFile> activator, chaser, wwff;
    QString wwffName;
};

PendingCsv StartCsvFiles(Program& prog, const ExportInputs& in)
{
    PendingCsv p;
    const LogTable* log = &prog.log;
    const QString& name = prog.names.CSVFileName;
    const StationSetup* st = &in.station;
    const auto* modes = &prog.bandMode.ModeTable;
    if (CsvV2Wanted(*log, ExportSide::Activator))
        p.activator.emplace(apppaths::Join(prog.folders.ActivatorDir, name),
                            [log, st, modes] { return CsvV2File(*log, ExportSide::Activator, *st, *modes); });
    if (CsvV2Wanted(*log, ExportSide::Chaser))
        p.chaser.emplace(apppaths::Join(prog.folders.ChaserDir, name),
                         [log, st, modes] { return CsvV2File(*log, ExportSide::Chaser, *st, *modes); });
    if (!in.ownWwff.isEmpty()) {
        p.wwffName = WwffFileName(st->Operator, in.ownWwff, log->cell(TLogColumn::date, 1));
        p.wwff.emplace(apppaths::Join(prog.folders.WffDir, p.wwffName), [log] { return WwffFile(*log); });
    }
    return p;
}

// Gives the file's name when its step wrote it.
std::optional<QString> FinishCsv(Program& prog, std::optional<PendingFile>& file, const QString& name)
{
    if (!file)
        return std::nullopt;
    file->finish(prog.ownFiles, CsvHoldsQso);
    return name;
}

// A text that counts rows: n in place of its "%1", or in front of a text without one.
QString CountText(const QString& text, int n)
{
    return text.contains(QStringLiteral("%1")) ? text.arg(n) : QString::number(n) + u' ' + text;
}

// A row's month key: the year text and the two month digits of its date cell, or nothing
// when the cell holds no month 01 to 12 at its place.
std::optional<std::pair<QString, QString>> MonthKey(const QString& dateCell)
{
    const QString month = text::Copy(dateCell, 4, 2);
    static const QStringList kMonths = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                        QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                        QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                        QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
    if (!kMonths.contains(month))
        return std::nullopt;
    return std::make_pair(SafeNamePart(text::Copy(dateCell, 7, 4)), month);
}

} // namespace

CountryLookup CountriesOfTable(const std::vector<TCountryEntry>& table,
                               std::function<QString(const QString&)> primaryOf)
{
    auto index = std::make_shared<QHash<QString, CountryValues>>();
    for (const TCountryEntry& e : table)
        if (!e.Primary.isEmpty() && !index->contains(e.Primary))
            index->insert(e.Primary, CountryValues{e.Name, e.ADIF});
    return [index, primaryOf = std::move(primaryOf)](const QString& call) {
        const auto it = index->constFind(primaryOf(call));
        return it == index->cend() ? CountryValues{} : *it;
    };
}

int FirstBlockingRow(const LogTable& log, const MessageTexts& msg)
{
    const QString* blocking[] = {&msg.er_mon_koru,    &msg.er_son_koru, &msg.er_mon_locator,
                                 &msg.er_son_locator, &msg.er_date,     &msg.er_mode};
    for (int r = 1; r < log.rowCount(); ++r) {
        const QString& marks = log.cell(TLogColumn::error, r);
        if (marks.isEmpty())
            continue;
        for (const QString* t : blocking)
            if (text::Pos(*t, marks) > 0) // an empty mark text never matches
                return r;
    }
    return 0;
}

QString SaveReportText(const QString& heading, const QString& adifName, const QString& activatorCsv,
                       const QString& chaserCsv, const QString& wwffCsv, int wwffUnwritten, const QString& leftOut)
{
    const QChar cr(13);
    QString t = heading + cr + cr + QStringLiteral("--- ") + adifName + QStringLiteral(" (/Activator)") + cr +
                QStringLiteral("--- ") + adifName + QStringLiteral(" (/Chaser)");
    if (!activatorCsv.isEmpty())
        t += cr + QStringLiteral("--- ") + activatorCsv + QStringLiteral(" (/Activator)");
    if (!chaserCsv.isEmpty())
        t += cr + QStringLiteral("--- ") + chaserCsv + QStringLiteral(" (/Chaser)");
    if (!wwffCsv.isEmpty())
        t += cr + QStringLiteral("--- ") + wwffCsv + QStringLiteral(" (/WFF)");
    if (wwffUnwritten > 0)
        t += cr + QStringLiteral("--- %1 row(s) with an own WWFF reference not written: the WWFF field is empty (/WFF)")
                      .arg(wwffUnwritten);
    if (!leftOut.isEmpty())
        t += cr + QStringLiteral("--- ") + leftOut;
    return t;
}

void ShowSaveReport(Program& prog, const QString& text)
{
    // A lone carriage return separates the report's lines; the message box breaks lines at LF.
    QString shown = text;
    shown.replace(QChar(13), QChar(10));
    prog.dialogs.showMessage(shown);
}

ExportOutcome ExportLog(Program& prog, const ExportInputs& in)
{
    const Folders& f = prog.folders;
    const LogNames& names = prog.names;

    // Every file is made on a thread of its own; the files take their places one by one, in
    // the order below, on this thread. The log is only read until the export returns.
    const CountryLookup country = in.country ? in.country
                                             : CountriesOfTable(prog.country.CountryTable, [&prog](const QString& call) {
                                                   return CallToDXCC(prog.country, call);
                                               });
    prog.country.firstWithPrefix(QString()); // the look-up's indexes are built here, not on the threads
    // A mode the ADIF files cannot carry is marked before they are written, and again after an
    // analysis, which writes the marks anew.
    MarkModesOutsideAdif(prog.log, prog.msg);
    const LogTable* log = &prog.log;
    const StationSetup* st = &in.station;
    const int modeFnt = prog.flags.Mode_fnt;
    auto adifFile = [&](ExportSide side, const QString& dir) {
        const QByteArray header = AdifHeader(in.version, in.buildDate, prog.clock.nowLocal(), in.station.Operator);
        return PendingFile(apppaths::Join(dir, names.ADIFFileName), [st, log, country, modeFnt, side, header] {
            AdifRecordWriter writer(*st, modeFnt, country);
            return AdifFile(*log, side, header, writer);
        });
    };
    PendingFile activatorAdif = adifFile(ExportSide::Activator, f.ActivatorDir);
    PendingFile chaserAdif = adifFile(ExportSide::Chaser, f.ChaserDir);

    // With the analysis done and no blocking mark the CSV files are known already: they are
    // made beside the ADIF files (the Files/ folder's old CSV file is put aside before they
    // take their places, as always).
    std::optional<PendingCsv> csv;
    if (prog.flags.Analyse_faite && FirstBlockingRow(prog.log, prog.msg) == 0 && f.FilesDir != f.ActivatorDir &&
        f.FilesDir != f.ChaserDir && f.FilesDir != f.WffDir)
        csv = StartCsvFiles(prog, in);

    // The log counts as saved only once both ADIF files are complete.
    activatorAdif.finish(prog.ownFiles, AdifHoldsQso);
    chaserAdif.finish(prog.ownFiles, AdifHoldsQso);
    prog.flags.LogSaved = true;

    if (!prog.flags.Analyse_faite) {
        if (!AnalyseLog(prog))
            return ExportOutcome::AnalysisStopped;
        MarkModesOutsideAdif(prog.log, prog.msg);
    }

    if (const int r = FirstBlockingRow(prog.log, prog.msg)) {
        if (in.showBlockedRow)
            in.showBlockedRow(r);
        prog.dialogs.showMessage(prog.msg.Msg_Err_corriger);
        return ExportOutcome::Blocked;
    }

    // An older CSV file of the log's name in Files/ is kept aside; when the ".bak" name is
    // taken already the file stays where it is.
    const QString oldCsv = apppaths::Join(f.FilesDir, names.CSVFileName);
    if (QFile::exists(oldCsv))
        QFile::rename(oldCsv, oldCsv + QStringLiteral(".bak"));

    if (!csv)
        csv = StartCsvFiles(prog, in);
    const std::optional<QString> activator = FinishCsv(prog, csv->activator, names.CSVFileName);
    const std::optional<QString> chaser = FinishCsv(prog, csv->chaser, names.CSVFileName);
    const std::optional<QString> wwff = FinishCsv(prog, csv->wwff, csv->wwffName);

    if (!prog.flags.AppClosing) {
        // Rows without a callsign are in no ADIF or KORU CSV file: the report says how many.
        const int leftOut = AdifRowsLeftOut(prog.log);
        ShowSaveReport(prog, SaveReportText(prog.msg.MSG_sauvegarde, names.ADIFFileName, activator.value_or(QString()),
                                            chaser.value_or(QString()), wwff.value_or(QString()),
                                            in.ownWwff.isEmpty() ? WwffRowCount(prog.log) : 0,
                                            leftOut > 0 ? CountText(prog.msg.MSG_lignes_sans_indicatif, leftOut) : QString()));
    }
    return ExportOutcome::Complete;
}

void ExportByMonth(Program& prog, const std::function<void()>& exportOnce, const std::function<void()>& beep)
{
    LogTable& log = prog.log;
    LogTable& mem = prog.Grille_Mem;
    const LogNames kept = prog.names;

    {
        LogTable::Batch b(mem);
        mem.setRowCount(2);
        for (int c = 0; c < kLogColumns; ++c)
            mem.setCell(c, 1, QString());
        mem.setRowCount(log.rowCount());
        for (int r = 1; r < log.rowCount(); ++r) {
            LogTable::Row row = log.row(r);
            row[TLogColumn::nr] = QString::number(r);
            mem.setRow(r, row);
        }
    }
    if (beep)
        beep();

    // Rows by year and month, each group in log order; months in calendar order. A QSO row
    // whose date names no month is in no month's files.
    std::map<std::pair<QString, QString>, std::vector<LogTable::Row>> months;
    int withoutMonth = 0;
    for (int r = 1; r < mem.rowCount(); ++r) {
        if (const auto key = MonthKey(mem.cell(TLogColumn::date, r)))
            months[*key].push_back(mem.row(r));
        else if (r < mem.rowCount() - 1)
            ++withoutMonth;
    }

    auto restore = [&] {
        LogTable::Batch b(log);
        std::vector<LogTable::Row> rows;
        rows.reserve(size_t(mem.rowCount()));
        for (int r = 1; r < mem.rowCount() - 1; ++r)
            rows.push_back(mem.row(r));
        log.replaceQsos(rows);
        prog.names = kept;
    };

    try {
        for (const auto& [key, rows] : months) {
            const auto& [year, month] = key;
            prog.names.setDerived(kept.LogBaseName + u'_' + month + u'_' + year);
            {
                LogTable::Batch b(log);
                log.replaceQsos(rows);
                for (int r = 1; r < log.trailingRow(); ++r)
                    log.setCell(TLogColumn::nr, r, QString::number(r));
            }
            if (beep)
                beep();
            exportOnce();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    if (withoutMonth > 0 && !prog.flags.AppClosing)
        prog.dialogs.showMessage(CountText(prog.msg.MSG_lignes_sans_mois, withoutMonth));
}

QDate StrToLogDate(const QString& s)
{
    if (s.isEmpty())
        return QDate(1899, 12, 30);
    return logfmt::StrToDate(s);
}

QTime StrToLogTime(const QString& s)
{
    if (s.isEmpty())
        return QTime(0, 0);
    return logfmt::StrToTime(s);
}
