// The entry and zoom lines: a faulty word is selectable in the rebuilt line, and a line that
// passes holds no value longer than the work file keeps.
#include "FuzzSupport.h"
#include "core/entry/EntryParser.h"
#include "core/entry/ZoomParser.h"

namespace {

void CheckParse(const EntryParse& p)
{
    if (p.EntryErrorCode != 0) {
        FUZZ_CHECK(!ErrorSoundName(p.EntryErrorCode).isEmpty());
        const TL_D& w = p.EntryWords[std::size_t(ErrorWordIndex(p.EntryErrorCode))];
        FUZZ_CHECK(RebuildEntryLine(p).mid(w.Start, w.Len) == w.Text);
        return;
    }
    FUZZ_CHECK(p.EntryCall.size() <= kWorkCallCapacity);
    FUZZ_CHECK(p.EntryHisRef.size() <= kWorkReferenceCapacity);
    FUZZ_CHECK(p.EntrySigInfo.size() <= kWorkReferenceCapacity);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0; // a typed line
    const QString line = QString::fromUtf8(FuzzBytes(data, size));
    auto summit = [](const QString& ref) { return ref.startsWith(u'F') ? QStringLiteral("JN23MK") : QString(); };
    for (const char* category : {"CW", "SSB", "DATA", "BEACON"}) {
        EntryParse p;
        ParseEntryLine(p, line, QLatin1String(category), summit);
        CheckParse(p);
        EntryParse z;
        ParseZoomEntry(z, line, QLatin1String(category), summit);
        CheckParse(z);
    }
    ComputeEntryLiveView(line, QStringLiteral("JN18EU"), summit);
    return 0;
}
