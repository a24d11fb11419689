/*
 * Converts between Windows-1252 bytes and QString, splits and joins lines, and tells UTF-8 from
 * other 8-bit text. Encoding goes through AppendCp1252, decoding through the pointer form of
 * FromCp1252. Both directions rely on kHigh, so a change to that table alters reading and writing
 * alike. Nothing is kept between calls.
 */
#include "platform/Codec.h"
#include "platform/FileOps.h"
#include "platform/Errors.h"
#include "platform/LargePages.h"
#include <QFile>
#include <QStringDecoder>
#include <array>

namespace codec {
namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; 0 marks the five unassigned bytes,
// which are read as the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

char EncodeChar(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    // Only characters whose code differs from their byte get this far. The zero entries cannot
    // match, because u = 0 has already returned above.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return char(0x80 + i);
    // The unassigned bytes round-trip as their C1 controls.
    if ((u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D))
        return char(u);
    return '?';
}

} // namespace

void AppendCp1252(QByteArray& out, QStringView s)
{
    const qsizetype at = out.size();
    // A UTF-16 unit gives at most one byte, so this size is enough, and the array is cut to w at
    // the end. An "a" followed by a surrogate pair is 3 units but 2 bytes.
    out.resize(at + s.size());
    char* dst = out.data() + at;
    const QChar* src = s.data();
    const qsizetype n = s.size();
    qsizetype w = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = src[i].unicode();
        if (u < 0x80) {
            dst[w++] = char(u);
            continue;
        }
        // A surrogate without its partner falls through to EncodeChar, which finds no match and
        // also gives '?'.
        if (QChar::isHighSurrogate(u) && i + 1 < n && src[i + 1].isLowSurrogate()) {
            dst[w++] = '?'; // one character outside the code page, one '?'
            ++i;
            continue;
        }
        dst[w++] = EncodeChar(u);
    }
    out.resize(at + w);
}

QByteArray ToCp1252(const QString& s)
{
    QByteArray out;
    AppendCp1252(out, s);
    return out;
}

QString FromCp1252(const char* data, qsizetype len)
{
    if (len <= 0)
        return QString();
    // Windows-1252 is Latin-1 but for the bytes 0x80..0x9F: each byte widened first, then those
    // bytes mended where there are any.
    QString out(len, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    memory::AdviseLargePages(dst, size_t(len) * sizeof(char16_t));
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    unsigned char high = 0;
    for (qsizetype i = 0; i < len; ++i) {
        dst[i] = bytes[i];
        // The mask keeps the top three bits: 0x95 & 0xE0 is 0x80 and counts, 0xA9 & 0xE0 is 0xA0
        // and does not. If no byte counts, the second pass is skipped.
        high |= (bytes[i] & 0xE0) == 0x80;
    }
    if (!high)
        return out;
    for (qsizetype i = 0; i < len; ++i) {
        const unsigned char b = bytes[i];
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            dst[i] = kHigh[b - 0x80];
    }
    return out;
}

QString FromCp1252(const QByteArray& bytes)
{
    return FromCp1252(bytes.constData(), bytes.size());
}

int Cp1252Length(QStringView s)
{
    // One byte per character; a surrogate pair is one character.
    qsizetype n = s.size();
    // Pairs must be recognised just as in AppendCp1252, or the length would differ from the number
    // of bytes written.
    for (qsizetype i = 0; i + 1 < s.size(); ++i)
        if (s[i].isHighSurrogate() && s[i + 1].isLowSurrogate()) {
            --n;
            ++i;
        }
    return int(n);
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            // CR LF is one line end: in "a\r\nb" the CR at 1 moves i to 2 here and to 3 below,
            // where "b" starts.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool IsEightBitText(const QByteArray& bytes)
{
    // An empty array passes, and so does every byte from 0x20 up, whatever encoding it comes from.
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\f' && c != '\r' && c != 0x1A)
            return false;
    }
    return true;
}

QStringList ReadLines1252(const QString& path)
{
    return SplitLines(FromCp1252(ReadFileBytes(path)));
}

bool IsUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of the start of
    // something a later call would finish.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes); // decoded only when taken as a text
    return !utf8.hasError();
}

QString Utf8To1252Text(QByteArrayView bytes)
{
    // Invalid input decodes to U+FFFD, which has no place in the code page and so becomes '?' on
    // the way through ToCp1252.
    return FromCp1252(ToCp1252(QString::fromUtf8(bytes)));
}

QString DecodeUtf8OrLatin1(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (s.startsWith(QChar(0xFEFF)))
            s.remove(0, 1);
        return s;
    }
    return QString::fromLatin1(bytes);
}

QByteArray JoinLinesCrLf1252(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) {
        out += ToCp1252(l);
        out += "\r\n";
    }
    return out;
}

} // namespace codec
