// The spot window's settings: the switch (the window open), the spot count's position and the
// spoken announcements. One value held by the program object; the entry window's menu item,
// the spot window and the settings file follow it and set it.
#pragma once
#include <QObject>

struct SpotSettings {
    bool on = false;      // the spot window is open ([KORUWATCH] On_OFF)
    int count = 0;        // the position in the spot-count list: 0 "6", 1 "10", 2 "20"
    bool announce = true; // a new newest spot is spoken
    bool operator==(const SpotSettings&) const = default;
};

enum class SpotField { Switch, Count, Announce };

// Holds the program's spot settings; a setter tells once through changed() when the value
// really changed.
class SpotSettingsHolder : public QObject {
    Q_OBJECT
public:
    const SpotSettings& value() const { return m_v; }
    // The whole value, as the settings loader sets it: what changed is told in the order count,
    // announcements, switch.
    void set(const SpotSettings& v);
    void setOn(bool on);
    void setCount(int count);
    void setAnnounce(bool announce);

signals:
    void changed(SpotField what);

private:
    template <class T>
    void setField(T SpotSettings::*field, const T& value)
    {
        SpotSettings v = m_v;
        v.*field = value;
        set(v);
    }

    SpotSettings m_v;
};
