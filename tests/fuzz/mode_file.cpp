// The mode file: every mode line gives one list item, and the names too long are those over the
// capacity.
#include "FuzzSupport.h"
#include "core/entry/ModeTable.h"
#include "platform/Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ModeFileContent c = ReadModeLines(codec::SplitLines(codec::FromCp1252(FuzzBytes(data, size))));
    for (const QString& name : c.tooLong)
        FUZZ_CHECK(codec::Cp1252Length(name) > kModeNameCapacity && c.modeNames.contains(name));
    for (const QString& name : c.modeNames)
        ModeCategoryOf(c.table, name);
    return 0;
}
