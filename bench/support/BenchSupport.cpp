#include "BenchSupport.h"

void FillLog(LogTable& log, int n)
{
    static const char* const kBands[] = {"40M", "20M", "17M", "15M", "2M"};
    static const char* const kModes[] = {"CW", "SSB", "FM", "FT8"};
    std::vector<LogTable::Row> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        LogTable::Row& r = rows[size_t(i)];
        r[TLogColumn::nr] = QString::number(i + 1);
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
