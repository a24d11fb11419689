// A program as the operator has it, for the commit benchmarks: a temporary program folder
// holding the shipped data, the real country file, a summit file of 180,000 summits and a
// names file, a log of n realistic QSOs with its work file written, and the log grid window,
// the entry window and the zoom window built as the program builds them, wired and shown
// (offscreen).
#pragma once
#include "support/BenchSupport.h"
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

class TForm_Grille;
class TForm4;
class TForm2;
class Windows;

// A plausible callsign: a real prefix, a digit and a suffix; now and then portable or
// operating abroad.
QString BenchCallsign(int i);

struct CommitFixture {
    BenchProgram b;
    std::unique_ptr<Windows> windows;
    TForm_Grille* grid = nullptr;
    TForm4* zoom = nullptr;
    TForm2* form = nullptr;
    // Entry lines whose look-ups all hit: callsign in the names file and the country table,
    // a summit of the summit file.
    QStringList lines;

    explicit CommitFixture(int qsos);
    ~CommitFixture();
    // Lets the windows process what the last change asked of them (layout, painting).
    void settle();
};

// Commits one line of f.lines per iteration with commit(line), then lets the windows repaint.
// Times both (counters commit_ms and repaint_ms) and checks that each QSO went in with its
// name and locator, and with its country when withCountry.
void RunCommits(benchmark::State& state, CommitFixture& f, const std::function<void(const QString&)>& commit,
                bool withCountry);
