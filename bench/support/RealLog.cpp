/*
 * Makes the data the benchmarks run on: callsigns, look-up files and logs, all computed from
 * indexes without randomness, so every run measures the same content. BenchCall ties them
 * together, since the names file and the log's stations both draw on it and look-ups therefore hit
 * or miss in a known pattern. RealWorld assembles modes, country file, look-up files and log into
 * one program. The last functions time a Node script on an ADIF file, for comparison.
 */
#include "support/RealLog.h"
#include "core/lookups/CountryTable.h"
#include "core/log/LogTable.h"
#include <QFile>
#include <QProcess>
#include <cstdlib>

namespace {

namespace C = TLogColumn;

// Prefixes of the stations a European summit activator works most, with a few from afar.
const char* const kPrefixes[] = {"F",  "G",   "DL", "ON", "PA", "HB9", "OE", "I",  "EA", "CT",
                                 "OK", "OM",  "SP", "HA", "S5", "9A",  "YO", "LZ", "SM", "LA",
                                 "OH", "OZ",  "EI", "GM", "GW", "K",   "W",  "VE", "VK", "JA"};
constexpr int kPrefixCount = int(std::size(kPrefixes));

const char* const kModes[] = {"CW", "SSB", "FM", "FT8"};
const char* const kBands[] = {"40M", "20M", "30M", "17M", "15M", "2M", "70CM"};
const char* const kFreqs[] = {"7.032", "14.062", "10.118", "18.086", "21.062", "145.500", "433.500"};
const char* const kLocators[] = {"JN18EU", "JN33QR", "IO91WM", "JO62QM", "JN45NN", "IN93XK"};

// Writes v in base 26 with A as zero, last letter least significant: 27 in three letters is ABB.
// Higher digits that do not fit are dropped.
QString Letters(int v, int count)
{
    QString s;
    for (int k = 0; k < count; ++k) {
        s.prepend(QChar(u'A' + v % 26));
        v /= 26;
    }
    return s;
}

} // namespace

QString BenchCall(int i)
{
    // The 40,000 values of k give distinct calls. For i = 12345 the prefix is entry 15 (9A), the
    // digit 411 % 10 = 1 and the suffix 41 in two letters, so 9A1BP. The /P below depends on i,
    // not k: 0 gives F0AA/P but 40,000 gives F0AA.
    const int k = i % 40'000;
    QString call = QString::fromLatin1(kPrefixes[k % kPrefixCount]) + QChar(u'0' + (k / kPrefixCount) % 10) +
                   Letters(k / (kPrefixCount * 10), k % 3 == 0 ? 2 : 3);
    if (i % 11 == 0)
        call += QStringLiteral("/P");
    return call;
}

void InstallCountryFile(Program& prog)
{
    const QString from = QStringLiteral(TARVEK_SOURCE_DIR "/resources/program/Cfg/CTY_WT.DAT");
    const QString to = prog.folders.CfgDir + QStringLiteral("CTY_WT.DAT");
    QFile::remove(to);
    // Stops the run, since country look-ups without the table would be measured as misses.
    if (!QFile::copy(from, to) || !LoadCountryFile(prog))
        std::abort();
}

void InstallLookupFiles(Program& prog)
{
    WriteBenchSummitFile(prog, kBenchSummits, "JN18EU", [](int i) { return i % 50 == 7; });
    // Only even indexes get a name, without /P; calls of odd index are never in the file. Entry 97
    // is BenchCall(194), S56AAA.
    WriteBenchNamesFile(prog, kBenchNames, [](int i) { return BenchCall(i * 2).section(u'/', 0, 0); });
}

void SetBenchModes(Program& prog)
{
    const char* const categories[] = {"CW", "SSB", "FM", "DATA"};
    // Pairs each mode with the category at the same index, so FT8 becomes DATA.
    for (int i = 0; i < 4; ++i)
        prog.bandMode.ModeTable[size_t(i)] = {QString::fromLatin1(kModes[i]), QString::fromLatin1(categories[i])};
}

