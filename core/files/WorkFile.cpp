#include "core/files/WorkFile.h"
#include "core/Program.h"
#include "platform/AppPaths.h"
#include "platform/Errors.h"
#include "platform/FileOps.h"
#include <QFileInfo>

namespace C = TLogColumn;

QString WorkFilePath(const Program& prog)
{
    return apppaths::Join(prog.folders.FilesDir, prog.names.LogBaseName + QStringLiteral(".wrk"));
}

void SaveWorkFile(Program& prog)
{
    prog.journal.saveNow(WorkFilePath(prog), prog.station.value().Power);
}

void JournalWorkFile(Program& prog)
{
    prog.journal.save(WorkFilePath(prog), prog.station.value().Power);
}

WorkFileContent ReadWorkFile(const QString& path)
{
    const QByteArray bytes = ReadFileBytes(path);
    if (!LooksLikeWorkFile(bytes))
        throw FileError(QStringLiteral("Le fichier %1 n'est pas un fichier de travail : il n'a pas été chargé.").arg(path));
    return DecodeWorkFile(bytes);
}

QString LogNameFromWorkFile(const QString& path)
{
    const QString file = QFileInfo(path).fileName();
    const qsizetype dot = file.indexOf(u'.');
    const QString name = dot < 0 ? file : file.left(dot);
    return name.isEmpty() ? QStringLiteral("noname") : name;
}

void ApplyWorkFile(Program& prog, const WorkFileContent& content, const QString& path)
{
    LogTable& log = prog.log;
    {
        LogTable::Batch batch(log);
        const std::vector<LogTable::Row>& rows = content.rows;
        // The file's last record is the empty row the next QSO fills. When it holds a QSO (a file
        // cut short), the QSO stays a QSO and a new empty row follows it.
        const bool lastIsEmptyRow =
            !rows.empty() && rows.back()[C::His_Call].isEmpty() && rows.back()[C::date].isEmpty();
        // The texts go straight into the log's storage, the rows' after them.
        LogTable::NewRows out(rows.size() + 1);
        for (const LogTable::Row& row : rows) {
            out.addRow();
            for (int c = 0; c < kLogColumns; ++c)
                if (!row[size_t(c)].isEmpty())
                    out.set(c, row[size_t(c)]);
        }
        if (!lastIsEmptyRow)
            out.addRow();
        log.replaceRows(std::move(out));
        log.renumberFrom(1);
    }
    // The bytes just read are the encoded log: the next QSO does not encode it all again.
    if (content.power)
        prog.journal.prime(content.bytes, *content.power);
    prog.names.set(LogNameFromWorkFile(path));
    prog.flags.LogSaved = false;
    prog.ownFiles.noteLoaded(path);
}
