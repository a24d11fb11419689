/*
 * Passes two start-up requests on to the look-up files, the flags and the dialogs.
 */
#include "core/Program.h"
#include "platform/Dialogs.h"

void Program::readLookupFilesAhead()
{
    PreloadCountryFile(*this);
    summitFile.readAhead();
    namesFile.readAhead();
}

void Program::requestEnd()
{
    flags.EndRequested = true;
    dialogs.setEnding(true);
}
