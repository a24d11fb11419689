// The language loader: the captions, hints, grid headers and message texts of the chosen
// language, from its file in the Lng folder.
#pragma once

class Program;

// Loads the language of prog.LNG into every window and the message texts.
void Charger_langue(Program& prog);
