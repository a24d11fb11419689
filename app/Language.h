// The language loader: the captions, hints, grid headers and message texts of the chosen
// language, from its file in the Lng folder, into the message texts and every window.
#pragma once
#include <QString>
#include <utility>
#include <vector>

class Program;
class Windows;

// Loads the language of prog.LNG (a number outside 1 to 6 becomes 1): the message texts first,
// then every window that exists takes its texts (and every window built later). A key the file
// lacks, or every key when the file is missing, takes its default (or, without one, the
// language's built-in text); a file that cannot be used is said, and the language's built-in
// texts are used.
void Charger_langue(Program& prog, Windows& w);

// The (section, key) pairs that set a window's text, window by window.
std::vector<std::pair<QString, QString>> LanguageWindowKeys();
