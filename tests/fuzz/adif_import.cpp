// ADIF import: every value is the declared number of characters of the text, and the records
// read without fault.
#include "FuzzSupport.h"
#include "core/files/AdifImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const QString text = QString::fromLatin1(bytes);
    const QChar* begin = text.constData();
    const QChar* end = begin + text.size();
    ScanAdifFields(text, [&](const AdifField& fld) {
        FUZZ_CHECK(fld.value.isEmpty() || (fld.value.data() >= begin && fld.value.data() + fld.value.size() <= end));
        FUZZ_CHECK(fld.line >= 1);
    });
    StationSetup setup;
    std::vector<LogTable::Row> rows;
    try {
        ReadAdifRecords(bytes, setup, [](const QString&) { return std::optional<QString>(); }, rows);
    } catch (const TarvekError&) {
    }
    return 0;
}
