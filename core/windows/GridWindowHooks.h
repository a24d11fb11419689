// The windows' side of the log's hooks: the progress window and the error-count labels of the
// log grid window.
#pragma once
#include <memory>

class Program;
class TForm_Grille;

// Installs the hooks of grid in prog.
void InstallGridWindowHooks(Program& prog, TForm_Grille& grid);
// Removes them again when they are grid's.
void RemoveGridWindowHooks(Program& prog, const TForm_Grille& grid);
