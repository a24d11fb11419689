// Deleting a QSO row of the log.
#pragma once

class Program;

// Deletes QSO row r after the operator confirms with OK: the rows below move up and are
// renumbered, the trailing row included. The trailing row itself is never deleted.
// Returns true when a row was deleted; the log then counts as unsaved.
bool DeleteQsoRow(Program& prog, int r);
