/*
 * Turns HTML into plain text in one pass from left to right, without building a tree. HtmlToText
 * gathers characters in a run and hands it to TextOut at each shown tag and each white space
 * outside pre. TextOut holds blanks and layout breaks back until more text arrives, which is how
 * they vanish at the start and end. The order therefore matters: the run must be flushed before a
 * blank or break is reported, or the separator would land in front of the text it follows.
 */
#include "online/HtmlText.h"
#include <QHash>
#include <QSet>

namespace html {
namespace {

// Names are in small letters because HtmlToText lowers a tag name before the lookup. "p", "td",
// "th" and "br" are absent: they have branches of their own, which are tried first.
const QSet<QString>& BlockElements()
{
    static const QSet<QString> set = {
        QStringLiteral("address"), QStringLiteral("article"), QStringLiteral("aside"), QStringLiteral("blockquote"),
        QStringLiteral("body"), QStringLiteral("caption"), QStringLiteral("center"), QStringLiteral("dd"),
        QStringLiteral("details"), QStringLiteral("dialog"), QStringLiteral("div"), QStringLiteral("dl"),
        QStringLiteral("dt"), QStringLiteral("fieldset"), QStringLiteral("figcaption"), QStringLiteral("figure"),
        QStringLiteral("footer"), QStringLiteral("form"), QStringLiteral("h1"), QStringLiteral("h2"),
        QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6"),
        QStringLiteral("header"), QStringLiteral("hr"), QStringLiteral("html"), QStringLiteral("legend"),
        QStringLiteral("li"), QStringLiteral("main"), QStringLiteral("nav"), QStringLiteral("ol"),
        QStringLiteral("pre"), QStringLiteral("section"), QStringLiteral("summary"), QStringLiteral("table"),
        QStringLiteral("tbody"), QStringLiteral("tfoot"), QStringLiteral("thead"), QStringLiteral("tr"),
        QStringLiteral("ul"),
    };
    return set;
}

// Elements whose content is never shown.
bool IsHidden(const QString& name)
{
    return name == u"script" || name == u"style" || name == u"head" || name == u"title" || name == u"template";
}

// The lookup is case-sensitive, since "eacute" and "Eacute" are different letters. Each value must
// fit one UTF-16 unit, as DecodeReference makes a single QChar of it.
const QHash<QString, char16_t>& NamedEntities()
{
    static const QHash<QString, char16_t> map = {
        {QStringLiteral("amp"), u'&'},      {QStringLiteral("lt"), u'<'},        {QStringLiteral("gt"), u'>'},
        {QStringLiteral("quot"), u'"'},     {QStringLiteral("apos"), u'\''},     {QStringLiteral("nbsp"), 0x00A0},
        {QStringLiteral("copy"), 0x00A9},   {QStringLiteral("reg"), 0x00AE},     {QStringLiteral("deg"), 0x00B0},
        {QStringLiteral("laquo"), 0x00AB},  {QStringLiteral("raquo"), 0x00BB},   {QStringLiteral("middot"), 0x00B7},
        {QStringLiteral("ndash"), 0x2013},  {QStringLiteral("mdash"), 0x2014},   {QStringLiteral("hellip"), 0x2026},
        {QStringLiteral("lsquo"), 0x2018},  {QStringLiteral("rsquo"), 0x2019},   {QStringLiteral("ldquo"), 0x201C},
        {QStringLiteral("rdquo"), 0x201D},  {QStringLiteral("bull"), 0x2022},    {QStringLiteral("euro"), 0x20AC},
        {QStringLiteral("agrave"), 0x00E0}, {QStringLiteral("acirc"), 0x00E2},   {QStringLiteral("auml"), 0x00E4},
        {QStringLiteral("ccedil"), 0x00E7}, {QStringLiteral("egrave"), 0x00E8},  {QStringLiteral("eacute"), 0x00E9},
        {QStringLiteral("ecirc"), 0x00EA},  {QStringLiteral("euml"), 0x00EB},    {QStringLiteral("icirc"), 0x00EE},
        {QStringLiteral("iuml"), 0x00EF},   {QStringLiteral("ocirc"), 0x00F4},   {QStringLiteral("ouml"), 0x00F6},
        {QStringLiteral("ugrave"), 0x00F9}, {QStringLiteral("ucirc"), 0x00FB},   {QStringLiteral("uuml"), 0x00FC},
        {QStringLiteral("szlig"), 0x00DF},  {QStringLiteral("Agrave"), 0x00C0},  {QStringLiteral("Eacute"), 0x00C9},
        {QStringLiteral("Egrave"), 0x00C8}, {QStringLiteral("Ccedil"), 0x00C7},  {QStringLiteral("Ouml"), 0x00D6},
        {QStringLiteral("Uuml"), 0x00DC},   {QStringLiteral("Auml"), 0x00C4},    {QStringLiteral("times"), 0x00D7},
    };
    return map;
}

// The no-break space is left out on purpose of collapsing: it goes into the run like a letter and
// is kept.
bool IsSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The character reference at html[i] (an "&"), decoded, with the index after it; an
// unknown or malformed reference gives the "&" alone.
QString DecodeReference(const QString& html, qsizetype& i)
{
    // The ";" is looked for among the next 12 characters only: a page of "&" without one must
    // not be searched to its end at each of them.
    const qsizetype ahead = QStringView(html).mid(i + 1, 12).indexOf(u';');
    if (ahead < 0) {
        ++i;
        return QStringLiteral("&");
    }
    // For "&#233;" at index 0, ahead is 4, semi is 5 and body is "#233"; on success i moves to 6,
    // just past the ";".
    const qsizetype semi = i + 1 + ahead;
    const QString body = html.mid(i + 1, semi - i - 1);
    if (body.startsWith(u'#')) {
        bool ok = false;
        // "#xE9" is read from its third character in base 16 and "#233" from its second in base
        // 10; both give 233.
        const bool hex = body.size() > 1 && (body.at(1) == u'x' || body.at(1) == u'X');
        const uint code = body.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (ok) {
            i = semi + 1;
            // Zero, the surrogate range and values above 0x10FFFF are no characters and become
            // U+FFFD, so "&#xD800;" still uses up its whole reference. A number too large for uint
            // fails the conversion instead and stays as written.
            const bool valid = code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
            const char32_t c = valid ? char32_t(code) : U'\uFFFD';
            return QString::fromUcs4(&c, 1);
        }
    } else if (const auto it = NamedEntities().constFind(body); it != NamedEntities().constEnd()) {
        i = semi + 1;
        return QString(QChar(*it));
    }
    // Only the "&" is consumed; the caller reads the rest as ordinary text. Moving by one even on
    // failure is what keeps its loop going forward.
    ++i;
    return QStringLiteral("&");
}

// Collects the shown text with the line-break rules of a browser's body text.
class TextOut {
public:
    void text(const QString& t)
    {
        // HtmlToText flushes at tags even when its run is empty. Leaving before the pending state
        // is cleared keeps a blank or break waiting for the next real text.
        if (t.isEmpty())
            return;
        // Before the first text a pending blank or break is dropped. Later a break wins over a
        // blank, and a blank is left out next to a new line or a tab, so cells and lines do not
        // start with one.
        if (!m_out.isEmpty()) {
            if (m_breaks > 0)
                m_out += QString(m_breaks, u'\n');
            else if (m_space && !m_out.endsWith(u'\n') && !m_out.endsWith(u'\t') && !t.startsWith(u'\t'))
                m_out += u' ';
        }
        m_breaks = 0;
        m_space = false;
        m_out += t;
    }
    void space() { m_space = true; }
    // A line break the layout requires: runs of them give the largest count, and none
    // stands at the start or end.
    void breakLine(int count)
    {
        m_breaks = std::max(m_breaks, count);
        // A blank waiting here would stand at the end of the line. "</p><p>" asks twice for 2 and
        // still gives 2 new lines, not 4.
        m_space = false;
    }
    // A forced line break (<br>, a new line inside pre).
    void newLine()
    {
        // Breaks already owed come first, then this one is written at once. Unlike breakLine,
        // repeated calls add up: "a<br><br>b" gives two new lines between the letters.
        if (!m_out.isEmpty() && m_breaks > 0)
            m_out += QString(m_breaks, u'\n');
        m_breaks = 0;
        m_space = false;
        m_out += u'\n';
    }
    QString result() const
    {
        // newLine can write at the very start or end, so those new lines are cut here; tabs and
        // other characters stay.
        qsizetype start = 0;
        while (start < m_out.size() && m_out.at(start) == u'\n')
            ++start;
        qsizetype end = m_out.size();
        while (end > start && m_out.at(end - 1) == u'\n')
            --end;
        return m_out.mid(start, end - start);
    }

private:
    QString m_out;
    int m_breaks = 0;
    bool m_space = false;
};

} // namespace

QString HtmlToText(const QString& html)
{
    TextOut out;
    QString run; // text not yet handed to out
    // A depth and not a flag, so that closing an inner pre does not end the outer one.
    int preDepth = 0;
    bool firstCell = true;
    const qsizetype n = html.size();

    const auto flush = [&] {
        out.text(run);
        run.clear();
    };

    qsizetype i = 0;
    while (i < n) {
        const QChar c = html.at(i);
        // This test must precede the one for "<!", which would end a comment at its first ">". A
        // comment never closed swallows the rest of the page.
        if (c == u'<' && html.mid(i, 4) == u"<!--") {
            const qsizetype end = html.indexOf(QStringLiteral("-->"), i + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        if (c == u'<' && i + 1 < n && (html.at(i + 1) == u'!' || html.at(i + 1) == u'?')) {
            const qsizetype end = html.indexOf(u'>', i + 2);
            i = end < 0 ? n : end + 1;
            continue;
        }
        const bool closing = c == u'<' && i + 1 < n && html.at(i + 1) == u'/';
        const qsizetype nameStart = i + (closing ? 2 : 1);
        // A "<" not followed by a letter, or by "/" and a letter, is no tag and falls through as
        // text, as in "a < b".
        if (c == u'<' && nameStart < n && IsAsciiLetter(html.at(nameStart))) {
            qsizetype j = nameStart;
            while (j < n && (IsAsciiLetter(html.at(j)) || html.at(j).isDigit()))
                ++j;
            const QString name = html.mid(nameStart, j - nameStart).toLower();
            // The rest of the tag; a quoted attribute value may hold ">".
            QChar quote;
            // In <a title="x>y"> the first ">" is passed over because quote is set. A quote never
            // closed runs to the end of the page.
            while (j < n && (quote.isNull() ? html.at(j) != u'>' : true)) {
                const QChar d = html.at(j);
                if (!quote.isNull()) {
                    if (d == quote)
                        quote = QChar();
                } else if (d == u'"' || d == u'\'') {
                    quote = d;
                }
                ++j;
            }
            i = j < n ? j + 1 : n;

            // The content is skipped by searching for the end tag, so markup inside a script is
            // not read as tags. Without an end tag the rest is dropped. No flush happens here, so
            // the text on both sides joins: "a", a script and "b" give "ab".
            if (!closing && IsHidden(name)) {
                const QString endTag = QStringLiteral("</") + name;
                const qsizetype end = html.indexOf(endTag, i, Qt::CaseInsensitive);
                const qsizetype close = end < 0 ? -1 : html.indexOf(u'>', end);
                i = close < 0 ? n : close + 1;
                continue;
            }
            // The text before the tag has to go out first, as the calls below act on what follows
            // it. A tag matching no branch adds no separator, so "a<b>b</b>" gives "ab".
            flush();
            if (name == u"br") {
                out.newLine();
            } else if (name == u"p") {
                out.breakLine(2);
            } else if (name == u"td" || name == u"th") {
                // The tab goes into the run and leads the next cell's text: cells "a" and "b" give
                // "a", then "\tb". The first cell of a row gets none.
                if (!closing) {
                    if (!firstCell)
                        run += u'\t';
                    firstCell = false;
                }
            } else if (BlockElements().contains(name)) {
                out.breakLine(1);
                if (name == u"tr")
                    firstCell = true;
                // The floor of 0 keeps a stray </pre> from cancelling a later <pre>.
                if (name == u"pre")
                    preDepth = std::max(0, preDepth + (closing ? -1 : 1));
            }
            continue;
        }
        if (c == u'&') {
            // The decoded text goes straight into the run and is not scanned again, so "&lt;b&gt;"
            // shows as "<b>" and does not become a tag.
            run += DecodeReference(html, i);
            continue;
        }
        if (preDepth > 0) {
            if (c == u'\r' || c == u'\n') {
                flush();
                out.newLine();
                // "\r\n" counts as one line end.
                i += (c == u'\r' && i + 1 < n && html.at(i + 1) == u'\n') ? 2 : 1;
                continue;
            }
            run += c;
        } else if (IsSpace(c)) {
            // White space ends the word; further white space flushes an empty run and sets the
            // same mark, so "a \n b" gives "a b".
            flush();
            out.space();
        } else {
            run += c;
        }
        ++i;
    }
    // Hands over the last word; a blank or break still pending after it is not written.
    flush();
    return out.result();
}

} // namespace html
