// The station set-up: station data, the four ADIF tag choices and the comment options. One value
// held by the program object; the set-up window edits it and everything else reads it.
#pragma once
#include "station/AdifTags.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

// One tag choice whole: the list's items in order and the text chosen or typed.
struct TagChoice {
    QStringList items;
    QString text;
    bool operator==(const TagChoice&) const = default;
};

struct StationSetup {
    QString Operator;    // <OPERATOR>
    QString StationCall; // <STATION_CALLSIGN>
    QString OwnLocator;  // <MY_GRIDSQUARE>
    QString Power = QStringLiteral("5");
    QString Description;
    std::array<TagChoice, 4> Tags; // indexed by TagCombo
    bool CommentName = false;
    bool CommentLocator = false;
    bool CommentS2S = false;
    // The own-summit and WWFF tags the entry window shows: the set-up takes a tag over only
    // while the four tags are distinct.
    QString ShownMyKoruTag = QStringLiteral("<MY_KORU_REF>");
    QString ShownWffTag = QStringLiteral("<NOTES>");

    StationSetup();
    const TagChoice& tag(TagCombo which) const { return Tags[static_cast<std::size_t>(which)]; }
    TagChoice& tag(TagCombo which) { return Tags[static_cast<std::size_t>(which)]; }
    TagTexts tagTexts() const;
};

// What changed in the station set-up.
enum class StationField { Operator, StationCall, OwnLocator, Power, Description, Tags, ShownTags, Comments };

// Holds the program's station set-up; every change goes through a setter, which tells once
// through changed() when the value really changed.
class StationSetupHolder : public QObject {
    Q_OBJECT
public:
    const StationSetup& value() const { return m_v; }

    void setOperator(const QString& v);
    void setStationCall(const QString& v);
    void setOwnLocator(const QString& v);
    void setPower(const QString& v);
    void setDescription(const QString& v);
    void setTag(TagCombo which, const TagChoice& tag);
    void setTagText(TagCombo which, const QString& text);
    void setComments(bool name, bool locator, bool s2s);
    void setShownMyKoruTag(const QString& v);
    void setShownWffTag(const QString& v);

signals:
    void changed(StationField what);

private:
    void set(QString& field, const QString& v, StationField what);
    StationSetup m_v;
};
