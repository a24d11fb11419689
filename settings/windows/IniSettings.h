// The settings file Cfg/TARVEK.ini, copied into and out of every window.
#pragma once

class Program;

// Reads the settings file into every window (once, at start-up).
void Lire_INI(Program& prog);
// Writes every setting from the windows into the settings file.
void Ecrire_INI(Program& prog);
