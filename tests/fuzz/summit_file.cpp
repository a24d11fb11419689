// The summit file: a look-up through the cache answers as a fresh read of the file does.
#include "FuzzSupport.h"
#include "core/lookups/Summits.h"
#include "platform/Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzProgram& f = FuzzProgram::instance();
    const QByteArray bytes = FuzzBytes(data, size);
    f.write(QStringLiteral("Summits/Summits_REF.csv"), bytes);
    f.prog.summitFile.invalidate();
    const QStringList lines = codec::SplitLines(codec::FromCp1252(bytes));
    int asked = 0;
    for (const QString& line : lines) {
        const QString ref = SummitField(line, 1);
        const QString cached = SummitLocator(f.prog.summitFile, ref);
        f.prog.summitFile.invalidate();
        FUZZ_CHECK(SummitLocator(f.prog.summitFile, ref) == cached);
        SummitDisplayText(line);
        if (++asked == 16)
            break;
    }
    return 0;
}
