// The downloaded summit list: the conversion counts what it wrote, and its own output converts
// as a summit file reads; a line of the list converts as the line converter converts its text
// (the list reads ASCII lines as bytes, every other line as text).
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

    QByteArray line = bytes;
    line.replace('\r', ' ').replace('\n', ' ');
    const summitlist::Conversion one = summitlist::ConvertSummitList("title\r\nheader\r\n" + line + "\r\n");
    const QString converted = summitlist::ConvertSummitLine(codec::DecodeUtf8OrLatin1(line));
    const QByteArray header = codec::ToCp1252(summitlist::kRefHeader);
    FUZZ_CHECK(one.bytes == "title\r\n" + header + "\r\n" + (converted.isEmpty() ? QByteArray()
                                                                                  : codec::ToCp1252(converted) + "\r\n"));
    return 0;
}