void FillRealLog(Program& prog, int n)
{
    std::vector<LogTable::Row> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        LogTable::Row& r = rows[size_t(i)];
        // Forty QSOs make a session, and each session has its own day. Days stop at 28 so that
        // every month is valid, giving 336 sessions a year: session 28 falls on 01/02/2022. Dates
        // repeat after 1008 sessions, or 40,320 QSOs.
        const int session = i / 40;
        // 2022 to 2024: every summit of the summit file is valid on every date of the log.
        const int day = session % 28, month = (session / 28) % 12, year = 2022 + (session / 336) % 3;
        // QSOs are two minutes apart from a start between 09:00 and 13:00, so the latest is at
        // 14:18 and no session crosses midnight.
        const int minute = 9 * 60 + (session % 5) * 60 + (i % 40) * 2;
        // One index serves both band and frequency, which keeps them consistent.
        const int band = (i / 7 + session) % 7;
        r[C::nr] = QString::number(i + 1);
        r[C::date] = QStringLiteral("%1/%2/%3").arg(1 + day, 2, 10, QChar(u'0')).arg(1 + month, 2, 10, QChar(u'0')).arg(year);
        r[C::time] = QStringLiteral("%1:%2").arg(minute / 60 % 24, 2, 10, QChar(u'0')).arg(minute % 60, 2, 10, QChar(u'0'));
        r[C::mode] = QString::fromLatin1(kModes[(i / 13) % 4]);
        r[C::band] = QString::fromLatin1(kBands[band]);
        r[C::freq] = QString::fromLatin1(kFreqs[band]);
        r[C::op] = QStringLiteral("F4XYZ");
        r[C::station] = session % 4 == 0 ? QStringLiteral("F4XYZ") : QStringLiteral("F4XYZ/P");
        r[C::RSTR] = QStringLiteral("5%1%2").arg(3 + i % 7).arg(9);
        r[C::RSTS] = QStringLiteral("5%1%2").arg(3 + (i / 3) % 7).arg(9);
        r[C::His_Call] = BenchCall(i * 7 + session);
        if (session % 4 != 0) {
            // An activation: the own summit, sometimes in a park too.
            r[C::MY_KORU_REF] = BenchSummitRef((session * 37) % kBenchSummits);
            r[C::My_locator] = QStringLiteral("JN18EU");
            if (session % 3 == 0)
                r[C::MY_WFF] = QStringLiteral("FFF-%1").arg(session % 2000, 4, 10, QChar(u'0'));
        } else {
            r[C::My_locator] = QStringLiteral("JN18DT");
        }
        // A third of the QSOs chase a summit; now and then one chased before that day again.
        if (i % 3 == 0)
            r[C::His_KORU_REF] = i % 60 == 57 ? rows[size_t(i - 3)][C::His_KORU_REF] : BenchSummitRef((i * 11) % kBenchSummits);
        if (i % 29 == 0)
            r[C::HIS_WFF] = QStringLiteral("ONFF-%1").arg(i % 900, 4, 10, QChar(u'0'));
        if (i % 5 == 0)
            r[C::His_locator] = QString::fromLatin1(kLocators[i % 6]);
        // Now and then a station is logged twice on the same day, band and mode: a duplicate.
        if (i % 50 == 48)
            for (int c : {C::His_Call, C::His_KORU_REF, C::mode, C::band, C::freq, C::His_locator})
                r[size_t(c)] = rows[size_t(i - 1)][size_t(c)];
    }
    prog.log.replaceQsos(rows);
}

RealWorld::RealWorld(int qsos)
{
    prog.names.set(QStringLiteral("bench"));
    SetBenchModes(prog);
    InstallCountryFile(prog);
    InstallLookupFiles(prog);
    FillRealLog(prog, qsos);
}

double AdifParserTsMs(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("node"), {QStringLiteral(TARVEK_BENCH_DIR "/node/parse-adif.js"), file, QStringLiteral("3")});
    // Yields -1 when node cannot be started, runs longer than ten minutes or reports an error.
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return -1;
    bool ok = false;
    const double ms = QString::fromLatin1(p.readAllStandardOutput()).split(u' ').value(0).toDouble(&ok);
    return ok ? ms : -1;
}

AdifParserTsPeer::AdifParserTsPeer(const QString& file) : m_node(std::make_unique<QProcess>())
{
    m_node->start(QStringLiteral("node"), {QStringLiteral(TARVEK_BENCH_DIR "/node/parse-adif.js"), file, QStringLiteral("--serve")});
    // It answers "ready" once the file is read.
    if (!m_node->waitForReadyRead(60000) || !m_node->readLine().startsWith("ready"))
        m_node.reset();
}

AdifParserTsPeer::~AdifParserTsPeer()
{
    if (!m_node)
        return;
    // The end of its input tells the script to finish; it is killed only if it has not done so
    // within ten seconds.
    m_node->closeWriteChannel();
    if (!m_node->waitForFinished(10000))
        m_node->kill();
}

double AdifParserTsPeer::parseMs()
{
    if (!m_node)
        return -1;
    // One newline requests one parse, so node's start and the reading of the file stay out of the
    // figure. The reply may come in pieces, hence the wait for a whole line, whose first word is
    // the time.
    m_node->write("\n");
    while (!m_node->canReadLine())
        if (!m_node->waitForReadyRead(600000))
            return -1;
    bool ok = false;
    const double ms = QString::fromLatin1(m_node->readLine()).split(u' ').value(0).toDouble(&ok);
    return ok ? ms : -1;
}
