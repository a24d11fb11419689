/*
 * Both look-ups answer empty and leave the stored validity dates untouched.
 */
#include "core/Summits.h"
#include "core/Program.h"

QString SummitLocator(Program&, const QString&) { return {}; }
QString Cherche_REF_validite(Program&, const QString&) { return {}; }
