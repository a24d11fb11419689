#include "core/files/Import.h"
#include "core/entry/BandModeSelector.h"
#include "core/files/Export.h"
#include "core/files/WorkFile.h"
#include "core/log/LogName.h"
#include "core/Program.h"
#include "platform/Codec.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include <QFileInfo>

namespace {

namespace C = TLogColumn;

// Puts the rows after the log's last QSO (or in place of all QSOs), numbered, with a new empty
// trailing row.
void PutRows(LogTable& log, std::vector<LogTable::Row>& rows, ImportPlace place)
{
    LogTable::Batch batch(log);
    int r = place == ImportPlace::Replace ? 1 : log.trailingRow();
    if (place == ImportPlace::Replace) {
        for (LogTable::Row& row : rows)
            row[C::nr] = QString::number(r++);
        log.replaceQsos(std::move(rows));
        return;
    }
    log.setRowCount(r + int(rows.size()) + 1);
    for (LogTable::Row& row : rows) {
        row[C::nr] = QString::number(r);
        log.setRow(r, row);
        ++r;
    }
    log.setRow(r, LogTable::Row{});
}

} // namespace

ImportError::ImportError(const QString& message, int line)
    : FileError(message), m_line(line)
{
}

QString ImportLogName(const QString& path)
{
    const QString name = PlainLogName(path);
    return name.isEmpty() ? QStringLiteral("noname") : name;
}

ImportOutcome RunImport(Program& prog, const QString& path, ImportPlace place, const ImportReader& reader)
{
    ImportOutcome out;
    if (!QFileInfo(path).isFile())
        return out;
    out.fileFound = true;
    const QString text = codec::FromCp1252(ReadFileBytes(path));
    std::vector<LogTable::Row> rows;
    try {
        reader(text, rows);
    } catch (const ImportError& e) {
        const QString message = QStringLiteral("%1, line %2: %3").arg(QFileInfo(path).fileName()).arg(e.line()).arg(e.message());
        if (place == ImportPlace::Append && !rows.empty()) {
            PutRows(prog.log, rows, place);
            prog.flags.LogSaved = false;
            JournalWorkFile(prog);
        }
        throw ImportError(message, e.line());
    }
    if (place == ImportPlace::Replace)
        prog.names.set(ImportLogName(path));
    out.imported = int(rows.size());
    out.beyondWorkFile = CountValuesBeyondWorkFile(rows);
    PutRows(prog.log, rows, place);
    prog.flags.LogSaved = false;
    // Written by the work file's writer thread, as after a commit: the close and every load
    // wait for it, and a failed write is shown from the event loop.
    JournalWorkFile(prog);
    return out;
}

QString BeyondWorkFileText(int count)
{
    if (count <= 0)
        return {};
    return QStringLiteral("%1 value(s) of the imported file are longer than the work file holds: the log and the "
                          "exports keep them whole, the work file keeps their first characters only.")
        .arg(count);
}

QString ImportEndText(const ImportOutcome& outcome)
{
    QStringList parts;
    if (outcome.beyondWorkFile > 0)
        parts << BeyondWorkFileText(outcome.beyondWorkFile);
    if (outcome.unquotedLines > 0)
        parts << QStringLiteral("%1 line(s) of the file open a double quote that does not close before the next QSO "
                                "line or the end of the file: from that quote on, each was read without quoting.")
                     .arg(outcome.unquotedLines);
    if (outcome.categoryModes > 0)
        parts << QStringLiteral("%1 QSO(s) of the file give a mode category instead of a mode: they were logged with "
                                "the mode of the mode list, %2.")
                     .arg(outcome.categoryModes)
                     .arg(outcome.modesTakenAs.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("\n\n"));
}

ImportTakeOver TakeOverBasics(const LogTable::Row& last, const QString& modeName, const QStringList& modeItems,
                              const QStringList& bandItems)
{
    ImportTakeOver t;
    if (!last[C::date].isEmpty())
        t.date = StrToLogDate(last[C::date]);
    if (!last[C::time].isEmpty())
        t.time = StrToLogTime(last[C::time]);
    t.modePos = bandmode::HandOverLoggedModePos(modeItems, last[C::mode], modeName);
    const QString band = text::UpperAscii(last[C::band]);
    for (int p = 0; p < bandItems.size(); ++p)
        if (text::UpperAscii(bandItems[p]) == band) {
            t.bandPos = p;
            break;
        }
    return t;
}
