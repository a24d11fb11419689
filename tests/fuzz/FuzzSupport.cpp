/*
 * Gives the fuzz targets one program folder with a Program on top of it, and turns raw text into
 * log rows. The folder and the Program live for the whole run, so files and state left by one
 * input are still there for the next.
 */
#include "FuzzSupport.h"
#include "platform/AppPaths.h"
#include <QFile>
#include <QRegularExpression>

// The comma expression sets the folder and then yields true. It works because rooted is declared
// after dir and before prog, and members are built in that order.
FuzzProgram::FuzzProgram() : rooted((apppaths::SetProgramDir(dir.path()), true))
{
    prog.folders = BuildFolderTree(dir.path());
}

QString FuzzProgram::write(const QString& relPath, const QByteArray& bytes)
{
    const QString path = dir.path() + u'/' + relPath;
    QFile f(path);
    // A short write also aborts, so a target never goes on with a truncated file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
    return path;
}

FuzzProgram& FuzzProgram::instance()
{
    static FuzzProgram p;
    return p;
}

const int kFuzzLogColumns[15] = {
    TLogColumn::His_Call, TLogColumn::mode,        TLogColumn::band,       TLogColumn::date,       TLogColumn::time,
    TLogColumn::MY_KORU_REF, TLogColumn::His_KORU_REF, TLogColumn::MY_WFF, TLogColumn::HIS_WFF,    TLogColumn::His_locator,
    TLogColumn::My_locator,  TLogColumn::his_name,  TLogColumn::RSTR,      TLogColumn::RSTS,       TLogColumn::op};

void FuzzLog(const QString& text, LogTable& log)
{
    static const QRegularExpression date(QStringLiteral("\\A[0-9]{2}/[0-9]{2}/[0-9]{4}\\z"));
    static const QRegularExpression time(QStringLiteral("\\A[0-9]{2}:[0-9]{2}\\z"));
    std::vector<LogTable::Row> rows;
    for (const QString& line : text.split(QChar(0x1E))) {
        LogTable::Row row;
        const QStringList fields = line.split(QChar(0x1F));
        // Fields past the fifteenth are dropped, and cells without a field stay empty.
        for (qsizetype i = 0; i < fields.size() && i < qsizetype(std::size(kFuzzLogColumns)); ++i)
            row[size_t(kFuzzLogColumns[i])] = fields[i];
        // Only the digits and slashes are checked, so 99/99/2025 is kept.
        if (!date.match(row[TLogColumn::date]).hasMatch())
            row[TLogColumn::date].clear();
        if (!time.match(row[TLogColumn::time]).hasMatch())
            row[TLogColumn::time].clear();
        row[TLogColumn::station] = QStringLiteral("F4OP/P");
        rows.push_back(row);
    }
    log.replaceQsos(std::move(rows));
}
