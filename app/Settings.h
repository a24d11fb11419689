// The settings file Cfg/TARVEK.ini: read once into the program's values and the windows, and
// written whole from them; the start-up tasks that go with it.
#pragma once

class Program;
class QObject;
class Windows;

// Reads the settings file and runs the start-up tasks, in order: window places (and the mode
// and band lists), station data, tag lists, description, comment options, protected level,
// language, station callsign prompt, real-time mode, log columns, spot window, keyer,
// summit-list reminder, zoom fonts, names-file promotion, summit-list date, panel colours. The
// program's values are set; each window that exists applies its part, and each window built
// later applies it then. Runs once, after the main windows are built and wired. An error stops
// it where it happened; what was not loaded is written back unchanged by later saves.
void Lire_INI(Program& prog, Windows& w);

// Writes every setting: the program's values of what was loaded (or changed since), the values
// read at start-up for the rest, and what each window that exists keeps of its own (a window
// never built leaves its keys as they were). Throws FileError "Impossible d'écrire dans " + the
// path + " : " + the system's reason when the file cannot be written; the old file is then
// unchanged. The keyer's port stays as it is.
void Ecrire_INI(Program& prog, const Windows& w);

// Marks settings as changed by the operator since start-up (SettingsGroup bits), so that saves
// write them even when the loader did not get as far.
void MarkSettingsChanged(Program& prog, unsigned groups);
// Marks the groups of the program's values (station set-up, keyer, spots) whenever they change,
// for as long as context lives.
void FollowSettingsChanges(Program& prog, QObject* context);
