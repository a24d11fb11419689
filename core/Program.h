// The program object: the state that several windows and routines share, handed to each of
// them. Tests build a fresh one.
#pragma once
#include "core/lookups/CountryTable.h"
#include "core/log/LogRow.h"
#include "core/log/LogTable.h"
#include "core/MessageTexts.h"
#include "core/lookups/Names.h"
#include "core/lookups/Summits.h"
#include "core/WindowHooks.h"
#include "platform/AppPaths.h"
#include <QString>
#include <array>
#include <memory>

class Dialogs;
class SoundPlayer;
class Clock;
class Shell;

// The current log's name and its export file names.
struct LogNames {
    QString LogBaseName, ADIFFileName, CSVFileName;
    void set(const QString& base)
    {
        LogBaseName = base;
        ADIFFileName = base + QStringLiteral(".adi");
        CSVFileName = base + QStringLiteral(".csv");
    }
};

struct ProgramFlags {
    bool LogSaved = false;      // the log has been exported since it last changed
    bool Analyse_faite = false; // the full analysis has run on the current log
    bool AppClosing = false;    // the closing sequence is running
    bool StopMorse = false;     // Escape asked the Morse sender to stop
    int Mode_fnt = 0;           // protected-mode level 0, 1 or 2
    bool EndRequested = false;  // a start-up step asked the program to end
};

// Visibility and width of each log column; a hidden column has width -1.
struct ColumnSettings {
    std::array<bool, 21> Grid_column_checked;
    std::array<int, 21> Grid_column_widths;
    ColumnSettings()
    {
        Grid_column_checked.fill(true);
        Grid_column_widths = kDefaultColumnWidths;
    }
};

// One word of the entry line: its text, its 0-based start in the rebuilt line and its length.
struct TL_D {
    QString Text;
    int Start = 0;
    int Len = 0;
};

// The entry line's words and parse results, shared by the entry and zoom windows.
struct EntryParse {
    std::array<TL_D, 5> EntryWords;
    QString EntryCall, EntryRSTSent, EntryRSTRcvd, EntryHisRef, EntryHisLocator, EntrySigInfo;
    QString EntryQRB; // distance text of the current contact
    QString EntryQTF; // bearing text of the current contact
    int EntryErrorCode = 0;
};

// One entry of the mode table: the mode name and its category.
struct TModes_Utiles {
    QString Mode;
    QString Category;
};

// Band and mode selection state.
struct BandModeState {
    std::array<TModes_Utiles, 16> ModeTable;
    int LastBandIndex = 0;
    int LastModeIndex = 0;
    int HFCol = 0, HFRow = 0;
    int VHFCol = 0, VHFRow = 0;
};

// Time keeping state of the entry window.
struct TimeState {
    bool RealTimeMode = true;
    int UTCOffsetHours = 0;
};

class Program {
public:
    Program(Dialogs& dialogs, SoundPlayer& sound, Clock& clock, Shell& shell)
        : dialogs(dialogs), sound(sound), clock(clock), shell(shell)
    {
        msg.setDefaults();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Dialogs& dialogs;
    SoundPlayer& sound;
    Clock& clock;
    Shell& shell;

    Folders folders{apppaths::ProgramDir()};
    LogNames names;
    ProgramFlags flags;
    ColumnSettings columns;
    MessageTexts msg;
    int LNG = 1; // language number: 1 French, 2 English, 3 Spanish, 4 Czech, 5 Portuguese, 6 other

    LogTable log;       // the log (Grille_LOG)
    LogTable Grille_Mem; // scratch copy used by the compaction and the per-month export

    // ---- entry line ----
    EntryParse entry;

    // ---- time keeping ----
    TimeState time;

    // ---- band and mode ----
    BandModeState bandMode;

    // ---- look-ups: country table, summit file, names file ----
    CountryData country;
    SummitValidity summit;
    SummitFileCache summitFile; // Summits/Summits_REF.csv in memory
    NamesFileCache namesFile;   // Cfg/KORUNames.XDT in memory

    // ---- log checks and analysis ----
    // The analysis marks every QSO whose worked callsign contains this text " - banned"; empty
    // marks none.
    QString BannedCallsign;
    // Progress window, error-count labels and station power, installed by the log grid window.
    std::unique_ptr<LogWindowHooks> windowHooks;

    // ---- export ----

    // ---- station and keyer ----

    // ---- settings and languages ----

    // ---- online ----

    // Asks the program to end during start-up: every dialog shown from now on returns at once.
    void requestEnd();
};
