#include "online/SpotPage.h"
#include "platform/Codec.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace spots {
namespace {

// The text before the next blank, removed with that blank; the whole rest when no blank is
// left.
QString TakeWord(QString& line)
{
    const qsizetype blank = line.indexOf(u' ');
    if (blank < 0)
        return std::exchange(line, QString());
    QString word = line.left(blank);
    line.remove(0, blank + 1);
    return word;
}

QString PeekWord(const QString& line)
{
    const qsizetype blank = line.indexOf(u' ');
    return blank < 0 ? line : line.left(blank);
}

// The first CR at or after 'from', or the end of the text.
qsizetype LineEnd(const QString& b, qsizetype from)
{
    const qsizetype cr = b.indexOf(u'\r', std::max<qsizetype>(from, 0));
    return cr < 0 ? b.size() : cr;
}

// B from position from - 1 through the character before 'end', trimmed; a start before the
// text is taken as its start.
QString LineText(const QString& b, qsizetype from, qsizetype end)
{
    const qsizetype start = std::max<qsizetype>(from - 1, 0);
    return text::Trim(b.mid(start, std::max<qsizetype>(end - start, 0)));
}

Spot SplitSpotLine(QString line)
{
    Spot s;
    s.QTR = line.left(5);
    line.remove(0, 5);
    s.Call = TakeWord(line);
    if (!PeekWord(line).contains(QStringLiteral("on")))
        TakeWord(line);
    TakeWord(line);
    s.Ref = TakeWord(line);
    if (PeekWord(line).contains(QStringLiteral("Posted")))
        TakeWord(line);
    s.QRG = TakeWord(line);
    s.Mode = text::UpperAscii(text::Trim(line));
    return s;
}

} // namespace

std::vector<Spot> ParseSpotsPage(const QString& pageText, int count)
{
    QString b;
    for (const QString& line : codec::SplitLines(pageText))
        b += line + QStringLiteral("\r\n");

    const qsizetype newSpot = b.indexOf(QStringLiteral("new spot"));
    b.remove(0, newSpot < 0 ? 7 : newSpot + 8);

    std::vector<Spot> rows(std::max(count, 0) + 1);
    for (Spot& row : rows) {
        const qsizetype colon = b.indexOf(u':');
        if (colon < 0)
            break;
        const qsizetype s = colon - 2;
        const qsizetype e = LineEnd(b, s);
        row = SplitSpotLine(LineText(b, s, e));
        b.remove(0, e);
        // The comment is looked for at the spot line's offset in the shortened text.
        const qsizetype e2 = LineEnd(b, s);
        row.Comment = LineText(b, s, e2);
        b.remove(0, e2);
    }
    return rows;
}

QUrl SpotPageUrl(const QString& siteAddress)
{
    QUrl url(text::Trim(siteAddress), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    url.setPath(QStringLiteral("/en/"));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

AnnounceDecision DecideAnnouncement(const Spot& newest, bool announceOn, const LastSpot& last,
                                    const BandOfFrequency& bandOf)
{
    AnnounceDecision d;
    if (!announceOn) {
        d.action = AnnounceDecision::Forget;
        return d;
    }
    if (newest.Call == last.Call && newest.QTR == last.Time)
        return d;
    if (newest.Call.isEmpty())
        return d;
    d.action = AnnounceDecision::Announce;
    d.Mode = newest.Mode;
    d.Call = newest.Call;
    if (logfmt::TryParseFloat(newest.QRG) && bandOf)
        d.Band = bandOf(newest.QRG);
    return d;
}

} // namespace spots
