// The program-wide flags.
#pragma once

struct ProgramFlags {
    bool LogSaved = false;      // the log has been exported since it last changed
    bool Analyse_faite = false; // the full analysis has run on the current log
    bool AppClosing = false;    // the closing sequence is running
    bool StopMorse = false;     // Escape asked the Morse sender to stop
    int Mode_fnt = 0;           // protected-mode level 0, 1 or 2
    bool EndRequested = false;  // a start-up step asked the program to end
};
