// The program as the operator has it: built by the program's own start-up (the program parts,
// the twelve windows under the splash window, the look-up files read ahead as the start reads
// them) in a temporary program folder that holds the shipped data, a summit file of 180,000
// lines and a names file of 20,000 lines; the station set up, the log grid window and the entry
// window shown on the display. The benchmarks drive it through the windows' handlers.
#pragma once
#include "support/BenchSupport.h"
#include <QString>
#include <QStringList>
#include <memory>

class ProgramParts;
class Windows;
class TForm2;
class TForm_Grille;

// The files of a generated log of n QSOs as the program writes them: its work file and its
// activator ADIF export, made once per size from a log that was analysed and marked, as a log
// the operator kept holds it (names, locators, duplicate and chaser marks, no blocking mark).
struct GeneratedLog {
    QString workFile;
    QString adifFile;
    int qsos = 0;
};
const GeneratedLog& GeneratedLogOf(int qsos);

class OperatorProgram {
public:
    // Starts the program and waits until the start's own reads have ended; nothing else is
    // read before the operator's first step.
    OperatorProgram();
    ~OperatorProgram();
    OperatorProgram(const OperatorProgram&) = delete;
    OperatorProgram& operator=(const OperatorProgram&) = delete;

    Program& prog();
    TForm2& entry();
    TForm_Grille& grid();
    BenchDialogs& dialogs() { return m_dialogs; }

    // Reads a settings file as the start reads it (the station callsign prompt answered with its
    // preset): the windows take their places, the language and the columns it holds.
    void loadSettings(const QByteArray& settingsFile);

    // Lets the windows do what the last step asked of them: layout and repaint on the display.
    void settle();

    // The operator's steps, each through its window's handler, the repaint included.
    void loadWorkFile(const QString& path); // the WorkFile button, the file chosen
    void importAdif(const QString& path);   // the ADIF button, the file chosen, the log empty
    void commit(const QString& line);       // a line typed into the entry line, then OK
    void save();                            // the Save button
    void analyse();                         // the log grid's Analyse button
    void sortByDate();                      // the log grid's date sort button
    void deleteQso(int row);                // the log grid's delete button on a row, confirmed
    void removeMarked();                    // the log grid's menu item that removes marked QSOs
    // The operator types the next line: the entry line has the keyboard focus (the operator
    // went back to it) and the event loop runs for ms milliseconds. Returns the CPU time the
    // window's thread spent meanwhile.
    double pause(int ms);

    // An entry line whose look-ups all hit (a callsign of the names file, a summit of the
    // summit file); i picks one of many.
    static QString entryLine(int i);

private:
    BenchFolder m_folder;
    BenchDialogs m_dialogs;
    std::unique_ptr<ProgramParts> m_parts;
    std::unique_ptr<Windows> m_windows;
};

// The folder of the look-up files the programs of the run read (written on first use).
QString LookupFilesRoot();
// Set in the environment of a benchmark program started to measure in a fresh process: the
// work file it loads, and the folder of the look-up files its parent wrote (which it takes
// instead of writing its own).
inline constexpr char kMemoryOfWorkFile[] = "TARVEK_BENCH_MEMORY_OF";
inline constexpr char kLookupFilesRoot[] = "TARVEK_BENCH_LOOKUPS";
// That program's work: the resident memory of the program with an empty log, after the
// work file's load and after a commit, printed as three figures in MB. Returns the exit code.
int MeasureMemoryOfWorkFile(const QString& workFile);

// The resident memory of the process after malloc_trim, in MB.
double ResidentMb();
// The CPU time of the calling thread, in ms.
double ThreadCpuMs();
