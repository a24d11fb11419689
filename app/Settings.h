// The settings file Cfg/TARVEK.ini copied into and out of every window, and the start-up tasks
// that go with it.
#pragma once

class Program;
struct WindowSet;

// Reads the settings file into every window and runs the start-up tasks, in order: window
// places, station data, tag lists, description, comment options, mode and band, protected
// level, language, station callsign prompt, real-time mode, log columns, spot window, keyer,
// summit-list reminder, zoom fonts, names-file promotion, summit-list date, panel colours.
// Runs once, after the windows are created and wired. An error stops it where it happened;
// what was not loaded is written back unchanged by later saves.
void Lire_INI(Program& prog, const WindowSet& w);

// Writes every setting: the live values of what was loaded (or changed since), the values read
// at start-up for the rest. Throws FileError "Impossible d'écrire dans " + the path + " : " +
// the system's reason when the file cannot be written; the old file is then unchanged. The
// keyer's port stays as it is.
void Ecrire_INI(Program& prog, const WindowSet& w);

// Marks settings as changed by the operator since start-up (SettingsGroup bits), so that saves
// write them even when the loader did not get as far.
void MarkSettingsChanged(Program& prog, unsigned groups);
