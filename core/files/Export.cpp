#include "core/files/Export.h"
#include "core/files/AdifExport.h"
#include "core/checks/Analysis.h"
#include "core/lookups/CountryTable.h"
#include "core/files/CsvExport.h"
#include "core/Program.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include <QFile>
#include <QHash>
#include <map>
#include <memory>
#include <optional>

namespace {

void WriteAdifFile(Program& prog, const ExportInputs& in, ExportSide side, const QString& path,
                   AdifRecordWriter& writer)
{
    const QByteArray header = AdifHeader(in.version, in.buildDate, prog.clock.nowLocal(), in.station.Operator);
    prog.ownFiles.write(path, AdifFile(prog.log, side, header, writer), AdifHoldsQso);
}

// One of the two CSV v2 steps; gives the file's name when it wrote it.
std::optional<QString> CsvStep(Program& prog, const ExportInputs& in, ExportSide side)
{
    if (!CsvV2Wanted(prog.log, side))
        return std::nullopt;
    const QString& dir = side == ExportSide::Activator ? prog.folders.ActivatorDir : prog.folders.ChaserDir;
    prog.ownFiles.write(dir + prog.names.CSVFileName, CsvV2File(prog.log, side, in.station, prog.bandMode.ModeTable),
                        CsvHoldsQso);
    return prog.names.CSVFileName;
}

std::optional<QString> WwffStep(Program& prog, const ExportInputs& in)
{
    if (in.station.OwnWwff.isEmpty())
        return std::nullopt;
    const QString name = WwffFileName(in.station.Operator, in.station.OwnWwff, prog.log.cell(TLogColumn::date, 1));
    prog.ownFiles.write(prog.folders.WffDir + name, WwffFile(prog.log), CsvHoldsQso);
    return name;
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
    QString year = text::Copy(dateCell, 7, 4);
    year.replace(u'/', u'-');
    year.replace(u'\\', u'-');
    return std::make_pair(year, month);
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
                       const QString& chaserCsv, const QString& wwffCsv)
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

    // The log counts as saved only once both ADIF files are complete.
    AdifRecordWriter writer(in.station, prog.flags.Mode_fnt, in.country ? in.country
                                       : CountriesOfTable(prog.country.CountryTable, [&prog](const QString& call) {
                                             return CallToDXCC(prog, call);
                                         }));
    WriteAdifFile(prog, in, ExportSide::Activator, f.ActivatorDir + names.ADIFFileName, writer);
    WriteAdifFile(prog, in, ExportSide::Chaser, f.ChaserDir + names.ADIFFileName, writer);
    prog.flags.LogSaved = true;

    if (!prog.flags.Analyse_faite && !AnalyseLog(prog))
        return ExportOutcome::AnalysisStopped;

    if (const int r = FirstBlockingRow(prog.log, prog.msg)) {
        if (in.showBlockedRow)
            in.showBlockedRow(r);
        prog.dialogs.showMessage(prog.msg.Msg_Err_corriger);
        return ExportOutcome::Blocked;
    }

    // An older CSV file of the log's name in Files/ is kept aside; when the ".bak" name is
    // taken already the file stays where it is.
    const QString oldCsv = f.FilesDir + names.CSVFileName;
    if (QFile::exists(oldCsv))
        QFile::rename(oldCsv, oldCsv + QStringLiteral(".bak"));

    const std::optional<QString> activator = CsvStep(prog, in, ExportSide::Activator);
    const std::optional<QString> chaser = CsvStep(prog, in, ExportSide::Chaser);
    const std::optional<QString> wwff = WwffStep(prog, in);

    if (!prog.flags.AppClosing)
        ShowSaveReport(prog, SaveReportText(prog.msg.MSG_sauvegarde, names.ADIFFileName, activator.value_or(QString()),
                                            chaser.value_or(QString()), wwff.value_or(QString())));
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
        for (int c = 0; c < LogTable::ColCount; ++c)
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

    // Rows by year and month, each group in log order; months in calendar order.
    std::map<std::pair<QString, QString>, std::vector<LogTable::Row>> months;
    for (int r = 1; r < mem.rowCount(); ++r)
        if (const auto key = MonthKey(mem.cell(TLogColumn::date, r)))
            months[*key].push_back(mem.row(r));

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
