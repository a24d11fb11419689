// What the serial-port module offers: the keyer's lines on a real serial port, made by the
// function of this name.
#pragma once

class KeyLines;

inline constexpr char kSerialModuleName[] = "tarvek_serial";
inline constexpr char kNewKeyLines[] = "tarvek_new_key_lines";
using NewKeyLinesFn = KeyLines* (*)();
