// The work file: what a load puts in the log is saved and loaded back to the same bytes.
#include "FuzzSupport.h"
#include "core/files/WorkFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzProgram& f = FuzzProgram::instance();
    const QByteArray bytes = FuzzBytes(data, size);
    const QString path = f.write(QStringLiteral("Files/fuzz.wrk"), bytes);
    WorkFileContent content;
    try {
        content = ReadWorkFile(path);
    } catch (const FileError&) {
        FUZZ_CHECK(!LooksLikeWorkFile(bytes));
        return 0;
    }
    FUZZ_CHECK(LooksLikeWorkFile(bytes));
    FUZZ_CHECK(qsizetype(content.rows.size()) == std::max<qsizetype>(0, bytes.size() / kWorkRecordSize - 1));
    ApplyWorkFile(f.prog, content, path);
    const QString power = content.power.value_or(QString());
    const QByteArray saved = EncodeWorkFile(f.prog.log, power);
    FUZZ_CHECK(LooksLikeWorkFile(saved));
    ApplyWorkFile(f.prog, DecodeWorkFile(saved), path);
    FUZZ_CHECK(EncodeWorkFile(f.prog.log, power) == saved);
    return 0;
}
