/*
 * Keeps an INI file as a flat list of classified lines and answers each lookup by scanning that
 * list. Loading decodes the bytes, splits them and classifies line by line; a lookup finds the
 * section header first, then the key between it and the next header. Values are not cached: they
 * are cut out of the line's text at each read. The writers replace, insert or remove lines in the
 * same list, and save encodes it whole. Line indexes therefore hold only until the next insertion
 * or removal.
 */
#include "platform/IniFile.h"
#include "platform/AtomicFile.h"
#include "platform/Codec.h"
#include "platform/Errors.h"
#include "platform/FileOps.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// The stored text of a key line's value: trimmed, one pair of enclosing quotes dropped, cut.
QString ValueOf(const QString& line)
{
    // Later "=" signs belong to the value: "A=b=c" gives "b=c". Trimming comes before the quotes
    // are dropped, so blanks inside the quotes survive.
    QString v = text::Trim(line.mid(line.indexOf(u'=') + 1));
    // The length test keeps a value that is one lone quote from counting as its own pair.
    if (v.size() >= 2 && IsQuote(v.front()) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.left(IniFile::kMaxValueLength);
}

// The text written after "=": one line, quoted when reading it back would otherwise lose its
// outer blanks or a pair of quotes.
QString StoredValue(const QString& value)
{
    QString v = value;
    // A line break left in the value would come back at the next load as a separate line, perhaps
    // as another key or header.
    std::replace_if(v.begin(), v.end(), [](QChar c) { return c == u'\r' || c == u'\n'; }, QChar(u' '));
    // A value that is itself quoted gets a second pair, since ValueOf drops only one: "x" with its
    // quotes is stored as ""x"".
    const bool pairOfQuotes = v.size() >= 2 && IsQuote(v.front()) && v.back() == v.front();
    if (pairOfQuotes || text::Trim(v) != v)
        return u'"' + v + u'"';
    return v;
}

QString DecodeFile(const QByteArray& bytes, IniCodec codec)
{
    if (codec == IniCodec::Cp1252)
        return codec::FromCp1252(bytes);
    // Stateless makes a sequence cut off at the end of the file an error instead of input awaiting
    // more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs when its result is assigned to the QString, and only then is hasError
    // meaningful; the text itself is not used. One invalid sequence sends the whole file to
    // Windows-1252.
    const QString probe = utf8.decode(bytes);
    Q_UNUSED(probe);
    return utf8.hasError() ? codec::FromCp1252(bytes) : codec::DecodeUtf8OrLatin1(bytes);
}

QByteArray EncodeLines(const QStringList& lines, IniCodec codec)
{
    if (codec == IniCodec::Cp1252)
        return codec::JoinLinesCrLf1252(lines);
    // A language file that was read through the Windows-1252 fallback is also written as UTF-8,
    // because the codec setting does not record which decoding was used.
    QByteArray out;
    for (const QString& l : lines) {
        out += l.toUtf8();
        out += "\r\n";
    }
    return out;
}

std::optional<int> ParseHex(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 v = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        int d = -1;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        if (d < 0)
            return std::nullopt;
        v = v * 16 + quint64(d);
        // Checking after each digit keeps v far below the 64-bit limit however long the text is;
        // leading zeros do no harm.
        if (v > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // Eight hexadecimal digits fill the 32 bits: 0xFFFFFFFF is -1.
    return qint32(quint32(v));
}

} // namespace

// Blanks are not trimmed here: ValueOf has done so for values read from a file, while a quoted "
// 5" keeps its blank and is refused.
std::optional<int> ParseIniInteger(const QString& value)
{
    QStringView body(value);
    bool negative = false;
    if (body.startsWith(u'+') || body.startsWith(u'-')) {
        negative = body.front() == u'-';
        body = body.mid(1);
    }
    if (body.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const auto v = ParseHex(body.mid(2));
        if (!v)
            return std::nullopt;
        // Negated as unsigned because the lowest 32-bit integer has no positive counterpart:
        // -0x80000000 stays -2147483648, and -0xFFFFFFFF becomes 1.
        return negative ? qint32(0u - quint32(*v)) : *v;
    }
    // TryParseInt trims and takes a sign of its own, so without this test "--5" or "- 5" would
    // pass as a number.
    if (body.isEmpty() || !std::all_of(body.begin(), body.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const auto v = logfmt::TryParseInt(body.toString());
    if (!v)
        return std::nullopt;
    // The sign is applied before the range test, so -2147483648 is accepted and 2147483648 is not.
    const long long signedValue = negative ? -*v : *v;
    if (signedValue < -2147483648LL || signedValue > 2147483647LL)
        return std::nullopt;
    return int(signedValue);
}

IniFile::IniFile(const QString& path, IniCodec codec) : m_path(path), m_codec(codec) {}

IniFile::Line IniFile::parseLine(const QString& text)
{
    Line l{text, Kind::Other, {}};
    const QString t = text::Trim(text);
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        l.kind = Kind::Section;
        // A header without its closing bracket takes the rest of the line as its name: "[Radio"
        // opens section Radio. Text after the bracket is ignored in the name but stays in the
        // line's text.
        l.name = text::Trim(close < 0 ? t.mid(1) : t.mid(1, close - 1));
        return l;
    }
    const qsizetype eq = t.indexOf(u'=');
    // A line such as "=5" has no name and ";A=1" is a comment: both stay Other, so lookups pass
    // over them.
    if (eq > 0 && !t.startsWith(u';')) {
        l.name = text::Trim(t.left(eq));
        if (!l.name.isEmpty())
            l.kind = Kind::Key;
    }
    return l;
}

void IniFile::load()
{
    // Cleared before the file is read, so a read that throws leaves the object empty rather than
    // holding the old content.
    m_lines.clear();
    if (!QFileInfo::exists(m_path))
        return;
    loadBytes(ReadFileBytes(m_path, kSmallFileLimit));
}

void IniFile::loadBytes(const QByteArray& bytes)
{
    m_lines.clear();
    for (const QString& line : codec::SplitLines(DecodeFile(bytes, m_codec)))
        m_lines.push_back(parseLine(line));
}

// When a section name occurs twice, the keys under the second header are out of reach of every
// lookup, though their lines are kept.
int IniFile::findSection(const QString& section) const
{
    for (int i = 0; i < int(m_lines.size()); ++i)
        if (m_lines[i].kind == Kind::Section && SameName(m_lines[i].name, section))
            return i;
    return -1;
}

// For a section that ends the file this is the list's size, which is still a valid place to
// insert.
int IniFile::sectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    while (i < int(m_lines.size()) && m_lines[i].kind != Kind::Section)
        ++i;
    return i;
}

int IniFile::findKey(int sectionLine, const QString& key) const
{
    const int end = sectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
        if (m_lines[i].kind == Kind::Key && SameName(m_lines[i].name, key))
            return i;
    return -1;
}

// A key with nothing after "=" gives an empty string, not nullopt, so readString then returns the
// empty text instead of the default.
std::optional<QString> IniFile::rawValue(const QString& section, const QString& key) const
{
    const int s = findSection(section);
    if (s < 0)
        return std::nullopt;
    const int k = findKey(s, key);
    if (k < 0)
        return std::nullopt;
    return ValueOf(m_lines[k].text);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    return rawValue(section, key).value_or(def);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const auto v = rawValue(section, key);
    if (!v)
        return def;
    return ParseIniInteger(*v).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    const auto v = rawValue(section, key);
    if (!v)
        return def;
    const auto n = ParseIniInteger(*v);
    // Text such as "true" is not an integer and gives def; -1 is true.
    return n ? *n != 0 : def;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return rawValue(section, key).has_value();
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(section) >= 0;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    const int s = findSection(section);
    if (s < 0)
        return names;
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i) {
        const Line& l = m_lines[i];
        // The first spelling is the one returned: lines "Call=1" and "CALL=2" give only "Call",
        // the one whose value the readers see.
        if (l.kind == Kind::Key && !names.contains(l.name, Qt::CaseInsensitive))
            names.append(l.name);
    }
    return names;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString lineText = key + u'=' + StoredValue(value);
    int s = findSection(section);
    if (s < 0) {
        // A blank line sets the new section apart, unless the file is empty or already ends with
        // one.
        if (!m_lines.empty() && !text::Trim(m_lines.back().text).isEmpty())
            m_lines.push_back(parseLine(QString()));
        m_lines.push_back(parseLine(u'[' + section + u']'));
        m_lines.push_back(parseLine(lineText));
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        // The line takes the caller's spelling of the key. Later duplicates stay, and stay hidden
        // behind this first one.
        m_lines[k] = parseLine(lineText);
        return;
    }
    // After the section's last key, so blank lines and comments that lead into the next
    // section stay with it.
    int at = s + 1;
    // With the lines [A], x=1, blank, [B], a new key of A goes to index 2, right under x=1. A
    // section without keys gets it directly under its header.
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i)
        if (m_lines[i].kind == Kind::Key)
            at = i + 1;
    m_lines.insert(m_lines.begin() + at, parseLine(lineText));
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeIntegerAfter(const QString& section, const QString& key, int value, const QString& previousKey)
{
    const int s = findSection(section);
    if (s < 0 || previousKey.isEmpty() || findKey(s, previousKey) < 0) {
        writeInteger(section, key, value);
        return;
    }
    // Searched again after each removal because erasing shifts the lines below. The header index s
    // stays valid, as the removed lines all stand after it.
    for (int k = findKey(s, key); k >= 0; k = findKey(s, key))
        m_lines.erase(m_lines.begin() + k);
    // previousKey is looked up anew: its line has moved up if a removed line stood above it.
    m_lines.insert(m_lines.begin() + findKey(s, previousKey) + 1, parseLine(key + u'=' + QString::number(value)));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::save()
{
    QStringList lines;
    lines.reserve(qsizetype(m_lines.size()));
    for (const Line& l : m_lines)
        lines.append(l.text);
    // The new file is complete and synced under a temporary name in the same folder before
    // it replaces the old one in a single rename; a read-only file is refused.
    try {
        WriteFileAtomic(m_path, EncodeLines(lines, m_codec));
    } catch (const FileError& e) {
        // The message gains the path, while the bare reason is passed on separately so that
        // callers can still ask for it. The lines in memory are not touched by a failure.
        const QString text = QStringLiteral("Impossible d'écrire dans ") + m_path;
        throw FileError(e.reason().isEmpty() ? text : text + QStringLiteral(" : ") + e.reason(), e.reason());
    }
}
