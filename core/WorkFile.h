// The work file: the whole log journalled after every QSO of the entry window.
#pragma once

class Program;

// Rewrites the work file of the current log.
void SaveWorkFile(Program& prog);
