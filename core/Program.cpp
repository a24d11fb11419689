#include "core/Program.h"
#include "platform/Dialogs.h"

void Program::requestEnd()
{
    flags.EndRequested = true;
    dialogs.setEnding(true);
}
