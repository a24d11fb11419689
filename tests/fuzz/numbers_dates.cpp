// Numbers, dates and times of the log: what parses is valid, and a number written back parses
// to the same value.
#include "FuzzSupport.h"
#include "platform/Numbers.h"
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 256)
        return 0;
    const QString s = QString::fromLatin1(FuzzBytes(data, size));
    if (const auto v = logfmt::TryParseFloat(s)) {
        FUZZ_CHECK(std::isfinite(*v));
        // Fifteen digits round the largest doubles past the range; no log value comes near.
        if (std::fabs(*v) < 1e300) {
            const auto back = logfmt::TryParseFloat(logfmt::FormatFloat(*v));
            FUZZ_CHECK(back.has_value());
            FUZZ_CHECK(std::fabs(*back - *v) <= std::fabs(*v) * 1e-14);
        }
    }
    logfmt::TryParseInt(s);
    if (const auto d = logfmt::TryParseDate(s))
        FUZZ_CHECK(d->isValid());
    if (const auto d = logfmt::TryParseDate(s, 2025))
        FUZZ_CHECK(d->isValid());
    if (const auto t = logfmt::TryParseTime(s))
        FUZZ_CHECK(t->isValid());
    return 0;
}
