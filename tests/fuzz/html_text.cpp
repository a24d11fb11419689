// The spot page's HTML turned into text: any bytes give a text, without line breaks at its
// start or end and never longer than the page (every character shown comes from at least one
// of the page's).
#include "FuzzSupport.h"
#include "online/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString html = QString::fromUtf8(FuzzBytes(data, size));
    const QString text = html::HtmlToText(html);
    FUZZ_CHECK(!text.startsWith(u'\n') && !text.endsWith(u'\n'));
    FUZZ_CHECK(text.size() <= html.size());
    return 0;
}
