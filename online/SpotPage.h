// The spotting page's text read into spots, and what the newest spot asks of the
// announcement.
#pragma once
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

namespace spots {

struct Spot {
    QString QTR;  // time, 5 characters
    QString Call;
    QString Ref;  // summit reference
    QString QRG;  // frequency in MHz as text
    QString Mode; // upper case
    QString Comment;
    bool operator==(const Spot&) const = default;
};

// Parses the page text (any line ends) into count + 1 spots, the newest first. The spots
// follow the line that holds the first "new spot", as two lines each: a spot line (a time
// HH:MM at its start, then a word), then the spot's comment line, whatever it holds. A line
// where a spot line is due that has not that shape is skipped. The rows after the last spot
// are empty; without the marker or without a spot line every row is empty.
std::vector<Spot> ParseSpotsPage(const QString& pageText, int count);

// The last spot announced.
struct LastSpot {
    QString Call;
    QString Time;
};

struct AnnounceDecision {
    enum Action {
        Nothing, // announcements on and the newest spot already announced, or no call to speak
        Forget,  // announcements off: empty the last spot, so switching on announces again
        Announce // speak Mode, Call and Band, then remember the spot if announcements are still on
    };
    Action action = Nothing;
    QString Mode, Call, Band;
};

// The band of a frequency text in MHz, from the band plan.
using BandOfFrequency = std::function<QString(const QString& freq)>;

// What the newest spot asks for. The band is looked up only when the frequency is a number;
// any other frequency gives an empty band.
AnnounceDecision DecideAnnouncement(const Spot& newest, bool announceOn, const LastSpot& last,
                                    const BandOfFrequency& bandOf);

// The spotting page of the spotting web site's address: its "/en/" page. An empty or unusable
// address (not a web address with a host) gives an empty address.
QUrl SpotPageUrl(const QString& siteAddress);

} // namespace spots
