// Generated logs that take the program's real paths: callsigns the shipped country file knows,
// summit references that the summit file holds, names the names file holds, dates and times of
// real sessions. Every benchmark of whole-log work builds its world with these.
#pragma once
#include "support/BenchSupport.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <memory>

constexpr int kBenchSummits = 180'000; // lines of the generated summit file
constexpr int kBenchNames = 20'000;    // entries of the generated names file

// The i-th callsign of the generated logs: about 30 real prefixes, some portable, 40,000
// distinct callsigns.
QString BenchCall(int i);

// Copies the shipped country file into the program folder and loads it as start-up does.
void InstallCountryFile(Program& prog);

// Writes the summit file (180,000 summits, 2% expired) and the names file (every second
// callsign of BenchCall).
void InstallLookupFiles(Program& prog);

// Fills the log with n QSOs of activations and chases: sessions of 40 QSOs on one day, own
// summit and locator per session, a third of them chasing a summit, some WWFF parks, reports,
// frequencies and modes of the mode table.
void FillRealLog(Program& prog, int n);

// The mode table of the shipped mode list's usual modes.
void SetBenchModes(Program& prog);

// The program object of a benchmark with the shipped country file, the look-up files and the
// log of n QSOs.
struct RealWorld : BenchProgram {
    explicit RealWorld(int qsos);
};

// Milliseconds since a timer started.
inline double MsSince(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The best time of adif-parser-ts on an ADIF file, in milliseconds; negative when node cannot
// run it ("cd tests && npm ci" installs it).
double AdifParserTsMs(const QString& file);

// adif-parser-ts kept running on one ADIF file (read once, as it stays in memory), parsing it
// whenever asked: a benchmark times it between its own runs, so both sides see the same load.
class AdifParserTsPeer {
public:
    explicit AdifParserTsPeer(const QString& file);
    ~AdifParserTsPeer();
    AdifParserTsPeer(const AdifParserTsPeer&) = delete;
    AdifParserTsPeer& operator=(const AdifParserTsPeer&) = delete;
    // One parse of the file, in milliseconds; negative when node cannot run it.
    double parseMs();

private:
    std::unique_ptr<QProcess> m_node;
};
