// The Morse keyer's wiring: the sender and the keyer switch, owned by the program, follow the
// keyer settings and are handed to the windows that use them.
#pragma once

class Keyer;
class MorseSender;
class Program;
class Windows;

// The keyer switch follows the keyer settings' switch and port (a port that will not open
// switches the settings off), the timing follows their speed; the set-up and speed windows get
// the keyer and the sender when they are built; the entry line's F-keys key with the sender,
// the log grid's selected name for $NAME; the closing sequence closes the port. The timing and
// the switch start as the settings are (the keyer switched off).
void WireKeyer(Program& prog, Windows& w, MorseSender& sender, Keyer& keyer);
