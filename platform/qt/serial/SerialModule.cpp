// The serial-port module: the keyer's lines on Qt Serial Port, loaded by the program the first
// time the keyer's port list is shown or its port is opened (Qt Serial Port and the device
// library it needs are not loaded at every start).
#include "platform/qt/serial/SerialModule.h"
#include "platform/qt/serial/QtKeyLines.h"

extern "C" Q_DECL_EXPORT KeyLines* tarvek_new_key_lines()
{
    return new QtKeyLines;
}
