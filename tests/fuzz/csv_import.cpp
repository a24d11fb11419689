// CSV import: fields split and records read without fault, whatever the bytes.
#include "FuzzSupport.h"
#include "core/files/CsvImport.h"
#include "platform/Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = codec::FromCp1252(FuzzBytes(data, size));
    const QStringList lines = codec::SplitLines(text);
    // first() needs a non-empty list.
    if (!lines.isEmpty())
        CsvLayoutOf(lines.first());
    // Only an empty line may split into no fields.
    for (const QString& l : lines)
        FUZZ_CHECK(!SplitCsvFields(l).isEmpty() || l.isEmpty());
    CsvLookups look;
    // Both look-ups answer with an empty string, so the rows depend on the input alone.
    look.summitLocator = [](const QString&) { return QString(); };
    look.operatorName = [](const QString&) { return QString(); };
    std::vector<LogTable::Row> rows;
    try {
        // A TarvekError is an accepted way to refuse the input; an exception of an unrelated type
        // escapes and stops the run.
        ReadCsvRecords(text, look, rows);
    } catch (const TarvekError&) {
    }
    return 0;
}
