// The thanks list: read whatever its bytes, as UTF-8 or Latin-1.
#include "FuzzSupport.h"
#include "settings/ThanksList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzProgram& f = FuzzProgram::instance();
    const QString path = f.write(QStringLiteral("Cfg/Merci.txt"), FuzzBytes(data, size));
    const QStringList lines = ReadThanksList(path);
    for (const QString& l : lines)
        FUZZ_CHECK(!l.contains(u'\n'));
    return 0;
}
