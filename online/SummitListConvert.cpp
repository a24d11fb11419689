#include "online/SummitListConvert.h"
#include "core/lookups/Locator.h"
#include "platform/Codec.h"
#include "platform/Numbers.h"
#include <QStringView>
#include <cmath>
#include <optional>
#include <vector>

namespace summitlist {
namespace {

const QByteArray kBom("\xEF\xBB\xBF", 3);

// The list's lines as bytes, split at CR LF, LF or CR; a final line end adds no line.
std::vector<QByteArray> SplitByteLines(const QByteArray& list)
{
    std::vector<QByteArray> lines;
    qsizetype start = list.startsWith(kBom) ? kBom.size() : 0;
    const qsizetype n = list.size();
    for (qsizetype i = start; i < n; ++i) {
        const char c = list.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(list.mid(start, i - start));
        if (c == '\r' && i + 1 < n && list.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.push_back(list.mid(start));
    return lines;
}

// Control characters (Unicode category Cc: U+0000 to U+001F and U+007F to U+009F).
bool IsControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// A field as written, appended to out: ";" would end the field early and a control character
// could break the line, so the first becomes "," and the second is dropped.
void AppendClean(QString& out, QStringView field)
{
    qsizetype clean = 0;
    while (clean < field.size() && field[clean] != u';' && !IsControl(field[clean].unicode()))
        ++clean;
    out.append(field.first(clean));
    for (qsizetype i = clean; i < field.size(); ++i) {
        const char16_t c = field[i].unicode();
        if (IsControl(c))
            continue;
        out.append(c == u';' ? QChar(u',') : QChar(c));
    }
}

QString Clean(QStringView field)
{
    QString out;
    AppendClean(out, field);
    return out;
}

// The rest of a list line, consumed field by field from the front.
class FieldScan {
public:
    explicit FieldScan(QStringView line) : m_rest(line) {}

    // The text before the next comma, removed with its comma; nothing when no comma is left.
    std::optional<QStringView> take()
    {
        const qsizetype comma = m_rest.indexOf(u',');
        if (comma < 0)
            return std::nullopt;
        const QStringView field = m_rest.first(comma);
        m_rest = m_rest.sliced(comma + 1);
        return field;
    }

    // Removes a field; one that starts with a double quote runs through the character after
    // its closing quote, so a quoted comma does not end it.
    bool skipQuoted()
    {
        if (!m_rest.startsWith(u'"'))
            return take().has_value();
        const qsizetype close = m_rest.indexOf(u'"', 1);
        if (close < 0 || close + 2 > m_rest.size())
            return false;
        m_rest = m_rest.sliced(close + 2);
        return true;
    }

    // The name: everything up to the first comma directly followed by a digit, the first
    // character always included; removed with that comma.
    std::optional<QStringView> takeName()
    {
        for (qsizetype i = 1; i + 1 < m_rest.size(); ++i) {
            const char16_t next = m_rest.at(i + 1).unicode();
            if (m_rest.at(i) == u',' && next >= u'0' && next <= u'9') {
                const QStringView name = m_rest.first(i);
                m_rest = m_rest.sliced(i + 1);
                return name;
            }
        }
        return std::nullopt;
    }

private:
    QStringView m_rest;
};

// The locator of a position given as text, or empty when either coordinate is not a plain
// decimal number or the result is not a strict locator.
QString LocatorOf(QStringView longitude, QStringView latitude)
{
    const auto lon = logfmt::TryParseFloat(longitude.toString());
    const auto lat = logfmt::TryParseFloat(latitude.toString());
    // Far-off values would overflow the locator arithmetic; none of them gives a locator.
    if (!lon || !lat || !std::isfinite(*lon) || !std::isfinite(*lat) || std::fabs(*lon) > 1e6
        || std::fabs(*lat) > 1e6)
        return QString();
    const QString loc = LonLatToLocator((*lat + 90) / 10, (*lon + 180) / 20);
    return IsStrictLocator(loc) ? loc : QString();
}

bool IsSummitReference(const QString& ref)
{
    return ref.contains(u'/') && ref.contains(u'-');
}

} // namespace

QString ConvertSummitLine(const QString& line)
{
    FieldScan scan(line);
    const auto ref = scan.take();
    if (!ref || !scan.skipQuoted() || !scan.skipQuoted())
        return QString();
    const auto name = scan.takeName();
    const auto alt = scan.take();
    if (!name || !alt || !scan.take() || !scan.take() || !scan.take())
        return QString();
    const auto lon = scan.take();
    const auto lat = scan.take();
    const auto points = scan.take();
    if (!lon || !lat || !points || !scan.take())
        return QString();
    const auto from = scan.take();
    const auto to = scan.take();
    if (!from || !to)
        return QString();
    const QString validTo = Clean(*to);
    if (validTo.isEmpty())
        return QString();

    QString out;
    out.reserve(line.size());
    AppendClean(out, *ref);
    out += u';';
    AppendClean(out, *name);
    out += u';';
    AppendClean(out, *alt);
    out += QStringLiteral("m;");
    out += LocatorOf(*lon, *lat);
    out += u';';
    AppendClean(out, *points);
    out += QStringLiteral("pts;");
    AppendClean(out, from->first(std::min<qsizetype>(10, from->size())));
    out += u';';
    out += validTo;
    out += u';';
    return out;
}

Conversion ConvertSummitList(const QByteArray& list)
{
    Conversion result;
    const std::vector<QByteArray> lines = SplitByteLines(list);
    // Each line is decoded on its own, so one line in another encoding spoils no other.
    const auto decoded = [&](std::size_t i) { return codec::DecodeUtf8OrLatin1(lines[i]); };
    result.title = lines.empty() ? QString() : decoded(0);

    QByteArray& out = result.bytes;
    out.reserve(list.size());
    out += codec::ToCp1252(Clean(result.title)) + "\r\n";
    out += codec::ToCp1252(kRefHeader) + "\r\n";
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const QString converted = ConvertSummitLine(decoded(i));
        if (converted.isEmpty()) {
            ++result.linesSkipped;
            continue;
        }
        out += codec::ToCp1252(converted) + "\r\n";
        ++result.linesWritten;
        if (IsSummitReference(converted.section(u';', 0, 0)))
            ++result.summitLines;
    }
    return result;
}

int SummitFileSummitLines(const QByteArray& summitFile)
{
    int count = 0;
    const std::vector<QByteArray> lines = SplitByteLines(summitFile);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype semi = line.indexOf(';');
        const QByteArrayView ref = QByteArrayView(line).first(semi < 0 ? line.size() : semi);
        if (ref.contains('/') && ref.contains('-'))
            ++count;
    }
    return count;
}

QString TitleLine(const QByteArray& list)
{
    const qsizetype start = list.startsWith(kBom) ? kBom.size() : 0;
    qsizetype end = start;
    while (end < list.size() && list.at(end) != '\r' && list.at(end) != '\n')
        ++end;
    return codec::DecodeUtf8OrLatin1(list.mid(start, end - start));
}

QString DateLabel(const QString& title)
{
    const qsizetype paren = title.indexOf(u'(');
    return title.mid(paren < 0 ? 0 : paren + 1, 15);
}

bool LooksLikeHtml(const QByteArray& body)
{
    qsizetype i = body.startsWith(kBom) ? kBom.size() : 0;
    while (i < body.size() && static_cast<unsigned char>(body.at(i)) <= 32)
        ++i;
    return i < body.size() && body.at(i) == '<';
}

bool LooksLikeSummitList(const QByteArray& body)
{
    return !LooksLikeHtml(body) && ConvertSummitList(body).summitLines > 0;
}

} // namespace summitlist
