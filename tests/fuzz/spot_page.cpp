// The spot page: always count + 1 spots, whatever the page.
#include "FuzzSupport.h"
#include "online/SpotPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString page = QString::fromUtf8(FuzzBytes(data, size));
    FUZZ_CHECK(spots::ParseSpotsPage(page, 10).size() == 11u);
    return 0;
}
