// The operator names file: a look-up through the cache answers as a fresh read does.
#include "FuzzSupport.h"
#include "core/lookups/Names.h"
#include "platform/Codec.h"

// Looks up the text before the first tab of up to sixteen lines twice: first with whatever the
// cache holds, then just after an invalidate. From the second line on, the first look-up can use
// what the previous line's fresh read left behind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzProgram& f = FuzzProgram::instance();
    const QByteArray bytes = FuzzBytes(data, size);
    f.write(QStringLiteral("Cfg/KORUNames.XDT"), bytes);
    f.prog.namesFile.invalidate();
    const QStringList lines = codec::SplitLines(codec::FromCp1252(bytes));
    int asked = 0;
    for (const QString& line : lines) {
        const QString call = line.section(u'\t', 0, 0);
        const QString cached = LookupOperatorName(f.prog.namesFile, call);
        f.prog.namesFile.invalidate();
        FUZZ_CHECK(LookupOperatorName(f.prog.namesFile, call) == cached);
        if (++asked == 16)
            break;
    }
    return 0;
}
