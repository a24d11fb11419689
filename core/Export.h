// Writing the log's ADIF and CSV files.
#pragma once

class Program;

// Writes the activator and chaser files of the current log and reports what was written.
void ExportLogFiles(Program& prog);
