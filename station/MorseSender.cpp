#include "station/MorseSender.h"

void Send_CW_text(Program&, const QString&) {}
QString CW_MemoryText(Program&, int) { return {}; }
