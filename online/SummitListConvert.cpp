#include "online/SummitListConvert.h"
#include "core/lookups/Locator.h"
#include "platform/Codec.h"
#include "platform/Numbers.h"
#include <QStringView>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace summitlist {
namespace {

const QByteArray kBom("\xEF\xBB\xBF", 3);

// The list's lines, split at CR LF, LF or CR; a final line end adds no line.
std::vector<QByteArrayView> SplitByteLines(QByteArrayView list)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = list.startsWith(kBom) ? kBom.size() : 0;
    const qsizetype n = list.size();
    for (qsizetype i = start; i < n; ++i) {
        const char c = list[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(list.sliced(start, i - start));
        if (c == '\r' && i + 1 < n && list[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.push_back(list.sliced(start));
    return lines;
}

bool IsAscii(QByteArrayView bytes)
{
    unsigned char high = 0;
    for (const char c : bytes)
        high |= static_cast<unsigned char>(c);
    return high < 0x80;
}

// A line is converted on its bytes when it is ASCII (the usual case: no text to decode), and
// on its decoded text otherwise; both ways give the same characters. The helpers below serve
// both: char16_t codes of either kind of character, appended to either kind of output.
char16_t Code(QChar c)
{
    return c.unicode();
}
char16_t Code(char c)
{
    return static_cast<unsigned char>(c);
}
void Put(QString& out, char16_t c)
{
    out.append(QChar(c));
}
void Put(QByteArray& out, char16_t c)
{
    out.append(char(c));
}
void PutRun(QString& out, QStringView run)
{
    out.append(run);
}
void PutRun(QByteArray& out, QByteArrayView run)
{
    out.append(run);
}
void PutAscii(QString& out, const char* text)
{
    out.append(QLatin1String(text));
}
void PutAscii(QByteArray& out, const char* text)
{
    out.append(text);
}
std::optional<double> ParseFloat(QStringView text)
{
    return logfmt::TryParseFloatView(text);
}
std::optional<double> ParseFloat(QByteArrayView text)
{
    return logfmt::TryParseFloatAscii(text);
}

// Control characters (Unicode category Cc: U+0000 to U+001F and U+007F to U+009F).
bool IsControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// A field as written, appended to out: ";" would end the field early and a control character
// could break the line, so the first becomes "," and the second is dropped.
template <class Out, class View>
void AppendClean(Out& out, View field)
{
    qsizetype clean = 0;
    while (clean < field.size() && Code(field[clean]) != u';' && !IsControl(Code(field[clean])))
        ++clean;
    PutRun(out, field.first(clean));
    for (qsizetype i = clean; i < field.size(); ++i) {
        const char16_t c = Code(field[i]);
        if (IsControl(c))
            continue;
        Put(out, c == u';' ? u',' : c);
    }
}

QString Clean(QStringView field)
{
    QString out;
    AppendClean(out, field);
    return out;
}

// The rest of a list line, consumed field by field from the front.
template <class View>
class FieldScan {
public:
    explicit FieldScan(View line) : m_rest(line) {}

    // The text before the next comma, removed with its comma; nothing when no comma is left.
    std::optional<View> take()
    {
        const qsizetype comma = m_rest.indexOf(',');
        if (comma < 0)
            return std::nullopt;
        const View field = m_rest.first(comma);
        m_rest = m_rest.sliced(comma + 1);
        return field;
    }

    // Removes a field; one that starts with a double quote runs through the character after
    // its closing quote, so a quoted comma does not end it.
    bool skipQuoted()
    {
        if (!m_rest.startsWith('"'))
            return take().has_value();
        const qsizetype close = m_rest.indexOf('"', 1);
        if (close < 0 || close + 2 > m_rest.size())
            return false;
        m_rest = m_rest.sliced(close + 2);
        return true;
    }

    // The name: everything up to the first comma directly followed by a digit, the first
    // character always included; removed with that comma.
    std::optional<View> takeName()
    {
        for (qsizetype i = 1; i + 1 < m_rest.size(); ++i) {
            const char16_t next = Code(m_rest[i + 1]);
            if (Code(m_rest[i]) == u',' && next >= u'0' && next <= u'9') {
                const View name = m_rest.first(i);
                m_rest = m_rest.sliced(i + 1);
                return name;
            }
        }
        return std::nullopt;
    }

private:
    View m_rest;
};

// The locator of a position given as text, or empty when either coordinate is not a plain
// decimal number or the result is not a strict locator.
template <class View>
QString LocatorOf(View longitude, View latitude)
{
    const auto lon = ParseFloat(longitude);
    const auto lat = ParseFloat(latitude);
    // Far-off values would overflow the locator arithmetic; none of them gives a locator.
    if (!lon || !lat || !std::isfinite(*lon) || !std::isfinite(*lat) || std::fabs(*lon) > 1e6
        || std::fabs(*lat) > 1e6)
        return QString();
    const QString loc = LonLatToLocator((*lat + 90) / 10, (*lon + 180) / 20);
    return IsStrictLocator(loc) ? loc : QString();
}

template <class View>
bool IsSummitReference(View ref)
{
    return ref.indexOf('/') >= 0 && ref.indexOf('-') >= 0;
}

void PutLocator(QString& out, const QString& loc)
{
    out.append(loc);
}
void PutLocator(QByteArray& out, const QString& loc)
{
    for (const QChar c : loc) // a strict locator is six ASCII letters and digits
        out.append(char(c.unicode()));
}

enum class LineKind { Skipped, Written, Summit };

// Converts one list line (without its line end) and appends it to out, without a line end;
// nothing is appended for a line that is skipped.
template <class Out, class View>
LineKind ConvertLine(View line, Out& out)
{
    FieldScan<View> scan(line);
    const auto ref = scan.take();
    if (!ref || !scan.skipQuoted() || !scan.skipQuoted())
        return LineKind::Skipped;
    const auto name = scan.takeName();
    const auto alt = scan.take();
    if (!name || !alt || !scan.take() || !scan.take() || !scan.take())
        return LineKind::Skipped;
    const auto lon = scan.take();
    const auto lat = scan.take();
    const auto points = scan.take();
    if (!lon || !lat || !points || !scan.take())
        return LineKind::Skipped;
    const auto from = scan.take();
    const auto to = scan.take();
    if (!from || !to)
        return LineKind::Skipped;
    // A valid-to date that is empty once cleaned skips the line.
    if (std::all_of(to->begin(), to->end(), [](auto c) { return IsControl(Code(c)); }))
        return LineKind::Skipped;

    AppendClean(out, *ref);
    Put(out, u';');
    AppendClean(out, *name);
    Put(out, u';');
    AppendClean(out, *alt);
    PutAscii(out, "m;");
    PutLocator(out, LocatorOf(*lon, *lat));
    Put(out, u';');
    AppendClean(out, *points);
    PutAscii(out, "pts;");
    AppendClean(out, from->first(std::min<qsizetype>(10, from->size())));
    Put(out, u';');
    AppendClean(out, *to);
    Put(out, u';');
    return IsSummitReference(*ref) ? LineKind::Summit : LineKind::Written;
}

} // namespace

QString ConvertSummitLine(const QString& line)
{
    QString out;
    out.reserve(line.size());
    ConvertLine(QStringView(line), out);
    return out;
}

Conversion ConvertSummitList(const QByteArray& list)
{
    Conversion result;
    const std::vector<QByteArrayView> lines = SplitByteLines(list);
    result.title = lines.empty() ? QString() : codec::DecodeUtf8OrLatin1(lines[0].toByteArray());

    QByteArray& out = result.bytes;
    out.reserve(list.size());
    out += codec::ToCp1252(Clean(result.title)) + "\r\n";
    out += codec::ToCp1252(kRefHeader) + "\r\n";
    QString text;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        LineKind kind;
        if (IsAscii(lines[i])) {
            kind = ConvertLine(lines[i], out);
        } else {
            // Each line is decoded on its own, so one line in another encoding spoils no other.
            text.clear();
            kind = ConvertLine(QStringView(codec::DecodeUtf8OrLatin1(lines[i].toByteArray())), text);
            codec::AppendCp1252(out, text);
        }
        if (kind == LineKind::Skipped) {
            ++result.linesSkipped;
            continue;
        }
        out += "\r\n";
        ++result.linesWritten;
        if (kind == LineKind::Summit)
            ++result.summitLines;
    }
    return result;
}

int SummitFileSummitLines(const QByteArray& summitFile)
{
    int count = 0;
    const std::vector<QByteArrayView> lines = SplitByteLines(summitFile);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const qsizetype semi = lines[i].indexOf(';');
        if (IsSummitReference(semi < 0 ? lines[i] : lines[i].first(semi)))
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
