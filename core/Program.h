// The program object: the state that several windows and routines share, handed to each of
// them. Tests build a fresh one. Each type lives beside the routines that own it; this only
// gathers them.
#pragma once
#include "core/lookups/CountryTable.h"
#include "core/ProgramFlags.h"
#include "core/entry/BandModeSelector.h"
#include "core/entry/EntryParser.h"
#include "core/entry/ModeTable.h"
#include "core/entry/OwnReferences.h"
#include "core/entry/TimeKeeping.h"
#include "core/files/WorkJournal.h"
#include "core/log/Dupes.h"
#include "core/log/LogName.h"
#include "core/log/LogRow.h"
#include "core/log/LogTable.h"
#include "core/MessageTexts.h"
#include "core/SpotSettings.h"
#include "core/lookups/Names.h"
#include "core/lookups/Summits.h"
#include "core/WindowHooks.h"
#include "platform/AppPaths.h"
#include "platform/OwnFiles.h"
#include "station/KeyerSettings.h"
#include "station/StationSetup.h"
#include <QDateTime>
#include <QString>
#include <array>
#include <memory>

class Dialogs;
class SoundPlayer;
class Clock;
class Shell;
class MediaPlayer;
class WebFetch;
struct LoadedSettings;

class Program {
public:
    Program(Dialogs& dialogs, SoundPlayer& sound, Clock& clock, Shell& shell)
        : dialogs(dialogs), sound(sound), clock(clock), shell(shell)
    {
        msg.setDefaults(LNG);
        // After a sort, a deletion, a clean-up or an import the writer encodes the work file
        // again from a copy of the log, with the power the next save writes, and the duplicate
        // check runs again on a worker thread.
        journal.encodeAheadWith([this] { return station.value().Power; });
        dupes.checkAheadAfterRestructuring();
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
    // The log files (work file, exports) this run wrote or loaded; every log file is
    // replaced through it.
    OwnFiles ownFiles;
    LogTable Grille_Mem; // scratch copy used by the compaction and the per-month export
    // The work file of the log, encoded in memory and written by a thread of its own.
    WorkFileJournal journal{log, ownFiles, dialogs};
    // Duplicate marking that, after a commit, checks only the new QSO.
    DupeMarker dupes{log};

    // ---- entry line ----
    EntryParse entry;

    // ---- time keeping ----
    TimeState time;

    // ---- band and mode ----
    BandModeState bandMode;

    // ---- look-ups: country table, summit file, names file ----
    CountryData country;
    // The country file being read ahead on a worker thread (PreloadCountryFile), until the
    // first load takes it.
    std::future<CountryFileRead> countryFileAhead;
    SummitValidity summit;                // the validity dates of the last summit found
    SummitFile summitFile{folders};       // Summits/Summits_REF.csv in memory
    NamesFile namesFile{folders};         // Cfg/KORUNames.XDT in memory

    // ---- log checks and analysis ----
    // The analysis marks every QSO whose worked callsign contains this text " - banned"; empty
    // marks none.
    QString BannedCallsign;
    // Progress window and error-count labels, installed by the log grid window.
    std::unique_ptr<LogWindowHooks> windowHooks;

    // ---- entry: the own references of the next QSO ----
    OwnReferencesHolder ownRefs;

    // ---- station and keyer ----
    StationSetupHolder station; // the station set-up
    KeyerSettingsHolder keyer;  // the keyer's switch, port, speed, weight and memories

    // ---- settings and languages ----
    // What the settings loader read at start-up and which of it is in the program now; none
    // before the loader runs.
    std::shared_ptr<LoadedSettings> loadedSettings;

    // ---- online ----
    // Plays the spoken spot announcements; none (nothing is spoken) until the program sets it.
    MediaPlayer* media = nullptr;
    // The spot window: open or not, its spot count, the spoken announcements.
    SpotSettingsHolder spots;
    // The moment of the last summit-list update attempt (stored in the settings file).
    QDateTime Date_MAJ;
    // Downloads and the connection test; set by the program's start (a fake in tests).
    WebFetch* web = nullptr;

    // Asks the program to end during start-up: every dialog shown from now on returns at once.
    void requestEnd();
    // Starts reading the country file, the summit file and the names file on worker threads
    // (the start-up does while it builds the windows); the first look-up in each takes what was
    // read, waiting only for what is not read yet, and answers as a read made then would.
    void readLookupFilesAhead();
};
