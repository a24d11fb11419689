// The full log analysis and the clean-up commands.
#pragma once

class Program;

// Rebuilds every mark of column 20; returns false when it stopped on an error.
bool AnalyseLog(Program& prog);
