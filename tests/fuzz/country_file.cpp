// The country file: the table it gives is looked up through its indexes exactly as a fresh
// first-match scan of the table would answer.
#include "FuzzSupport.h"
#include "core/lookups/CountryTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzProgram& f = FuzzProgram::instance();
    f.write(QStringLiteral("Cfg/CTY_WT.DAT"), FuzzBytes(data, size));
    f.dialogs.shown.clear();
    FUZZ_CHECK(LoadCountryFile(f.prog));
    const CountryData& c = f.prog.country;
    FUZZ_CHECK(int(c.CountryTable.size()) == c.CountryCount);
    FUZZ_CHECK(c.CountryCount <= kCountryTableSize);
    FUZZ_CHECK(c.CountryTable.empty() || HoldsCountry(c.CountryTable));
    for (std::size_t i = 0; i < c.CountryTable.size(); ++i) {
        const TCountryEntry& e = c.CountryTable[i];
        FUZZ_CHECK(e.Prefix.size() <= kCountryPrefixLen && e.Primary.size() <= kCountryPrimaryLen);
        int firstPrefix = -1, firstPrimary = -1;
        for (std::size_t j = 0; j <= i; ++j) {
            if (firstPrefix < 0 && c.CountryTable[j].Prefix == e.Prefix)
                firstPrefix = int(j);
            if (firstPrimary < 0 && c.CountryTable[j].Primary == e.Primary)
                firstPrimary = int(j);
        }
        FUZZ_CHECK(c.firstWithPrefix(e.Prefix) == firstPrefix);
        FUZZ_CHECK(c.firstWithPrimary(e.Primary) == firstPrimary);
        if (i > 64)
            break; // the scan above is quadratic; the first entries are enough
    }
    CallToDXCC(f.prog.country, QString::fromLatin1(FuzzBytes(data, size).left(20)));
    return 0;
}
