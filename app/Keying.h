// The Morse keyer's wiring: the sender and the keyer switch, owned by the program, handed to the
// windows that use them.
#pragma once

class Keyer;
class MorseSender;
class Program;
struct WindowSet;

// Hands the sender and the keyer to the windows and connects what each needs of the others: the
// speed window's speed, the set-up window's weight and memories, the log grid's selected name,
// the entry window's clock. The timing is computed from the speed and weight shown, the keyer
// starts switched off, and the closing sequence closes its port. Missing windows are skipped.
void WireKeyer(Program& prog, const WindowSet& w, MorseSender& sender, Keyer& keyer);
