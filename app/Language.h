// The language loader: the captions, hints, grid headers and message texts of the chosen
// language, from its file in the Lng folder, set into every window.
#pragma once

class Program;
struct WindowSet;

// Loads the language of prog.LNG into every window of w and into prog.msg.
void Charger_langue(Program& prog, const WindowSet& w);
