// The language loader: the captions, hints, grid headers and message texts of the chosen
// language, from its file in the Lng folder, set into every window.
#pragma once
#include <QString>
#include <utility>
#include <vector>

class Program;
struct WindowSet;

// Loads the language of prog.LNG (a number outside 1 to 6 becomes 1) into every window of w
// and into prog.msg, and checks its item of the entry window's language menu. A key the file
// lacks, or every key when the file is missing, takes its built-in text.
void Charger_langue(Program& prog, const WindowSet& w);

// The (section, key) pairs that set a window's text, in loading order.
std::vector<std::pair<QString, QString>> LanguageWindowKeys();
