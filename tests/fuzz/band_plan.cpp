// The band plan: every record keeps its place, and decode-encode-decode is stable.
#include "FuzzSupport.h"
#include "core/entry/BandPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzProgram& f = FuzzProgram::instance();
    const QByteArray bytes = FuzzBytes(data, size);
    const std::vector<TBandPlanRecord> once = bandplan::DecodePlan(bytes);
    // The division rounds down: a tail shorter than one record adds none, so two records and one
    // spare byte give 2.
    FUZZ_CHECK(qsizetype(once.size()) == bytes.size() / bandplan::kRecordSize);
    FUZZ_CHECK(bandplan::DecodePlan(bandplan::EncodePlan(once)) == once);

    // A valid one-band plan is put beside the fuzzed one on each run, because the noBand case
    // below expects exactly its 20m band back.
    f.write(QStringLiteral("Cfg/Bandplan_org.db"), bandplan::EncodePlan({{"20m", "14", "14.35"}}));
    f.write(QStringLiteral("Cfg/Bandplan.db"), bytes);
    const bandplan::PlanReading r = bandplan::ReadCheckedPlan(f.prog.folders);
    if (!r.noBand)
        FUZZ_CHECK(r.records.size() == once.size());
    else
        FUZZ_CHECK(bandplan::BandNames(r.records) == QStringList{QStringLiteral("20m")});
    FUZZ_CHECK(bandplan::PlanFaultText(r).isEmpty() == (!r.partialRecord && r.badRecords.isEmpty() && !r.noBand && r.tooLarge.isEmpty()));
    // The result is not compared; the call only has to get through whatever records were read.
    bandplan::BandOfFrequency(r.records, 14.1);
    return 0;
}
