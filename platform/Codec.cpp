#include "platform/Codec.h"
#include "platform/FileOps.h"
#include "platform/Errors.h"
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
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return char(0x80 + i);
    // The unassigned bytes round-trip as their C1 controls.
    if ((u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D))
        return char(u);
    return '?';
}

} // namespace

QByteArray ToCp1252(const QString& s)
{
    QByteArray out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out.append('?'); // one character outside the code page, one '?'
            ++i;
            continue;
        }
        out.append(EncodeChar(c.unicode()));
    }
    return out;
}

QString FromCp1252(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        char16_t u = b;
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            u = kHigh[b - 0x80];
        out[i] = QChar(u);
    }
    return out;
}

int Cp1252Length(const QString& s)
{
    return int(ToCp1252(s).size());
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

QStringList ReadLines1252(const QString& path)
{
    return SplitLines(FromCp1252(ReadFileBytes(path)));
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
