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

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A spot line: a time HH:MM at its start, then a word (the callsign, or after a blank the words
// the split rules take).
bool IsSpotLine(const QString& line)
{
    return line.size() > 5 && IsDigit(line.at(0)) && IsDigit(line.at(1)) && line.at(2) == u':'
        && IsDigit(line.at(3)) && IsDigit(line.at(4)) && !text::Trim(line.mid(5)).isEmpty();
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
    std::vector<Spot> rows(std::max(count, 0) + 1);
    const QStringList lines = codec::SplitLines(pageText);
    qsizetype i = 0;
    while (i < lines.size() && !lines.at(i).contains(QStringLiteral("new spot")))
        ++i;
    ++i; // the marker's own line holds no spot
    std::size_t r = 0;
    while (r < rows.size() && i < lines.size()) {
        const QString line = text::Trim(lines.at(i++));
        if (!IsSpotLine(line))
            continue;
        rows[r] = SplitSpotLine(line);
        // The next line is the spot's comment, whatever it holds.
        if (i < lines.size())
            rows[r].Comment = text::Trim(lines.at(i++));
        ++r;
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
