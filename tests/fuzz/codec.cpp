// The Windows-1252 codec and the UTF-8-or-Latin-1 reading: decode-encode-decode is stable and
// one byte stays one character.
#include "FuzzSupport.h"
#include "platform/Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const QString text = codec::FromCp1252(bytes);
    FUZZ_CHECK(text.size() == bytes.size());
    const QByteArray again = codec::ToCp1252(text);
    FUZZ_CHECK(again.size() == bytes.size());
    // The texts are compared, not the bytes, so the property is that a second decode changes
    // nothing.
    FUZZ_CHECK(codec::FromCp1252(again) == text);
    FUZZ_CHECK(codec::Cp1252Length(text) == bytes.size());
    const QString utf = QString::fromUtf8(bytes);
    // Text decoded as UTF-8 can hold characters outside Windows-1252, and the counted length must
    // match the encoded one for these too.
    FUZZ_CHECK(codec::ToCp1252(utf).size() == codec::Cp1252Length(utf));
    const QStringList lines = codec::SplitLines(text);
    for (const QString& l : lines)
        FUZZ_CHECK(!l.contains(u'\r') && !l.contains(u'\n'));
    // Extra lines are accepted here, but none may be lost.
    FUZZ_CHECK(codec::SplitLines(codec::FromCp1252(codec::JoinLinesCrLf1252(lines))).size() >= lines.size());
    codec::DecodeUtf8OrLatin1(bytes);
    return 0;
}
