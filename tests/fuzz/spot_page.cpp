// The spot page: always count + 1 spots, whatever the page; the spots fill the first rows, each
// with the time its line starts with.
#include "FuzzSupport.h"
#include "online/SpotPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString page = QString::fromUtf8(FuzzBytes(data, size));
    const std::vector<spots::Spot> rows = spots::ParseSpotsPage(page, 10);
    FUZZ_CHECK(rows.size() == 11u);
    bool ended = false;
    for (const spots::Spot& s : rows) {
        if (s.QTR.isEmpty()) {
            ended = true;
            FUZZ_CHECK(s == spots::Spot());
            continue;
        }
        FUZZ_CHECK(!ended);
        FUZZ_CHECK(s.QTR.size() == 5 && s.QTR.at(2) == u':');
    }
    return 0;
}
