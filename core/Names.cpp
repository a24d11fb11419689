/*
 * Answers each name look-up with an empty string and stores nothing.
 */
#include "core/Names.h"
#include "core/Program.h"

QString LookupOperatorName(Program&, const QString&) { return {}; }
void StoreOperatorName(Program&, const QString&, const QString&) {}
