// The downloaded summit list: the conversion counts what it wrote, and its own output converts
// as a summit file reads.
#include "FuzzSupport.h"
#include "online/SummitListConvert.h"
#include "platform/Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const summitlist::Conversion c = summitlist::ConvertSummitList(bytes);
    FUZZ_CHECK(c.summitLines <= c.linesWritten);
    FUZZ_CHECK(codec::SplitLines(codec::FromCp1252(c.bytes)).size() >= c.linesWritten);
    summitlist::LooksLikeHtml(bytes);
    summitlist::LooksLikeSummitList(bytes);
    summitlist::DateLabel(c.title);
    return 0;
}
