// The Morse sender: keys a text, with its macros, on the keyer's serial port.
#pragma once
#include <QString>

class Program;

// Keys the text in Morse (macros expanded); returns when it is sent or Escape stopped it.
void Send_CW_text(Program& prog, const QString& text);
// The text of memory n (1 to 9).
QString CW_MemoryText(Program& prog, int n);
