/*
 * Builds the invented data the benchmarks run on: log rows, summit and names files, and the
 * temporary program folder. The content is computed from the row or entry index, so runs with the
 * same arguments get the same data. Both list writers take their path from prog.folders, which
 * must be set first, and both end in WriteOldFile, which aborts the process rather than let a
 * benchmark run on a partial file.
 */
#include "BenchSupport.h"
#include "platform/AppPaths.h"
#include "core/lookups/Names.h"
#include "core/lookups/Summits.h"
#include <QDateTime>
#include <QFile>
#include <cstdlib>

void FillLog(LogTable& log, int n)
{
    static const char* const kBands[] = {"40M", "20M", "17M", "15M", "2M"};
    static const char* const kModes[] = {"CW", "SSB", "FM", "FT8"};
    std::vector<LogTable::Row> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        LogTable::Row& r = rows[size_t(i)];
        r[TLogColumn::nr] = QString::number(i + 1);
        // Days stop at 28 so that the date exists in every month; dates repeat after 28 * 12 = 336
        // rows. Row i = 30 gives 03/02/2025 and, below, 00:30.
        r[TLogColumn::date] = QStringLiteral("%1/%2/2025").arg(1 + i % 28, 2, 10, QChar(u'0')).arg(1 + (i / 28) % 12, 2, 10, QChar(u'0'));
        r[TLogColumn::time] = QStringLiteral("%1:%2").arg((i / 60) % 24, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0'));
        r[TLogColumn::mode] = QString::fromLatin1(kModes[i % 4]);
        r[TLogColumn::band] = QString::fromLatin1(kBands[i % 5]);
        r[TLogColumn::freq] = QStringLiteral("14.062");
        r[TLogColumn::op] = QStringLiteral("F4XYZ");
        r[TLogColumn::station] = QStringLiteral("F4XYZ/P");
        r[TLogColumn::MY_KORU_REF] = QStringLiteral("F/AB-%1").arg(100 + i % 50);
        r[TLogColumn::My_locator] = QStringLiteral("JN18EU");
        r[TLogColumn::RSTR] = QStringLiteral("599");
        r[TLogColumn::RSTS] = QStringLiteral("599");
        r[TLogColumn::His_Call] = QStringLiteral("G%1ABC").arg(i % 9000);
        r[TLogColumn::His_locator] = QStringLiteral("IO91WM");
        r[TLogColumn::distance] = QStringLiteral("346 km");
    }
    log.replaceQsos(rows);
}

QString BenchSummitRef(int i)
{
    // Each i from 0 has its own reference: 4242 gives 4242 / 3000 = 1, 4 % 3 = 1 and 242, so
    // A1/R1-242.
    return QStringLiteral("A%1/R%2-%3").arg(i / 3000).arg((i / 1000) % 3).arg(i % 1000, 3, 10, QLatin1Char('0'));
}

void WriteOldFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
    f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
}

void WriteBenchSummitFile(Program& prog, int n, const QByteArray& locator, const std::function<bool(int)>& expired)
{
    QByteArray summits = "KORU Summits List (Date=06/11/2026)\r\n"
                         "SummitCode;SummitName;AltM; LOCATOR;Points;Validfrom;Validto\r\n";
    // With a six-character locator the longest of 180,000 lines is 80 bytes, so the loop hardly
    // ever has to grow the buffer.
    summits.reserve(qsizetype(n) * 80);
    // expired is tested before it is called, since calling an empty std::function throws.
    for (int i = 0; i < n; ++i)
        summits += BenchSummitRef(i).toLatin1() + ";Summit Name Number " + QByteArray::number(i) + ";" +
                   QByteArray::number(100 + i % 4000) + "m;" + locator + ";" + QByteArray::number(1 + i % 10) +
                   (expired && expired(i) ? "pts;01/07/2002;31/03/2025;\r\n" : "pts;01/07/2002;31/12/2099;\r\n");
    WriteOldFile(SummitFilePath(prog.folders), summits);
}

void WriteBenchNamesFile(Program& prog, int n, const std::function<QString(int)>& call)
{
    QByteArray names = "# TARVEK operator names\r\n# callsign, TAB, first name\r\n";
    for (int i = 0; i < n; ++i)
        names += call(i).toLatin1() + "\tNAME" + QByteArray::number(i) + "\r\n";
    WriteOldFile(NamesFilePath(prog.folders), names);
}

BenchFolder::BenchFolder()
{
    apppaths::SetProgramDir(dir.path());
}

BenchFolder::~BenchFolder()
{
    // This runs before the member dir deletes the folder. It does not restore an earlier setting,
    // so keep one BenchFolder alive at a time.
    apppaths::SetProgramDir(QString());
}
