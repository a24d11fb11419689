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

// The log's QSOs as new rows, for the file's rows to follow, with room for more.
LogTable::NewRows QsosOf(const LogTable& log, std::size_t more)
{
    LogTable::NewRows rows(std::size_t(log.qsoCount()) + more);
    for (int r = 1; r < log.trailingRow(); ++r) {
        rows.addRow();
        for (int c = 0; c < kLogColumns; ++c)
            if (!log.cell(c, r).isEmpty())
                rows.set(c, log.cell(c, r));
    }
    return rows;
}

// Adds rows to the new rows, each numbered with its place among them.
void AddRows(LogTable::NewRows& out, const std::vector<LogTable::Row>& rows)
{
    for (const LogTable::Row& row : rows) {
        out.addRow();
        out.set(C::nr, QString::number(out.count() - 1));
        for (int c = C::nr + 1; c < kLogColumns; ++c)
            if (!row[size_t(c)].isEmpty())
                out.set(c, row[size_t(c)]);
    }
}

// The log takes the rows, and a new empty trailing row after them; it then counts as unsaved,
// and its work file is written by the work file's writer thread, as after a commit: the close
// and every load wait for it, and a failed write is shown from the event loop.
void TakeRows(Program& prog, LogTable::NewRows&& rows)
{
    rows.addRow();
    prog.log.replaceRows(std::move(rows));
    prog.flags.LogSaved = false;
    JournalWorkFile(prog);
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

ImportOutcome RunImport(Program& prog, const QString& path, ImportPlace place, const ImportRowsReader& reader)
{
    ImportOutcome out;
    if (!QFileInfo(path).isFile())
        return out;
    out.fileFound = true;
    const QByteArray bytes = ReadFileBytes(path);
    // A record takes a few hundred bytes: room for about as many rows as the file holds.
    const std::size_t expected = std::size_t(bytes.size() / 256);
    LogTable::NewRows rows = place == ImportPlace::Append ? QsosOf(prog.log, expected) : LogTable::NewRows(expected);
    const int first = rows.count();
    try {
        reader(bytes, rows);
    } catch (const ImportError& e) {
        const QString message = QStringLiteral("%1, line %2: %3").arg(QFileInfo(path).fileName()).arg(e.line()).arg(e.message());
        if (place == ImportPlace::Append && rows.count() > first)
            TakeRows(prog, std::move(rows));
        throw ImportError(message, e.line());
    }
    if (place == ImportPlace::Replace)
        prog.names.set(ImportLogName(path));
    out.imported = rows.count() - first;
    out.beyondWorkFile = CountValuesBeyondWorkFile(rows, first);
    TakeRows(prog, std::move(rows));
    return out;
}

ImportOutcome RunImport(Program& prog, const QString& path, ImportPlace place, const ImportReader& reader)
{
    return RunImport(prog, path, place, ImportRowsReader([&reader](const QByteArray& bytes, LogTable::NewRows& rows) {
        std::vector<LogTable::Row> read;
        try {
            reader(codec::FromCp1252(bytes), read);
        } catch (...) {
            AddRows(rows, read); // the rows read before the error
            throw;
        }
        AddRows(rows, read);
    }));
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
